/*
 * Checks FormatDateTime's pattern letters, the building of TDateFormatSettings from Qt formats, Qt
 * locales and the C library's week rules, and the fixed "yyyy-mm-dd hh:nn:ss" form that parses and
 * writes dates. Values are TDateTime day numbers, built by At from date parts or by
 * StrToDateTimeFixed from text, so each case states its moment readably. TestSettings uses
 * separators and AM/PM strings unlike any locale, so the output shows which setting a letter used.
 * One test swaps the process-wide system settings and clears them again at its end.
 */
#include "platform/core/DateTimeFormat.h"

#include "platform/core/Exception.h"
#include "tests/support/TestText.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Returns the date's day number plus the fraction of the day; e.g. 12:00 adds 0.5 to the date's
// number.
TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMin = 0, int ASec = 0, int AMSec = 0)
{
    return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMin, ASec, AMSec);
}

// English names, but separators and formats unlike any real locale, so that
// a format that leaks the wrong setting shows.
TDateFormatSettings TestSettings()
{
    TDateFormatSettings s = TDateFormatSettings::Invariant();
    s.ShortDateFormat = S("dd/mm/yyyy");
    s.LongDateFormat = S("dddd d mmmm yyyy");
    s.ShortTimeFormat = S("hh:nn");
    s.LongTimeFormat = S("hh:nn:ss");
    s.DateSeparator = S(".");
    // With "h" as the time separator, "14h07" shows that a ":" in a pattern was replaced rather
    // than copied.
    s.TimeSeparator = S("h");
    s.TimeAMString = S("morning");
    s.TimePMString = S("evening");
    return s;
}

// Tuesday 5 March 2024, 14:07:09.045
TDateTime Afternoon()
{
    return At(2024, 3, 5, 14, 7, 9, 45);
}

std::string Str(const QString &AText)
{
    return AText.toStdString();
}

// One formatting case holds a pattern, a moment in the fixed form and the exact expected text;
// Name labels the generated test through CaseName.
struct TFormatCase
{
    const char *Name;
    const char *Pattern;
    const char *Value;  // the fixed form
    const char *Expected;
    friend void PrintTo(const TFormatCase &c, std::ostream *os) { *os << c.Name; }
};

class DateTimeFormatLetters : public ::testing::TestWithParam<TFormatCase>
{
};
} // namespace

TEST_P(DateTimeFormatLetters, FormatsWithTestSettings)
{
    const TFormatCase &c = GetParam();
    // The value is parsed from the case's fixed text, so a malformed Value shows up as a throw
    // rather than a wrong string.
    EXPECT_EQ(Str(FormatDateTime(S(c.Pattern), StrToDateTimeFixed(S(c.Value)), TestSettings())), c.Expected);
}

