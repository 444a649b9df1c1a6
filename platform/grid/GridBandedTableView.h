#pragma once

#include "platform/grid/GridTableView.h"

#include <QtCore/QHash>

class TcxGridBand;
class TcxGridBandedColumn;

// A table view whose columns stand in bands: the bands show in their order,
// each band's columns in theirs, with the band captions above the column
// headers. A column the user drags into another band goes back to its own.
class TcxGridBandedTableView : public TcxGridTableView
{
    Q_OBJECT

public:
    TcxGridBandedTableView(TcxGrid *AGrid, const QString &AName);
    ~TcxGridBandedTableView() override;

    TcxGridBand *CreateBand(const QString &ACaption = QString());
    int BandCount() const { return static_cast<int>(FBands.size()); }
    TcxGridBand *Bands(int AIndex) const;
    int IndexOfBand(const TcxGridBand *ABand) const { return FBands.indexOf(ABand); }
    void MoveBand(TcxGridBand *ABand, int ANewIndex);

    TcxGridBandedColumn *CreateBandedColumn(TcxGridBand *ABand, const QString &AName = QString());
    // The columns of a band in their order.
    QList<TcxGridBandedColumn *> BandColumns(const TcxGridBand *ABand) const;
    int ColIndexOf(const TcxGridBandedColumn *AColumn) const;
    // Moves a column into a band at a position (-1: at its end; clamped).
    void PutColumnInBand(TcxGridBandedColumn *AColumn, TcxGridBand *ABand, int AColIndex);

    bool IsBanded() const override { return true; }
    bool BandSpanOf(int AColumn, QString &ACaption, int &AFirstVisual, int &ALastVisual) const override;

    // Called by the bands.
    void BandsChanged();
    void BandDestroyed(TcxGridBand *ABand);

signals:
    // A band moved to another position.
    void BandPosChanged(TcxGridBand *ABand);

protected:
    TcxCustomGridTableItem *NewItem() override;
    QList<TcxCustomGridTableItem *> DisplayOrder() const override;
    void TakeDisplayOrder(const QList<TcxCustomGridTableItem *> &AOrder) override;

private:
    QList<TcxGridBand *> FBands;
    // Per band, its columns in order.
    QHash<const TcxGridBand *, QList<TcxGridBandedColumn *>> FBandColumns;
    bool FDestroying = false;
};
