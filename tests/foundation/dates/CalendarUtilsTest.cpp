/*
 * Tests the calendar helpers. These number weekdays 1 (Monday) to 7 (Sunday) and keep weekday sets
 * as bits 1 to 7 of a byte. The tests cover stepping to the next or previous day of a set, the
 * "special day" search, weekday names and lists, week numbers under three first-week rules,
 * day-of-year numbers, and the year/month/day order of a date format. Tests that use locale names
 * or rules run in a fixture that installs invariant settings, with a "dd.mm.yyyy" short date
 * format and a chosen first-week minimum. It clears that override afterwards so later tests see
 * the real system settings.
 */
#include "foundation/dates/CalendarUtils.h"

#include "foundation/text/StringsUtils.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/NullValues.h"
#include "platform/core/StringList.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMin = 0)
{
    // The date part plus the time fraction; seconds and milliseconds are always zero.
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMin, 0, 0);
}

std::string Str(const QString &AText)
{
    return AText.toStdString();
}

// Weekday numbers as the helpers use them, Monday first, so Sunday is 7 and not 1.
constexpr int Mon = 1, Tue = 2, Wed = 3, Thu = 4, Fri = 5, Sat = 6, Sun = 7;

// English names and a first-week rule chosen by the test.
class CalendarUtilsLocale : public ::testing::Test
{
protected:
    // A minimum of one day, which GetSystemFirstWeekOfYear maps to the 1 January rule.
    void SetUp() override { SetFirstWeekMinDays(1); }
    void TearDown() override { TDateFormatSettings::ClearSystemOverride(); }

    static void SetFirstWeekMinDays(int ADays)
    {
        // Starting from the invariant settings gives English weekday names. Each call replaces the
        // whole override, not just the minimum.
        TDateFormatSettings s = TDateFormatSettings::Invariant();
        s.ShortDateFormat = QStringLiteral("dd.mm.yyyy");
        s.FirstWeekMinDays = ADays;
        TDateFormatSettings::SetSystemOverride(s);
    }
};
} // namespace

TEST(CalendarUtils, WeekdayNumbers)
{
    EXPECT_EQ(TCalendarUtils::GetDayOfWeek(At(2024, 3, 4)), Mon);
    EXPECT_EQ(TCalendarUtils::GetDayOfWeek(At(2024, 3, 10, 23, 59)), Sun);
    // Date-time 0 is 30 December 1899, a Saturday.
    EXPECT_EQ(TCalendarUtils::GetDayOfWeek(0), Sat);      // 30 December 1899
    // -1.25 is 29 December 1899 at 6:00, a Friday.
    EXPECT_EQ(TCalendarUtils::GetDayOfWeek(-1.25), Fri);  // 29 December 1899, 6:00
    EXPECT_EQ(TCalendarUtils::GetSuccDayOfWeek(Mon), Tue);
    // The successor wraps from Sunday back to Monday.
    EXPECT_EQ(TCalendarUtils::GetSuccDayOfWeek(Sun), Mon);
}

TEST(CalendarUtils, SetsAreWeekdayBits)
{
    // Weekday n sets bit n, so Monday to Friday is 2+4+8+16+32 = 62 and all seven days are 254.
    // Bit 0 is dropped from 0xFF, and numbers 0 and 8 are never members.
    EXPECT_EQ(TDaysOfWeek::MondayToFriday().ToByte(), 62);
    EXPECT_EQ(TDaysOfWeek::All().ToByte(), 254);
    EXPECT_EQ(TDaysOfWeek::FromByte(0xFF).ToByte(), 254);  // bit 0 is never set
    EXPECT_FALSE(TDaysOfWeek::All().Contains(0));
    EXPECT_FALSE(TDaysOfWeek::All().Contains(8));

    const TDaysOfWeek workdays = TDaysOfWeek::MondayToFriday();
    const TDaysOfWeek weekend{Sat, Sun};
    EXPECT_TRUE(TCalendarUtils::IsWorkday(At(2024, 3, 8), workdays));   // Friday
    EXPECT_FALSE(TCalendarUtils::IsWorkday(At(2024, 3, 9), workdays));  // Saturday
    EXPECT_TRUE(TCalendarUtils::IsWorkend(At(2024, 3, 9), weekend));
    EXPECT_FALSE(TCalendarUtils::DayOfWeekIs(At(2024, 3, 9), TDaysOfWeek()));
}

