/*
 * Answers the record-list controller's questions over a tree list and carries out its tree
 * commands. The answers come from the tree's focus and selection. Ready() guards the public
 * methods, so that without the tree or the data set they answer false, 0 or empty, or do nothing.
 * Indent, outdent, move up and move down act on the single selected node. Each reads the record
 * IDs of the node and the neighbours involved, and stops if another user deleted any of them.
 * Then, in a tree sorted by a column, it only changes the record's parent and saves it; otherwise
 * it asks the mapper to place the record before or after a target record, with a new parent where
 * needed.
 */
#include "shell/infoview/InfoTreeListControllerHelper.h"

#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/NullValues.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectMapper.h"
#include "records/users/UserRights.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"

#include <QtCore/QSet>

#include <memory>

namespace {

// These three predicates are handed to CanMoveNode; each tests for the neighbour that one command
// needs.
bool TreeHelperHasPrevSibling(const TcxTreeListNode *ANode)
{
    return ANode->GetPrevSibling() != nullptr;
}

bool TreeHelperHasNextSibling(const TcxTreeListNode *ANode)
{
    return ANode->GetNextSibling() != nullptr;
}

// This is true when the parent is a real node and not the tree's invisible root, so a top-level
// node cannot be outdented.
bool TreeHelperBelowTopLevel(const TcxTreeListNode *ANode)
{
    return ANode->Parent() && !ANode->Parent()->IsRoot();
}

} // namespace

TInfoTreeListControllerHelper::TInfoTreeListControllerHelper(TcxTreeList *ATreeList)
    : FTreeList(ATreeList)
{
}

// Both are needed: FTreeList is a QPointer that turns null when the tree is destroyed, and the
// record class is reached through the data set.
bool TInfoTreeListControllerHelper::Ready() const
{
    return FTreeList && FInfoViewDataSet;
}

bool TInfoTreeListControllerHelper::InRecycleBin() const
{
    // A data set that shows deleted records marks the recycle bin, where no insert or move is
    // offered.
    return FInfoViewDataSet && FInfoViewDataSet->ShowDeletedInfos();
}

const TInfoObjectClass &TInfoTreeListControllerHelper::InfoClass() const
{
    // The data set is read without a check; it is reached only from paths that have already passed
    // Ready().
    return FInfoViewDataSet->InfoClass();
}

bool TInfoTreeListControllerHelper::HasFocusedRecord()
{
    return Ready() && FTreeList->FocusedNode() != nullptr;
}

bool TInfoTreeListControllerHelper::HasSelectedRecord()
{
    return Ready() && FTreeList->SelectionCount() > 0;
}

int TInfoTreeListControllerHelper::GetSelectedRecordCount()
{
    return Ready() ? FTreeList->SelectionCount() : 0;
}

QList<int> TInfoTreeListControllerHelper::GetSelectedRecordIDs()
{
    QList<int> ids;
    if (!Ready())
        return ids;
    for (TcxTreeListNode *node : FTreeList->SelectedNodes())
        ids.append(TkwCxGridUtils::GetRecordIDOfNode(node));
    return ids;
}

QList<int> TInfoTreeListControllerHelper::GetSelectedRecordIDsForDelete()
{
    QList<int> ids;
    if (!Ready())
        return ids;
    const QList<TcxTreeListNode *> selected = FTreeList->SelectedNodes();
    // A set of node pointers lets each node's walk up its parents test membership quickly.
    const QSet<const TcxTreeListNode *> selectedSet(selected.cbegin(), selected.cend());
    for (TcxTreeListNode *node : selected) {
        bool belowSelected = false;
        // The walk stops below the tree's root node. A node with any selected ancestor is dropped,
        // so each selected subtree is given by its top node. Example: with node A and its
        // grandchild C selected, only A's ID is kept.
        for (const TcxTreeListNode *parent = node->Parent(); parent && !parent->IsRoot(); parent = parent->Parent())
            if (selectedSet.contains(parent)) {
                belowSelected = true;
                break;
            }
        if (!belowSelected)
            ids.append(TkwCxGridUtils::GetRecordIDOfNode(node));
    }
    return ids;
}

bool TInfoTreeListControllerHelper::FocusedRecordSelected()
{
    if (!Ready())
        return false;
    TcxTreeListNode *focused = FTreeList->FocusedNode();
    return focused && FTreeList->NodeSelected(focused);
}

