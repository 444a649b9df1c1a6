#pragma once

#include "persistence/connection/ConnectionTypes.h"
#include "platform/grid/GridTypes.h"
#include "shell/grid/GridViewCustomizer.h"

class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxGridCardView;
class TcxGridTableView;

// The customiser of the grid's own views: the layout of its table view (the
// first banded one, else the first one) and of its card view when it has
// one. Columns are named by their table-view names; the card view's rows are
// found by the same key under the card view's name.
class TcxGridViewCustomizer : public TGridViewCustomizer
{
public:
    explicit TcxGridViewCustomizer(TcxGrid *AGrid);

    TcxGridTableView *TableView() const { return FTableView; }
    TcxGridCardView *CardView() const { return FCardView; }

    // The item's actual caption (with its band path); empty when there is no such item.
    QString GetColumnCaptionByColumnName(const QString &AColumnName) const override;
    QString GetFieldNameByColumnName(const QString &AColumnName) const override;
    // The item exists, may be sorted and is offered to the user.
    bool AllowSortByColumn(const QString &AColumnName) const override;
    // A visible item takes the width the other visible items leave.
    void AutoSetStretchColumnWidth(const QString &AColumnName) override;
    void LoadFromGrid(TGridViewSetting &AGridViewSetting) override;
    void ApplyToGrid(const TGridViewSetting &AGridViewSetting) override;

    static QString GetGridViewSetting(TcxGrid *AGrid);
    static void LoadFromGrid(TcxGrid *AGrid, TGridViewSetting &AGridViewSetting);
    static void ApplyToGrid(TcxGrid *AGrid, const TGridViewSetting &AGridViewSetting);

    // Ascending and descending map to the grid's orders and back; anything
    // else is none.
    static TcxDataSortOrder GetDataSortOrder(TSortDirection ADirection);
    static TSortDirection GetSortDirection(TcxDataSortOrder AOrder);

private:
    TcxCustomGridTableItem *FindItem(const QString &AColumnName) const;
    void ApplyColumns(TcxCustomGridTableView *AView, const TGridViewSetting &AGridViewSetting);

    TcxGridTableView *FTableView;
    TcxGridCardView *FCardView;
};