TEST(CalendarUtils, CountsAndComplements)
{
    const TDaysOfWeek workdays = TDaysOfWeek::MondayToFriday();
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(TDaysOfWeek()), 0);
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(TDaysOfWeek::All()), 7);
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(workdays), 5);
    // With a range, only members from the first to the last weekday inclusive are counted. Friday
    // to Sunday holds one workday, Friday. A reversed range such as Saturday to Friday counts 0,
    // and -3 to 10 still counts only the seven real weekdays.
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(workdays, Fri, Sun), 1);
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(workdays, Tue, Tue), 1);
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(workdays, Sat, Fri), 0);
    EXPECT_EQ(TCalendarUtils::GetNumberOfDaysOfWeek(TDaysOfWeek::All(), -3, 10), 7);

    // The complement is taken within Monday to Sunday only.
    EXPECT_EQ(TCalendarUtils::GetOtherDaysOfWeek(TDaysOfWeek()), TDaysOfWeek::All());
    EXPECT_EQ(TCalendarUtils::GetOtherDaysOfWeek(workdays), (TDaysOfWeek{Sat, Sun}));
    EXPECT_EQ(TCalendarUtils::GetOtherDaysOfWeek(TDaysOfWeek::All()), TDaysOfWeek());
}

TEST(CalendarUtils, NextAndPreviousDayOfASet)
{
    const TDateTime monday = At(2024, 3, 4, 10, 0);
    // The search is strict: from Monday 10:00 the next Monday is a week later, not the same day,
    // and results fall at midnight.
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetNextDayOfWeek(monday, {Mon}), At(2024, 3, 11));
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetPrevDayOfWeek(monday, {Mon}), At(2024, 2, 26));
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetNextWorkday(At(2024, 3, 8, 17, 0), TDaysOfWeek::MondayToFriday()),
                     At(2024, 3, 11));
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetPrevDayOfWeek(monday, TDaysOfWeek::MondayToFriday()), At(2024, 3, 1));
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetNextWorkend(monday, {Sat, Sun}), At(2024, 3, 9));
    // An empty set has no such day, so NullDateTime comes back.
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetNextDayOfWeek(monday, TDaysOfWeek()), NullDateTime);
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetPrevDayOfWeek(monday, TDaysOfWeek()), NullDateTime);
}

namespace {
struct TSpecialDayCase
{
    const char *Name;
    int Target, Barrier;
    int Day;  // of March 2024; 4 is a Monday
    int ExpectedDay;
    friend void PrintTo(const TSpecialDayCase &c, std::ostream *os) { *os << c.Name; }
};

class CalendarUtilsSpecialDay : public ::testing::TestWithParam<TSpecialDayCase>
{
};
} // namespace

// The time of day, 15:30, is kept in the result.
TEST_P(CalendarUtilsSpecialDay, BackUnlessTheBarrierComesFirst)
{
    const TSpecialDayCase &c = GetParam();
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetSpecialDayOfWeek(c.Target, c.Barrier, At(2024, 3, c.Day, 15, 30)),
                     At(2024, 3, c.ExpectedDay, 15, 30));
}

// The search goes back from the date to the target weekday, unless the barrier weekday comes
// first. Target Friday with barrier Monday, from Wednesday 6: going back reaches Monday 4 first,
// so it goes forward to Friday 8. A date on the barrier itself also goes forward. Barrier 0 is no
// weekday, so Thursday 7 is found going back from Saturday 9.
INSTANTIATE_TEST_SUITE_P(
    CalendarUtils, CalendarUtilsSpecialDay,
    ::testing::Values(TSpecialDayCase{"DateOnTheTarget", Fri, Mon, 8, 8},
                      TSpecialDayCase{"TargetBeforeBarrier", Mon, Sun, 6, 4},
                      TSpecialDayCase{"BarrierFirstGoesForward", Fri, Mon, 6, 8},
                      TSpecialDayCase{"DateOnTheBarrierGoesForward", Fri, Wed, 6, 8},
                      TSpecialDayCase{"TargetAsBarrierIsStartOfWeek", Mon, Mon, 10, 4},
                      TSpecialDayCase{"SundayWeekStart", Sun, Sun, 9, 3},
                      TSpecialDayCase{"BarrierIsNoWeekday", Thu, 0, 9, 7}),
    CaseName);

TEST(CalendarUtils, SpecialDayOfNoWeekdayIsNull)
{
    // Target 8 is not a weekday, so there is no result.
    EXPECT_DOUBLE_EQ(TCalendarUtils::GetSpecialDayOfWeek(8, Mon, At(2024, 3, 6)), NullDateTime);
}

