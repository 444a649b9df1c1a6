#pragma once

#include "foundation/dates/CalendarTypes.h"
#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// The calendars of the open data file as the date editors see them: every
// operation but GetCalendarIDs and GetGregorianCalendarID names a calendar by
// its row ID and works on that calendar's arithmetic. Callers ask
// CalendarExists before the other operations.
class IkwCalendarStore
{
public:
    virtual ~IkwCalendarStore() = default;

    // AScope 0: the active calendars; 1: the Gregorian one only; 2: the
    // Gregorian and the spare one; 3: the Gregorian, the spare and all others.
    virtual QList<int> GetCalendarIDs(int AScope) const = 0;
    virtual QString GetCalendarName(int AID) const = 0;
    virtual int GetGregorianCalendarID() const = 0;
    virtual bool CalendarExists(int AID) const = 0;
    // The first and last dates the calendar handles.
    virtual TDateTime GetMinDate(int AID) const = 0;
    virtual TDateTime GetMaxDate(int AID) const = 0;
    virtual int ClearLeapInfoOfMonth(int AID, int AMonth) const = 0;
    virtual int MonthsOfYear(int AID, int AYear) const = 0;
    virtual bool ContainsMonth(int AID, int AYear, int AMonth) const = 0;
    virtual int MonthOfYearFromMonthIndex(int AID, int AYear, int AIndex) const = 0;
    virtual int MonthIndexOfYearFromMonth(int AID, int AYear, int AMonth) const = 0;
    virtual QString GetMonthName(int AID, int AMonth) const = 0;
    virtual int DaysOfMonth(int AID, int AYear, int AMonth) const = 0;
    virtual QString GetDayName(int AID, int AYear, int AMonth, int ADay) const = 0;
    virtual TDateTime ToGregorian(int AID, int AYear, int AMonth, int ADay) const = 0;
    virtual void FromGregorian(int AID, TDateTime ADate, int &AYear, int &AMonth, int &ADay) const = 0;
    virtual QString GetShortDateName(int AID, TDateTime ADate) const = 0;
    virtual TCalendarYMDOrderKind GetYMDOrderKind(int AID) const = 0;
};

// Answers the calendar store (not owned), or nullptr.
using TCalendarStoreProviderFunc = std::function<IkwCalendarStore *()>;

// Sets the function that answers the store; an empty function means none.
void RegisterCalendarStoreProvider(TCalendarStoreProviderFunc AProvider);
// The provider's store; nullptr without a provider.
IkwCalendarStore *GetCalendarStore();

// The calendar years of GetMinDate and GetMaxDate.
int GetCalendarMinYear(const IkwCalendarStore &AStore, int AID);
int GetCalendarMaxYear(const IkwCalendarStore &AStore, int AID);
