#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The mapper of TContactPhotoObject: the product's default mapper on the
// open data file's connection, registered for the class while the program
// starts.
class TContactPhotoMapper : public TVxDataMapper
{
public:
    // Registers the mapper class for TContactPhotoObject with the registry.
    static void Register();
};
