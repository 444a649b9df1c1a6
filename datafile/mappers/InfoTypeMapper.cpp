/*
 * Registers TInfoTypeMapper in the mapper registry under the domain class name TInfoType.
 */
#include "datafile/mappers/InfoTypeMapper.h"

#include "persistence/mapping/MapperRegistry.h"

void TInfoTypeMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TInfoType"), DataMapperClassOf<TInfoTypeMapper>());
}
