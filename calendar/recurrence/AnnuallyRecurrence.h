#pragma once

#include "calendar/recurrence/MonthlyAnnuallyRecurrenceBase.h"

// Yearly rules: every n-th year of the rule's calendar, in the month of the
// first occurrence. A lunar rule started in a leap month falls in the plain
// month of the same number in years without that leap month.
class TAnnuallyRecurrence : public TMonthlyAnnuallyRecurrenceBase
{
public:
    using TMonthlyAnnuallyRecurrenceBase::TMonthlyAnnuallyRecurrenceBase;
    ~TAnnuallyRecurrence() override;

protected:
    int GetSubPattern() const override;
    TDateTime IncPeriod(int ACount, TDateTime ADate) const override;
    int PeriodsBetween(TDateTime ADate1, TDateTime ADate2) const override;
};
