#include "datafile/ViewSettingMapper.h"

#include "persistence/MapperRegistry.h"

void TViewSettingMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TViewSetting"), DataMapperClassOf<TViewSettingMapper>());
}
