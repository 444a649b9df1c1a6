#pragma once

// The mood or weather icon of a diary entry (the stored ordinal). The five
// after dikGeneral describe the weather, the rest a mood.
enum TDiaryIconKind : int {
    dikGeneral,
    dikCloudy,
    dikPartlyCloudy,
    dikFine,
    dikRain,
    dikSnow,
    dikHappy,
    dikSad,
    dikDoubt,
    dikSigh,
    dikIdea,
    dikLove
};
