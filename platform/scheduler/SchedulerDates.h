#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Weekdays as the calendar controls number them: Sunday 0 ... Saturday 6.
// A set of them is a mask with bit d for weekday d.
using TcxSchedulerDays = unsigned;

inline constexpr TcxSchedulerDays cxAllDays = 0x7F;
// Monday to Friday.
inline constexpr TcxSchedulerDays cxDefaultWorkDays = 0x3E;

// How week numbers are counted: the week of 1 January, the first week with
// four days of the new year, or the first full week of the new year; the
// locale's rule when not set.
enum class TcxSchedulerFirstWeekOfYear { fwySystem, fwyJan1, fwyFirstFourDays, fwyFirstFullWeek };

// The date arithmetic the calendar controls share. Dates are TDateTime at
// 00:00; a time selection or an item has a start and a finish.
class TcxSchedulerDates
{
public:
    TcxSchedulerDates() = delete;

    // One minute and one second as parts of a day.
    static constexpr double MinuteLength = 1.0 / (24.0 * 60.0);
    static constexpr double SecondLength = 1.0 / (24.0 * 60.0 * 60.0);

    // True for the null date-time (and anything near it).
    static bool IsNull(TDateTime AValue);
    // The first and the last day the controls show: 1 January 1 and
    // 31 December 9999.
    static constexpr TDateTime FirstSupportedDay = -693593.0;
    static constexpr TDateTime LastSupportedDay = 2958465.0;
    // A day of the years 1 to 9999, the days the controls show and select.
    static bool IsSupportedDay(TDateTime ADay)
    {
        return ADay >= FirstSupportedDay - 0.5 && ADay < LastSupportedDay + 0.5;
    }
    // The date part; the time of day. Rounded to the second first, so that
    // 23:59:59.9999 counts as the next day's midnight.
    static TDateTime DateOf(TDateTime AValue);
    static TDateTime TimeOf(TDateTime AValue);
    // Rounded to the whole second (the precision the controls compare with).
    static TDateTime RoundToSecond(TDateTime AValue);
    static bool SameDateTime(TDateTime A, TDateTime B);
    // Minutes since midnight of the value's day, rounded.
    static int MinuteOfDay(TDateTime AValue);

    // 0 (Sunday) ... 6 (Saturday).
    static int DayOfWeek(TDateTime AValue);
    static bool DayInSet(TcxSchedulerDays ADays, int ADayOfWeek) { return (ADays >> ADayOfWeek) & 1u; }
    // The first day of the week the date is in, for a week that starts on
    // AStartOfWeek (0 Sunday ... 6 Saturday).
    static TDateTime WeekStart(TDateTime ADate, int AStartOfWeek);
    // The week number of the date under the rule, for weeks starting on
    // AStartOfWeek: 1 ... 53; a week that belongs to the year before or
    // after is numbered as that year's week.
    static int WeekNumber(TDateTime ADate, int AStartOfWeek, TcxSchedulerFirstWeekOfYear ARule);
    // The locale's rule (fwySystem resolved): the locale's first weekday
    // decides between the ISO rule and the 1 January rule.
    static TcxSchedulerFirstWeekOfYear ResolveRule(TcxSchedulerFirstWeekOfYear ARule);

    static TDateTime FirstDayOfMonth(TDateTime ADate);
    static TDateTime LastDayOfMonth(TDateTime ADate);
    // The same day (or the month's last) ACount months on.
    static TDateTime IncMonth(TDateTime ADate, int ACount);
    static int Year(TDateTime ADate);
    static int Month(TDateTime ADate);
    static int Day(TDateTime ADate);

    // A time of day (minutes since midnight) in the locale's short form,
    // without seconds.
    static QString TimeText(int AMinuteOfDay);

    // Days from AStart to AFinish at 00:00, both included (empty when the
    // finish is before the start).
    static QList<TDateTime> DaysBetween(TDateTime AStart, TDateTime AFinish);
};
