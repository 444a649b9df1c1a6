#pragma once

#include "calendar/recurrence/RecurrenceInfoIntf.h"

// A rule read through another one, answering a calendar arithmetic already
// looked up in place of looking it up again; every other value is read from
// the rule it wraps at the moment it is asked. The engines hand it to the
// rule's class operations within one question.
class TRecurrenceInfoWithCalendar : public IRecurrenceInfo
{
public:
    // Neither is owned; both must outlive the object.
    TRecurrenceInfoWithCalendar(const IRecurrenceInfo &ARule, TCalendarArithmetic *ACalendarArithmetic);
    ~TRecurrenceInfoWithCalendar() override;

    TRecurrencePattern GetRecurrencePattern() const override;
    TDateTime GetBeginTime() const override;
    qint64 GetDurationMinutes() const override;
    TRecurrenceRangeType GetRecurrenceRangeType() const override;
    TDateTime GetRecurrenceStartDate() const override;
    TDateTime GetRecurrenceEndDate() const override;
    int GetRecurrenceTimes() const override;
    int GetRecurrenceFrequency() const override;
    int GetCalendarID() const override;
    // The arithmetic given to the constructor.
    TCalendarArithmetic *GetCalendarArithmetic() const override;
    TDaysOfWeek GetWorkdays() const override;
    int GetFirstDayOfWeek() const override;
    TRecurrenceDailyPattern GetDailyPattern() const override;
    TRecurrenceWeeklyPattern GetWeeklyPattern() const override;
    TRecurrenceMonthlyPattern GetMonthlyPattern() const override;
    TRecurrenceAnnuallyPattern GetAnnuallyPattern() const override;
    int GetFestivalIdentifier() const override;
    // Those of the wrapped rule, in its one call.
    void GetRecurrenceValues(TRecurrenceValues &AValues) const override;

private:
    const IRecurrenceInfo &FRule;
    TCalendarArithmetic *FCalendarArithmetic;
};
