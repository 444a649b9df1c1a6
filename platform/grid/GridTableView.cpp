/*
 * Builds a table view's site: a TcxGridTableSite with TcxGridScrollBar bars, a TcxGridHeaderView
 * over the columns and rows of one fixed height. SyncSite pushes each item's order, visibility,
 * sizing mode and width into the header. The header's click, resize and move signals flow back
 * into sorting, item widths and item order. FHeaderSync guards both directions, so changes made by
 * SyncSite or StretchSection are not read back as user actions. StretchSection widens one chosen
 * item to fill the viewport and runs again on each viewport resize.
 */
#include "platform/grid/GridTableView.h"

#include "platform/grid/Grid.h"
#include "platform/grid/GridCellDelegate.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridScrollBar.h"
#include "platform/grid/GridTableSite.h"

#include <QtCore/QEvent>
#include <QtWidgets/QTableView>

#include <algorithm>

TcxGridTableView::TcxGridTableView(TcxGrid *AGrid, const QString &AName) : TcxCustomGridTableView(AGrid, AName)
{
    // The site is parented to the grid, not to this object, so the destructor deletes it; being a
    // QPointer, FSite turns null if the grid deletes it first.
    FSite = new TcxGridTableSite(AGrid);
    FSite->setObjectName(AName + QStringLiteral("Site"));
    FSite->setVerticalScrollBar(new TcxGridScrollBar(Qt::Vertical, FSite));
    FSite->setHorizontalScrollBar(new TcxGridScrollBar(Qt::Horizontal, FSite));
    FHeader = new TcxGridHeaderView(this);
    FSite->setHorizontalHeader(FHeader);
    FSite->verticalHeader()->hide();
    // Rows of one height: the view never measures the rows it does not show.
    FSite->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's line height plus 6 pixels, e.g. 16 + 6 = 22.
    FSite->verticalHeader()->setDefaultSectionSize(FSite->fontMetrics().height() + 6);
    FSite->setWordWrap(false);
    FSite->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FSite->setItemDelegate(new TcxGridCellDelegate(this));
    FSite->setTabKeyNavigation(false);
    // InitSite connects to the site's itemDelegate(), so the delegate must be set before this
    // call.
    InitSite(FSite);
    connect(FHeader, &QHeaderView::sectionClicked, this, &TcxGridTableView::SectionClicked);
    connect(FHeader, &QHeaderView::sectionResized, this,
            [this](int ALogical, int, int ANewSize) { SectionResized(ALogical, ANewSize); });
    connect(FHeader, &QHeaderView::sectionMoved, this,
            [this](int ALogical, int, int) { SectionMoved(ALogical); });
    // Columns appear and go with the items: show them as the items say.
    connect(Model(), &QAbstractItemModel::columnsInserted, this, [this] { LayoutChanged(); });
    connect(Model(), &QAbstractItemModel::modelReset, this, [this] { LayoutChanged(); });
    if (AGrid)
        AGrid->ShowActiveView();
}

TcxGridTableView::~TcxGridTableView()
{
    delete FSite.data();
}

QAbstractItemView *TcxGridTableView::Site() const
{
    return FSite;
}

TcxGridColumn *TcxGridTableView::CreateColumn(const QString &AName)
{
    return static_cast<TcxGridColumn *>(CreateItem(AName));
}

TcxGridColumn *TcxGridTableView::Columns(int AIndex) const
{
    return static_cast<TcxGridColumn *>(Items(AIndex));
}

int TcxGridTableView::ClientWidth() const
{
    return FSite ? FSite->viewport()->width() : 0;
}

void TcxGridTableView::SetStretchItem(TcxCustomGridTableItem *AItem)
{
    // An item that belongs to another view counts as none.
    if (AItem && AItem->GridView() != this)
        AItem = nullptr;
    if (AItem == FStretchItem)
        return;
    FStretchItem = AItem;
    LayoutChanged();
}

int TcxGridTableView::ShownWidth(const TcxCustomGridTableItem *AItem) const
{
    const int logical = AItem ? Model()->ColumnOf(AItem) : -1;
    // Falls back to the item's own Width while there is no site or its column is absent or hidden,
    // and to 0 for a null item.
    if (!FSite || logical < 0 || logical >= FHeader->count() || FHeader->isSectionHidden(logical))
        return AItem ? AItem->Width() : 0;
    return FHeader->sectionSize(logical);
}

