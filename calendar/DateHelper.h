#pragma once

#include "foundation/dates/DaysOfWeek.h"
#include "platform/core/DateTime.h"
#include "platform/core/TObject.h"

class TCalendarArithmetic;

// Positions of a day within its calendar month, in any calendar: the n-th
// day, the n-th work day, the n-th Monday, counted from the start or from
// the end of the month. Monthly and annual recurrence rules and holiday
// entries are built on it.
//
// The helper is made for one Gregorian date-time and one calendar; every
// operation works in the calendar month of that date. Weekday numbers run
// from 1 (Monday) to 7 (Sunday). Days are answered as Gregorian dates at
// midnight; where no day can be given the answer is the null date
// (NullDateTime). When the date lies outside the calendar's range the month
// is unknown: days answer the null date and counts 0 (GetDayAfter and
// GetDayBefore still step through the calendar).
class TDateHelper : public TObject
{
public:
    // ACalendarArithmetic is not owned and must outlive the helper;
    // EInvalidOperation when it is nullptr.
    TDateHelper(const TCalendarArithmetic *ACalendarArithmetic, TDateTime ADate);
    ~TDateHelper() override;

    TDateTime Date() const { return FDate; }
    // The date in the calendar (all 0 when the date is outside its range).
    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int Day() const { return FDay; }

    // Days of the month; 0 outside the calendar's range.
    int GetDaysOfMonth() const;

    // Day min(AIndex, days of month); days below 1 give the first day.
    TDateTime GetDayOfMonthByIndex(int AIndex) const;
    // Day max(days - AReverseIndex + 1, 1).
    TDateTime GetDayOfMonthByReverseIndex(int AReverseIndex) const;
    // 1 for the last day of the month, 2 for the one before, ...
    int GetDayReverseIndexOfMonth() const;

    // The AIndex-th day of the month whose weekday is in AWorkdays, counted
    // from the first day (ByIndex) or back from the last (ByReverseIndex);
    // when the month has fewer such days, the last one found; the null date
    // when it has none.
    TDateTime GetWorkdayOfMonthByIndex(TDaysOfWeek AWorkdays, int AIndex) const;
    TDateTime GetWorkdayOfMonthByReverseIndex(TDaysOfWeek AWorkdays, int AReverseIndex) const;
    // Days in AWorkdays from the first day to the date (both included) /
    // from the date to the last day (both included).
    int GetWorkdayIndexOfMonth(TDaysOfWeek AWorkdays) const;
    int GetWorkdayReverseIndexOfMonth(TDaysOfWeek AWorkdays) const;

    // The same four for the weekend days the caller passes.
    TDateTime GetWorkendOfMonthByIndex(TDaysOfWeek AWorkends, int AIndex) const;
    TDateTime GetWorkendOfMonthByReverseIndex(TDaysOfWeek AWorkends, int AReverseIndex) const;
    int GetWorkendIndexOfMonth(TDaysOfWeek AWorkends) const;
    int GetWorkendReverseIndexOfMonth(TDaysOfWeek AWorkends) const;

    // The first / last day of the month with weekday AWeekday; the null date
    // for a number outside 1 to 7.
    TDateTime GetFirstWeekdayOfMonth(int AWeekday) const;
    TDateTime GetLastWeekdayOfMonth(int AWeekday) const;

    // The ordinal of the date's weekday in its month (3 for the third
    // Tuesday).
    int GetWeekdayIndexOfMonth() const;
    // The AIndex-th weekday AWeekday of the month; past the end of the month
    // the last one. Counted back from the end with AReverseIndex; before the
    // start of the month the first one. Ordinals below 1 never reach a day of
    // the month: the null date.
    TDateTime GetWeekdayOfMonthByIndex(int AWeekday, int AIndex) const;
    TDateTime GetWeekdayOfMonthByReverseIndex(int AWeekday, int AReverseIndex) const;

    // The date falls on AWeekday and a week later lies in another calendar
    // month.
    bool GetIsLastWeekdayOfMonth(int AWeekday) const;
    static bool GetIsLastWeekdayOfMonth(const TCalendarArithmetic *ACalendarArithmetic, int AWeekday,
                                        TDateTime ADate);

    // The date plus / minus ADays days through the calendar's IncDay: with
    // AInSameYear the result stays in the date's calendar year.
    TDateTime GetDayAfter(int ADays, bool AInSameYear) const;
    TDateTime GetDayBefore(int ADays, bool AInSameYear) const;

private:
    // The month is known: the date lies in the calendar's range.
    bool Valid() const { return FDaysOfMonth > 0; }
    // The Gregorian date of day ADay (1 .. days) of the month, at midnight.
    TDateTime DayToDate(int ADay) const { return FFirstDayOfMonth + (ADay - 1); }
    int WeekdayOfDay(int ADay) const;
    // The day of the month of the first / last weekday AWeekday; 0 for none.
    int FirstDayOnWeekday(int AWeekday) const;
    int LastDayOnWeekday(int AWeekday) const;
    TDateTime DayInSetByIndex(TDaysOfWeek ADays, int AIndex) const;
    TDateTime DayInSetByReverseIndex(TDaysOfWeek ADays, int AReverseIndex) const;
    int CountInSet(TDaysOfWeek ADays, int AFirstDay, int ALastDay) const;

    TDateTime FDate;
    const TCalendarArithmetic *FCalendarArithmetic;
    int FYear = 0;
    int FMonth = 0;
    int FDay = 0;
    int FDaysOfMonth = 0;
    TDateTime FFirstDayOfMonth = 0;
};
