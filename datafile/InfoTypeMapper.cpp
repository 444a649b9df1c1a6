#include "datafile/InfoTypeMapper.h"

#include "persistence/mapping/MapperRegistry.h"

void TInfoTypeMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TInfoType"), DataMapperClassOf<TInfoTypeMapper>());
}
