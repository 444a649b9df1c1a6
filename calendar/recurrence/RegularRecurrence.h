#pragma once

#include "calendar/recurrence/RecurrencePatternBase.h"

// Festival-relative rules: every n-th year, the same number of days before
// or after a festival of the rule's calendar as the first occurrence lies
// from that year's festival. The day never leaves the festival's year: an
// offset that would carry it past the year's end gives the year's last day,
// one that would carry it before the year's start its first day. Years count
// in the by-calendar (the Gregorian calendar for a festival given as a
// Gregorian day).
class TRegularRecurrence : public TRecurrencePatternBase
{
public:
    using TRecurrencePatternBase::TRecurrencePatternBase;
    ~TRegularRecurrence() override;

protected:
    // The by-calendar's range narrowed to the years the festival is computed
    // for.
    TDateTime GetRecurrenceMaxDate() const override;
    TDateTime GetRecurrenceMinDate() const override;
    TDateTime DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    TDateTime DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const override;
    int DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const override;
    TDateTime DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const override;
    // The rule's start, or the occurrence of its day's festival year.
    bool IsCandidateDate(TDateTime ADate) const override;
    // The first occurrence on or after ADate (within the rule's range).
    TDateTime GetFirstCandidateDate(TDateTime ADate) const override;
    // The interval is at least 1 and the festival is one of the calendar's.
    bool IsValidPattern() const override;

private:
    // The occurrence in the festival year of APeriodDate; the null date when
    // the festival cannot be computed there.
    TDateTime GetDateInYear(TDateTime APeriodDate) const;
    // The year of ADate in the festival's numbering (Gregorian for a
    // festival given as a Gregorian day, else the rule's calendar).
    int FestivalYearOf(TDateTime ADate) const;
    // The occurrence in festival year AYear.
    TDateTime FestivalInYear(int AYear) const;
    // Whether the by-calendar steps Gregorian years and the festival's year
    // numbers are Gregorian.
    bool InGregorianYears() const;
    // The Gregorian year of the first occurrence, decoded once a question.
    int GregorianYearOf(TDateTime AStartDate) const;
    // Whole by-calendar years between the two dates' year numbers.
    int YearsBetween(TDateTime AStartDate, TDateTime ADate) const;
    // The occurrence AYears years after the first one's year; the null date
    // past the festival's or the calendar's last year.
    TDateTime DateInYearAt(qint64 AYears, TDateTime AStartDate) const;
};
