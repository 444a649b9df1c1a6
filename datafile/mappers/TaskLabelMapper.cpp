/*
 * Registers TTaskLabelMapper in the mapper registry under the domain class name TTaskLabel.
 */
#include "datafile/mappers/TaskLabelMapper.h"

#include "persistence/mapping/MapperRegistry.h"

void TTaskLabelMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TTaskLabel"), DataMapperClassOf<TTaskLabelMapper>());
}
