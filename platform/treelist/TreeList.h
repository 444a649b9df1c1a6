#pragma once

#include "platform/core/Variant.h"
#include "platform/grid/GridTypes.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTreeView>

#include <functional>

class TcxTreeListColumn;
class TcxTreeListDataModel;
class TcxTreeListNode;
class TDataSet;
class TDataSource;

class TcxTreeList;
using TcxTreeListNotifyEvent = std::function<void(TcxTreeList *ASender)>;
using TcxTreeListFocusedNodeChangedEvent =
    std::function<void(TcxTreeList *ASender, TcxTreeListNode *APrevFocused, TcxTreeListNode *AFocused)>;
using TcxTreeListNodeEvent = std::function<void(TcxTreeList *ASender, TcxTreeListNode *ANode)>;

// A data-aware tree list: the rows of a data set shown as a tree through a
// key field and a parent field, with columns bound to fields. The focused
// node follows the data set's current row and moves it when the user moves
// the focus. Expanded nodes, the selection and the check boxes stay with
// their keys when the rows change. Its name (objectName) prefixes the names
// of its columns.
class TcxTreeList : public QTreeView
{
    Q_OBJECT

public:
    explicit TcxTreeList(QWidget *AParent = nullptr, const QString &AName = QString());
    ~TcxTreeList() override;

    // --- Columns (owned; in the order made, shown in their positions)
    TcxTreeListColumn *CreateColumn(const QString &AName = QString());
    void DeleteColumn(TcxTreeListColumn *AColumn);
    void DeleteAllColumns();
    int ColumnCount() const { return static_cast<int>(FColumns.size()); }
    TcxTreeListColumn *Columns(int AIndex) const;
    TcxTreeListColumn *ColumnByName(const QString &AName) const;   // ignoring case
    TcxTreeListColumn *ColumnByFieldName(const QString &AFieldName) const;
    // The columns in display order.
    QList<TcxTreeListColumn *> ColumnsByPosition() const;
    int VisibleColumnCount() const;
    // The column that takes the width the other shown columns leave, so
    // that no empty space stands right of the last column; it never shows
    // narrower than its own Width, which stays as set. nullptr: none.
    TcxTreeListColumn *StretchColumn() const { return FStretchColumn; }
    void SetStretchColumn(TcxTreeListColumn *AColumn);

    // --- Sorting (siblings are sorted; the data set's order otherwise)
    int SortedColumnCount() const { return static_cast<int>(FSortedColumns.size()); }
    TcxTreeListColumn *SortedColumns(int AIndex) const;
    void ClearSorting();

