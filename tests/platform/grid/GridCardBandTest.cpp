#include "GridTestContacts.h"

#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridHeaderView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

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

// A card view of AGrid with a row per field, captioned as given (the field's
// name without "C_" when none is).
TcxGridCardView *NewCardView(TcxGrid &AGrid, const QStringList &AFields, const QStringList &ACaptions = {})
{
    auto *view = new TcxGridCardView(&AGrid, QStringLiteral("grdListCardView"));
    AGrid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(view);
    for (qsizetype i = 0; i < AFields.size(); ++i) {
        TcxGridCardViewRow *row = view->CreateRow(QStringLiteral("grdListCardView") + AFields.at(i));
        row->SetFieldName(AFields.at(i));
        row->SetCaption(i < ACaptions.size() ? ACaptions.at(i) : AFields.at(i).mid(2));
    }
    return view;
}

} // namespace GridCardBandTest

using namespace GridCardBandTest;

TEST(GridCardBandTest, ACardShowsItsCaptionRowFirstAndItsVisibleRows)
{
    auto data = MakeContacts();
    TDataSource source(data.get());
    TcxGrid grid;
    TcxGridCardView *view = NewCardView(grid, {"C_City", "C_Priority", "C_Name"});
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

// A caption wider than its room shows whole: it wraps onto more lines
// within the label's column, its row grows by those lines (and so the card),
// and a click on any of its lines finds the row. Captions that fit keep one
// line, and the label column is then only as wide as the widest.
TEST(GridCardBandTest, ACaptionWiderThanItsRoomWrapsAndShowsWhole)
{
    auto data = MakeContacts();
    TDataSource source(data.get());
    TcxGrid grid;
    const QStringList captions = {QStringLiteral("Name"), QStringLiteral("Business Phone Number"),
                                  QStringLiteral("City")};
    TcxGridCardView *view = NewCardView(grid, {"C_Name", "C_City", "C_Priority"}, captions);
    view->Rows(0)->SetKind(TcxCardViewRowKind::rkCaption);
    view->SetDataSource(&source);
    grid.resize(560, 300);
    grid.show();
    const QFontMetrics metrics(view->CardSite()->font());

    // The lines of each data row's caption, and whether each fits its room.
    const auto lines = [view](TcxGridCardViewRow *ARow) {
        for (const TcxCardRowPlace &place : view->RowPlaces())
            if (place.Row == ARow)
                return place.CaptionLines;
        return QStringList();
    };
    const auto fitsItsRoom = [&](TcxGridCardViewRow *ARow) {
        for (const QString &line : lines(ARow))
            if (metrics.horizontalAdvance(line) > view->LabelWidth() - 8)
                return false;
        return true;
    };

    // The row a double click at APos reports.
    const auto itemAt = [view](const QPoint &APos) -> TcxCustomGridTableItem * {
        QSignalSpy clicks(view, &TcxCustomGridTableView::CellDblClick);
        QTest::mouseDClick(view->CardSite()->viewport(), Qt::LeftButton, {}, APos);
        return clicks.isEmpty() ? nullptr : clicks.front().at(1).value<TcxCustomGridTableItem *>();
    };

    struct TCase
    {
        const char *Name;
        int CardWidth;
        QString LongCaption;
        bool Wraps;
    };
    const TCase cases[] = {
        {"a card too narrow for the caption", 200, captions.at(1), true},
        {"a card wide enough", 600, captions.at(1), false},
        {"a caption without spaces", 100, QStringLiteral("单位电话号码"), true},
        {"a short caption again", 200, QStringLiteral("Phone"), false},
    };
    TcxGridCardViewRow *wide = view->Rows(1);
    TcxGridCardViewRow *city = view->Rows(2);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        view->SetCardWidth(c.CardWidth);
        wide->SetCaption(c.LongCaption);
        const QString whole = c.LongCaption + QLatin1Char(':');
        EXPECT_EQ(lines(wide).join(QString()).remove(u' '), QString(whole).remove(u' '));
        EXPECT_EQ(lines(wide).size() > 1, c.Wraps) << lines(wide).join(u'|').toStdString();
        EXPECT_TRUE(fitsItsRoom(wide)) << lines(wide).join(u'|').toStdString();
        EXPECT_EQ(lines(city), QStringList{QStringLiteral("City:")});
        EXPECT_LE(view->LabelWidth(), (c.CardWidth - 1) * 2 / 5);
        if (!c.Wraps)
            EXPECT_LE(view->LabelWidth(), metrics.horizontalAdvance(whole) + 12);

        // The card grows by the added lines; a click on the caption's last
        // line finds its row, one line further down the next row.
        const int added = static_cast<int>(lines(wide).size()) - 1;
        EXPECT_EQ(view->CardSize(),
                  QSize(c.CardWidth, 3 * view->LineHeight() + added * view->TextLineHeight() + 6));
        QCoreApplication::processEvents();
        const QRect card = view->CardSite()->visualRect(view->CardSite()->model()->index(0, 0));
        const int lastLine = card.top() + 3 + view->LineHeight() + added * view->TextLineHeight() + 2;
        EXPECT_EQ(itemAt(QPoint(card.left() + 10, lastLine)), wide);
        EXPECT_EQ(itemAt(QPoint(card.left() + 10, lastLine + view->LineHeight())), city);
    }

    view->SetCardWidth(200);
    wide->SetCaption(captions.at(1));
    view->SelectRecord(1);
    const QImage shot = grid.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QAB_SAVE_SHOTS"))
        shot.save(QDir::temp().filePath(QStringLiteral("grid-card-view-wrapped.png")));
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
