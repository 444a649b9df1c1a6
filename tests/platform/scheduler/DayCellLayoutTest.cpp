// Items in day cells: bars over several days on one line, single days'
// items beneath in start order, compressed weekends split bars, and what
// does not fit is counted per day.
#include "platform/scheduler/SchedulerDayCellLayout.h"

#include <gtest/gtest.h>

namespace DayCellLayoutTest {

using TLayout = TcxSchedulerDayCellLayout;

// Monday 4 March 2024 ...
TDateTime Day(int ADayOfMarch)
{
    return TDateTimeConv::EncodeDate(2024, 3, ADayOfMarch);
}

TDateTime At(int ADayOfMarch, int AHour, int AMinute = 0)
{
    return Day(ADayOfMarch) + (AHour * 60 + AMinute) / 1440.0;
}

// One week row of seven cells 100 x 100 (five lines of 20); with a
// compressed weekend Saturday and Sunday share the last column, one above
// the other.
QList<TLayout::TDay> WeekRow(bool ACompressed)
{
    QList<TLayout::TDay> days;
    for (int i = 0; i < 7; ++i) {
        TLayout::TDay day;
        day.Date = Day(4 + i);
        if (ACompressed && i >= 5)
            day.Rect = QRect(500, i == 5 ? 0 : 50, 100, 50);
        else
            day.Rect = QRect(i * 100, 0, 100, 100);
        days.append(day);
    }
    return days;
}

TLayout::TItem Item(TDateTime AStart, TDateTime AFinish, bool AAllDay = false)
{
    return {AStart, AFinish, AAllDay};
}

struct TExpectedPiece
{
    int Item;
    QRect Rect;
    bool Before;
    bool After;
};

struct TCase
{
    const char *Name;
    bool Compressed;
    QList<TLayout::TItem> Items;
    QList<TExpectedPiece> Pieces;
    QList<int> Hidden;
};

class DayCellLayoutCases : public ::testing::TestWithParam<TCase> {};

TEST_P(DayCellLayoutCases, PiecesAndHiddenCounts)
{
    const TCase &c = GetParam();
    const TLayout::TResult result = TLayout::Calculate(WeekRow(c.Compressed), c.Items, 20);
    ASSERT_EQ(result.Pieces.size(), c.Pieces.size());
    for (int i = 0; i < c.Pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(result.Pieces[i].Item, c.Pieces[i].Item);
        EXPECT_EQ(result.Pieces[i].Rect, c.Pieces[i].Rect);
        EXPECT_EQ(result.Pieces[i].ContinuesBefore, c.Pieces[i].Before);
        EXPECT_EQ(result.Pieces[i].ContinuesAfter, c.Pieces[i].After);
    }
    EXPECT_EQ(result.HiddenCounts, c.Hidden);
}

// A line of a cell: x from a day column to another, line n.
QRect Line(int AFromColumn, int AToColumn, int ALine, int ATop = 0)
{
    return QRect(QPoint(AFromColumn * 100, ATop + ALine * 20), QPoint(AToColumn * 100 + 99, ATop + ALine * 20 + 18));
}

const QList<int> NoneHidden{0, 0, 0, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, DayCellLayoutCases,
    ::testing::Values(
        // The bar first, whatever the order; the single day's items below it.
        TCase{"BarsAboveTheDaysItems",
              false,
              {Item(At(6, 9), At(6, 10)), Item(Day(5), Day(8), true), Item(Day(6), Day(7), true)},
              {{1, Line(1, 3, 0), false, false}, {2, Line(2, 2, 1), false, false}, {0, Line(2, 2, 2), false, false}},
              NoneHidden},
        // Ending at midnight: the day before is the last; no length: its day.
        TCase{"MidnightFinishes",
              false,
              {Item(At(4, 22), Day(5)), Item(Day(5), Day(5)), Item(At(5, 23), At(6, 1))},
              {{2, Line(1, 2, 0), false, false}, {0, Line(0, 0, 0), false, false}, {1, Line(1, 1, 1), false, false}},
              NoneHidden},
        // Over the row's ends: cut, with the continuation marked.
        TCase{"BeyondTheRow",
              false,
              {Item(Day(1), At(5, 12)), Item(At(9, 8), At(12, 8))},
              {{0, Line(0, 1, 0), true, false}, {1, Line(5, 6, 0), false, true}},
              NoneHidden},
        // A compressed weekend stacks Saturday over Sunday: a bar to Sunday
        // breaks there; Sunday's lines start in the lower half.
        TCase{"CompressedWeekend",
              true,
              {Item(Day(8), Day(11), true), Item(At(10, 9), At(10, 10))},
              {{0, Line(4, 5, 0), false, true}, {0, Line(5, 5, 0, 50), true, false}, {1, Line(5, 5, 1, 50), false, false}},
              NoneHidden},
        // Six items on Monday: five lines show, one is counted; a bar over a
        // full day is hidden there only.
        TCase{"CrowdedDay",
              true,
              {Item(At(4, 8), At(4, 9)), Item(At(4, 9), At(4, 10)), Item(At(4, 10), At(4, 11)),
               Item(At(4, 11), At(4, 12)), Item(At(4, 12), At(4, 13)), Item(At(4, 13), At(4, 14)),
               Item(At(9, 8), At(9, 9)), Item(At(9, 9), At(9, 10)), Item(At(9, 10), At(9, 11))},
              {{0, Line(0, 0, 0), false, false}, {1, Line(0, 0, 1), false, false}, {2, Line(0, 0, 2), false, false},
               {3, Line(0, 0, 3), false, false}, {4, Line(0, 0, 4), false, false}, {6, Line(5, 5, 0), false, false},
               {7, Line(5, 5, 1), false, false}},
              {1, 0, 0, 0, 0, 1, 0}}),
    [](const ::testing::TestParamInfo<TCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(DayCellLayout, ABarKeepsItsLineAndIsCountedWhereItDoesNotFit)
{
    QList<TLayout::TDay> days = WeekRow(false);
    days[2].Rect.setHeight(40);   // Wednesday holds two lines
    const QList<TLayout::TItem> items{Item(Day(6), Day(7), true), Item(Day(6), Day(7), true),
                                      Item(Day(5), Day(8), true)};
    const TLayout::TResult result = TLayout::Calculate(days, items, 20);
    // The long bar takes line 2 everywhere; Wednesday has no line 2.
    ASSERT_EQ(result.Pieces.size(), 4);
    EXPECT_EQ(result.Pieces[2].Item, 2);
    EXPECT_EQ(result.Pieces[2].Rect, Line(1, 1, 2));
    EXPECT_TRUE(result.Pieces[2].ContinuesAfter);
    EXPECT_EQ(result.Pieces[3].Rect, Line(3, 3, 2));
    EXPECT_TRUE(result.Pieces[3].ContinuesBefore);
    EXPECT_EQ(result.HiddenCounts, (QList<int>{0, 0, 1, 0, 0, 0, 0}));
}

} // namespace DayCellLayoutTest
