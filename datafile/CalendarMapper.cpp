#include "datafile/CalendarMapper.h"

#include "persistence/MapperRegistry.h"

void TCalendarMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TCalendar"), DataMapperClassOf<TCalendarMapper>());
}
