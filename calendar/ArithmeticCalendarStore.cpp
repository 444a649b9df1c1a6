#include "calendar/ArithmeticCalendarStore.h"

#include "calendar/CalendarArithmetic.h"
#include "platform/core/Exception.h"

const TCalendarArithmetic &TArithmeticCalendarStore::Arithmetic(int AID) const
{
    const TCalendarArithmetic *arithmetic = GetCalendarArithmeticOf(AID);
    if (!arithmetic)
        throw EInvalidOperation(QStringLiteral("The calendar %1 does not exist.").arg(AID));
    return *arithmetic;
}

QString TArithmeticCalendarStore::GetCalendarName(int AID) const
{
    return Arithmetic(AID).GetCalendarName();
}

bool TArithmeticCalendarStore::CalendarExists(int AID) const
{
    return GetCalendarArithmeticOf(AID) != nullptr;
}

TDateTime TArithmeticCalendarStore::GetMinDate(int AID) const
{
    return Arithmetic(AID).SupportsMinDate();
}

TDateTime TArithmeticCalendarStore::GetMaxDate(int AID) const
{
    return Arithmetic(AID).SupportsMaxDate();
}

int TArithmeticCalendarStore::ClearLeapInfoOfMonth(int AID, int AMonth) const
{
    (void)Arithmetic(AID);
    return TCalendarArithmetic::ClearLeapInfoOfMonth(AMonth);
}

int TArithmeticCalendarStore::MonthsOfYear(int AID, int AYear) const
{
    return Arithmetic(AID).MonthsOfYear(AYear);
}

bool TArithmeticCalendarStore::ContainsMonth(int AID, int AYear, int AMonth) const
{
    return Arithmetic(AID).ContainsMonth(AYear, AMonth);
}

int TArithmeticCalendarStore::MonthOfYearFromMonthIndex(int AID, int AYear, int AIndex) const
{
    return Arithmetic(AID).MonthOfYearFromMonthIndex(AYear, AIndex);
}

int TArithmeticCalendarStore::MonthIndexOfYearFromMonth(int AID, int AYear, int AMonth) const
{
    return Arithmetic(AID).MonthIndexOfYearFromMonth(AYear, AMonth);
}

QString TArithmeticCalendarStore::GetMonthName(int AID, int AMonth) const
{
    return Arithmetic(AID).GetMonthName(AMonth);
}

int TArithmeticCalendarStore::DaysOfMonth(int AID, int AYear, int AMonth) const
{
    return Arithmetic(AID).DaysOfMonth(AYear, AMonth);
}

QString TArithmeticCalendarStore::GetDayName(int AID, int AYear, int AMonth, int ADay) const
{
    return Arithmetic(AID).GetDayName(AYear, AMonth, ADay, TGetDayNameOptions());
}

TDateTime TArithmeticCalendarStore::ToGregorian(int AID, int AYear, int AMonth, int ADay) const
{
    return Arithmetic(AID).ToGregorian(AYear, AMonth, ADay);
}

void TArithmeticCalendarStore::FromGregorian(int AID, TDateTime ADate, int &AYear, int &AMonth, int &ADay) const
{
    Arithmetic(AID).FromGregorian(ADate, AYear, AMonth, ADay);
}

QString TArithmeticCalendarStore::GetShortDateName(int AID, TDateTime ADate) const
{
    return Arithmetic(AID).GetShortDateName(ADate);
}

TCalendarYMDOrderKind TArithmeticCalendarStore::GetYMDOrderKind(int AID) const
{
    return Arithmetic(AID).GetYMDOrderKind();
}
