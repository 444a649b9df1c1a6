/*
 * Keeps the scanner's in-memory window of reminder rows in step with changes to TReminder made in
 * this program, and tells the manager's listeners what became due, changed or went. FRemindingIDs,
 * the keys the listeners hold as due, is the state shared by every path. Scan walks all rows
 * between the manager's BeginPass and EndPass, and AnnounceCurrent decides add, update or remove
 * by comparing IsDue with that set. The notification handlers filter with IsOwnRow and the
 * manager's window, then write the object's values into a row with CopyRow or drop it with
 * RemoveCurrent. They announce at once only while the manager is Active.
 */
#include "calendar/reminders/ReminderDataSet.h"

#include "calendar/ReminderManager.h"
#include "calendar/reminders/Reminder.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/mapping/DataMapper.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/dataset/DataSet.h"

TReminderDataSet::TReminderDataSet(TReminderManager *AReminderManager, const IDataSetSourcePtr &ASource)
    : TDomainDataSet(ASource, TReminder::ClassType()),
      FReminderManager(AReminderManager)
{
    // The destructor makes the same four calls with false; both must list the same notifications
    // so that none outlives this object.
    RegisterNotifications(true);
}

TReminderDataSet::~TReminderDataSet()
{
    RegisterNotifications(false);
}

void TReminderDataSet::RegisterNotifications(bool ARegister)
{
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    const TDomainClass &subject = TReminder::ClassType();
    mgr.InsertNotification(this, subject, ARegister);
    mgr.UpdateNotification(this, subject, ARegister);
    mgr.DeleteNotification(this, subject, ARegister);
    mgr.RecordDeletedNotification(this, subject, ARegister);
}

TReminder *TReminderDataSet::Reminder() const
{
    return static_cast<TReminder *>(DomainObject());
}

int TReminderDataSet::RowCount() const
{
    // Without a data set the count is 0.
    return DataSet() ? DataSet()->RecordCount() : 0;
}

void TReminderDataSet::Scan(TDateTime ANow)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return;
    // EndPass runs on both the normal and the exception path, so a pass is always closed even when
    // a listener raises; the rethrow keeps the error.
    FReminderManager->BeginPass();
    try {
        QSet<int> announced;
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
            TReminder *reminder = Reminder();
            // Rows that are neither event nor task are never announced. Because they are not
            // collected in announced, such a row that was held leaves the held set at the end of
            // the pass without a NotifyRemove.
            if (reminder->EventTaskType() == eottNone)
                continue;
            AnnounceCurrent(ANow);
            // After AnnounceCurrent the row is held only if it is due now, so a row just removed
            // is not collected.
            if (FRemindingIDs.contains(reminder->GetKey()))
                announced.insert(reminder->GetKey());
        }
        // Held reminders the rows no longer have were not announced: the
        // listeners drop them at the end of the pass, and so are they here.
        FRemindingIDs = announced;
    } catch (...) {
        FReminderManager->EndPass();
        throw;
    }
    FReminderManager->EndPass();
}

void TReminderDataSet::ReplaceRows(const IDataSetSourcePtr &ASource, TDateTime ANow, bool AAnnounce)
{
    // Without an announce the held set is emptied, so the next Scan announces every due row with
    // NotifyAdd.
    SetDataSetSource(ASource);
    if (AAnnounce)
        Scan(ANow);
    else
        FRemindingIDs.clear();
}

bool TReminderDataSet::IsOwnRow(TReminder *AReminder)
{
    if (!AReminder || AReminder->EventTaskType() == eottNone)
        return false;
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no file open, every event or task row counts as the user's own.
    return !file || AReminder->UserID() == file->UserID();
}

void TReminderDataSet::CopyRow(TReminder *AReminder, bool AAppend)
{
    TDataSet *dataSet = DataSet();
    // Append makes a new row after the last; Edit rewrites the row that LocateKey left current.
    if (AAppend)
        dataSet->Append();
    else
        dataSet->Edit();
    try {
        TDataMapper::CopyDataHolder(AReminder->DataHolder(), DataSetSource());
        dataSet->Post();
    } catch (...) {
        // Cancel takes the data set out of insert or edit state before the error goes on.
        dataSet->Cancel();
        throw;
    }
    // The row object caches nothing of its row, but is told it changed.
    if (TDomainObject *object = DomainObject())
        object->DataHolderAfterScroll();
}

