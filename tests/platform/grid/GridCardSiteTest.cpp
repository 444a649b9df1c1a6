// Page Down and Page Up in a card view, alone and with Ctrl, the cards in
// columns or in rows: each press moves on by a page of cards (the cards the
// list shows whole) until the last card, and back by as many until the
// first; the card reached is the one selected and shows whole.
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridLevel.h"
#include "tests/support/EventWait.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace GridCardSiteTest {

constexpr int kCards = 40;

// Forty contacts as cards of a name and a city, in a grid of 600 by 300.
struct TCardList
{
    std::unique_ptr<TDataSet> Data = std::make_unique<TDataSet>();
    TDataSource Source{Data.get()};
    TcxGrid Grid;
    TcxGridCardView *View = new TcxGridCardView(&Grid, QStringLiteral("grdListCardView"));

    explicit TCardList(TcxCardLayoutDirection ADirection)
    {
        Data->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
        Data->FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
        Data->FieldDefs().Add(QStringLiteral("C_City"), TFieldType::ftString, 40);
        Data->Open();
        Data->BeginLoad();
        for (int i = 1; i <= kCards; ++i)
            Data->LoadRow({i, QStringLiteral("Contact %1").arg(i), QStringLiteral("Bern")});
        Data->EndLoad();
        Data->First();
        Grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        View->SetKeyFieldNames(QStringLiteral("C_ID"));
        View->SetMultiSelect(true);
        for (const char *field : {"C_Name", "C_City"}) {
            TcxGridCardViewRow *row = View->CreateRow(QStringLiteral("grdListCardView") + QLatin1String(field));
            row->SetFieldName(QLatin1String(field));
            row->SetCaption(QLatin1String(field).mid(2));
        }
        View->Rows(0)->SetKind(TcxCardViewRowKind::rkCaption);
        View->SetLayoutDirection(ADirection);
        View->SetDataSource(&Source);
        Grid.resize(600, 300);
        Grid.show();
        ProcessEventsUntilIdle();
    }
    ~TCardList() { View->SetDataSource(nullptr); }

    QAbstractItemView *Site() const { return View->Site(); }
    QRect CardRect(int ARecord) const { return Site()->visualRect(View->SiteIndex(ARecord, 0)); }
    // The cards the list shows whole.
    int CardsShownWhole() const
    {
        const QRect room = Site()->viewport()->rect();
        int count = 0;
        for (int record = 0; record < kCards; ++record)
            count += room.contains(CardRect(record)) ? 1 : 0;
        return count;
    }
    // The cards of the first column (row, when the cards run across).
    int CardsPerLine() const
    {
        const bool columns = View->LayoutDirection() == TcxCardLayoutDirection::ldHorizontal;
        int count = 1;
        while (count < kCards
               && (columns ? CardRect(count).left() == CardRect(0).left() : CardRect(count).top() == CardRect(0).top()))
            ++count;
        return count;
    }
};

struct TPaging
{
    const char *Name;
    TcxCardLayoutDirection Direction;
    Qt::KeyboardModifiers Modifiers;
};

const TPaging kPagings[] = {
    {"cards in columns", TcxCardLayoutDirection::ldHorizontal, {}},
    {"cards in columns, with Ctrl", TcxCardLayoutDirection::ldHorizontal, Qt::ControlModifier},
    {"cards in rows", TcxCardLayoutDirection::ldVertical, {}},
    {"cards in rows, with Ctrl", TcxCardLayoutDirection::ldVertical, Qt::ControlModifier},
};

void PrintTo(const TPaging &APaging, std::ostream *AStream)
{
    *AStream << APaging.Name;
}

} // namespace GridCardSiteTest

using namespace GridCardSiteTest;

class GridCardSitePagingTest : public ::testing::TestWithParam<TPaging>
{
};

TEST_P(GridCardSitePagingTest, EachPressMovesOnByAPageOfCardsUntilTheLastAndBack)
{
    const TPaging &paging = GetParam();
    TCardList list(paging.Direction);
    const int page = list.CardsShownWhole();
    // More than one column (row) shows: a page leaves the card's column.
    ASSERT_GT(page, list.CardsPerLine());
    ASSERT_LT(2 * page, kCards);
    list.View->SetFocusedRecordIndex(0);
    list.View->SelectRecord(0);
    list.Site()->setFocus();

    const auto press = [&](Qt::Key AKey, int AExpected) {
        QTest::keyClick(list.Site(), AKey, paging.Modifiers);
        ProcessEventsUntilIdle();
        EXPECT_EQ(list.View->FocusedRecordIndex(), AExpected);
        EXPECT_EQ(list.View->SelectedRecordIndexes(), QList<int>{AExpected});
        EXPECT_TRUE(list.Site()->viewport()->rect().contains(list.CardRect(AExpected)))
            << "card " << AExpected << " is not shown whole";
    };
    int expected = 0;
    do {
        SCOPED_TRACE("Page Down from card " + std::to_string(expected));
        expected = std::min(expected + page, kCards - 1);
        press(Qt::Key_PageDown, expected);
    } while (expected < kCards - 1);
    press(Qt::Key_PageDown, kCards - 1);
    do {
        SCOPED_TRACE("Page Up from card " + std::to_string(expected));
        expected = std::max(expected - page, 0);
        press(Qt::Key_PageUp, expected);
    } while (expected > 0);
    press(Qt::Key_PageUp, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridCardSitePagingTest, ::testing::ValuesIn(kPagings),
                         [](const ::testing::TestParamInfo<TPaging> &AInfo) {
                             QString name = QString::fromLatin1(AInfo.param.Name);
                             name.replace(QLatin1String(", "), QLatin1String("_")).replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });
