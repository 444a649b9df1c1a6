#pragma once

#include "platform/core/DateTime.h"

#include <memory>

class IWritableEventInfo;
class TDomainObjectList;
class TEventItem;

// The changed occurrences of one event (owned by the event): the rows of
// T_EventItem of the event, each a TEventItem following the event. Removing
// or clearing only marks occurrences; the rows change when the event is
// saved (Save, inside the event's transaction).
class TSpecialEventItems
{
public:
    // Loads the event's rows when an event interface is given.
    TSpecialEventItems(int AEventID, IWritableEventInfo *AEventInfo);
    ~TSpecialEventItems();
    TSpecialEventItems(const TSpecialEventItems &) = delete;
    TSpecialEventItems &operator=(const TSpecialEventItems &) = delete;

    // Remembers the event and its interface and reads its rows again (what
    // the list held is dropped).
    void Load(int AEventID, IWritableEventInfo *AEventInfo);

    int EventID() const { return FEventID; }
    IWritableEventInfo *EventInfo() const { return FEventInfo; }

    // The changed occurrences not marked for removal, in list order.
    int GetCount() const;
    // EArgumentOutOfRangeException outside 0 .. GetCount() - 1.
    TEventItem *GetItem(int AIndex) const;
    // An occurrence changed, added or marked for removal since the load or
    // the last save.
    bool GetModified() const;

    // The occurrence for that scheduled time (to the millisecond), or with
    // that key; nullptr when there is none (marked ones do not count).
    TEventItem *GetSpecialItem(TDateTime AScheduledTime) const;
    TEventItem *GetSpecialItem(int AEventItemID) const;
    bool ContainsSpecialItem(TDateTime AScheduledTime) const;
    // The occurrence for that scheduled time, made (following the event) and
    // added when missing. One marked for removal is kept instead, following
    // the event again in every group.
    TEventItem *EditSpecialItem(TDateTime AScheduledTime);
    // Marks the occurrence for that time for removal, when there is one.
    void RemoveSpecialItem(TDateTime AScheduledTime);
    // Marks every occurrence for removal.
    void Clear();

    // Writes the changes (the event's row is written already): a modified
    // occurrence that still differs from the event is stored with the
    // event's key, one that no longer differs is removed, marked ones are
    // deleted. Nothing happens without an event interface or for an event
    // not stored yet. When a write fails, the occurrences stand as before
    // the save (so that a later save writes them all again) and the failure
    // reaches the caller.
    void Save();

private:
    TEventItem *ItemAt(int AListIndex) const;
    bool Marked(const TEventItem *AItem) const;
    TEventItem *FindItem(TDateTime AScheduledTime, bool AMarked) const;

    int FEventID;
    IWritableEventInfo *FEventInfo;
    std::unique_ptr<TDomainObjectList> FSpecialItems;
};
