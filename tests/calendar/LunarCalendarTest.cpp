/*
 * Tests TLunarCalendar, whose month numbers mark leap months with bit 16, against fixed
 * conversions, a walk over every day of its range, month and year steps, month counts, the 24
 * solar terms served as festivals, and its Chinese names. Every fixture derives from
 * LunarCalendarTest, which resets the language to English.lng and the shared TLunarNames table to
 * its defaults before and after each test, because both are shared Sole instances. The last group
 * writes .lc name files into a temporary folder, points TLunarCalendarLangChangedListener at it
 * and switches the language to see which files are read and what they replace. The registration
 * tests clear TCalendarRegistry before and after themselves.
 */
#include "calendar/LunarCalendar.h"

#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarRegistry.h"
#include "calendar/LunarCalendarLangChangedListener.h"
#include "calendar/LunarCalendarRegistration.h"
#include "calendar/LunarNames.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/KwMultiLang.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <limits>
#include <ostream>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace LunarCalendarTests {

namespace {

// Adding it to a month number marks the leap month that follows that month, so 2 + L is the leap
// month after month 2 of 2023.
constexpr int L = 0x10000;  // leap flag of a month number

TDateTime Date(int AYear, int AMonth, int ADay)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
}

QString DateText(TDateTime ADate)
{
    // Comparing texts rather than TDateTime values makes failures print readable dates, with
    // "null" for NullDateTime.
    if (ADate == NullDateTime)
        return QStringLiteral("null");
    return TDateTimeConv::ToQDateTime(ADate).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// Every test starts from the built-in names in English.
class LunarCalendarTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Switching back to English with no ini file and refilling the built-in names undoes
        // whatever an earlier test loaded.
        TkwMultiLang::Sole()->SetLanguageFile(QStringLiteral("English.lng"), nullptr);
        TLunarNames::Sole()->SetDefaults();
    }
    // TearDown repeats the reset, so a test that changed the names leaves the defaults behind for
    // the next one.
    void TearDown() override { SetUp(); }

    // The Gregorian date of a lunar triple.
    TDateTime Lunar(int AYear, int AMonth, int ADay) const { return Calendar.ToGregorian(AYear, AMonth, ADay); }

    TLunarCalendar Calendar;
};

// ---- Conversion -----------------------------------------------------------------------

struct TConversionCase
{
    const char *Name;
    int Year, Month, Day;        // lunar
    int GYear, GMonth, GDay;     // Gregorian
    friend void PrintTo(const TConversionCase &c, std::ostream *os) { *os << c.Name; }
};

class LunarCalendarConversion : public LunarCalendarTest, public testing::WithParamInterface<TConversionCase>
{
};

TEST_P(LunarCalendarConversion, BothWays)
{
    const TConversionCase &c = GetParam();
    int year = 0, month = 0, day = 0;
    // Each case is checked in both directions, so it fails if either conversion is wrong.
    Calendar.ToGregorian(c.Year, c.Month, c.Day, year, month, day);
    EXPECT_EQ(QDate(year, month, day), QDate(c.GYear, c.GMonth, c.GDay));
    Calendar.FromGregorian(c.GYear, c.GMonth, c.GDay, year, month, day);
    EXPECT_EQ(year, c.Year);
    EXPECT_EQ(month, c.Month);
    EXPECT_EQ(day, c.Day);
}

// Epoch and LastDay are the first and last days of the supported range, and the L rows name leap
// months. Lunar month 12 of 2033 starts in January 2034, because a lunar year runs into the next
// Gregorian year.
INSTANTIATE_TEST_SUITE_P(
    Examples, LunarCalendarConversion,
    testing::Values(TConversionCase{"Epoch", 1901, 1, 1, 1901, 2, 19},
                    TConversionCase{"NewYear2023", 2023, 1, 1, 2023, 1, 22},
                    TConversionCase{"NewYear2024", 2024, 1, 1, 2024, 2, 10},
                    TConversionCase{"NewYear2033", 2033, 1, 1, 2033, 1, 31},
                    TConversionCase{"NewYear2050", 2050, 1, 1, 2050, 1, 23},
                    TConversionCase{"Month2Of2023", 2023, 2, 1, 2023, 2, 20},
                    TConversionCase{"LeapMonth2Of2023", 2023, 2 + L, 1, 2023, 3, 22},
                    TConversionCase{"LeapMonth4Of2020", 2020, 4 + L, 1, 2020, 5, 23},
                    TConversionCase{"LeapMonth11Of2033", 2033, 11 + L, 1, 2033, 12, 22},
                    TConversionCase{"Month12Of2033", 2033, 12, 1, 2034, 1, 20},
                    TConversionCase{"LastDay", 2050, 12, 29, 2051, 2, 10},
                    TConversionCase{"MidAutumn2024", 2024, 8, 15, 2024, 9, 17},
                    TConversionCase{"DragonBoat2013", 2013, 5, 5, 2013, 6, 12},
                    TConversionCase{"NewYear2030", 2030, 1, 1, 2030, 2, 3},
                    // Months that begin on the day of their new moon.
                    TConversionCase{"Month6Of1933", 1933, 6, 1, 1933, 7, 23},
                    TConversionCase{"Month11Of1954", 1954, 11, 1, 1954, 11, 25},
                    TConversionCase{"Month11Of1956", 1956, 11, 1, 1956, 12, 2},
                    TConversionCase{"MidAutumn1978", 1978, 8, 15, 1978, 9, 17}),
    [](const testing::TestParamInfo<TConversionCase> &info) { return std::string(info.param.Name); });

