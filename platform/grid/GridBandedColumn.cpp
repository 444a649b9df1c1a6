/*
 * Lets a banded column change band or position by handing each request to its banded table view,
 * which keeps every band's column order; outside a banded view the setters do nothing and ColIndex
 * gives -1.
 */
#include "platform/grid/GridBandedColumn.h"

#include "platform/grid/GridBandedTableView.h"

TcxGridBandedColumn::TcxGridBandedColumn(TcxGridBandedTableView *AGridView) : TcxGridColumn(AGridView) {}

void TcxGridBandedColumn::SetBand(TcxGridBand *AValue)
{
    if (auto *view = qobject_cast<TcxGridBandedTableView *>(GridView()))
        view->PutColumnInBand(this, AValue, -1);
}

int TcxGridBandedColumn::ColIndex() const
{
    auto *view = qobject_cast<TcxGridBandedTableView *>(GridView());
    return view ? view->ColIndexOf(this) : -1;
}

void TcxGridBandedColumn::SetColIndex(int AValue)
{
    if (auto *view = qobject_cast<TcxGridBandedTableView *>(GridView()))
        view->PutColumnInBand(this, FBand, AValue);
}
