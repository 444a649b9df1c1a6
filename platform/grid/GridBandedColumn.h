#pragma once

#include "platform/grid/GridColumn.h"

#include <QtCore/QPointer>

#include "platform/grid/GridBand.h"

class TcxGridBandedTableView;

// A column of a banded table view: it stands in a band, at a position among
// the band's columns (ColIndex).
class TcxGridBandedColumn : public TcxGridColumn
{
    Q_OBJECT
    Q_PROPERTY(int ColIndex READ ColIndex WRITE SetColIndex)

public:
    explicit TcxGridBandedColumn(TcxGridBandedTableView *AGridView);

    TcxGridBand *Band() const { return FBand; }
    // Moves the column to the end of the band's columns.
    void SetBand(TcxGridBand *AValue);
    // Position among the band's columns, -1 without band.
    int ColIndex() const;
    void SetColIndex(int AValue);

private:
    friend class TcxGridBandedTableView;
    QPointer<TcxGridBand> FBand;
};
