/*
 * Implements the wrapper: every getter but one forwards to the wrapped rule at the moment it is
 * asked, so a change to the rule between two calls is seen by the second. The exception is the
 * calendar arithmetic, which answers the pointer given at construction. The object holds only a
 * reference and a pointer, so it must not outlive the rule or the arithmetic it was built from.
 */
#include "calendar/recurrence/RecurrenceInfoWithCalendar.h"

// Stores the reference and the pointer as given; ACalendarArithmetic may be nullptr, and
// GetCalendarArithmetic then answers nullptr too.
TRecurrenceInfoWithCalendar::TRecurrenceInfoWithCalendar(const IRecurrenceInfo &ARule,
                                                         TCalendarArithmetic *ACalendarArithmetic)
    : FRule(ARule), FCalendarArithmetic(ACalendarArithmetic)
{
}

TRecurrenceInfoWithCalendar::~TRecurrenceInfoWithCalendar() = default;

TRecurrencePattern TRecurrenceInfoWithCalendar::GetRecurrencePattern() const
{
    return FRule.GetRecurrencePattern();
}

TDateTime TRecurrenceInfoWithCalendar::GetBeginTime() const
{
    return FRule.GetBeginTime();
}

qint64 TRecurrenceInfoWithCalendar::GetDurationMinutes() const
{
    return FRule.GetDurationMinutes();
}

TRecurrenceRangeType TRecurrenceInfoWithCalendar::GetRecurrenceRangeType() const
{
    return FRule.GetRecurrenceRangeType();
}

TDateTime TRecurrenceInfoWithCalendar::GetRecurrenceStartDate() const
{
    return FRule.GetRecurrenceStartDate();
}

TDateTime TRecurrenceInfoWithCalendar::GetRecurrenceEndDate() const
{
    return FRule.GetRecurrenceEndDate();
}

int TRecurrenceInfoWithCalendar::GetRecurrenceTimes() const
{
    return FRule.GetRecurrenceTimes();
}

int TRecurrenceInfoWithCalendar::GetRecurrenceFrequency() const
{
    return FRule.GetRecurrenceFrequency();
}

int TRecurrenceInfoWithCalendar::GetCalendarID() const
{
    return FRule.GetCalendarID();
}

// The one getter that does not forward: answering the stored pointer saves the wrapped rule from
// looking its calendar up again.
TCalendarArithmetic *TRecurrenceInfoWithCalendar::GetCalendarArithmetic() const
{
    return FCalendarArithmetic;
}

TDaysOfWeek TRecurrenceInfoWithCalendar::GetWorkdays() const
{
    return FRule.GetWorkdays();
}

int TRecurrenceInfoWithCalendar::GetFirstDayOfWeek() const
{
    return FRule.GetFirstDayOfWeek();
}

TRecurrenceDailyPattern TRecurrenceInfoWithCalendar::GetDailyPattern() const
{
    return FRule.GetDailyPattern();
}

TRecurrenceWeeklyPattern TRecurrenceInfoWithCalendar::GetWeeklyPattern() const
{
    return FRule.GetWeeklyPattern();
}

TRecurrenceMonthlyPattern TRecurrenceInfoWithCalendar::GetMonthlyPattern() const
{
    return FRule.GetMonthlyPattern();
}

TRecurrenceAnnuallyPattern TRecurrenceInfoWithCalendar::GetAnnuallyPattern() const
{
    return FRule.GetAnnuallyPattern();
}

int TRecurrenceInfoWithCalendar::GetFestivalIdentifier() const
{
    return FRule.GetFestivalIdentifier();
}

// Forwards the one-call read as well, so a rule that holds its values copies them directly.
// TRecurrenceValues has no field for the arithmetic, so the stored pointer never reaches AValues.
void TRecurrenceInfoWithCalendar::GetRecurrenceValues(TRecurrenceValues &AValues) const
{
    FRule.GetRecurrenceValues(AValues);
}
