/*
 * Holds the state that grid views share: the items, the data model that reads records from the
 * data set, an optional group model placed over it, and the site widget that shows them. Layout
 * changes go through LayoutChanged. It waits for EndUpdate while BeginUpdate calls are open, and
 * otherwise calls the subclass's SyncSite. The site's current row sets the data set's record
 * number through SiteCurrentChanged, and the data set's row comes back through DataSetRowChanged,
 * with FSyncing keeping each from feeding the other. The selection is kept as bookmarks and keys
 * so that a reset of the rows can restore it.
 */
#include "platform/grid/GridView.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaObject>
#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QAbstractItemView>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

Q_LOGGING_CATEGORY(lcGridView, "qab.grid.view")

TcxCustomGridTableView::TcxCustomGridTableView(TcxGrid *AGrid, const QString &AName)
    : QObject(AGrid), FGrid(AGrid), FModel(new TcxGridDataModel(this))
{
    setObjectName(AName);
    connect(FModel, &TcxGridDataModel::DataSetRowChanged, this, &TcxCustomGridTableView::DataSetRowChanged);
    if (FGrid)
        FGrid->ViewCreated(this);
}

TcxCustomGridTableView::~TcxCustomGridTableView()
{
    if (FGrid)
        FGrid->ViewDestroyed(this);
    // The kind of view is gone already: what the model tells while it lets
    // its source go must not reach this view, whose handlers ask that kind.
    FModel->disconnect(this);
    FModel->SetDataSource(nullptr);
    // FClearing makes ItemDestroyed and LayoutChanged return at once while the items are deleted
    // below, so no item is removed from the lists or reported to the model one at a time.
    FClearing = true;
    const QList<TcxCustomGridTableItem *> items = FItems;
    FItems.clear();
    FSortedItems.clear();
    for (TcxCustomGridTableItem *item : items) {
        item->FGridView = nullptr;
        delete item;
    }
}

TcxCustomGridTableItem *TcxCustomGridTableView::Items(int AIndex) const
{
    // An index out of range yields nullptr.
    return AIndex >= 0 && AIndex < FItems.size() ? FItems.at(AIndex) : nullptr;
}