bool TInfoTreeListControllerHelper::SelectedFocusedRecordOnly()
{
    // This is true only when exactly one node is selected and that node has the focus.
    return Ready() && FTreeList->SelectionCount() == 1 && FocusedRecordSelected();
}

void TInfoTreeListControllerHelper::OnlySelectFocusedRecord()
{
    if (!Ready())
        return;
    TcxTreeListNode *focused = FTreeList->FocusedNode();
    if (!focused)
        return;
    // The selection is cleared first and the focused node reselected, so one node is left
    // selected.
    FTreeList->ClearSelection();
    FTreeList->SetNodeSelected(focused, true);
}

void TInfoTreeListControllerHelper::GetSortInfo(TDataSetSortInfo &ASortInfo)
{
    // The sort info is cleared first, so an unready helper leaves it empty rather than holding an
    // earlier sort.
    ASortInfo.Clear();
    if (!Ready())
        return;
    for (int i = 0; i < FTreeList->SortedColumnCount(); ++i) {
        TcxTreeListColumn *column = FTreeList->SortedColumns(i);
        // The grid customizer turns the column's sort order into the data set's sort direction.
        ASortInfo.AddField(column->FieldName(), TcxGridViewCustomizer::GetSortDirection(column->SortOrder()));
    }
}

Variant TInfoTreeListControllerHelper::GetValueOfSelectedRecord(const QString &AFieldName)
{
    if (!Ready() || FTreeList->SelectionCount() == 0)
        return Variant();
    TcxTreeListColumn *column = FTreeList->ColumnByFieldName(AFieldName);
    // Selections(0) is the first node in the tree's selection list; a field with no column gives
    // an empty Variant.
    return column ? FTreeList->Selections(0)->Values(column) : Variant();
}

TcxTreeListNode *TInfoTreeListControllerHelper::SingleSelectedNode() const
{
    // Ready() is not checked here; every caller checks it first.
    return FTreeList->SelectionCount() == 1 ? FTreeList->Selections(0) : nullptr;
}

bool TInfoTreeListControllerHelper::CanInsertChildInfo()
{
    return Ready() && !InRecycleBin() && FTreeList->SelectionCount() == 1;
}

bool TInfoTreeListControllerHelper::CanInsertSameLevelInfo()
{
    // Inserting on the same level has the same conditions as inserting a child.
    return CanInsertChildInfo();
}

// The checks run in order: readiness, the recycle bin, exactly one selected node, the neighbour
// test, and last the user's right to edit that node's record.
bool TInfoTreeListControllerHelper::CanMoveNode(bool (*ANeeds)(const TcxTreeListNode *)) const
{
    if (!Ready() || InRecycleBin())
        return false;
    TcxTreeListNode *node = SingleSelectedNode();
    if (!node || !ANeeds(node))
        return false;
    return TUserRights::CanEditInfoObject(InfoClass(), TkwCxGridUtils::GetRecordIDOfNode(node), false);
}

bool TInfoTreeListControllerHelper::CanIndent()
{
    // Indent needs a previous sibling, which becomes the new parent.
    return CanMoveNode(TreeHelperHasPrevSibling);
}

bool TInfoTreeListControllerHelper::CanOutdent()
{
    // Outdent needs a parent that is not the root.
    return CanMoveNode(TreeHelperBelowTopLevel);
}

bool TInfoTreeListControllerHelper::CanMoveUp()
{
    return CanMoveNode(TreeHelperHasPrevSibling);
}

bool TInfoTreeListControllerHelper::CanMoveDown()
{
    return CanMoveNode(TreeHelperHasNextSibling);
}

bool TInfoTreeListControllerHelper::TreeSorted() const
{
    // Any sorted column makes the tree count as sorted; the move commands then only change the
    // parent.
    return FTreeList->SortedColumnCount() > 0;
}

void TInfoTreeListControllerHelper::CheckNotDeleted(const QList<int> &AIDs) const
{
    // Null IDs and repeated IDs are dropped before the check. For example, {4, NullID, 4} becomes
    // {4}.
    QList<int> ids;
    for (int id : AIDs)
        if (id != NullID && !ids.contains(id))
            ids.append(id);
    FInfoViewDataSet->CheckIfRecordsDeletedByOtherUser(ids, true);
}

