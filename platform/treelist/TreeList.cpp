/*
 * Presents a data set as a tree in a QTreeView whose model builds nodes from key and parent
 * fields. The list owns its column objects and keeps their widths, visibility and sort orders in
 * step with the header. Calls between BeginUpdate and EndUpdate only flag column work and
 * rebuilds, and the outermost EndUpdate runs each of them once. Around every model reset,
 * expansion, selection and focus are saved by key text and put back, because the nodes are
 * replaced. The focused node and the data set's current record follow each other. The FSyncing and
 * FRestoring flags stop each side from echoing the other's move.
 */
#include "platform/treelist/TreeList.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/grid/GridEditorFactory.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"

#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

// Used for the warning given when focus cannot move the data set.
Q_LOGGING_CATEGORY(lcTreeList, "qab.treelist")

TcxTreeList::TcxTreeList(QWidget *AParent, const QString &AName) : QTreeView(AParent)
{
    setObjectName(AName);
    // The model is a child of this list and exists before setModel, because every later call goes
    // through FModel.
    FModel = new TcxTreeListDataModel(this);
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setRootIsDecorated(true);
    // Editing starts only by clicking a cell that is already selected or by the edit key, not by a
    // double click.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Editors come from the shared grid factory, but only when the view's delegate is a
    // QStyledItemDelegate.
    if (auto *delegate = qobject_cast<QStyledItemDelegate *>(itemDelegate()))
        delegate->setItemEditorFactory(TcxGridEditorFactory::Sole());
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(10);
    connect(header(), &QHeaderView::sectionClicked, this, &TcxTreeList::HeaderClicked);
    connect(header(), &QHeaderView::sectionMoved, this, [this] { UpdateTreeColumn(); });
    connect(header(), &QHeaderView::sectionResized, this, [this](int ALogical, int, int ANewSize) {
        // FApplyingColumn marks resizes made by ApplyColumn or StretchSection, so they are not
        // stored back as the column's own width. A size of zero, as when hiding, is ignored too.
        if (FApplyingColumn || ANewSize <= 0)
            return;
        if (TcxTreeListColumn *column = FModel->ColumnAt(ALogical)) {
            // Stored as at least 10, matching the header's minimum section size.
            column->FWidth = std::max(ANewSize, 10);
            // Another column took or gave room: the stretch column follows.
            if (column != FStretchColumn)
                StretchSection();
        }
    });
    connect(FModel, &TcxTreeListDataModel::DataSetRowChanged, this, &TcxTreeList::DataSetRowChanged);
    // The save before a reset and the restore after it carry the view state across, by keys, to
    // the new nodes.
    connect(FModel, &QAbstractItemModel::modelAboutToBeReset, this, &TcxTreeList::SaveViewState);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TcxTreeList::RestoreViewState);
    // Rows placed anew keep their indexes, yet not their nodes.
    connect(FModel, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { FLastFocused = nullptr; });
    // The flag is read by closeEditor to keep the editor open after the model refuses a value.
    connect(FModel, &TcxTreeListDataModel::EditFailed, this, [this] { FEditRefused = true; });
    connect(FModel, &TcxTreeListDataModel::NodeCheckChanged, this, [this](TcxTreeListNode *ANode) {
        if (OnNodeCheckChanged)
            OnNodeCheckChanged(this, ANode);
    });
}

TcxTreeList::~TcxTreeList()
{
    // The callbacks are cleared and the data source detached, so nothing reaches the owner or the
    // data set while the list is torn down.
    OnSelectionChanged = nullptr;
    OnFocusedNodeChanged = nullptr;
    OnNodeCheckChanged = nullptr;
    FModel->SetDataSource(nullptr);
    // The columns tell the model as they go: they leave before it.
    const QList<TcxTreeListColumn *> columns = FColumns;
    qDeleteAll(columns);
}

// --- Columns

