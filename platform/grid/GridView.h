#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/grid/GridTypes.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtWidgets/QStyleOptionViewItem>

#include <functional>

class QAbstractItemView;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGrid;
class TcxGridDataModel;
class TcxGridGroupModel;
class TDataSet;
class TDataSource;

// Paints one cell (table view) or one card row (card view) in place of the
// view; answers true when it painted, false to let the view paint.
using TcxCustomDrawCellEvent =
    std::function<bool(TcxCustomGridTableView *AView, QPainter *APainter, const QStyleOptionViewItem &AOption,
                       int ARecordIndex, TcxCustomGridTableItem *AItem)>;

// Orders two records of a grouped view by its grouping item: below 0 when
// the first comes first, 0 when both belong to one group.
using TcxDataControllerCompareEvent =
    std::function<int(TcxCustomGridTableView *AView, int ARecordIndex1, int ARecordIndex2,
                      TcxCustomGridTableItem *AItem)>;

// The base of the grid's views: a list of items over the rows of a data
// source, with a focused record, a selection, a sort of several items, an
// update bracket, the options that switch editing, cell selection, multiple
// selection and dragging, and the signals a page listens to. A record is a
// visible row of the data set, numbered from 0 (its record index); the
// focused record follows the data set's current row and moves it. Each view
// shows itself through one widget (Site) that its grid hosts.
class TcxCustomGridTableView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE SetMultiSelect)
    Q_PROPERTY(bool Editing READ Editing WRITE SetEditing)
    Q_PROPERTY(bool CellSelect READ CellSelect WRITE SetCellSelect)
    Q_PROPERTY(bool GridMode READ GridMode WRITE SetGridMode)
    Q_PROPERTY(QString KeyFieldNames READ KeyFieldNames WRITE SetKeyFieldNames)