// Rules these cases trace: "/" and ":" become "." and "h". An m or mm right after an hour is
// minutes, even across a separator or quoted text; otherwise it is the month. Any AM/PM marker
// makes hours 12-hour, so 14 gives 2, 0 gives 12 and noon gives "12 evening". "am/pm" copies the
// pattern's case, while "ampm" takes the settings' strings. c and an empty pattern add the long
// time only when it is not midnight. Quoted text is copied.
INSTANTIATE_TEST_SUITE_P(
    DateTimeFormat, DateTimeFormatLetters,
    ::testing::Values(
        TFormatCase{"FixedFormWithOwnSeparators", "yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09.045", "2024-03-05 14h07h09"},
        TFormatCase{"SlashIsDateSeparator", "d/m/yy", "2024-03-05 14:07:09.045", "5.3.24"},
        TFormatCase{"TwoDigitYearKeepsZero", "yy", "2005-01-01 00:00:00", "05"},
        TFormatCase{"ThreeYLettersAreFourDigits", "yyy", "2005-01-01 00:00:00", "2005"},
        TFormatCase{"MonthAndDayNames", "ddd dddd mmm mmmm", "2024-03-05 14:07:09.045", "Tue Tuesday Mar March"},
        TFormatCase{"LettersIgnoreCase", "DD-MM-YYYY", "2024-03-05 14:07:09.045", "05-03-2024"},
        TFormatCase{"MAfterHourIsMinute", "h m", "2024-03-05 14:07:09.045", "14 7"},
        TFormatCase{"MmAfterHourAcrossSeparator", "hh:mm", "2024-03-05 14:07:09.045", "14h07"},
        TFormatCase{"MmAfterHourAcrossQuotedText", "hh'x'mm", "2024-03-05 14:07:09.045", "14x07"},
        TFormatCase{"MmAfterDayIsMonth", "hh dd mm", "2024-03-05 14:07:09.045", "14 05 03"},
        TFormatCase{"SecondsAndMilliseconds", "s ss z zzz", "2024-03-05 14:07:09.045", "9 09 45 045"},
        TFormatCase{"LowerAmPmCopiesPatternCase", "h:nn am/pm", "2024-03-05 14:07:09.045", "2h07 pm"},
        TFormatCase{"UpperAmPm", "h:nn AM/PM", "2024-03-05 09:05:00", "9h05 AM"},
        TFormatCase{"SingleLetterAmPm", "hh a/p", "2024-03-05 00:30:00", "12 a"},
        TFormatCase{"LocaleAmPmStrings", "h ampm", "2024-03-05 14:07:09.045", "2 evening"},
        TFormatCase{"NoonIsTwelvePm", "h ampm", "2024-03-05 12:00:00", "12 evening"},
        TFormatCase{"AmPmBeforeHourStillTwelveHours", "ampm h", "2024-03-05 23:00:00", "evening 11"},
        TFormatCase{"LoneAIsLiteral", "a h", "2024-03-05 14:07:09.045", "a 14"},
        TFormatCase{"AmPmInQuotesDoesNotCount", "h 'ampm'", "2024-03-05 14:07:09.045", "14 ampm"},
        TFormatCase{"DoubleQuotedLiteral", "\"yyyy\" yyyy", "2024-03-05 14:07:09.045", "yyyy 2024"},
        TFormatCase{"UnterminatedQuoteRunsToEnd", "d 'of mm", "2024-03-05 14:07:09.045", "5 of mm"},
        TFormatCase{"ShortAndLongDateFormats", "ddddd|dddddd", "2024-03-05 14:07:09.045", "05.03.2024|Tuesday 5 March 2024"},
        TFormatCase{"ShortAndLongTimeFormats", "t|tt", "2024-03-05 14:07:09.045", "14h07|14h07h09"},
        TFormatCase{"CAddsLongTime", "c", "2024-03-05 14:07:09.045", "05.03.2024 14h07h09"},
        TFormatCase{"CAtMidnightIsDateOnly", "c", "2024-03-05 00:00:00", "05.03.2024"},
        TFormatCase{"EmptyPatternIsC", "", "2024-03-05 01:00:00", "05.03.2024 01h00h00"},
        TFormatCase{"OtherCharactersCopied", "[d]-é", "2024-03-05 14:07:09.045", "[5]-é"},
        TFormatCase{"DayBefore1899KeepsTimeOfDay", "yyyy-mm-dd hh:nn", "1899-12-29 06:00:00", "1899-12-29 06h00"}),
    CaseName);

TEST(DateTimeFormat, SettingsThatNameThemselvesDoNotLoop)
{
    // ShortDateFormat names c, which names ShortDateFormat again, and t and tt name each other;
    // formatting must still return.
    TDateFormatSettings s = TestSettings();
    s.ShortDateFormat = S("c|ddddd");
    s.LongTimeFormat = S("t");
    s.ShortTimeFormat = S("tt");
    EXPECT_NO_THROW(FormatDateTime(S("c dddddd t"), Afternoon(), s));
}

TEST(DateTimeFormat, NonFiniteValuesRaiseConvertError)
{
    // NaN, infinity and 1e300 each throw EConvertError; streaming the value names the failing one.
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_THROW(FormatDateTime(S("yyyy"), value, TestSettings()), EConvertError) << value;
}

TEST(DateTimeFormat, OverloadUsesReplaceableSystemSettings)
{
    // The two-argument FormatDateTime reads the override, so both results follow the settings set
    // just before.
    TDateFormatSettings::SetSystemOverride(TestSettings());
    EXPECT_EQ(Str(FormatDateTime(S("ddddd t"), Afternoon())), "05.03.2024 14h07");
    TDateFormatSettings other = TestSettings();
    other.DateSeparator = S("-");
    TDateFormatSettings::SetSystemOverride(other);
    EXPECT_EQ(Str(FormatDateTime(S("ddddd"), Afternoon())), "05-03-2024");
    // The override is process-wide, so clearing it keeps it from reaching later tests.
    TDateFormatSettings::ClearSystemOverride();
    // This only shows the override is gone, not what the system's separator is.
    EXPECT_NE(TDateFormatSettings::System().DateSeparator, S("-"));
}

