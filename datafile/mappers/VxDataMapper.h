#pragma once

#include "persistence/mapping/DataMapper.h"

// The base of every mapper of the product: it runs on the connection of the
// open data file. Domain classes without a mapper of their own get this one
// (RegisterDataFileLayer makes it the registry's default mapper class).
class TVxDataMapper : public TDataMapper
{
public:
    // The open data file's connection; EInvalidOperation when no file is open.
    TkwConnectionBase *GetConnection() override;
};