// Every day of the range goes to the next lunar day and back to itself.
TEST_F(LunarCalendarTest, EveryDayOfTheRangeRoundTrips)
{
    // The range in Gregorian days, from lunar 1901-1-1 to lunar 2050-12-29.
    const TDateTime first = Date(1901, 2, 19);
    const TDateTime last = Date(2051, 2, 10);
    // Starting as if the day before were lunar 1901-1-0 lets the first date pass the next-day test
    // as well.
    int prevYear = 1901, prevMonth = 1, prevDay = 0;
    for (TDateTime date = first; date <= last; date += 1) {
        int year = 0, month = 0, day = 0;
        Calendar.FromGregorian(date, year, month, day);
        // Consecutive days either count up within one lunar month ...
        const bool nextDay = year == prevYear && month == prevMonth && day == prevDay + 1;
        // ... or the new day is day 1 of the next month, following the previous month's last day.
        // Inside a year the next month is the one with the next month index, so a leap month must
        // appear in its place; across years the new day must be in month 1, following the last
        // index of the old year, for example index 13 of 2023.
        const bool nextMonth = day == 1 && prevDay == Calendar.DaysOfMonth(prevYear, prevMonth)
            && (year == prevYear ? Calendar.MonthIndexOfYearFromMonth(year, month)
                       == Calendar.MonthIndexOfYearFromMonth(prevYear, prevMonth) + 1
                                 : year == prevYear + 1 && month == 1
                       && Calendar.MonthIndexOfYearFromMonth(prevYear, prevMonth) == Calendar.MonthsOfYear(prevYear));
        // Any jump, repeat or gap stops the walk at the first bad date, which the message names.
        ASSERT_TRUE(nextDay || nextMonth || date == first) << DateText(date).toStdString();
        // Converting back must give the same day exactly, so every day of the range round-trips.
        ASSERT_EQ(Calendar.ToGregorian(year, month, day), date) << DateText(date).toStdString();
        prevYear = year;
        prevMonth = month;
        prevDay = day;
    }
    // The walk must end on the last lunar day of the range.
    EXPECT_EQ(prevYear, 2050);
    EXPECT_EQ(prevMonth, 12);
    EXPECT_EQ(prevDay, 29);
}

TEST_F(LunarCalendarTest, RangeLimits)
{
    EXPECT_EQ(Calendar.SupportsMinDate(), Date(1901, 2, 19));
    EXPECT_EQ(Calendar.SupportsMaxDate(), Date(2051, 2, 10));
    EXPECT_TRUE(Calendar.InRange(Date(1901, 2, 19)));
    // The last day counts until its end: 18:00 on 10 February 2051 is inside.
    EXPECT_TRUE(Calendar.InRange(Date(2051, 2, 10) + 0.75));
    EXPECT_FALSE(Calendar.InRange(Date(1901, 2, 18)));
    EXPECT_FALSE(Calendar.InRange(Date(2051, 2, 11)));

    // Outside the range the triple forms give (0, 0, 0), which the date form
    // refuses as a Gregorian date.
    int year = -1, month = -1, day = -1;
    // 11 February 2051 is one day past the range, 18 February 1901 is one day before it, and 30
    // February 2024 is no date at all.
    Calendar.FromGregorian(2051, 2, 11, year, month, day);
    EXPECT_EQ(year + month + day, 0);
    Calendar.FromGregorian(1901, 2, 18, year, month, day);
    EXPECT_EQ(year + month + day, 0);
    Calendar.FromGregorian(2024, 2, 30, year, month, day);
    EXPECT_EQ(year + month + day, 0);
    // Lunar 2051-1-1 lies past the last lunar day, 2050-12-29, and 13 is no month number.
    Calendar.ToGregorian(2051, 1, 1, year, month, day);
    EXPECT_EQ(year + month + day, 0);
    Calendar.ToGregorian(2024, 13, 1, year, month, day);
    EXPECT_EQ(year + month + day, 0);
    // The date form raises EConvertError instead of passing (0, 0, 0) on.
    EXPECT_THROW(Calendar.ToGregorian(1900, 1, 1), EConvertError);
    // A day beyond the month's length runs into the next month.
    EXPECT_EQ(Calendar.ToGregorian(2023, 1, 30), Calendar.ToGregorian(2023, 2, 1));
}

// ---- Months ---------------------------------------------------------------------------

