#pragma once

#include "calendar/recurrence/RecurrencePatternBase.h"

// Monthly and yearly rules: one occurrence in every n-th period (month or
// year of the rule's calendar), on the day that has the first occurrence's
// position in its month: the same day number, the same day counted from the
// end, the same n-th work or weekend day from either end, the same n-th
// weekday or the last such weekday.
class TMonthlyAnnuallyRecurrenceBase : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    ~TMonthlyAnnuallyRecurrenceBase() override;

protected:
    TDateTime DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    TDateTime DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    int DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const override;
    TDateTime DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const override;
    bool IsCandidateDate(TDateTime ADate) const override;
    bool IsValidPattern() const override;

    // The sub-pattern, 0 to 7 (the monthly and the yearly enumerations share
    // their values).
    virtual int GetSubPattern() const = 0;
    // ACount periods added to ADate (null when that leaves the calendar).
    // Every period is reached from the first occurrence in one step, which
    // lands in the month that holds the period's occurrence: the same month
    // number, and for the lunar calendar the same leap month where the year
    // has it, else the plain month of that number.
    virtual TDateTime IncPeriod(int ACount, TDateTime ADate) const = 0;
    // Whole periods between the two dates, never negative.
    virtual int PeriodsBetween(TDateTime ADate1, TDateTime ADate2) const = 0;

    // The occurrence in the month of APeriodDate, placed as AStartDate is in
    // its month; the null date when the month is unknown.
    TDateTime GetDateInPeriod(TDateTime APeriodDate, TDateTime AStartDate) const;

private:
    // The first occurrence's place in its month that the sub-pattern keeps:
    // its day number, its day counted from the end, its work-day or
    // weekend-day number from either end, the ordinal of its weekday.
    int PositionInMonth(int ASubPattern, TDateTime AStartDate) const;
    // The occurrence of the period APeriods periods after the first
    // occurrence's; the null date past the calendar's end.
    TDateTime DateInPeriodAt(qint64 APeriods, TDateTime AStartDate) const;
};
