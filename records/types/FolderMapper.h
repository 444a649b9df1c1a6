#pragma once

#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"

// The mapper of folders: the inherited insert, update and delete, and the
// swap of two folders' orders.
class TFolderMapper : public TVxModificationTrackObjectMapperBase
{
public:
    // Swaps the C_Order of the two folders and saves both (the first, then
    // the second, each through its mapper) in one transaction of the open
    // file's connection; on any failure neither keeps a new order and the
    // exception is passed on. EInvalidOperation when a folder does not exist.
    static void ExchangeOrder(int AFolderID1, int AFolderID2);

    // Registers the mapper for TFolder with the mapper registry and the
    // folder look-up the record base asks for (start-up of the records layer).
    static void Register();
};
