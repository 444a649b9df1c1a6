#pragma once

#include "datafile/mappers/VxDataMapper.h"

// The mapper of modification-tracked objects: every insert and update first
// stamps the object's creation and modification times (inside the save's
// transaction, before the key is drawn and the row is encoded).
class TVxModificationTrackObjectMapperBase : public TVxDataMapper
{
public:
    void Insert(TDomainObject *AObject) override;
    void Update(TDomainObject *AObject) override;

private:
    static void Stamp(TDomainObject *AObject);
};
