/*
 * Keeps one registered calendar provider in a function-local static. KnownCalendars calls it anew
 * each time and answers an empty list while none is registered.
 */
#include "datafile/services/CalendarServices.h"

#include <utility>

namespace
{
TCalendarServices::TKnownCalendarsProvider &Provider()
{
    static TCalendarServices::TKnownCalendarsProvider provider;
    return provider;
}
} // namespace

QList<TCalendarInfo> TCalendarServices::KnownCalendars()
{
    const TKnownCalendarsProvider &provider = Provider();
    if (!provider)
        return {};
    return provider();
}

void TCalendarServices::Register(TKnownCalendarsProvider AProvider)
{
    Provider() = std::move(AProvider);
}

bool TCalendarServices::IsRegistered()
{
    return static_cast<bool>(Provider());
}
