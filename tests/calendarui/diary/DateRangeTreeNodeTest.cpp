// The date-range value of the diary's tree nodes: how kind, year and month
// are packed, and the first and last day of each range for a given today.
#include "calendarui/diary/DateRangeTreeNode.h"
#include "datafile/services/VxTimer.h"
#include "platform/core/NullValues.h"

#include <gtest/gtest.h>

namespace DateRangeTreeNodeTest {

TDateTime D(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

TEST(DateRangeTreeNodeTest, KindYearAndMonthArePackedIntoTheHalvesOfTheValue)
{
    // A predefined range keeps its kind in the low half, whatever the year
    // and month given.
    EXPECT_EQ(TDateRangeTreeNode::MakeDateRangeInfo(ddrkLast7Days, 2024, 3), 5u);
    EXPECT_EQ(TDateRangeTreeNode::MakeDateRangeInfo(ddrkNone, 2024, 0), 2024u << 16);
    EXPECT_EQ(TDateRangeTreeNode::MakeDateRangeInfo(ddrkNone, 2024, 12), (2024u << 16) | 12u);

    const TDateRangeTreeNode today(TDateRangeTreeNode::MakeDateRangeInfo(ddrkToday, 0, 0));
    EXPECT_TRUE(today.IsPreDefinedDateRange());
    EXPECT_EQ(today.DiaryDateRangeKind(), ddrkToday);
    EXPECT_EQ(today.Year(), 0);

    const TDateRangeTreeNode year(TDateRangeTreeNode::MakeDateRangeInfo(ddrkNone, 2023, 0));
    EXPECT_FALSE(year.IsPreDefinedDateRange());
    EXPECT_EQ(year.DiaryDateRangeKind(), ddrkNone);
    EXPECT_TRUE(year.IsYearNode());
    EXPECT_EQ(year.Year(), 2023);
    EXPECT_EQ(year.Month(), 0);

    const TDateRangeTreeNode month(TDateRangeTreeNode::MakeDateRangeInfo(ddrkNone, 2023, 11));
    EXPECT_TRUE(month.IsMonthNode());
    EXPECT_EQ(month.Year(), 2023);
    EXPECT_EQ(month.Month(), 11);

    // An unknown kind in the low half is no predefined range.
    EXPECT_EQ(TDateRangeTreeNode(42).DiaryDateRangeKind(), ddrkNone);
    // Both halves read as signed 16-bit values.
    EXPECT_EQ(TDateRangeTreeNode(0xFFFF0001u).Year(), -1);
}

struct TRangeCase
{
    const char *Name;
    quint32 Info;
    TDateTime Today;
    TDateTime From;
    TDateTime To;
};

class DateRangeTreeNodeRangeTest : public ::testing::TestWithParam<TRangeCase>
{
};

TEST_P(DateRangeTreeNodeRangeTest, FirstAndLastDayFollowToday)
{
    const TRangeCase &c = GetParam();
    EXPECT_EQ(TDateRangeTreeNode::FromDateOf(c.Info, c.Today), c.From) << c.Name;
    EXPECT_EQ(TDateRangeTreeNode::ToDateOf(c.Info, c.Today), c.To) << c.Name;
}

quint32 Kind(TDiaryDateRangeKind AKind)
{
    return TDateRangeTreeNode::MakeDateRangeInfo(AKind, 0, 0);
}

quint32 YearMonth(int AYear, int AMonth)
{
    return TDateRangeTreeNode::MakeDateRangeInfo(ddrkNone, AYear, AMonth);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, DateRangeTreeNodeRangeTest,
    ::testing::Values(
        TRangeCase{"all", Kind(ddrkAll), D(2024, 3, 10), NullDateTime, NullDateTime},
        TRangeCase{"today", Kind(ddrkToday), D(2024, 3, 10), D(2024, 3, 10), D(2024, 3, 10)},
        TRangeCase{"month", Kind(ddrkCurrentMonth), D(2024, 3, 10), D(2024, 3, 1), D(2024, 3, 31)},
        TRangeCase{"year", Kind(ddrkCurrentYear), D(2024, 3, 10), D(2024, 1, 1), D(2024, 12, 31)},
        TRangeCase{"7 days", Kind(ddrkLast7Days), D(2024, 3, 10), D(2024, 3, 4), D(2024, 3, 10)},
        TRangeCase{"30 days", Kind(ddrkLast30Days), D(2024, 3, 10), D(2024, 2, 10), D(2024, 3, 10)},
        // A leap day.
        TRangeCase{"leap month", Kind(ddrkCurrentMonth), D(2024, 2, 29), D(2024, 2, 1), D(2024, 2, 29)},
        TRangeCase{"leap 7 days", Kind(ddrkLast7Days), D(2024, 2, 29), D(2024, 2, 23), D(2024, 2, 29)},
        TRangeCase{"leap 30 days", Kind(ddrkLast30Days), D(2024, 2, 29), D(2024, 1, 31), D(2024, 2, 29)},
        // The last day of a year.
        TRangeCase{"new year's eve", Kind(ddrkToday), D(2023, 12, 31), D(2023, 12, 31), D(2023, 12, 31)},
        TRangeCase{"eve month", Kind(ddrkCurrentMonth), D(2023, 12, 31), D(2023, 12, 1), D(2023, 12, 31)},
        TRangeCase{"eve year", Kind(ddrkCurrentYear), D(2023, 12, 31), D(2023, 1, 1), D(2023, 12, 31)},
        TRangeCase{"eve 30 days", Kind(ddrkLast30Days), D(2023, 12, 31), D(2023, 12, 2), D(2023, 12, 31)},
        // Year and month nodes do not depend on today.
        TRangeCase{"year node", YearMonth(2023, 0), D(2024, 3, 10), D(2023, 1, 1), D(2023, 12, 31)},
        TRangeCase{"february node", YearMonth(2024, 2), D(2023, 12, 31), D(2024, 2, 1), D(2024, 2, 29)},
        TRangeCase{"february 2023", YearMonth(2023, 2), D(2024, 3, 10), D(2023, 2, 1), D(2023, 2, 28)}));

TEST(DateRangeTreeNodeTest, ANodeAsksTheDayChangeClockForToday)
{
    TDateTime now = D(2024, 3, 10) + 0.75;
    TVxTimer::SetClock([&now] { return now; });
    const TDateRangeTreeNode week(Kind(ddrkLast7Days));
    EXPECT_EQ(week.FromDate(), D(2024, 3, 4));
    EXPECT_EQ(week.ToDate(), D(2024, 3, 10));
    // The next day the same node covers the next seven days.
    now = D(2024, 3, 11) + 0.001;
    EXPECT_EQ(week.FromDate(), D(2024, 3, 5));
    EXPECT_EQ(week.ToDate(), D(2024, 3, 11));
    TVxTimer::SetClock({});
}

} // namespace DateRangeTreeNodeTest