TEST(DateTimeFormat, NamesOutsideTheirRangeAreEmpty)
{
    // Days count from 1 for Monday to 7 for Sunday and months from 1 to 12; any other index gives
    // an empty name.
    const TDateFormatSettings s = TDateFormatSettings::Invariant();
    EXPECT_EQ(s.LongDayName(1), S("Monday"));
    EXPECT_EQ(s.ShortDayName(7), S("Sun"));
    EXPECT_EQ(s.LongMonthName(12), S("December"));
    EXPECT_TRUE(s.LongDayName(0).isEmpty());
    EXPECT_TRUE(s.ShortDayName(8).isEmpty());
    EXPECT_TRUE(s.ShortMonthName(13).isEmpty());
}

// --- Qt formats ----------------------------------------------------------------

namespace {
struct TQtFormatCase
{
    const char *Name;
    const char *QtFormat;
    const char *DateSeparator;
    const char *Expected;
    friend void PrintTo(const TQtFormatCase &c, std::ostream *os) { *os << c.Name; }
};

class DateTimeFormatFromQt : public ::testing::TestWithParam<TQtFormatCase>
{
};

struct TLocaleCase
{
    const char *Name;
    QLocale::Language Language;
    QLocale::Territory Territory;
    friend void PrintTo(const TLocaleCase &c, std::ostream *os) { *os << c.Name; }
};

class DateTimeFormatLocale : public ::testing::TestWithParam<TLocaleCase>
{
};
} // namespace

TEST_P(DateTimeFormatFromQt, ConvertsToOurLetters)
{
    const TQtFormatCase &c = GetParam();
    EXPECT_EQ(Str(TDateFormatSettings::FromQtFormat(S(c.QtFormat), S(c.DateSeparator))), c.Expected);
}

// Qt letters map as follows: MM to mm, mm to nn, HH to hh, y to yyyy, and AP, ap and A to AMPM or
// ampm. A time zone "t" is dropped along with the space or brackets around it. The locale's date
// separator becomes "/", and any other "/" is quoted. Qt's single quotes become double quotes,
// with '' read as one '. Letters without a meaning are quoted.
INSTANTIATE_TEST_SUITE_P(
    DateTimeFormat, DateTimeFormatFromQt,
    ::testing::Values(
        TQtFormatCase{"ShortDate", "dd/MM/yyyy", "/", "dd/mm/yyyy"},
        TQtFormatCase{"DotSeparatorBecomesSlash", "dd.MM.yy", ".", "dd/mm/yy"},
        TQtFormatCase{"SlashThatIsNotTheSeparatorStaysLiteral", "d.M/yy", ".", "d/m\"/\"yy"},
        TQtFormatCase{"MonthNames", "dddd, MMMM d, yyyy", "/", "dddd, mmmm d, yyyy"},
        TQtFormatCase{"MinutesBecomeN", "HH:mm:ss", "/", "hh:nn:ss"},
        TQtFormatCase{"UpperAmPm", "h:mm AP", "/", "h:nn AMPM"},
        TQtFormatCase{"LowerAmPm", "h:mm ap", "/", "h:nn ampm"},
        TQtFormatCase{"SingleLetterAmPm", "A h:mm", "/", "AMPM h:nn"},
        TQtFormatCase{"TrailingTimeZoneDropped", "HH:mm:ss t", "/", "hh:nn:ss"},
        TQtFormatCase{"LeadingTimeZoneDropped", "t HH:mm:ss", "/", "hh:nn:ss"},
        TQtFormatCase{"BracketedTimeZoneDropped", "H:mm:ss (t)", "/", "h:nn:ss"},
        TQtFormatCase{"QuotedWordsStayLiteral", "d 'de' MMMM 'de' yyyy", "/", "d \"de\" mmmm \"de\" yyyy"},
        TQtFormatCase{"DoubledQuoteIsAQuote", "h 'o''clock'", "/", "h \"o'clock\""},
        TQtFormatCase{"LoneDoubledQuote", "h''", "/", "h\"'\""},
        TQtFormatCase{"DoubleQuoteCharacter", "'\"'d", "/", "'\"'d"},
        TQtFormatCase{"UnknownLetterQuoted", "yyyy W", "/", "yyyy \"W\""},
        TQtFormatCase{"CjkTextCopied", "yyyy年M月d日", "/", "yyyy年m月d日"},
        TQtFormatCase{"SingleYIsFullYear", "d MMM y", "/", "d mmm yyyy"}),
    CaseName);