TEST_F(LunarCalendarTest, MonthsOfLeapYears)
{
    // 2023 has a leap month and so 13 months; 2024 has 12.
    EXPECT_EQ(Calendar.MonthsOfYear(2023), 13);
    EXPECT_EQ(Calendar.MonthsOfYear(2024), 12);
    // The leap month after month 2 takes index 3 and pushes month 3 to index 4, while 2024 keeps
    // month 3 at index 3.
    EXPECT_EQ(Calendar.MonthIndexOfYearFromMonth(2023, 2 + L), 3);
    EXPECT_EQ(Calendar.MonthIndexOfYearFromMonth(2023, 3), 4);
    EXPECT_EQ(Calendar.MonthIndexOfYearFromMonth(2023, 2), 2);
    EXPECT_EQ(Calendar.MonthIndexOfYearFromMonth(2024, 3), 3);
    // Going from index to month and back must return the same index for every index of these
    // years, three of which have leap months in different places.
    for (int year : {2020, 2023, 2024, 2033}) {
        for (int index = 1; index <= Calendar.MonthsOfYear(year); ++index) {
            const int month = Calendar.MonthOfYearFromMonthIndex(year, index);
            EXPECT_TRUE(Calendar.ContainsMonth(year, month)) << year << " " << index;
            EXPECT_EQ(Calendar.MonthIndexOfYearFromMonth(year, month), index) << year << " " << index;
        }
    }
    EXPECT_EQ(Calendar.MonthOfYearFromMonthIndex(2023, 3), 2 + L);
    EXPECT_EQ(Calendar.MonthOfYearFromMonthIndex(2023, 4), 3);
    // The leap month of 2033 follows month 11, so it is index 12 and month 12 becomes index 13.
    EXPECT_EQ(Calendar.MonthOfYearFromMonthIndex(2033, 12), 11 + L);
    EXPECT_EQ(Calendar.MonthOfYearFromMonthIndex(2033, 13), 12);

    // A leap month has its own length: month 2 of 2023 has 30 days and its leap month 29.
    EXPECT_EQ(Calendar.DaysOfMonth(2023, 2), 30);
    EXPECT_EQ(Calendar.DaysOfMonth(2023, 2 + L), 29);
    EXPECT_EQ(Calendar.DaysOfMonth(2050, 3 + L), 30);
    EXPECT_EQ(Calendar.DaysOfMonth(2050, 12), 29);
    // A leap month that the year lacks has 0 days.
    EXPECT_EQ(Calendar.DaysOfMonth(2024, 2 + L), 0);

    EXPECT_EQ(Calendar.MonthCountExcludeLeapMonth(), 12);
    // No lunar month is longer than 30 days, and MaxDaysOfMonth takes no year.
    EXPECT_EQ(Calendar.MaxDaysPerMonth(), 30);
    EXPECT_EQ(Calendar.MaxDaysOfMonth(2), 30);
}

TEST_F(LunarCalendarTest, ContainsMonth)
{
    EXPECT_TRUE(Calendar.ContainsMonth(2023, 2 + L));
    EXPECT_TRUE(Calendar.ContainsMonth(2050, 3 + L));
    EXPECT_TRUE(Calendar.ContainsMonth(1901, 12));
    // Only the leap month the year really has is accepted; 1900 and 2051 lie outside the range.
    EXPECT_FALSE(Calendar.ContainsMonth(2023, 3 + L));
    EXPECT_FALSE(Calendar.ContainsMonth(2024, 2 + L));
    EXPECT_FALSE(Calendar.ContainsMonth(2023, 13));
    EXPECT_FALSE(Calendar.ContainsMonth(2023, 0));
    EXPECT_FALSE(Calendar.ContainsMonth(1900, 1));
    EXPECT_FALSE(Calendar.ContainsMonth(2051, 1));
}

// ---- Calendar steps ------------------------------------------------------------------------

struct TStepCase
{
    const char *Name;
    enum { IncMonth, IncYear } Op;
    int Count;
    int Year, Month, Day;              // lunar start
    int ToYear, ToMonth, ToDay;        // lunar result; ToYear 0 for the null date
    friend void PrintTo(const TStepCase &c, std::ostream *os) { *os << c.Name; }
};

class LunarCalendarStep : public LunarCalendarTest, public testing::WithParamInterface<TStepCase>
{
};

TEST_P(LunarCalendarStep, Result)
{
    const TStepCase &c = GetParam();
    const TDateTime start = Lunar(c.Year, c.Month, c.Day) + 0.5;  // the time of day is dropped
    const TDateTime result = c.Op == TStepCase::IncMonth ? Calendar.IncMonth(c.Count, start)
                                                          : Calendar.IncYear(c.Count, start);
    // Expected dates come from Lunar at midnight, so a result that kept the 12:00 of start would
    // not match.
    const TDateTime expected = c.ToYear == 0 ? NullDateTime : Lunar(c.ToYear, c.ToMonth, c.ToDay);
    EXPECT_EQ(DateText(result), DateText(expected));
}

