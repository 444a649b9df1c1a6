/*
 * Supplies the monthly step to the shared monthly and yearly logic: the monthly sub-pattern, plus
 * month addition and month counting done by the rule's own calendar arithmetic.
 */
#include "calendar/recurrence/MonthlyRecurrence.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"

TMonthlyRecurrence::~TMonthlyRecurrence() = default;

int TMonthlyRecurrence::GetSubPattern() const
{
    return Rule().MonthlyPattern;
}

TDateTime TMonthlyRecurrence::IncPeriod(int ACount, TDateTime ADate) const
{
    return CalendarArithmetic()->IncMonth(ACount, ADate);
}

int TMonthlyRecurrence::PeriodsBetween(TDateTime ADate1, TDateTime ADate2) const
{
    return CalendarArithmetic()->MonthsBetween(ADate1, ADate2);
}
