#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The mapper of the record types of a file (rows of T_InfoType): it writes
// them as the open file's plain mapper does.
class TInfoTypeMapper : public TVxDataMapper
{
public:
    // Registers the mapper for the domain class TInfoType (by its name).
    static void Register();
};