TcxTreeListColumn *TcxTreeList::CreateColumn(const QString &AName)
{
    // The column is owned by this list, and is in FColumns and known to the model before
    // ApplyColumn looks up its section.
    auto *column = new TcxTreeListColumn(this);
    column->setObjectName(AName);
    FColumns.append(column);
    FModel->ColumnAdded(column);
    ApplyColumn(column);
    return column;
}

void TcxTreeList::DeleteColumn(TcxTreeListColumn *AColumn)
{
    // Null and columns of another list are ignored.
    if (AColumn && FColumns.contains(AColumn))
        delete AColumn;
}

void TcxTreeList::DeleteAllColumns()
{
    BeginUpdate();
    // Inside an update, so column work and any rebuild requested along the way run once at
    // EndUpdate.
    const QList<TcxTreeListColumn *> columns = FColumns;
    qDeleteAll(columns);
    EndUpdate();
}

TcxTreeListColumn *TcxTreeList::Columns(int AIndex) const
{
    return AIndex >= 0 && AIndex < FColumns.size() ? FColumns.at(AIndex) : nullptr;
}

TcxTreeListColumn *TcxTreeList::ColumnByName(const QString &AName) const
{
    for (TcxTreeListColumn *column : FColumns)
        if (QString::localeAwareCompare(column->Name().toLower(), AName.toLower()) == 0)
            return column;
    return nullptr;
}

TcxTreeListColumn *TcxTreeList::ColumnByFieldName(const QString &AFieldName) const
{
    for (TcxTreeListColumn *column : FColumns)
        if (column->FieldName().compare(AFieldName, Qt::CaseInsensitive) == 0)
            return column;
    return nullptr;
}

QList<TcxTreeListColumn *> TcxTreeList::ColumnsByPosition() const
{
    QList<TcxTreeListColumn *> result;
    // The result follows the order the user sees in the header, not creation order. Sections with
    // no column are left out.
    for (int visual = 0; visual < header()->count(); ++visual)
        if (TcxTreeListColumn *column = FModel->ColumnAt(header()->logicalIndex(visual)))
            result.append(column);
    return result;
}

int TcxTreeList::VisibleColumnCount() const
{
    return static_cast<int>(
        std::count_if(FColumns.begin(), FColumns.end(), [](const TcxTreeListColumn *AColumn) { return AColumn->Visible(); }));
}

void TcxTreeList::ColumnChanged(TcxTreeListColumn *AColumn)
{
    ApplyColumn(AColumn);
}

void TcxTreeList::ApplyColumn(TcxTreeListColumn *AColumn)
{
    // During an update only the flag is set, and EndUpdate then applies every column.
    if (IsUpdating()) {
        FColumnsPending = true;
        return;
    }
    const int index = AColumn->ItemIndex();
    // A negative index means the column has no section yet, so there is nothing to show.
    if (index < 0)
        return;
    // Set so the sectionResized handler does not write this resize back into the column's width.
    FApplyingColumn = true;
    setColumnHidden(index, !AColumn->Visible());
    if (AColumn->Visible())
        header()->resizeSection(index, AColumn->Width());
    FApplyingColumn = false;
    // Hiding or showing a column can change which section is first visible, and so which one draws
    // the tree.
    UpdateTreeColumn();
    FModel->HeaderChanged();
    StretchSection();
}

void TcxTreeList::SetStretchColumn(TcxTreeListColumn *AColumn)
{
    // A column of another list counts as null, which clears the stretch column.
    if (AColumn && !FColumns.contains(AColumn))
        AColumn = nullptr;
    if (AColumn == FStretchColumn)
        return;
    TcxTreeListColumn *previous = FStretchColumn;
    FStretchColumn = AColumn;
    // The column given up shows at its own width again.
    if (previous)
        ApplyColumn(previous);
    StretchSection();
}

