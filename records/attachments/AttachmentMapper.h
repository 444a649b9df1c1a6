#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The mapper of TAttachment: the product's default mapper on the open data
// file's connection, registered for the class while the program starts.
class TAttachmentMapper : public TVxDataMapper
{
public:
    // Registers the mapper class for TAttachment with the mapper registry.
    static void Register();
};