// Leap month 2 of 2023 has 29 days, so day 30 of month 2 clamps to 29. Twelve months from 2023-1-1
// reach month 12, because the leap month is one step. From 2022-12, 26 months go 1 step into 2023,
// 13 more through it and 12 more through 2024, ending at 2025-1. Year steps keep a leap month only
// where the target year has the same one (2042) and fall back to the plain month otherwise (2024).
// Both int extremes must give the null date.
INSTANTIATE_TEST_SUITE_P(
    Examples, LunarCalendarStep,
    testing::Values(
        TStepCase{"MonthIntoLeapMonthClamped", TStepCase::IncMonth, 1, 2023, 2, 30, 2023, 2 + L, 29},
        TStepCase{"MonthFromLeapMonth", TStepCase::IncMonth, 1, 2023, 2 + L, 10, 2023, 3, 10},
        TStepCase{"MonthBackIntoLeapMonth", TStepCase::IncMonth, -1, 2023, 3, 1, 2023, 2 + L, 1},
        TStepCase{"ZeroMonths", TStepCase::IncMonth, 0, 2024, 5, 7, 2024, 5, 7},
        TStepCase{"TwelveMonthsInLeapYear", TStepCase::IncMonth, 12, 2023, 1, 1, 2023, 12, 1},
        TStepCase{"ThirteenMonthsInLeapYear", TStepCase::IncMonth, 13, 2023, 1, 1, 2024, 1, 1},
        TStepCase{"MonthsOverYears", TStepCase::IncMonth, 26, 2022, 12, 3, 2025, 1, 3},
        TStepCase{"MonthsBackOverYears", TStepCase::IncMonth, -26, 2025, 1, 3, 2022, 12, 3},
        TStepCase{"BackThirteenMonths", TStepCase::IncMonth, -13, 2024, 1, 1, 2023, 1, 1},
        TStepCase{"MonthBeyondRange", TStepCase::IncMonth, 1, 2050, 12, 1, 0, 0, 0},
        TStepCase{"MonthBeforeRange", TStepCase::IncMonth, -1, 1901, 1, 5, 0, 0, 0},
        TStepCase{"SmallestMonthCount", TStepCase::IncMonth, std::numeric_limits<int>::min(), 2024, 5, 7, 0, 0, 0},
        TStepCase{"LargestMonthCount", TStepCase::IncMonth, std::numeric_limits<int>::max(), 2024, 5, 7, 0, 0, 0},
        TStepCase{"YearFromLeapMonth", TStepCase::IncYear, 1, 2023, 2 + L, 10, 2024, 2, 10},
        TStepCase{"YearKeepsSameLeapMonth", TStepCase::IncYear, 19, 2023, 2 + L, 10, 2042, 2 + L, 10},
        TStepCase{"YearClampsDay", TStepCase::IncYear, 1, 2023, 12, 30, 2024, 12, 29},
        TStepCase{"YearBack", TStepCase::IncYear, -1, 2024, 1, 1, 2023, 1, 1},
        TStepCase{"YearBeyondRange", TStepCase::IncYear, 1, 2050, 1, 1, 0, 0, 0},
        TStepCase{"YearBeforeRange", TStepCase::IncYear, -1, 1901, 6, 1, 0, 0, 0}),
    [](const testing::TestParamInfo<TStepCase> &info) { return std::string(info.param.Name); });

TEST_F(LunarCalendarTest, StepsOutsideTheRangeGiveTheNullDate)
{
    // A start outside the range or a null start gives the null date, and so does a step of a
    // million years.
    EXPECT_EQ(Calendar.IncMonth(1, Date(2051, 2, 11)), NullDateTime);
    EXPECT_EQ(Calendar.IncYear(-1, Date(1901, 2, 18)), NullDateTime);
    EXPECT_EQ(Calendar.IncMonth(1, NullDateTime), NullDateTime);
    EXPECT_EQ(Calendar.IncYear(1000000, Date(2024, 2, 10)), NullDateTime);
    // MonthsBetween gives 0 when one date lies outside the range.
    EXPECT_EQ(Calendar.MonthsBetween(Date(2051, 3, 1), Date(2024, 2, 10)), 0);
}

TEST_F(LunarCalendarTest, MonthsBetween)
{
    // Month indexes count, leap month included: month 1 (index 1) to month 12 (index 13) of 2023
    // is 12 months, whatever the days.
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2023, 1, 29), Lunar(2023, 12, 1)), 12);
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2023, 12, 1), Lunar(2023, 1, 29)), 12);
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2023, 12, 30), Lunar(2024, 1, 1)), 1);
    // 2022-12 to 2024-1 is 1 month into 2023 and 13 through it, 14 in all, in either order.
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2022, 12, 1), Lunar(2024, 1, 1)), 14);
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2024, 1, 1), Lunar(2022, 12, 1)), 14);
    // A month and its leap month are one month apart.
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2023, 2, 1), Lunar(2023, 2 + L, 1)), 1);
    EXPECT_EQ(Calendar.MonthsBetween(Lunar(2024, 3, 1), Lunar(2024, 3, 20)), 0);
}

// ---- Festivals: the solar terms ------------------------------------------------------------

struct TSolarTermCase
{
    const char *Name;
    int Year;
    int Identifier;
    int Month, Day;
    friend void PrintTo(const TSolarTermCase &c, std::ostream *os) { *os << c.Name; }
};

class LunarCalendarSolarTerm : public LunarCalendarTest, public testing::WithParamInterface<TSolarTermCase>
{
};

TEST_P(LunarCalendarSolarTerm, PublishedDay)
{
    const TSolarTermCase &c = GetParam();
    // Compared as texts, so a null result shows as "null".
    EXPECT_EQ(DateText(Calendar.FestivalDayOfYear(c.Year, c.Identifier)), DateText(Date(c.Year, c.Month, c.Day)));
    // 07:12 on that day still counts as the festival day.
    EXPECT_TRUE(Calendar.IsFestivalDay(c.Identifier, Date(c.Year, c.Month, c.Day) + 0.3));
}