void TcxTreeList::StretchSection()
{
    TcxTreeListColumn *column = FStretchColumn;
    if (!column || !column->Visible() || IsUpdating())
        return;
    const int stretch = column->ItemIndex();
    const QHeaderView *sections = header();
    if (stretch < 0 || stretch >= sections->count() || sections->isSectionHidden(stretch))
        return;
    int others = 0;
    for (int i = 0; i < sections->count(); ++i)
        if (i != stretch && !sections->isSectionHidden(i))
            others += sections->sectionSize(i);
    // The stretch column fills what the other visible sections leave, but never goes below its own
    // width. With a viewport of 800, others of 300 and 200, and a width of 150, it shows at 300.
    // With a viewport of 400 it stays at 150.
    const int shown = std::max(column->Width(), viewport()->width() - others);
    if (sections->sectionSize(stretch) == shown)
        return;
    // The caller's flag value is put back rather than cleared, so a call from within ApplyColumn
    // is not disturbed.
    const bool applying = FApplyingColumn;
    FApplyingColumn = true;
    header()->resizeSection(stretch, shown);
    FApplyingColumn = applying;
}

bool TcxTreeList::viewportEvent(QEvent *AEvent)
{
    // The base class runs first, so the viewport already has its new width when the stretch is
    // computed.
    const bool result = QTreeView::viewportEvent(AEvent);
    if (AEvent->type() == QEvent::Resize)
        StretchSection();
    return result;
}

int TcxTreeList::TreeColumn() const
{
    // treePosition can be -1, which stands for column 0, so it is clamped.
    return std::max(treePosition(), 0);
}

void TcxTreeList::UpdateTreeColumn()
{
    const QHeaderView *sections = header();
    int column = 0;
    // The tree is drawn in the first visible section in visual order, or in logical 0 when every
    // section is hidden.
    for (int visual = 0; visual < sections->count(); ++visual) {
        const int logical = sections->logicalIndex(visual);
        if (!sections->isSectionHidden(logical)) {
            column = logical;
            break;
        }
    }
    if (treePosition() == column)
        return;
    setTreePosition(column);
    // The check boxes move with the tree.
    viewport()->update();
}

void TcxTreeList::ColumnSortChanged(TcxTreeListColumn *AColumn)
{
    // FSortedColumns keeps the order in which columns gained a sort order. Its first entry drives
    // the header indicator.
    if (AColumn->SortOrder() == TcxDataSortOrder::soNone)
        FSortedColumns.removeAll(AColumn);
    else if (!FSortedColumns.contains(AColumn))
        FSortedColumns.append(AColumn);
    ApplySortIndicator();
    RequestRebuild();
}

void TcxTreeList::ColumnBindingChanged()
{
    RequestRebuild();
}

void TcxTreeList::ColumnDestroyed(TcxTreeListColumn *AColumn)
{
    if (AColumn == FStretchColumn)
        FStretchColumn = nullptr;
    FColumns.removeAll(AColumn);
    // Only the loss of a sorted column needs the indicator redrawn and a rebuild.
    const bool wasSorted = FSortedColumns.removeAll(AColumn) > 0;
    FModel->ColumnRemoved(AColumn);
    if (wasSorted) {
        ApplySortIndicator();
        RequestRebuild();
    }
}

// --- Sorting

TcxTreeListColumn *TcxTreeList::SortedColumns(int AIndex) const
{
    return AIndex >= 0 && AIndex < FSortedColumns.size() ? FSortedColumns.at(AIndex) : nullptr;
}

void TcxTreeList::ClearSorting()
{
    if (FSortedColumns.isEmpty())
        return;
    for (TcxTreeListColumn *column : FSortedColumns)
        column->FSortOrder = TcxDataSortOrder::soNone;
    FSortedColumns.clear();
    ApplySortIndicator();
    RequestRebuild();
}

