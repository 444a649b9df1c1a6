#pragma once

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

private:
    void SectionClicked(int ALogicalIndex);
    void SectionResized(int ALogicalIndex, int ANewSize);
    void SectionMoved(int ALogicalIndex);

    QPointer<QTableView> FSite;
    TcxGridHeaderView *FHeader = nullptr;
    bool FHeaderSync = false;
};
