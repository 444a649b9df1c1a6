#include "calendar/recurrence/MonthlyAnnuallyRecurrenceBase.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/DateHelper.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"

TMonthlyAnnuallyRecurrenceBase::~TMonthlyAnnuallyRecurrenceBase() = default;

TDateTime TMonthlyAnnuallyRecurrenceBase::GetPeriodStart(TDateTime APeriodDate, TDateTime) const
{
    return APeriodDate;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::GetDateInPeriod(TDateTime APeriodDate, TDateTime AStartDate) const
{
    if (IsNullDate(APeriodDate))
        return NullDateTime;
    const TCalendarArithmetic *calendar = CalendarArithmetic();
    const TDateHelper start(calendar, AStartDate);
    const TDateHelper period(calendar, APeriodDate);
    switch (GetSubPattern()) {
    case rmpOneDay:
        return period.GetDayOfMonthByIndex(start.Day());
    case rmpLastOneDay:
        return period.GetDayOfMonthByReverseIndex(start.GetDayReverseIndexOfMonth());
    case rmpOneWorkday:
        return period.GetWorkdayOfMonthByIndex(Workdays(), start.GetWorkdayIndexOfMonth(Workdays()));
    case rmpLastOneWorkday:
        return period.GetWorkdayOfMonthByReverseIndex(Workdays(), start.GetWorkdayReverseIndexOfMonth(Workdays()));
    case rmpOneWorkend:
        return period.GetWorkendOfMonthByIndex(Workends(), start.GetWorkendIndexOfMonth(Workends()));
    case rmpLastOneWorkend:
        return period.GetWorkendOfMonthByReverseIndex(Workends(), start.GetWorkendReverseIndexOfMonth(Workends()));
    case rmpOneWeek:
        // A fifth weekday that the month lacks gives its fourth.
        return period.GetWeekdayOfMonthByIndex(WeekdayOf(AStartDate), start.GetWeekdayIndexOfMonth());
    case rmpLastWeek:
        return period.GetLastWeekdayOfMonth(WeekdayOf(AStartDate));
    }
    return NullDateTime;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DateInPeriodAfter(int ACount, TDateTime APeriodDate,
                                                            TDateTime AStartDate) const
{
    const TDateTime period = IncPeriod(ACount, APeriodDate);
    if (IsNullDate(period))
        return NullDateTime;
    return GetDateInPeriod(GetPeriodStart(period, AStartDate), AStartDate);
}

TDateTime TMonthlyAnnuallyRecurrenceBase::AlignedPeriod(TDateTime ADate, TDateTime AStartDate) const
{
    const int frequency = Frequency();
    const int rest = PeriodsBetween(ADate, AStartDate) % frequency;
    const TDateTime period = rest == 0 ? ADate : IncPeriod(frequency - rest, ADate);
    if (IsNullDate(period))
        return NullDateTime;
    return GetPeriodStart(period, AStartDate);
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const TDateTime period = AlignedPeriod(ADate, AStartDate);
    const TDateTime result = GetDateInPeriod(period, AStartDate);
    if (!IsNullDate(result) && result < ADate)
        return DateInPeriodAfter(Frequency(), period, AStartDate);
    return result;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const TDateTime period = AlignedPeriod(ADate, AStartDate);
    if (IsNullDate(period)) {
        // No aligned period after the date within the calendar: the one
        // before lies within it.
        const int rest = PeriodsBetween(ADate, AStartDate) % Frequency();
        return rest == 0 ? NullDateTime : DateInPeriodAfter(-rest, ADate, AStartDate);
    }
    const TDateTime result = GetDateInPeriod(period, AStartDate);
    if (!IsNullDate(result) && result >= ADate)
        return DateInPeriodAfter(-Frequency(), period, AStartDate);
    return result;
}

int TMonthlyAnnuallyRecurrenceBase::DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    const int frequency = Frequency();
    const int periods = PeriodsBetween(AStartDate, AEndDate);
    int count = periods / frequency + 1;
    // The end's own period carries an occurrence: it counts only when it
    // falls on the end or before.
    if (periods % frequency == 0) {
        const TDateTime last = GetDateInPeriod(GetPeriodStart(AEndDate, AStartDate), AStartDate);
        if (IsNullDate(last) || last > AEndDate)
            --count;
    }
    return count;
}

TDateTime TMonthlyAnnuallyRecurrenceBase::DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    const qint64 periods = (qint64(ATimes) - 1) * Frequency();
    const TDateTime period = FitsStep(periods) ? IncPeriod(int(periods), AStartDate) : NullDateTime;
    // Past the calendar's end.
    if (IsNullDate(period))
        return GetRecurrenceMaxDate();
    return GetDateInPeriod(GetPeriodStart(period, AStartDate), AStartDate);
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
    case rmpLastWeek:
        return TDateHelper::GetIsLastWeekdayOfMonth(CalendarArithmetic(),
                                                    WeekdayOf(RecurrenceInfo()->GetRecurrenceStartDate()), ADate);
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
