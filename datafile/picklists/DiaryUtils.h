#pragma once

#include "datafile/picklists/DiaryDateRangeKind.h"
#include "foundation/widgets/DiaryIconKind.h"

#include <QtCore/QString>

class TImageComboBoxProperties;

// Which of the two icon lists of a diary entry: the weather or the mood.
enum TWeatherOrEmotionKind : int { woekWeather, woekEmotion };

// The icon kinds of diary entries (weather and mood) with their names,
// images and parsing, and the names of the diary's date ranges.
class TDiaryUtils
{
public:
    TDiaryUtils() = delete;

    // Clears the items and adds, under an update lock, every kind from
    // dikGeneral to dikLove that belongs to the asked list: its name, the
    // kind as value and its shared image.
    static void FillDiaryIconKindList(TImageComboBoxProperties &AItems, TWeatherOrEmotionKind AKind);
    // The product catalogue's name of the kind; empty for the general kind
    // and outside 0..11.
    static QString GetDiaryIconKindName(int AIconKind);
    // General, cloudy, partly cloudy, fine, rain and snow (0 to 5).
    static bool IsWeatherIconKind(int AIconKind);
    // General and the six moods (0 and 6 to 11).
    static bool IsEmotionIconKind(int AIconKind);
    // Partly cloudy, cloudy, fine, rain, snow, happy, sad, doubt, sigh,
    // idea, love in this order: the first whose catalogue name equals the
    // text (letter case ignored) or whose English word(s) the text contains
    // (letter case kept) gives the kind; else dikGeneral.
    static TDiaryIconKind StrToDiaryIconKind(const QString &AStr);
    // The catalogue name of the range; empty for ddrkNone and outside the
    // known ranges.
    static QString GetDiaryDateRangeKindName(int ADateRangeKind);
};
