#include "datafile/InfoTypeMapper.h"

#include "persistence/MapperRegistry.h"

void TInfoTypeMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TInfoType"), DataMapperClassOf<TInfoTypeMapper>());
}
