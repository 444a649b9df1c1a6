#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The mapper of the stored view settings of the record lists (rows of T_ViewSetting): it writes
// them as the open file's plain mapper does.
class TViewSettingMapper : public TVxDataMapper
{
public:
    // Registers the mapper for the domain class TViewSetting (by its name).
    static void Register();
};
