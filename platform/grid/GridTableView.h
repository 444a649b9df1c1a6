#pragma once

#include "platform/grid/GridItem.h"
#include "platform/grid/GridView.h"

#include <QtCore/QPointer>

#include <QtWidgets/QTableView>

class TcxGridColumn;
class TcxGridHeaderView;

// A table view: one row per record, one column per visible item, in item
// order, with column headers that sort, size and move the columns.
class TcxGridTableView : public TcxCustomGridTableView
{
    Q_OBJECT

public:
    TcxGridTableView(TcxGrid *AGrid, const QString &AName);
    ~TcxGridTableView() override;

    QAbstractItemView *Site() const override;
    QTableView *TableSite() const { return FSite; }
    TcxGridHeaderView *Header() const { return FHeader; }

    TcxGridColumn *CreateColumn(const QString &AName = QString());
    int ColumnCount() const { return ItemCount(); }
    TcxGridColumn *Columns(int AIndex) const;

    // The width of the area that shows the records.
    int ClientWidth() const;
    // The item that takes the width the other visible items leave in the
    // area that shows the records, so that no empty space stands right of
    // the last column; it never shows narrower than its own Width, which
    // stays as set (and as a stored layout reads it). nullptr: none.
    TcxCustomGridTableItem *StretchItem() const { return FStretchItem; }
    void SetStretchItem(TcxCustomGridTableItem *AItem);
    // The width an item shows at: its Width, or more for the stretch item.
    int ShownWidth(const TcxCustomGridTableItem *AItem) const;
    // Whether the headers show bands; a plain table view has none.
    virtual bool IsBanded() const { return false; }
    // The caption of the band over a column and the first and last visual
    // positions of its columns; false without band.
    virtual bool BandSpanOf(int AColumn, QString &ACaption, int &AFirstVisual, int &ALastVisual) const;

protected:
    TcxCustomGridTableItem *NewItem() override;
    void SyncSite() override;
    // The items in the order they show from left to right.
    virtual QList<TcxCustomGridTableItem *> DisplayOrder() const;
    // The user moved a column: the items take the order shown.
    virtual void TakeDisplayOrder(const QList<TcxCustomGridTableItem *> &AOrder);
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void SectionClicked(int ALogicalIndex);
    void SectionResized(int ALogicalIndex, int ANewSize);
    void SectionMoved(int ALogicalIndex);
    // Gives the stretch item the width the others leave.
    void StretchSection();

    QPointer<QTableView> FSite;
    QPointer<TcxCustomGridTableItem> FStretchItem;
    TcxGridHeaderView *FHeader = nullptr;
    bool FHeaderSync = false;
};
