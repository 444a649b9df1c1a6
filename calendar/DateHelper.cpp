#include "calendar/DateHelper.h"

#include "calendar/CalendarArithmetic.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"

#include <algorithm>
#include <limits>

TDateHelper::TDateHelper(const TCalendarArithmetic *ACalendarArithmetic, TDateTime ADate)
    : FDate(ADate), FCalendarArithmetic(ACalendarArithmetic)
{
    if (!FCalendarArithmetic)
        throw EInvalidOperation(QStringLiteral("A date helper needs a calendar"));
    if (!FCalendarArithmetic->InRange(FDate))
        return;
    FCalendarArithmetic->FromGregorian(FDate, FYear, FMonth, FDay);
    const int days = FCalendarArithmetic->DaysOfMonth(FYear, FMonth);
    if (days < 1 || FDay < 1 || FDay > days) {
        FYear = FMonth = FDay = 0;
        return;
    }
    FDaysOfMonth = days;
    // The days of a calendar month are consecutive Gregorian days.
    FFirstDayOfMonth = TDateUtils::DateOf(FDate) - (FDay - 1);
}

TDateHelper::~TDateHelper() = default;

int TDateHelper::GetDaysOfMonth() const
{
    return FDaysOfMonth;
}

int TDateHelper::WeekdayOfDay(int ADay) const
{
    return TCalendarUtils::GetDayOfWeek(DayToDate(ADay));
}

int TDateHelper::FirstDayOnWeekday(int AWeekday) const
{
    if (!Valid() || AWeekday < 1 || AWeekday > 7)
        return 0;
    const int day = 1 + (AWeekday - WeekdayOfDay(1) + 7) % 7;
    return day <= FDaysOfMonth ? day : 0;
}

int TDateHelper::LastDayOnWeekday(int AWeekday) const
{
    if (!Valid() || AWeekday < 1 || AWeekday > 7)
        return 0;
    const int day = FDaysOfMonth - (WeekdayOfDay(FDaysOfMonth) - AWeekday + 7) % 7;
    return day >= 1 ? day : 0;
}

// ---- Days by position ----------------------------------------------------------

TDateTime TDateHelper::GetDayOfMonthByIndex(int AIndex) const
{
    if (!Valid())
        return NullDateTime;
    return DayToDate(std::clamp(AIndex, 1, FDaysOfMonth));
}

TDateTime TDateHelper::GetDayOfMonthByReverseIndex(int AReverseIndex) const
{
    if (!Valid())
        return NullDateTime;
    // Computed in 64 bits: a very negative index must not wrap.
    const qint64 day = qint64(FDaysOfMonth) - AReverseIndex + 1;
    return DayToDate(int(std::clamp<qint64>(day, 1, FDaysOfMonth)));
}

int TDateHelper::GetDayReverseIndexOfMonth() const
{
    return Valid() ? FDaysOfMonth - FDay + 1 : 0;
}

// ---- Days of a weekday set -----------------------------------------------------

TDateTime TDateHelper::DayInSetByIndex(TDaysOfWeek ADays, int AIndex) const
{
    if (!Valid())
        return NullDateTime;
    int found = 0;
    int count = 0;
    for (int day = 1; day <= FDaysOfMonth; ++day) {
        if (!ADays.Contains(WeekdayOfDay(day)))
            continue;
        found = day;
        if (++count == AIndex)
            break;
    }
    return found ? DayToDate(found) : NullDateTime;
}

TDateTime TDateHelper::DayInSetByReverseIndex(TDaysOfWeek ADays, int AReverseIndex) const
{
    if (!Valid())
        return NullDateTime;
    int found = 0;
    int count = 0;
    for (int day = FDaysOfMonth; day >= 1; --day) {
        if (!ADays.Contains(WeekdayOfDay(day)))
            continue;
        found = day;
        if (++count == AReverseIndex)
            break;
    }
    return found ? DayToDate(found) : NullDateTime;
}

int TDateHelper::CountInSet(TDaysOfWeek ADays, int AFirstDay, int ALastDay) const
{
    if (!Valid())
        return 0;
    int count = 0;
    for (int day = AFirstDay; day <= ALastDay; ++day)
        if (ADays.Contains(WeekdayOfDay(day)))
            ++count;
    return count;
}