    // --- Data binding
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *AValue);
    TDataSet *DataSet() const;
    const QString &KeyField() const { return FKeyField; }
    void SetKeyField(const QString &AValue);
    const QString &ParentField() const { return FParentField; }
    void SetParentField(const QString &AValue);
    // A parent value that makes a top-level node (a null parent always does).
    const Variant &RootValue() const { return FRootValue; }
    void SetRootValue(const Variant &AValue);

    // --- Options
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue);
    // In-place editing of the cells (columns may still be read-only).
    bool Editing() const { return FEditing; }
    void SetEditing(bool AValue);
    // A check box before every node (drawn by the style).
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool AValue);
    TcxDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TcxDragMode AValue);
    // The user may sort by clicking a column header (Shift adds a column).
    bool Sorting() const { return FSorting; }
    void SetSorting(bool AValue) { FSorting = AValue; }

    // --- Nodes
    TcxTreeListNode *Root() const;
    int Count() const;                   // top-level nodes
    TcxTreeListNode *Items(int AIndex) const;
    int AbsoluteCount() const;           // every node, expanded or not
    TcxTreeListNode *FindNodeByKeyValue(const Variant &AKey) const;
    TcxTreeListNode *NodeOfRecordIndex(int ARecordIndex) const;
    void FullExpand();
    void FullCollapse();

    // --- Focus and selection
    TcxTreeListNode *FocusedNode() const;
    // Focuses the node (made visible) and moves the data set to its row; the
    // selection becomes the node alone.
    void SetFocusedNode(TcxTreeListNode *ANode);
    int SelectionCount() const;
    // The selected nodes in the order they were selected.
    TcxTreeListNode *Selections(int AIndex) const;
    QList<TcxTreeListNode *> SelectedNodes() const;
    void ClearSelection();
    // The node is added to (or taken from) the selection; the focus stays.
    void SetNodeSelected(TcxTreeListNode *ANode, bool AValue);
    bool NodeSelected(const TcxTreeListNode *ANode) const;

    // --- Node state kept by the view
    bool NodeExpanded(const TcxTreeListNode *ANode) const;
    void SetNodeExpanded(const TcxTreeListNode *ANode, bool AValue);
    void MakeNodeVisible(const TcxTreeListNode *ANode);
    void SetNodeCheckState(TcxTreeListNode *ANode, Qt::CheckState AValue);

    // --- Order of siblings while no column is sorted: the data set's order
    // unless a subclass keeps its own (say, by a stored order field). Asked
    // again whenever the nodes are made; call RefreshNodeOrder when the own
    // order changed.
    virtual bool HasOwnNodeOrder() const { return false; }
    virtual bool NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const;
    void RefreshNodeOrder() { RequestRebuild(); }

    // --- In-place editing: the open editor's value is stored now (an editor
    // stays open when its value was refused).
    void PostEditValue();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    using QTreeView::edit;

    // The menu shown on a right click or the menu key (not owned; nullptr: none).
    QMenu *PopupMenu() const;
    void SetPopupMenu(QMenu *AValue);

    // --- Updates: column changes and rebuilds wait for the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    // --- What the tree shows, for drawing it elsewhere (the printed tree)
    // A cell as the tree paints it when it is not selected: its text,
    // picture, font and colours.
    virtual QStyleOptionViewItem CellViewOption(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const;
    // The check box in front of a node and its state; false when the node
    // shows none.
    virtual bool NodeCheckBox(const TcxTreeListNode *ANode, Qt::CheckState &AState) const;

    // The rectangle of a node's whole line in viewport coordinates (empty when not shown).
    QRect NodeLineRect(const TcxTreeListNode *ANode) const;
    // The model column the tree (indent, expand buttons, check boxes) is
    // drawn in: the first shown column in display order, 0 when none shows.
    int TreeColumn() const;
    TcxTreeListNode *NodeAt(const QPoint &AViewportPos) const;

    TcxTreeListDataModel *DataModel() const { return FModel; }

    TcxTreeListNotifyEvent OnSelectionChanged;
    TcxTreeListFocusedNodeChangedEvent OnFocusedNodeChanged;
    TcxTreeListNodeEvent OnNodeCheckChanged;
    // An in-place editor was opened on the node (the focused one).
    TcxTreeListNodeEvent OnEditing;

    // Told by the columns.
    void ColumnChanged(TcxTreeListColumn *AColumn);
    void ColumnSortChanged(TcxTreeListColumn *AColumn);
    void ColumnBindingChanged();
    void ColumnDestroyed(TcxTreeListColumn *AColumn);

protected:
    void currentChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious) override;
    void selectionChanged(const QItemSelection &ASelected, const QItemSelection &ADeselected) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    // A value the data set refused keeps its editor open with what was typed
    // (Return, Tab or leaving the cell); Escape still closes it.
    void commitData(QWidget *AEditor) override;
    bool edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent) override;
    void closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint) override;
    // A wider or narrower list gives the stretch column another width.
    bool viewportEvent(QEvent *AEvent) override;

private:
    void ApplyColumn(TcxTreeListColumn *AColumn);
    // Gives the stretch column the width the others leave.
    void StretchSection();
    void ApplySortIndicator();
    // The tree is drawn in the first shown column.
    void UpdateTreeColumn();
    void RequestRebuild();
    void SaveViewState();
    void RestoreViewState();
    void DataSetRowChanged(int ARecordIndex);
    void HeaderClicked(int ALogicalIndex);
    void SetAllExpanded(bool AValue);
    void FocusedNodeMaybeChanged();
    QList<TcxTreeListNode *> AllNodes() const;

    TcxTreeListDataModel *FModel;
    QList<TcxTreeListColumn *> FColumns;
    QList<TcxTreeListColumn *> FSortedColumns;
    TcxTreeListColumn *FStretchColumn = nullptr;
    QHash<QString, quint64> FSelectionStamps;   // key of a selected node -> when it was selected
    quint64 FSelectionClock = 0;
    QString FKeyField;
    QString FParentField;
    Variant FRootValue;
    bool FMultiSelect = false;
    bool FEditing = true;
    bool FCheckBoxes = false;
    bool FSorting = true;
    TcxDragMode FDragMode = TcxDragMode::dmManual;
    QPointer<QMenu> FPopupMenu;
    int FUpdateCount = 0;
    bool FRebuildPending = false;
    bool FColumnsPending = false;
    bool FSyncing = false;
    bool FRestoring = false;
    bool FEditRefused = false;
    bool FApplyingColumn = false;
    TcxTreeListNode *FLastFocused = nullptr;
    QString FLastFocusedKey;
    bool FHadFocusedNode = false;
    // Kept across a rebuild, by key.
    QSet<QString> FSavedExpanded;
    QList<QString> FSavedSelection;
    QString FSavedFocused;
    bool FSavedState = false;
};
