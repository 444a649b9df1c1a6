#pragma once

#include "datafile/mappers/HasSpecialItemInfoUpdater.h"
#include "records/contacts/AnniversaryEvents.h"
#include "calendar/eventtask/EventTaskMapperBase.h"

class TContact;
class TEvent;

// The mapper of events. Over the mapper base of events and tasks (which
// keeps the reminder rows) it saves the changed
// occurrences of an event with the event's row, in the same transaction,
// keeps the event's flag that it has changed occurrences ("C_HasSpecialItem")
// true exactly when their rows exist, and keeps the yearly birthday and
// anniversary events of contacts with their links (T_ContactEvent, written
// through V_ContactEvent).
class TEventMapper : public TEventTaskMapperBase, public IHasSpecialItemInfoUpdater
{
public:
    // The row, then the changed occurrences when they changed; the flag of
    // changed occurrences is left as their rows say.
    void Insert(TDomainObject *AObject) override;
    void Update(TDomainObject *AObject) override;

    // Writes whether rows of changed occurrences exist for the event into
    // its "C_HasSpecialItem".
    void UpdateHasSpecialItemInfo(int AEventID) override;

    // The same as UpdateAnniversaryEvent.
    virtual void InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                        qint64 ARemindBeforeMinutes);
    // The contact's yearly event of the kind (found, brought back from the
    // recycle bin, or made new) takes the contact's name, date, calendar and
    // privacy and reminds ARemindBeforeMinutes ahead; it is saved and linked
    // to the contact. Failures pass on to the caller.
    virtual void UpdateAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                        qint64 ARemindBeforeMinutes);
    // Removes the contact's yearly event of the kind for good with its link;
    // nothing when there is none.
    virtual void DeleteAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType);

    // Registers the mapper for TEvent.
    static void Register();

private:
    // After the row is written: the changed occurrences, then the flag.
    void SaveSpecialItems(TEvent *AEvent, bool ANewRow);
};
