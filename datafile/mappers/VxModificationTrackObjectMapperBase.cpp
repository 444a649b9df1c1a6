/*
 * Stamps tracked objects before the base mapper writes them. It also answers two questions the
 * base asks after a lost connection: whether an update reached the server, judged by the stored
 * modification time, and who holds a key, judged by the stored GUID. Each answer reads one column
 * of the row through TDataGateway. Any std::exception is turned into an unknown answer.
 */
#include "datafile/mappers/VxModificationTrackObjectMapperBase.h"

#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/gateway/DataGateway.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"

#include <exception>

void TVxModificationTrackObjectMapperBase::Insert(TDomainObject *AObject)
{
    // Stamping comes before the inherited insert so that the written row carries the new times.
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

TDataMapper::TSaveOutcome TVxModificationTrackObjectMapperBase::SaveOutcomeAfterReconnect(TDomainObject *AObject,
                                                                                          bool AWasNew)
{
    auto *tracked = dynamic_cast<TVxModificationTrackObjectBase *>(AObject);
    // An update that stamps no time of its own leaves nothing to compare with, so the base
    // decides; the same holds for inserts and untracked objects.
    if (AWasNew || !tracked || !tracked->NeedUpdateLastModificationTime())
        return TVxDataMapper::SaveOutcomeAfterReconnect(AObject, AWasNew);
    try {
        const IDataSetSourcePtr row =
            TDataGateway::Find(GetConnection(), AObject->GetActualTableName(), AObject->GetKeyFieldName(),
                               AObject->GetKey(), dstReader, QStringLiteral("C_LastModificationTime"));
        const TField *stored = row->Eof() ? nullptr : row->Fields().Field(0);
        // A missing row or a NULL time proves neither outcome.
        if (!stored || stored->IsNull())
            return TSaveOutcome::soUnknown;
        // The stored time equals the one this save stamped, so the update was committed; any other
        // time means this save's values are not in the row.
        return TDateUtils::SameDateTime(stored->AsDateTime(), tracked->LastModificationTime())
            ? TSaveOutcome::soSaved
            : TSaveOutcome::soNotSaved;
    } catch (const std::exception &) {
        return TSaveOutcome::soUnknown;
    }
}

TDataMapper::TKeyHolder TVxModificationTrackObjectMapperBase::HolderOfKey(TDomainObject *AObject, int AKey,
                                                                          const QList<Variant> &AWritten)
{
    auto *tracked = dynamic_cast<TVxModificationTrackObjectBase *>(AObject);
    if (!tracked)
        return TVxDataMapper::HolderOfKey(AObject, AKey, AWritten);
    try {
        const IDataSetSourcePtr row = TDataGateway::Find(GetConnection(), AObject->GetActualTableName(),
                                                         AObject->GetKeyFieldName(), AKey, dstReader,
                                                         QStringLiteral("C_GUID"));
        // No row under the key means nobody holds it.
        if (row->Eof())
            return TKeyHolder::khNone;
        // GUIDs are compared trimmed and regardless of letter case, so the same GUID with padding
        // or in another case still counts as this object.
        const QString stored = row->Fields().Field(0)->AsString().trimmed();
        return stored.compare(tracked->GUID().trimmed(), Qt::CaseInsensitive) == 0 ? TKeyHolder::khThisObject
                                                                                    : TKeyHolder::khAnotherRecord;
    } catch (const std::exception &) {
        return TKeyHolder::khUnknown;
    }
}
