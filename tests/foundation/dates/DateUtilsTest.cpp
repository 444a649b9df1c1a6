/*
 * Checks the date helpers against fixed values built by At, which adds an encoded date and an
 * encoded time of day into one value counted in days. The validity and equality tests treat the
 * null date-time as a value of its own. Parameterized suites walk MinutesBetween,
 * GetNextHalfOrFullTime and the month bounds through edge cases such as midnight, year end and
 * leap years. Text tests run under DateUtilsLocale, which installs a settings override in SetUp
 * and clears it in TearDown, so results never depend on the machine's locale.
 */
#include "foundation/dates/DateUtils.h"

#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <cmath>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace DateUtilsTests {

namespace {
// Whole days plus a fraction of a day, so 2024-03-05 18:00 is that date's day number plus 0.75.
TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMin = 0, int ASec = 0, int AMSec = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMin, ASec, AMSec);
}

// A day has 86,400,000 milliseconds, so 0.5 * kMSec is half a millisecond as a day fraction.
constexpr double kMSec = 1.0 / 86400000.0;

// Locale settings of the tests, not of the machine.
class DateUtilsLocale : public ::testing::Test
{
protected:
    // Starts from invariant settings so English month and day names are used. The short date keeps
    // slashes in its format but sets "." as separator, and ShortTexts expects dots, so the
    // separator replaces the slashes when formatting.
    void SetUp() override
    {
        TDateFormatSettings s = TDateFormatSettings::Invariant();
        s.ShortDateFormat = S("dd/mm/yyyy");
        s.DateSeparator = S(".");
        s.ShortTimeFormat = S("hh:nn");
        s.LongDateFormat = S("d mmmm yyyy");
        TDateFormatSettings::SetSystemOverride(s);
    }
    // Clearing the override lets later tests in the same process see the machine's settings again.
    void TearDown() override { TDateFormatSettings::ClearSystemOverride(); }

    // Copies the settings System answers, which under this fixture include the override, and
    // changes only the long date format, so the short formats from SetUp stay in force.
    void SetLongDateFormat(const char *AFormat)
    {
        TDateFormatSettings s = TDateFormatSettings::System();
        s.LongDateFormat = S(AFormat);
        TDateFormatSettings::SetSystemOverride(s);
    }
};
} // namespace

// Each of the three checks is taken as a function pointer and run on the same inputs: null and a
// value just above it are invalid, while 0 and a large day count are valid.
TEST(DateUtils, InvalidValuesAreTheNullDateTime)
{
    for (auto invalid : {&TDateUtils::InvalidDate, &TDateUtils::InvalidTime, &TDateUtils::InvalidDateTime}) {
        EXPECT_TRUE(invalid(NullDateTime));
        // 1e-7 of a day is under 9 milliseconds, so a value this close to null still counts as
        // null.
        EXPECT_TRUE(invalid(NullDateTime + 1e-7));
        EXPECT_FALSE(invalid(2999999.0));
        EXPECT_FALSE(invalid(0));
    }
}

TEST(DateUtils, SameDateTreatsTwoNullsAsEqual)
{
    const TDateTime morning = At(2024, 3, 5, 8, 0);
    EXPECT_TRUE(TDateUtils::SameDate(NullDateTime, NullDateTime));
    EXPECT_FALSE(TDateUtils::SameDate(NullDateTime, morning));
    EXPECT_FALSE(TDateUtils::SameDate(morning, NullDateTime));
    // Any two times on the same calendar day match, even 08:00 and the last second of the day.
    EXPECT_TRUE(TDateUtils::SameDate(morning, At(2024, 3, 5, 23, 59, 59)));
    EXPECT_FALSE(TDateUtils::SameDate(morning, At(2024, 3, 6)));
    // A null value is a day of its own, not "any day".
    EXPECT_FALSE(TDateUtils::SameDate(NullDateTime, NullDateTime + 0.5));
}

