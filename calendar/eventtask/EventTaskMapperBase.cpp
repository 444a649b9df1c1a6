/*
 * Keeps the per-user reminder rows of event and task records in step with each save, delete and
 * restore, then announces the reminders that changed. Save, Delete and UnDelete clear the six ID
 * fields, run the base mapper and then call AnnounceReminderChanges, so the announcement covers
 * only what that one call changed. Each reminder operation runs through a fresh TReminderMapper,
 * and TakeReminderIDs copies its last inserted, updated and deleted IDs into the three "last"
 * fields. Upkeep of the record's family (binned sub-tree, restored ancestors) moves those IDs on
 * to the family lists after each step, so the next step cannot overwrite them.
 */
#include "calendar/eventtask/EventTaskMapperBase.h"

#include "calendar/eventtask/ReminderInfo.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderGateway.h"
#include "calendar/reminders/ReminderMapper.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "records/core/InfoObjectGateway.h"

#include <memory>

// Gives null for any object that is not an event or task, and for null itself, so callers treat
// both the same.
TEventTaskBase *TEventTaskMapperBase::EventTaskOf(TDomainObject *AObject)
{
    return dynamic_cast<TEventTaskBase *>(AObject);
}

// Without this reset the IDs of an earlier operation would be announced again by the next
// AnnounceReminderChanges.
void TEventTaskMapperBase::ClearReminderIDs()
{
    FLastInsertedReminderID = NullID;
    FLastUpdatedReminderID = NullID;
    FLastDeletedReminderID = NullID;
    FFamilyInsertedReminderIDs.clear();
    FFamilyUpdatedReminderIDs.clear();
    FFamilyDeletedReminderIDs.clear();
}

void TEventTaskMapperBase::Save(TDomainObject *AObject)
{
    // Cleared first so that only the IDs this save gathers reach the announcement that follows it.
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
    // A null start or end leaves nothing to compare, so such records pass.
    if (TDateUtils::InvalidDateTime(start) || TDateUtils::InvalidDateTime(end))
        return;
    // The SameDateTime test lets two times pass that compare greater only within what SameDateTime
    // counts as equal.
    if (start > end && !TDateUtils::SameDateTime(start, end))
        throw EkwInvalidFieldValueException(TVxRSStore::Sole()->StartTimeCannotLaterThanEndTime(),
                                            record->GetPhysicalTableName(), QStringLiteral("C_StartTime"));
}

// Always an insert, whatever operation kind the record carries; without AProcessDomainNotification
// the IDs stay in the fields until the next clear.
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
    // The record decides the kind during the save; rrokNone writes no reminder row at all.
    if (record != nullptr && record->GetReminderRecordsOperationKind() != rrokNone)
        KeepReminderRecords(record, record->GetReminderRecordsOperationKind());
}

void TEventTaskMapperBase::DoDelete(TDomainObject *AObject)
{
    TEventTaskBase *record = EventTaskOf(AObject);
    int loginRowID = NullID;
    if (record != nullptr) {
        // The logged-in user's row ID is looked up only for a record whose deleted flag is already
        // set, and before the base delete removes anything.
        if (record->DeletedFlag()) {
            // With no open file Sole(false) can give null; then no row is looked up and loginRowID
            // stays NullID.
            const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
            if (file != nullptr)
                loginRowID = TReminderGateway::GetInfoReminderIDForAUser(record->InfoTypeID(), record->GetKey(),
                                                                         file->UserID());
        }
        // The sub-tree goes with the record: to the bin, where no row lives,
        // or for good, where the schema's trigger would drop the rows
        // unannounced.
        DeleteFamilyReminderRecords(record->InfoTypeID(), SubTreeIDs(record));
    }
    TInfoObjectMapper::DoDelete(AObject);
    if (record == nullptr)
        return;
    // Records without a reminder skip their own row deletion; the looked-up ID below can still be
    // announced.
    if (record->GetRemindType() != rtNoRemind)
        KeepReminderRecords(record, rrokDelete);
    // The looked-up ID is used only when the own-row deletion recorded no ID of its own.
    if (FLastDeletedReminderID == NullID)
        FLastDeletedReminderID = loginRowID;
}

void TEventTaskMapperBase::DoUnDelete(TInfoObject *AObject)
{
    TEventTaskBase *record = EventTaskOf(AObject);
    // Taken before the restore clears their flags.
    const std::vector<std::unique_ptr<TDomainObject>> ancestors =
        record != nullptr ? BinnedAncestorsOf(record) : std::vector<std::unique_ptr<TDomainObject>>();
    TInfoObjectMapper::DoUnDelete(AObject);
    if (record == nullptr)
        return;
    // Ancestors first: each family step moves its IDs to the family lists, so the record's own
    // IDs, written next, stay in the last fields.
    ReInsertFamilyReminderRecords(ancestors);
    if (record->GetRemindType() != rtNoRemind)
        KeepReminderRecords(record, rrokReInsert);
}

QList<int> TEventTaskMapperBase::SubTreeIDs(const TEventTaskBase *ARecord)
{
    QList<int> ids;
    const TInfoObjectClass &cls = ARecord->InfoClassType();
    // Only a class with a parent-ID field forms a tree; any other class gives an empty list and no
    // family upkeep.
    if (!cls.GetParentIDFieldName().isEmpty())
        TInfoObjectGateway::GetChildRecordIDs(cls.GetTableName(), cls.GetKeyFieldName(), ids, true,
                                              ARecord->GetKey(), cls.GetParentIDFieldName());
    return ids;
}

