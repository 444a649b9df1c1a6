#include "calendar/events/EventMapper.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/events/SpecialEventItems.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "records/contacts/Contact.h"

namespace {

TEvent *EventOf(TDomainObject *AObject)
{
    auto *event = dynamic_cast<TEvent *>(AObject);
    if (event == nullptr)
        throw EInvalidOperation(QStringLiteral("The event mapper was called without an event."));
    return event;
}

} // namespace

void TEventMapper::Register()
{
    TMapperRegistry::RegisterMapperClass(TEvent::ClassType(), DataMapperClassOf<TEventMapper>());
}

void TEventMapper::Insert(TDomainObject *AObject)
{
    TEvent *event = EventOf(AObject);
    TEventTaskMapperBase::Insert(AObject);
    SaveSpecialItems(event, true);
}

void TEventMapper::Update(TDomainObject *AObject)
{
    TEvent *event = EventOf(AObject);
    TEventTaskMapperBase::Update(AObject);
    SaveSpecialItems(event, false);
}

void TEventMapper::SaveSpecialItems(TEvent *AEvent, bool ANewRow)
{
    // A new row has no changed occurrences, whatever flag it was given (a
    // copy of an event with some, say).
    const bool modified = AEvent->SpecialItemsModified();
    if (!modified && !(ANewRow && AEvent->GetHasSpecialItem()))
        return;
    if (modified)
        AEvent->GetSpecialItems()->Save();
    // The flag follows the rows as they now stand: items that no longer
    // differ from the series were dropped instead of written, and those of
    // a never-saved event are not stored, so the count taken before the save
    // may be wrong. The object takes the stored flag too, so a later save
    // does not write a stale one back.
    const bool hasRows = TEventGateway::HasSpecialItemInfo(AEvent->GetKey());
    if (AEvent->GetHasSpecialItem() != hasRows) {
        UpdateHasSpecialItemInfo(AEvent->GetKey());
        AEvent->SetHasSpecialItem(hasRows);
    }
}

void TEventMapper::UpdateHasSpecialItemInfo(int AEventID)
{
    ExecuteNonQuery(Format(QStringLiteral("UPDATE %s SET C_HasSpecialItem = %s WHERE C_ID = %d"),
                           {TEventGateway::EventTableName(),
                            GetConnection()->BoolToSQL(TEventGateway::HasSpecialItemInfo(AEventID)), AEventID}));
}

void TEventMapper::InsertAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                          qint64 ARemindBeforeMinutes)
{
    UpdateAnniversaryEvent(AContact, AAnniversaryType, ARemindBeforeMinutes);
}

void TEventMapper::UpdateAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType,
                                          qint64 ARemindBeforeMinutes)
{
    std::unique_ptr<TEvent> event =
        TEvent::CreateRemindingAnniversaryEvent(AContact, AAnniversaryType, ARemindBeforeMinutes, true);
    event->SetIsPrivate(AContact->IsPrivate());
    event->Save();
    // The values travel as parameters: each text is prepared once for every
    // contact saved.
    const QList<Variant> values = {AContact->GetKey(), event->GetKey(), int(AAnniversaryType)};
    const IDataSetSourcePtr link = ExecuteQuery(
        QStringLiteral("SELECT * FROM V_ContactEvent WHERE C_ContactID=? AND C_EventID=? AND C_AnniversaryType=?"),
        values, dstReader);
    if (link->Eof())
        ExecuteNonQuery(
            QStringLiteral("INSERT INTO V_ContactEvent(C_ContactID,C_EventID,C_AnniversaryType) Values(?,?,?)"),
            values);
}

void TEventMapper::DeleteAnniversaryEvent(TContact *AContact, TAnniversaryType AAnniversaryType)
{
    std::unique_ptr<TEvent> event = TEvent::Create(AContact->GetKey(), AAnniversaryType, true);
    if (event->IsNew())
        return;
    ExecuteNonQuery(
        QStringLiteral("DELETE FROM V_ContactEvent WHERE C_ContactID=? AND C_EventID=? AND C_AnniversaryType=?"),
        {AContact->GetKey(), event->GetKey(), int(AAnniversaryType)});
    // A record already in the recycle bin is removed for good.
    event->SetDeletedFlag(true);
    event->Delete();
}
