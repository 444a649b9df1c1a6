/*
 * Decides where a drag's source control lies and what it may drop on a folder node. A folder tree
 * inside a navigator (and not inside a record list form) hands the drop to that navigator's own
 * folder rules. Otherwise the nearest enclosing record list form moves or files its selected
 * records. FolderLevelHoldsName scans the sibling folders for a name clash.
 */
#include "shell/navigator/DragDropManager.h"

#include "persistence/domain/DomainObject.h"
#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/core/InfoObject.h"
#include "shell/navigator/InfoNavigator.h"
#include "shell/infoview/InfoViewBaseForm.h"

#include <QtWidgets/QTreeView>

// Only a tree view can be a folder tree. Its parents are walked upward: a record list form met
// first means the tree is that list's grid, and the first navigator met owns the tree.
IInfoNavigator *TDragDropManager::SourceFolderNavigator(QObject *ASource)
{
    if (!qobject_cast<QTreeView *>(ASource))
        return nullptr;
    for (QObject *owner = ASource->parent(); owner; owner = owner->parent()) {
        if (qobject_cast<TInfoViewBaseForm *>(owner))
            return nullptr;  // a record list's tree-shaped grid
        if (auto *navigator = dynamic_cast<IInfoNavigator *>(owner))
            return navigator;
    }
    return nullptr;
}

// Starts at ASource itself and returns the nearest record list form that encloses it.
TInfoViewBaseForm *TDragDropManager::SourceInfoViewPage(QObject *ASource)
{
    for (QObject *owner = ASource; owner; owner = owner->parent())
        if (auto *page = qobject_cast<TInfoViewBaseForm *>(owner))
            return page;
    return nullptr;
}

bool TDragDropManager::CanDropToFolder(int AInfoTypeID, int ACurrFolderID, int ADropToFolderID, QObject *ASource)
{
    if (!ASource)
        return false;
    // A folder drag is checked before the null-ID test, so a folder may be dropped on the
    // all-records node when the navigator allows it.
    if (IInfoNavigator *navigator = SourceFolderNavigator(ASource))
        return navigator->GetInfoTypeID() == AInfoTypeID && navigator->CanDropFolderTo(ADropToFolderID);
    if (ADropToFolderID == NullID)
        return false;
    TInfoViewBaseForm *page = SourceInfoViewPage(ASource);
    // Records need a page whose record class matches AInfoTypeID and that agrees to the move.
    return page && page->InfoClass() && page->InfoClass()->InfoTypeID() == AInfoTypeID
           && page->CanMoveSelectedInfoObjectToFolder(ACurrFolderID, ADropToFolderID);
}

void TDragDropManager::DropToFolder(int AInfoTypeID, int ACurrFolderID, int ADropToFolderID, QObject *ASource,
                                    bool AMapTo)
{
    // The same test as CanDropToFolder, so a drop that could not be shown as allowed never runs.
    if (!CanDropToFolder(AInfoTypeID, ACurrFolderID, ADropToFolderID, ASource))
        return;
    if (IInfoNavigator *navigator = SourceFolderNavigator(ASource)) {
        navigator->DropFolderTo(ADropToFolderID);
        return;
    }
    if (TInfoViewBaseForm *page = SourceInfoViewPage(ASource))
        page->MoveSelectedInfoObjectToFolder(ACurrFolderID, ADropToFolderID, AMapTo);
}

bool TDragDropManager::FolderLevelHoldsName(int AInfoTypeID, int AParentID, const QString &AName,
                                            int AExceptFolderID)
{
    const IDataSetSourcePtr source = TFolderGateway::FindChildren(AInfoTypeID, AParentID, dstOffline);
    auto folder = TDomainObject::NewOnHolder<TFolder>(source, false, false, true, true);
    // The one folder object is read again after each cursor move, so each pass sees the row the
    // source is on. The default folder and AExceptFolderID are skipped.
    for (source->First(); !source->Eof(); source->Next()) {
        if (folder->IsDefault() || folder->GetKey() == AExceptFolderID)
            continue;
        if (folder->GetName().compare(AName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
