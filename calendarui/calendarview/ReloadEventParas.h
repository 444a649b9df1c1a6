#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>

// One occurrence of an event: the event's key and the occurrence's scheduled
// time (the null date-time for a one-off event).
struct TEventIDScheduledTimePair
{
    int EventID;
    TDateTime ScheduledTime;
};

// What a partial reload of the calendar storage must do: remove every item
// of some events, remove single occurrences, and rebuild some events from the
// data file (which removes their items first).
class TReloadEventParas
{
public:
    TReloadEventParas();
    ~TReloadEventParas();

    // Ignored when the event is listed whole already (for unloading or
    // reloading) or the same occurrence is listed.
    void UnloadOneOccurrenceOfEvent(int AEventID, TDateTime ADueDateTime);
    // Drops the event's listed occurrences; listed once, and not at all when
    // a reload of the event is pending (a reload unloads too).
    void UnloadAllOccurrencesOfEvent(int AEventID);
    // Moves the event from the unload list (and its occurrences) to the
    // reload list, listed once.
    void ReloadAllOccurrencesOfEvent(int AEventID);

    // Whether the item of that event and scheduled time goes.
    bool RequireUnload(int AEventID, TDateTime AScheduledTime) const;
    // The events to rebuild, in the order they were added.
    QList<int> GetRequireReloadEventIDs() const { return FRequireReloadEventIDs; }
    QList<int> GetRequireUnloadEventIDs() const { return FRequireUnloadEventIDs; }
    const QList<TEventIDScheduledTimePair> &GetRequireUnloadEventOccurrences() const
    {
        return FRequireUnloadEventOccurrences;
    }
    bool IsEmpty() const;

private:
    void DropOccurrencesOf(int AEventID);

    QList<int> FRequireUnloadEventIDs;
    QList<TEventIDScheduledTimePair> FRequireUnloadEventOccurrences;
    QList<int> FRequireReloadEventIDs;
};
