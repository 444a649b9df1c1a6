/*
 * Runs the folder commands of the one-record-type navigator pane, the checks that enable them, and
 * the drag and drop handling of both trees. Most commands first repeat their Can... check, then
 * call CheckFoldersExist, which drops the nodes of folders that are no longer in the database and
 * stops the command. Node moves inside the tree run with FDisableEvents raised, so the trees'
 * change handlers ignore them. Sort kind and showing hidden folders are stored per record class in
 * the general file options, and a change refills the tree and selects the previous folder again
 * where it can. HandleDragEvent turns Qt drag events into tvInfoFolderDragOver and
 * tvInfoFolderDragDrop, which pass the work to TDragDropManager.
 */
#include "shell/navigator/InfoNavigatorFrame.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/users/FileOptions.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "records/types/FolderMapper.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "shell/navigator/DragDropManager.h"
#include "shell/FolderDialogs.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/navigator/MoveFolderForm.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwPanel.h"
#include "ui/folders/NewFolderForm.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QDropEvent>
#include <QtWidgets/QTreeWidget>

// The folder commands of the navigator pane (made, renamed, deleted, hidden,
// ordered and moved) and the drops onto its trees. Each command changes the
// database first and the tree second; what the dialogs save reaches the tree
// through the folder notifications.

namespace {

TGeneralFileOptions *FolderCommandFileOptions()
{
    // Gives nullptr when there is no file options object or it has no row; the two option setters
    // below then do nothing.
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

// Takes the node out of its tree (its sub-tree goes with it).
void FolderCommandTakeNode(QTreeWidgetItem *ANode)
{
    // The node is only detached, not deleted, so the caller can insert it again somewhere else and
    // keeps it, with its sub-tree, meanwhile.
    if (QTreeWidgetItem *parent = ANode->parent())
        parent->takeChild(parent->indexOfChild(ANode));
    else if (QTreeWidget *tree = ANode->treeWidget())
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(ANode));
}

// The sibling before (AStep -1) or after (AStep 1) the node; nullptr at the end.
QTreeWidgetItem *FolderCommandSibling(QTreeWidgetItem *ANode, int AStep)
{
    if (!ANode)
        return nullptr;
    QTreeWidgetItem *parent = ANode->parent();
    QTreeWidget *tree = ANode->treeWidget();
    // Top-level nodes are counted in the tree, others in their parent. Example: the node at index
    // 0 with AStep -1 gives -1, so the result is nullptr.
    const int index = (parent ? parent->indexOfChild(ANode) : tree->indexOfTopLevelItem(ANode)) + AStep;
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    if (index < 0 || index >= count)
        return nullptr;
    return parent ? parent->child(index) : tree->topLevelItem(index);
}

// True when some node that has children is in the asked state, e.g. AExpanded false finds a
// collapsed parent, which is what makes "expand all" worth offering.
bool FolderCommandHasChildrenExpanded(QTreeWidget *ATree, bool AExpanded)
{
    for (QTreeWidgetItemIterator it(ATree); *it; ++it)
        if ((*it)->childCount() > 0 && (*it)->isExpanded() == AExpanded)
            return true;
    return false;
}

} // namespace

// --- queries ---------------------------------------------------------------------

bool TInfoNavigatorFrame::UserFolderSelected()
{
    // NullID means no folder is selected; the default folder is never changed by the user; group
    // editing rights are needed as well.
    const int folderID = GetSelectedFolderID();
    return folderID != NullID && folderID != FDefaultFolderID && TUserRights::CanEditGroup();
}

QTreeWidgetItem *TInfoNavigatorFrame::LastFolderNode() const
{
    // Follows the last child down from the last top-level node. Example: top level A, B, Default
    // with Default childless gives Default.
    const int count = tvInfoFolder->topLevelItemCount();
    QTreeWidgetItem *node = count > 0 ? tvInfoFolder->topLevelItem(count - 1) : nullptr;
    while (node && node->childCount() > 0)
        node = node->child(node->childCount() - 1);
    return node;
}

