/*
 * Reads the navigator pane's folder settings from the general file options and keeps its folder
 * tree in step with folder insert, update and delete notifications. Each notification handler acts
 * only on TFolder objects whose record type is the pane's FInfoTypeID, and only once FInfoClass is
 * set. FDisableEvents is a counter raised around programmatic changes to the tree and lowered
 * again afterwards. RemoveFolderNodes lowers it through a scope guard. When no folder is left
 * selected after a removal, the pane falls back to the all-records node and its listing.
 */
#include "shell/navigator/InfoNavigatorFrame.h"

#include "platform/core/NullValues.h"
#include "records/users/FileOptions.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "shell/FolderDialogs.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QTreeWidget>

// The folder tree of the navigator pane: its settings and how it follows
// folders made, renamed and deleted anywhere.

namespace {

// Returns the general options only when the sole file-options object exists and holds a row;
// otherwise it returns null, and the getters below then fall back to their defaults.
TGeneralFileOptions *NavigatorFolderFileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

// --- folder settings ----------------------------------------------

TInfoFolderSortKind TInfoNavigatorFrame::GetFolderSortKind()
{
    const TGeneralFileOptions *options = NavigatorFolderFileOptions();
    // With no options or no record class, the sort kind is by name.
    return options && FInfoClass ? options->GetInfoFolderSortKind(*FInfoClass) : ifskByName;
}

bool TInfoNavigatorFrame::GetShowHiddenFolders()
{
    const TGeneralFileOptions *options = NavigatorFolderFileOptions();
    // Hidden folders show only when options and a record class exist and this class's setting is
    // on; otherwise the answer is false.
    return options && FInfoClass && options->GetInfoFolderShowHidden(*FInfoClass);
}

bool TInfoNavigatorFrame::SelectedFolderHidden()
{
    const int folderID = GetSelectedFolderID();
    // No selection (NullID) counts as not hidden, so the gateway is asked only about a real
    // folder.
    return folderID != NullID && !TFolderGateway::GetFolderVisible(folderID);
}

// --- folder notifications ----------------------------------------------------------

void TInfoNavigatorFrame::SortSiblings(QTreeWidgetItem *ANode)
{
    // Only by-name sorting re-sorts here; with order sorting the caller's own placement of the
    // node is kept.
    if (GetFolderSortKind() != ifskByName)
        return;
    ++FDisableEvents;
    // The sibling list is the parent's children, or the tree's top level when the node has no
    // parent.
    if (ANode->parent())
        TFolderUtils::SortFolderList(ANode->parent(), FDefaultFolderID, false);
    else
        TFolderUtils::SortFolderList(tvInfoFolder, FDefaultFolderID, false);
    --FDisableEvents;
}

void TInfoNavigatorFrame::DomainInserted(TDomainObject *AObject)
{
    auto *folder = dynamic_cast<TFolder *>(AObject);
    if (!folder || !FInfoClass || folder->InfoTypeID() != FInfoTypeID)
        return;
    // A node already present for this key means the folder is shown; it is never added a second
    // time.
    if (TFolderUtils::FindNode(tvInfoFolder, folder->GetKey()))
        return;
    QTreeWidgetItem *parent =
        folder->ParentID() == NullID ? nullptr : TFolderUtils::FindNode(tvInfoFolder, folder->ParentID());
    if (folder->ParentID() != NullID && !parent)
        return;  // under a hidden folder that is not shown
    // A hidden folder is added only while hidden folders are shown.
    if (!folder->Visible() && !GetShowHiddenFolders())
        return;
    ++FDisableEvents;
    QTreeWidgetItem *node = TFolderUtils::AddFolderToList(*FInfoClass, *folder, tvInfoFolder, parent);
    if (!parent && GetFolderSortKind() == ifskByOrder) {
        // Before the default folder, which stays last.
        const int count = tvInfoFolder->topLevelItemCount();
        // With a single top-level item, the new node is alone and nothing moves.
        if (count > 1) {
            tvInfoFolder->takeTopLevelItem(tvInfoFolder->indexOfTopLevelItem(node));
            // Example: with 4 items the new node is last at index 3; after taking it out,
            // inserting at 2 places it just before the last item.
            tvInfoFolder->insertTopLevelItem(count - 2, node);
        }
    }
    if (parent)
        parent->setExpanded(true);
    --FDisableEvents;
    // Re-sorts after the node is parented and its parent expanded; it does nothing unless sorting
    // is by name.
    SortSiblings(node);
    ++FDisableEvents;
    UpdateFolderPanel();
    --FDisableEvents;
    // Scrolls so the new folder is in view.
    tvInfoFolder->scrollToItem(node);
}

void TInfoNavigatorFrame::DomainUpdated(TDomainObject *AObject)
{
    auto *folder = dynamic_cast<TFolder *>(AObject);
    if (!folder || !FInfoClass || folder->InfoTypeID() != FInfoTypeID)
        return;
    QTreeWidgetItem *node = TFolderUtils::FindNode(tvInfoFolder, folder->GetKey());
    if (!node)
        return;
    // Moved under another parent (by a dialog or in another pane).
    const int parentID = node->parent() ? TFolderUtils::NodeID(node->parent()) : NullID;
    if (parentID != folder->ParentID()) {
        PlaceMovedFolderNode(node, folder->ParentID());
        // The node is looked up again by key instead of reusing the old pointer after placement;
        // if it is not found, the folder is no longer in the tree and nothing more is done.
        node = TFolderUtils::FindNode(tvInfoFolder, folder->GetKey());
        if (!node)
            return;
    }
    node->setText(0, folder->GetName());
    // The work page caption follows the new name only for the selected folder, and only when a
    // listener is set.
    if (node == SelectedFolderNode() && FListener)
        FListener->SetWorkPageCaption(node->text(0));
    SortSiblings(node);
    tvInfoFolder->scrollToItem(node);
}

void TInfoNavigatorFrame::DomainDeleted(TDomainObject *AObject)
{
    auto *folder = dynamic_cast<TFolder *>(AObject);
    if (!folder || !FInfoClass || folder->InfoTypeID() != FInfoTypeID)
        return;
    // The open record page hears of the deletion before the tree nodes go.
    if (TInfoViewBaseForm *page = CurrInfoViewPage())
        page->DomainDeleted(AObject);
    RemoveFolderNodes({folder->GetKey()});
}

// IDs with no node are skipped. Deleting a QTreeWidgetItem also deletes its children, so a whole
// sub-tree goes with one ID.
void TInfoNavigatorFrame::RemoveFolderNodes(const QList<int> &AFolderIDs)
{
    bool removed = false;
    ++FDisableEvents;
    {
        // The guard lowers the counter on every exit from this block, including the early return
        // when nothing was removed.
        const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
        tvInfoFolder->setUpdatesEnabled(false);
        for (const int folderID : AFolderIDs) {
            QTreeWidgetItem *node = TFolderUtils::FindNode(tvInfoFolder, folderID);
            if (!node)
                continue;
            // The remembered node goes with its sub-tree.
            for (QTreeWidgetItem *up = FLastSelectedNode; up; up = up->parent())
                if (up == node) {
                    FLastSelectedNode = nullptr;
                    break;
                }
            delete node;
            removed = true;
        }
        tvInfoFolder->setUpdatesEnabled(true);
        // Nothing removed: the panel is not updated and no fallback selection is made.
        if (!removed)
            return;
        UpdateFolderPanel();
    }
    // The all-records node is the first top-level item of tvAllInfos.
    QTreeWidgetItem *all = tvAllInfos->topLevelItem(0);
    // Nothing (or the all-records node) shows now: the page lists all records.
    if (!SelectedFolderNode() && (FLastSelectedNode == nullptr || FLastSelectedNode == all)) {
        ++FDisableEvents;
        SelectAllInfosNode();
        --FDisableEvents;
        // Only when the current page shows this pane's class is it switched to list all records,
        // under the busy cursor, and captioned with the all-records node's text.
        if (TInfoViewBaseForm *page = CurrInfoViewPage(); page && page->InfoClass() == FInfoClass) {
            TUIUtils::DoBusy([page] { page->ShowAllInfos(); });
            FListener->SetWorkPageCaption(all->text(0));
        }
    }
}