std::vector<std::unique_ptr<TDomainObject>> TEventTaskMapperBase::BinnedAncestorsOf(const TEventTaskBase *ARecord)
{
    std::vector<std::unique_ptr<TDomainObject>> result;
    const TInfoObjectClass &cls = ARecord->InfoClassType();
    if (cls.GetParentIDFieldName().isEmpty())
        return result;
    QList<int> ids;
    TInfoObjectGateway::GetParentRecordIDs(cls.GetTableName(), cls.GetKeyFieldName(), ids, true, ARecord->GetKey(),
                                           cls.GetParentIDFieldName());
    for (int id : ids) {
        // Each parent ID is loaded through the record's own domain class; one that reads back as
        // new (no row) or not flagged deleted is dropped. The caller owns the returned objects.
        std::unique_ptr<TDomainObject> ancestor = ARecord->DomainClassType().Create(id, false);
        const TEventTaskBase *eventTask = EventTaskOf(ancestor.get());
        if (eventTask != nullptr && !ancestor->IsNew() && eventTask->DeletedFlag())
            result.push_back(std::move(ancestor));
    }
    return result;
}

void TEventTaskMapperBase::DeleteFamilyReminderRecords(int AInfoTypeID, const QList<int> &AKeys)
{
    // A fresh mapper per key keeps each key's last IDs separate; for keys {7, 9}, up to two IDs
    // are appended to FFamilyDeletedReminderIDs.
    for (int key : AKeys) {
        TReminderMapper mapper;
        mapper.Delete(AInfoTypeID, key);
        TakeReminderIDs(mapper);
        MoveReminderIDsToFamily();
    }
}

void TEventTaskMapperBase::ReInsertFamilyReminderRecords(
    const std::vector<std::unique_ptr<TDomainObject>> &AAncestors)
{
    for (const std::unique_ptr<TDomainObject> &ancestor : AAncestors) {
        TEventTaskBase *eventTask = EventTaskOf(ancestor.get());
        // BinnedAncestorsOf keeps only event tasks, so eventTask is not null here.
        if (eventTask->GetRemindType() == rtNoRemind)
            continue;
        // Loaded while still in the bin: it follows its row out of it, as
        // the record itself does, without counting as changed.
        eventTask->EnsureEditMode();
        eventTask->SetDeletedFlag(false);
        eventTask->SetModified(false);
        // With rrokReInsert, a reminder that has no coming time deletes the ancestor's row instead
        // of writing it.
        KeepReminderRecords(eventTask, rrokReInsert);
        MoveReminderIDsToFamily();
    }
}

void TEventTaskMapperBase::MoveReminderIDsToFamily()
{
    // NullID means the step changed nothing of that kind, so it is skipped; the last fields are
    // then reset so the next step starts empty.
    if (FLastInsertedReminderID != NullID)
        FFamilyInsertedReminderIDs.append(FLastInsertedReminderID);
    if (FLastUpdatedReminderID != NullID)
        FFamilyUpdatedReminderIDs.append(FLastUpdatedReminderID);
    if (FLastDeletedReminderID != NullID)
        FFamilyDeletedReminderIDs.append(FLastDeletedReminderID);
    FLastInsertedReminderID = NullID;
    FLastUpdatedReminderID = NullID;
    FLastDeletedReminderID = NullID;
}

void TEventTaskMapperBase::KeepReminderRecords(TEventTaskBase *AEventTaskBase, TReminderRecordsOperationKind AKind)
{
    if (AEventTaskBase == nullptr || AKind == rrokNone)
        return;
    const int typeID = AEventTaskBase->InfoTypeID();
    const int key = AEventTaskBase->GetKey();
    TReminderMapper mapper;
    // Deletions need no reminder info and return before it is built; the other-users variant
    // deletes by the record's old modifier.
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
    // A null next remind time means nothing is due: Insert then writes nothing, while ReInsert and
    // InsertOtherUsers delete the row instead.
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
        // A modify rewrites the text, place, sound and actions whether or not a reminder is due;
        // times are left as they are.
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
    // The IDs of this one operation replace whatever the last fields held.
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
    // The family lists and the last IDs are merged into local copies, and every field is cleared
    // before any notification is sent.
    QList<int> inserted = FFamilyInsertedReminderIDs;
    QList<int> updated = FFamilyUpdatedReminderIDs;
    QList<int> deleted = FFamilyDeletedReminderIDs;
    if (FLastInsertedReminderID != NullID)
        inserted.append(FLastInsertedReminderID);
    if (FLastUpdatedReminderID != NullID)
        updated.append(FLastUpdatedReminderID);
    if (FLastDeletedReminderID != NullID)
        deleted.append(FLastDeletedReminderID);
    ClearReminderIDs();

    TkwConnectionBase *conn = GetConnection();
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    for (int id : inserted) {
        // Each inserted or updated ID is reloaded; an ID that reads back as new (no row left) is
        // not announced.
        std::unique_ptr<TReminder> reminder = TDomainObject::New<TReminder>(id);
        if (!reminder->IsNew())
            notifications.DomainInserted(reminder.get(), conn);
    }
    for (int id : updated) {
        std::unique_ptr<TReminder> reminder = TDomainObject::New<TReminder>(id);
        if (!reminder->IsNew())
            notifications.DomainUpdated(reminder.get(), conn);
    }
    // Deleted rows cannot be loaded, so they are announced by ID only, all in one call.
    if (!deleted.isEmpty())
        notifications.RecordDeleted(TReminder::ClassType(), deleted);
}
