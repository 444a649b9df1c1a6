/*
 * Registers, in one start-up call, the event record type, the mapper class of events, the handler
 * of the contacts' anniversary events and the reminder mapper.
 */
#include "calendar/events/EventsRegistration.h"

#include "calendar/events/AnniversaryEventsHandler.h"
#include "calendar/events/Event.h"
#include "calendar/events/EventMapper.h"
#include "calendar/reminders/ReminderMapper.h"
#include "persistence/mapping/MapperRegistry.h"
#include "records/contacts/AnniversaryEvents.h"
#include "records/types/InfoTypeRegistry.h"

void RegisterEvents()
{
    // The registry takes an info-object class, so the event's descriptor is cast down to it.
    TInfoTypeRegistry::RegisterInfoType(static_cast<const TInfoObjectClass &>(TEvent::ClassType()));
    TMapperRegistry::RegisterMapperClass(TEvent::ClassType(), DataMapperClassOf<TEventMapper>());
    TAnniversaryEvents::Register(std::make_unique<TAnniversaryEventsHandler>());
    TReminderMapper::Register();
}
