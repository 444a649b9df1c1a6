/*
 * Builds the fixtures shared by the grid tests. MakeContacts returns an opened data set with four
 * loaded rows. TContactGrid binds the one table view of a shown grid to that data set through a
 * data source, with multi-select on and a column for each of the name, city and priority fields.
 * ShownNames reads the name column back record by record, so a test can compare what the view
 * shows against an expected list.
 */
#pragma once

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"

#include <memory>

namespace GridTestContacts {

// A few contacts: C_ID, C_Name, C_City, C_Priority.
inline std::unique_ptr<TDataSet> MakeContacts()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_City"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_Priority"), TFieldType::ftInteger);
    ds->Open();
    ds->BeginLoad();
    // The values follow the order of the field definitions: ID, name, city, priority. Two rows
    // share the name Adams, two share the city Bern, and two share the priority 2.
    ds->LoadRow({1, QStringLiteral("Miller"), QStringLiteral("Bern"), 2});
    ds->LoadRow({2, QStringLiteral("Adams"), QStringLiteral("Zurich"), 4});
    ds->LoadRow({3, QStringLiteral("Baker"), QStringLiteral("Bern"), 0});
    ds->LoadRow({4, QStringLiteral("Adams"), QStringLiteral("Basel"), 2});
    ds->EndLoad();
    return ds;
}

// A grid with one table view "grdListMainView" over the contacts, with a
// column per field named after the view and the field.
struct TContactGrid
{
    // Members are built in declaration order, so the data set exists before the source points at
    // it. They are destroyed in reverse, so the grid goes before the source and the data set.
    std::unique_ptr<TDataSet> Data = MakeContacts();
    TDataSource Source{Data.get()};
    TcxGrid Grid;
    TcxGridTableView *View = new TcxGridTableView(&Grid, QStringLiteral("grdListMainView"));

    TContactGrid()
    {
        Grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        View->SetKeyFieldNames(QStringLiteral("C_ID"));
        View->SetMultiSelect(true);
        for (const char *field : {"C_Name", "C_City", "C_Priority"}) {
            TcxGridColumn *column = View->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field));
            column->SetFieldName(QLatin1String(field));
            // mid(2) drops the "C_" prefix, so "C_City" gets the caption "City".
            column->SetCaption(QLatin1String(field).mid(2));
        }
        View->SetDataSource(&Source);
        Grid.resize(500, 300);
        Grid.show();
    }
    // Unbinds the view before any member is destroyed, so the grid never goes with a source still
    // bound.
    ~TContactGrid() { View->SetDataSource(nullptr); }

    TcxCustomGridTableItem *Column(const char *AField) const
    {
        // The name is built the same way as in the constructor, so "C_Name" finds the column named
        // "grdListMainViewC_Name".
        return View->FindItemByName(QStringLiteral("grdListMainView") + QLatin1String(AField));
    }
    // The names shown, top to bottom.
    QStringList ShownNames() const
    {
        QStringList names;
        // Reads one display text per record, in record index order.
        for (int i = 0; i < View->RecordCount(); ++i)
            names << View->RecordDisplayText(i, Column("C_Name"));
        return names;
    }
};

} // namespace GridTestContacts