bool TInfoNavigatorFrame::CanNewFolder()
{
    return FInfoClass && TUserRights::CanEditGroup();
}

bool TInfoNavigatorFrame::CanNewSubFolder()
{
    return UserFolderSelected();
}

bool TInfoNavigatorFrame::CanRenameFolder()
{
    return TService<IFolderDialogs>::Registered() && UserFolderSelected();
}

bool TInfoNavigatorFrame::CanDeleteFolder()
{
    return CanRenameFolder();
}

bool TInfoNavigatorFrame::CanMoveFolderUp()
{
    QTreeWidgetItem *node = SelectedFolderNode();
    // Only possible with sorting by order, never for the default folder, and only when a previous
    // sibling exists to swap with.
    return GetFolderSortKind() == ifskByOrder && node && node != LastFolderNode()
           && FolderCommandSibling(node, -1) && TUserRights::CanEditGroup();
}

bool TInfoNavigatorFrame::CanMoveFolderDown()
{
    QTreeWidgetItem *next = FolderCommandSibling(SelectedFolderNode(), 1);
    // The next sibling must exist and must not be the default folder, so no folder is ever moved
    // below it.
    return GetFolderSortKind() == ifskByOrder && next && next != LastFolderNode() && TUserRights::CanEditGroup();
}

bool TInfoNavigatorFrame::CanMoveFolderTo()
{
    return UserFolderSelected();
}

bool TInfoNavigatorFrame::CanExpandAllFolders()
{
    // Only while the folder panel shows and at least one parent node is collapsed;
    // CanCollapseAllFolders below is the same with an expanded parent.
    return !pnlInfoFolder->isHidden() && FolderCommandHasChildrenExpanded(tvInfoFolder, false);
}

bool TInfoNavigatorFrame::CanCollapseAllFolders()
{
    return !pnlInfoFolder->isHidden() && FolderCommandHasChildrenExpanded(tvInfoFolder, true);
}

bool TInfoNavigatorFrame::CanSortFolders()
{
    // Any selected folder node allows sorting, the default folder included.
    return SelectedFolderNode() != nullptr;
}

// --- helpers -----------------------------------------------------------------------

bool TInfoNavigatorFrame::CheckFoldersExist(const QList<int> &AFolderIDs)
{
    // Each ID is then looked up by C_ID in the folder table; the missing ones are collected and
    // their nodes removed together.
    TVxOtherUserDeletedRecordMgr::CheckIfRecordsDeletedByOtherUser(TFolder::ClassType(), AFolderIDs, false, false);
    QList<int> gone;
    for (const int folderID : AFolderIDs)
        if (!TFolderGateway::ExistsByWhere(TFolderGateway::TableName(), QStringLiteral("C_ID = %1").arg(folderID)))
            gone.append(folderID);
    if (gone.isEmpty())
        return true;
    // Removing the nodes may leave only the default folder, and then the page shows all records.
    RemoveFolderNodes(gone);
    return false;
}

bool TInfoNavigatorFrame::SelectFolderSilently(int AFolderID)
{
    // A hidden folder panel counts as not found even when the node is still in the tree.
    QTreeWidgetItem *node = AFolderID == NullID ? nullptr : TFolderUtils::FindNode(tvInfoFolder, AFolderID);
    if (!node || pnlInfoFolder->isHidden())
        return false;
    ++FDisableEvents;
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    // The all-records tree loses its selection so only one of the two trees shows a selected node.
    tvAllInfos->setCurrentItem(nullptr);
    tvAllInfos->clearSelection();
    tvInfoFolder->setCurrentItem(node);
    node->setSelected(true);
    // Recorded as FLastSelectedNode, as a selection made in the tree would be.
    FLastSelectedNode = node;
    tvInfoFolder->scrollToItem(node);
    return true;
}

void TInfoNavigatorFrame::ExpandWithDescendants(QTreeWidgetItem *ANode)
{
    if (!ANode)
        return;
    ANode->setExpanded(true);
    for (int i = 0; i < ANode->childCount(); ++i)
        ExpandWithDescendants(ANode->child(i));
}

