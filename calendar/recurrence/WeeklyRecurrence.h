#pragma once

#include "calendar/recurrence/RecurrencePatternBase.h"

// Weekly rules: the rule's weekdays of every n-th week. Weeks begin on the
// rule's first day of the week; the weeks that carry occurrences are those a
// multiple of n weeks after the week of the first occurrence, whose days
// before the first occurrence do not count.
class TWeeklyRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    ~TWeeklyRecurrence() override;

protected:
    TDateTime DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    TDateTime DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    int DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const override;
    TDateTime DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const override;
    bool IsCandidateDate(TDateTime ADate) const override;
    bool IsValidPattern() const override;

private:
    // The first day of the week of ADate.
    TDateTime WeekStartOf(TDateTime ADate) const;
};