TcxCustomGridTableItem *TcxCustomGridTableView::FindItemByName(const QString &AName) const
{
    // Names compare without regard to case; the first match in item order wins.
    for (TcxCustomGridTableItem *item : FItems)
        if (item->objectName().compare(AName, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

TcxCustomGridTableItem *TcxCustomGridTableView::CreateItem(const QString &AName)
{
    // NewItem lets each kind of view make its own item type; the item is appended last, after
    // every existing item.
    TcxCustomGridTableItem *item = NewItem();
    item->setObjectName(AName);
    FItems.append(item);
    FModel->ItemAdded(item);
    LayoutChanged();
    return item;
}

void TcxCustomGridTableView::ClearItems()
{
    BeginUpdate();
    const QList<TcxCustomGridTableItem *> items = FItems;
    // The loop runs over a copy, since FItems may change while the items are deleted; BeginUpdate
    // and EndUpdate gather the layout changes into one SyncSite at the end.
    for (TcxCustomGridTableItem *item : items)
        delete item;
    EndUpdate();
}

void TcxCustomGridTableView::ItemDestroyed(TcxCustomGridTableItem *AItem)
{
    if (FClearing)
        return;
    FItems.removeAll(AItem);
    // Whether the item sorted is noted as it is removed; the sort is applied again only in that
    // case.
    const bool wasSorted = FSortedItems.removeAll(AItem) > 0;
    FModel->ItemRemoved(AItem);
    LayoutChanged();
    if (wasSorted)
        SortChanged();
}

void TcxCustomGridTableView::MoveItem(TcxCustomGridTableItem *AItem, int ANewIndex)
{
    const int from = static_cast<int>(FItems.indexOf(AItem));
    if (from < 0)
        return;
    // Example: with five items, ANewIndex 9 clamps to 4 and -2 clamps to 0; QList::move then
    // shifts the items between.
    ANewIndex = std::clamp(ANewIndex, 0, static_cast<int>(FItems.size()) - 1);
    if (from == ANewIndex)
        return;
    FItems.move(from, ANewIndex);
    LayoutChanged();
}

void TcxCustomGridTableView::BeginUpdate()
{
    // Only the outermost BeginUpdate stops painting; nested calls only count.
    if (FUpdateCount++ == 0 && Site())
        Site()->setUpdatesEnabled(false);
}

void TcxCustomGridTableView::EndUpdate()
{
    // An unmatched EndUpdate is ignored, so the count never goes below zero.
    if (FUpdateCount == 0)
        return;
    if (--FUpdateCount > 0)
        return;
    // The pending layout runs before painting is enabled again, so the site shows only its result.
    if (FLayoutPending) {
        FLayoutPending = false;
        SyncSite();
    }
    if (Site())
        Site()->setUpdatesEnabled(true);
}

void TcxCustomGridTableView::LayoutChanged()
{
    if (FClearing)
        return;
    // The model's header is told even while updating; only SyncSite waits.
    FModel->HeaderChanged();
    if (IsUpdating()) {
        FLayoutPending = true;
        return;
    }
    SyncSite();
}

void TcxCustomGridTableView::ItemBindingChanged()
{
    FModel->ItemBindingChanged();
}

TDataSource *TcxCustomGridTableView::DataSource() const
{
    return FModel->DataSource();
}

void TcxCustomGridTableView::SetDataSource(TDataSource *AValue)
{
    FModel->SetDataSource(AValue);
}

TDataSet *TcxCustomGridTableView::DataSet() const
{
    return FModel->DataSet();
}

void TcxCustomGridTableView::SetKeyFieldNames(const QString &AValue)
{
    FKeyFieldNames = AValue;
    FModel->ItemBindingChanged();
}

int TcxCustomGridTableView::RecordCount() const
{
    return FModel->RecordCount();
}

Variant TcxCustomGridTableView::RecordKey(int ARecordIndex) const
{
    return FModel->RecordKey(ARecordIndex);
}

TBookmark TcxCustomGridTableView::RecordBookmark(int ARecordIndex) const
{
    // An index out of range returns an empty bookmark without reaching the data set.
    if (ARecordIndex < 0 || ARecordIndex >= RecordCount())
        return TBookmark();
    return DataSet()->RowBookmark(ARecordIndex);
}

Variant TcxCustomGridTableView::RecordValue(int ARecordIndex, const TcxCustomGridTableItem *AItem) const
{
    return FModel->RecordValue(ARecordIndex, AItem);
}

QString TcxCustomGridTableView::RecordDisplayText(int ARecordIndex, TcxCustomGridTableItem *AItem) const
{
    return FModel->RecordDisplayText(ARecordIndex, AItem);
}

void TcxCustomGridTableView::InitSite(QAbstractItemView *ASite)
{
    // setModel gives the site a new selection model, so ConnectSiteSelection below must run after
    // it.
    ASite->setModel(FModel);
    ASite->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The site is filtered for keys and its viewport for the mouse; see eventFilter.
    ASite->installEventFilter(this);
    ASite->viewport()->installEventFilter(this);
    // The delegate tells how an edit ended after the site closed the editor
    // and took its value.
    connect(ASite->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint AHint) {
                // Only an edit ended with SubmitModelCache counts as submitted; a revert or a move
                // to the next cell does not.
                if (AHint == QAbstractItemDelegate::SubmitModelCache)
                    emit EditSubmitted();
            });
    ConnectSiteSelection();
    ApplySiteOptions();
}

void TcxCustomGridTableView::ConnectSiteSelection()
{
    // The old connections are cut first, since this runs again whenever the site gets a new model
    // and selection model.
    for (const QMetaObject::Connection &connection : std::as_const(FSiteConnections))
        disconnect(connection);
    FSiteConnections.clear();
    QAbstractItemView *site = Site();
    if (!site)
        return;
    FSiteConnections << connect(site->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                                [this](const QModelIndex &ACurrent, const QModelIndex &) {
                                    // A group row made current leaves the focused record as it
                                    // was.
                                    if (ACurrent.isValid() && IsGroupSiteRow(ACurrent.row()))
                                        return;
                                    SiteCurrentChanged(RecordOfSiteIndex(ACurrent));
                                });
    // The selected records, kept while the selection changes, so that when the
    // rows are read again as a whole (a new sort or filter, a reload) the same
    // records stay selected. A row inserted, removed or moved alone keeps the
    // selection through the site's own indexes and needs nothing of this.
    FSiteConnections << connect(site->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Rows that go take their place in the selection with them.
        if (FModel->ChangingRows())
            FSelectionMayGo = true;
        // FSelectionMayGo is read later by FollowRowsChange to put a highlight back. The kept list
        // is not rebuilt during a reset, while the selection empties. It is rebuilt only with key
        // fields, since restoring searches by key.
        if (!FResettingRows && !FKeyFieldNames.isEmpty()) {
            FKeptSelection.clear();
            const int count = RecordCount();
            // Rows at or past RecordCount are skipped, so each kept record has a bookmark and key
            // of a real record.
            for (int row : SelectedRecordIndexes())
                if (row < count)
                    FKeptSelection.append(TKeptRecord{RecordBookmark(row), RecordKey(row)});
        }
        emit SelectionChanged();
    });
    QAbstractItemModel *model = site->model();
    FSiteConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this, site] {
        FResettingRows = true;
        // Rows read anew may leave nothing of the selection. The records kept
        // count too: the site may have dropped its selection without a word
        // (a capital typed with Shift into the Filter box does).
        FSelectionMayGo = site->selectionModel()->hasSelection() || !FKeptSelection.isEmpty();
    });
    FSiteConnections << connect(model, &QAbstractItemModel::modelReset, this, [this] {
        FResettingRows = false;
        // The kept records are restored right after the reset, and FRowsReadAnew asks the next
        // FollowRowsChange to lay out and scroll.
        RestoreKeptSelection();
        FRowsReadAnew = true;
        // With groups the reset also rebuilt the group rows, so the current index is placed again
        // on the data set's record.
        if (FGroupModel)
            DataSetRowChanged(FModel->DataSetCurrentRecordIndex());
    });
}