void TInfoNavigatorFrame::PlaceMovedFolderNode(QTreeWidgetItem *ANode, int ANewParentID)
{
    // NullID means the top level; another ID must have a node in this tree.
    QTreeWidgetItem *parent = ANewParentID == NullID ? nullptr : TFolderUtils::FindNode(tvInfoFolder, ANewParentID);
    if (ANewParentID != NullID && !parent) {
        // Under a folder this tree does not show.
        RemoveFolderNodes({TFolderUtils::NodeID(ANode)});
        return;
    }
    ++FDisableEvents;
    const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
    // Checked while the node is still in the tree, so the selection can be put back after it has
    // been re-inserted.
    const bool selected = ANode == SelectedFolderNode();
    FolderCommandTakeNode(ANode);
    if (parent) {
        parent->addChild(ANode);
        parent->setExpanded(true);
    } else {
        tvInfoFolder->addTopLevelItem(ANode);
    }
    // Sorting by order keeps the moved folder last among its new siblings, apart from the default
    // folder. Example: [A, Default] plus X gives [A, Default, X], count 3; X is taken from index 2
    // and inserted at index 1, giving [A, X, Default].
    if (GetFolderSortKind() == ifskByOrder) {
        // The default folder stays the last top-level node.
        const int count = tvInfoFolder->topLevelItemCount();
        if (!parent && count > 1) {
            tvInfoFolder->takeTopLevelItem(count - 1);
            tvInfoFolder->insertTopLevelItem(count - 2, ANode);
        }
    } else if (parent) {
        // With any other sort kind the new siblings are sorted again, the default folder ID being
        // passed so the sort can treat it separately.
        TFolderUtils::SortFolderList(parent, FDefaultFolderID, false);
    } else {
        TFolderUtils::SortFolderList(tvInfoFolder, FDefaultFolderID, false);
    }
    if (selected) {
        tvInfoFolder->setCurrentItem(ANode);
        ANode->setSelected(true);
    }
    // The move can change the tree's shape, so root lines, border and whether the panel shows are
    // set again.
    UpdateFolderPanel();
    tvInfoFolder->scrollToItem(ANode);
}

// --- commands ---------------------------------------------------------------------

void TInfoNavigatorFrame::NewFolder()
{
    if (!CanNewFolder())
        return;
    int newFolderID = NullID;
    TNewFolderForm::Execute(FInfoTypeID, GetSelectedFolderID(), newFolderID, false, window());
}

void TInfoNavigatorFrame::NewSubFolder()
{
    if (!CanNewSubFolder())
        return;
    // The parent must still exist before the dialog opens; if another user deleted it, its node
    // goes and no dialog appears.
    const int folderID = GetSelectedFolderID();
    if (!CheckFoldersExist({folderID}))
        return;
    int newFolderID = NullID;
    TNewFolderForm::Execute(FInfoTypeID, folderID, newFolderID, true, window());
}

void TInfoNavigatorFrame::RenameFolder()
{
    if (!CanRenameFolder())
        return;
    const int folderID = GetSelectedFolderID();
    if (CheckFoldersExist({folderID}))
        TService<IFolderDialogs>::Get()->EditFolder(folderID, window());
}

void TInfoNavigatorFrame::DeleteFolder()
{
    if (!CanDeleteFolder())
        return;
    const int folderID = GetSelectedFolderID();
    if (!CheckFoldersExist({folderID}))
        return;
    // A folder with sub folders is refused with a message that names it by its node text; the
    // delete dialog only opens for a folder without them.
    if (TFolderGateway::HasSubFolder(FInfoTypeID, folderID)) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotDeleteFolderWhichContainsSubFolderFmt(),
                                      {SelectedFolderNode()->text(0)}),
                               window());
        return;
    }
    TService<IFolderDialogs>::Get()->QueryDeleteFolder(FInfoTypeID, folderID, window());
}

