// Week starts and week numbers under the three rules the options offer.
#include "SchedulerTestFixture.h"

#include <gtest/gtest.h>

using namespace SchedulerTestFixture;

namespace SchedulerDatesTest {

struct TWeekCase
{
    TDateTime Date;
    int StartOfWeek;
    TcxSchedulerFirstWeekOfYear Rule;
    int Week;
    const char *WeekStart;
};

class SchedulerDatesWeeks : public ::testing::TestWithParam<TWeekCase>
{
};

TEST_P(SchedulerDatesWeeks, NumberAndStart)
{
    const TWeekCase &c = GetParam();
    EXPECT_EQ(TcxSchedulerDates::WeekNumber(c.Date, c.StartOfWeek, c.Rule), c.Week);
    EXPECT_EQ(Text(TcxSchedulerDates::WeekStart(c.Date + 0.75, c.StartOfWeek)).left(10), QString::fromLatin1(c.WeekStart));
}

using R = TcxSchedulerFirstWeekOfYear;
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerDatesWeeks,
    ::testing::Values(
        // ISO weeks (Monday, four days): 1 January 2021 (a Friday) is in week 53 of 2020.
        TWeekCase{D(2021, 1, 1), 1, R::fwyFirstFourDays, 53, "2020-12-28"},
        TWeekCase{D(2021, 1, 4), 1, R::fwyFirstFourDays, 1, "2021-01-04"},
        TWeekCase{D(2024, 12, 30), 1, R::fwyFirstFourDays, 1, "2024-12-30"},   // belongs to 2025
        TWeekCase{D(2024, 3, 5), 1, R::fwyFirstFourDays, 10, "2024-03-04"},
        // The week of 1 January, weeks from Sunday.
        TWeekCase{D(2021, 1, 1), 0, R::fwyJan1, 1, "2020-12-27"},
        TWeekCase{D(2021, 1, 3), 0, R::fwyJan1, 2, "2021-01-03"},
        TWeekCase{D(2024, 12, 31), 0, R::fwyJan1, 1, "2024-12-29"},
        // The first full week: 1-2 January 2021 still belong to 2020's last week.
        TWeekCase{D(2021, 1, 2), 1, R::fwyFirstFullWeek, 52, "2020-12-28"},   // 2020 counted from 6 January
        TWeekCase{D(2021, 1, 4), 1, R::fwyFirstFullWeek, 1, "2021-01-04"},
        TWeekCase{D(2023, 1, 1), 0, R::fwyFirstFullWeek, 1, "2023-01-01"},
        // A week from Saturday.
        TWeekCase{D(2024, 3, 5), 6, R::fwyJan1, 10, "2024-03-02"}));

TEST(SchedulerDatesMonths, IncMonthKeepsTheDayOrTheMonthsLast)
{
    EXPECT_EQ(Text(TcxSchedulerDates::IncMonth(D(2024, 1, 31, 10), 1)), QStringLiteral("2024-02-29 10:00"));
    EXPECT_EQ(Text(TcxSchedulerDates::IncMonth(D(2024, 3, 15), -3)), QStringLiteral("2023-12-15 00:00"));
    EXPECT_EQ(Text(TcxSchedulerDates::LastDayOfMonth(D(2023, 2, 10))), QStringLiteral("2023-02-28 00:00"));
    EXPECT_EQ(Text(TcxSchedulerDates::LastDayOfMonth(D(2024, 2, 10))), QStringLiteral("2024-02-29 00:00"));
    EXPECT_EQ(Text(TcxSchedulerDates::LastDayOfMonth(D(9999, 12, 10))), QStringLiteral("9999-12-31 00:00"));
    EXPECT_EQ(Text(TcxSchedulerDates::FirstDayOfMonth(D(2023, 2, 10, 5))), QStringLiteral("2023-02-01 00:00"));
    // A time a hair before midnight counts as the next day.
    EXPECT_EQ(TcxSchedulerDates::DateOf(D(2024, 3, 6) - 1e-9), D(2024, 3, 6));
}

} // namespace SchedulerDatesTest