// Identifiers number the terms in the order of the Gregorian year, with 1 in early January and 24
// in late December; an identifier can move by a day between years, as 3 does from 4 February 2024
// to 3 February 2025.
INSTANTIATE_TEST_SUITE_P(
    Published, LunarCalendarSolarTerm,
    testing::Values(TSolarTermCase{"XiaoHan2024", 2024, 1, 1, 6}, TSolarTermCase{"DaHan2024", 2024, 2, 1, 20},
                    TSolarTermCase{"LiChun2024", 2024, 3, 2, 4}, TSolarTermCase{"QingMing2024", 2024, 7, 4, 4},
                    TSolarTermCase{"XiaZhi2024", 2024, 12, 6, 21}, TSolarTermCase{"DaXue2024", 2024, 23, 12, 6},
                    TSolarTermCase{"DongZhi2024", 2024, 24, 12, 21}, TSolarTermCase{"LiChun2025", 2025, 3, 2, 3},
                    TSolarTermCase{"DongZhi2025", 2025, 24, 12, 21}, TSolarTermCase{"XiaoHan1901", 1901, 1, 1, 6},
                    TSolarTermCase{"DongZhi1901", 1901, 24, 12, 22}, TSolarTermCase{"DongZhi2050", 2050, 24, 12, 22}),
    [](const testing::TestParamInfo<TSolarTermCase> &info) { return std::string(info.param.Name); });

TEST_F(LunarCalendarTest, SolarTermsAsFestivals)
{
    const QList<int> identifiers = Calendar.GetFestivalIdentifiers();
    ASSERT_EQ(identifiers.size(), 24);
    EXPECT_EQ(identifiers.first(), 1);
    EXPECT_EQ(identifiers.last(), 24);
    // The list repeats 1 and 0 so that asking again must give the same answer.
    for (const int identifier : {0, 1, 24, 25, 1, 0})
        EXPECT_EQ(Calendar.HasFestival(identifier), identifier >= 1 && identifier <= 24) << identifier;
    EXPECT_TRUE(Calendar.IsGregorianFestival(7));
    EXPECT_FALSE(Calendar.HasNonGregorianFestival());
    // The built-in names are the Chinese ones even though the language is English.
    EXPECT_EQ(Calendar.GetFestivalName(1), QStringLiteral("小寒"));
    EXPECT_EQ(Calendar.GetFestivalName(3), QStringLiteral("立春"));
    EXPECT_EQ(Calendar.GetFestivalName(24), QStringLiteral("冬至"));
    EXPECT_EQ(Calendar.GetFestivalName(25), QString());
    // All terms are expected to share one range, given as these two Gregorian midnights.
    EXPECT_EQ(Calendar.FestivalSupportsMinDate(3), Date(1901, 1, 1));
    EXPECT_EQ(Calendar.FestivalSupportsMaxDate(3), Date(2050, 12, 29));
    for (const int identifier : Calendar.GetFestivalIdentifiers()) {
        // The Day forms must match the Date forms for all 24 identifiers.
        EXPECT_EQ(Calendar.FestivalSupportsMinDay(identifier), Calendar.FestivalSupportsMinDate(identifier));
        EXPECT_EQ(Calendar.FestivalSupportsMaxDay(identifier), Calendar.FestivalSupportsMaxDate(identifier));
    }

    int month = 0, day = 0;
    // Unknown identifiers and years outside 1901 to 2050 are refused.
    EXPECT_FALSE(Calendar.FestivalDayOfYear(2024, 25, month, day));
    EXPECT_FALSE(Calendar.FestivalDayOfYear(2024, 0, month, day));
    EXPECT_FALSE(Calendar.FestivalDayOfYear(2051, 3, month, day));
    EXPECT_FALSE(Calendar.FestivalDayOfYear(1900, 3, month, day));
    EXPECT_EQ(Calendar.FestivalDayOfYear(2051, 3), NullDateTime);
    // 4 February 2024 carries term 3, and the day after carries none.
    EXPECT_EQ(Calendar.CorrespondingFestivalsOfDay(Date(2024, 2, 4)), QList<int>{3});
    EXPECT_TRUE(Calendar.CorrespondingFestivalsOfDay(Date(2024, 2, 5)).isEmpty());
}

// ---- Identity and names -------------------------------------------------------------------

