/*
 * A band is a QObject child of its banded table view. It reports every change of caption, parent
 * or visibility to the view, and reports its own destruction as well. Reading and moving its
 * position are left to the view.
 */
#include "platform/grid/GridBand.h"

#include "platform/grid/GridBandedTableView.h"

TcxGridBand::TcxGridBand(TcxGridBandedTableView *AGridView) : QObject(AGridView), FGridView(AGridView) {}

TcxGridBand::~TcxGridBand()
{
    // FGridView may be null, so every call to the view is guarded.
    if (FGridView)
        FGridView->BandDestroyed(this);
}

void TcxGridBand::SetCaption(const QString &AValue)
{
    FCaption = AValue;
    if (FGridView)
        FGridView->BandsChanged();
}

int TcxGridBand::Index() const
{
    return FGridView ? FGridView->IndexOfBand(this) : -1;
}

void TcxGridBand::SetIndex(int AValue)
{
    if (FGridView)
        FGridView->MoveBand(this, AValue);
}

void TcxGridBand::SetParentBand(TcxGridBand *AValue)
{
    // A band is never its own ancestor.
    for (TcxGridBand *band = AValue; band; band = band->ParentBand())
        if (band == this)
            return;
    FParentBand = AValue;
    if (FGridView)
        FGridView->BandsChanged();
}

void TcxGridBand::SetVisible(bool AValue)
{
    FVisible = AValue;
    if (FGridView)
        FGridView->BandsChanged();
}
