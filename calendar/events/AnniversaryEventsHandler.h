#pragma once

#include "records/contacts/AnniversaryEvents.h"

class TEventMapper;

// The contacts' yearly events as the calendar keeps them: each call goes to
// the anniversary operations of the mapper registered for events, inside
// the caller's transaction.
class TAnniversaryEventsHandler : public IAnniversaryEvents
{
public:
    void InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64 ARemindBeforeMinutes) override;
    void UpdateAnniversaryEvent(TContact *AContact, TAnniversaryType AType, qint64 ARemindBeforeMinutes) override;
    void DeleteAnniversaryEvent(TContact *AContact, TAnniversaryType AType) override;

private:
    // Runs AWork with the events' mapper; EInvalidOperation when the mapper
    // registered for events keeps no yearly events.
    template <class F>
    static void WithMapper(F AWork);
};