TEST_F(LunarCalendarTest, Identity)
{
    EXPECT_EQ(Calendar.GetCalendarGUID(), QUuid(QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}")));
    EXPECT_FALSE(Calendar.IsGregorianCalendar());
    // GetCalendarName gives the fixed text "Lunar", while the registry test below reads the name
    // from the names table.
    EXPECT_EQ(Calendar.GetCalendarName(), QStringLiteral("Lunar"));
    // Unlike the Gregorian calendar, no space is put between the name and the date text.
    EXPECT_EQ(Calendar.AppendCalendarNameOnDateName(QStringLiteral("正月初一")), QStringLiteral("Lunar正月初一"));
    // Lunar dates use the fixed year-month-day order, not the system one.
    EXPECT_EQ(Calendar.GetYMDOrderKind(), TCalendarYMDOrderKind::cokYMD);
}

TEST_F(LunarCalendarTest, RegistrationUsesTheNamesTable)
{
    // Clearing before and after keeps registrations from other tests out and leaves the registry
    // empty for the ones that follow.
    TCalendarRegistry::Clear();
    RegisterLunarCalendar();
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(CLunarCalendarGUID), QStringLiteral("农历"));
    EXPECT_FALSE(TCalendarRegistry::IsGregorianCalendar(CLunarCalendarGUID));
    const TCalendarArithmeticCreateFunc create = TCalendarRegistry::GetCreateFunc(CLunarCalendarGUID);
    ASSERT_TRUE(bool(create));
    // The create function returns a new calendar owned by the unique_ptr, and the dynamic_cast
    // confirms its type.
    const std::unique_ptr<TCalendarArithmetic> calendar = create();
    EXPECT_NE(dynamic_cast<TLunarCalendar *>(calendar.get()), nullptr);
    TCalendarRegistry::Clear();
}

struct TNameCase
{
    const char *Name;
    // A function pointer lets each row call a member or static function of its own; the
    // captureless lambdas made by NAME_CASE convert to it.
    QString (*Make)(const TLunarCalendar &);
    const char *Expected;
    friend void PrintTo(const TNameCase &c, std::ostream *os) { *os << c.Name; }
};

class LunarCalendarName : public LunarCalendarTest, public testing::WithParamInterface<TNameCase>
{
};

TEST_P(LunarCalendarName, Text)
{
    EXPECT_EQ(GetParam().Make(Calendar), QString::fromUtf8(GetParam().Expected));
}

// AExpr is pasted into the lambda body, where C names the calendar passed in; (void)C keeps rows
// that call only static functions from warning about an unused parameter.
#define NAME_CASE(AName, AExpr, AExpected) \
    TNameCase{AName, [](const TLunarCalendar &C) -> QString { (void)C; return AExpr; }, AExpected}

// Leap months take a prefix before the plain month name, while month 13 and days 0 and 31 give
// empty text. 22 March and 19 April 2023 fall in the leap month after month 2, the second on its
// day 29. DayStemBranchName takes the TDateTime day, so 0.0 is 30 December 1899, and the negative
// day before it gives an empty name.
INSTANTIATE_TEST_SUITE_P(
    Names, LunarCalendarName,
    testing::Values(
        NAME_CASE("Month1", C.GetMonthName(1), "正月"), NAME_CASE("Month11", C.GetMonthName(11), "十一月"),
        NAME_CASE("Month12", C.GetMonthName(12), "十二月"), NAME_CASE("LeapMonth1", C.GetMonthName(1 + L), "闰正月"),
        NAME_CASE("LeapMonth2", C.GetMonthName(2 + L), "闰二月"), NAME_CASE("Month13", C.GetMonthName(13), ""),
        NAME_CASE("MonthOfDate", C.GetMonthName(TDateTimeConv::EncodeDate(2023, 3, 22)), "闰二月"),
        NAME_CASE("ShortDate", C.GetShortDateName(2024, 1, 1), "2024年正月初一"),
        NAME_CASE("ShortDateOfDate", C.GetShortDateName(TDateTimeConv::EncodeDate(2023, 4, 19)), "2023年闰二月廿九"),
        NAME_CASE("LongTraditional", C.GetLongDateName(TDateTimeConv::EncodeDate(2024, 2, 10), true),
                  "甲辰年(龙)正月初一"),
        NAME_CASE("LongPlain", C.GetLongDateName(2024, 1, 1, false), "2024年正月初一"),
        NAME_CASE("Year1984", TLunarCalendar::YearStemBranchName(1984), "甲子年(鼠)"),
        NAME_CASE("Year2023", TLunarCalendar::YearStemBranchName(2023), "癸卯年(兔)"),
        NAME_CASE("Year1901", TLunarCalendar::YearStemBranchName(1901), "辛丑年(牛)"),
        NAME_CASE("Day1", TLunarCalendar::DayNameOfDay(1), "初一"),
        NAME_CASE("Day10", TLunarCalendar::DayNameOfDay(10), "初十"),
        NAME_CASE("Day11", TLunarCalendar::DayNameOfDay(11), "十一"),
        NAME_CASE("Day19", TLunarCalendar::DayNameOfDay(19), "十九"),
        NAME_CASE("Day20", TLunarCalendar::DayNameOfDay(20), "二十"),
        NAME_CASE("Day21", TLunarCalendar::DayNameOfDay(21), "廿一"),
        NAME_CASE("Day29", TLunarCalendar::DayNameOfDay(29), "廿九"),
        NAME_CASE("Day30", TLunarCalendar::DayNameOfDay(30), "三十"),
        NAME_CASE("Day0", TLunarCalendar::DayNameOfDay(0), ""),
        NAME_CASE("Day31", TLunarCalendar::DayNameOfDay(31), ""),
        NAME_CASE("DayEra2000", TLunarCalendar::DayStemBranchName(TDateTimeConv::EncodeDate(2000, 1, 1)), "戊午"),
        NAME_CASE("DayEraFirstDay", TLunarCalendar::DayStemBranchName(0.0), "壬申"),
        NAME_CASE("DayEraBeforeFirstDay", TLunarCalendar::DayStemBranchName(-1.0), "")),
    [](const testing::TestParamInfo<TNameCase> &info) { return std::string(info.param.Name); });

