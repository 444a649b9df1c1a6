#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class TcxGridBandedTableView;

// A band of a banded table view: a caption above a group of columns. Bands
// stand in their order (Index) and may sit under a parent band, whose
// caption then leads theirs.
class TcxGridBand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Moving READ Moving WRITE SetMoving)
    Q_PROPERTY(bool Sizing READ Sizing WRITE SetSizing)

public:
    explicit TcxGridBand(TcxGridBandedTableView *AGridView);
    ~TcxGridBand() override;

    TcxGridBandedTableView *GridView() const { return FGridView; }
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &AValue);
    // Position among the view's bands.
    int Index() const;
    void SetIndex(int AValue);
    TcxGridBand *ParentBand() const { return FParentBand; }
    void SetParentBand(TcxGridBand *AValue);
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Whether the user may move the band, or change its width.
    bool Moving() const { return FMoving; }
    void SetMoving(bool AValue) { FMoving = AValue; }
    bool Sizing() const { return FSizing; }
    void SetSizing(bool AValue) { FSizing = AValue; }

private:
    friend class TcxGridBandedTableView;
    TcxGridBandedTableView *FGridView;
    QString FCaption;
    QPointer<TcxGridBand> FParentBand;
    bool FVisible = true;
    bool FMoving = true;
    bool FSizing = true;
};
