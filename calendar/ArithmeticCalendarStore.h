#pragma once

#include "calendar/KwCalendarStore.h"

class TCalendarArithmetic;

// The calendar store's operations on the arithmetic of each calendar; a
// subclass says which arithmetic a calendar ID has and which calendars there
// are. A calendar exists when it has an arithmetic.
class TArithmeticCalendarStore : public IkwCalendarStore
{
public:
    // The arithmetic of the calendar AID; nullptr when there is none.
    virtual TCalendarArithmetic *GetCalendarArithmeticOf(int AID) const = 0;

    QString GetCalendarName(int AID) const override;
    bool CalendarExists(int AID) const override;
    TDateTime GetMinDate(int AID) const override;
    TDateTime GetMaxDate(int AID) const override;
    int ClearLeapInfoOfMonth(int AID, int AMonth) const override;
    int MonthsOfYear(int AID, int AYear) const override;
    bool ContainsMonth(int AID, int AYear, int AMonth) const override;
    int MonthOfYearFromMonthIndex(int AID, int AYear, int AIndex) const override;
    int MonthIndexOfYearFromMonth(int AID, int AYear, int AMonth) const override;
    QString GetMonthName(int AID, int AMonth) const override;
    int DaysOfMonth(int AID, int AYear, int AMonth) const override;
    QString GetDayName(int AID, int AYear, int AMonth, int ADay) const override;
    TDateTime ToGregorian(int AID, int AYear, int AMonth, int ADay) const override;
    void FromGregorian(int AID, TDateTime ADate, int &AYear, int &AMonth, int &ADay) const override;
    QString GetShortDateName(int AID, TDateTime ADate) const override;
    TCalendarYMDOrderKind GetYMDOrderKind(int AID) const override;

private:
    // The arithmetic; EInvalidOperation for a calendar that does not exist.
    const TCalendarArithmetic &Arithmetic(int AID) const;
};