void TInfoNavigatorFrame::ToggleFolderHidden()
{
    if (!UserFolderSelected())
        return;
    const int folderID = GetSelectedFolderID();
    if (!CheckFoldersExist({folderID}))
        return;
    // Loads the folder, flips its visibility and saves it. A folder that is now hidden leaves the
    // tree at once unless hidden folders are shown; otherwise its node stays.
    std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>(folderID);
    folder->SetVisible(!folder->Visible());
    folder->Save();
    if (!folder->Visible() && !GetShowHiddenFolders())
        RemoveFolderNodes({folderID});
}

void TInfoNavigatorFrame::MoveFolderUp()
{
    if (!CanMoveFolderUp())
        return;
    QTreeWidgetItem *node = SelectedFolderNode();
    QTreeWidgetItem *previous = FolderCommandSibling(node, -1);
    const int folderID = TFolderUtils::NodeID(node);
    if (!CheckFoldersExist({folderID, TFolderUtils::NodeID(previous)}))
        return;
    // The order values are swapped in the database before the tree is changed.
    TFolderMapper::ExchangeOrder(folderID, TFolderUtils::NodeID(previous));
    {
        ++FDisableEvents;
        const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
        QTreeWidgetItem *parent = node->parent();
        // The node is re-inserted at the previous sibling's index, i.e. just before it. Example:
        // [A, B, C] with C selected gives [A, B], then C at index 1: [A, C, B].
        FolderCommandTakeNode(node);
        if (parent)
            parent->insertChild(parent->indexOfChild(previous), node);
        else
            tvInfoFolder->insertTopLevelItem(tvInfoFolder->indexOfTopLevelItem(previous), node);
        tvInfoFolder->setCurrentItem(node);
        node->setSelected(true);
    }
    // Both swapped sub-trees are shown fully expanded afterwards.
    ExpandWithDescendants(node);
    ExpandWithDescendants(previous);
    tvInfoFolder->scrollToItem(node);
}

void TInfoNavigatorFrame::MoveFolderDown()
{
    if (!CanMoveFolderDown())
        return;
    QTreeWidgetItem *node = SelectedFolderNode();
    QTreeWidgetItem *next = FolderCommandSibling(node, 1);
    const int folderID = TFolderUtils::NodeID(node);
    if (!CheckFoldersExist({folderID, TFolderUtils::NodeID(next)}))
        return;
    TFolderMapper::ExchangeOrder(folderID, TFolderUtils::NodeID(next));
    {
        ++FDisableEvents;
        const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
        // The next sibling goes before the selected one, which stays put.
        QTreeWidgetItem *parent = node->parent();
        // Example: [A, B, C] with A selected: B is taken out, giving [A, C], and inserted at A's
        // index 0, giving [B, A, C].
        FolderCommandTakeNode(next);
        if (parent)
            parent->insertChild(parent->indexOfChild(node), next);
        else
            tvInfoFolder->insertTopLevelItem(tvInfoFolder->indexOfTopLevelItem(node), next);
        tvInfoFolder->setCurrentItem(node);
        node->setSelected(true);
    }
    ExpandWithDescendants(node);
    ExpandWithDescendants(next);
    tvInfoFolder->scrollToItem(node);
}

void TInfoNavigatorFrame::MoveFolderTo()
{
    if (!CanMoveFolderTo())
        return;
    QTreeWidgetItem *node = SelectedFolderNode();
    const int folderID = TFolderUtils::NodeID(node);
    if (!CheckFoldersExist({folderID}))
        return;
    int newParentID = NullID;
    // False when the dialog is cancelled; otherwise newParentID holds the new parent, NullID for
    // the top level.
    if (!TMoveFolderForm::Execute(folderID, newParentID, window()))
        return;
    // The dialog's save may have changed the tree meanwhile.
    node = TFolderUtils::FindNode(tvInfoFolder, folderID);
    if (!node)
        return;
    PlaceMovedFolderNode(node, newParentID);
    // Looked up again because PlaceMovedFolderNode removes the node when its new parent is not in
    // this tree; ExpandWithDescendants ignores nullptr.
    ExpandWithDescendants(TFolderUtils::FindNode(tvInfoFolder, folderID));
}

