#pragma once

#include "calendar/eventtask/EventTaskBase.h"
#include "platform/core/NullValues.h"
#include "records/InfoObjectMapper.h"

class TEventTaskBase;
class TReminderMapper;

// The mapper base of events and tasks: over the record mapper it keeps the
// per-user reminder rows of the record (T_Reminder) inside the transaction
// of every save, delete and restore, and afterwards announces the logged-in
// user's row that changed (TReminder inserted, updated or deleted), so that
// this program's reminder window follows at once.
class TEventTaskMapperBase : public TInfoObjectMapper
{
public:
    void Save(TDomainObject *AObject) override;
    void Delete(TDomainObject *AObject) override;
    void UnDelete(TInfoObject *AObject) override;
    // The record checks, then: a start later than the end (both set) fails
    // on "C_StartTime"; equal times pass.
    void CheckForSave(TDomainObject *AObject) override;

    // The rows a record written outside the record save needs (the holiday
    // import's events), inside the caller's transaction; announced when
    // AProcessDomainNotification.
    void AddReminderRecords(TEventTaskBase *AEventTaskBase, bool AProcessDomainNotification);

    // The row, then the reminder rows the save decided.
    void DoSave(TDomainObject *AObject, QString &AMessage, TBeforeCommitProc &AProc) override;
    // To the recycle bin or for good, then the rows go. A removal for good
    // drops the rows by the schema's trigger: the logged-in user's row is
    // taken first, so that it is announced all the same.
    void DoDelete(TDomainObject *AObject) override;
    // Out of the recycle bin, then the rows of the coming occurrence.
    void DoUnDelete(TInfoObject *AObject) override;

protected:
    // Carries out AKind for the record inside the running transaction.
    void KeepReminderRecords(TEventTaskBase *AEventTaskBase, TReminderRecordsOperationKind AKind);
    void ClearReminderIDs();
    // Tells this program of the logged-in user's row that the last upkeep
    // changed.
    void AnnounceReminderChanges();

    int FLastInsertedReminderID = NullID;
    int FLastUpdatedReminderID = NullID;
    int FLastDeletedReminderID = NullID;

private:
    static TEventTaskBase *EventTaskOf(TDomainObject *AObject);
    void TakeReminderIDs(const TReminderMapper &AMapper);
};
