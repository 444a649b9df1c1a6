#pragma once

#include "calendar/recurrence/RecurrencePatternBase.h"

// Daily rules: every n days from the first occurrence, every work day or
// every weekend day (the weekdays outside the rule's work days; these two
// ignore the interval).
class TDailyRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    ~TDailyRecurrence() override;

protected:
    TDateTime DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    TDateTime DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    int DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const override;
    TDateTime DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const override;
    bool IsCandidateDate(TDateTime ADate) const override;
    bool IsValidPattern() const override;
    // The interval of a rule of every n-th day.
    int EveryNthDay() const override;

private:
    // The weekdays of the work-day or weekend-day sub-pattern.
    TDaysOfWeek DaysOfSubPattern() const;
};
