/*
 * Each service keeps one registrable function in a function-local static, so every caller shares
 * the same slot. A service calls its registered function when one is set, and otherwise falls back
 * to the open data file's connection, the domain-class registry or the string catalogue. A setter
 * moves the new function into the slot and replaces the one before it. The database fallbacks
 * query only when a data file is open and its connection is active; otherwise they return the null
 * ID or false.
 */
#include "records/core/InfoObjectServices.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/domain/DomainClass.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/core/InfoObject.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"

namespace {

// A function-local static is built on first use, so a setter that runs while another file is being
// statically initialised still finds its slot constructed.
TInfoObjectServices::TInfoTypeIDFunc &InfoTypeIDFunc()
{
    static TInfoObjectServices::TInfoTypeIDFunc func;
    return func;
}

TInfoObjectServices::TDefaultFolderIDFunc &DefaultFolderIDFunc()
{
    static TInfoObjectServices::TDefaultFolderIDFunc func;
    return func;
}

TInfoObjectServices::TDefaultFolderNameFunc &DefaultFolderNameFunc()
{
    static TInfoObjectServices::TDefaultFolderNameFunc func;
    return func;
}

TInfoObjectServices::TFindFolderFunc &FindFolderFunc()
{
    static TInfoObjectServices::TFindFolderFunc func;
    return func;
}

TInfoObjectServices::TDeletedByOtherUserFunc &DeletedByOtherUserFunc()
{
    static TInfoObjectServices::TDeletedByOtherUserFunc func;
    return func;
}

TInfoObjectServices::TAddAttachmentsFunc &AddAttachmentsFunc()
{
    static TInfoObjectServices::TAddAttachmentsFunc func;
    return func;
}

// The connection of the open data file; nullptr when none is open.
TkwConnectionBase *OpenConnection()
{
    // A missing file, a missing connection and an inactive connection all give nullptr, and each
    // database fallback below checks for that before querying.
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || !file->Conn() || !file->Conn()->Active())
        return nullptr;
    return file->Conn();
}

} // namespace

void TInfoObjectServices::SetInfoTypeIDFunc(TInfoTypeIDFunc AFunc)
{
    InfoTypeIDFunc() = std::move(AFunc);
}

int TInfoObjectServices::InfoTypeID(const QString &AGUID)
{
    // A registered function wins even when a file is open, and its answer is returned unchanged.
    if (InfoTypeIDFunc())
        return InfoTypeIDFunc()(AGUID);
    TkwConnectionBase *conn = OpenConnection();
    if (!conn)
        return NullID;
    // Both sides are upper-cased and the GUID is quoted through StrToSQL, so a GUID given in lower
    // or mixed case finds the same row as its upper-case form.
    const IDataSetSourcePtr rows = conn->ExecuteReader(
        QStringLiteral("SELECT C_ID FROM T_InfoType WHERE UPPER(C_InfoTypeGUID) = %1").arg(conn->StrToSQL(AGUID.toUpper())));
    TDataSet *ds = rows->DataSet();
    ds->First();
    // Only the first row is read; an empty result gives the null ID.
    return ds->Eof() ? NullID : ds->FieldByName(u"C_ID")->AsInteger();
}

void TInfoObjectServices::SetDefaultFolderIDFunc(TDefaultFolderIDFunc AFunc)
{
    DefaultFolderIDFunc() = std::move(AFunc);
}

int TInfoObjectServices::DefaultFolderID(int AInfoTypeID)
{
    if (DefaultFolderIDFunc())
        return DefaultFolderIDFunc()(AInfoTypeID);
    TkwConnectionBase *conn = OpenConnection();
    if (!conn)
        return NullID;
    // True is rendered by the connection so that the literal suits the engine; if several folders
    // of the type are flagged default, the first row returned is used.
    const IDataSetSourcePtr rows =
        conn->ExecuteReader(QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_InfoTypeID = %1 AND C_IsDefault = %2")
                                .arg(AInfoTypeID)
                                .arg(conn->BoolToSQL(true)));
    TDataSet *ds = rows->DataSet();
    ds->First();
    return ds->Eof() ? NullID : ds->FieldByName(u"C_ID")->AsInteger();
}

void TInfoObjectServices::SetDefaultFolderNameFunc(TDefaultFolderNameFunc AFunc)
{
    DefaultFolderNameFunc() = std::move(AFunc);
}

QString TInfoObjectServices::DefaultFolderName(const TInfoObjectClass &AClass)
{
    if (DefaultFolderNameFunc())
        return DefaultFolderNameFunc()(AClass);
    // The catalogue format receives the class's plural type name as its single argument.
    return Format(TVxRSStore::Sole()->DefaultFolderNameFmt(), {AClass.InfoTypePluralName()});
}

void TInfoObjectServices::SetFindFolderFunc(TFindFolderFunc AFunc)
{
    FindFolderFunc() = std::move(AFunc);
}

bool TInfoObjectServices::FindFolder(int AFolderID, QString &AName, bool &AIsDefault)
{
    if (FindFolderFunc())
        return FindFolderFunc()(AFolderID, AName, AIsDefault);
    TkwConnectionBase *conn = OpenConnection();
    if (!conn)
        return false;
    const IDataSetSourcePtr rows =
        conn->ExecuteReader(QStringLiteral("SELECT C_Name, C_IsDefault FROM T_Folder WHERE C_ID = %1").arg(AFolderID));
    TDataSet *ds = rows->DataSet();
    ds->First();
    // AName and AIsDefault are left untouched on every false return (no open file or no such
    // folder), so callers should read them only after true.
    if (ds->Eof())
        return false;
    AName = ds->FieldByName(u"C_Name")->AsString();
    AIsDefault = ds->FieldByName(u"C_IsDefault")->AsBoolean();
    return true;
}

void TInfoObjectServices::SetDeletedByOtherUserFunc(TDeletedByOtherUserFunc AFunc)
{
    DeletedByOtherUserFunc() = std::move(AFunc);
}

QList<int> TInfoObjectServices::DeletedByOtherUserRecordIDs(const QString &AClassName, const QList<int> &AIDs,
                                                            bool ACountRecycled)
{
    if (DeletedByOtherUserFunc())
        return DeletedByOtherUserFunc()(AClassName, AIDs, ACountRecycled);
    // An empty key list returns at once, before the class name is even looked up.
    if (AIDs.isEmpty())
        return {};
    const TDomainClass *cls = TDomainClassRegistry::Find(AClassName);
    // A class name missing from the registry yields an empty list instead of an error.
    if (!cls)
        return {};
    return TVxOtherUserDeletedRecordMgr::GetDeletedByOtherUserRecordIDs(*cls, AIDs, ACountRecycled);
}

void TInfoObjectServices::SetAddAttachmentsFunc(TAddAttachmentsFunc AFunc)
{
    AddAttachmentsFunc() = std::move(AFunc);
}

int TInfoObjectServices::AddAttachments(TkwAttachmentListEx &AList, bool ALink)
{
    if (AddAttachmentsFunc())
        return AddAttachmentsFunc()(AList, ALink);
    // With no function registered, nothing is chosen or added.
    return -1;
}