void TcxGridTableView::StretchSection()
{
    TcxCustomGridTableItem *item = FStretchItem;
    // Nothing stretches while updating; SyncSite, which EndUpdate runs when a layout is pending,
    // calls this again at its end.
    if (!FSite || !item || !item->Visible() || IsUpdating())
        return;
    const int logical = Model()->ColumnOf(item);
    if (logical < 0 || logical >= FHeader->count() || FHeader->isSectionHidden(logical))
        return;
    int others = 0;
    for (int i = 0; i < FHeader->count(); ++i)
        if (i != logical && !FHeader->isSectionHidden(i))
            others += FHeader->sectionSize(i);
    // Example: viewport 800, other visible sections 500, item Width 200: the section takes 300;
    // with the others at 700 it keeps 200.
    const int shown = std::max(item->Width(), ClientWidth() - others);
    if (FHeader->sectionSize(logical) == shown)
        return;
    // FHeaderSync makes SectionResized ignore this resize, so the item's Width stays as set; the
    // previous value is restored because SyncSite calls this while already syncing.
    const bool syncing = FHeaderSync;
    FHeaderSync = true;
    FHeader->resizeSection(logical, shown);
    FHeaderSync = syncing;
}

bool TcxGridTableView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A wider or narrower list (the window, the splitter, a scroll bar that
    // comes or goes) gives the stretch item another width.
    if (FSite && AWatched == FSite->viewport() && AEvent->type() == QEvent::Resize)
        StretchSection();
    return TcxCustomGridTableView::eventFilter(AWatched, AEvent);
}

bool TcxGridTableView::BandSpanOf(int AColumn, QString &ACaption, int &AFirstVisual, int &ALastVisual) const
{
    (void)AColumn;
    (void)ACaption;
    (void)AFirstVisual;
    (void)ALastVisual;
    return false;
}

TcxCustomGridTableItem *TcxGridTableView::NewItem()
{
    return new TcxGridColumn(this);
}

QList<TcxCustomGridTableItem *> TcxGridTableView::DisplayOrder() const
{
    QList<TcxCustomGridTableItem *> order;
    for (int i = 0; i < ItemCount(); ++i)
        order.append(Items(i));
    return order;
}

void TcxGridTableView::TakeDisplayOrder(const QList<TcxCustomGridTableItem *> &AOrder)
{
    // The new order replaces the item list itself, so Items(i) follow the visual order afterwards.
    ItemList() = AOrder;
}

void TcxGridTableView::SyncSite()
{
    if (!FSite || FHeaderSync)
        return;
    FHeaderSync = true;
    const QList<TcxCustomGridTableItem *> order = DisplayOrder();
    for (int visual = 0; visual < order.size(); ++visual) {
        TcxCustomGridTableItem *item = order.at(visual);
        const int logical = Model()->ColumnOf(item);
        if (logical < 0 || logical >= FHeader->count())
            continue;
        // Sections are placed from left to right, so each move leaves positions 0 to visual
        // already in order and later moves do not disturb them.
        if (FHeader->visualIndex(logical) != visual)
            FHeader->moveSection(FHeader->visualIndex(logical), visual);
        FHeader->setSectionHidden(logical, !item->Visible());
        FHeader->setSectionResizeMode(logical, item->Options()->HorzSizing() ? QHeaderView::Interactive
                                                                             : QHeaderView::Fixed);
        // The stretch item's width is left to StretchSection.
        if (item->Visible() && item != FStretchItem && FHeader->sectionSize(logical) != item->Width())
            FHeader->resizeSection(logical, item->Width());
    }
    StretchSection();
    FHeader->updateGeometry();
    FHeader->viewport()->update();
    FHeaderSync = false;
}

void TcxGridTableView::SectionClicked(int ALogicalIndex)
{
    const Qt::KeyboardModifiers modifiers = FHeader->LastClickModifiers();
    // Shift adds the column to the sort keys and Ctrl removes it; a plain click sorts by it alone.
    SortByItem(Model()->ItemOfColumn(ALogicalIndex), modifiers.testFlag(Qt::ShiftModifier),
               modifiers.testFlag(Qt::ControlModifier));
}

void TcxGridTableView::SectionResized(int ALogicalIndex, int ANewSize)
{
    TcxCustomGridTableItem *item = Model()->ItemOfColumn(ALogicalIndex);
    // A hidden section reports a new size of 0; ignoring it keeps the item's width for when it
    // shows again.
    if (FHeaderSync || !item || ANewSize == 0)
        return;
    FHeaderSync = true;
    // A section dragged narrower than MinWidth is set back to MinWidth; FHeaderSync keeps that
    // resize from coming back here.
    if (ANewSize < item->MinWidth())
        FHeader->resizeSection(ALogicalIndex, item->MinWidth());
    item->SetWidth(ANewSize);
    FHeaderSync = false;
}

void TcxGridTableView::SectionMoved(int ALogicalIndex)
{
    if (FHeaderSync)
        return;
    TcxCustomGridTableItem *moved = Model()->ItemOfColumn(ALogicalIndex);
    // Only a movable item rewrites the order, which the header's visual order gives when read from
    // left to right.
    if (moved && moved->Options()->Moving()) {
        QList<TcxCustomGridTableItem *> order;
        for (int visual = 0; visual < FHeader->count(); ++visual)
            if (TcxCustomGridTableItem *item = Model()->ItemOfColumn(FHeader->logicalIndex(visual)))
                order.append(item);
        TakeDisplayOrder(order);
    }
    // Shows the order the items took (or puts an unmovable column back).
    LayoutChanged();
}
