#pragma once

#include "foundation/dates/DaysOfWeek.h"
#include "platform/core/DateTime.h"
#include "records/eventtask/EventTaskTypes.h"

#include <QtCore/QtGlobal>

class TCalendarArithmetic;

// Every value of a rule but its calendar's arithmetic, as the getters of
// IRecurrenceInfo answer them.
struct TRecurrenceValues
{
    TRecurrencePattern RecurrencePattern = rpOnce;
    TDateTime BeginTime = 0;
    qint64 DurationMinutes = 0;
    TRecurrenceRangeType RecurrenceRangeType = rrtNoEndDate;
    TDateTime RecurrenceStartDate = 0;
    TDateTime RecurrenceEndDate = 0;
    int RecurrenceTimes = 0;
    int RecurrenceFrequency = 0;
    int CalendarID = 0;
    TDaysOfWeek Workdays;
    int FirstDayOfWeek = 0;
    TRecurrenceDailyPattern DailyPattern = rdpEveryDay;
    TRecurrenceWeeklyPattern WeeklyPattern;
    TRecurrenceMonthlyPattern MonthlyPattern = rmpOneDay;
    TRecurrenceAnnuallyPattern AnnuallyPattern = rapOneDayOfMonth;
    int FestivalIdentifier = -1;
};

// A recurrence rule, read: the kind of repetition, its interval and
// sub-pattern, the time of day and length of each occurrence, the range in
// which it repeats and the calendar in which months and years count. Rules,
// events and tasks answer it; the pattern engines read every value through
// it on each question, so a rule changed between two questions is seen by
// the second.
class IRecurrenceInfo
{
public:
    virtual ~IRecurrenceInfo() = default;
    virtual TRecurrencePattern GetRecurrencePattern() const = 0;
    // Time of day (the time part only) at which each occurrence begins.
    virtual TDateTime GetBeginTime() const = 0;
    // Length of one occurrence in minutes; -1 means none.
    virtual qint64 GetDurationMinutes() const = 0;
    virtual TRecurrenceRangeType GetRecurrenceRangeType() const = 0;
    // First day of the range and anchor of the pattern (date part).
    virtual TDateTime GetRecurrenceStartDate() const = 0;
    // Last day of the range; for rrtEndByTimes the day of the last occurrence.
    virtual TDateTime GetRecurrenceEndDate() const = 0;
    // Number of occurrences for rrtEndByTimes.
    virtual int GetRecurrenceTimes() const = 0;
    // Every n days, weeks, months or years (1 to 32767 when checked; a NULL
    // column reads 0, which no engine divides by).
    virtual int GetRecurrenceFrequency() const = 0;
    // Key of the calendar row (T_Calendar) in which months and years count.
    virtual int GetCalendarID() const = 0;
    // The arithmetic of that calendar row, from the calendar manager; nullptr
    // when the open file has no such row. Not owned by the caller.
    virtual TCalendarArithmetic *GetCalendarArithmetic() const = 0;
    // The work days of the work-day and weekend-day sub-patterns.
    virtual TDaysOfWeek GetWorkdays() const = 0;
    // First day of a week (1 Monday .. 7 Sunday) for weekly rules.
    virtual int GetFirstDayOfWeek() const = 0;
    virtual TRecurrenceDailyPattern GetDailyPattern() const = 0;
    virtual TRecurrenceWeeklyPattern GetWeeklyPattern() const = 0;
    virtual TRecurrenceMonthlyPattern GetMonthlyPattern() const = 0;
    virtual TRecurrenceAnnuallyPattern GetAnnuallyPattern() const = 0;
    // Festival of the rule's calendar for rpRegular; -1 when none.
    virtual int GetFestivalIdentifier() const = 0;

    // Every value above but the calendar's arithmetic, in one call, for a
    // reader that needs most of them at once. This body asks each getter; a
    // rule that holds the values copies them (and an implementation that
    // overrides a getter must answer the same here).
    virtual void GetRecurrenceValues(TRecurrenceValues &AValues) const
    {
        AValues.RecurrencePattern = GetRecurrencePattern();
        AValues.BeginTime = GetBeginTime();
        AValues.DurationMinutes = GetDurationMinutes();
        AValues.RecurrenceRangeType = GetRecurrenceRangeType();
        AValues.RecurrenceStartDate = GetRecurrenceStartDate();
        AValues.RecurrenceEndDate = GetRecurrenceEndDate();
        AValues.RecurrenceTimes = GetRecurrenceTimes();
        AValues.RecurrenceFrequency = GetRecurrenceFrequency();
        AValues.CalendarID = GetCalendarID();
        AValues.Workdays = GetWorkdays();
        AValues.FirstDayOfWeek = GetFirstDayOfWeek();
        AValues.DailyPattern = GetDailyPattern();
        AValues.WeeklyPattern = GetWeeklyPattern();
        AValues.MonthlyPattern = GetMonthlyPattern();
        AValues.AnnuallyPattern = GetAnnuallyPattern();
        AValues.FestivalIdentifier = GetFestivalIdentifier();
    }
};

// The same rule, written. Setters store the value without checking it; the
// rule's checks run separately.
class IWritableRecurrenceInfo : public IRecurrenceInfo
{
public:
    virtual void SetRecurrencePattern(TRecurrencePattern AValue) = 0;
    virtual void SetBeginTime(TDateTime AValue) = 0;
    virtual void SetDurationMinutes(qint64 AValue) = 0;
    virtual void SetRecurrenceRangeType(TRecurrenceRangeType AValue) = 0;
    virtual void SetRecurrenceStartDate(TDateTime AValue) = 0;
    virtual void SetRecurrenceEndDate(TDateTime AValue) = 0;
    virtual void SetRecurrenceTimes(int AValue) = 0;
    virtual void SetRecurrenceFrequency(int AValue) = 0;
    virtual void SetFirstDayOfWeek(int AValue) = 0;
    virtual void SetWorkdays(TDaysOfWeek AValue) = 0;
    virtual void SetCalendarID(int AValue) = 0;
    virtual void SetDailyPattern(TRecurrenceDailyPattern AValue) = 0;
    virtual void SetWeeklyPattern(TRecurrenceWeeklyPattern AValue) = 0;
    virtual void SetMonthlyPattern(TRecurrenceMonthlyPattern AValue) = 0;
    virtual void SetAnnuallyPattern(TRecurrenceAnnuallyPattern AValue) = 0;
    virtual void SetFestivalIdentifier(int AValue) = 0;
};

// A task's rule adds recurrence counted from the moment the task is
// completed; the pattern kind then only chooses the time unit.
class ITaskRecurrenceInfo
{
public:
    virtual ~ITaskRecurrenceInfo() = default;
    virtual bool GetRecurrenceOnCompletionTime() const = 0;
};

class IWritableTaskRecurrenceInfo : public ITaskRecurrenceInfo
{
public:
    virtual void SetRecurrenceOnCompletionTime(bool AValue) = 0;
};
