/*
 * Holds the open file's record types and default folders. It loads them when the sole data file
 * opens and drops them when the file closes. The types are TInfoType objects owned by the list.
 * The default folders are an offline row set from TFolderGateway that look-ups search with Locate.
 * The constructor registers the manager for folder updates and the destructor unregisters it, so
 * renames of root folders reach the cached rows.
 */
#include "records/types/InfoTypeMgr.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/core/Sole.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeRegistry.h"

namespace {
const QString CInfoTypeIDColumn = QStringLiteral("C_InfoTypeID");
const QString CNameField = QStringLiteral("C_Name");
} // namespace

TInfoTypeMgr::TInfoTypeMgr()
{
    // The hub is made first, so it outlives the manager.
    TDomainNotificationMgr::Sole().UpdateNotification(this, TFolder::ClassType(), true);
}

TInfoTypeMgr::~TInfoTypeMgr()
{
    TDomainNotificationMgr::Sole().UpdateNotification(this, TFolder::ClassType(), false);
}

TInfoTypeMgr *TInfoTypeMgr::Sole(bool ACreate)
{
    return TSole<TInfoTypeMgr>::Get(ACreate);
}

TInfoType *TInfoTypeMgr::GetInfoType(int AIndex) const
{
    // The range is checked first, so an index outside 0 to Count()-1 raises instead of reading
    // past the list.
    CheckIndex(AIndex, Count());
    return Items<TInfoType>(AIndex);
}

TInfoType *TInfoTypeMgr::ItemByInfoTypeGUID(const QUuid &AGUID) const
{
    for (int i = 0; i < Count(); ++i) {
        TInfoType *type = Items<TInfoType>(i);
        QUuid guid;
        // The Try form skips rows whose text is not a GUID instead of ending the search with an
        // error.
        if (type && type->TryGetInfoTypeGUID(guid) && guid == AGUID)
            return type;
    }
    return nullptr;
}

TInfoType *TInfoTypeMgr::ItemByInfoTypeGUIDString(const QString &AGUIDText) const
{
    for (int i = 0; i < Count(); ++i) {
        TInfoType *type = Items<TInfoType>(i);
        QUuid guid;
        // Each GUID is turned into the registry's text key and compared without regard to case, so
        // lower-case input still matches.
        if (type && type->TryGetInfoTypeGUID(guid) &&
            TInfoTypeRegistry::GUIDKey(guid).compare(AGUIDText, Qt::CaseInsensitive) == 0)
            return type;
    }
    return nullptr;
}

TInfoType *TInfoTypeMgr::ItemByInfoTypeID(int AID) const
{
    for (int i = 0; i < Count(); ++i) {
        TInfoType *type = Items<TInfoType>(i);
        if (type && type->GetKey() == AID)
            return type;
    }
    return nullptr;
}

const TInfoObjectClass *TInfoTypeMgr::GetInfoClass(int AID) const
{
    const TInfoType *type = ItemByInfoTypeID(AID);
    return type ? type->InfoClass() : nullptr;
}

QList<const TInfoObjectClass *> TInfoTypeMgr::GetInfoClasses(const QStringList &AClassNames) const
{
    QList<const TInfoObjectClass *> classes;
    for (const QString &name : AClassNames) {
        const TInfoObjectClass *found = nullptr;
        // The inner loop stops at the first match. A name that several types match therefore gives
        // the earliest one. classes gets one entry per name, nullptr included, so its indexes line
        // up with AClassNames.
        for (int i = 0; i < Count() && !found; ++i) {
            const TInfoType *type = Items<TInfoType>(i);
            const TInfoObjectClass *infoClass = type ? type->InfoClass() : nullptr;
            if (infoClass && infoClass->ClassName().compare(name, Qt::CaseInsensitive) == 0)
                found = infoClass;
        }
        classes.append(found);
    }
    return classes;
}

TDefaultFolderInfo TInfoTypeMgr::GetDefaultFolder(int AID) const
{
    TDefaultFolderInfo info{NullID, QString()};
    if (!FDefaultFolders)
        return info;
    TDataSet *rows = FDefaultFolders->DataSet();
    // With no row set, an inactive set, or no row for AID, the result keeps the null ID and the
    // empty name.
    if (!rows || !rows->Active() || !rows->Locate(CInfoTypeIDColumn, Variant(AID)))
        return info;
    info.ID = rows->FieldByName(QStringLiteral("C_ID"))->AsInteger();
    // The name comes from the catalogue for the type, not from the row's C_Name.
    info.Name = GetDefaultFolderName(AID);
    return info;
}

int TInfoTypeMgr::GetDefaultFolderID(int AID) const
{
    return GetDefaultFolder(AID).ID;
}

QString TInfoTypeMgr::GetDefaultFolderName(int AID) const
{
    const TInfoObjectClass *infoClass = GetInfoClass(AID);
    return infoClass ? GetDefaultFolderName(*infoClass) : QString();
}

QString TInfoTypeMgr::GetDefaultFolderName(const TInfoObjectClass &AInfoClass)
{
    const QString format = TVxRSStore::Sole()->DefaultFolderNameFmt();
    try {
        // The class's plural name fills the placeholder of the translated format.
        return Format(format, {AInfoClass.InfoTypePluralName()});
    } catch (const EConvertError &) {
        // A translation whose placeholders do not fit shows as it stands.
        return format;
    }
}

void TInfoTypeMgr::LoadInfoTypes()
{
    // Clearing first means a reload never mixes old types with new ones.
    ClearInfoTypes();
    try {
        const IDataSetSourcePtr rows =
            TVxDataGateway::FindAll(TInfoType::ClassType().GetTableName(), dstReader);
        for (; !rows->Eof(); rows->Next()) {
            // Each type keeps a row of its own; the reader moves on.
            std::unique_ptr<TInfoType> type = TDomainObject::NewOnHolder<TInfoType>(rows, true, false, true, true);
            // Ownership passes to the list through release, and ClearInfoTypes frees the object
            // later.
            Add(type.release());
        }
        // The default folders are read offline, unlike the reader used for the types, so
        // GetDefaultFolder can Locate in them and DomainUpdated can Edit them later.
        FDefaultFolders = TFolderGateway::FindAllDefaults(dstOffline);
    } catch (...) {
        // A partly built list is dropped on failure, so callers never see only some of the types.
        ClearInfoTypes();
        throw;
    }
}

void TInfoTypeMgr::ClearInfoTypes()
{
    Clear();
    FDefaultFolders.reset();
}

void TInfoTypeMgr::DBFileOpened(TVxDBFileBase *ADBFile)
{
    // Only notices about the sole data file count. Another file opening or closing leaves the list
    // alone.
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        LoadInfoTypes();
}

void TInfoTypeMgr::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        ClearInfoTypes();
}

void TInfoTypeMgr::DomainUpdated(TDomainObject *AObject)
{
    const TFolder *folder = dynamic_cast<const TFolder *>(AObject);
    // Only root folders are followed, and only while default-folder rows are loaded.
    if (!folder || !FDefaultFolders || folder->ParentID() != NullID)
        return;
    TDataSet *rows = FDefaultFolders->DataSet();
    if (!rows || !rows->Active() ||
        !rows->Locate(CInfoTypeIDColumn, Variant(folder->InfoTypeID())))
        return;
    // The edit stays in the offline rows and nothing is written back to the file. GetName gives
    // the translated name when the folder is a default folder.
    rows->Edit();
    rows->FieldByName(CNameField)->SetAsString(folder->GetName());
    rows->Post();
}
