// A grid, its data source and the data set behind them go in any order while
// still bound: whichever goes first unlinks itself, and what is left keeps
// working (paints, counts its rows) until it goes too.
#include "GridTestContacts.h"

#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using GridTestContacts::MakeContacts;

namespace GridTeardownCases {

enum class TViewKind { Table, Card };
// What goes: the whole grid, the view alone (the grid stays), the data
// source, the data set.
enum class TPart { Grid, View, Source, Data };

struct TTeardownCase
{
    const char *Name;
    TViewKind Kind;
    std::vector<TPart> Order;
};

// A shown grid with one view over the contacts, each part owned apart so
// that the case decides the order they go in.
struct TBoundGrid
{
    std::unique_ptr<TDataSet> Data = MakeContacts();
    std::unique_ptr<TDataSource> Source = std::make_unique<TDataSource>(Data.get());
    std::unique_ptr<TcxGrid> Grid = std::make_unique<TcxGrid>();
    QPointer<TcxCustomGridTableView> View;

    explicit TBoundGrid(TViewKind AKind)
    {
        if (AKind == TViewKind::Table) {
            auto *table = new TcxGridTableView(Grid.get(), QStringLiteral("grdListMainView"));
            for (const char *field : {"C_Name", "C_City"})
                table->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(field))
                    ->SetFieldName(QLatin1String(field));
            View = table;
        } else {
            auto *cards = new TcxGridCardView(Grid.get(), QStringLiteral("grdListCardView"));
            for (const char *field : {"C_Name", "C_City"})
                cards->CreateRow(QStringLiteral("grdListCardView") + QLatin1String(field))
                    ->SetFieldName(QLatin1String(field));
            View = cards;
        }
        Grid->CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        View->SetKeyFieldNames(QStringLiteral("C_ID"));
        View->SetDataSource(Source.get());
        Grid->resize(400, 240);
        Grid->show();
        View->SelectRecord(1);
        Data->SetRecNo(2);
    }

    void Destroy(TPart APart)
    {
        switch (APart) {
        case TPart::Grid: Grid.reset(); break;
        case TPart::View: delete View.data(); break;
        case TPart::Source: Source.reset(); break;
        case TPart::Data: Data.reset(); break;
        }
    }

    // What is left still paints and answers; a view whose source or data set
    // went shows no rows.
    void ExpectUsable() const
    {
        if (Grid) {
            EXPECT_FALSE(Grid->grab().isNull());
            QApplication::processEvents();
        }
        if (View) {
            EXPECT_EQ(View->RecordCount(), Source && Data ? 4 : 0);
            EXPECT_EQ(View->DataSource(), Source.get());
            EXPECT_EQ(View->DataSet(), Source ? Data.get() : nullptr);
        }
        if (Source) {
            EXPECT_EQ(Source->DataSet(), Data.get());
        }
        if (Data && Data->Active()) {
            Data->Next();
            Data->First();
        }
    }
};

class GridTeardownTest : public testing::TestWithParam<TTeardownCase>
{};

TEST_P(GridTeardownTest, EveryOrderOfGoingLeavesTheRestWorking)
{
    TBoundGrid bound(GetParam().Kind);
    bound.ExpectUsable();
    for (TPart part : GetParam().Order) {
        bound.Destroy(part);
        bound.ExpectUsable();
    }
}

// The list page lets its data set go, then its data source, then its grid
// (as a member's and a child widget's order has it); closing a file takes
// the pages the same way.
const TTeardownCase kTeardownCases[] = {
    {"GridSourceData", TViewKind::Table, {TPart::Grid, TPart::Source, TPart::Data}},
    {"GridDataSource", TViewKind::Table, {TPart::Grid, TPart::Data, TPart::Source}},
    {"SourceGridData", TViewKind::Table, {TPart::Source, TPart::Grid, TPart::Data}},
    {"SourceDataGrid", TViewKind::Table, {TPart::Source, TPart::Data, TPart::Grid}},
    {"DataGridSource", TViewKind::Table, {TPart::Data, TPart::Grid, TPart::Source}},
    {"DataSourceGrid", TViewKind::Table, {TPart::Data, TPart::Source, TPart::Grid}},
    {"ViewSourceDataGrid", TViewKind::Table, {TPart::View, TPart::Source, TPart::Data, TPart::Grid}},
    {"SourceViewGrid", TViewKind::Table, {TPart::Source, TPart::View, TPart::Grid, TPart::Data}},
    {"CardsGridSourceData", TViewKind::Card, {TPart::Grid, TPart::Source, TPart::Data}},
    {"CardsSourceDataGrid", TViewKind::Card, {TPart::Source, TPart::Data, TPart::Grid}},
    {"CardsDataSourceGrid", TViewKind::Card, {TPart::Data, TPart::Source, TPart::Grid}},
};

INSTANTIATE_TEST_SUITE_P(Orders, GridTeardownTest, testing::ValuesIn(kTeardownCases),
                         [](const testing::TestParamInfo<TTeardownCase> &AInfo) { return AInfo.param.Name; });

} // namespace GridTeardownCases
