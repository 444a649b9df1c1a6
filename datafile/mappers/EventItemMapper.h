#pragma once

#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"

// The mapper of the changed occurrences of recurring events (rows of
// T_EventItem, domain class TEventItem). Each insert, update and delete runs
// as the base's and then has the events' mapper update the owning event's
// changed-occurrence flag, inside the same transaction.
class TEventItemMapper : public TVxModificationTrackObjectMapperBase
{
public:
    void Insert(TDomainObject *AObject) override;
    void Update(TDomainObject *AObject) override;
    void DoDelete(TDomainObject *AObject) override;

    // Registers the mapper for the domain class TEventItem (by its name).
    static void Register();

private:
    // Asks the mapper of TEvent (from the mapper registry) to update the
    // flag of the item's event (C_EventID).
    static void UpdateHasSpecialItemInfo(TDomainObject *AObject);
};
