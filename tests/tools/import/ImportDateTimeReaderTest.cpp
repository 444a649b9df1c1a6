/*
 * Checks how TImportDateTimeReader turns import values into TDateTime. TryReadText gets a text and
 * settings that differ from the invariant ones only in short date format and separator. The cases
 * cover the user's order, ISO texts, lone times, two-digit years, and refused texts, which must
 * leave the output value as it was. TryReadValue is checked on date, time and date-time variants
 * and on strings.
 */
#include "tools/import/ImportDateTimeReader.h"

#include "platform/core/TwoDigitYear.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

namespace {

// Starting from the invariant settings keeps everything but these two fields fixed, whatever
// machine the tests run on.
TDateFormatSettings SettingsWith(const QString &AShortDateFormat, const QString &ASeparator)
{
    TDateFormatSettings settings = TDateFormatSettings::Invariant();
    settings.ShortDateFormat = AShortDateFormat;
    settings.DateSeparator = ASeparator;
    return settings;
}

// A TDateTime is the day's value plus the fraction of the day, so the two encodings add up: 14:05
// adds 14/24 + 5/1440 to the date.
TDateTime DayTime(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, ASecond, 0);
}

} // namespace

TEST(ImportDateTimeReaderTest, ReadsTheUsersShortFormatsFourDigitYearsAndIsoTexts)
{
    const TDateFormatSettings us = SettingsWith(QStringLiteral("m/d/yyyy"), QStringLiteral("/"));
    const TDateFormatSettings german = SettingsWith(QStringLiteral("dd.mm.yyyy"), QStringLiteral("."));
    // Formats that spell the month out; an export writes them with numeric
    // months and the blanks they hold.
    const TDateFormatSettings spelled = SettingsWith(QStringLiteral("d mmm yy"), QStringLiteral("/"));
    const TDateFormatSettings germanSpelled = SettingsWith(QStringLiteral("d. mmmm yyyy"), QStringLiteral("."));
    const TDateFormatSettings hungarian = SettingsWith(QStringLiteral("yyyy. mmm d."), QStringLiteral("."));
    // Texts without a year, such as "3/15" and "15.3.", take the current year, so their expected
    // values are built from today's date.
    const int year = QDate::currentDate().year();
    struct TCase
    {
        const TDateFormatSettings *Settings;
        const char *Text;
        TDateTime Expected;
    };
    // The case with ".1234567+02:00" expects 8:30 plus 123 ms. Digits past the millisecond are
    // dropped, and the offset does not move the time.
    const TCase cases[] = {
        {&us, "3/15/2024", DayTime(2024, 3, 15)},
        {&us, " 03/15/2024 ", DayTime(2024, 3, 15)},
        {&us, "3-15-2024", DayTime(2024, 3, 15)},
        {&german, "15.03.2024", DayTime(2024, 3, 15)},
        {&german, "15/03/2024", DayTime(2024, 3, 15)},
        {&us, "3/15/2024 14:05", DayTime(2024, 3, 15, 14, 5)},
        {&us, "3/15/2024 2:05:09 PM", DayTime(2024, 3, 15, 14, 5, 9)},
        {&us, "3/15/2024 12:00 AM", DayTime(2024, 3, 15)},
        {&german, "15.03.2024 23:59:59", DayTime(2024, 3, 15, 23, 59, 59)},
        {&us, "2024/3/15", DayTime(2024, 3, 15)},
        {&german, "2024.03.15", DayTime(2024, 3, 15)},
        {&us, "2024-03-15", DayTime(2024, 3, 15)},
        {&german, "2024-03-15T08:30:00", DayTime(2024, 3, 15, 8, 30)},
        {&us, "2024-03-15T08:30:00.1234567+02:00", DayTime(2024, 3, 15, 8, 30) + 123.0 / 86400000.0},
        {&us, "2024-03-15 08:30Z", DayTime(2024, 3, 15, 8, 30)},
        {&us, "3/15/85", DayTime(1985, 3, 15)},
        {&us, "3/15/00", DayTime(2000, 3, 15)},
        {&us, "3/15", DayTime(year, 3, 15)},
        {&german, "15.3.", DayTime(year, 3, 15)},
        {&us, "9:30", TDateTimeConv::EncodeTime(9, 30, 0, 0)},
        {&us, "9:30 pm", TDateTimeConv::EncodeTime(21, 30, 0, 0)},
        {&us, "12:10 PM", TDateTimeConv::EncodeTime(12, 10, 0, 0)},
        {&spelled, "17 03 2010", DayTime(2010, 3, 17)},
        {&germanSpelled, "17. 03 2010", DayTime(2010, 3, 17)},
        {&germanSpelled, "17. 03 2010 14:05", DayTime(2010, 3, 17, 14, 5)},
        {&hungarian, "2010. 03 17.", DayTime(2010, 3, 17)},
        {&us, "3 15 2024", DayTime(2024, 3, 15)},
    };
    for (const TCase &c : cases) {
        TDateTime value = -1;
        ASSERT_TRUE(TImportDateTimeReader::TryReadText(QLatin1String(c.Text), *c.Settings, value)) << c.Text;
        // A tolerance of 1e-9 days, about 86 microseconds, absorbs rounding in the time fraction.
        EXPECT_NEAR(value, c.Expected, 1e-9) << c.Text;
    }
}

