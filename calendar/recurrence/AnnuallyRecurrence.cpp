/*
 * Supplies the yearly step to the shared monthly and yearly logic: the annual sub-pattern, plus
 * year addition and year counting done by the rule's own calendar arithmetic.
 */
#include "calendar/recurrence/AnnuallyRecurrence.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"

TAnnuallyRecurrence::~TAnnuallyRecurrence() = default;

int TAnnuallyRecurrence::GetSubPattern() const
{
    return Rule().AnnuallyPattern;
}

TDateTime TAnnuallyRecurrence::IncPeriod(int ACount, TDateTime ADate) const
{
    return CalendarArithmetic()->IncYear(ACount, ADate);
}

int TAnnuallyRecurrence::PeriodsBetween(TDateTime ADate1, TDateTime ADate2) const
{
    return CalendarArithmetic()->YearsBetween(ADate1, ADate2);
}