// What Qt writes with a locale's formats, we write with the settings of that
// locale (digits are always ASCII here, so locales with native digits are not
// listed).
TEST_P(DateTimeFormatLocale, MatchesQtOutput)
{
    const TLocaleCase &c = GetParam();
    const QLocale locale(c.Language, c.Territory);
    const TDateFormatSettings settings = TDateFormatSettings::FromLocale(locale);
    // Two moments are used: an evening with a one-digit day, minute and second, and half past
    // midnight, which a 12-hour locale writes as 12.
    for (const QDateTime &qt : {QDateTime(QDate(2024, 11, 3), QTime(21, 5, 7)),
                                QDateTime(QDate(2009, 1, 12), QTime(0, 30, 0))}) {
        const TDateTime value = TDateTimeConv::FromQDateTime(qt);
        // Short date, long date and short time must match Qt's own text for the same locale.
        EXPECT_EQ(Str(FormatDateTime(S("ddddd"), value, settings)), Str(locale.toString(qt.date(), QLocale::ShortFormat)));
        EXPECT_EQ(Str(FormatDateTime(S("dddddd"), value, settings)), Str(locale.toString(qt.date(), QLocale::LongFormat)));
        EXPECT_EQ(Str(FormatDateTime(S("t"), value, settings)), Str(locale.toString(qt.time(), QLocale::ShortFormat)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    DateTimeFormat, DateTimeFormatLocale,
    ::testing::Values(TLocaleCase{"EnglishUS", QLocale::English, QLocale::UnitedStates},
                      TLocaleCase{"EnglishUK", QLocale::English, QLocale::UnitedKingdom},
                      TLocaleCase{"German", QLocale::German, QLocale::Germany},
                      TLocaleCase{"Dutch", QLocale::Dutch, QLocale::Netherlands},
                      TLocaleCase{"Spanish", QLocale::Spanish, QLocale::Spain},
                      TLocaleCase{"Chinese", QLocale::Chinese, QLocale::China},
                      TLocaleCase{"Korean", QLocale::Korean, QLocale::SouthKorea},
                      TLocaleCase{"Finnish", QLocale::Finnish, QLocale::Finland},
                      TLocaleCase{"Bulgarian", QLocale::Bulgarian, QLocale::Bulgaria}),
    CaseName);

TEST(DateTimeFormat, LocaleSettingsTakeSeparatorsAndNames)
{
    // For German, the separators are taken from the locale, while the stored short date keeps "/"
    // as the placeholder for the date separator.
    const TDateFormatSettings s = TDateFormatSettings::FromLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(s.DateSeparator, S("."));
    EXPECT_EQ(s.TimeSeparator, S(":"));
    EXPECT_EQ(Str(s.ShortDateFormat), "dd/mm/yy");
    EXPECT_EQ(s.LongDayName(1), S("Montag"));
    EXPECT_EQ(s.LongMonthName(3), S("März"));
    // 1 is Monday, as in the day names.
    EXPECT_EQ(s.FirstDayOfWeek, 1);
    EXPECT_EQ(s.FirstWeekMinDays, 0);
}

TEST(DateTimeFormat, WeekRulesOfTheCLibrary)
{
    // The C locale of glibc: weeks start on Sunday, week 1 has four days.
    TDateFormatSettings s;
    // Preset so the test shows that the call overwrote it.
    s.FirstDayOfWeek = 3;
    ASSERT_TRUE(TDateFormatSettings::ReadWeekRules(S("C"), s));
    // 7 is Sunday in this numbering.
    EXPECT_EQ(s.FirstDayOfWeek, 7);
    EXPECT_EQ(s.FirstWeekMinDays, 4);

    TDateFormatSettings unchanged;
    unchanged.FirstDayOfWeek = 3;
    // An unknown locale reports false and leaves the settings as they were, including the default
    // 0.
    EXPECT_FALSE(TDateFormatSettings::ReadWeekRules(S("xx_NOWHERE.UTF-8"), unchanged));
    EXPECT_EQ(unchanged.FirstDayOfWeek, 3);
    EXPECT_EQ(unchanged.FirstWeekMinDays, 0);
}

// --- The fixed form -------------------------------------------------------------

namespace {
struct TFixedCase
{
    const char *Name;
    const char *Text;
    bool Valid;
    int Year, Month, Day, Hour, Min, Sec, MSec;
    friend void PrintTo(const TFixedCase &c, std::ostream *os) { *os << c.Name; }
};

class DateTimeFormatFixed : public ::testing::TestWithParam<TFixedCase>
{
};
} // namespace

TEST_P(DateTimeFormatFixed, Parses)
{
    const TFixedCase &c = GetParam();
    TDateTime value = 0;
    // The bool form and the throwing form must agree, so every invalid case also throws.
    ASSERT_EQ(TryStrToDateTimeFixed(S(c.Text), value), c.Valid);
    if (c.Valid)
        EXPECT_NEAR(value, At(c.Year, c.Month, c.Day, c.Hour, c.Min, c.Sec, c.MSec), 1e-9);
    else
        EXPECT_THROW(StrToDateTimeFixed(S(c.Text)), EConvertError);
}

// Rejected inputs: a day the year lacks (2023 is no leap year), hour 24, a month without two
// digits, text after the date, and an empty string.
INSTANTIATE_TEST_SUITE_P(
    DateTimeFormat, DateTimeFormatFixed,
    ::testing::Values(TFixedCase{"Full", "2024-03-05 14:07:09", true, 2024, 3, 5, 14, 7, 9, 0},
                      TFixedCase{"DateOnly", "2024-03-05", true, 2024, 3, 5, 0, 0, 0, 0},
                      TFixedCase{"NoSeconds", "2024-03-05 14:07", true, 2024, 3, 5, 14, 7, 0, 0},
                      TFixedCase{"Milliseconds", "2024-03-05 14:07:09.5", true, 2024, 3, 5, 14, 7, 9, 500},
                      TFixedCase{"NoSuchDay", "2023-02-29", false, 0, 0, 0, 0, 0, 0, 0},
                      TFixedCase{"NoSuchHour", "2024-03-05 24:00:00", false, 0, 0, 0, 0, 0, 0, 0},
                      TFixedCase{"UnpaddedMonth", "2024-3-05", false, 0, 0, 0, 0, 0, 0, 0},
                      TFixedCase{"TrailingText", "2024-03-05x", false, 0, 0, 0, 0, 0, 0, 0},
                      TFixedCase{"Empty", "", false, 0, 0, 0, 0, 0, 0, 0}),
    CaseName);

TEST(DateTimeFormat, FixedFormRoundTrips)
{
    // With zero milliseconds the written text ends at the seconds.
    EXPECT_EQ(Str(DateTimeToStrFixed(At(2024, 3, 5, 14, 7, 9))), "2024-03-05 14:07:09");
    // Days before 1899 count backwards with a positive time of day.
    EXPECT_DOUBLE_EQ(StrToDateTimeFixed(S("1899-12-29 06:00:00")), -1.25);
    // A whole-second moment must come back exactly, not just near.
    EXPECT_EQ(StrToDateTimeFixed(DateTimeToStrFixed(At(1999, 12, 31, 23, 59, 59))), At(1999, 12, 31, 23, 59, 59));
}

TEST(DateTimeFormat, LocaleSeparatorsOnlyWhereTheyBelong)
{
    // Finnish writes both the date and the time with ".": the time's dots
    // are time separators, and the long date keeps its own punctuation.
    const TDateFormatSettings fi = TDateFormatSettings::FromLocale(QLocale(QLocale::Finnish, QLocale::Finland));
    EXPECT_EQ(Str(fi.ShortTimeFormat), "h:nn");
    EXPECT_EQ(Str(fi.ShortDateFormat), "d/m/yyyy");
    EXPECT_EQ(Str(fi.LongDateFormat).find('/'), std::string::npos);
    // Right-to-left marks around the Arabic separators are not the separator.
    const TDateFormatSettings ar = TDateFormatSettings::FromLocale(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(Str(ar.DateSeparator), "/");
}
