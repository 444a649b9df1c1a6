#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/FieldType.h"
#include "services/sync/SyncChangeSet.h"
#include "services/sync/SyncTypes.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

class TDataSet;
class TSyncLocalFile;
struct TSyncTableInfo;

// What the receiving side knows of the other side.
struct TSyncPeer
{
    TProgType ProgType = TProgType::VCL;
    // The two files have exchanged before (either holds a row of it), so
    // deletions travel between them: a record deleted here does not come
    // back from the other side unless it was changed there after its
    // deletion. Two files that never met take each other's records whole.
    bool Met = false;
};

// Writes one checked change set into the open transaction of the local
// file: deletions first (a deleted folder's records that are in no other
// folder move to the default folder of their type), then the updated rows
// (new rows inserted, existing ones overwritten when the other side changed
// them later), then the parents that arrived after their children. Between
// an edit and a deletion of the same record the later one wins, on both
// sides alike: a received deletion leaves a row changed here after it, and
// a received row that was deleted here after its change (by the time of the
// deletion log) is not inserted again. The
// GUIDs and keys of the table, of the folders and of the owners are read
// once; each row is written in a save point of its own, so that a row that
// fails leaves nothing and is counted.
class TSyncChangeSetApplier
{
public:
    TSyncChangeSetApplier(const TSyncLocalFile &AFile, const TSyncTableInfo &ATable, const TSyncPeer &APeer);
    ~TSyncChangeSetApplier();
    TSyncChangeSetApplier(const TSyncChangeSetApplier &) = delete;
    TSyncChangeSetApplier &operator=(const TSyncChangeSetApplier &) = delete;

    // Asked after every row: stop at once when it answers true.
    std::function<bool()> Terminated;
    TUpdateSyncProgressProc OnProgress;
    // Told the physical table when a row was written into it.
    std::function<void(const QString &ATable)> OnTableModified;

    // Returns the number of updated rows that could not be applied. An error
    // while deleting passes to the caller.
    int Apply(const TSyncChangeSet &AChangeSet);

private:
    struct TLocalRow
    {
        int ID;
        TDateTime LastModificationTime;
        int SyncFlag;
    };
    struct TCopiedColumn
    {
        int Index;          // in the received columns
        QString Name;       // the local column
        TFieldType Type;
    };

    void LoadRows();
    void LoadStructure(const TSyncChangeSet &AChangeSet);
    void LoadLookups();
    QHash<QString, int> GUIDsOf(const QString &ATable) const;
    QSet<int> IDsOf(const QString &ATable) const;
    // ATime: when the other side deleted it (the null date when unknown).
    void DeleteRow(const QString &AGUID, TDateTime ATime);
    // False when the row was refused (no owner here, a secret that does not
    // decipher); raises on a database error.
    bool ApplyRow(const TSyncChangeSet &AChangeSet, const QJsonArray &ARow);
    // The local values of a received row; false when it is refused.
    bool CopyValues(const TSyncChangeSet &AChangeSet, const QJsonArray &ARow, QHash<QString, Variant> &AValues,
                    int &AFolderID);
    Variant DecodeValue(const QJsonValue &AValue, TFieldType AType) const;
    // Rebuilds the rich-text columns from the plain text that travelled.
    void RebuildRichText(const QJsonArray &ARow, const TSyncChangeSet &AChangeSet, int ALocalID,
                         QHash<QString, Variant> &AValues);
    // AReplaceLinks: the record's other links go first; AMayExist: the link
    // may be there already (a second row of the same record).
    void LinkFolder(int AInfoID, int AFolderID, bool AReplaceLinks, bool AMayExist);
    void RepairParents();
    // Whether row AID is row AAncestorID or lies below it in the table's tree.
    bool LiesUnder(int AID, int AAncestorID) const;
    void Progress(int APosition);

    const TSyncLocalFile &FFile;
    const TSyncTableInfo &FTable;
    TSyncPeer FPeer;
    int FRecordTypeID;
    int FProgressMax = 0;
    // Local columns by upper-case name.
    QHash<QString, TFieldType> FLocalColumns;
    QList<TCopiedColumn> FCopied;
    QHash<QString, TLocalRow> FRows;          // upper-case GUID -> row of the table
    QHash<QString, TDateTime> FDeletedHere;   // upper-case GUID -> latest deletion here
    QHash<QString, int> FFolders;             // upper-case GUID -> folder ID
    QHash<QString, int> FEvents, FTasks;      // owners of event items and reminders
    QSet<int> FLabels, FCalendars, FUsers;
    int FGregorianCalendarID = 1;
    int FEventTypeID = 0;
    QList<QPair<int, QString>> FParentRepairs;  // new row ID, parent GUID
};