TDateTime TDateHelper::GetWorkdayOfMonthByIndex(TDaysOfWeek AWorkdays, int AIndex) const
{
    return DayInSetByIndex(AWorkdays, AIndex);
}

TDateTime TDateHelper::GetWorkdayOfMonthByReverseIndex(TDaysOfWeek AWorkdays, int AReverseIndex) const
{
    return DayInSetByReverseIndex(AWorkdays, AReverseIndex);
}

int TDateHelper::GetWorkdayIndexOfMonth(TDaysOfWeek AWorkdays) const
{
    return CountInSet(AWorkdays, 1, FDay);
}

int TDateHelper::GetWorkdayReverseIndexOfMonth(TDaysOfWeek AWorkdays) const
{
    return CountInSet(AWorkdays, FDay, FDaysOfMonth);
}

TDateTime TDateHelper::GetWorkendOfMonthByIndex(TDaysOfWeek AWorkends, int AIndex) const
{
    return DayInSetByIndex(AWorkends, AIndex);
}

TDateTime TDateHelper::GetWorkendOfMonthByReverseIndex(TDaysOfWeek AWorkends, int AReverseIndex) const
{
    return DayInSetByReverseIndex(AWorkends, AReverseIndex);
}

int TDateHelper::GetWorkendIndexOfMonth(TDaysOfWeek AWorkends) const
{
    return CountInSet(AWorkends, 1, FDay);
}

int TDateHelper::GetWorkendReverseIndexOfMonth(TDaysOfWeek AWorkends) const
{
    return CountInSet(AWorkends, FDay, FDaysOfMonth);
}

// ---- Weekdays --------------------------------------------------------------------

TDateTime TDateHelper::GetFirstWeekdayOfMonth(int AWeekday) const
{
    const int day = FirstDayOnWeekday(AWeekday);
    return day ? DayToDate(day) : NullDateTime;
}

TDateTime TDateHelper::GetLastWeekdayOfMonth(int AWeekday) const
{
    const int day = LastDayOnWeekday(AWeekday);
    return day ? DayToDate(day) : NullDateTime;
}

int TDateHelper::GetWeekdayIndexOfMonth() const
{
    return Valid() ? (FDay - 1) / 7 + 1 : 0;
}

TDateTime TDateHelper::GetWeekdayOfMonthByIndex(int AWeekday, int AIndex) const
{
    const int first = FirstDayOnWeekday(AWeekday);
    if (!first || AIndex < 1)
        return NullDateTime;
    // Stepping back a week at a time from past the month's end lands on the
    // month's last such weekday.
    const qint64 day = first + (qint64(AIndex) - 1) * 7;
    return DayToDate(day <= FDaysOfMonth ? int(day) : LastDayOnWeekday(AWeekday));
}

TDateTime TDateHelper::GetWeekdayOfMonthByReverseIndex(int AWeekday, int AReverseIndex) const
{
    const int last = LastDayOnWeekday(AWeekday);
    if (!last || AReverseIndex < 1)
        return NullDateTime;
    const qint64 day = last - (qint64(AReverseIndex) - 1) * 7;
    return DayToDate(day >= 1 ? int(day) : FirstDayOnWeekday(AWeekday));
}

bool TDateHelper::GetIsLastWeekdayOfMonth(int AWeekday) const
{
    return GetIsLastWeekdayOfMonth(FCalendarArithmetic, AWeekday, FDate);
}

bool TDateHelper::GetIsLastWeekdayOfMonth(const TCalendarArithmetic *ACalendarArithmetic, int AWeekday,
                                          TDateTime ADate)
{
    if (!ACalendarArithmetic || TCalendarUtils::GetDayOfWeek(ADate) != AWeekday)
        return false;
    return !ACalendarArithmetic->InSameMonth(ADate, ADate + 7);
}

// ---- Steps -------------------------------------------------------------------------

TDateTime TDateHelper::GetDayAfter(int ADays, bool AInSameYear) const
{
    return FCalendarArithmetic->IncDay(ADays, AInSameYear, FDate);
}

TDateTime TDateHelper::GetDayBefore(int ADays, bool AInSameYear) const
{
    // -INT_MIN does not exist: the furthest step back is -INT_MAX.
    const int days = ADays == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -ADays;
    return FCalendarArithmetic->IncDay(days, AInSameYear, FDate);
}
