/*
 * Tests TGregorianCalendar through the calendar-arithmetic interface: month lengths, identity
 * texts, the supported range, conversions that change nothing, locale-dependent names, Easter as
 * its single festival, and steps of days, months and years. The GregorianCalendar fixture pins the
 * date-format settings to the invariant set, so the expected texts do not depend on the machine.
 * TNarrowGregorianCalendar overrides only the two triple range methods, and the last test shows
 * that the date forms, InRange, InSameYear, InSameMonth and IncDay follow those overrides. The
 * helper D builds every expected TDateTime.
 */
#include "calendar/CalendarGUIDs.h"
#include "calendar/GregorianCalendar.h"

#include "foundation/data/DBUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
// A date-time; before 30 December 1899 the days count backwards and the time
// of day stays a positive fraction.
TDateTime D(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
{
    const TDateTime date = TDateTimeConv::EncodeDate(AYear, AMonth, ADay);
    const TDateTime time = TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
    // TDateTime keeps the time of day as the magnitude of the fraction, so below zero the time is
    // subtracted: 29 December 1899 is -1 and 06:00 on it is -1.25, while 06:00 on 31 December 1899
    // is 1.25.
    return date < 0 ? date - time : date + time;
}

bool IsNull(TDateTime AValue)
{
    return TDBUtils::IsNullDate(AValue);
}

// The Gregorian calendar limited to 1 July 2024 .. 30 June 2026, so that a
// date can lie outside the range while its year number matches one inside.
class TNarrowGregorianCalendar : public TGregorianCalendar
{
public:
    using TGregorianCalendar::SupportsMaxDate;
    using TGregorianCalendar::SupportsMinDate;

    // Overriding only the triple form would hide the base class's no-argument SupportsMinDate and
    // SupportsMaxDate; the using declarations bring them back so that the test can call
    // calendar.SupportsMinDate().
    void SupportsMinDate(int &AYear, int &AMonth, int &ADay) const override
    {
        AYear = 2024;
        AMonth = 7;
        ADay = 1;
    }
    void SupportsMaxDate(int &AYear, int &AMonth, int &ADay) const override
    {
        AYear = 2026;
        AMonth = 6;
        ADay = 30;
    }
};

class GregorianCalendar : public ::testing::Test
{
protected:
    // Pins the date-format settings to the invariant set for each test, so "3/31/2024" and the
    // English month and day names come out the same on every machine; TearDown removes the
    // override so that later tests see the system settings again.
    void SetUp() override { TDateFormatSettings::SetSystemOverride(TDateFormatSettings::Invariant()); }
    void TearDown() override { TDateFormatSettings::ClearSystemOverride(); }

    // gtest builds a new fixture object for each TEST_F, so every test gets a fresh calendar.
    TGregorianCalendar Calendar;
};

// ---- Month lengths ------------------------------------------------------------------

struct TMonthCase
{
    const char *Name;
    int Year;
    int Month;
    int Days;
    friend void PrintTo(const TMonthCase &c, std::ostream *os) { *os << c.Name; }
};

class GregorianMonthLength : public ::testing::TestWithParam<TMonthCase>
{
};
} // namespace

TEST_P(GregorianMonthLength, DaysOfMonthAndContainsMonth)
{
    const TMonthCase &c = GetParam();
    TGregorianCalendar calendar;
    EXPECT_EQ(calendar.DaysOfMonth(c.Year, c.Month), c.Days);
    // ContainsMonth is expected to be true exactly when the month has days, so the zero-length
    // rows also check that months 0 and 13 and a leap-flagged month are rejected.
    EXPECT_EQ(calendar.ContainsMonth(c.Year, c.Month), c.Days > 0);
}

