#include "calendar/eventtask/EventTaskMapperBase.h"

#include "calendar/eventtask/ReminderInfo.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderGateway.h"
#include "calendar/reminders/ReminderMapper.h"
#include "datafile/VxDBFileBase.h"
#include "foundation/DateUtils.h"
#include "foundation/VxRSStore.h"
#include "persistence/DomainNotificationMgr.h"
#include "persistence/FieldValueExceptions.h"

#include <memory>

TEventTaskBase *TEventTaskMapperBase::EventTaskOf(TDomainObject *AObject)
{
    return dynamic_cast<TEventTaskBase *>(AObject);
}

void TEventTaskMapperBase::ClearReminderIDs()
{
    FLastInsertedReminderID = NullID;
    FLastUpdatedReminderID = NullID;
    FLastDeletedReminderID = NullID;
}

void TEventTaskMapperBase::Save(TDomainObject *AObject)
{
    ClearReminderIDs();
    TInfoObjectMapper::Save(AObject);
    AnnounceReminderChanges();
}

void TEventTaskMapperBase::Delete(TDomainObject *AObject)
{
    ClearReminderIDs();
    TInfoObjectMapper::Delete(AObject);
    AnnounceReminderChanges();
}

void TEventTaskMapperBase::UnDelete(TInfoObject *AObject)
{
    ClearReminderIDs();
    TInfoObjectMapper::UnDelete(AObject);
    AnnounceReminderChanges();
}

void TEventTaskMapperBase::CheckForSave(TDomainObject *AObject)
{
    TInfoObjectMapper::CheckForSave(AObject);
    const TEventTaskBase *record = EventTaskOf(AObject);
    if (record == nullptr)
        return;
    const TDateTime start = record->GetStartTime();
    const TDateTime end = record->GetEndTime();
    if (TDateUtils::InvalidDateTime(start) || TDateUtils::InvalidDateTime(end))
        return;
    if (start > end && !TDateUtils::SameDateTime(start, end))
        throw EkwInvalidFieldValueException(TVxRSStore::Sole()->StartTimeCannotLaterThanEndTime(),
                                            record->GetPhysicalTableName(), QStringLiteral("C_StartTime"));
}

void TEventTaskMapperBase::AddReminderRecords(TEventTaskBase *AEventTaskBase, bool AProcessDomainNotification)
{
    ClearReminderIDs();
    KeepReminderRecords(AEventTaskBase, rrokInsert);
    if (AProcessDomainNotification)
        AnnounceReminderChanges();
}

void TEventTaskMapperBase::DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc)
{
    TInfoObjectMapper::DoSave(AObject, AMessage, AProc);
    TEventTaskBase *record = EventTaskOf(AObject);
    if (record != nullptr && record->GetReminderRecordsOperationKind() != rrokNone)
        KeepReminderRecords(record, record->GetReminderRecordsOperationKind());
}

void TEventTaskMapperBase::DoDelete(TDomainObject *AObject)
{
    TEventTaskBase *record = EventTaskOf(AObject);
    int loginRowID = NullID;
    if (record != nullptr && record->DeletedFlag()) {
        const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        if (file != nullptr)
            loginRowID = TReminderGateway::GetInfoReminderIDForAUser(record->InfoTypeID(), record->GetKey(),
                                                                     file->UserID());
    }
    TInfoObjectMapper::DoDelete(AObject);
    if (record == nullptr)
        return;
    if (record->GetRemindType() != rtNoRemind)
        KeepReminderRecords(record, rrokDelete);
    if (FLastDeletedReminderID == NullID)
        FLastDeletedReminderID = loginRowID;
}

void TEventTaskMapperBase::DoUnDelete(TInfoObject *AObject)
{
    TInfoObjectMapper::DoUnDelete(AObject);
    TEventTaskBase *record = EventTaskOf(AObject);
    if (record != nullptr && record->GetRemindType() != rtNoRemind)
        KeepReminderRecords(record, rrokInsert);
}

