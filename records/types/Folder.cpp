/*
 * Implements folders: typed access to their columns, the path of a folder through its parents, the
 * shown name of default folders, and the defaults for new rows and for saves. Each parent on a
 * path is loaded as its own TFolder by key. A folder saved without an order gets the next one from
 * TFolderGateway.
 */
#include "records/types/Folder.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "records/types/InfoTypeMgr.h"

#include <QtCore/QSet>

QAB_DEFINE_DOMAIN_CLASS_WITH(TFolder, TVxModificationTrackObjectBase, TFolderClass)

namespace {
const QString CParentIDField = QStringLiteral("C_ParentID");
const QString CInfoTypeIDField = QStringLiteral("C_InfoTypeID");
const QString COrderField = QStringLiteral("C_Order");
const QString CVisibleField = QStringLiteral("C_Visible");
const QString CIsDefaultField = QStringLiteral("C_IsDefault");

// The default name every default folder of the type shows.
QString DefaultFolderName(int AInfoTypeID)
{
    // Passing false asks only for an existing manager. With no manager, or a type it does not
    // know, the name falls back to the catalogue text below.
    TInfoTypeMgr *mgr = TInfoTypeMgr::Sole(false);
    const TInfoObjectClass *infoClass = mgr ? mgr->GetInfoClass(AInfoTypeID) : nullptr;
    if (infoClass)
        return TInfoTypeMgr::GetDefaultFolderName(*infoClass);
    // A type the open file does not know (or no record types loaded yet):
    // the catalogue's text without the plural name.
    const QString format = TVxRSStore::Sole()->DefaultFolderNameFmt();
    // An empty argument leaves the plural-name slot blank. A translation whose placeholders do not
    // fit raises EConvertError and is shown unformatted.
    try {
        return Format(format, {QString()});
    } catch (const EConvertError &) {
        return format;
    }
}
} // namespace

QString TFolderClass::RecordTypePluralName() const
{
    return TVxRSStore::Sole()->Folders();
}

int TFolder::ParentID() const
{
    return GetIDFieldValue(CParentIDField);
}

void TFolder::SetParentID(int AValue)
{
    SetIDFieldValue(CParentIDField, AValue);
}

int TFolder::InfoTypeID() const
{
    return GetIDFieldValue(CInfoTypeIDField);
}

void TFolder::SetInfoTypeID(int AValue)
{
    SetIDFieldValue(CInfoTypeIDField, AValue);
}

int TFolder::Order() const
{
    return GetIDFieldValue(COrderField);
}

void TFolder::SetOrder(int AValue)
{
    SetIDFieldValue(COrderField, AValue);
}

bool TFolder::Visible() const
{
    return FieldByName(CVisibleField)->AsBoolean();
}

void TFolder::SetVisible(bool AValue)
{
    FieldByName(CVisibleField)->SetAsBoolean(AValue);
}

bool TFolder::IsDefault() const
{
    return FieldByName(CIsDefaultField)->AsBoolean();
}

QString TFolder::PathName() const
{
    QString path = GetName();
    // The folder's own key starts the set, so a parent chain that leads back here stops instead of
    // looping. For folder A (key 1) under B (key 2) whose parent is 1, the loop adds B, meets 1
    // again and gives "B\A".
    QSet<int> seen{GetKey()};
    int parentID = ParentID();
    while (parentID != NullID && !seen.contains(parentID)) {
        seen.insert(parentID);
        // Each level loads its parent from the data file by key, so a path costs one load per
        // level.
        std::unique_ptr<TFolder> parent = TDomainObject::New<TFolder>(parentID);
        if (parent->IsNew())
            break;  // the parent is gone
        path = parent->GetName() + QLatin1Char('\\') + path;
        parentID = parent->ParentID();
    }
    return path;
}

QString TFolder::GetName() const
{
    if (IsDefault())
        return DefaultFolderName(InfoTypeID());
    return TVxModificationTrackObjectBase::GetName();
}

void TFolder::DoBeforeSave()
{
    TVxModificationTrackObjectBase::DoBeforeSave();
    // Only an unset order is filled in. An order the caller set, such as one swapped by
    // ExchangeOrder, is saved as it stands.
    if (Order() == NullID)
        SetOrder(TFolderGateway::GetNextOrder());
}

void TFolder::InitNewObject()
{
    TVxModificationTrackObjectBase::InitNewObject();
    // These are set after the base defaults, so a new folder starts as a visible folder that is
    // not a default folder.
    FieldByName(CIsDefaultField)->SetAsBoolean(false);
    SetVisible(true);
    SetCreatorAndModifierToLoginUser();
}
