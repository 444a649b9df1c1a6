#pragma once

#include "calendar/recurrence/MonthlyAnnuallyRecurrenceBase.h"

// Monthly rules: every n-th month of the rule's calendar (leap months of the
// lunar calendar count as months).
class TMonthlyRecurrence : public TMonthlyAnnuallyRecurrenceBase
{
public:
    using TMonthlyAnnuallyRecurrenceBase::TMonthlyAnnuallyRecurrenceBase;
    ~TMonthlyRecurrence() override;

protected:
    int GetSubPattern() const override;
    TDateTime IncPeriod(int ACount, TDateTime ADate) const override;
    int PeriodsBetween(TDateTime ADate1, TDateTime ADate2) const override;
};
