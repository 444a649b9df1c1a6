/*
 * Keeps the contacts and folders linked to one record as lists of ID-and-name items. Load fills a
 * list through the record class's mapper when that mapper implements IInfoObjectLinksLoader, and
 * through SQL over the link views otherwise. LoadFromDatabase wraps Load with the FLoading flag,
 * so Changed stays quiet toward the record's listeners during loading; it then clears the modified
 * mark. Add ignores an ID already present. CheckIfRecordsDeletedByOtherUser prunes IDs that
 * services report deleted, and the folder list then falls back to the type's default folder.
 */
#include "records/core/InfoObjectLists.h"

#include "foundation/strings/KwRSStore.h"
#include "foundation/collections/MethodList.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/mapping/DataMapper.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/mapping/MapperRegistry.h"
#include "platform/core/TextCollation.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "records/core/AssociatedInfoTypeUtils.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectServices.h"

#include <algorithm>

namespace {

QString NameOrUntitled(const QString &AName)
{
    // An empty name is shown as the store's no-name text, both on construction and in SetName.
    return AName.isEmpty() ? TkwRSStore::Sole()->NoName() : AName;
}

// The mapper of the record's class, when it loads link lists.
std::unique_ptr<TDataMapper> LinksMapper(const TInfoObject &AInfoObject, IInfoObjectLinksLoader *&ALoader)
{
    // Cleared first, so the caller sees null when there is no mapper class or the mapper is not a
    // loader.
    ALoader = nullptr;
    const TDataMapperClass factory = TMapperRegistry::GetMapperClass(AInfoObject.DomainClassType());
    if (!factory)
        return nullptr;
    std::unique_ptr<TDataMapper> mapper = factory();
    ALoader = dynamic_cast<IInfoObjectLinksLoader *>(mapper.get());
    // ALoader points into the returned mapper, so the caller must keep the mapper alive for as
    // long as it uses the loader, as both Load methods do.
    return mapper;
}

} // namespace

// ================================================================ items

TAssociatedInfo::TAssociatedInfo(int AID, const QString &AName) : FID(AID), FName(NameOrUntitled(AName)) {}

void TAssociatedInfo::SetName(const QString &AName)
{
    FName = NameOrUntitled(AName);
}

// ================================================================ lists

TAssociatedInfos::TAssociatedInfos(TInfoObject *AInfoObject) : TkwObjectListEx(true), FInfoObject(AInfoObject) {}

TAssociatedInfos::~TAssociatedInfos() = default;

// Keys in list order.
QList<int> TAssociatedInfos::IDs() const
{
    QList<int> ids;
    ids.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        ids.append(GetAssociatedInfo(i)->ID());
    return ids;
}

QStringList TAssociatedInfos::NameArray() const
{
    QStringList names;
    names.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        names.append(GetAssociatedInfo(i)->Name());
    return names;
}

QString TAssociatedInfos::Names() const
{
    return GetDelimitedNames(NameArray());
}

QString TAssociatedInfos::GetDelimitedNames(const QStringList &ANames)
{
    // Sorts a copy with the collation, ignoring case. Example: "beta", "Alpha" gives "Alpha,
    // beta".
    QStringList names = ANames;
    TTextCollation::Sort(names, Qt::CaseInsensitive);
    return names.join(QStringLiteral(", "));
}

std::unique_ptr<TObject> TAssociatedInfos::CloneItem(int AIndex) const
{
    const TAssociatedInfo *item = GetAssociatedInfo(AIndex);
    return std::make_unique<TAssociatedInfo>(item->ID(), item->Name());
}

int TAssociatedInfos::IndexOfID(int AID) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetAssociatedInfo(i)->ID() == AID)
            return i;
    }
    return -1;
}

bool TAssociatedInfos::ContainsID(const QList<int> &AIDs) const
{
    // An empty AIDs gives false.
    return std::any_of(AIDs.begin(), AIDs.end(), [this](int AID) { return ContainsID(AID); });
}

void TAssociatedInfos::DeleteByID(int AID)
{
    const int index = IndexOfID(AID);
    if (index >= 0)
        Delete(index);
}

void TAssociatedInfos::ReplaceName(int AID, const QString &AName)
{
    const int index = IndexOfID(AID);
    if (index < 0)
        return;
    // Changes only a present ID, then sets the modified mark and calls Changed, which informs
    // listeners unless a load is running.
    GetAssociatedInfo(index)->SetName(AName);
    SetModified(true);
    Changed();
}

TAssociatedInfo *TAssociatedInfos::GetAssociatedInfo(int AIndex) const
{
    // CheckIndex runs first. The static_cast relies on the Add methods shown, which only insert
    // TAssociatedInfo or TInfoFolder items.
    CheckIndex(AIndex, Count());
    return static_cast<TAssociatedInfo *>(GetItem(AIndex));
}

void TAssociatedInfos::LoadFromDatabase()
{
    FLoading = true;
    try {
        Load();
    } catch (...) {
        // The flag is reset on failure too, and the modified mark stays as it was.
        FLoading = false;
        throw;
    }
    FLoading = false;
    SetModified(false);
}

void TAssociatedInfos::Changed()
{
    // The base Changed always runs. Listeners are called only outside loading and when the record
    // provides them.
    TkwObjectListEx::Changed();
    if (FLoading)
        return;
    if (TMethodList *listeners = GetModifiedListeners())
        listeners->CallAll<void(TInfoObject *)>(FInfoObject);
}

