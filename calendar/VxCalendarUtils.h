#pragma once

#include "foundation/dates/CalendarTypes.h"
#include "platform/core/DateTime.h"
#include "records/users/GeneralFileOptionsTypes.h"

#include <QtCore/QString>

class TStringList;

// The texts of the calendar's views and settings: the view kinds the user
// picks from, the first-week-of-year rules, and the captions of a day (its
// week and day number, its long date with the spare calendar's date).
class TVxCalendarUtils
{
public:
    TVxCalendarUtils() = delete;

    // Clears the list, then adds the view kinds offered to choose from (day
    // and month), each with its name and the kind in its object slot
    // (TStringsUtils).
    static void FillCalendarViewKindList(TStringList &AStrings);
    // The kind stored at AIndex; -1 for a negative index.
    static TCalendarViewKind GetCalendarViewKindInList(const TStringList &AStrings, int AIndex);
    // The index of the kind in the list; -1 when it is not there.
    static int IndexOfCalendarViewKindInList(const TStringList &AStrings, TCalendarViewKind AKind);
    // "Day Calendar" ... "Time Grid" in the current language; empty for a
    // value that is no kind.
    static QString GetCalendarViewKindName(TCalendarViewKind AKind);

    // Clears the list, then adds the rules a user may choose (all but the
    // system's), each with its name and value in its object slot.
    static void FillFirstWeekOfYearList(TStringList &AStrings);
    // The rule's name in the current language; empty for a value that is no
    // rule.
    static QString GetFirstWeekOfYearName(TFirstWeekOfYear AFirstWeekOfYear);

    // "Week w, day d of the year": the week number by the calendar options'
    // first day of the week and first-week rule, and the day of the year.
    static QString GetWeekNumDayNumInfo(TDateTime ADate);
    // The long date with the day name; when a spare calendar is chosen and
    // covers the date, followed by a blank and the date in that calendar
    // (its traditional long form) with the calendar's name.
    static QString GetWeekYearMonthDayInfo(TDateTime ADate);
};