void TReminderDataSet::AnnounceCurrent(TDateTime ANow)
{
    TReminder *reminder = Reminder();
    const int id = reminder->GetKey();
    const bool held = FRemindingIDs.contains(id);
    // Four cases: due and held is updated; due and not held is added and held; not due and held is
    // removed and dropped; not due and not held is left alone.
    if (TReminderManager::IsDue(reminder->RemindTime(), ANow)) {
        if (held) {
            FReminderManager->NotifyUpdate(reminder);
        } else {
            FReminderManager->NotifyAdd(reminder);
            FRemindingIDs.insert(id);
        }
    } else if (held) {
        FReminderManager->NotifyRemove(reminder);
        FRemindingIDs.remove(id);
    }
}

void TReminderDataSet::RemoveCurrent()
{
    TReminder *reminder = Reminder();
    const int id = reminder->GetKey();
    // Listeners hear of the removal only while the manager is Active, but the key leaves the held
    // set either way, so the row is added afresh if it comes back.
    if (FRemindingIDs.contains(id) && FReminderManager->Active()) {
        FReminderManager->NotifyRemove(reminder);
    }
    FRemindingIDs.remove(id);
    // The row is deleted after the notification, so the TReminder passed to the listeners still
    // shows the removed row's values.
    DataSet()->Delete();
}

void TReminderDataSet::DomainInserted(TDomainObject *AObject)
{
    // Called before any filter, so even a notification that is ignored next lets the manager
    // follow a running transaction.
    FReminderManager->FollowRunningTransaction();
    TReminder *reminder = dynamic_cast<TReminder *>(AObject);
    if (!IsOwnRow(reminder) || !DataSet())
        return;
    if (!FReminderManager->InWindow(reminder->RemindTime()))
        return;
    // A key already in the rows means an insert told twice.
    if (LocateKey(reminder->GetKey())) {
        // Told twice: the row is brought up to date as for an update.
        DomainUpdated(AObject);
        return;
    }
    CopyRow(reminder, true);
    if (FReminderManager->Active())
        AnnounceCurrent(TReminderManager::Now());
}

void TReminderDataSet::DomainUpdated(TDomainObject *AObject)
{
    FReminderManager->FollowRunningTransaction();
    TReminder *reminder = dynamic_cast<TReminder *>(AObject);
    if (!IsOwnRow(reminder) || !DataSet())
        return;
    const bool present = LocateKey(reminder->GetKey());
    if (!FReminderManager->InWindow(reminder->RemindTime())) {
        // An update that moves the remind time past the window's end removes the row.
        if (present)
            RemoveCurrent();
        return;
    }
    // A row missing so far is appended, for example one whose remind time has just moved into the
    // window.
    CopyRow(reminder, !present);
    if (FReminderManager->Active())
        AnnounceCurrent(TReminderManager::Now());
}

void TReminderDataSet::DomainDeleted(TDomainObject *AObject)
{
    FReminderManager->FollowRunningTransaction();
    // IsOwnRow is not checked here; the key alone decides.
    if (!AObject || !DataSet())
        return;
    if (LocateKey(AObject->GetKey()))
        RemoveCurrent();
    else
        FRemindingIDs.remove(AObject->GetKey());
}

void TReminderDataSet::DeletedFlagChanged(const TDomainClass &ADomainClass, const QList<int> &AKeys,
                                          bool ANewDeletedFlag)
{
    // Reminder rows have no recycle bin.
    (void)ADomainClass;
    (void)AKeys;
    (void)ANewDeletedFlag;
}

void TReminderDataSet::RecordDeleted(const TDomainClass &ADomainClass, const QList<int> &AKeys)
{
    FReminderManager->FollowRunningTransaction();
    (void)ADomainClass;
    if (!DataSet())
        return;
    // Each key is handled as in DomainDeleted.
    for (int key : AKeys) {
        if (LocateKey(key))
            RemoveCurrent();
        else
            FRemindingIDs.remove(key);
    }
}