// ---- Day names with options --------------------------------------------------------------------

struct TDayNameCase
{
    const char *Name;
    int Year, Month, Day;
    TGetDayNameOptions Options;
    const char *Expected;
    friend void PrintTo(const TDayNameCase &c, std::ostream *os) { *os << c.Name; }
};

class LunarCalendarDayName : public LunarCalendarTest, public testing::WithParamInterface<TDayNameCase>
{
};

TEST_P(LunarCalendarDayName, Text)
{
    const TDayNameCase &c = GetParam();
    EXPECT_EQ(Calendar.GetDayName(c.Year, c.Month, c.Day, c.Options), QString::fromUtf8(c.Expected));
}

// Lunar 2024-1-1 is 10 February 2024, a 甲辰 day; lunar 2023-12-25 is
// 4 February 2024, the day of 立春.
INSTANTIATE_TEST_SUITE_P(
    Options, LunarCalendarDayName,
    testing::Values(
        TDayNameCase{"Plain", 2024, 1, 1, {}, "初一"},
        TDayNameCase{"IncludeMonth", 2024, 1, 1, gdnoIncludeMonth, "正月初一"},
        TDayNameCase{"OnlyMonthNameOnFirstDay", 2024, 1, 1, gdnoOnlyMonthNameForFirstDayOfMonth, "正月"},
        TDayNameCase{"OnlyMonthNameOnOtherDay", 2024, 1, 2, gdnoOnlyMonthNameForFirstDayOfMonth, "初二"},
        TDayNameCase{"OnlyMonthNameAndMonthOnOtherDay", 2024, 1, 2,
                     gdnoOnlyMonthNameForFirstDayOfMonth | gdnoIncludeMonth, "正月初二"},
        TDayNameCase{"LeapMonthFirstDay", 2023, 2 + L, 1, gdnoOnlyMonthNameForFirstDayOfMonth, "闰二月"},
        TDayNameCase{"FestivalDay", 2023, 12, 25, gdnoIncludeFestival | gdnoIncludeMonth, "立春"},
        TDayNameCase{"NoFestivalThatDay", 2024, 1, 1, gdnoIncludeFestival | gdnoOnlyMonthNameForFirstDayOfMonth,
                     "正月"},
        TDayNameCase{"IncludeEra", 2024, 1, 1, gdnoIncludeChineseEra, "初一 甲辰"},
        TDayNameCase{"MonthFestivalEra", 2023, 12, 25, gdnoIncludeFestival | gdnoIncludeChineseEra, "立春 戊戌"},
        TDayNameCase{"OnlyEra", 2024, 1, 1, gdnoOnlyChineseEra | gdnoIncludeMonth | gdnoIncludeFestival, "甲辰"},
        TDayNameCase{"OutOfRangeYear", 2051, 1, 1, gdnoIncludeChineseEra | gdnoIncludeMonth, "正月初一 "}),
    [](const testing::TestParamInfo<TDayNameCase> &info) { return std::string(info.param.Name); });

// ---- Names from a ".lc" file --------------------------------------------------------------------

class IniLanguageFile : public TkwLanguageIniFile
{
public:
    // Answers false for every key, so no string comes from the language file itself.
    bool ReadString(const QString &, const QString &, QString &) const override { return false; }
};

