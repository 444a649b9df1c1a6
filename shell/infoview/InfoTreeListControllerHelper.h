#pragma once

#include "platform/treelist/TreeList.h"
#include "shell/infoview/InfoViewControllerHelper.h"

#include <QtCore/QPointer>

class TcxTreeList;
class TcxTreeListNode;
class TInfoObjectClass;

// The controller's helper over a tree list of records (tasks and their
// subtasks): the focus, the selection and the sort come from the tree; the
// tree commands (indent, outdent, move up and down) apply to the one
// selected node and store the new place through the record mapper. Every
// question answers false, and every list is empty, while no data set is set.
class TInfoTreeListControllerHelper : public IInfoViewControllerHelper
{
public:
    // The tree list is not owned.
    explicit TInfoTreeListControllerHelper(TcxTreeList *ATreeList);

    TcxTreeList *TreeList() const { return FTreeList; }

    void SetInfoViewDataSet(TInfoViewDataSet *AInfoViewDataSet) override { FInfoViewDataSet = AInfoViewDataSet; }
    bool HasFocusedRecord() override;
    bool HasSelectedRecord() override;
    int GetSelectedRecordCount() override;
    // The keys of the selected nodes in the order they were selected.
    QList<int> GetSelectedRecordIDs() override;
    // The keys of the selected nodes none of whose ancestors is selected.
    QList<int> GetSelectedRecordIDsForDelete() override;
    bool FocusedRecordSelected() override;
    bool SelectedFocusedRecordOnly() override;
    void OnlySelectFocusedRecord() override;
    // One entry per sorted column, in sort order.
    void GetSortInfo(TDataSetSortInfo &ASortInfo) override;
    // The value of the column bound to the field in the first selected node.
    Variant GetValueOfSelectedRecord(const QString &AFieldName) override;
    // Outside the recycle bin with exactly one node selected.
    bool CanInsertChildInfo() override;
    bool CanInsertSameLevelInfo() override;
    // As the two above, the node has the sibling or parent the command
    // needs, and the user may edit its record.
    bool CanIndent() override;
    bool CanOutdent() override;
    bool CanMoveUp() override;
    bool CanMoveDown() override;
    // The node goes below its previous sibling (after that sibling's last
    // child); in a sorted tree only its parent changes.
    void Indent() override;
    // The node goes to its parent's level, directly after its old parent;
    // in a sorted tree only its parent changes.
    void Outdent() override;
    // The node changes places with its previous or next sibling.
    void MoveUp() override;
    void MoveDown() override;
    bool SupportsMultiSelect() override;
    // Every node, expanded or not.
    int GetRowCount() override;

private:
    bool Ready() const;
    bool InRecycleBin() const;
    // The one selected node; nullptr unless exactly one node is selected.
    TcxTreeListNode *SingleSelectedNode() const;
    // Outside the recycle bin, one node selected, the neighbour the command
    // needs, and the right to edit the node's record.
    bool CanMoveNode(bool (*ANeeds)(const TcxTreeListNode *)) const;
    bool TreeSorted() const;
    const TInfoObjectClass &InfoClass() const;
    // Stops the command (after the message) when another user deleted one
    // of the records (the root, the null ID, is left out).
    void CheckNotDeleted(const QList<int> &AIDs) const;
    // Reads the record, gives it the new parent and saves it.
    void SetParentOf(int AID, int AParentID) const;
    void MoveRecord(int AMovedID, bool AChangeParent, int ANewParentID, bool AAfter, int ATargetID) const;

    QPointer<TcxTreeList> FTreeList;
    TInfoViewDataSet *FInfoViewDataSet = nullptr;
};
