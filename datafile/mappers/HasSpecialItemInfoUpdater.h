#pragma once

// What the mapper of changed occurrences asks of the events' mapper: after
// every write of a changed occurrence, the event's flag that it has changed
// occurrences ("C_HasSpecialItem") is brought up to date. The events' mapper
// implements it.
class IHasSpecialItemInfoUpdater
{
public:
    virtual ~IHasSpecialItemInfoUpdater() = default;
    virtual void UpdateHasSpecialItemInfo(int AEventID) = 0;
};
