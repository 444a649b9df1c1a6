#include "calendar/recurrence/RegularRecurrence.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "foundation/DateUtils.h"
#include "platform/core/NullValues.h"

#include <algorithm>

TRegularRecurrence::~TRegularRecurrence() = default;

TDateTime TRegularRecurrence::GetRecurrenceMaxDate() const
{
    const TDateTime festivalMax = CalendarArithmetic()->FestivalSupportsMaxDate(RecurrenceInfo()->GetFestivalIdentifier());
    return std::min(TRecurrencePatternBase::GetRecurrenceMaxDate(), TDateUtils::DateOf(festivalMax));
}

TDateTime TRegularRecurrence::GetRecurrenceMinDate() const
{
    const TDateTime festivalMin = CalendarArithmetic()->FestivalSupportsMinDate(RecurrenceInfo()->GetFestivalIdentifier());
    return std::max(TRecurrencePatternBase::GetRecurrenceMinDate(), TDateUtils::DateOf(festivalMin));
}

TDateTime TRegularRecurrence::GetDateInYear(TDateTime APeriodDate) const
{
    if (IsNullDate(APeriodDate))
        return NullDateTime;
    const TDateTime festival = CalendarArithmetic()->FestivalDayOfYear(RecurrenceInfo()->GetFestivalIdentifier(),
                                                                        APeriodDate);
    if (IsNullDate(festival))
        return NullDateTime;
    const int offset = TRecurrenceInfo::GetDaysBetweenRecurrenceStartDateAndFestivalDate(*RecurrenceInfo());
    return ByCalendarArithmetic()->IncDay(offset, true, festival);
}

TDateTime TRegularRecurrence::DateInYearAfter(int ACount, TDateTime APeriodDate) const
{
    return GetDateInYear(ByCalendarArithmetic()->IncYear(ACount, APeriodDate));
}

TDateTime TRegularRecurrence::AlignedYear(TDateTime ADate, TDateTime AStartDate) const
{
    const int frequency = Frequency();
    const int rest = ByCalendarArithmetic()->YearsBetween(AStartDate, ADate) % frequency;
    return rest == 0 ? ADate : ByCalendarArithmetic()->IncYear(frequency - rest, ADate);
}

TDateTime TRegularRecurrence::DoGetThisOrNextDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const TDateTime year = AlignedYear(ADate, AStartDate);
    const TDateTime result = GetDateInYear(year);
    if (!IsNullDate(result) && result < ADate)
        return DateInYearAfter(Frequency(), year);
    return result;
}

TDateTime TRegularRecurrence::DoGetPrevDueDate(TDateTime ADate, TDateTime AStartDate) const
{
    const TDateTime year = AlignedYear(ADate, AStartDate);
    if (IsNullDate(year)) {
        const int rest = ByCalendarArithmetic()->YearsBetween(AStartDate, ADate) % Frequency();
        return rest == 0 ? NullDateTime : DateInYearAfter(-rest, ADate);
    }
    const TDateTime result = GetDateInYear(year);
    if (!IsNullDate(result) && result >= ADate)
        return DateInYearAfter(-Frequency(), year);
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
        const TDateTime last = GetDateInYear(AEndDate);
        if (IsNullDate(last) || last > AEndDate)
            --count;
    }
    return count;
}

TDateTime TRegularRecurrence::DoGetRecurrenceEndDateAfterTimes(int ATimes, TDateTime AStartDate) const
{
    const qint64 years = (qint64(ATimes) - 1) * Frequency();
    const TDateTime result = FitsStep(years) ? DateInYearAfter(int(years), AStartDate) : NullDateTime;
    return IsNullDate(result) ? GetRecurrenceMaxDate() : result;
}

bool TRegularRecurrence::IsCandidateDate(TDateTime) const
{
    return true;
}

bool TRegularRecurrence::IsValidPattern() const
{
    return Frequency() >= 1
           && CalendarArithmetic()->GetFestivalIdentifiers().contains(RecurrenceInfo()->GetFestivalIdentifier());
}
