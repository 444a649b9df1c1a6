#pragma once

#include "calendar/eventtask/EventTaskBase.h"
#include "platform/core/NullValues.h"
#include "records/core/InfoObjectMapper.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

class TEventTaskBase;
class TReminderMapper;

// The mapper base of events and tasks: over the record mapper it keeps the
// per-user reminder rows of the record (T_Reminder) inside the transaction
// of every save, delete and restore, and afterwards announces the logged-in
// user's row that changed (TReminder inserted, updated or deleted), so that
// this program's reminder window follows at once.
//
// In a tree of records (sub-tasks) the recycle bin moves a family: binning
// a record bins its sub-tree, and restoring one brings back its ancestors in
// the bin. The rows of that family are kept as the record's own: the
// sub-tree loses its rows, and the ancestors brought back get theirs again.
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
    // To the recycle bin or for good, then the rows go, the sub-tree's too.
    // A removal for good drops the rows by the schema's trigger: the
    // logged-in user's row is taken first, so that it is announced all the
    // same.
    void DoDelete(TDomainObject *AObject) override;
    // Out of the recycle bin, then the rows of the coming occurrence, for the
    // record and for each ancestor that came back with it. The rows are
    // rewritten in place, so that rows a record kept in the bin are never
    // doubled.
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
    // The logged-in user's rows that the upkeep of the record's family (see
    // the class comment) inserted, updated or deleted.
    QList<int> FFamilyInsertedReminderIDs;
    QList<int> FFamilyUpdatedReminderIDs;
    QList<int> FFamilyDeletedReminderIDs;

private:
    static TEventTaskBase *EventTaskOf(TDomainObject *AObject);
    void TakeReminderIDs(const TReminderMapper &AMapper);
    // The sub-tree of the record in a tree of records; empty otherwise.
    static QList<int> SubTreeIDs(const TEventTaskBase *ARecord);
    // The ancestors of the record that are in the recycle bin, loaded.
    static std::vector<std::unique_ptr<TDomainObject>> BinnedAncestorsOf(const TEventTaskBase *ARecord);
    // Deletes the rows of the records AKeys of the record's type.
    void DeleteFamilyReminderRecords(int AInfoTypeID, const QList<int> &AKeys);
    // Rewrites the rows of the restored ancestors.
    void ReInsertFamilyReminderRecords(const std::vector<std::unique_ptr<TDomainObject>> &AAncestors);
    // Moves the three IDs of the last upkeep to the family's lists.
    void MoveReminderIDsToFamily();
};
