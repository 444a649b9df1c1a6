#include "calendar/recurrence/WeeklyRecurrence.h"

#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"

#include <algorithm>

TWeeklyRecurrence::~TWeeklyRecurrence() = default;

TDateTime TWeeklyRecurrence::WeekStartOf(TDateTime ADate) const
{
    // A first day outside 1 to 7 is taken modulo 7 (0 is Sunday).
    const int firstDay = (Rule().FirstDayOfWeek % 7 + 7) % 7;
    const int weekday = WeekdayOf(ADate) % 7;
    return TDateUtils::DateOf(ADate) - (weekday - firstDay + 7) % 7;
}

TDateTime TWeeklyRecurrence::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const int frequency = Frequency();
    const TDaysOfWeek days = Rule().WeeklyPattern;
    const TDateTime week = WeekStartOf(ADate);
    const qint64 rest = DaysBetween(WeekStartOf(AStartDate), week) / 7 % frequency;
    if (rest == 0) {
        const TDateTime result = FirstDayInSet(days, ADate, week + 6);
        if (!IsNullDate(result))
            return result;
    }
    // The next week that carries occurrences holds one of each weekday.
    const TDateTime next = AddDays(week, 7 * (frequency - rest));
    return FirstDayInSet(days, next, next + 6);
}

TDateTime TWeeklyRecurrence::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const int frequency = Frequency();
    const TDaysOfWeek days = Rule().WeeklyPattern;
    const TDateTime last = TDateUtils::DateOf(ADate) - 1;
    const TDateTime firstWeek = WeekStartOf(AStartDate);
    const TDateTime week = WeekStartOf(last);
    const qint64 weeks = DaysBetween(firstWeek, week) / 7;
    const qint64 rest = weeks % frequency;
    if (rest == 0) {
        const TDateTime result = LastDayInSet(days, std::max(week, AStartDate), last);
        if (!IsNullDate(result))
            return result;
    }
    // The week before that carries occurrences; in the first week only the
    // days from the first occurrence on count, and it holds that one.
    const qint64 previous = weeks - (rest == 0 ? frequency : rest);
    if (previous < 0)
        return NullDateTime;
    const TDateTime previousWeek = AddDays(firstWeek, 7 * previous);
    return LastDayInSet(days, std::max(previousWeek, AStartDate), previousWeek + 6);
}

int TWeeklyRecurrence::DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    const int frequency = Frequency();
    const TDaysOfWeek days = Rule().WeeklyPattern;
    const TDateTime firstWeek = WeekStartOf(AStartDate);
    const TDateTime lastWeek = WeekStartOf(AEndDate);
    const qint64 weeks = DaysBetween(firstWeek, lastWeek) / 7;
    if (weeks == 0)
        return int(CountDaysInSet(days, AStartDate, AEndDate));
    // The first week from the first occurrence on, the whole weeks that carry
    // occurrences in between, and the end's week up to the end when it
    // carries occurrences.
    qint64 count = CountDaysInSet(days, AStartDate, firstWeek + 6);
    count += (weeks - 1) / frequency * TCalendarUtils::GetNumberOfDaysOfWeek(days);
    if (weeks % frequency == 0)
        count += CountDaysInSet(days, lastWeek, AEndDate);
    return int(count);
}

TDateTime TWeeklyRecurrence::DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    // Each stretch of n weeks from the first occurrence holds one occurrence
    // of each weekday of the set.
    const int frequency = Frequency();
    const int perStretch = TCalendarUtils::GetNumberOfDaysOfWeek(Rule().WeeklyPattern);
    TDateTime result = AddDays(AStartDate, (qint64(ATimes) - 1) / perStretch * 7 * frequency);
    if (result > RecurrenceMaxDate())
        return result;
    for (int step = (ATimes - 1) % perStretch; step > 0; --step)
        result = DoGetThisOrNextDueDate(result + 1, AStartDate);
    return result;
}

bool TWeeklyRecurrence::IsCandidateDate(TDateTime ADate) const
{
    return Rule().WeeklyPattern.Contains(WeekdayOf(ADate));
}

bool TWeeklyRecurrence::IsValidPattern() const
{
    return Frequency() >= 1 && !Rule().WeeklyPattern.IsEmpty();
}
