/*
 * Builds the shared fixture for the grid tests: one in-memory data set of three contacts feeding a
 * grid with a table view and an empty card view. The members are built in declaration order: Data,
 * then Source over it, then Grid, the two views parented to Grid, and finally the level showing
 * the table. Column() and the two Order helpers turn short keys such as "C_City" into full item
 * names and back, so tests can name columns briefly. The destructor detaches both views from
 * Source before any member is destroyed.
 */
#pragma once

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"

#include <memory>

namespace GridLayoutTestGrid {

// A record list as the list pages build it: one grid, level
// "grdListMainLevel", table view "grdListMainView" with an icon column and
// columns for C_Name, C_City, C_Priority and C_Email, and an empty card view
// "grdListCardView", over a few contacts.
struct TListGrid
{
    // Declared before Source, because Source is constructed with Data.get().
    std::unique_ptr<TDataSet> Data = std::make_unique<TDataSet>();
    TDataSource Source{Data.get()};
    TcxGrid Grid;
    TcxGridTableView *Table = new TcxGridTableView(&Grid, QStringLiteral("grdListMainView"));
    TcxGridCardView *Card = new TcxGridCardView(&Grid, QStringLiteral("grdListCardView"));
    // Created after both views; the constructor then sets it to show the table.
    TcxGridLevel *Level = Grid.CreateLevel(QStringLiteral("grdListMainLevel"));

    TListGrid()
    {
        // C_ID is the key field, matching SetKeyFieldNames below; its rows hold 7, 8 and 9.
        Data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
        for (const char *field : {"C_Name", "C_City", "C_Email"})
            Data->FieldDefs().Add(QLatin1String(field), TFieldType::ftString, 60);
        Data->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
        Data->Open();
        Data->BeginLoad();
        Data->LoadRow({7, QStringLiteral("Miller"), QStringLiteral("Bern"), QStringLiteral("m@example.org"), 2});
        // Adams has no e-mail, a null value among the rows.
        Data->LoadRow({8, QStringLiteral("Adams"), QStringLiteral("Basel"), Variant(), 4});
        Data->LoadRow({9, QStringLiteral("Baker"), QStringLiteral("Bern"), QStringLiteral("b@example.org"), 2});
        Data->EndLoad();
        Level->SetGridView(Table);
        Table->SetKeyFieldNames(QStringLiteral("C_ID"));
        Table->SetMultiSelect(true);
        // The icon column is bound to no field: it gets width 22 and is kept out of customization.
        TcxGridColumn *icon = Table->CreateColumn(QStringLiteral("grdListMainViewIcon"));
        icon->SetWidth(22);
        icon->SetVisibleForCustomization(false);
        for (const char *field : {"C_Name", "C_City", "C_Priority", "C_Email"}) {
            // Field columns are named "grdListMainView" plus the field, each 80 wide, with the
            // field name minus "C_" as the caption (for example "City").
            TcxGridColumn *column = Table->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
            column->SetFieldName(QLatin1String(field));
            column->SetCaption(QLatin1String(field).mid(2));
            column->SetWidth(80);
        }
        Table->SetDataSource(&Source);
        // The grid is sized and shown, so the views have a real client width; the stretch-column
        // test depends on this.
        Grid.resize(600, 300);
        Grid.show();
    }
    ~TListGrid()
    {
        Table->SetDataSource(nullptr);
        Card->SetDataSource(nullptr);
    }

    TcxCustomGridTableItem *Column(const QString &AKey) const
    {
        // Returns null for a key with no such item.
        return Table->FindItemByName(QStringLiteral("grdListMainView") + AKey);
    }
    // The table view's column keys in item order.
    QStringList TableOrder() const
    {
        QStringList keys;
        for (int i = 0; i < Table->ItemCount(); ++i)
            keys << Table->Items(i)->Name().mid(15);
        return keys;
    }
    QStringList CardOrder() const
    {
        QStringList keys;
        for (int i = 0; i < Card->RowCount(); ++i)
            keys << Card->Rows(i)->Name().mid(15);
        return keys;
    }
};

} // namespace GridLayoutTestGrid