public:
    ~TcxCustomGridTableView() override;

    TcxGrid *Grid() const { return FGrid; }
    // The widget that shows the view.
    virtual QAbstractItemView *Site() const = 0;

    // --- Items, in their order (Index)
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    // nullptr outside 0..ItemCount-1.
    TcxCustomGridTableItem *Items(int AIndex) const;
    // Names compare without regard to letter case; nullptr when none.
    TcxCustomGridTableItem *FindItemByName(const QString &AName) const;
    int IndexOfItem(const TcxCustomGridTableItem *AItem) const { return FItems.indexOf(AItem); }
    // A new item of the view's kind, appended and named AName.
    TcxCustomGridTableItem *CreateItem(const QString &AName = QString());
    void ClearItems();

    // --- Update bracket: changes inside show once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return FUpdateCount > 0; }

    // --- Data. The source is not owned and must outlive the view or be
    // detached first.
    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *AValue);
    TDataSet *DataSet() const;
    const QString &KeyFieldNames() const { return FKeyFieldNames; }
    void SetKeyFieldNames(const QString &AValue);
    // Rows loaded on demand and sorted by the owner of the data set: in grid
    // mode a sort chosen in the view only changes the items' sort and is
    // reported (SortingChanged); outside it the view sorts the data set.
    bool GridMode() const { return FGridMode; }
    void SetGridMode(bool AValue) { FGridMode = AValue; }
    int RecordCount() const;
    Variant RecordKey(int ARecordIndex) const;
    // Empty outside the records.
    TBookmark RecordBookmark(int ARecordIndex) const;
    Variant RecordValue(int ARecordIndex, const TcxCustomGridTableItem *AItem) const;
    QString RecordDisplayText(int ARecordIndex, TcxCustomGridTableItem *AItem) const;

    // --- Focus and selection
    // -1 when no record is focused.
    int FocusedRecordIndex() const { return FFocusedRecordIndex; }
    // Moves the data set's current row there (a refused move leaves the
    // focus where it was); -1 or an index outside the records does nothing.
    void SetFocusedRecordIndex(int AValue);
    bool HasFocusedRecord() const { return FFocusedRecordIndex >= 0; }
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool AValue);
    int SelectedRecordCount() const;
    // In record order.
    QList<int> SelectedRecordIndexes() const;
    bool IsRecordSelected(int ARecordIndex) const;
    void SelectRecord(int ARecordIndex, bool ASelect = true);
    void ClearSelection();
    void SelectAll();
    QList<TBookmark> SelectedBookmarks() const;
    QList<Variant> SelectedRecordKeys() const;

    // --- Sorting, several items in sort order
    QList<TcxCustomGridTableItem *> SortedItems() const { return FSortedItems; }
    int SortedItemCount() const { return static_cast<int>(FSortedItems.size()); }
    void ClearSorting();
    // What a click on an item's header does: alone (AAdd false), the item
    // becomes the only sorted one, ascending, or turns to the other direction
    // when it already was the only one; added (Shift held), it joins the sort
    // at its end or turns to the other direction; ARemove (Ctrl held) takes it
    // out of the sort. Nothing for an item whose Sorting option is off.
    void SortByItem(TcxCustomGridTableItem *AItem, bool AAdd, bool ARemove = false);

    // --- Options
    // In-place editing of the cells (each item's Editing option also counts).
    bool Editing() const { return FEditing; }
    void SetEditing(bool AValue);
    // A focused cell inside the focused record; off selects whole records only.
    bool CellSelect() const { return FCellSelect; }
    void SetCellSelect(bool AValue);
    TcxDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TcxDragMode AValue);

    TcxCustomDrawCellEvent OnCustomDrawCell;

    // --- Grouping: an item with a group index (TcxCustomGridTableItem::
    // SetGroupIndex) groups the records by its values. Each group shows
    // under a group row that carries the item's display text of its first
    // record; groups are always expanded and their rows are never selected
    // or focused. The groups, and the records inside the order of the data
    // set, follow OnDataControllerCompare (else the item's values).
    // The grouping item (the lowest group index), nullptr when none.
    TcxCustomGridTableItem *GroupingItem() const;
    bool IsGrouped() const { return FGroupModel != nullptr; }
    TcxDataControllerCompareEvent OnDataControllerCompare;
    // The font of the group rows (the view's font when not set).
    bool HasGroupStyleFont() const { return FHasGroupStyleFont; }
    QFont GroupStyleFont() const { return FGroupStyleFont; }
    void SetGroupStyleFont(const QFont &AFont);
    // The font of the selected records' cells (their own font when not
    // set); the model gives it as their font role.
    bool HasSelectionStyleFont() const { return FHasSelectionStyleFont; }
    QFont SelectionStyleFont() const { return FSelectionStyleFont; }
    void SetSelectionStyleFont(const QFont &AFont);
    // The groups as shown: their texts in order.
    QStringList GroupTexts() const;
    // Builds the groups again (after a compare hook or a text changed).
    void RefreshGroups();

    // --- Rows of the site: a record's row, and the record of a row (-1 for
    // a group row); the same numbers while the view is not grouped.
    int SiteRowOfRecord(int ARecordIndex) const;
    int RecordOfSiteRow(int ASiteRow) const;
    bool IsGroupSiteRow(int ASiteRow) const;
    QModelIndex SiteIndex(int ARecordIndex, int AColumn) const;
    // The record of a site index, -1 for none or a group row.
    int RecordOfSiteIndex(const QModelIndex &AIndex) const { return AIndex.isValid() ? RecordOfSiteRow(AIndex.row()) : -1; }

    TcxGridDataModel *Model() const { return FModel; }

