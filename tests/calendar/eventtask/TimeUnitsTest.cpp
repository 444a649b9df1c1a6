/*
 * Checks the TEventTaskUtils time unit helpers. These split a minute count into a unit and an
 * amount, turn amounts into minutes with saturation, and map recurrence patterns to units and
 * back. They also give default amounts, preset amount lists, unit words and duration texts.
 * ExtractDurationMinutes runs as a parameterised suite. The other tests loop over case tables and
 * stream a label with each check, so a failure names its row.
 */
#include "calendar/eventtask/EventTaskUtils.h"

#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One case: Name labels it, Minutes is the input, and Unit and Amount are the expected outputs.
struct TExtractCase
{
    const char *Name;
    qint64 Minutes;
    TTimeUnit Unit;
    qint64 Amount;
};

class ExtractDurationMinutesTest : public testing::TestWithParam<TExtractCase>
{
};

TEST_P(ExtractDurationMinutesTest, TakesTheLargestUnitThatDividesExactly)
{
    const TExtractCase &c = GetParam();
    // The start values are never results, so each case proves both outputs are written, including
    // for zero.
    TTimeUnit unit = tuYear;
    qint64 amount = -1;
    TEventTaskUtils::ExtractDurationMinutes(c.Minutes, unit, amount);
    EXPECT_EQ(unit, c.Unit);
    EXPECT_EQ(amount, c.Amount);
}

// 20160 = 2 * 10080 gives 2 weeks. 1500 = 25 * 60 is no whole number of days, so it stays in
// hours. 12960 = 9 * 1440 is no whole number of weeks, so it stays in days. Negative counts stay
// in minutes even when they are whole weeks.
INSTANTIATE_TEST_SUITE_P(Cases, ExtractDurationMinutesTest,
                         testing::Values(TExtractCase{"TwoWeeks", 20160, tuWeek, 2},
                                         TExtractCase{"TwentyFiveHours", 1500, tuHour, 25},
                                         TExtractCase{"OneDay", 1440, tuDay, 1},
                                         TExtractCase{"NineDays", 12960, tuDay, 9},
                                         TExtractCase{"OneHour", 60, tuHour, 1},
                                         TExtractCase{"NinetyMinutes", 90, tuMinute, 90},
                                         TExtractCase{"Zero", 0, tuMinute, 0},
                                         TExtractCase{"NegativeWholeWeek", -10080, tuMinute, -10080},
                                         TExtractCase{"NegativeOdd", -7, tuMinute, -7}),
                         CaseName);

TEST(TimeUnitsTest, DurationMinutesOfAnAmount)
{
    // Multipliers of 60 per hour, 1440 per day and 10080 per week.
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuMinute, 7), 7);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuHour, 3), 180);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuDay, 2), 2880);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuWeek, 2), 20160);
    // Months and years have no length in minutes: a caller that multiplies
    // amounts must not offer them.
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuMonth, 3), 0);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuYear, 1), 0);
}

TEST(TimeUnitsTest, DurationMinutesSaturateInsteadOfOverflowing)
{
    const qint64 most = std::numeric_limits<qint64>::max();
    const qint64 least = std::numeric_limits<qint64>::min();
    // One week more than fits would pass the qint64 maximum, so the result clamps to that maximum.
    // Large negative amounts clamp to the minimum in the same way.
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuWeek, most / 10080 + 1), most);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuHour, most), most);
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuDay, least), least);
    // The last amount that still fits is exact.
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuWeek, most / 10080), most / 10080 * 10080);
    // Months give 0 even for huge amounts, so they never saturate.
    EXPECT_EQ(TEventTaskUtils::GetDurationMinutes(tuMonth, most), 0);
}

TEST(TimeUnitsTest, PatternsAndUnitsMapBothWays)
{
    const struct
    {
        TRecurrencePattern Pattern;
        TTimeUnit Unit;
    } pairs[] = {{rpOnce, tuDay},     {rpDaily, tuDay},    {rpWeekly, tuWeek},
                 {rpMonthly, tuMonth}, {rpAnnually, tuYear}, {rpRegular, tuDay}};
    for (const auto &p : pairs)
        EXPECT_EQ(TEventTaskUtils::RecurrencePatternToTimeUnit(p.Pattern), p.Unit) << p.Pattern;

    EXPECT_EQ(TEventTaskUtils::TimeUnitToRecurrencePattern(tuMinute), rpDaily);
    EXPECT_EQ(TEventTaskUtils::TimeUnitToRecurrencePattern(tuHour), rpDaily);
    EXPECT_EQ(TEventTaskUtils::TimeUnitToRecurrencePattern(tuDay), rpDaily);
    EXPECT_EQ(TEventTaskUtils::TimeUnitToRecurrencePattern(tuWeek), rpWeekly);
    EXPECT_EQ(TEventTaskUtils::TimeUnitToRecurrencePattern(tuMonth), rpMonthly);
    EXPECT_EQ(TEventTaskUtils::TimeUnitToRecurrencePattern(tuYear), rpAnnually);
}