void TInfoNavigatorFrame::ExpandAllFolders()
{
    // Expanding fires the tree's change signals, which the raised counter lets pass by; the panel
    // heights are recomputed afterwards.
    ++FDisableEvents;
    tvInfoFolder->expandAll();
    --FDisableEvents;
    UpdatePanelHeights();
}

void TInfoNavigatorFrame::CollapseAllFolders()
{
    ++FDisableEvents;
    tvInfoFolder->collapseAll();
    --FDisableEvents;
    UpdatePanelHeights();
}

void TInfoNavigatorFrame::SetFolderSortKind(TInfoFolderSortKind AKind)
{
    TGeneralFileOptions *options = FolderCommandFileOptions();
    // Nothing happens without file options or a record class, or when the kind does not change.
    if (!options || !FInfoClass || AKind == GetFolderSortKind())
        return;
    options->SetInfoFolderSortKind(*FInfoClass, AKind);
    // With the panel hidden only the option is stored; the tree is not refilled.
    if (pnlInfoFolder->isHidden())
        return;
    const int selected = GetSelectedFolderID();
    // Taken before the refill, which may change FLastSelectedNode.
    QTreeWidgetItem *lastSelected = FLastSelectedNode;
    {
        ++FDisableEvents;
        const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
        FillFolderTree();
    }
    // When the folder cannot be selected again and the all-records node had been the last one
    // selected, that node is kept as the last selection.
    if (!SelectFolderSilently(selected) && lastSelected == tvAllInfos->topLevelItem(0))
        FLastSelectedNode = lastSelected;
}

void TInfoNavigatorFrame::SetShowHiddenFolders(bool AValue)
{
    TGeneralFileOptions *options = FolderCommandFileOptions();
    if (!options || !FInfoClass || AValue == GetShowHiddenFolders())
        return;
    options->SetInfoFolderShowHidden(*FInfoClass, AValue);
    const int selected = GetSelectedFolderID();
    {
        ++FDisableEvents;
        const auto enableEvents = qScopeGuard([this] { --FDisableEvents; });
        // The tree is refilled in every case because showing or hiding folders can hide or show
        // the whole panel.
        FillFolderTree();
    }
    QTreeWidgetItem *all = tvAllInfos->topLevelItem(0);
    // With no folder selected, or no folder panel left, the all-records node is selected without
    // events. When a folder had been selected and the main window shows this type's list, the list
    // switches to all records and the page caption takes that node's text.
    if (selected == NullID || pnlInfoFolder->isHidden()) {
        ++FDisableEvents;
        SelectAllInfosNode();
        --FDisableEvents;
        TInfoViewBaseForm *page = CurrInfoViewPage();
        if (selected != NullID && page && page->InfoClass() == FInfoClass) {
            TUIUtils::DoBusy([page] { page->ShowAllInfos(); });
            FListener->SetWorkPageCaption(all->text(0));
        }
        return;
    }
    // The folder is still shown, so the selection returns to it.
    if (SelectFolderSilently(selected))
        return;
    // The selected folder is hidden now: the page shows the default folder.
    if (QTreeWidgetItem *last = LastFolderNode()) {
        tvAllInfos->setCurrentItem(nullptr);
        tvAllInfos->clearSelection();
        tvInfoFolder->setCurrentItem(last);
        last->setSelected(true);
        tvInfoFolder->scrollToItem(last, QAbstractItemView::PositionAtTop);
    }
}

// --- folders dragged within the tree -----------------------------------------------

