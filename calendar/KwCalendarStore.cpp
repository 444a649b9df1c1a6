#include "calendar/KwCalendarStore.h"

namespace {
TCalendarStoreProviderFunc &CalendarStoreProvider()
{
    static TCalendarStoreProviderFunc provider;
    return provider;
}

int CalendarYearOf(const IkwCalendarStore &AStore, int AID, TDateTime ADate)
{
    int year = 0;
    int month = 0;
    int day = 0;
    AStore.FromGregorian(AID, ADate, year, month, day);
    return year;
}
} // namespace

void RegisterCalendarStoreProvider(TCalendarStoreProviderFunc AProvider)
{
    CalendarStoreProvider() = std::move(AProvider);
}

IkwCalendarStore *GetCalendarStore()
{
    const TCalendarStoreProviderFunc &provider = CalendarStoreProvider();
    return provider ? provider() : nullptr;
}

int GetCalendarMinYear(const IkwCalendarStore &AStore, int AID)
{
    return CalendarYearOf(AStore, AID, AStore.GetMinDate(AID));
}

int GetCalendarMaxYear(const IkwCalendarStore &AStore, int AID)
{
    return CalendarYearOf(AStore, AID, AStore.GetMaxDate(AID));
}