TEST(TimeUnitsTest, DefaultAmountsAndPresets)
{
    // Minutes have their own defaults of 30, 30 and 5. Every larger unit defaults to 1.
    EXPECT_EQ(TEventTaskUtils::GetDefaultRemindBeforeTimeAmount(tuMinute), 30);
    EXPECT_EQ(TEventTaskUtils::GetDefaultDurationTimeAmount(tuMinute), 30);
    EXPECT_EQ(TEventTaskUtils::GetDefaultRemindPauseTimeAmount(tuMinute), 5);
    for (const TTimeUnit unit : {tuHour, tuDay, tuWeek, tuMonth, tuYear}) {
        EXPECT_EQ(TEventTaskUtils::GetDefaultRemindBeforeTimeAmount(unit), 1) << unit;
        EXPECT_EQ(TEventTaskUtils::GetDefaultDurationTimeAmount(unit), 1) << unit;
        EXPECT_EQ(TEventTaskUtils::GetDefaultRemindPauseTimeAmount(unit), 1) << unit;
    }

    int rows = 0;
    for (const TTimeUnit unit : {tuMinute, tuHour, tuDay, tuWeek, tuMonth, tuYear})
        rows += TEventTaskUtils::GetPresetTimeAmounts(unit).size();
    EXPECT_EQ(rows, 27);
    EXPECT_EQ(TEventTaskUtils::GetPresetTimeAmounts(tuHour), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18}));
    EXPECT_TRUE(TEventTaskUtils::GetPresetTimeAmounts(tuYear).isEmpty());
}

TEST(TimeUnitsTest, UnitWordsByNumberAndCase)
{
    using K = TSingularOrPluralKind;
    // Each row pairs a unit with a number form and a case rule. Both UpperCaseFirstChar kinds
    // capitalise only the first letter in these rows.
    const struct
    {
        TTimeUnit Unit;
        K Kind;
        TStrCaseKind Case;
        const char *Expected;
    } cases[] = {
        {tuMinute, K::spkSingular, TStrCaseKind::sckLowerCase, "minute"},
        {tuHour, K::spkPlural, TStrCaseKind::sckLowerCase, "hours"},
        {tuDay, K::spkSingularOrPlural, TStrCaseKind::sckLowerCase, "day(s)"},
        {tuWeek, K::spkSingularOrPlural, TStrCaseKind::sckUpperCaseFirstCharOnly, "Week(s)"},
        {tuMonth, K::spkPlural, TStrCaseKind::sckUpperCase, "MONTHS"},
        {tuYear, K::spkSingular, TStrCaseKind::sckUpperCaseFirstChar, "Year"},
        {tuYear, K::spkSingularOrPlural, TStrCaseKind::sckUpperCaseFirstChar, "Year(s)"},
        {tuMinute, K::spkPlural, TStrCaseKind::sckUpperCaseFirstChar, "Minutes"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TEventTaskUtils::GetDescriptionOfTimeUnit(c.Unit, c.Kind, c.Case), S(c.Expected)) << c.Expected;
}

TEST(TimeUnitsTest, DurationsInWords)
{
    const struct
    {
        qint64 Minutes;
        const char *Expected;
    } cases[] = {
        {0, "0 minute(s)"},
        {45, "45 minute(s)"},
        {60, "1 hour(s)"},
        {90, "1 hour(s) 30 minute(s)"},
        {1440, "1 day(s)"},
        {1470, "1 day(s) 30 minute(s)"},
        {1500, "1 day(s) 1 hour(s)"},
        {3021, "2 day(s) 2 hour(s) 21 minute(s)"},
        {20160, "14 day(s)"},
        {-90, "-90 minute(s)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TEventTaskUtils::GetDurationTimeDescription(c.Minutes), S(c.Expected)) << c.Minutes;
}

} // namespace