TEST(DateUtils, SameDateTimeWithinAMillisecond)
{
    const TDateTime t = At(2024, 3, 5, 8, 0, 0, 100);
    // Half a millisecond apart is the same moment; two milliseconds apart is not.
    EXPECT_TRUE(TDateUtils::SameDateTime(t, t + 0.5 * kMSec));
    EXPECT_FALSE(TDateUtils::SameDateTime(t, t + 2 * kMSec));
    EXPECT_TRUE(TDateUtils::SameDateTime(NullDateTime, NullDateTime));
    EXPECT_FALSE(TDateUtils::SameDateTime(t, NullDateTime));
}

TEST(DateUtils, SameTimeIgnoresTheDay)
{
    EXPECT_TRUE(TDateUtils::SameTime(At(2024, 3, 5, 14, 30), At(1999, 1, 1, 14, 30)));
    EXPECT_FALSE(TDateUtils::SameTime(At(2024, 3, 5, 14, 30), At(2024, 3, 5, 14, 30, 1)));
    // Two nulls match, while null against noon of day zero does not.
    EXPECT_TRUE(TDateUtils::SameTime(NullDateTime, NullDateTime));
    EXPECT_FALSE(TDateUtils::SameTime(NullDateTime, 0.5));
}

namespace {
// One MinutesBetween case, with the day, hour, minute and second of both moments in March 2024.
// PrintTo makes gtest show the case's Name instead of its bytes.
struct TMinutesCase
{
    const char *Name;
    int NowDay, NowHour, NowMin, NowSec;
    int ThenDay, ThenHour, ThenMin, ThenSec;
    qint64 Expected;
    friend void PrintTo(const TMinutesCase &c, std::ostream *os) { *os << c.Name; }
};

class DateUtilsMinutesBetween : public ::testing::TestWithParam<TMinutesCase>
{
};
} // namespace

// Seconds are dropped from both moments before subtracting. So 10:01:00 minus 10:00:59 is 10:01
// minus 10:00, one minute, though the moments are one second apart, and 10:00:59 minus 10:00:00 is
// zero.
TEST_P(DateUtilsMinutesBetween, DropsSecondsFirst)
{
    const TMinutesCase &c = GetParam();
    const TDateTime now = At(2024, 3, c.NowDay, c.NowHour, c.NowMin, c.NowSec);
    const TDateTime then = At(2024, 3, c.ThenDay, c.ThenHour, c.ThenMin, c.ThenSec);
    EXPECT_EQ(TDateUtils::MinutesBetween(now, then), c.Expected);
}

// AcrossMidnight: 00:05:00 on the 6th minus 23:55:30 on the 5th becomes 00:05 minus 23:55, ten
// minutes. SeveralDays is three days of 1440 minutes each.
INSTANTIATE_TEST_SUITE_P(
    DateUtils, DateUtilsMinutesBetween,
    ::testing::Values(TMinutesCase{"OneSecondOverTheMinute", 5, 10, 1, 0, 5, 10, 0, 59, 1},
                      TMinutesCase{"SwappedIsNegative", 5, 10, 0, 59, 5, 10, 1, 0, -1},
                      TMinutesCase{"SameMinuteIsZero", 5, 10, 0, 59, 5, 10, 0, 0, 0},
                      TMinutesCase{"AcrossMidnight", 6, 0, 5, 0, 5, 23, 55, 30, 10},
                      TMinutesCase{"SeveralDays", 8, 10, 0, 0, 5, 10, 0, 0, 3 * 1440}),
    CaseName);

// A null on either side gives 0 rather than a huge difference.
TEST(DateUtils, MinutesBetweenANullIsZero)
{
    EXPECT_EQ(TDateUtils::MinutesBetween(NullDateTime, At(2024, 3, 5)), 0);
    EXPECT_EQ(TDateUtils::MinutesBetween(At(2024, 3, 5), NullDateTime), 0);
}

namespace {
// ExpectedDay 31 means the same day; any other value means 1 January of the next year.
struct TNextTimeCase
{
    const char *Name;
    int Hour, Min, Sec, MSec;
    int ExpectedDay, ExpectedHour, ExpectedMin;
    friend void PrintTo(const TNextTimeCase &c, std::ostream *os) { *os << c.Name; }
};

class DateUtilsNextHalfOrFullTime : public ::testing::TestWithParam<TNextTimeCase>
{
};
} // namespace

