#include "datafile/TaskLabelMapper.h"

#include "persistence/MapperRegistry.h"

void TTaskLabelMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TTaskLabel"), DataMapperClassOf<TTaskLabelMapper>());
}
