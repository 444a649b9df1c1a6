#pragma once

// The picture of a diary entry: its weather (cloudy to snow) or its mood
// (happy to love); stored as the ordinal.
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