TEST_P(DateUtilsNextHalfOrFullTime, FromAGivenNow)
{
    const TNextTimeCase &c = GetParam();
    const TDateTime result = TDateUtils::GetNextHalfOrFullTime(At(2024, 12, 31, c.Hour, c.Min, c.Sec, c.MSec));
    // Now is always 31 December 2024, so a rollover past midnight also crosses into a new month
    // and year.
    const TDateTime expected = c.ExpectedDay == 31 ? At(2024, 12, 31, c.ExpectedHour, c.ExpectedMin)
                                                   : At(2025, 1, 1, c.ExpectedHour, c.ExpectedMin);
    // The result is a floating sum, so it is compared within 1e-9 of a day, under a tenth of a
    // millisecond.
    EXPECT_NEAR(result, expected, 1e-9);
}

// The answer is strictly later than now: exactly 9:30 gives 10:00, 9:29:59.999 still gives 9:30,
// and from 23:45 the next full hour is midnight of the next day.
INSTANTIATE_TEST_SUITE_P(DateUtils, DateUtilsNextHalfOrFullTime,
                         ::testing::Values(TNextTimeCase{"BeforeHalfPast", 9, 29, 0, 0, 31, 9, 30},
                                           TNextTimeCase{"LastMillisecondBeforeHalfPast", 9, 29, 59, 999, 31, 9, 30},
                                           TNextTimeCase{"AtHalfPast", 9, 30, 0, 0, 31, 10, 0},
                                           TNextTimeCase{"Midnight", 0, 0, 0, 0, 31, 0, 30},
                                           TNextTimeCase{"LastHalfHourOfTheDay", 23, 29, 0, 0, 31, 23, 30},
                                           TNextTimeCase{"LateEveningIsTomorrow", 23, 45, 0, 0, 1, 0, 0}),
                         CaseName);

TEST(DateUtils, NextHalfOrFullTimeFromNowIsAheadWithinHalfAnHour)
{
    const TDateTime before = TDateTimeConv::Now();
    const TDateTime next = TDateUtils::GetNextHalfOrFullTime();
    EXPECT_GT(next, before);
    // The bound is 30 minutes plus one second of slack, for the time that passes between reading
    // the clock here and reading it inside the call.
    EXPECT_LE(next - before, 30.0 / 1440 + 1.0 / 86400);
    int h, m, s, ms;
    TDateTimeConv::DecodeTime(next, h, m, s, ms);
    EXPECT_TRUE(m == 0 || m == 30);
    // Seconds and milliseconds are never negative, so a zero sum means both are zero.
    EXPECT_EQ(s + ms, 0);
}

TEST(DateUtils, DatePartsAndMerging)
{
    const TDateTime v = At(2024, 3, 5, 18, 0);
    EXPECT_DOUBLE_EQ(TDateUtils::DateOf(v), At(2024, 3, 5));
    // 18:00 is three quarters of a day.
    EXPECT_NEAR(TDateUtils::TimeOf(v), 0.75, 1e-12);
    EXPECT_NEAR(TDateUtils::MergeDateTime(v, At(1999, 1, 1, 6, 30)), At(2024, 3, 5, 6, 30), 1e-9);
    // Before 1899 days count backwards but the time of day stays positive.
    EXPECT_DOUBLE_EQ(TDateUtils::DateOf(-1.25), -1.0);
    // -1.25 is 06:00 on the day before day zero: its date part is -1 and its time part is 0.25,
    // not -0.25. Merging -1 and 0.25 gives -1.25 back.
    EXPECT_DOUBLE_EQ(TDateUtils::TimeOf(-1.25), 0.25);
    EXPECT_DOUBLE_EQ(TDateUtils::MergeDateTime(-1.0, 0.25), -1.25);
    int y, m, d;
    TDateUtils::DecodeDate(TDateUtils::MergeDateTime(-1.0, 0.25), y, m, d);
    // One day before day zero decodes to the 29th of its month.
    EXPECT_EQ(d, 29);
}

namespace {
struct TMonthCase
{
    const char *Name;
    int Year, Month;
    int LastDay;
    friend void PrintTo(const TMonthCase &c, std::ostream *os) { *os << c.Name; }
};

class DateUtilsMonthBounds : public ::testing::TestWithParam<TMonthCase>
{
};
} // namespace

