#pragma once

#include "foundation/dates/CalendarTypes.h"
#include "foundation/dates/DaysOfWeek.h"
#include "platform/core/DateTime.h"

class QComboBox;
class QSpinBox;
class QString;

// The calendar controls' numbering of weekdays: Sunday 0, Monday 1 ...
// Saturday 6; a set of them has bit n for day n.
using TcxDays = unsigned;

// The calendar controls' rule for week 1 of a year, at the positions of
// TFirstWeekOfYear.
enum TcxFirstWeekOfYear : int { cfwSystem, cfwJan1, cfwFirstFullWeek, cfwFirstFourDays };

// Helpers over the program's edit and calendar controls.
class TcxUtils
{
public:
    TcxUtils() = delete;

    // The empty date of the date edits, and the value they hold for a text
    // that is no date.
    static constexpr TDateTime CxNullDate = -700000.0;
    static constexpr TDateTime CxInvalidDate = -699999.0;

    // The program's weekday 1 (Monday) ... 7 (Sunday) in the calendar
    // controls' numbering; -1 outside 1..7.
    static int GetCxDay(int AWeekday);
    static TcxDays GetCxDays(TDaysOfWeek ADays);
    static TcxFirstWeekOfYear GetCxFirstWeekOfYear(TFirstWeekOfYear AValue);
    // The start of the week as the date-format controller takes it: Sunday 1,
    // Monday 2 ... Saturday 7 (0 would be the system's); 0 outside 1..7.
    static int GetCxStartOfWeek(int AWeekday);

    // A spin box's bounds and its value within them; 0 for nullptr.
    static int GetMinValue(const QSpinBox *AEdit);
    static int GetMaxValue(const QSpinBox *AEdit);
    static int GetValue(const QSpinBox *AEdit);

    static bool IsCxNullDate(TDateTime AValue) { return AValue == CxNullDate; }
    static bool IsCxInvalidDate(TDateTime AValue) { return AValue == CxInvalidDate; }

    // Sets the text of a recently-used edit and appends it to the edit's
    // items when no item equals it (letter case ignored). An empty text is
    // set but not added. Nothing happens for nullptr.
    static void SetTextForMRUEdit(QComboBox *AEdit, const QString &AText);
};
