/*
 * Keeps a table view's bands in an ordered list and, per band, an ordered list of its columns, and
 * turns them into the columns' display order. Band changes go through BandsChanged, which skips
 * the layout refresh while the view is being destroyed. The stored column lists may still name
 * columns the view no longer holds; BandColumns drops those by checking IndexOfItem, so the
 * readers here go through it. DisplayOrder lays columns out band by band, and TakeDisplayOrder
 * writes the order the user produced back into each band without moving any column to another
 * band.
 */
#include "platform/grid/GridBandedTableView.h"

#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"

#include <algorithm>

TcxGridBandedTableView::TcxGridBandedTableView(TcxGrid *AGrid, const QString &AName) : TcxGridTableView(AGrid, AName)
{
}

TcxGridBandedTableView::~TcxGridBandedTableView()
{
    // BandDestroyed and BandsChanged return early once this is set, so the band lists and the
    // layout are left alone from here on.
    FDestroying = true;
    for (TcxGridBand *band : std::as_const(FBands))
        band->FGridView = nullptr;
}

TcxGridBand *TcxGridBandedTableView::CreateBand(const QString &ACaption)
{
    auto *band = new TcxGridBand(this);
    band->FCaption = ACaption;
    FBands.append(band);
    BandsChanged();
    return band;
}

TcxGridBand *TcxGridBandedTableView::Bands(int AIndex) const
{
    return AIndex >= 0 && AIndex < FBands.size() ? FBands.at(AIndex) : nullptr;
}

void TcxGridBandedTableView::MoveBand(TcxGridBand *ABand, int ANewIndex)
{
    const int from = static_cast<int>(FBands.indexOf(ABand));
    if (from < 0)
        return;
    // Example: with 3 bands, MoveBand(b, 7) puts b last (index 2) and MoveBand(b, -1) puts it
    // first; a move to its own index changes nothing and emits no signal.
    ANewIndex = std::clamp(ANewIndex, 0, static_cast<int>(FBands.size()) - 1);
    if (from == ANewIndex)
        return;
    FBands.move(from, ANewIndex);
    BandsChanged();
    emit BandPosChanged(ABand);
}

TcxGridBandedColumn *TcxGridBandedTableView::CreateBandedColumn(TcxGridBand *ABand, const QString &AName)
{
    auto *column = static_cast<TcxGridBandedColumn *>(CreateItem(AName));
    // A null band leaves the column without band, so it follows the banded columns in
    // DisplayOrder.
    PutColumnInBand(column, ABand, -1);
    return column;
}

QList<TcxGridBandedColumn *> TcxGridBandedTableView::BandColumns(const TcxGridBand *ABand) const
{
    QList<TcxGridBandedColumn *> result;
    // value() gives an empty list for a band with no entry; a column no longer among the view's
    // items is left out, so the stored list can be longer than the result.
    for (TcxGridBandedColumn *column : FBandColumns.value(ABand))
        if (IndexOfItem(column) >= 0)
            result.append(column);
    return result;
}

int TcxGridBandedTableView::ColIndexOf(const TcxGridBandedColumn *AColumn) const
{
    if (!AColumn->Band())
        return -1;
    return static_cast<int>(BandColumns(AColumn->Band()).indexOf(AColumn));
}

void TcxGridBandedTableView::PutColumnInBand(TcxGridBandedColumn *AColumn, TcxGridBand *ABand, int AColIndex)
{
    // Leaving the old band's list first means a move within the same band repositions the column
    // instead of listing it twice.
    if (AColumn->FBand)
        FBandColumns[AColumn->FBand].removeAll(AColumn);
    AColumn->FBand = ABand;
    if (ABand) {
        QList<TcxGridBandedColumn *> &columns = FBandColumns[ABand];
        // Example: band holding A, B, C; moving A to index 1 first removes it (B, C, count 2),
        // then inserts at 1, giving B, A, C; an index of -1 or above 2 appends, giving B, C, A.
        columns = BandColumns(ABand);   // drops columns freed meanwhile
        const int count = static_cast<int>(columns.size());
        columns.insert(AColIndex < 0 || AColIndex > count ? count : AColIndex, AColumn);
    }
    LayoutChanged();
}

bool TcxGridBandedTableView::BandSpanOf(int AColumn, QString &ACaption, int &AFirstVisual, int &ALastVisual) const
{
    // The span runs over the header's visual positions of the band's visible columns, which the
    // user may have reordered; hidden columns and columns outside the header are skipped. Example:
    // band columns at visual 4 and 2 give first 2, last 4. False means no column of the band is
    // shown.
    auto *column = qobject_cast<TcxGridBandedColumn *>(Model()->ItemOfColumn(AColumn));
    if (!column || !column->Band())
        return false;
    ACaption = column->Band()->Caption();
    AFirstVisual = -1;
    ALastVisual = -1;
    for (TcxGridBandedColumn *other : BandColumns(column->Band())) {
        const int logical = Model()->ColumnOf(other);
        if (!other->Visible() || logical < 0 || logical >= Header()->count())
            continue;
        const int visual = Header()->visualIndex(logical);
        AFirstVisual = AFirstVisual < 0 ? visual : std::min(AFirstVisual, visual);
        ALastVisual = std::max(ALastVisual, visual);
    }
    return AFirstVisual >= 0;
}

void TcxGridBandedTableView::BandsChanged()
{
    if (!FDestroying)
        LayoutChanged();
}

void TcxGridBandedTableView::BandDestroyed(TcxGridBand *ABand)
{
    if (FDestroying)
        return;
    // Once the band's list is gone, its columns are named by no band list and show after the
    // banded columns in DisplayOrder.
    FBands.removeAll(ABand);
    FBandColumns.remove(ABand);
    BandsChanged();
}

TcxCustomGridTableItem *TcxGridBandedTableView::NewItem()
{
    return new TcxGridBandedColumn(this);
}

QList<TcxCustomGridTableItem *> TcxGridBandedTableView::DisplayOrder() const
{
    QList<TcxCustomGridTableItem *> order;
    // Bands in their order, each with its live columns in order; the contains check below keeps
    // each item once.
    for (TcxGridBand *band : FBands)
        for (TcxGridBandedColumn *column : BandColumns(band))
            order.append(column);
    // Columns without band (or in a band freed meanwhile) follow, in item order.
    for (int i = 0; i < ItemCount(); ++i)
        if (!order.contains(Items(i)))
            order.append(Items(i));
    return order;
}

void TcxGridBandedTableView::TakeDisplayOrder(const QList<TcxCustomGridTableItem *> &AOrder)
{
    // Each band keeps its columns, in the order they now show.
    for (TcxGridBand *band : std::as_const(FBands)) {
        // Sorting by position in AOrder keeps each column in its band whatever band the user
        // dropped it in; a column missing from AOrder has index -1 and goes first, and the stable
        // sort keeps ties in their earlier order. Writing back also drops freed columns.
        QList<TcxGridBandedColumn *> columns = BandColumns(band);
        std::stable_sort(columns.begin(), columns.end(), [&AOrder](TcxGridBandedColumn *A, TcxGridBandedColumn *B) {
            return AOrder.indexOf(A) < AOrder.indexOf(B);
        });
        FBandColumns[band] = columns;
    }
}
