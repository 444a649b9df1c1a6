/*
 * Applies the deleted-record checks of TOtherUserDeletedRecordMgr to the open data file. Each
 * query first asks NetworkFile for a file that is in network mode and has a connection. Without
 * such a file it answers false or an empty list, makes no query and shows nothing. With one, it
 * passes the base class the connection, the table name, the key field and the key or keys of the
 * domain class or object, plus the flag field name only when ACheckDeletedFlag is set. The Check
 * methods are built on these queries: they add the message box and the optional EAbort, so a
 * command can call one of them before it acts on records.
 */
#include "records/users/VxOtherUserDeletedRecordMgr.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"

namespace {
// The open data file when it is shared from a server; nullptr otherwise.
TVxDBFileBase *NetworkFile()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // All three tests are needed before any query. No open file, a file that is not in network
    // mode, or a file without a connection each make every check here answer "not deleted".
    if (file == nullptr || !file->NetworkMode() || file->Conn() == nullptr)
        return nullptr;
    return file;
}

QString FlagField(bool ACheckDeletedFlag)
{
    // The base class gets the field name only when the recycle-bin flag is to count. Otherwise it
    // gets an empty QString.
    return ACheckDeletedFlag ? TVxOtherUserDeletedRecordMgr::DeletedFlagFieldName() : QString();
}
} // namespace

QString TVxOtherUserDeletedRecordMgr::DeletedFlagFieldName()
{
    return QStringLiteral("C_DeletedFlag");
}

bool TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(const TDomainObject &ADomainObject,
                                                               bool ACheckDeletedFlag)
{
    TVxDBFileBase *file = NetworkFile();
    if (file == nullptr)
        return false;
    return TOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(file->Conn(), ADomainObject.GetTableName(),
                                                                   ADomainObject.GetKey(),
                                                                   ADomainObject.GetKeyFieldName(),
                                                                   FlagField(ACheckDeletedFlag));
}

bool TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(const TDomainClass &ADomainClass, int ARecordID,
                                                               bool ACheckDeletedFlag)
{
    TVxDBFileBase *file = NetworkFile();
    if (file == nullptr)
        return false;
    return TOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(file->Conn(), ADomainClass.GetTableName(),
                                                                   ARecordID, ADomainClass.GetKeyFieldName(),
                                                                   FlagField(ACheckDeletedFlag));
}

QList<int> TVxOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(const TDomainClass &ADomainClass,
                                                                        const QList<int> &ARecordIDs,
                                                                        bool ACheckDeletedFlag)
{
    TVxDBFileBase *file = NetworkFile();
    if (file == nullptr)
        return {};
    return TOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(file->Conn(), ADomainClass.GetTableName(),
                                                                      ARecordIDs, ADomainClass.GetKeyFieldName(),
                                                                      FlagField(ACheckDeletedFlag));
}

void TVxOtherUserDeletedRecordMgr::CheckIfRecordDeletedByOtherUser(const TDomainClass &ADomainClass, int ARecordID,
                                                                   bool ACheckDeletedFlag, bool AAbort)
{
    // The message appears only when the record is found gone. A caller that wants a silent test
    // uses RecordHasDeletedByOtherUser instead.
    if (!RecordHasDeletedByOtherUser(ADomainClass, ARecordID, ACheckDeletedFlag))
        return;
    ShowInfoOfRecordHasDeletedByOtherUser();
    if (AAbort)
        throw EAbort();
}

void TVxOtherUserDeletedRecordMgr::CheckIfRecordsDeletedByOtherUser(const TDomainClass &ADomainClass,
                                                                    const QList<int> &ARecordIDs,
                                                                    bool ACheckDeletedFlag, bool AAbort)
{
    // Only whether the list is empty matters here. One message covers any number of records that
    // are gone: for example, 2 of 5 IDs gone still shows a single box.
    if (GetDeletedByOtherUserRecordIDs(ADomainClass, ARecordIDs, ACheckDeletedFlag).isEmpty())
        return;
    ShowInfoOfSomeRecordsHasDeletedByOtherUser();
    if (AAbort)
        throw EAbort();
}

void TVxOtherUserDeletedRecordMgr::CheckIfRecordsDeletedByOtherUser(const TDomainClass &ADomainClass,
                                                                    std::initializer_list<int> ARecordIDs,
                                                                    bool ACheckDeletedFlag, bool AAbort)
{
    // This overload lets a caller write a braced list of keys. It copies the list and uses the
    // QList overload, so there is still one query and at most one message.
    CheckIfRecordsDeletedByOtherUser(ADomainClass, QList<int>(ARecordIDs), ACheckDeletedFlag, AAbort);
}
