/*
 * Registers TEventLabelMapper in the mapper registry under the domain class name TEventLabel.
 */
#include "datafile/mappers/EventLabelMapper.h"

#include "persistence/mapping/MapperRegistry.h"

void TEventLabelMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TEventLabel"), DataMapperClassOf<TEventLabelMapper>());
}