TEST_F(CalendarUtilsLocale, WeekdayNames)
{
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayLongName(Mon)), "Monday");
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayShortName(Sun)), "Sun");
    // Weekday 0 has no name.
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayLongName(0)), "");
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayLongName(TDaysOfWeek::MondayToFriday(), Mon)),
              "Monday, Tuesday, Wednesday, Thursday, Friday");
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayLongName({Mon, Sun}, Sun)), "Sunday, Monday");
    // Members are listed from the given first day and wrap around the week: from Saturday, {Mon,
    // Sat, Sun} gives "Sat, Sun, Mon".
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayShortName({Mon, Sat, Sun}, Sat)), "Sat, Sun, Mon");
    EXPECT_EQ(Str(TCalendarUtils::GetWeekdayLongName(TDaysOfWeek(), Mon)), "");
}

TEST_F(CalendarUtilsLocale, FillWeekdayListFromTheFirstDay)
{
    TStringList list(false);
    // The old item shows that the list is replaced, not appended to, since the count ends at 7.
    list.Add(QStringLiteral("old item"));
    TCalendarUtils::FillWeekdayList(list, Sun);
    ASSERT_EQ(list.Count(), 7);
    EXPECT_EQ(Str(list.Get(0)), "Sunday");
    // Each item's object holds its weekday number.
    EXPECT_EQ(TStringsUtils::GetObject(list, 0), Sun);
    EXPECT_EQ(Str(list.Get(1)), "Monday");
    EXPECT_EQ(TStringsUtils::GetObject(list, 1), Mon);
    EXPECT_EQ(Str(list.Get(6)), "Saturday");
    EXPECT_EQ(TStringsUtils::GetObject(list, 6), Sat);
}

namespace {
struct TWeekCase
{
    const char *Name;
    int Year, Month, Day, Hour;
    int FirstDay;
    TFirstWeekOfYear Rule;
    // Week number expected for that date, first weekday and rule.
    int Expected;
    friend void PrintTo(const TWeekCase &c, std::ostream *os) { *os << c.Name; }
};

class CalendarUtilsWeekNumber : public ::testing::TestWithParam<TWeekCase>
{
};

// Short names so the case table stays readable.
constexpr TFirstWeekOfYear Jan1 = TFirstWeekOfYear::fwoyJan1;
constexpr TFirstWeekOfYear FullWeek = TFirstWeekOfYear::fwoyFirstFullWeek;
constexpr TFirstWeekOfYear FourDays = TFirstWeekOfYear::fwoyFirstFourDays;
} // namespace

// The cases show January days before the first counted week are week 1, and late-December days
// whose week counts as the next year's first become 1. Example: 31 December 2014 shares a
// Monday-start week with Thursday 1 January 2015, which has four days in 2015, so it is week 1.
// Saturday 13 January 23:00 is still week 1, and a first weekday of 0 acts as Sunday.
TEST_P(CalendarUtilsWeekNumber, ByRule)
{
    const TWeekCase &c = GetParam();
    EXPECT_EQ(TCalendarUtils::GetWeekNumber(At(c.Year, c.Month, c.Day, c.Hour), c.FirstDay, c.Rule), c.Expected);
}

// Unlike ISO weeks, January days before the first counted week are week 1,
// never the last week of the year before.
INSTANTIATE_TEST_SUITE_P(
    CalendarUtils, CalendarUtilsWeekNumber,
    ::testing::Values(
        TWeekCase{"FourDaysDecemberIntoNextYear", 2014, 12, 31, 0, Mon, FourDays, 1},    // 1 Jan 2015 a Thursday
        TWeekCase{"FourDaysDecemberStays", 2021, 12, 31, 0, Mon, FourDays, 52},         // 1 Jan 2022 a Saturday
        TWeekCase{"FourDaysJanuaryBeforeFirstWeek", 2021, 1, 1, 0, Mon, FourDays, 1},   // ISO says 53
        TWeekCase{"FourDaysSundayBeforeFirstWeek", 2021, 1, 3, 0, Mon, FourDays, 1},
        TWeekCase{"FourDaysFirstWeek", 2021, 1, 4, 0, Mon, FourDays, 1},
        TWeekCase{"FourDaysSecondWeek", 2021, 1, 11, 0, Mon, FourDays, 2},
        TWeekCase{"FourDaysJan1OnThursdayIsWeek1", 2015, 1, 1, 0, Mon, FourDays, 1},
        TWeekCase{"FourDaysJan5AfterThursdayStart", 2015, 1, 5, 0, Mon, FourDays, 2},
        TWeekCase{"Jan1DecemberInWeekOfJan1", 2024, 12, 31, 0, Sun, Jan1, 1},            // Sunday 29 Dec .. 4 Jan
        TWeekCase{"Jan1DecemberBeforeThatWeek", 2024, 12, 28, 0, Sun, Jan1, 52},
        TWeekCase{"Jan1CountsPartialFirstWeek", 2021, 1, 10, 0, Mon, Jan1, 2},
        TWeekCase{"FullWeekNeverTurnsDecemberToOne", 2024, 12, 31, 0, Sun, FullWeek, 52},
        TWeekCase{"FullWeekJanuaryBeforeFirstWeek", 2024, 1, 6, 0, Sun, FullWeek, 1},
        TWeekCase{"FullWeekFirstFullWeek", 2024, 1, 7, 0, Sun, FullWeek, 1},
        TWeekCase{"TimeOfDayTruncated", 2024, 1, 13, 23, Sun, FullWeek, 1},
        TWeekCase{"NextWeekAtMidnight", 2024, 1, 14, 0, Sun, FullWeek, 2},
        TWeekCase{"FirstDayZeroIsSunday", 2024, 1, 14, 0, 0, FullWeek, 2}),
    CaseName);

