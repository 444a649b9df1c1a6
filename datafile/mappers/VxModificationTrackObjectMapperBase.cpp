#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"

#include "datafile/mappers/VxModificationTrackObjectBase.h"

void TVxModificationTrackObjectMapperBase::Insert(TDomainObject *AObject)
{
    Stamp(AObject);
    TVxDataMapper::Insert(AObject);
}

void TVxModificationTrackObjectMapperBase::Update(TDomainObject *AObject)
{
    Stamp(AObject);
    TVxDataMapper::Update(AObject);
}

void TVxModificationTrackObjectMapperBase::Stamp(TDomainObject *AObject)
{
    // An object of another class is written as the base mapper writes it
    // (the inherited call reports a missing object).
    if (auto *tracked = dynamic_cast<TVxModificationTrackObjectBase *>(AObject))
        tracked->UpdateCreationTimeAndLastModificationTime();
}
