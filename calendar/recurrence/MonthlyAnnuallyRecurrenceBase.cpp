#include "calendar/recurrence/MonthlyAnnuallyRecurrenceBase.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DateHelper.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "platform/core/NullValues.h"

TMonthlyAnnuallyRecurrenceBase::~TMonthlyAnnuallyRecurrenceBase() = default;

int TMonthlyAnnuallyRecurrenceBase::PositionInMonth(int ASubPattern, TDateTime AStartDate) const
{
    int position = 0;
    // The last weekday keeps no number; the kept one is the start's.
    if (ASubPattern < rmpOneDay || ASubPattern > rmpOneWeek || FindKeptPosition(AStartDate, position))
        return position;
    const TDateHelper start(CalendarArithmetic(), AStartDate);
    switch (ASubPattern) {
    case rmpOneDay:
        position = start.Day();
        break;
    case rmpLastOneDay:
        position = start.GetDayReverseIndexOfMonth();
        break;
    case rmpOneWorkday:
        position = start.GetWorkdayIndexOfMonth(Workdays());
        break;
    case rmpLastOneWorkday:
        position = start.GetWorkdayReverseIndexOfMonth(Workdays());
        break;
    case rmpOneWorkend:
        position = start.GetWorkendIndexOfMonth(Workends());
        break;
    case rmpLastOneWorkend:
        position = start.GetWorkendReverseIndexOfMonth(Workends());
        break;
    case rmpOneWeek:
        position = start.GetWeekdayIndexOfMonth();
        break;
    }
    KeepPosition(AStartDate, position);
    return position;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::GetDateInPeriod(TDateTime APeriodDate, TDateTime AStartDate) const
{
    if (IsNullDate(APeriodDate))
        return NullDateTime;
    const int sub = GetSubPattern();
    const int position = PositionInMonth(sub, AStartDate);
    const TDateHelper period(CalendarArithmetic(), APeriodDate);
    switch (sub) {
    case rmpOneDay:
        return period.GetDayOfMonthByIndex(position);
    case rmpLastOneDay:
        return period.GetDayOfMonthByReverseIndex(position);
    case rmpOneWorkday:
        return period.GetWorkdayOfMonthByIndex(Workdays(), position);
    case rmpLastOneWorkday:
        return period.GetWorkdayOfMonthByReverseIndex(Workdays(), position);
    case rmpOneWorkend:
        return period.GetWorkendOfMonthByIndex(Workends(), position);
    case rmpLastOneWorkend:
        return period.GetWorkendOfMonthByReverseIndex(Workends(), position);
    case rmpOneWeek:
        // A fifth weekday that the month lacks gives its fourth.
        return period.GetWeekdayOfMonthByIndex(WeekdayOf(AStartDate), position);
    case rmpLastWeek:
        return period.GetLastWeekdayOfMonth(WeekdayOf(AStartDate));
    }
    return NullDateTime;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DateInPeriodAt(qint64 APeriods, TDateTime AStartDate) const
{
    // The first period's occurrence is the first occurrence itself: it has
    // the shape its own position describes.
    if (APeriods == 0)
        return AStartDate;
    if (!FitsStep(APeriods))
        return NullDateTime;
    const TDateTime period = IncPeriod(int(APeriods), AStartDate);
    return IsNullDate(period) ? NullDateTime : GetDateInPeriod(period, AStartDate);
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    // The first period from the date's on that carries an occurrence; when
    // its occurrence lies before the date, the next such period.
    const int frequency = Frequency();
    const qint64 periods = PeriodsBetween(ADate, AStartDate);
    const qint64 aligned = periods + (frequency - periods % frequency) % frequency;
    const TDateTime result = DateInPeriodAt(aligned, AStartDate);
    if (!IsNullDate(result) && result < ADate)
        return DateInPeriodAt(aligned + frequency, AStartDate);
    return result;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    // The last period up to the date's that carries an occurrence; when its
    // occurrence is not before the date, the one before (the first period's
    // occurrence lies before the date).
    const qint64 periods = PeriodsBetween(ADate, AStartDate);
    const qint64 aligned = periods - periods % Frequency();
    const TDateTime result = DateInPeriodAt(aligned, AStartDate);
    if (!IsNullDate(result) && result >= ADate && aligned > 0)
        return DateInPeriodAt(aligned - Frequency(), AStartDate);
    return result;
}

int TMonthlyAnnuallyRecurrenceBase::DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    const int frequency = Frequency();
    const int periods = PeriodsBetween(AStartDate, AEndDate);
    int count = periods / frequency + 1;
    // The end's own period carries an occurrence: it counts only when it falls
    // on the end or before.
    if (periods % frequency == 0) {
        const TDateTime last = DateInPeriodAt(periods, AStartDate);
        if (IsNullDate(last) || last > AEndDate)
            --count;
    }
    return count;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    const TDateTime result = DateInPeriodAt((qint64(ATimes) - 1) * Frequency(), AStartDate);
    // Past the calendar's end.
    return IsNullDate(result) ? RecurrenceMaxDate() : result;
}

bool TMonthlyAnnuallyRecurrenceBase::IsCandidateDate(TDateTime ADate) const
{
    switch (GetSubPattern()) {
    case rmpOneDay:
    case rmpLastOneDay:
    case rmpOneWeek:
        return true;
    case rmpOneWorkday:
    case rmpLastOneWorkday:
        return Workdays().Contains(WeekdayOf(ADate));
    case rmpOneWorkend:
    case rmpLastOneWorkend:
        return Workends().Contains(WeekdayOf(ADate));
    case rmpLastWeek: {
        // The start's weekday, and a week later lies in another month.
        if (WeekdayOf(ADate) != WeekdayOf(Rule().RecurrenceStartDate))
            return false;
        const TDateHelper day(CalendarArithmetic(), ADate);
        return day.GetDaysOfMonth() > 0 && day.Day() + 7 > day.GetDaysOfMonth();
    }
    }
    return false;
}

bool TMonthlyAnnuallyRecurrenceBase::IsValidPattern() const
{
    if (Frequency() < 1)
        return false;
    switch (GetSubPattern()) {
    case rmpOneDay:
    case rmpLastOneDay:
    case rmpOneWeek:
    case rmpLastWeek:
        return true;
    case rmpOneWorkday:
    case rmpLastOneWorkday:
        return !Workdays().IsEmpty();
    case rmpOneWorkend:
    case rmpLastOneWorkend:
        return !Workends().IsEmpty();
    }
    return false;
}