void TcxTreeList::ApplySortIndicator()
{
    TcxTreeListColumn *first = SortedColumns(0);
    // Only the first sorted column shows an indicator, even when several sort.
    header()->setSortIndicatorShown(first != nullptr);
    if (first)
        header()->setSortIndicator(first->ItemIndex(), first->SortOrder() == TcxDataSortOrder::soDescending
                                                            ? Qt::DescendingOrder
                                                            : Qt::AscendingOrder);
}

void TcxTreeList::HeaderClicked(int ALogicalIndex)
{
    TcxTreeListColumn *column = FModel->ColumnAt(ALogicalIndex);
    if (!FSorting || !column)
        return;
    // Ascending turns to descending. Descending and none both turn to ascending.
    const TcxDataSortOrder next =
        column->SortOrder() == TcxDataSortOrder::soAscending ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending;
    // Any rebuild requested by the sort changes below waits until EndUpdate, so one runs in all.
    BeginUpdate();
    // Without Shift the click replaces the sort. With Shift the column joins the others. A copy is
    // walked because SetSortOrder can change FSortedColumns.
    if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
        for (TcxTreeListColumn *other : QList<TcxTreeListColumn *>(FSortedColumns))
            if (other != column)
                other->SetSortOrder(TcxDataSortOrder::soNone);
    column->SetSortOrder(next);
    EndUpdate();
}

// --- Data binding

TDataSource *TcxTreeList::DataSource() const
{
    return FModel->DataSource();
}

void TcxTreeList::SetDataSource(TDataSource *AValue)
{
    FModel->SetDataSource(AValue);
}

TDataSet *TcxTreeList::DataSet() const
{
    return FModel->DataSet();
}

void TcxTreeList::SetKeyField(const QString &AValue)
{
    // Setting the same field again does not rebuild. SetRootValue, unlike this, always rebuilds.
    if (AValue == FKeyField)
        return;
    FKeyField = AValue;
    RequestRebuild();
}

void TcxTreeList::SetParentField(const QString &AValue)
{
    if (AValue == FParentField)
        return;
    FParentField = AValue;
    RequestRebuild();
}

void TcxTreeList::SetRootValue(const Variant &AValue)
{
    FRootValue = AValue;
    RequestRebuild();
}

void TcxTreeList::RequestRebuild()
{
    if (IsUpdating()) {
        FRebuildPending = true;
        return;
    }
    FModel->Rebuild();
}

// --- Options