TEST_P(DateUtilsMonthBounds, FirstAndLastDay)
{
    const TMonthCase &c = GetParam();
    EXPECT_DOUBLE_EQ(TDateUtils::FirstDayOfAMonth(c.Year, c.Month), At(c.Year, c.Month, 1));
    EXPECT_DOUBLE_EQ(TDateUtils::LastDayOfAMonth(c.Year, c.Month), At(c.Year, c.Month, c.LastDay));
    // A day in mid-month that carries a time of day must give the same bounds as the
    // year-and-month overload, with the time dropped.
    const TDateTime inside = At(c.Year, c.Month, 15, 13, 0);
    EXPECT_DOUBLE_EQ(TDateUtils::FirstDayOfAMonth(inside), At(c.Year, c.Month, 1));
    EXPECT_DOUBLE_EQ(TDateUtils::LastDayOfAMonth(inside), At(c.Year, c.Month, c.LastDay));
}

// Covers the Gregorian leap rules: years divisible by 4 are leap, centuries are not, unless
// divisible by 400.
INSTANTIATE_TEST_SUITE_P(DateUtils, DateUtilsMonthBounds,
                         ::testing::Values(TMonthCase{"LeapFebruary", 2024, 2, 29},
                                           TMonthCase{"CommonFebruary", 2023, 2, 28},
                                           TMonthCase{"CenturyIsNotLeap", 1900, 2, 28},
                                           TMonthCase{"FourHundredIsLeap", 2000, 2, 29},
                                           TMonthCase{"December", 2024, 12, 31},
                                           TMonthCase{"April", 2024, 4, 30}),
                         CaseName);

// Months outside 1 to 12 raise EConvertError instead of wrapping into another year.
TEST(DateUtils, MonthOutOfRangeRaises)
{
    EXPECT_THROW(TDateUtils::FirstDayOfAMonth(2024, 13), EConvertError);
    EXPECT_THROW(TDateUtils::LastDayOfAMonth(2024, 0), EConvertError);
}

TEST_F(DateUtilsLocale, ShortTexts)
{
    // Seconds are dropped, not rounded, so 09:07:30 shows as 09:07.
    EXPECT_EQ(TDateUtils::FormatShortTime(At(2024, 3, 5, 9, 7, 30)).toStdString(), "09:07");
    EXPECT_EQ(TDateUtils::FormatShortDateTime(At(2024, 3, 5, 9, 7, 30)).toStdString(), "05.03.2024 09:07");
}

TEST_F(DateUtilsLocale, LongDateGetsTheDayNameOnlyWhenMissing)
{
    EXPECT_EQ(TDateUtils::GetLongDateFormat(false).toStdString(), "d mmmm yyyy");
    // Without dddd in the format, asking for the day name appends it after a blank.
    EXPECT_EQ(TDateUtils::GetLongDateFormat(true).toStdString(), "d mmmm yyyy dddd");
    EXPECT_EQ(TDateUtils::GetLongDateIncludeDayNameFormat().toStdString(), "d mmmm yyyy dddd");
    EXPECT_EQ(TDateUtils::FormatLongDate(At(2024, 3, 5), false).toStdString(), "5 March 2024");
    EXPECT_EQ(TDateUtils::FormatLongDateIncludeDayName(At(2024, 3, 5)).toStdString(), "5 March 2024 Tuesday");

    SetLongDateFormat("dddd, d mmmm yyyy");
    // A format that already holds dddd is returned unchanged.
    EXPECT_EQ(TDateUtils::GetLongDateFormat(true).toStdString(), "dddd, d mmmm yyyy");
    EXPECT_EQ(TDateUtils::FormatLongDate(At(2024, 3, 5), true).toStdString(), "Tuesday, 5 March 2024");

    // The test for "dddd" is case-sensitive.
    SetLongDateFormat("DDDD d mmmm");
    // Uppercase DDDD does not count as the day name, so dddd is appended anyway.
    EXPECT_EQ(TDateUtils::GetLongDateFormat(true).toStdString(), "DDDD d mmmm dddd");
}

} // namespace DateUtilsTests
