/*
 * Tests TEasterCalc::Calc in three ways: seven known Easter Sundays given as parameters, a
 * year-by-year comparison with an independent Meeus computation plus a Sunday check over
 * MinYear..MaxYear, and a check that years outside that span give the null date. Each result is
 * turned into a QDate with TDateTimeConv::ToQDate before it is compared.
 */
#include "calendar/EasterCalc.h"

#include "foundation/data/DBUtils.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
struct TEasterCase
{
    const char *Name;
    int Year;
    int Month;
    int Day;
    friend void PrintTo(const TEasterCase &c, std::ostream *os) { *os << c.Name; }
};

class EasterCalcKnown : public ::testing::TestWithParam<TEasterCase>
{
};

// Easter Sunday by the anonymous Gregorian algorithm (Meeus), which holds for
// every Gregorian year.
QDate MeeusEaster(int AYear)
{
    // Worked for 2024: a = 10, b = 20, c = 24, then d = 5, e = 0, f = 1, g = 6, h = 4, i = 6, k =
    // 0, l = 5 and m = 0, so h + l - 7m + 114 = 123, which gives month 123 / 31 = 3 and day 123 %
    // 31 + 1 = 31, that is 31 March.
    const int a = AYear % 19, b = AYear / 100, c = AYear % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Values from 114 upward divide by 31 to 3 or 4, so the result is a March or April date.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(AYear, month, day);
}
} // namespace

TEST_P(EasterCalcKnown, GivesEasterSunday)
{
    const TEasterCase &c = GetParam();
    EXPECT_EQ(TDateTimeConv::ToQDate(TEasterCalc::Calc(c.Year)), QDate(c.Year, c.Month, c.Day));
}

INSTANTIATE_TEST_SUITE_P(EasterCalc, EasterCalcKnown,
    ::testing::Values(
        TEasterCase{"FirstYear1900", 1900, 4, 15},
        TEasterCase{"EarlyMarch1913", 1913, 3, 23},
        TEasterCase{"LateApril1943", 1943, 4, 25},
        TEasterCase{"Year2000", 2000, 4, 23},
        TEasterCase{"March31In2024", 2024, 3, 31},
        TEasterCase{"April20In2025", 2025, 4, 20},
        TEasterCase{"LastYear2099", 2099, 4, 12}),
    CaseName);

TEST(EasterCalc, AgreesWithTheFullComputusOverItsWholeRange)
{
    // The bounds MinYear and MaxYear are themselves included in the loop.
    for (int year = TEasterCalc::MinYear; year <= TEasterCalc::MaxYear; ++year) {
        const QDate easter = TDateTimeConv::ToQDate(TEasterCalc::Calc(year));
        EXPECT_EQ(easter, MeeusEaster(year)) << year;
        EXPECT_EQ(easter.dayOfWeek(), Qt::Sunday) << year;
    }
}

TEST(EasterCalc, YearsOutsideTheRuleGiveTheNullDate)
{
    // 1899 and 2100 sit just outside the known cases on either side, and 0, -5 and 9999 lie far
    // outside.
    for (const int year : {1899, 2100, 0, -5, 9999})
        EXPECT_TRUE(TDBUtils::IsNullDate(TEasterCalc::Calc(year))) << year;
}
