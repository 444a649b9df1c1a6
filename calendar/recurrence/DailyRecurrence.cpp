/*
 * Answers the recurrence base's date questions for daily rules. The every-n-days case is plain
 * arithmetic on the interval from the first occurrence. The work-day and weekend cases search a
 * weekday set within a window of one week, since a non-empty set has a member in any seven
 * consecutive days.
 */
#include "calendar/recurrence/DailyRecurrence.h"

#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "foundation/dates/CalendarUtils.h"

TDailyRecurrence::~TDailyRecurrence() = default;

TDaysOfWeek TDailyRecurrence::DaysOfSubPattern() const
{
    return Rule().DailyPattern == rdpEveryWorkend ? Workends() : Workdays();
}

TDateTime TDailyRecurrence::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    if (Rule().DailyPattern == rdpEveryDay)
        return FirstDayInStep(ADate, AStartDate, Frequency());
    // ADate to ADate + 6 covers all seven weekdays, so a non-empty set always finds a day.
    return FirstDayInSet(DaysOfSubPattern(), ADate, ADate + 6);
}

TDateTime TDailyRecurrence::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    if (Rule().DailyPattern == rdpEveryDay)
        return AddDays(DoGetThisOrNextDueDate(ADate, AStartDate), -Frequency());
    return LastDayInSet(DaysOfSubPattern(), ADate - 7, ADate - 1);
}

int TDailyRecurrence::DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    if (Rule().DailyPattern == rdpEveryDay)
        return int(DaysBetween(AStartDate, AEndDate) / Frequency() + 1);
    return int(CountDaysInSet(DaysOfSubPattern(), AStartDate, AEndDate));
}

TDateTime TDailyRecurrence::DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    if (Rule().DailyPattern == rdpEveryDay)
        return AddDays(AStartDate, (qint64(ATimes) - 1) * Frequency());
    // Every week holds each day of the set once: whole weeks first, then
    // day by day through the set.
    const TDaysOfWeek days = DaysOfSubPattern();
    const int perWeek = TCalendarUtils::GetNumberOfDaysOfWeek(days);
    // Example: three work days a week and the seventh occurrence: (7 - 1) / 3 = 2 whole weeks,
    // then (7 - 1) % 3 = 0 further steps through the set.
    TDateTime result = AddDays(AStartDate, (qint64(ATimes) - 1) / perWeek * 7);
    // Past the maximum date the day-by-day stepping is skipped.
    if (result > RecurrenceMaxDate())
        return result;
    for (int step = (ATimes - 1) % perWeek; step > 0; --step)
        result = FirstDayInSet(days, result + 1, result + 7);
    return result;
}

bool TDailyRecurrence::IsCandidateDate(TDateTime ADate) const
{
    switch (Rule().DailyPattern) {
    case rdpEveryDay:
        return true;
    case rdpEveryWorkday:
    case rdpEveryWorkend:
        return DaysOfSubPattern().Contains(WeekdayOf(ADate));
    }
    return false;
}

bool TDailyRecurrence::IsValidPattern() const
{
    switch (Rule().DailyPattern) {
    case rdpEveryDay:
        return Frequency() >= 1;
    case rdpEveryWorkday:
    case rdpEveryWorkend:
        return !DaysOfSubPattern().IsEmpty();
    }
    return false;
}

int TDailyRecurrence::EveryNthDay() const
{
    const int frequency = Frequency();
    // Gives 0 for the work-day and weekend patterns and for an interval below 1.
    return Rule().DailyPattern == rdpEveryDay && frequency >= 1 ? frequency : 0;
}
