#pragma once

#include "records/users/OtherUserDeletedRecordMgr.h"

#include <initializer_list>

class TDomainClass;
class TDomainObject;

// The checks of TOtherUserDeletedRecordMgr on the open data file, for a
// domain class (its table and key field). Only a file opened from a database
// server in network mode is shared; for any other file every operation
// answers false or an empty list at once and shows nothing.
// ACheckDeletedFlag: a record in the recycle bin counts as deleted too.
class TVxOtherUserDeletedRecordMgr : public TOtherUserDeletedRecordMgr
{
public:
    TVxOtherUserDeletedRecordMgr() = delete;

    static bool RecordHasDeletedByOtherUser(const TDomainObject &ADomainObject, bool ACheckDeletedFlag);
    static bool RecordHasDeletedByOtherUser(const TDomainClass &ADomainClass, int ARecordID, bool ACheckDeletedFlag);
    static QList<int> GetDeletedByOtherUserRecordIDs(const TDomainClass &ADomainClass, const QList<int> &ARecordIDs,
                                                     bool ACheckDeletedFlag);

    // When the record is gone: shows the single-record message and, with
    // AAbort, raises EAbort (the action stops without a further message).
    static void CheckIfRecordDeletedByOtherUser(const TDomainClass &ADomainClass, int ARecordID,
                                                bool ACheckDeletedFlag, bool AAbort);
    // When any of the records is gone: shows the several-records message
    // once and, with AAbort, raises EAbort.
    static void CheckIfRecordsDeletedByOtherUser(const TDomainClass &ADomainClass, const QList<int> &ARecordIDs,
                                                 bool ACheckDeletedFlag, bool AAbort);
    static void CheckIfRecordsDeletedByOtherUser(const TDomainClass &ADomainClass,
                                                 std::initializer_list<int> ARecordIDs, bool ACheckDeletedFlag,
                                                 bool AAbort);

    // "C_DeletedFlag".
    static QString DeletedFlagFieldName();
};
