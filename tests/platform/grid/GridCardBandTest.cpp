#include "GridTestContacts.h"

#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"

#include <QtCore/QDir>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using GridTestContacts::MakeContacts;

namespace GridCardBandTest {

QStringList CardRowNames(const TcxGridCardView &AView)
{
    QStringList names;
    for (TcxGridCardViewRow *row : AView.ShownRows())
        names << row->Name();
    return names;
}

} // namespace GridCardBandTest

using namespace GridCardBandTest;

TEST(GridCardBandTest, ACardShowsItsCaptionRowFirstAndItsVisibleRows)
{
    auto data = MakeContacts();
    TDataSource source(data.get());
    TcxGrid grid;
    auto *view = new TcxGridCardView(&grid, QStringLiteral("grdListCardView"));
    grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    for (const char *field : {"C_City", "C_Priority", "C_Name"}) {
        TcxGridCardViewRow *row = view->CreateRow(QStringLiteral("grdListCardView") + QLatin1String(field));
        row->SetFieldName(QLatin1String(field));
        row->SetCaption(QLatin1String(field).mid(2));
    }
    view->Rows(2)->SetKind(TcxCardViewRowKind::rkCaption);
    view->Rows(1)->SetVisible(false);
    view->SetDataSource(&source);
    EXPECT_EQ(CardRowNames(*view), (QStringList{"grdListCardViewC_Name", "grdListCardViewC_City"}));
    EXPECT_EQ(view->CardSize(), QSize(200, 2 * view->LineHeight() + 6));
    view->SetCardWidth(240);
    view->SetLayoutDirection(TcxCardLayoutDirection::ldVertical);
    EXPECT_EQ(view->CardSite()->flow(), QListView::LeftToRight);
    EXPECT_EQ(view->CardSite()->model()->rowCount(), 4);
    EXPECT_EQ(view->RecordDisplayText(1, view->Rows(2)), QStringLiteral("Adams"));

    grid.resize(560, 260);
    grid.show();
    view->SelectRecord(1);
    const QImage shot = grid.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS"))
        shot.save(QDir::temp().filePath(QStringLiteral("grid-card-view.png")));
    view->SetDataSource(nullptr);
}

TEST(GridCardBandTest, BandsOrderTheirColumnsAndKeepThemTogether)
{
    auto data = MakeContacts();
    TDataSource source(data.get());
    TcxGrid grid;
    auto *view = new TcxGridBandedTableView(&grid, QStringLiteral("grdListMainBandedView"));
    grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    TcxGridBand *first = view->CreateBand();
    TcxGridBand *general = view->CreateBand(QStringLiteral("General"));
    TcxGridBandedColumn *priority = view->CreateBandedColumn(first, QStringLiteral("grdListMainBandedViewC_Priority"));
    TcxGridBandedColumn *name = view->CreateBandedColumn(general, QStringLiteral("grdListMainBandedViewC_Name"));
    TcxGridBandedColumn *city = view->CreateBandedColumn(general, QStringLiteral("grdListMainBandedViewC_City"));
    for (TcxGridBandedColumn *column : {priority, name, city}) {
        column->SetFieldName(column->Name().mid(21));
        column->SetCaption(column->FieldName().mid(2));
    }
    view->SetDataSource(&source);
    city->SetColIndex(0);
    EXPECT_EQ(name->ColIndex(), 1);
    TcxGridHeaderView *header = view->Header();
    auto visualOf = [&](TcxGridBandedColumn *AColumn) {
        return header->visualIndex(view->Model()->ColumnOf(AColumn));
    };
    EXPECT_EQ(visualOf(priority), 0);
    EXPECT_EQ(visualOf(city), 1);
    EXPECT_EQ(visualOf(name), 2);

    QSignalSpy moved(view, &TcxGridBandedTableView::BandPosChanged);
    general->SetIndex(0);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(visualOf(priority), 2);
    QString caption;
    int from = -1;
    int to = -1;
    ASSERT_TRUE(view->BandSpanOf(view->Model()->ColumnOf(name), caption, from, to));
    EXPECT_EQ(caption, QStringLiteral("General"));
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);

    // Dragged into the other band, a column goes back into its own.
    header->moveSection(visualOf(city), 2);
    EXPECT_EQ(city->Band(), general);
    EXPECT_EQ(visualOf(priority), 2);
    // Two lines: the band captions above the column captions.
    EXPECT_GE(header->sizeHint().height(), 2 * header->fontMetrics().height());
    grid.resize(400, 200);
    grid.show();
    name->SetSortOrder(TcxDataSortOrder::soAscending);
    city->SetSortOrder(TcxDataSortOrder::soDescending);
    view->SelectRecord(1);
    const QImage shot = grid.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS"))
        shot.save(QDir::temp().filePath(QStringLiteral("grid-banded-view.png")));
    view->SetDataSource(nullptr);
}