signals:
    void FocusedRecordChanged(int APrevFocusedRecordIndex, int AFocusedRecordIndex);
    void SelectionChanged();
    // A double click on a record; AItem is the item under the pointer when
    // the view knows it.
    void CellDblClick(int ARecordIndex, TcxCustomGridTableItem *AItem, Qt::MouseButton AButton,
                      Qt::KeyboardModifiers AModifiers);
    // A key pressed on the view; keys typed into an in-place editor are the
    // editor's and do not come here.
    void KeyDown(QKeyEvent *AEvent);
    // Enter ended an in-place edit: the value is in the record, which is
    // still to be posted.
    void EditSubmitted();
    // The focus could not move to another record: the data set kept its row
    // for an error it raised (an abort has said why itself, and is not
    // told here). The focus and the highlight stay.
    void RecordMoveFailed(const QString &AMessage);
    // A mouse button went down; AHitRecord is false on empty space.
    void MouseDown(QMouseEvent *AEvent, bool AHitRecord);
    void SortingChanged();

protected:
    TcxCustomGridTableView(TcxGrid *AGrid, const QString &AName);

    // A new item of the view's class.
    virtual TcxCustomGridTableItem *NewItem() = 0;
    // Shows the items' order, widths and visibility on the site.
    virtual void SyncSite() = 0;
    // Hooks the site's selection, focus, mouse and keys (derived constructors call it).
    void InitSite(QAbstractItemView *ASite);
    // The items' layout changed: shown now or at the end of the update bracket.
    void LayoutChanged();
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    // The item under a point of the site's viewport, when the view knows it.
    virtual TcxCustomGridTableItem *ItemAt(const QPoint &APos) const;

    QList<TcxCustomGridTableItem *> &ItemList() { return FItems; }
    bool FSyncing = false;

private:
    friend class TcxCustomGridTableItem;

    void ItemDestroyed(TcxCustomGridTableItem *AItem);
    void MoveItem(TcxCustomGridTableItem *AItem, int ANewIndex);
    void ItemSortOrderChanged(TcxCustomGridTableItem *AItem);
    void ItemBindingChanged();
    void SortChanged();
    void ApplySortToDataSet();
    void ApplySiteOptions();
    void SiteCurrentChanged(int ARow);
    void DataSetRowChanged(int ARow);
    // After rows went or were read anew, with ARow the record now focused:
    // a selection they left empty takes that record, and rows read anew
    // scroll it into view.
    void FollowRowsChange(int ARow);
    // Home, End, Page Up or Page Down with Ctrl alone.
    static bool IsCtrlJumpKey(const QKeyEvent *AEvent);
    // Before the site takes a mouse button down: a plain click on a record
    // inside a selection of several makes it the only one selected and
    // edits nothing; a click on the one selected record edits its cell.
    void LetClickEdit(const QMouseEvent *AEvent);
    void SetFocused(int AValue);
    // The selection model's connections, made again when the site's model changes.
    void ConnectSiteSelection();
    void GroupingChanged();
    void RestoreKeptSelection();

    TcxGrid *FGrid;
    TcxGridDataModel *FModel;
    QList<TcxCustomGridTableItem *> FItems;
    QList<TcxCustomGridTableItem *> FSortedItems;
    QString FKeyFieldNames;
    bool FGridMode = false;
    int FUpdateCount = 0;
    bool FLayoutPending = false;
    int FFocusedRecordIndex = -1;
    bool FMultiSelect = false;
    bool FEditing = true;
    bool FCellSelect = true;
    TcxDragMode FDragMode = TcxDragMode::dmManual;
    bool FClearing = false;
    bool FSortBatch = false;
    TcxGridGroupModel *FGroupModel = nullptr;
    bool FHasGroupStyleFont = false;
    QFont FGroupStyleFont;
    bool FHasSelectionStyleFont = false;
    QFont FSelectionStyleFont;
    QList<QMetaObject::Connection> FSiteConnections;
    struct TKeptRecord
    {
        TBookmark Bookmark;
        Variant Key;
    };
    QList<TKeptRecord> FKeptSelection;
    bool FResettingRows = false;
    // Since the data set's row was last told: the rows were read anew; rows
    // went, or were read anew, while some were selected.
    bool FRowsReadAnew = false;
    bool FSelectionMayGo = false;
    // The key the site is handling is a jump key with Ctrl.
    bool FJumpKeyPressed = false;
};
