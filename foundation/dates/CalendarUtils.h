#pragma once

#include "foundation/dates/CalendarTypes.h"
#include "foundation/dates/DaysOfWeek.h"
#include "platform/core/DateTime.h"

#include <QtCore/QString>

class TStringList;

// Weekdays and sets of weekdays (workdays, weekend days), week and day
// numbers, the order of year, month and day in the locale's short date, and
// the locale's weekday names (TDateFormatSettings::System()).
//
// Weekday numbers run from 1 (Monday) to 7 (Sunday). A number outside that
// range is never in a set; where one names a first weekday it is taken
// modulo 7 (0 is Sunday, 8 Monday).
class TCalendarUtils
{
public:
    TCalendarUtils() = delete;

    static int GetDayOfWeek(TDateTime ADate);
    // The next weekday number; 7 wraps to 1.
    static int GetSuccDayOfWeek(int ADayOfWeek);

    static bool DayOfWeekIs(TDateTime ADate, TDaysOfWeek ADaysOfWeek);
    static bool IsWorkday(TDateTime ADate, TDaysOfWeek AWorkdays);
    static bool IsWorkend(TDateTime ADate, TDaysOfWeek AWorkends);

    // The first date strictly after (before) the day of AFromDate whose
    // weekday is in the set, at 0:00; the null date for an empty set.
    static TDateTime GetNextDayOfWeek(TDateTime AFromDate, TDaysOfWeek ADaysOfWeek);
    static TDateTime GetPrevDayOfWeek(TDateTime AFromDate, TDaysOfWeek ADaysOfWeek);
    static TDateTime GetNextWorkday(TDateTime AFromDate, TDaysOfWeek AWorkdays);
    static TDateTime GetNextWorkend(TDateTime AFromDate, TDaysOfWeek AWorkends);

    static int GetNumberOfDaysOfWeek(TDaysOfWeek ADaysOfWeek);
    // How many of the weekday numbers AFirst to ALast (inclusive) are in the
    // set; 0 when ALast < AFirst.
    static int GetNumberOfDaysOfWeek(TDaysOfWeek ADaysOfWeek, int AFirst, int ALast);
    // The weekdays 1 to 7 that are not in the set.
    static TDaysOfWeek GetOtherDaysOfWeek(TDaysOfWeek ADaysOfWeek);

    // ADate when it falls on ATarget. Otherwise, going back day by day from
    // ADate itself, the first day on ATarget, unless a day on ABarrier comes
    // first (ADate itself included): then the first day on ATarget after
    // ADate. The time of day of ADate is kept. With ABarrier the first day of
    // the week and ATarget = ABarrier: the start of the week of ADate. The
    // null date when ATarget is no weekday number.
    static TDateTime GetSpecialDayOfWeek(int ATarget, int ABarrier, TDateTime ADate);

    // The locale's names; empty text for a number outside 1 to 7.
    static QString GetWeekdayLongName(int ADayOfWeek);
    static QString GetWeekdayShortName(int ADayOfWeek);
    // The names of the set's weekdays, visited for seven days from
    // AFirstDayOfWeek on, joined with ", ".
    static QString GetWeekdayLongName(TDaysOfWeek ADaysOfWeek, int AFirstDayOfWeek);
    static QString GetWeekdayShortName(TDaysOfWeek ADaysOfWeek, int AFirstDayOfWeek);
    // Clears the list and adds the seven long names from AFirstDayOfWeek on,
    // each with its weekday number in the object slot (TStringsUtils).
    static void FillWeekdayList(TStringList &AStrings, int AFirstDayOfWeek);

    // The week of the year: week 1 is chosen by the rule, days of January
    // before it count as week 1 too, and late December days that the rule
    // gives to the next year's first week are week 1.
    static int GetWeekNumber(TDateTime ADate, int AFirstDayOfWeek, TFirstWeekOfYear AFirstWeekOfYear);
    // Day of the year, 1 for 1 January.
    static int GetDayNumber(TDateTime ADate);

    // The locale's rule; fwoyJan1 when the locale does not tell.
    static TFirstWeekOfYear GetSystemFirstWeekOfYear();
    // The order in which y, m and d (either case) first occur in the
    // locale's short date format, outside quoted text; cokMDY when one of
    // them is missing.
    static TCalendarYMDOrderKind GetSystemYMDOrderKind();
    // The same for a given format.
    static TCalendarYMDOrderKind GetYMDOrderKind(const QString &AShortDateFormat);
};