void TInfoTreeListControllerHelper::SetParentOf(int AID, int AParentID) const
{
    // The record class creates the object for the ID; if the object is not an info record, nothing
    // is changed or saved.
    std::unique_ptr<TDomainObject> object = InfoClass().Create(AID, false);
    auto *record = dynamic_cast<TInfoObject *>(object.get());
    if (!record)
        return;
    record->SetParentID(AParentID);
    record->Save();
}

void TInfoTreeListControllerHelper::MoveRecord(int AMovedID, bool AChangeParent, int ANewParentID, bool AAfter,
                                               int ATargetID) const
{
    TInfoObjectMapper::ExecuteMoveRecord(InfoClass(), AMovedID, AChangeParent, ANewParentID, AAfter, ATargetID);
}

void TInfoTreeListControllerHelper::Indent()
{
    if (!Ready())
        return;
    TcxTreeListNode *node = SingleSelectedNode();
    TcxTreeListNode *prev = node ? node->GetPrevSibling() : nullptr;
    if (!prev)
        return;
    const int id = TkwCxGridUtils::GetRecordIDOfNode(node);
    const int prevID = TkwCxGridUtils::GetRecordIDOfNode(prev);
    // In a sorted tree the node only becomes a child of prev; its place among the siblings comes
    // from the sort.
    if (TreeSorted()) {
        CheckNotDeleted({id, prevID});
        SetParentOf(id, prevID);
        return;
    }
    // Below the previous sibling, after its last child.
    const int targetID = TkwCxGridUtils::GetRecordIDOfNode(prev->HasChildren() ? prev->GetLastChild() : prev);
    // Every record the move touches is checked: the node, the target and the new parent.
    CheckNotDeleted({id, targetID, prevID});
    MoveRecord(id, true, prevID, true, targetID);
}

void TInfoTreeListControllerHelper::Outdent()
{
    if (!Ready())
        return;
    TcxTreeListNode *node = SingleSelectedNode();
    TcxTreeListNode *parent = node ? node->Parent() : nullptr;
    if (!parent || parent->IsRoot())
        return;
    const int id = TkwCxGridUtils::GetRecordIDOfNode(node);
    // The grandparent: the null ID when the parent stands at the top.
    const int grandParentID = TkwCxGridUtils::GetRecordIDOfNode(parent->Parent());
    if (TreeSorted()) {
        CheckNotDeleted({id, grandParentID});
        SetParentOf(id, grandParentID);
        return;
    }
    // Directly after the old parent: before the parent's next sibling, or
    // after the parent when it is the last of its level.
    TcxTreeListNode *parentNext = parent->GetNextSibling();
    const bool after = parentNext == nullptr;
    const int targetID = TkwCxGridUtils::GetRecordIDOfNode(after ? parent : parentNext);
    // The grandparent may be the null ID; CheckNotDeleted leaves it out.
    CheckNotDeleted({id, targetID, grandParentID});
    MoveRecord(id, true, grandParentID, after, targetID);
}

void TInfoTreeListControllerHelper::MoveUp()
{
    if (!Ready())
        return;
    TcxTreeListNode *node = SingleSelectedNode();
    TcxTreeListNode *prev = node ? node->GetPrevSibling() : nullptr;
    if (!prev)
        return;
    const int id = TkwCxGridUtils::GetRecordIDOfNode(node);
    const int prevID = TkwCxGridUtils::GetRecordIDOfNode(prev);
    CheckNotDeleted({id, prevID});
    // The parent does not change; the node is placed before its previous sibling.
    MoveRecord(id, false, NullID, false, prevID);
}

void TInfoTreeListControllerHelper::MoveDown()
{
    if (!Ready())
        return;
    TcxTreeListNode *node = SingleSelectedNode();
    TcxTreeListNode *next = node ? node->GetNextSibling() : nullptr;
    if (!next)
        return;
    const int id = TkwCxGridUtils::GetRecordIDOfNode(node);
    const int nextID = TkwCxGridUtils::GetRecordIDOfNode(next);
    CheckNotDeleted({id, nextID});
    // The parent does not change; the node is placed after its next sibling.
    MoveRecord(id, false, NullID, true, nextID);
}

bool TInfoTreeListControllerHelper::SupportsMultiSelect()
{
    return Ready() && FTreeList->MultiSelect();
}

int TInfoTreeListControllerHelper::GetRowCount()
{
    return Ready() ? FTreeList->AbsoluteCount() : 0;
}
