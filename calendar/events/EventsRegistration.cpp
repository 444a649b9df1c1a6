#include "calendar/events/EventsRegistration.h"

#include "calendar/events/Event.h"
#include "persistence/MapperRegistry.h"
#include "records/InfoObjectMapper.h"
#include "records/InfoTypeRegistry.h"

void RegisterEvents()
{
    TInfoTypeRegistry::RegisterInfoType(static_cast<const TInfoObjectClass &>(TEvent::ClassType()));
    TMapperRegistry::RegisterMapperClass(TEvent::ClassType(), DataMapperClassOf<TInfoObjectMapper>());
}