// LeapFlaggedMonth uses 65538, which is month 2 with the 65536 leap bit set; the Gregorian
// calendar has no leap months, so it is given 0 days.
INSTANTIATE_TEST_SUITE_P(GregorianCalendar, GregorianMonthLength,
    ::testing::Values(
        TMonthCase{"February1900CenturyNotLeap", 1900, 2, 28},
        TMonthCase{"February2000Leap", 2000, 2, 29},
        TMonthCase{"February2024Leap", 2024, 2, 29},
        TMonthCase{"February2023", 2023, 2, 28},
        TMonthCase{"January", 2023, 1, 31},
        TMonthCase{"April", 2024, 4, 30},
        TMonthCase{"December", 2024, 12, 31},
        TMonthCase{"MonthZero", 2024, 0, 0},
        TMonthCase{"Month13", 2024, 13, 0},
        TMonthCase{"LeapFlaggedMonth", 2024, 65538, 0}),
    CaseName);

TEST_F(GregorianCalendar, HasTwelvePlainMonthsWithIdentityIndexes)
{
    EXPECT_EQ(Calendar.MonthCountExcludeLeapMonth(), 12);
    EXPECT_EQ(Calendar.MaxDaysPerMonth(), 31);
    // February is 29 because MaxDaysOfMonth takes no year and so gives the longest length the
    // month can have.
    const int longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(Calendar.MaxDaysOfMonth(month), longest[month - 1]) << month;
        // In a calendar without leap months, month numbers and month indexes are the same.
        EXPECT_EQ(Calendar.MonthOfYearFromMonthIndex(2024, month), month);
        EXPECT_EQ(Calendar.MonthIndexOfYearFromMonth(2024, month), month);
    }
    EXPECT_EQ(Calendar.MonthsOfYear(2024), 12);
    EXPECT_EQ(Calendar.MaxDaysOfMonth(0), 0);
    EXPECT_EQ(Calendar.MaxDaysOfMonth(13), 0);
}

// ---- Identity, range and conversion ----------------------------------------------------

