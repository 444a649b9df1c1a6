/*
 * Registers TViewSettingMapper in the mapper registry under the domain class name TViewSetting.
 */
#include "datafile/mappers/ViewSettingMapper.h"

#include "persistence/mapping/MapperRegistry.h"

void TViewSettingMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TViewSetting"), DataMapperClassOf<TViewSettingMapper>());
}
