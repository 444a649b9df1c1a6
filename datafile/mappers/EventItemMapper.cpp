/*
 * Writes changed occurrences through the modification-tracking base mapper. After each insert,
 * update or delete, it asks the TEvent mapper, found through the domain class registry, to refresh
 * the owning event's flag. The refresh runs after the base call, so it sees the row as it was just
 * written. A missing event ID, domain class or updater skips the refresh without an error.
 */
#include "datafile/mappers/EventItemMapper.h"

#include "datafile/mappers/HasSpecialItemInfoUpdater.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainObject.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/NullValues.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcEventItemMapper, "qab.datafile.eventitems")

void TEventItemMapper::Insert(TDomainObject *AObject)
{
    TVxModificationTrackObjectMapperBase::Insert(AObject);
    UpdateHasSpecialItemInfo(AObject);
}

void TEventItemMapper::Update(TDomainObject *AObject)
{
    TVxModificationTrackObjectMapperBase::Update(AObject);
    UpdateHasSpecialItemInfo(AObject);
}

void TEventItemMapper::DoDelete(TDomainObject *AObject)
{
    TVxModificationTrackObjectMapperBase::DoDelete(AObject);
    // After a delete the object still carries its C_EventID, so the event's flag is refreshed for
    // the removed occurrence too.
    UpdateHasSpecialItemInfo(AObject);
}

void TEventItemMapper::UpdateHasSpecialItemInfo(TDomainObject *AObject)
{
    const int eventID = AObject->GetIDFieldValue(QStringLiteral("C_EventID"));
    // An item with a NULL C_EventID has no event whose flag could change.
    if (eventID == NullID)
        return;
    const TDomainClass *eventClass = TDomainClassRegistry::Find(QStringLiteral("TEvent"));
    if (!eventClass)
        return;
    const IDataMapperSourcePtr mapper = TDataMapper::GetDataMapper(*eventClass);
    auto *updater = mapper ? dynamic_cast<IHasSpecialItemInfoUpdater *>(mapper->DataMapper()) : nullptr;
    // A TEvent mapper that does not implement IHasSpecialItemInfoUpdater leaves the flag as
    // stored; this is only logged at debug level, not raised.
    if (!updater) {
        qCDebug(lcEventItemMapper) << "The events' mapper keeps no changed-occurrence flag; event" << eventID
                                   << "is left as it is";
        return;
    }
    updater->UpdateHasSpecialItemInfo(eventID);
}

void TEventItemMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(QStringLiteral("TEventItem"), DataMapperClassOf<TEventItemMapper>());
}