bool TInfoNavigatorFrame::CanDropFolderTo(int ADropToFolderID)
{
    const int folderID = GetSelectedFolderID();
    if (!UserFolderSelected())
        return false;
    // A drop onto the default folder moves to the top level, so both map to NullID.
    const int targetID = ADropToFolderID == FDefaultFolderID ? NullID : ADropToFolderID;
    // Refused onto itself, onto its own parent (no move), onto one of its own sub folders, or onto
    // a level that already holds a folder of the same name.
    if (targetID == folderID)
        return false;
    const std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>(folderID);
    if (targetID == folder->ParentID())
        return false;
    if (targetID != NullID && TFolderUtils::IsOneOfChildFolders(FInfoTypeID, targetID, folderID))
        return false;
    return !TDragDropManager::FolderLevelHoldsName(FInfoTypeID, targetID, folder->GetName(), folderID);
}

void TInfoNavigatorFrame::DropFolderTo(int ADropToFolderID)
{
    if (!CanDropFolderTo(ADropToFolderID))
        return;
    const int folderID = GetSelectedFolderID();
    const int targetID = ADropToFolderID == FDefaultFolderID ? NullID : ADropToFolderID;
    QList<int> folderIDs{folderID};
    // The target is checked as well, unless the folder goes to the top level.
    if (targetID != NullID)
        folderIDs.prepend(targetID);
    if (!CheckFoldersExist(folderIDs))
        return;
    std::unique_ptr<TFolder> folder = TDomainObject::New<TFolder>(folderID);
    folder->SetParentID(targetID);
    // A fresh order value puts the folder after its new siblings, matching where
    // PlaceMovedFolderNode appends the node.
    folder->SetOrder(TFolderGateway::GetNextOrder());
    folder->Save();
    if (QTreeWidgetItem *node = TFolderUtils::FindNode(tvInfoFolder, folderID)) {
        PlaceMovedFolderNode(node, targetID);
        ExpandWithDescendants(TFolderUtils::FindNode(tvInfoFolder, folderID));
    }
}

// --- drops onto either tree ---------------------------------------------------------

bool TInfoNavigatorFrame::tvInfoFolderDragOver(QTreeWidget * /*ATree*/, QTreeWidgetItem *ANode, QObject *ASource)
{
    // A drag over empty space or without a record class is refused.
    if (!ANode || !FInfoClass)
        return false;
    return TDragDropManager::CanDropToFolder(FInfoTypeID, GetSelectedFolderID(), TFolderUtils::NodeID(ANode),
                                             ASource);
}

void TInfoNavigatorFrame::tvInfoFolderDragDrop(QTreeWidget * /*ATree*/, QTreeWidgetItem *ANode, QObject *ASource,
                                               bool AMapTo)
{
    if (!ANode || !FInfoClass)
        return;
    TDragDropManager::DropToFolder(FInfoTypeID, GetSelectedFolderID(), TFolderUtils::NodeID(ANode), ASource,
                                   AMapTo);
}

bool TInfoNavigatorFrame::HandleDragEvent(QTreeWidget *ATree, QEvent *AEvent)
{
    // True means the event has been handled here; other events go on to normal processing.
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(AEvent);
        QTreeWidgetItem *node = ATree->itemAt(drag->position().toPoint());
        // The drop target is the node under the cursor; nullptr over empty space, which the check
        // refuses.
        if (tvInfoFolderDragOver(ATree, node, drag->source())) {
            drag->acceptProposedAction();
        } else if (AEvent->type() == QEvent::DragEnter
                   && (TDragDropManager::SourceFolderNavigator(drag->source())
                       || TDragDropManager::SourceInfoViewPage(drag->source()))) {
            // Moves over other nodes must still come.
            drag->setDropAction(Qt::IgnoreAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(AEvent);
        QTreeWidgetItem *node = ATree->itemAt(drop->position().toPoint());
        // The drop is checked again, since the node under the cursor decides it, not the last drag
        // move.
        if (!tvInfoFolderDragOver(ATree, node, drop->source())) {
            drop->ignore();
            return true;
        }
        // Ctrl held at the drop gives AMapTo.
        tvInfoFolderDragDrop(ATree, node, drop->source(), drop->modifiers().testFlag(Qt::ControlModifier));
        // Reported as a copy: the source view removes nothing itself.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        return true;
    }
    default:
        return false;
    }
}