void TcxCustomGridTableView::FollowRowsChange(int ARow)
{
    // Both flags are cleared on every call, so each reset or change of rows is followed once.
    const bool readAnew = std::exchange(FRowsReadAnew, false);
    const bool selectionMayHaveGone = std::exchange(FSelectionMayGo, false);
    if (!readAnew && !selectionMayHaveGone)
        return;
    QAbstractItemView *site = Site();
    // Example: with 10 records, ARow 10 or -1 returns here, the flags already cleared.
    if (!site || ARow < 0 || ARow >= RecordCount() || FModel->columnCount() == 0)
        return;
    // Nothing of the selection is left (the focused record filtered out,
    // deleted, or a list read anew without it): the highlight goes to the
    // record the list now stands on, as it would after a click there.
    if (selectionMayHaveGone && !site->selectionModel()->hasSelection())
        site->selectionModel()->select(SiteIndex(ARow, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Rows read anew are laid out when the events come round, so the view
    // scrolled to its current row against the rows it had before; laid out
    // now, the row shows.
    if (readAnew && site->isVisible()) {
        site->doItemsLayout();
        site->scrollTo(site->currentIndex());
    }
}

void TcxCustomGridTableView::RestoreKeptSelection()
{
    QAbstractItemView *site = Site();
    TDataSet *dataSet = DataSet();
    // Needs key field names, as records not found by bookmark are searched by key, and an active
    // data set for the bookmarks.
    if (FKeptSelection.isEmpty() || FKeyFieldNames.isEmpty() || !site || FModel->columnCount() == 0 || !dataSet
        || !dataSet->Active())
        return;
    // Each record where its bookmark finds it (a new order or filter keeps
    // the bookmarks); only records read anew are searched by key.
    QList<int> rows;
    QSet<QString> missing;
    for (const TKeptRecord &record : std::as_const(FKeptSelection)) {
        const int row = dataSet->BookmarkRecIndex(record.Bookmark);
        // A bookmark's row counts only while it still holds the kept key; otherwise that key joins
        // the ones to search.
        if (row >= 0 && RecordKey(row) == record.Key)
            rows.append(row);
        else
            missing.insert(record.Key.toString());
    }
    // One pass over all records, ending early once every missing key is found; keys compare as
    // strings, and a key found twice is taken once, at its first row.
    for (int row = 0, count = RecordCount(); !missing.isEmpty() && row < count; ++row)
        if (missing.remove(RecordKey(row).toString()))
            rows.append(row);
    QItemSelection selection;
    const int lastColumn = FModel->columnCount() - 1;
    // Each row is selected from its first to its last column, so the selection covers whole rows.
    for (int row : std::as_const(rows))
        selection.select(SiteIndex(row, 0), SiteIndex(row, lastColumn));
    if (!selection.isEmpty())
        site->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// --- Grouping

TcxCustomGridTableItem *TcxCustomGridTableView::GroupingItem() const
{
    TcxCustomGridTableItem *result = nullptr;
    // The item with the lowest non-negative GroupIndex leads, and a tie keeps the earlier item;
    // example: GroupIndex -1, 2, 0 picks the third.
    for (TcxCustomGridTableItem *item : FItems)
        if (item->GroupIndex() >= 0 && (!result || item->GroupIndex() < result->GroupIndex()))
            result = item;
    return result;
}

void TcxCustomGridTableView::GroupingChanged()
{
    QAbstractItemView *site = Site();
    if (!site)
        return;
    const bool grouped = GroupingItem() != nullptr;
    // Already grouped and holding a group model, or neither: only the groups are rebuilt.
    if (grouped == (FGroupModel != nullptr)) {
        RefreshGroups();
        return;
    }
    // The site's setModel makes a new selection model, so the old one is deleted here and the
    // selection handlers connect again.
    QItemSelectionModel *oldSelection = site->selectionModel();
    if (grouped) {
        FGroupModel = new TcxGridGroupModel(this, FModel);
        site->setModel(FGroupModel);
    } else {
        site->setModel(FModel);
        delete FGroupModel;
        FGroupModel = nullptr;
    }
    delete oldSelection;
    ConnectSiteSelection();
    ApplySiteOptions();
    LayoutChanged();
    // The current index goes back to the data set's record among the new model's rows.
    DataSetRowChanged(FModel->DataSetCurrentRecordIndex());
}

void TcxCustomGridTableView::SetGroupStyleFont(const QFont &AFont)
{
    FHasGroupStyleFont = true;
    FGroupStyleFont = AFont;
    if (Site())
        Site()->viewport()->update();
}

void TcxCustomGridTableView::SetSelectionStyleFont(const QFont &AFont)
{
    FHasSelectionStyleFont = true;
    FSelectionStyleFont = AFont;
    if (Site())
        Site()->viewport()->update();
}

QStringList TcxCustomGridTableView::GroupTexts() const
{
    QStringList result;
    if (!FGroupModel)
        return result;
    // One caption per group row, read from the group model's text column in row order.
    for (int row : FGroupModel->GroupRows())
        result.append(FGroupModel->data(FGroupModel->index(row, FGroupModel->GroupTextColumn())).toString());
    return result;
}

void TcxCustomGridTableView::RefreshGroups()
{
    if (FGroupModel)
        FGroupModel->Rebuild();
}

int TcxCustomGridTableView::SiteRowOfRecord(int ARecordIndex) const
{
    // Without groups, site rows and record indexes are the same numbers.
    return FGroupModel ? FGroupModel->RowOfRecord(ARecordIndex) : ARecordIndex;
}

int TcxCustomGridTableView::RecordOfSiteRow(int ASiteRow) const
{
    return FGroupModel ? FGroupModel->RecordOfRow(ASiteRow) : ASiteRow;
}

bool TcxCustomGridTableView::IsGroupSiteRow(int ASiteRow) const
{
    return FGroupModel && FGroupModel->IsGroupRow(ASiteRow);
}

QModelIndex TcxCustomGridTableView::SiteIndex(int ARecordIndex, int AColumn) const
{
    if (!FGroupModel)
        return FModel->index(ARecordIndex, AColumn);
    return FGroupModel->index(FGroupModel->RowOfRecord(ARecordIndex), AColumn);
}

void TcxCustomGridTableView::ApplySiteOptions()
{
    QAbstractItemView *site = Site();
    if (!site)
        return;
    site->setSelectionMode(FMultiSelect ? QAbstractItemView::ExtendedSelection
                                        : QAbstractItemView::SingleSelection);
    // Cells edit only with both editing and cell selection on; otherwise the site gets no edit
    // triggers.
    const bool editable = FEditing && FCellSelect;
    FModel->SetEditable(editable);
    site->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                         | QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    const bool drag = FDragMode == TcxDragMode::dmAutomatic;
    FModel->SetDragEnabled(drag);
    site->setDragEnabled(drag);
    // Automatic drag lets records be dragged out only; drops onto the site stay off.
    site->setDragDropMode(drag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void TcxCustomGridTableView::SetMultiSelect(bool AValue)
{
    FMultiSelect = AValue;
    ApplySiteOptions();
}

void TcxCustomGridTableView::SetEditing(bool AValue)
{
    FEditing = AValue;
    ApplySiteOptions();
}

void TcxCustomGridTableView::SetCellSelect(bool AValue)
{
    FCellSelect = AValue;
    ApplySiteOptions();
}

void TcxCustomGridTableView::SetDragMode(TcxDragMode AValue)
{
    FDragMode = AValue;
    ApplySiteOptions();
}

// --- Focus

void TcxCustomGridTableView::SetFocused(int AValue)
{
    // An equal value emits nothing, so FocusedRecordChanged fires only on a real change, carrying
    // the old and new index.
    if (AValue == FFocusedRecordIndex)
        return;
    const int previous = FFocusedRecordIndex;
    FFocusedRecordIndex = AValue;
    emit FocusedRecordChanged(previous, AValue);
}

void TcxCustomGridTableView::SetFocusedRecordIndex(int AValue)
{
    if (AValue < 0 || AValue >= RecordCount() || !Site())
        return;
    // NoUpdate moves the current index without touching the selection; currentRowChanged then
    // reaches SiteCurrentChanged, which moves the data set.
    Site()->selectionModel()->setCurrentIndex(SiteIndex(AValue, 0), QItemSelectionModel::NoUpdate);
}

void TcxCustomGridTableView::SiteCurrentChanged(int ARow)
{
    // Ignored while DataSetRowChanged moves the site itself or while the model changes rows, so
    // neither sends the data set to a row it already stands on.
    if (FSyncing || FModel->ChangingRows())
        return;
    // The jump flag is taken and cleared here, so it applies to this move only.
    const bool jumped = std::exchange(FJumpKeyPressed, false);
    TDataSet *dataSet = DataSet();
    // Data set record numbers count from 1: site row 4 is RecNo 5.
    if (ARow >= 0 && dataSet && dataSet->Active() && dataSet->RecNo() - 1 != ARow) {
        try {
            dataSet->SetRecNo(ARow + 1);
        } catch (const Exception &error) {
            // The data set kept its row (a pending change it could not post):
            // the focus goes back to it, and so does the highlight, which
            // the click or key that asked for the move may still put on the
            // other record; then the error is told (an abort has said why).
            qCWarning(lcGridView) << objectName() << "could not move to the record:" << error.Message();
            DataSetRowChanged(FModel->DataSetCurrentRecordIndex());
            const QString message = dynamic_cast<const EAbort *>(&error) ? QString() : error.Message();
            // Queued, so it runs after the site has finished handling the click or key that asked
            // for the move.
            QMetaObject::invokeMethod(
                this,
                [this, message] {
                    const int focused = FFocusedRecordIndex;
                    if (Site() && focused >= 0 && FModel->columnCount() > 0
                        && SelectedRecordIndexes() != QList<int>{focused})
                        Site()->selectionModel()->select(SiteIndex(focused, 0), QItemSelectionModel::ClearAndSelect
                                                                                     | QItemSelectionModel::Rows);
                    if (!message.isEmpty())
                        emit RecordMoveFailed(message);
                },
                Qt::QueuedConnection);
            return;
        }
    }
    // A jump key held with Ctrl: Qt moves only the current row; the
    // selection goes with it, as it does without Ctrl.
    if (jumped && ARow >= 0 && FModel->columnCount() > 0)
        Site()->selectionModel()->select(SiteIndex(ARow, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SetFocused(ARow);
}

void TcxCustomGridTableView::DataSetRowChanged(int ARow)
{
    if (QAbstractItemView *site = Site()) {
        const QModelIndex current = site->currentIndex();
        // The site moves only when it does not already show the record, and keeps its current
        // column where there is one.
        if (!current.isValid() || RecordOfSiteIndex(current) != ARow) {
            FSyncing = true;
            const int column = current.isValid() ? current.column() : 0;
            // A negative row clears the current index.
            site->selectionModel()->setCurrentIndex(ARow >= 0 ? SiteIndex(ARow, column) : QModelIndex(),
                                                    QItemSelectionModel::NoUpdate);
            FSyncing = false;
        }
    }
    // FollowRowsChange runs before SetFocused, so the highlight and layout are back in place
    // before listeners hear of the new focus.
    FollowRowsChange(ARow);
    SetFocused(ARow);
}

// --- Selection

int TcxCustomGridTableView::SelectedRecordCount() const
{
    return static_cast<int>(SelectedRecordIndexes().size());
}

QList<int> TcxCustomGridTableView::SelectedRecordIndexes() const
{
    // std::set drops the duplicates that overlapping ranges and several cells of one row give, and
    // keeps the indexes ascending; group rows map to -1 and are left out.
    std::set<int> rows;
    if (Site())
        for (const QItemSelectionRange &range : Site()->selectionModel()->selection())
            for (int row = range.top(); row <= range.bottom(); ++row)
                if (const int record = RecordOfSiteRow(row); record >= 0)
                    rows.insert(record);
    return QList<int>(rows.begin(), rows.end());
}

bool TcxCustomGridTableView::IsRecordSelected(int ARecordIndex) const
{
    // isRowSelected needs every column of the row selected, which selecting by rows gives.
    return Site() && ARecordIndex >= 0 && ARecordIndex < RecordCount()
           && Site()->selectionModel()->isRowSelected(SiteRowOfRecord(ARecordIndex), QModelIndex());
}

void TcxCustomGridTableView::SelectRecord(int ARecordIndex, bool ASelect)
{
    if (!Site() || ARecordIndex < 0 || ARecordIndex >= RecordCount() || FModel->columnCount() == 0)
        return;
    // With single selection, selecting a record clears the others first; deselecting never clears.
    if (ASelect && !FMultiSelect)
        Site()->selectionModel()->clearSelection();
    Site()->selectionModel()->select(SiteIndex(ARecordIndex, 0),
                                     (ASelect ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                         | QItemSelectionModel::Rows);
}

void TcxCustomGridTableView::ClearSelection()
{
    if (Site())
        Site()->selectionModel()->clearSelection();
}

void TcxCustomGridTableView::SelectAll()
{
    if (!Site() || RecordCount() == 0 || FModel->columnCount() == 0)
        return;
    if (!FMultiSelect) {
        // Without multi-select, selecting all picks the focused record, or the first one when none
        // is focused.
        SelectRecord(std::max(FFocusedRecordIndex, 0));
        return;
    }
    if (FGroupModel) {
        // With groups the records lie between group rows, so each record's row is added on its own
        // and group rows stay out.
        QItemSelection selection;
        for (int record = 0, count = RecordCount(); record < count; ++record)
            selection.select(SiteIndex(record, 0), SiteIndex(record, FModel->columnCount() - 1));
        Site()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // Without groups one range covers every cell from the first to the last record.
    Site()->selectionModel()->select(
        QItemSelection(FModel->index(0, 0), FModel->index(RecordCount() - 1, FModel->columnCount() - 1)),
        QItemSelectionModel::ClearAndSelect);
}

QList<TBookmark> TcxCustomGridTableView::SelectedBookmarks() const
{
    QList<TBookmark> result;
    for (int row : SelectedRecordIndexes())
        result.append(RecordBookmark(row));
    return result;
}

QList<Variant> TcxCustomGridTableView::SelectedRecordKeys() const
{
    QList<Variant> result;
    for (int row : SelectedRecordIndexes())
        result.append(RecordKey(row));
    return result;
}

// --- Sorting

void TcxCustomGridTableView::ItemSortOrderChanged(TcxCustomGridTableItem *AItem)
{
    // FSortedItems keeps the order in which items were first sorted, which is the order of the
    // sort fields handed to the data set.
    if (AItem->SortOrder() == TcxDataSortOrder::soNone)
        FSortedItems.removeAll(AItem);
    else if (!FSortedItems.contains(AItem))
        FSortedItems.append(AItem);
    SortChanged();
}

void TcxCustomGridTableView::ClearSorting()
{
    if (FSortedItems.isEmpty())
        return;
    const QList<TcxCustomGridTableItem *> sorted = FSortedItems;
    FSortedItems.clear();
    // Orders are set on the field, not through SetSortOrder, and one SortChanged follows for all
    // of them.
    for (TcxCustomGridTableItem *item : sorted)
        item->FSortOrder = TcxDataSortOrder::soNone;
    SortChanged();
}

void TcxCustomGridTableView::SortByItem(TcxCustomGridTableItem *AItem, bool AAdd, bool ARemove)
{
    if (!AItem || !AItem->Options()->Sorting())
        return;
    // Ascending turns to descending, and descending or none turns to ascending.
    const auto turned = AItem->SortOrder() == TcxDataSortOrder::soAscending ? TcxDataSortOrder::soDescending
                                                                           : TcxDataSortOrder::soAscending;
    // One report for the whole click.
    FSortBatch = true;
    if (ARemove) {
        AItem->SetSortOrder(TcxDataSortOrder::soNone);
    } else if (AAdd) {
        AItem->SetSortOrder(turned);
    } else {
        // A plain click on the only sorted item flips its direction; on any other, all sorting is
        // cleared and this item sorts ascending. Example: sorted by A alone, clicking A gives A
        // descending; sorted by A and B, clicking A gives A ascending alone.
        const bool onlyOne = FSortedItems.size() == 1 && FSortedItems.front() == AItem;
        ClearSorting();
        AItem->SetSortOrder(onlyOne ? turned : TcxDataSortOrder::soAscending);
    }
    FSortBatch = false;
    SortChanged();
}

void TcxCustomGridTableView::SortChanged()
{
    if (FSortBatch)
        return;
    LayoutChanged();
    // In grid mode the data set is not sorted again here.
    if (!FGridMode)
        ApplySortToDataSet();
    emit SortingChanged();
}

void TcxCustomGridTableView::ApplySortToDataSet()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active())
        return;
    TSortFields fields;
    // Items without a field name, or whose field the data set lacks, are left out of the sort.
    for (TcxCustomGridTableItem *item : std::as_const(FSortedItems))
        if (!item->FieldName().isEmpty() && dataSet->FindField(item->FieldName()))
            fields.append(TSortField{item->FieldName(), item->SortOrder() == TcxDataSortOrder::soDescending, true});
    try {
        if (fields.isEmpty())
            dataSet->ClearSort();
        else
            dataSet->SetSortFields(fields);
    } catch (const Exception &error) {
        // A failed sort is only logged; the items keep the orders they were given.
        qCWarning(lcGridView) << objectName() << "could not sort its records:" << error.Message();
    }
}

// --- Mouse and keys

bool TcxCustomGridTableView::IsCtrlJumpKey(const QKeyEvent *AEvent)
{
    // Ctrl with the arrows keeps moving the current row alone, so that rows
    // can be picked one by one with Ctrl+Space.
    if ((AEvent->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    // The modifier test above lets only Ctrl through, with or without the keypad flag, so
    // Ctrl+Shift+End is no jump key.
    switch (AEvent->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

void TcxCustomGridTableView::LetClickEdit(const QMouseEvent *AEvent)
{
    QAbstractItemView *site = Site();
    const QAbstractItemView::EditTriggers triggers = site->editTriggers();
    if (triggers == QAbstractItemView::NoEditTriggers)
        return;
    // The site edits a cell clicked on a selected record when the button
    // comes up, and then keeps the selection as it was.
    const int record = RecordOfSiteIndex(site->indexAt(AEvent->position().toPoint()));
    // Only a plain left click on one record of a selection of several turns SelectedClicked off,
    // so that click narrows the selection instead of editing; any other press puts the trigger
    // back on.
    const bool reduces = AEvent->button() == Qt::LeftButton && AEvent->modifiers() == Qt::NoModifier
                         && record >= 0 && IsRecordSelected(record) && SelectedRecordCount() > 1;
    site->setEditTriggers(QAbstractItemView::EditTriggers(triggers).setFlag(QAbstractItemView::SelectedClicked,
                                                                            !reduces));
}

TcxCustomGridTableItem *TcxCustomGridTableView::ItemAt(const QPoint &APos) const
{
    return Site() ? FModel->ItemOfColumn(Site()->indexAt(APos).column()) : nullptr;
}

bool TcxCustomGridTableView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    QAbstractItemView *site = Site();
    if (site && AWatched == site->viewport()) {
        if (AEvent->type() == QEvent::MouseButtonPress) {
            // A mouse press ends any jump key state, so the next current-row change is not taken
            // for a jump.
            FJumpKeyPressed = false;
            auto *mouse = static_cast<QMouseEvent *>(AEvent);
            emit MouseDown(mouse, RecordOfSiteIndex(site->indexAt(mouse->position().toPoint())) >= 0);
            // A group row takes neither the focus nor a place in the selection.
            if (IsGroupSiteRow(site->indexAt(mouse->position().toPoint()).row()))
                return true;
            // Reached only for presses outside group rows, which return above so the site never
            // sees them.
            LetClickEdit(mouse);
        } else if (AEvent->type() == QEvent::MouseButtonDblClick) {
            auto *mouse = static_cast<QMouseEvent *>(AEvent);
            const QPoint pos = mouse->position().toPoint();
            const QModelIndex index = site->indexAt(pos);
            const int record = RecordOfSiteIndex(index);
            emit MouseDown(mouse, record >= 0);
            if (record >= 0)
                emit CellDblClick(record, ItemAt(pos), mouse->button(), mouse->modifiers());
            else if (IsGroupSiteRow(index.row()))
                return true;
        }
    } else if (site && AWatched == site && AEvent->type() == QEvent::KeyPress) {
        // Set for the key press it comes with (the site handles it right
        // after this filter); the next key event clears it.
        auto *key = static_cast<QKeyEvent *>(AEvent);
        FJumpKeyPressed = FMultiSelect && IsCtrlJumpKey(key);
        // A key an in-place editor left to its parents (the Enter that ends
        // the edit) belongs to the edit, not to the records.
        const QWidget *focused = site->window()->focusWidget();
        // KeyDown is emitted when the site itself or a widget outside it has the focus, not when
        // an editor inside the site has it.
        if (!focused || focused == site || !site->isAncestorOf(focused))
            emit KeyDown(key);
    } else if (site && AWatched == site
               && (AEvent->type() == QEvent::KeyRelease || AEvent->type() == QEvent::ShortcutOverride)) {
        FJumpKeyPressed = false;
    }
    // Every other event passes on; the filter stops only presses and double clicks on group rows.
    return QObject::eventFilter(AWatched, AEvent);
}
