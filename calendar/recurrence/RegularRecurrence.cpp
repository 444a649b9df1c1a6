#include "calendar/recurrence/RegularRecurrence.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "platform/core/NullValues.h"

#include <algorithm>
#include <cstdlib>

TRegularRecurrence::~TRegularRecurrence() = default;

TDateTime TRegularRecurrence::GetRecurrenceMaxDate() const
{
    const TDateTime festivalMax = CalendarArithmetic()->FestivalSupportsMaxDay(Rule().FestivalIdentifier);
    return std::min(TRecurrencePatternBase::GetRecurrenceMaxDate(), festivalMax);
}

TDateTime TRegularRecurrence::GetRecurrenceMinDate() const
{
    const TDateTime festivalMin = CalendarArithmetic()->FestivalSupportsMinDay(Rule().FestivalIdentifier);
    return std::max(TRecurrencePatternBase::GetRecurrenceMinDate(), festivalMin);
}

TDateTime TRegularRecurrence::FestivalInYear(int AYear) const
{
    const TDateTime festival = CalendarArithmetic()->FestivalDayOfYear(AYear, Rule().FestivalIdentifier);
    if (IsNullDate(festival))
        return NullDateTime;
    const TCalendarArithmetic *byCalendar = ByCalendarArithmetic();
    const int offset = FestivalOffset();
    if (offset != 0 && InGregorianYears() && byCalendar->InRange(festival)) {
        // The festival's year is AYear: only the moved day needs decoding
        // to see whether it stays in that year.
        const TDateTime moved = festival + offset;
        int year = 0, month = 0, day = 0;
        if (byCalendar->InRange(moved)) {
            TDateTimeConv::DecodeDate(moved, year, month, day);
            if (year == AYear)
                return moved;
        }
    }
    return byCalendar->IncDay(offset, true, festival);
}

int TRegularRecurrence::FestivalYearOf(TDateTime ADate) const
{
    const TCalendarArithmetic *calendar = CalendarArithmetic();
    int year = 0, month = 0, day = 0;
    if (calendar->IsGregorianFestival(Rule().FestivalIdentifier))
        TDateTimeConv::DecodeDate(ADate, year, month, day);
    else
        calendar->FromGregorian(ADate, year, month, day);
    return year;
}

TDateTime TRegularRecurrence::GetDateInYear(TDateTime APeriodDate) const
{
    if (IsNullDate(APeriodDate))
        return NullDateTime;
    return FestivalInYear(FestivalYearOf(APeriodDate));
}

bool TRegularRecurrence::InGregorianYears() const
{
    return ByCalendarArithmetic()->IsGregorianCalendar()
           && CalendarArithmetic()->IsGregorianFestival(Rule().FestivalIdentifier);
}

int TRegularRecurrence::GregorianYearOf(TDateTime AStartDate) const
{
    int year = 0;
    if (FindKeptPosition(AStartDate, year))
        return year;
    int month = 0, day = 0;
    TDateTimeConv::DecodeDate(AStartDate, year, month, day);
    KeepPosition(AStartDate, year);
    return year;
}

int TRegularRecurrence::YearsBetween(TDateTime AStartDate, TDateTime ADate) const
{
    if (!InGregorianYears() || !ByCalendarArithmetic()->InRange(AStartDate) || !ByCalendarArithmetic()->InRange(ADate))
        return ByCalendarArithmetic()->YearsBetween(AStartDate, ADate);
    int year = 0, month = 0, day = 0;
    TDateTimeConv::DecodeDate(ADate, year, month, day);
    return std::abs(year - GregorianYearOf(AStartDate));
}

TDateTime TRegularRecurrence::DateInYearAt(qint64 AYears, TDateTime AStartDate) const
{
    // The first year's occurrence lies as far from its festival as the
    // rule's start does: it is the start itself, unless the start was moved
    // into the calendar's range.
    if (AYears == 0 && AStartDate == DayOf(Rule().RecurrenceStartDate))
        return AStartDate;
    if (!FitsStep(AYears))
        return NullDateTime;
    const TCalendarArithmetic *byCalendar = ByCalendarArithmetic();
    if (InGregorianYears() && byCalendar->InRange(AStartDate)) {
        // Stepping whole Gregorian years keeps the year number's distance,
        // so the festival's year is known without stepping the date. Only
        // years wholly inside the calendar's range: at its edges the step
        // itself decides.
        int minYear = 0, maxYear = 0, month = 0, day = 0;
        byCalendar->SupportsMinDate(minYear, month, day);
        byCalendar->SupportsMaxDate(maxYear, month, day);
        const qint64 year = GregorianYearOf(AStartDate) + AYears;
        if (year > minYear && year < maxYear)
            return FestivalInYear(int(year));
    }
    return GetDateInYear(byCalendar->IncYear(int(AYears), AStartDate));
}

TDateTime TRegularRecurrence::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const int frequency = Frequency();
    const qint64 years = YearsBetween(AStartDate, ADate);
    const qint64 aligned = years + (frequency - years % frequency) % frequency;
    const TDateTime result = DateInYearAt(aligned, AStartDate);
    if (!IsNullDate(result) && result < ADate)
        return DateInYearAt(aligned + frequency, AStartDate);
    return result;
}

TDateTime TRegularRecurrence::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const qint64 years = YearsBetween(AStartDate, ADate);
    const qint64 aligned = years - years % Frequency();
    const TDateTime result = DateInYearAt(aligned, AStartDate);
    if (!IsNullDate(result) && result >= ADate && aligned > 0)
        return DateInYearAt(aligned - Frequency(), AStartDate);
    return result;
}

int TRegularRecurrence::DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    const int frequency = Frequency();
    const int years = YearsBetween(AStartDate, AEndDate);
    int count = years / frequency + 1;
    // The end's own year carries an occurrence: it counts only when it falls
    // on the end or before.
    if (years % frequency == 0) {
        const TDateTime last = DateInYearAt(years, AStartDate);
        if (IsNullDate(last) || last > AEndDate)
            --count;
    }
    return count;
}

TDateTime TRegularRecurrence::DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    const TDateTime result = DateInYearAt((qint64(ATimes) - 1) * Frequency(), AStartDate);
    return IsNullDate(result) ? RecurrenceMaxDate() : result;
}

bool TRegularRecurrence::IsCandidateDate(TDateTime ADate) const
{
    // The rule's own start lies as far from its festival as every other
    // occurrence does; any other day only when it is its festival year's
    // occurrence.
    const TDateTime day = DayOf(ADate);
    return day == DayOf(Rule().RecurrenceStartDate) || day == GetDateInYear(day);
}

TDateTime TRegularRecurrence::GetFirstCandidateDate(TDateTime ADate) const
{
    // A start before the festival's first year (or the calendar's) begins
    // the series at the first occurrence from there on: that festival
    // year's, or the next one's when it has passed already.
    const TDateTime maxDate = RecurrenceMaxDate();
    const TDateTime day = std::max(DayOf(ADate), RecurrenceMinDate());
    if (day > maxDate)
        return NullDateTime;
    TDateTime result = GetDateInYear(day);
    if (IsNullDate(result) || result < day)
        result = FestivalInYear(FestivalYearOf(day) + 1);
    return IsNullDate(result) || result < day || result > maxDate ? NullDateTime : result;
}

bool TRegularRecurrence::IsValidPattern() const
{
    return Frequency() >= 1 && CalendarArithmetic()->HasFestival(Rule().FestivalIdentifier);
}