void TAssociatedInfos::RemoveIDs(const QList<int> &AIDs)
{
    if (AIDs.isEmpty())
        return;
    // Walks backwards so Delete does not shift items that have not been visited yet.
    for (int i = Count() - 1; i >= 0; --i) {
        if (AIDs.contains(GetAssociatedInfo(i)->ID()))
            Delete(i);
    }
}

// ================================================================ contacts

int TInfoContacts::Add(int AID, const QString &AName)
{
    // A duplicate ID returns the existing index and keeps the old name.
    const int index = IndexOfID(AID);
    if (index >= 0)
        return index;
    return TkwObjectListEx::Add(new TAssociatedInfo(AID, AName));
}

void TInfoContacts::CheckIfRecordsDeletedByOtherUser()
{
    RemoveIDs(TInfoObjectServices::DeletedByOtherUserRecordIDs(QStringLiteral("TContact"), IDs(), true));
}

TMethodList *TInfoContacts::GetModifiedListeners() const
{
    return InfoObject() ? InfoObject()->ContactsModifiedListeners() : nullptr;
}

void TInfoContacts::Load()
{
    // Clear runs first, so a list without a record ends up empty.
    Clear();
    if (!InfoObject())
        return;
    IInfoObjectLinksLoader *loader = nullptr;
    const std::unique_ptr<TDataMapper> mapper = LinksMapper(*InfoObject(), loader);
    if (loader) {
        loader->GetInfoContacts(*this);
        return;
    }
    // Linked contacts through the views that hide other users' private rows.
    const QString sql = TAssociatedInfoTypeUtils::GetFindAssociatedInfosParamSQL(TAssociatedInfoType::iaitContact,
                                                                                QStringLiteral("C_FullName"));
    // The query takes the record's type ID and key as parameters.
    const IDataSetSourcePtr rows =
        GetCurrConnection()->ExecuteQuery(sql, {InfoObject()->InfoTypeID(), InfoObject()->GetKey()}, dstReader);
    TDataSet *ds = rows->DataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
        Add(ds->FieldByName(u"C_ID")->AsInteger(), ds->FieldByName(u"C_FullName")->AsString());
}

// ================================================================ folders

int TInfoFolders::Add(int AID, const QString &AName, bool AIsDefault)
{
    // A duplicate ID returns the existing index and keeps its name and default mark.
    const int index = IndexOfID(AID);
    if (index >= 0)
        return index;
    return TkwObjectListEx::Add(new TInfoFolder(AID, AName, AIsDefault));
}

int TInfoFolders::Add(int AID)
{
    QString name;
    bool isDefault = false;
    // An unknown folder adds nothing and returns -1; the list overload skips such IDs silently.
    if (!TInfoObjectServices::FindFolder(AID, name, isDefault))
        return -1;
    // A default folder shows the translated name of the record's type.
    if (isDefault && InfoObject())
        name = TInfoObjectServices::DefaultFolderName(InfoObject()->InfoClassType());
    return Add(AID, name, isDefault);
}

void TInfoFolders::Add(const QList<int> &AIDs)
{
    for (int id : AIDs)
        Add(id);
}

TInfoFolder *TInfoFolders::GetInfoFolder(int AIndex) const
{
    // dynamic_cast gives null for an item that is not a TInfoFolder.
    return dynamic_cast<TInfoFolder *>(GetAssociatedInfo(AIndex));
}

void TInfoFolders::CheckIfRecordsDeletedByOtherUser()
{
    RemoveIDs(TInfoObjectServices::DeletedByOtherUserRecordIDs(QStringLiteral("TFolder"), IDs(), false));
    // After pruning, an emptied list gets the type's default folder, if the type has one.
    if (Count() == 0 && InfoObject()) {
        const int defaultFolder = TInfoObjectServices::DefaultFolderID(InfoObject()->InfoTypeID());
        if (defaultFolder != NullID)
            Add(defaultFolder);
    }
}

std::unique_ptr<TObject> TInfoFolders::CloneItem(int AIndex) const
{
    // The default mark stays with the original list.
    const TAssociatedInfo *item = GetAssociatedInfo(AIndex);
    return std::make_unique<TInfoFolder>(item->ID(), item->Name(), false);
}

TMethodList *TInfoFolders::GetModifiedListeners() const
{
    return InfoObject() ? InfoObject()->FoldersModifiedListeners() : nullptr;
}

void TInfoFolders::Load()
{
    Clear();
    if (!InfoObject())
        return;
    IInfoObjectLinksLoader *loader = nullptr;
    const std::unique_ptr<TDataMapper> mapper = LinksMapper(*InfoObject(), loader);
    if (loader) {
        loader->GetInfoFolders(*this);
        return;
    }
    // The keys are integers inserted with arg. Sorting is by the stored name, even where a default
    // folder is shown under its translated name.
    const QString sql = QStringLiteral("SELECT C_ID, C_Name, C_IsDefault FROM T_Folder WHERE EXISTS (SELECT C_InfoID "
                                       "FROM V_InfoFolder WHERE C_InfoTypeID = %1 AND C_InfoID = %2 AND "
                                       "C_FolderID = T_Folder.C_ID) ORDER BY C_Name")
                            .arg(InfoObject()->InfoTypeID())
                            .arg(InfoObject()->GetKey());
    const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteReader(sql);
    TDataSet *ds = rows->DataSet();
    // Read once before the loop and given to every default folder row.
    const QString defaultName = TInfoObjectServices::DefaultFolderName(InfoObject()->InfoClassType());
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool isDefault = ds->FieldByName(u"C_IsDefault")->AsBoolean();
        Add(ds->FieldByName(u"C_ID")->AsInteger(), isDefault ? defaultName : ds->FieldByName(u"C_Name")->AsString(),
            isDefault);
    }
}