TEST_F(CalendarUtilsLocale, SystemRuleComesFromTheLocale)
{
    // Sunday 10 January 2021, weeks from Monday: week 2 when 1 January's week
    // counts, week 1 when the first week needs four or seven days.
    const TDateTime date = At(2021, 1, 10);
    const struct
    {
        int MinDays;
        TFirstWeekOfYear Rule;
        int Week;
    } cases[] = {{0, Jan1, 2}, {1, Jan1, 2}, {4, FourDays, 1}, {7, FullWeek, 1}};
    for (const auto &c : cases) {
        SetFirstWeekMinDays(c.MinDays);
        EXPECT_EQ(TCalendarUtils::GetSystemFirstWeekOfYear(), c.Rule) << c.MinDays;
        // fwoySystem is resolved to the same rule that GetSystemFirstWeekOfYear returns.
        EXPECT_EQ(TCalendarUtils::GetWeekNumber(date, Mon, TFirstWeekOfYear::fwoySystem), c.Week) << c.MinDays;
    }
}

TEST(CalendarUtils, DayNumbers)
{
    // Days count from 1 on 1 January, ignoring the time. 31 December gives 366 in the leap year
    // 2024 and 365 in 2023.
    EXPECT_EQ(TCalendarUtils::GetDayNumber(At(2024, 1, 1, 12)), 1);
    EXPECT_EQ(TCalendarUtils::GetDayNumber(At(2024, 12, 31)), 366);
    EXPECT_EQ(TCalendarUtils::GetDayNumber(At(2023, 12, 31)), 365);
}

namespace {
struct TOrderCase
{
    const char *Name;
    const char *Format;
    TCalendarYMDOrderKind Expected;
    friend void PrintTo(const TOrderCase &c, std::ostream *os) { *os << c.Name; }
};

class CalendarUtilsYMDOrder : public ::testing::TestWithParam<TOrderCase>
{
};
} // namespace

// The order follows the first d, m and y letters in either case, and quoted text is skipped. A
// format without a year, or an empty one, falls back to month-day-year.
TEST_P(CalendarUtilsYMDOrder, FirstOccurrences)
{
    const TOrderCase &c = GetParam();
    EXPECT_EQ(TCalendarUtils::GetYMDOrderKind(QString::fromUtf8(c.Format)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    CalendarUtils, CalendarUtilsYMDOrder,
    ::testing::Values(TOrderCase{"DayMonthYear", "dd/mm/yyyy", TCalendarYMDOrderKind::cokDMY},
                      TOrderCase{"MonthDayYear", "m/d/yy", TCalendarYMDOrderKind::cokMDY},
                      TOrderCase{"YearMonthDay", "yyyy-MM-dd", TCalendarYMDOrderKind::cokYMD},
                      TOrderCase{"YearDayMonth", "YYYY.DD.MM", TCalendarYMDOrderKind::cokYDM},
                      TOrderCase{"MonthYearDay", "mm yy dd", TCalendarYMDOrderKind::cokMYD},
                      TOrderCase{"DayYearMonth", "d yyyy m", TCalendarYMDOrderKind::cokDYM},
                      TOrderCase{"WithoutYear", "dd/mm", TCalendarYMDOrderKind::cokMDY},
                      TOrderCase{"Empty", "", TCalendarYMDOrderKind::cokMDY},
                      TOrderCase{"QuotedLettersSkipped", "\"day\" yyyy/mm/dd", TCalendarYMDOrderKind::cokYMD}),
    CaseName);

TEST_F(CalendarUtilsLocale, SystemOrderFromTheShortDateFormat)
{
    // The fixture's "dd.mm.yyyy" short date format gives day-month-year.
    EXPECT_EQ(TCalendarUtils::GetSystemYMDOrderKind(), TCalendarYMDOrderKind::cokDMY);
}