// Birthdays and anniversaries of people lie in the past: a two-digit year
// means the year within 80 years back and 19 years ahead, as in the date
// edit ("4/12/65" read in 2026 is 1965, not 2065).
TEST(ImportDateTimeReaderTest, TwoDigitYearsLieWithinEightyYearsBackAndNineteenAhead)
{
    const TDateFormatSettings us = SettingsWith(QStringLiteral("m/d/yyyy"), QStringLiteral("/"));
    const TDateFormatSettings german = SettingsWith(QStringLiteral("dd.mm.yyyy"), QStringLiteral("."));
    const int thisYear = QDate::currentDate().year();
    // The years sit at the edges of the window. Read in 2026, "4/12/46" must be 1946 and "4/12/45"
    // must be 2045.
    for (const int year : {thisYear - 80, thisYear - 61, thisYear - 51, thisYear - 1, thisYear, thisYear + 19}) {
        // The year modulo 100 is padded to two digits, so 2000 gives "00" and 2005 gives "05".
        const QString yy = QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
        TDateTime value = -1;
        ASSERT_TRUE(TImportDateTimeReader::TryReadText(QStringLiteral("4/12/") + yy, us, value)) << year;
        EXPECT_NEAR(value, DayTime(year, 4, 12), 1e-9) << year;
        // Day-first order with a time after the date checks that the window also holds when a time
        // follows.
        ASSERT_TRUE(TImportDateTimeReader::TryReadText(QStringLiteral("12.4.") + yy + QStringLiteral(" 10:30"), german,
                                                       value))
            << year;
        EXPECT_NEAR(value, DayTime(year, 4, 12, 10, 30), 1e-9) << year;
    }
    // The same rule as the date edit's, one year digit included.
    TDateTime value = -1;
    ASSERT_TRUE(TImportDateTimeReader::TryReadText(QStringLiteral("4/12/5"), us, value));
    // The expectation comes from TTwoDigitYear::FullYear itself, so it follows whatever that rule
    // gives for a single digit.
    EXPECT_NEAR(value, DayTime(TTwoDigitYear::FullYear(5, thisYear), 4, 12), 1e-9);
}

TEST(ImportDateTimeReaderTest, RefusesTextsThatNameNoDayOrTime)
{
    const TDateFormatSettings us = SettingsWith(QStringLiteral("m/d/yyyy"), QStringLiteral("/"));
    // Impossible days or months, hour 25, minute 75, "13:00 PM", trailing words or numbers, and
    // bare numbers all have to be refused.
    for (const char *text : {"", "   ", "0/0/00", "2/30/2024", "13/1/2024", "25:00", "9:75", "13:00 PM", "soon",
                             "3/15/2024 noon", "2024-02-30", "2024-13-01", "1.5", "15/3/2024/7", "12345",
                             "3/15/2024 9:30 XM", "3 15", "3 15 2024 noon", "3 15 2024 7", "3 15 20245"}) {
        // Seeding with 42 shows that a refused text leaves the output untouched.
        TDateTime value = 42;
        EXPECT_FALSE(TImportDateTimeReader::TryReadText(QLatin1String(text), us, value)) << text;
        EXPECT_EQ(value, 42) << text;
    }
}

TEST(ImportDateTimeReaderTest, ReadsDateVariantsAsTheyAreAndTextsInTheSystemFormats)
{
    TDateTime value = 0;
    ASSERT_TRUE(TImportDateTimeReader::TryReadValue(QDateTime(QDate(2024, 3, 15), QTime(8, 30)), value));
    EXPECT_NEAR(value, DayTime(2024, 3, 15, 8, 30), 1e-9);
    ASSERT_TRUE(TImportDateTimeReader::TryReadValue(QDate(2024, 3, 15), value));
    // A pure date has no fraction, so it compares exactly, while the date-time and time cases
    // allow for rounding.
    EXPECT_EQ(value, DayTime(2024, 3, 15));
    ASSERT_TRUE(TImportDateTimeReader::TryReadValue(QTime(6, 45), value));
    EXPECT_NEAR(value, TDateTimeConv::EncodeTime(6, 45, 0, 0), 1e-9);
    ASSERT_TRUE(TImportDateTimeReader::TryReadValue(QStringLiteral("2024-03-15"), value));
    EXPECT_EQ(value, DayTime(2024, 3, 15));
    // An empty variant, a bool and a string that names no date are refused.
    EXPECT_FALSE(TImportDateTimeReader::TryReadValue(QVariant(), value));
    EXPECT_FALSE(TImportDateTimeReader::TryReadValue(QStringLiteral("x"), value));
    EXPECT_FALSE(TImportDateTimeReader::TryReadValue(QVariant(true), value));
}
