/*
 * Checks against the database which record IDs no longer have a live row. The list form removes
 * duplicate keys, queries them in batches through an IN list, and collects the keys of rows still
 * alive. It then reports every input ID missing from that set, in the input's order and with its
 * repeats. A row is alive when it exists and, if a deleted-flag column is named, that flag is
 * false. The single-record form runs one query for one key, and the two message methods show the
 * store's fixed texts.
 */
#include "records/users/OtherUserDeletedRecordMgr.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "persistence/gateway/KeyBatches.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/NullValues.h"

#include <QtCore/QSet>

namespace {
// With no flag column named, a row's presence alone means alive; otherwise the current row of
// ARows must have a false flag, so callers position the cursor first.
bool RowIsAlive(const IDataSetSourcePtr &ARows, const QString &ADeletedFlagFieldName)
{
    return ADeletedFlagFieldName.isEmpty() || !ARows->FieldByName(ADeletedFlagFieldName)->AsBoolean();
}
} // namespace

QList<int> TOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(TkwConnectionBase *AConn,
                                                                      const QString &ATableName,
                                                                      const QList<int> &ARecordIDs,
                                                                      const QString &AKeyFieldName,
                                                                      const QString &ADeletedFlagFieldName)
{
    QList<int> result;
    if (ARecordIDs.isEmpty())
        return result;
    // Each key asked once, the null ID never: a selection of thousands of
    // records goes in pieces the engine takes in one IN list.
    QList<int> keys;
    QSet<int> asked;
    keys.reserve(ARecordIDs.size());
    for (int id : ARecordIDs)
        if (id != NullID && !asked.contains(id)) {
            asked.insert(id);
            keys.append(id);
        }
    // The flag column is selected only when it is named, because RowIsAlive reads it only then;
    // with an empty name only the key column comes back.
    const QString columns = ADeletedFlagFieldName.isEmpty() ? AKeyFieldName
                                                            : AKeyFieldName + QStringLiteral(", ") + ADeletedFlagFieldName;
    QSet<int> alive;
    for (const QList<int> &batch : TKeyBatches::Split(keys)) {
        IDataSetSourcePtr rows = AConn->ExecuteReader(QStringLiteral("SELECT %1 FROM %2 WHERE %3 in (%4)")
                                                          .arg(columns, ATableName, AKeyFieldName,
                                                               TKeyBatches::Join(batch)));
        for (rows->First(); !rows->Eof(); rows->Next())
            if (RowIsAlive(rows, ADeletedFlagFieldName))
                alive.insert(rows->FieldByName(AKeyFieldName)->AsInteger());
    }
    // This walks the input rather than the deduplicated keys, so a gone ID that is repeated is
    // reported each time: IDs [5, 7, 5] with only 7 alive give [5, 5].
    for (int id : ARecordIDs)
        if (id != NullID && !alive.contains(id))
            result.append(id);
    return result;
}

bool TOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(TkwConnectionBase *AConn, const QString &ATableName,
                                                             int ARecordID, const QString &AKeyFieldName,
                                                             const QString &ADeletedFlagFieldName)
{
    if (ARecordID == NullID)
        return false;
    IDataSetSourcePtr rows = AConn->ExecuteReader(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = %3").arg(ATableName, AKeyFieldName).arg(ARecordID));
    rows->First();
    if (rows->Eof())
        return true;
    return !RowIsAlive(rows, ADeletedFlagFieldName);
}

void TOtherUserDeletedRecordMgr::ShowInfoOfRecordHasDeletedByOtherUser()
{
    TMsgBoxUtils::ShowInfo(TkwRSStore::Sole()->RecordHasDeletedByOtherUser());
}

void TOtherUserDeletedRecordMgr::ShowInfoOfSomeRecordsHasDeletedByOtherUser()
{
    TMsgBoxUtils::ShowInfo(TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser());
}
