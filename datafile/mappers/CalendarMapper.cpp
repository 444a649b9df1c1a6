/*
 * Registers TCalendarMapper in the mapper registry under the domain class name TCalendar.
 */
#include "datafile/mappers/CalendarMapper.h"

#include "persistence/mapping/MapperRegistry.h"

void TCalendarMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TCalendar"), DataMapperClassOf<TCalendarMapper>());
}