void TcxTreeList::SetMultiSelect(bool AValue)
{
    FMultiSelect = AValue;
    setSelectionMode(AValue ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TcxTreeList::SetEditing(bool AValue)
{
    FEditing = AValue;
    viewport()->update();
}

void TcxTreeList::SetCheckBoxes(bool AValue)
{
    FCheckBoxes = AValue;
    viewport()->update();
}

void TcxTreeList::SetDragMode(TcxDragMode AValue)
{
    FDragMode = AValue;
    // Only the automatic mode lets the view start drags by itself.
    setDragEnabled(AValue == TcxDragMode::dmAutomatic);
}

// --- Nodes

TcxTreeListNode *TcxTreeList::Root() const
{
    return FModel->Root();
}

int TcxTreeList::Count() const
{
    return Root()->Count();
}

TcxTreeListNode *TcxTreeList::Items(int AIndex) const
{
    return Root()->Items(AIndex);
}

int TcxTreeList::AbsoluteCount() const
{
    return FModel->AbsoluteCount();
}

TcxTreeListNode *TcxTreeList::FindNodeByKeyValue(const Variant &AKey) const
{
    return FModel->FindNodeByKey(AKey);
}

TcxTreeListNode *TcxTreeList::NodeOfRecordIndex(int ARecordIndex) const
{
    return FModel->NodeOfRecord(ARecordIndex);
}

QList<TcxTreeListNode *> TcxTreeList::AllNodes() const
{
    QList<TcxTreeListNode *> result;
    result.reserve(AbsoluteCount());
    // Depth first through GetNext from the root's first child. The root itself is not included.
    for (TcxTreeListNode *node = Root()->GetFirstChild(); node; node = node->GetNext())
        result.append(node);
    return result;
}

void TcxTreeList::FullExpand()
{
    expandAll();
}

void TcxTreeList::FullCollapse()
{
    collapseAll();
}

bool TcxTreeList::NodeExpanded(const TcxTreeListNode *ANode) const
{
    const QModelIndex index = FModel->IndexOfNode(ANode);
    return index.isValid() && isExpanded(index);
}

void TcxTreeList::SetNodeExpanded(const TcxTreeListNode *ANode, bool AValue)
{
    const QModelIndex index = FModel->IndexOfNode(ANode);
    if (index.isValid())
        setExpanded(index, AValue);
}

void TcxTreeList::MakeNodeVisible(const TcxTreeListNode *ANode)
{
    const QModelIndex index = FModel->IndexOfNode(ANode);
    if (!index.isValid())
        return;
    // Each ancestor up to, but not including, the root is expanded, so the row can be scrolled
    // into view.
    for (const TcxTreeListNode *parent = ANode->Parent(); parent && !parent->IsRoot(); parent = parent->Parent())
        setExpanded(FModel->IndexOfNode(parent), true);
    scrollTo(index);
}

void TcxTreeList::SetNodeCheckState(TcxTreeListNode *ANode, Qt::CheckState AValue)
{
    FModel->SetNodeCheckState(ANode, AValue);
}

// --- Focus and selection

TcxTreeListNode *TcxTreeList::FocusedNode() const
{
    return FModel->NodeOfIndex(currentIndex());
}

void TcxTreeList::SetFocusedNode(TcxTreeListNode *ANode)
{
    if (!ANode) {
        // Null clears the current index and leaves the selection as it is.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    const QModelIndex index = FModel->IndexOfNode(ANode);
    if (!index.isValid())
        return;
    MakeNodeVisible(ANode);
    // The node becomes the whole selection as well as the focus.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QList<TcxTreeListNode *> TcxTreeList::SelectedNodes() const
{
    QList<TcxTreeListNode *> result;
    for (const QModelIndex &index : selectionModel()->selectedRows(0))
        if (TcxTreeListNode *node = FModel->NodeOfIndex(index))
            result.append(node);
    // Nodes are ordered by the moment they were selected. A node with no stamp gets the largest
    // value and goes last. The stable sort keeps view order among equal stamps. Stamps 7, none and
    // 3 give the order 3, 7, none.
    std::stable_sort(result.begin(), result.end(), [this](const TcxTreeListNode *A, const TcxTreeListNode *B) {
        return FSelectionStamps.value(TcxTreeListDataModel::KeyText(A->KeyValue()), ~quint64(0))
               < FSelectionStamps.value(TcxTreeListDataModel::KeyText(B->KeyValue()), ~quint64(0));
    });
    return result;
}

int TcxTreeList::SelectionCount() const
{
    // Counts rows without building and sorting the node list.
    return static_cast<int>(selectionModel()->selectedRows(0).size());
}

TcxTreeListNode *TcxTreeList::Selections(int AIndex) const
{
    // Builds and sorts the whole list on every call.
    const QList<TcxTreeListNode *> nodes = SelectedNodes();
    return AIndex >= 0 && AIndex < nodes.size() ? nodes.at(AIndex) : nullptr;
}

void TcxTreeList::ClearSelection()
{
    selectionModel()->clearSelection();
}

void TcxTreeList::SetNodeSelected(TcxTreeListNode *ANode, bool AValue)
{
    const QModelIndex index = FModel->IndexOfNode(ANode);
    if (!index.isValid())
        return;
    // Deselecting removes the row. Selecting adds to the selection when multiselect is on and
    // replaces it otherwise.
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::Rows;
    if (!AValue)
        command |= QItemSelectionModel::Deselect;
    else
        command |= FMultiSelect ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    selectionModel()->select(index, command);
}

bool TcxTreeList::NodeSelected(const TcxTreeListNode *ANode) const
{
    const QModelIndex index = FModel->IndexOfNode(ANode);
    return index.isValid() && selectionModel()->isRowSelected(index.row(), index.parent());
}

void TcxTreeList::currentChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious)
{
    QTreeView::currentChanged(ACurrent, APrevious);
    // Moves made by DataSetRowChanged, by a restore or during a rebuild do not move the data set
    // back.
    if (FSyncing || FRestoring || FModel->Rebuilding())
        return;
    TcxTreeListNode *node = FModel->NodeOfIndex(ACurrent);
    TDataSet *dataSet = DataSet();
    // RecNo counts from 1 and RecordIndex from 0. A node of record 4 calls SetRecNo(5), unless
    // RecNo is 5 already.
    if (node && dataSet && dataSet->Active() && dataSet->RecNo() - 1 != node->RecordIndex()) {
        try {
            dataSet->SetRecNo(node->RecordIndex() + 1);
        } catch (const Exception &error) {
            // The data set kept its row (a pending change it could not post):
            // the focus goes back to it.
            qCWarning(lcTreeList) << objectName() << "could not move to the record:" << error.Message();
            DataSetRowChanged(FModel->DataSetCurrentRecordIndex());
            return;
        }
    }
    FocusedNodeMaybeChanged();
}

void TcxTreeList::selectionChanged(const QItemSelection &ASelected, const QItemSelection &ADeselected)
{
    QTreeView::selectionChanged(ASelected, ADeselected);
    // A deselection lists every cell of a row, so only column 0 is counted. The stamp goes only
    // when the whole row is no longer selected.
    for (const QModelIndex &index : ADeselected.indexes())
        if (index.column() == 0)
            if (TcxTreeListNode *node = FModel->NodeOfIndex(index))
                if (!selectionModel()->isRowSelected(index.row(), index.parent()))
                    FSelectionStamps.remove(TcxTreeListDataModel::KeyText(node->KeyValue()));
    for (const QModelIndex &index : ASelected.indexes())
        if (index.column() == 0)
            if (TcxTreeListNode *node = FModel->NodeOfIndex(index)) {
                const QString key = TcxTreeListDataModel::KeyText(node->KeyValue());
                // An existing stamp is kept, so a row selected again keeps its place. The rising
                // clock puts later selections later.
                if (!FSelectionStamps.contains(key))
                    FSelectionStamps.insert(key, ++FSelectionClock);
            }
    // A restore reports nothing, as if the selection had not changed.
    if (!FRestoring && OnSelectionChanged)
        OnSelectionChanged(this);
}

void TcxTreeList::DataSetRowChanged(int ARecordIndex)
{
    TcxTreeListNode *node = FModel->NodeOfRecord(ARecordIndex);
    // A record with no node, for example one outside the tree, clears the focus.
    if (FocusedNode() != node) {
        FSyncing = true;
        if (node) {
            MakeNodeVisible(node);
            const QModelIndex current = currentIndex();
            // The current column is kept, so the focus stays in the same column as the row
            // changes.
            const QModelIndex index = FModel->IndexOfNode(node, current.isValid() ? current.column() : 0);
            // With one selected node the selection is the focus; with several
            // the data set's moves leave the user's selection alone.
            selectionModel()->setCurrentIndex(index, FMultiSelect ? QItemSelectionModel::NoUpdate
                                                                  : QItemSelectionModel::ClearAndSelect
                                                                        | QItemSelectionModel::Rows);
        } else {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        FSyncing = false;
    }
    // Runs even when no move was needed, so a focus that now rests on a different node object is
    // still reported.
    FocusedNodeMaybeChanged();
}

void TcxTreeList::FocusedNodeMaybeChanged()
{
    TcxTreeListNode *node = FocusedNode();
    const QString key = node ? TcxTreeListDataModel::KeyText(node->KeyValue()) : QString();
    // Both nulls count as the same. Nodes count as the same when the keys match and either the
    // node object is unchanged or FLastFocused was cleared by a layout change or rebuild. So a
    // rebuilt node with the old key is not reported as a change.
    const bool same = node ? FHadFocusedNode && key == FLastFocusedKey && (FLastFocused == node || !FLastFocused)
                           : !FHadFocusedNode;
    TcxTreeListNode *previous = FLastFocused;
    FLastFocused = node;
    FLastFocusedKey = key;
    FHadFocusedNode = node != nullptr;
    if (!same && OnFocusedNodeChanged)
        OnFocusedNodeChanged(this, previous, node);
}

// --- Keeping the view's state through a rebuild

void TcxTreeList::SaveViewState()
{
    // Keys are saved rather than node pointers, because the rebuild replaces every node. Only
    // expanded nodes with children are saved.
    FSavedExpanded.clear();
    FSavedSelection.clear();
    for (TcxTreeListNode *node : AllNodes())
        if (node->HasChildren() && NodeExpanded(node))
            FSavedExpanded.insert(TcxTreeListDataModel::KeyText(node->KeyValue()));
    for (TcxTreeListNode *node : SelectedNodes())
        FSavedSelection.append(TcxTreeListDataModel::KeyText(node->KeyValue()));
    TcxTreeListNode *focused = FocusedNode();
    FSavedFocused = focused ? TcxTreeListDataModel::KeyText(focused->KeyValue()) : QString();
    FSavedState = true;
    // The old nodes go with the rebuild.
    FLastFocused = nullptr;
}

void TcxTreeList::RestoreViewState()
{
    if (!FSavedState)
        return;
    // Cleared first, so a later reset that had no save does not restore twice.
    FSavedState = false;
    FRestoring = true;
    // Stamps are rebuilt in the saved order, which SelectedNodes sorted by stamp, so selection
    // order survives the rebuild.
    FSelectionStamps.clear();
    for (const QString &key : std::as_const(FSavedExpanded))
        if (TcxTreeListNode *node = FModel->FindNodeByKey(key))
            SetNodeExpanded(node, true);
    QItemSelection selection;
    for (const QString &key : std::as_const(FSavedSelection))
        if (TcxTreeListNode *node = FModel->FindNodeByKey(key)) {
            const QModelIndex index = FModel->IndexOfNode(node);
            FSelectionStamps.insert(key, ++FSelectionClock);
            selection.select(index, index);
        }
    // The whole selection is replaced in one call. Keys with no node after the rebuild drop out.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // When the data set has a current record, focus follows that record instead. The saved key is
    // used only when the data set has none.
    if (FModel->DataSetCurrentRecordIndex() < 0)
        if (TcxTreeListNode *node = FModel->FindNodeByKey(FSavedFocused))
            selectionModel()->setCurrentIndex(FModel->IndexOfNode(node), QItemSelectionModel::NoUpdate);
    FRestoring = false;
    FSavedExpanded.clear();
    FSavedSelection.clear();
}

// --- Own order and editing

bool TcxTreeList::NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const
{
    // Order by record index: a node of record 2 comes before one of record 5.
    return A->RecordIndex() < B->RecordIndex();
}

void TcxTreeList::PostEditValue()
{
    if (!IsEditing())
        return;
    // Only the editor at the current index is committed. With none there is nothing to do.
    QWidget *editor = indexWidget(currentIndex());
    if (!editor)
        return;
    // commitData clears FEditRefused before the model may set it again through EditFailed.
    // closeEditor then reads it.
    commitData(editor);
    // A refused value keeps the editor open, so that nothing typed is lost.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TcxTreeList::edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent)
{
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    const bool opened = QTreeView::edit(AIndex, ATrigger, AEvent);
    // OnEditing fires only on entering the editing state, not when edit is called while an editor
    // is already open.
    if (opened && !wasEditing && OnEditing && state() == QAbstractItemView::EditingState)
        if (TcxTreeListNode *node = FModel->NodeOfIndex(AIndex))
            OnEditing(this, node);
    return opened;
}

void TcxTreeList::commitData(QWidget *AEditor)
{
    FEditRefused = false;
    QTreeView::commitData(AEditor);
}

void TcxTreeList::closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint)
{
    const bool refused = FEditRefused;
    FEditRefused = false;
    // A refused value keeps the editor open, except when the hint is RevertModelCache, which still
    // closes it.
    if (refused && AHint != QAbstractItemDelegate::RevertModelCache)
        return;
    QTreeView::closeEditor(AEditor, AHint);
}

QMenu *TcxTreeList::PopupMenu() const
{
    return FPopupMenu;
}

void TcxTreeList::SetPopupMenu(QMenu *AValue)
{
    FPopupMenu = AValue;
}

void TcxTreeList::contextMenuEvent(QContextMenuEvent *AEvent)
{
    if (!FPopupMenu) {
        QTreeView::contextMenuEvent(AEvent);
        return;
    }
    // A right click on a node that is not selected focuses it first.
    if (AEvent->reason() == QContextMenuEvent::Mouse)
        if (TcxTreeListNode *node = NodeAt(AEvent->pos()); node && !NodeSelected(node))
            SetFocusedNode(node);
    FPopupMenu->popup(AEvent->globalPos());
    AEvent->accept();
}

// --- Updates

void TcxTreeList::BeginUpdate()
{
    // Calls nest. Painting is switched off only by the outermost BeginUpdate.
    if (FUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TcxTreeList::EndUpdate()
{
    // An EndUpdate with no matching BeginUpdate is ignored, and only the outermost one runs the
    // pending work.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    // Columns are applied before the rebuild, and painting comes back last, so the result is drawn
    // once.
    if (FColumnsPending) {
        FColumnsPending = false;
        for (TcxTreeListColumn *column : FColumns)
            ApplyColumn(column);
    }
    if (FRebuildPending) {
        FRebuildPending = false;
        FModel->Rebuild();
    }
    setUpdatesEnabled(true);
}

QRect TcxTreeList::NodeLineRect(const TcxTreeListNode *ANode) const
{
    const QRect rect = visualRect(FModel->IndexOfNode(ANode, TreeColumn()));
    // An invalid rect, as for a hidden row, gives an empty rect. Otherwise the line spans the
    // viewport's full width at the node's row.
    if (!rect.isValid())
        return QRect();
    return QRect(0, rect.top(), viewport()->width(), rect.height());
}

TcxTreeListNode *TcxTreeList::NodeAt(const QPoint &AViewportPos) const
{
    return FModel->NodeOfIndex(indexAt(AViewportPos));
}

QStyleOptionViewItem TcxTreeList::CellViewOption(const TcxTreeListNode *ANode, const TcxTreeListColumn *AColumn) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The selected and focus states are dropped, so the cell is described as drawn plainly.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (!ANode || !AColumn)
        return option;
    const QModelIndex index = FModel->IndexOfNode(ANode, AColumn->ItemIndex());
    option.index = index;
    option.text = index.data(Qt::DisplayRole).toString();
    if (!option.text.isEmpty())
        option.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant icon = index.data(Qt::DecorationRole);
    if (icon.canConvert<QIcon>()) {
        option.icon = icon.value<QIcon>();
        option.features |= QStyleOptionViewItem::HasDecoration;
    }
    return option;
}

bool TcxTreeList::NodeCheckBox(const TcxTreeListNode *ANode, Qt::CheckState &AState) const
{
    // No check box for null, for the root, or when check boxes are off. AState is left untouched
    // when the result is false.
    if (!ANode || ANode->IsRoot() || !FCheckBoxes)
        return false;
    AState = ANode->CheckState();
    return true;
}