TEST_F(GregorianCalendar, IdentityAndTexts)
{
    EXPECT_EQ(Calendar.GetCalendarGUID(), QUuid(QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}")));
    EXPECT_TRUE(Calendar.IsGregorianCalendar());
    EXPECT_EQ(Calendar.GetCalendarName(), QStringLiteral("Gregorian"));
    // The name and the date text are joined by one space.
    EXPECT_EQ(Calendar.AppendCalendarNameOnDateName(QStringLiteral("3/31/2024")),
              QStringLiteral("Gregorian 3/31/2024"));
    EXPECT_EQ(Calendar.GetYMDOrderKind(), TCalendarYMDOrderKind::cokUseSystem);
    // Sole hands out one shared instance: two calls give the same non-null pointer.
    EXPECT_EQ(TGregorianCalendar::Sole(), TGregorianCalendar::Sole());
    EXPECT_NE(TGregorianCalendar::Sole(), nullptr);
}

TEST_F(GregorianCalendar, SupportsTheYears100To9999)
{
    int year = 0, month = 0, day = 0;
    Calendar.SupportsMinDate(year, month, day);
    EXPECT_EQ(QDate(year, month, day), QDate(100, 1, 1));
    Calendar.SupportsMaxDate(year, month, day);
    EXPECT_EQ(QDate(year, month, day), QDate(9999, 12, 31));
    // The no-argument forms give the same range days as TDateTime midnights.
    EXPECT_EQ(Calendar.SupportsMinDate(), D(100, 1, 1));
    EXPECT_EQ(Calendar.SupportsMaxDate(), D(9999, 12, 31));

    // Whole days: the last day counts up to its last minute.
    EXPECT_TRUE(Calendar.InRange(D(9999, 12, 31, 23, 59)));
    // D(99, 12, 31, 12, 0) lies half a day before the first supported midnight, and D(9999, 12,
    // 31) + 1 is the midnight just after the last day.
    EXPECT_TRUE(Calendar.InRange(D(100, 1, 1, 12, 0)));
    EXPECT_FALSE(Calendar.InRange(D(99, 12, 31, 12, 0)));
    EXPECT_FALSE(Calendar.InRange(D(9999, 12, 31) + 1));
    // NullDateTime counts as outside the range.
    EXPECT_FALSE(Calendar.InRange(NullDateTime));
}

TEST_F(GregorianCalendar, ConversionsAreTheIdentity)
{
    int year = 0, month = 0, day = 0;
    // The time of day is dropped when a date-time is split into year, month and day.
    Calendar.FromGregorian(D(2024, 2, 29, 18, 30), year, month, day);
    EXPECT_EQ(QDate(year, month, day), QDate(2024, 2, 29));
    EXPECT_EQ(Calendar.ToGregorian(2024, 2, 29), D(2024, 2, 29));
    // The triple form does not check the day ...
    Calendar.ToGregorian(2023, 2, 30, year, month, day);
    EXPECT_EQ(day, 30);
    // ... so the date form raises the conversion error.
    EXPECT_THROW(Calendar.ToGregorian(2023, 2, 29), EConvertError);
}

TEST_F(GregorianCalendar, NamesFollowTheLocale)
{
    EXPECT_EQ(Calendar.GetMonthName(1), QStringLiteral("January"));
    EXPECT_EQ(Calendar.GetMonthName(D(2024, 12, 5)), QStringLiteral("December"));
    // Month 13 gives an empty name, not an exception.
    EXPECT_EQ(Calendar.GetMonthName(13), QString());
    // Short names drop the time; under the invariant settings they read month/day/year.
    EXPECT_EQ(Calendar.GetShortDateName(D(2024, 3, 31, 10, 0)), QStringLiteral("3/31/2024"));
    EXPECT_EQ(Calendar.GetShortDateName(2024, 3, 31), QStringLiteral("3/31/2024"));
    // The bool argument makes no difference for this calendar: both long forms give the same text.
    EXPECT_EQ(Calendar.GetLongDateName(2024, 3, 31, true), QStringLiteral("Sunday, March 31, 2024"));
    EXPECT_EQ(Calendar.GetLongDateName(D(2024, 3, 31), false), QStringLiteral("Sunday, March 31, 2024"));
    // Even with the month and festival options, the Gregorian calendar names only the day number;
    // 7 March 2024 is not Easter in any case.
    EXPECT_EQ(Calendar.GetDayName(2024, 3, 7, gdnoIncludeMonth | gdnoIncludeFestival), QStringLiteral("7"));
    EXPECT_EQ(Calendar.GetDayName(D(2024, 3, 31), TGetDayNameOptions()), QStringLiteral("31"));
    // As with ToGregorian, a date that does not exist raises EConvertError instead of giving an
    // empty text.
    EXPECT_THROW(Calendar.GetShortDateName(2023, 2, 29), EConvertError);
}

TEST(CalendarArithmetic, LeapFlagOfMonthNumbers)
{
    // 65539 is 3 + 65536: setting bit 16 marks month 3 as a leap month, and setting it again
    // changes nothing.
    EXPECT_EQ(TCalendarArithmetic::SetLeapInfoOfMonth(3), 65539);
    EXPECT_EQ(TCalendarArithmetic::SetLeapInfoOfMonth(65539), 65539);
    // Clearing removes only that bit and leaves a plain month number as it is.
    EXPECT_EQ(TCalendarArithmetic::ClearLeapInfoOfMonth(65539), 3);
    EXPECT_EQ(TCalendarArithmetic::ClearLeapInfoOfMonth(3), 3);
    // IsLeapMonth looks at bit 16 alone: 65536 is the bare flag, while 65535 sets every lower bit
    // but not that one.
    EXPECT_TRUE(TCalendarArithmetic::IsLeapMonth(65536));
    EXPECT_FALSE(TCalendarArithmetic::IsLeapMonth(65535));
    EXPECT_FALSE(TCalendarArithmetic::IsLeapMonth(12));
}

// ---- Easter as the calendar's festival -------------------------------------------------

namespace {
struct TFestivalCase
{
    const char *Name;
    int Year;
    int Identifier;
    int Month;  // 0: cannot be computed
    int Day;
    friend void PrintTo(const TFestivalCase &c, std::ostream *os) { *os << c.Name; }
};

class GregorianFestivalDay : public ::testing::TestWithParam<TFestivalCase>
{
};
} // namespace

TEST_P(GregorianFestivalDay, MonthDayFormAndDate)
{
    const TFestivalCase &c = GetParam();
    TGregorianCalendar calendar;
    // Both outputs start at -1, so a success that left them unset would fail the comparisons
    // below.
    int month = -1, day = -1;
    const bool found = calendar.FestivalDayOfYear(c.Year, c.Identifier, month, day);
    // The date form must agree with the triple form: it is null exactly when the triple form
    // fails.
    const TDateTime date = calendar.FestivalDayOfYear(c.Year, c.Identifier);
    if (c.Month == 0) {
        EXPECT_FALSE(found);
        EXPECT_TRUE(IsNull(date));
        return;
    }
    // ASSERT ends the test here, so month and day are never compared after a failed lookup.
    ASSERT_TRUE(found);
    EXPECT_EQ(month, c.Month);
    EXPECT_EQ(day, c.Day);
    EXPECT_EQ(date, D(c.Year, c.Month, c.Day));
    // The form by date takes the year of any day of it.
    EXPECT_EQ(calendar.FestivalDayOfYear(c.Identifier, D(c.Year, 11, 5, 9, 0)), date);
    // date + 0.75 is 18:00 on the festival, still the same day; date + 1 is the next midnight and
    // no longer counts.
    EXPECT_TRUE(calendar.IsFestivalDay(c.Identifier, date + 0.75));
    EXPECT_FALSE(calendar.IsFestivalDay(c.Identifier, date + 1));
}

// 1899 and 2100 lie just outside the years Easter is computed for, and identifier 2 is not a
// festival of this calendar.
INSTANTIATE_TEST_SUITE_P(GregorianCalendar, GregorianFestivalDay,
    ::testing::Values(
        TFestivalCase{"Easter1900", 1900, 1, 4, 15},
        TFestivalCase{"Easter2024", 2024, 1, 3, 31},
        TFestivalCase{"Easter2025", 2025, 1, 4, 20},
        TFestivalCase{"Easter2099", 2099, 1, 4, 12},
        TFestivalCase{"Easter1899Refused", 1899, 1, 0, 0},
        TFestivalCase{"Easter2100Refused", 2100, 1, 0, 0},
        TFestivalCase{"UnknownIdentifier", 2024, 2, 0, 0}),
    CaseName);

TEST_F(GregorianCalendar, EasterIsItsOnlyFestival)
{
    // Identifier 1 is Easter and the only entry in the list.
    EXPECT_EQ(Calendar.GetFestivalIdentifiers(), QList<int>{1});
    EXPECT_TRUE(Calendar.HasFestival(1));
    EXPECT_FALSE(Calendar.HasFestival(2));
    EXPECT_FALSE(Calendar.HasFestival(0));
    // IsGregorianFestival is expected to be true for 7 as well, an identifier that
    // GetFestivalIdentifiers does not list, while HasFestival rejects everything but 1.
    EXPECT_TRUE(Calendar.IsGregorianFestival(1));
    EXPECT_TRUE(Calendar.IsGregorianFestival(7));
    EXPECT_EQ(Calendar.GetFestivalName(1), QStringLiteral("Easter"));
    EXPECT_EQ(Calendar.GetFestivalName(2), QString());
    EXPECT_TRUE(Calendar.HasGregorianFestival());
    EXPECT_FALSE(Calendar.HasNonGregorianFestival());
    EXPECT_EQ(Calendar.GetGregorianFestivalIdentifiers(), QList<int>{1});
    EXPECT_TRUE(Calendar.GetNonGregorianFestivalIdentifiers().isEmpty());
    // Lookup by date ignores the time: 08:00 on Easter Sunday 2024 still gives Easter, while the
    // Monday after it and a day in 2100 give none.
    EXPECT_EQ(Calendar.CorrespondingFestivalsOfDay(D(2024, 3, 31, 8, 0)), QList<int>{1});
    EXPECT_TRUE(Calendar.CorrespondingFestivalsOfDay(D(2024, 4, 1)).isEmpty());
    EXPECT_TRUE(Calendar.CorrespondingFestivalsOfDay(D(2100, 3, 28)).isEmpty());
    // The numeric form takes the year, month and day of Easter 2024 together with identifier 1;
    // putting April in place of March makes it false.
    EXPECT_TRUE(Calendar.IsFestivalDay(2024, 3, 1, 31));
    EXPECT_FALSE(Calendar.IsFestivalDay(2024, 4, 1, 31));
}

TEST_F(GregorianCalendar, EasterIsComputedFrom1900To2099)
{
    // Easter has its own range of 1900 to 2099, much narrower than the calendar's 100 to 9999.
    EXPECT_EQ(Calendar.FestivalSupportsMinDate(1), D(1900, 1, 1));
    EXPECT_EQ(Calendar.FestivalSupportsMaxDate(1), D(2099, 12, 31));
    // Another identifier leaves the outputs as they were.
    int year = 7, month = 8, day = 9;
    Calendar.FestivalSupportsMinDate(2, year, month, day);
    Calendar.FestivalSupportsMaxDate(2, year, month, day);
    EXPECT_EQ(year, 7);
    EXPECT_EQ(month, 8);
    EXPECT_EQ(day, 9);
}

TEST_F(GregorianCalendar, FestivalRangeDaysAreKeptAsTheDateFormsGiveThem)
{
    // Asked twice: the second answer comes from what the first one kept.
    for (int round = 0; round < 2; ++round) {
        for (const int identifier : Calendar.GetFestivalIdentifiers()) {
            SCOPED_TRACE(identifier);
            // The Day forms must give the same TDateTime as the Date forms for every listed
            // identifier, in both rounds.
            EXPECT_EQ(Calendar.FestivalSupportsMinDay(identifier), Calendar.FestivalSupportsMinDate(identifier));
            EXPECT_EQ(Calendar.FestivalSupportsMaxDay(identifier), Calendar.FestivalSupportsMaxDate(identifier));
        }
        EXPECT_EQ(Calendar.FestivalSupportsMinDay(1), D(1900, 1, 1));
        EXPECT_EQ(Calendar.FestivalSupportsMaxDay(1), D(2099, 12, 31));
        // An identifier the calendar lacks answers as the date forms do.
        EXPECT_ANY_THROW(Calendar.FestivalSupportsMinDate(2));
        EXPECT_ANY_THROW(Calendar.FestivalSupportsMinDay(2));
        EXPECT_ANY_THROW(Calendar.FestivalSupportsMaxDay(2));
    }
}

// ---- Days, months and years --------------------------------------------------------------

namespace {
struct TIncDayCase
{
    const char *Name;
    int Days;
    // When true, the result is held inside the year of From.
    bool InSameYear;
    TDateTime From;
    TDateTime Expected;
    friend void PrintTo(const TIncDayCase &c, std::ostream *os) { *os << c.Name; }
};

class GregorianIncDay : public ::testing::TestWithParam<TIncDayCase>
{
};
} // namespace

TEST_P(GregorianIncDay, AddsDays)
{
    const TIncDayCase &c = GetParam();
    TGregorianCalendar calendar;
    // EXPECT_DOUBLE_EQ allows only a few ULPs of difference, so the fractional time of day must
    // match too.
    EXPECT_DOUBLE_EQ(calendar.IncDay(c.Days, c.InSameYear, c.From), c.Expected);
}

// With the flag set, a step past 31 December stops on that day at midnight and a step before 1
// January stops on 1 January at midnight; the time of day is kept only when the step stays inside
// the year. Without the flag, 29 December 10:00 plus 5 days lands on 3 January 2025 at 10:00.
INSTANTIATE_TEST_SUITE_P(GregorianCalendar, GregorianIncDay,
    ::testing::Values(
        TIncDayCase{"PastYearEndStopsAtLastDayMidnight", 5, true, D(2024, 12, 29, 10, 0), D(2024, 12, 31)},
        TIncDayCase{"PastYearEndWithoutFlag", 5, false, D(2024, 12, 29, 10, 0), D(2025, 1, 3, 10, 0)},
        TIncDayCase{"BeforeYearStartStopsAtFirstDay", -5, true, D(2025, 1, 2), D(2025, 1, 1)},
        TIncDayCase{"WithinYearKeepsTime", 2, true, D(2024, 12, 29, 10, 0), D(2024, 12, 31, 10, 0)},
        TIncDayCase{"BackwardsWithinYear", -1, true, D(2025, 1, 2, 6, 0), D(2025, 1, 1, 6, 0)},
        TIncDayCase{"AcrossLeapDay", 1, true, D(2024, 2, 28, 12, 0), D(2024, 2, 29, 12, 0)}),
    CaseName);

namespace {
struct TIncMonthCase
{
    const char *Name;
    bool Years;  // IncYear instead of IncMonth
    int Count;
    TDateTime From;
    TDateTime Expected;  // NullDateTime: no date
    friend void PrintTo(const TIncMonthCase &c, std::ostream *os) { *os << c.Name; }
};

class GregorianIncMonth : public ::testing::TestWithParam<TIncMonthCase>
{
};
} // namespace

TEST_P(GregorianIncMonth, AddsMonthsOrYears)
{
    const TIncMonthCase &c = GetParam();
    TGregorianCalendar calendar;
    const TDateTime result = c.Years ? calendar.IncYear(c.Count, c.From) : calendar.IncMonth(c.Count, c.From);
    // A null expectation is checked with IsNull rather than by double equality, and the result is
    // streamed on failure to show what came back.
    if (IsNull(c.Expected))
        EXPECT_TRUE(IsNull(result)) << result;
    else
        EXPECT_DOUBLE_EQ(result, c.Expected);
}

// Days past the end of the target month clamp to its last day: 31 January plus 1 month gives 29
// February 2024, and 29 February plus 1 year gives 28 February 2025, while 4 years keep 29
// February. Results outside the years 100 to 9999, a count of two thousand million years and a
// null start all give the null date. The 1850 row exercises the negative values that D builds.
INSTANTIATE_TEST_SUITE_P(GregorianCalendar, GregorianIncMonth,
    ::testing::Values(
        TIncMonthCase{"ClampsToLeapFebruary", false, 1, D(2024, 1, 31, 9, 15), D(2024, 2, 29, 9, 15)},
        TIncMonthCase{"BackClampsToFebruary", false, -1, D(2023, 3, 31), D(2023, 2, 28)},
        TIncMonthCase{"IntoNextYear", false, 13, D(2024, 1, 15), D(2025, 2, 15)},
        TIncMonthCase{"IntoPreviousYear", false, -12, D(2024, 1, 15, 23, 0), D(2023, 1, 15, 23, 0)},
        TIncMonthCase{"ZeroMonths", false, 0, D(2024, 5, 5, 1, 0), D(2024, 5, 5, 1, 0)},
        TIncMonthCase{"YearFromLeapDay", true, 1, D(2024, 2, 29), D(2025, 2, 28)},
        TIncMonthCase{"FourYearsFromLeapDay", true, 4, D(2024, 2, 29), D(2028, 2, 29)},
        TIncMonthCase{"YearsBack", true, -24, D(2024, 6, 1), D(2000, 6, 1)},
        TIncMonthCase{"BeforeThe1899Epoch", false, 1, D(1850, 1, 31, 6, 0), D(1850, 2, 28, 6, 0)},
        TIncMonthCase{"PastYear9999", false, 1, D(9999, 12, 1), NullDateTime},
        TIncMonthCase{"PastYear100", true, -1, D(100, 6, 1), NullDateTime},
        TIncMonthCase{"HugeCount", true, 2000000000, D(2024, 6, 1), NullDateTime},
        TIncMonthCase{"NullDateMonth", false, 1, NullDateTime, NullDateTime},
        TIncMonthCase{"NullDateYear", true, 1, NullDateTime, NullDateTime}),
    CaseName);

TEST_F(GregorianCalendar, MonthsAndYearsBetweenCountNumbersOnly)
{
    // Only the year and month numbers count: 31 January to 1 March is 2 months though the dates
    // are 30 days apart, and the order of the arguments does not matter.
    EXPECT_EQ(Calendar.MonthsBetween(D(2024, 1, 31), D(2024, 3, 1)), 2);
    EXPECT_EQ(Calendar.MonthsBetween(D(2024, 3, 1), D(2024, 1, 31)), 2);
    EXPECT_EQ(Calendar.MonthsBetween(D(2024, 12, 31, 23, 0), D(2025, 1, 1)), 1);
    // (2024 - 2020) * 12 + (4 - 5) = 47; the days of the month play no part.
    EXPECT_EQ(Calendar.MonthsBetween(D(2020, 5, 1), D(2024, 4, 30)), 47);
    EXPECT_EQ(Calendar.MonthsBetween(D(2024, 5, 1), D(2024, 5, 31)), 0);
    EXPECT_EQ(Calendar.YearsBetween(D(2024, 12, 31), D(2025, 1, 1)), 1);
    // Years also count by number only and ignore order: 2025 minus 2020 is 5, though the dates are
    // four years and a day apart.
    EXPECT_EQ(Calendar.YearsBetween(D(2025, 1, 1), D(2020, 12, 31)), 5);
    EXPECT_EQ(Calendar.YearsBetween(D(2024, 1, 1), D(2024, 12, 31)), 0);
}

TEST_F(GregorianCalendar, SameMonthAndYearByCalendarNumbers)
{
    EXPECT_TRUE(Calendar.InSameMonth(D(2024, 2, 1), D(2024, 2, 29, 23, 0)));
    EXPECT_FALSE(Calendar.InSameMonth(D(2024, 2, 1), D(2025, 2, 1)));
    EXPECT_TRUE(Calendar.InSameYear(D(2024, 1, 1), D(2024, 12, 31, 23, 0)));
    EXPECT_FALSE(Calendar.InSameYear(D(2024, 12, 31), D(2025, 1, 1)));
    // Two null dates are not in the same year.
    EXPECT_FALSE(Calendar.InSameYear(NullDateTime, NullDateTime));
}

TEST(CalendarArithmetic, SameYearNeedsBothDatesInRange)
{
    TNarrowGregorianCalendar calendar;
    // The no-argument form reads the overridden triple, not the base class's 1 January 100.
    EXPECT_EQ(calendar.SupportsMinDate(), D(2024, 7, 1));
    // The kept range days are the subclass's range, asked again and again.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(calendar.SupportsMinDay(), D(2024, 7, 1));
        EXPECT_EQ(calendar.SupportsMaxDay(), D(2026, 6, 30));
    }
    // The range ends with the whole last day, up to 23:59 on 30 June 2026.
    EXPECT_TRUE(calendar.InRange(D(2026, 6, 30, 23, 59)));
    EXPECT_FALSE(calendar.InRange(D(2026, 7, 1)));
    // 1 March 2024 shares its year number with 1 August 2024 but lies before
    // the range.
    EXPECT_FALSE(calendar.InRange(D(2024, 3, 1)));
    // InSameYear needs both dates in range, so equal year numbers alone are not enough.
    EXPECT_FALSE(calendar.InSameYear(D(2024, 3, 1), D(2024, 8, 1)));
    // Both are 30 June 2024, a day before the range starts, so even the same day does not count as
    // the same month here.
    EXPECT_FALSE(calendar.InSameMonth(D(2024, 6, 30, 23, 0), D(2024, 6, 30)));
    EXPECT_TRUE(calendar.InSameYear(D(2024, 8, 1), D(2024, 12, 31, 12, 0)));
    EXPECT_TRUE(calendar.InSameMonth(D(2024, 7, 1), D(2024, 7, 31)));
    // A step that leaves the range leaves the year too.
    EXPECT_EQ(calendar.IncDay(-5, true, D(2024, 7, 3, 10, 0)), D(2024, 1, 1));
}