void TEventTaskMapperBase::KeepReminderRecords(TEventTaskBase *AEventTaskBase, TReminderRecordsOperationKind AKind)
{
    if (AEventTaskBase == nullptr || AKind == rrokNone)
        return;
    const int typeID = AEventTaskBase->InfoTypeID();
    const int key = AEventTaskBase->GetKey();
    TReminderMapper mapper;
    if (AKind == rrokDelete || AKind == rrokDeleteOtherUsers) {
        if (AKind == rrokDelete)
            mapper.Delete(typeID, key);
        else
            mapper.Delete(typeID, key, AEventTaskBase->GetOldModifier());
        TakeReminderIDs(mapper);
        return;
    }
    // What the coming occurrence (the record itself for a one-off) shows.
    const std::unique_ptr<TReminderInfo> info = AEventTaskBase->GetReminderInfo(NullDateTime);
    const bool reminds = !TDateUtils::InvalidDateTime(info->GetNextRemindTime());
    switch (AKind) {
    case rrokNone:
    case rrokDelete:
    case rrokDeleteOtherUsers:
        break;
    case rrokInsert:
        if (reminds)
            mapper.Insert(typeID, key, AEventTaskBase->IsPrivate(), AEventTaskBase->Modifier(), info->GetContent(),
                          info->GetPlace(), info->GetWholeDayFlag(), info->GetScheduledTime(), info->GetDueTime(),
                          info->GetNextRemindTime(), info->GetRemindSoundFile(), info->GetRemindActions());
        break;
    case rrokReInsert:
        if (reminds)
            mapper.ReInsert(typeID, key, AEventTaskBase->IsPrivate(), AEventTaskBase->Modifier(),
                            info->GetContent(), info->GetPlace(), info->GetWholeDayFlag(), info->GetScheduledTime(),
                            info->GetDueTime(), info->GetNextRemindTime(), info->GetRemindSoundFile(),
                            info->GetRemindActions());
        else
            mapper.Delete(typeID, key);
        break;
    case rrokModify:
        mapper.Update(typeID, key, info->GetContent(), info->GetPlace(), info->GetRemindSoundFile(),
                      info->GetRemindActions());
        break;
    case rrokInsertOtherUsers:
        if (reminds)
            mapper.Insert(typeID, key, AEventTaskBase->GetOldModifier(), info->GetContent(), info->GetPlace(),
                          info->GetWholeDayFlag(), info->GetScheduledTime(), info->GetDueTime(),
                          info->GetNextRemindTime(), info->GetRemindSoundFile(), info->GetRemindActions());
        else
            mapper.Delete(typeID, key);
        break;
    }
    TakeReminderIDs(mapper);
}

void TEventTaskMapperBase::TakeReminderIDs(const TReminderMapper &AMapper)
{
    FLastInsertedReminderID = AMapper.LastInsertedID();
    FLastUpdatedReminderID = AMapper.LastUpdatedID();
    FLastDeletedReminderID = AMapper.LastDeletedID();
}

void TEventTaskMapperBase::AnnounceReminderChanges()
{
    TkwConnectionBase *conn = GetConnection();
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    if (FLastInsertedReminderID != NullID) {
        std::unique_ptr<TReminder> reminder = TDomainObject::New<TReminder>(FLastInsertedReminderID);
        if (!reminder->IsNew())
            notifications.DomainInserted(reminder.get(), conn);
    }
    if (FLastUpdatedReminderID != NullID) {
        std::unique_ptr<TReminder> reminder = TDomainObject::New<TReminder>(FLastUpdatedReminderID);
        if (!reminder->IsNew())
            notifications.DomainUpdated(reminder.get(), conn);
    }
    if (FLastDeletedReminderID != NullID)
        notifications.RecordDeleted(TReminder::ClassType(), {FLastDeletedReminderID});
    ClearReminderIDs();
}
