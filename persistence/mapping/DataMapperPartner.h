#pragma once

#include "persistence/connection/DataSetSource.h"

// What a mapper needs of the object it loads and writes.
class IDataMapperPartner
{
public:
    virtual ~IDataMapperPartner() = default;
    virtual void SetDataHolder(const IDataSetSourcePtr &AHolder) = 0;
    virtual void DoBeforeSave() = 0;
    virtual void DoBeforeWrite() = 0;
    virtual void EncodeDataHolder() = 0;
    virtual void DecodeDataHolder() = 0;
};
