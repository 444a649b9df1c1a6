/*
 * Collects which loaded events must be dropped or reloaded: whole events to unload, whole events
 * to reload, and single occurrences to unload, keyed by event ID and scheduled time. A whole-event
 * entry covers all of that event's occurrences, so occurrence entries for it are removed or never
 * added. A reload replaces an unload. RequireUnload checks one occurrence against all three lists.
 */
#include "calendarui/calendarview/ReloadEventParas.h"

#include "foundation/dates/DateUtils.h"

TReloadEventParas::TReloadEventParas() = default;

TReloadEventParas::~TReloadEventParas() = default;

void TReloadEventParas::UnloadOneOccurrenceOfEvent(int AEventID, TDateTime ADueDateTime)
{
    // Skips the occurrence when its whole event is already listed, or when the same ID and time
    // (by SameDateTime) is already queued.
    if (FRequireUnloadEventIDs.contains(AEventID) || FRequireReloadEventIDs.contains(AEventID))
        return;
    for (const TEventIDScheduledTimePair &pair : FRequireUnloadEventOccurrences)
        if (pair.EventID == AEventID && TDateUtils::SameDateTime(pair.ScheduledTime, ADueDateTime))
            return;
    FRequireUnloadEventOccurrences.append({AEventID, ADueDateTime});
}

void TReloadEventParas::UnloadAllOccurrencesOfEvent(int AEventID)
{
    // The whole-event entry makes single-occurrence entries for this event redundant.
    DropOccurrencesOf(AEventID);
    if (!FRequireUnloadEventIDs.contains(AEventID) && !FRequireReloadEventIDs.contains(AEventID))
        FRequireUnloadEventIDs.append(AEventID);
}

void TReloadEventParas::ReloadAllOccurrencesOfEvent(int AEventID)
{
    // A reload replaces any pending unload of the event. Duplicates are kept out.
    FRequireUnloadEventIDs.removeAll(AEventID);
    DropOccurrencesOf(AEventID);
    if (!FRequireReloadEventIDs.contains(AEventID))
        FRequireReloadEventIDs.append(AEventID);
}

bool TReloadEventParas::RequireUnload(int AEventID, TDateTime AScheduledTime) const
{
    // An event listed for a whole unload or a reload answers true for any of its occurrences.
    if (FRequireUnloadEventIDs.contains(AEventID) || FRequireReloadEventIDs.contains(AEventID))
        return true;
    for (const TEventIDScheduledTimePair &pair : FRequireUnloadEventOccurrences)
        if (pair.EventID == AEventID && TDateUtils::SameDateTime(pair.ScheduledTime, AScheduledTime))
            return true;
    return false;
}

bool TReloadEventParas::IsEmpty() const
{
    return FRequireUnloadEventIDs.isEmpty() && FRequireUnloadEventOccurrences.isEmpty()
           && FRequireReloadEventIDs.isEmpty();
}

void TReloadEventParas::DropOccurrencesOf(int AEventID)
{
    FRequireUnloadEventOccurrences.removeIf(
        [AEventID](const TEventIDScheduledTimePair &APair) { return APair.EventID == AEventID; });
}