class LunarCalendarNamesFile : public LunarCalendarTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so the names are reset before the folder is installed.
        LunarCalendarTest::SetUp();
        // An ASSERT in SetUp ends the test before its body runs if the temporary folder could not
        // be made.
        ASSERT_TRUE(FFolder.isValid());
        const QString folder = FFolder.path();
        // Points the listener at the temporary folder, where WriteFile puts the .lc files.
        TLunarCalendarLangChangedListener::SetLanguageFolderFunc([folder] { return folder; });
    }
    void TearDown() override
    {
        // An empty function object removes the folder before the base TearDown resets the names.
        TLunarCalendarLangChangedListener::SetLanguageFolderFunc({});
        LunarCalendarTest::TearDown();
    }

    void SwitchTo(const char *ALanguageFile)
    {
        // The new language is set first and the listener is told afterwards, so AppLanguageChanged
        // sees the new language when it looks for the matching .lc file.
        TkwMultiLang::Sole()->SetLanguageFile(QString::fromUtf8(ALanguageFile),
                                              std::make_unique<IniLanguageFile>());
        FListener.AppLanguageChanged();
    }

    void WriteFile(const char *AName, const QByteArray &AContent)
    {
        QFile file(FFolder.filePath(QString::fromUtf8(AName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
    }

    // Prepends the UTF-8 byte order mark; FileWithoutByteOrderMarkBlanksEveryName shows what a
    // file without it does.
    static QByteArray WithMark(const char *AText) { return QByteArray("\xEF\xBB\xBF") + AText; }

    // Declared before FListener, so it is destroyed after it.
    QTemporaryDir FFolder;
    TLunarCalendarLangChangedListener FListener;
};

// Covers only some keys, with CRLF line ends and %s placeholders; the keys left out are expected
// to come out empty once the file is read.
const char *const CGermanNames = "[LunarCalendar]\r\n"
                                 "Month1=Erster\r\n"
                                 "Month2=Zweiter\r\n"
                                 "MonthNameFmt=%s Mond\r\n"
                                 "LeapMonthNameFmt=Schalt-%s\r\n"
                                 "1To10DayNameFmt=Tag %s\r\n"
                                 "Day1=eins\r\n"
                                 "YearNameFmt=Jahr %s, \r\n"
                                 "YearMonthDayFmt=%s%s, %s\r\n"
                                 "CalendarName=Mondkalender\r\n"
                                 "JieQi3=Frühlingsanfang\r\n";

TEST_F(LunarCalendarNamesFile, ReplacesEveryName)
{
    WriteFile("German.lc", WithMark(CGermanNames));
    SwitchTo("German.lng");
    // The leap format wraps the month format: "Schalt-" in front of "Zweiter" + " Mond".
    EXPECT_EQ(Calendar.GetMonthName(2 + L), QStringLiteral("Schalt-Zweiter Mond"));
    // YearMonthDayFmt joins the year text, the month name and the day name; the blank at the end
    // of YearNameFmt is lost, so "Jahr 2024," runs straight into the month name.
    EXPECT_EQ(Calendar.GetShortDateName(2024, 1, 1), QStringLiteral("Jahr 2024,Erster Mond, Tag eins"));
    EXPECT_EQ(Calendar.GetFestivalName(3), QStringLiteral("Frühlingsanfang"));
    // Keys the file lacks are empty now.
    EXPECT_EQ(Calendar.GetFestivalName(1), QString());
    EXPECT_EQ(TLunarNames::Sole()->Month(3), QString());
    EXPECT_EQ(TLunarCalendar::DayNameOfDay(20), QString());
    EXPECT_FALSE(FListener.CurrIsSimplChineseLanguage());

    // The registry's name follows the table.
    TCalendarRegistry::Clear();
    RegisterLunarCalendar();
    EXPECT_EQ(TCalendarRegistry::GetCalendarName(CLunarCalendarGUID), QStringLiteral("Mondkalender"));
    TCalendarRegistry::Clear();

    // Back to English: the names last loaded stay.
    WriteFile("English.lc", WithMark("[LunarCalendar]\r\nMonth1=January-ish\r\n"));
    SwitchTo("English.lng");
    EXPECT_EQ(TLunarNames::Sole()->Month(1), QStringLiteral("Erster"));
}

TEST_F(LunarCalendarNamesFile, FileWithoutByteOrderMarkBlanksEveryName)
{
    WriteFile("German.lc", CGermanNames);
    SwitchTo("German.lng");
    // Keys lists every key of the table, and each one must be empty.
    for (const QString &key : TLunarNames::Keys())
        EXPECT_EQ(TLunarNames::Sole()->Text(key), QString()) << key.toStdString();
}

TEST_F(LunarCalendarNamesFile, MissingFileKeepsTheNames)
{
    // No French.lc exists in the folder, so the Chinese defaults remain.
    SwitchTo("French.lng");
    EXPECT_EQ(Calendar.GetMonthName(1), QStringLiteral("正月"));
    EXPECT_FALSE(FListener.CurrIsSimplChineseLanguage());
}

TEST_F(LunarCalendarNamesFile, SimplifiedChineseReadsOnlyAfterAnotherLanguage)
{
    WriteFile("Chinese_Simpl.lc", WithMark("[LunarCalendar]\r\nMonth1=元\r\nMonthNameFmt=%s月\r\n"));
    // The defaults are Simplified Chinese already: no file is read.
    SwitchTo("Chinese_Simpl.lng");
    // The file would set Month1 and the month format; month 2 still has its default, so the file
    // was not read.
    EXPECT_EQ(TLunarNames::Sole()->Month(2), QStringLiteral("二"));
    EXPECT_TRUE(FListener.CurrIsSimplChineseLanguage());

    WriteFile("German.lc", WithMark(CGermanNames));
    SwitchTo("German.lng");
    EXPECT_EQ(Calendar.GetMonthName(1), QStringLiteral("Erster Mond"));

    // After another language the Simplified Chinese file is read.
    SwitchTo("Chinese_Simpl.lng");
    // Now the file is read: Month1 and its format replace the German names, and month 2, which the
    // file lacks, becomes empty.
    EXPECT_EQ(Calendar.GetMonthName(1), QStringLiteral("元月"));
    EXPECT_EQ(TLunarNames::Sole()->Month(2), QString());
    EXPECT_TRUE(FListener.CurrIsSimplChineseLanguage());
}

TEST_F(LunarCalendarNamesFile, NoLanguageFolderReadsNothing)
{
    WriteFile("German.lc", WithMark(CGermanNames));
    // With an empty folder path, no .lc file name can be formed.
    TLunarCalendarLangChangedListener::SetLanguageFolderFunc([] { return QString(); });
    EXPECT_EQ(TLunarCalendarLangChangedListener::CurrNamesFileName(), QString());
    SwitchTo("German.lng");
    EXPECT_EQ(Calendar.GetMonthName(1), QStringLiteral("正月"));
}

} // namespace

} // namespace LunarCalendarTests
