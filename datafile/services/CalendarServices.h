#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>

// One calendar the program knows: what a new data file writes as a row of
// T_Calendar.
struct TCalendarInfo
{
    QUuid GUID;
    QString Name;
    bool IsGregorian = false;
};

// What the data-file layer needs of the calendar model, which lies above it.
// The calendar layer registers the provider while the program starts; until
// then (and after it withdrew) the program knows no calendars.
class TCalendarServices
{
public:
    using TKnownCalendarsProvider = std::function<QList<TCalendarInfo>()>;

    TCalendarServices() = delete;

    // The calendars the program knows, in the order new data files number
    // them (keys from 1): the Gregorian calendar first. Empty when no
    // provider is registered.
    static QList<TCalendarInfo> KnownCalendars();
    // An empty function withdraws the provider.
    static void Register(TKnownCalendarsProvider AProvider);
    static bool IsRegistered();
};
