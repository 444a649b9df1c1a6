#include "datafile/EventLabelMapper.h"

#include "persistence/MapperRegistry.h"

void TEventLabelMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TEventLabel"), DataMapperClassOf<TEventLabelMapper>());
}
