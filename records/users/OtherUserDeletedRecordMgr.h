#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TkwConnectionBase;

// Whether records that the user has open or selected were meanwhile deleted
// (or moved to the recycle bin) by another user of a shared data file. The
// queries run on any connection; ADeletedFlagFieldName may be empty, and then
// a row in the recycle bin still counts as alive.
class TOtherUserDeletedRecordMgr
{
public:
    TOtherUserDeletedRecordMgr() = delete;

    // The IDs of ARecordIDs (in their order, repeated ones repeated) whose
    // rows are gone; the null ID is never listed. Query errors propagate.
    static QList<int> GetDeletedByOtherUserRecordIDs(TkwConnectionBase *AConn, const QString &ATableName,
                                                     const QList<int> &ARecordIDs, const QString &AKeyFieldName,
                                                     const QString &ADeletedFlagFieldName);
    // Whether the row of ARecordID is gone (false for the null ID).
    static bool RecordHasDeletedByOtherUser(TkwConnectionBase *AConn, const QString &ATableName, int ARecordID,
                                            const QString &AKeyFieldName, const QString &ADeletedFlagFieldName);

    // "This item has been deleted by other user."
    static void ShowInfoOfRecordHasDeletedByOtherUser();
    // "Some items have been deleted by other user."
    static void ShowInfoOfSomeRecordsHasDeletedByOtherUser();
};
