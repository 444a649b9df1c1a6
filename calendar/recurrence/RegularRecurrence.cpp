#include "calendar/recurrence/RegularRecurrence.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "platform/core/NullValues.h"

#include <algorithm>

TRegularRecurrence::~TRegularRecurrence() = default;

TDateTime TRegularRecurrence::GetRecurrenceMaxDate() const
{
    const TDateTime festivalMax = CalendarArithmetic()->FestivalSupportsMaxDay(RecurrenceInfo()->GetFestivalIdentifier());
    return std::min(TRecurrencePatternBase::GetRecurrenceMaxDate(), festivalMax);
}

TDateTime TRegularRecurrence::GetRecurrenceMinDate() const
{
    const TDateTime festivalMin = CalendarArithmetic()->FestivalSupportsMinDay(RecurrenceInfo()->GetFestivalIdentifier());
    return std::max(TRecurrencePatternBase::GetRecurrenceMinDate(), festivalMin);
}

TDateTime TRegularRecurrence::GetDateInYear(TDateTime APeriodDate) const
{
    if (IsNullDate(APeriodDate))
        return NullDateTime;
    const TDateTime festival = CalendarArithmetic()->FestivalDayOfYear(RecurrenceInfo()->GetFestivalIdentifier(),
                                                                        APeriodDate);
    if (IsNullDate(festival))
        return NullDateTime;
    return ByCalendarArithmetic()->IncDay(FestivalOffset(), true, festival);
}

TDateTime TRegularRecurrence::DateInYearAt(qint64 AYears, TDateTime AStartDate) const
{
    if (!FitsStep(AYears))
        return NullDateTime;
    return GetDateInYear(ByCalendarArithmetic()->IncYear(int(AYears), AStartDate));
}

TDateTime TRegularRecurrence::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const int frequency = Frequency();
    const qint64 years = ByCalendarArithmetic()->YearsBetween(AStartDate, ADate);
    const qint64 aligned = years + (frequency - years % frequency) % frequency;
    const TDateTime result = DateInYearAt(aligned, AStartDate);
    if (!IsNullDate(result) && result < ADate)
        return DateInYearAt(aligned + frequency, AStartDate);
    return result;
}

TDateTime TRegularRecurrence::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const qint64 years = ByCalendarArithmetic()->YearsBetween(AStartDate, ADate);
    const qint64 aligned = years - years % Frequency();
    const TDateTime result = DateInYearAt(aligned, AStartDate);
    if (!IsNullDate(result) && result >= ADate && aligned > 0)
        return DateInYearAt(aligned - Frequency(), AStartDate);
    return result;
}

int TRegularRecurrence::DoGetRecurrenceTimesBetweenDates(TDateTime AStartDate, TDateTime AEndDate) const
{
    const int frequency = Frequency();
    const int years = ByCalendarArithmetic()->YearsBetween(AStartDate, AEndDate);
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

bool TRegularRecurrence::IsCandidateDate(TDateTime) const
{
    return true;
}

bool TRegularRecurrence::IsValidPattern() const
{
    return Frequency() >= 1 && CalendarArithmetic()->HasFestival(RecurrenceInfo()->GetFestivalIdentifier());
}
