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

protected:
    // An update stamped the row with a modification time of its own: the
    // row holds that time when the commit reached the server, else the one
    // it had. An insert, an object whose save stamps no time, and a row that
    // is gone or cannot be read are answered as the base answers.
    TSaveOutcome SaveOutcomeAfterReconnect(TDomainObject *AObject, bool AWasNew) override;
    // The row under AKey is the object's when it carries the object's GUID,
    // else another record's (whatever its other values).
    TKeyHolder HolderOfKey(TDomainObject *AObject, int AKey, const QList<Variant> &AWritten) override;

private:
    static void Stamp(TDomainObject *AObject);
};
