#include "calendar/recurrence/AnnuallyRecurrence.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/recurrence/RecurrenceInfoIntf.h"
#include "platform/core/NullValues.h"

TAnnuallyRecurrence::~TAnnuallyRecurrence() = default;

int TAnnuallyRecurrence::GetSubPattern() const
{
    return RecurrenceInfo()->GetAnnuallyPattern();
}

TDateTime TAnnuallyRecurrence::IncPeriod(int ACount, TDateTime ADate) const
{
    return CalendarArithmetic()->IncYear(ACount, ADate);
}

int TAnnuallyRecurrence::PeriodsBetween(TDateTime ADate1, TDateTime ADate2) const
{
    return CalendarArithmetic()->YearsBetween(ADate1, ADate2);
}

TDateTime TAnnuallyRecurrence::GetPeriodStart(TDateTime APeriodDate, TDateTime AStartDate) const
{
    const TCalendarArithmetic *calendar = CalendarArithmetic();
    if (IsNullDate(APeriodDate) || !calendar->InRange(APeriodDate))
        return NullDateTime;
    int year = 0, month = 0, day = 0;
    calendar->FromGregorian(APeriodDate, year, month, day);
    int startYear = 0, startMonth = 0, startDay = 0;
    calendar->FromGregorian(AStartDate, startYear, startMonth, startDay);
    if (!calendar->ContainsMonth(year, startMonth))
        startMonth = TCalendarArithmetic::ClearLeapInfoOfMonth(startMonth);
    return calendar->ToGregorian(year, startMonth, 1);
}
