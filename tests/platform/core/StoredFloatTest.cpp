/*
 * Checks that FloatToStoredText and StoredTextToFloat store numbers in a form that does not depend
 * on the default locale. Writing under a German locale, whose decimal separator is a comma, must
 * still give a point and no digit grouping. Reading accepts either a point or a comma.
 * TLocaleGuard switches QLocale's default for one scope. The round-trip test writes under one
 * locale and reads under another, which shows that the stored text carries nothing from either
 * locale.
 */
#include "platform/core/StoredFloat.h"
#include "tests/support/TestText.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
// Switches the default locale for one test and puts the old one back.
class TLocaleGuard
{
public:
    explicit TLocaleGuard(const QLocale &ALocale) { QLocale::setDefault(ALocale); }
    ~TLocaleGuard() { QLocale::setDefault(FOld); }

private:
    // FOld is default-constructed before the constructor body calls setDefault, so it holds the
    // locale that was in force before the switch, and the destructor puts that one back.
    QLocale FOld;
};

struct TWriteCase
{
    const char *Name;
    double Value;
    const char *Expected;
    // PrintTo is the hook gtest uses to print a parameter, so a failing case is shown by its name
    // rather than as raw bytes.
    friend void PrintTo(const TWriteCase &c, std::ostream *os) { *os << c.Name; }
};

class StoredFloatWrite : public ::testing::TestWithParam<TWriteCase>
{
};

struct TReadCase
{
    const char *Name;
    const char *Text;
    bool Ok;
    double Expected;
    friend void PrintTo(const TReadCase &c, std::ostream *os) { *os << c.Name; }
};

class StoredFloatRead : public ::testing::TestWithParam<TReadCase>
{
};
} // namespace

TEST_P(StoredFloatWrite, WritesTheShortestTextWithAPoint)
{
    const TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatToStoredText(GetParam().Value), QString::fromLatin1(GetParam().Expected));
}

// The "Large" case shows that the shortest text may use an exponent: 1e20 is written as "1e+20"
// rather than as twenty-one digits.
INSTANTIATE_TEST_SUITE_P(StoredFloat, StoredFloatWrite,
                         ::testing::Values(TWriteCase{"Integer", 42, "42"}, TWriteCase{"Zero", 0, "0"},
                                           TWriteCase{"Fraction", 1.5, "1.5"},
                                           TWriteCase{"OneTenth", 0.1, "0.1"},
                                           TWriteCase{"Negative", -2.25, "-2.25"},
                                           TWriteCase{"NoGrouping", 1234567.5, "1234567.5"},
                                           TWriteCase{"Large", 1e20, "1e+20"}),
                         CaseName);

TEST_P(StoredFloatRead, ReadsPointOrComma)
{
    const TLocaleGuard english(QLocale(QLocale::English, QLocale::UnitedStates));
    // -777 is a marker. A failed read must leave the output untouched, and the second check
    // expects the marker to still be there whenever Ok is false.
    double value = -777;
    EXPECT_EQ(StoredTextToFloat(QString::fromLatin1(GetParam().Text), value), GetParam().Ok);
    EXPECT_EQ(value, GetParam().Ok ? GetParam().Expected : -777);
}

// Blanks around the number are allowed. Only a single point or a single comma counts as the
// decimal separator, so "1.000,5" and "1,000,000" fail rather than being read with grouping.
INSTANTIATE_TEST_SUITE_P(StoredFloat, StoredFloatRead,
                         ::testing::Values(TReadCase{"Point", "1.5", true, 1.5},
                                           TReadCase{"Comma", "1,5", true, 1.5},
                                           TReadCase{"Negative", "-0,25", true, -0.25},
                                           TReadCase{"Exponent", "1e+20", true, 1e20},
                                           TReadCase{"Blanks", " 3.75 ", true, 3.75},
                                           TReadCase{"Empty", "", false, 0},
                                           TReadCase{"Letters", "abc", false, 0},
                                           TReadCase{"TwoSeparators", "1.000,5", false, 0},
                                           TReadCase{"GroupedComma", "1,000,000", false, 0}),
                         CaseName);

TEST(StoredFloat, RoundTripsExactlyAcrossLocales)
{
    // The values include ones that need many significant digits, the largest finite double and the
    // smallest denormal, so any loss of precision in the text would show up as a mismatch.
    const double values[] = {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-300, 123456789.123456789,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                             -45678.00000000001};
    for (double value : values) {
        QString text;
        {
            const TLocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
            // The inner scope ends the German guard before the French one starts, so the read
            // happens under a different default locale than the write did.
            text = FloatToStoredText(value);
        }
        const TLocaleGuard french(QLocale(QLocale::French, QLocale::France));
        double back = 0;
        ASSERT_TRUE(StoredTextToFloat(text, back)) << text.toStdString();
        EXPECT_EQ(back, value) << text.toStdString();
    }
}

TEST(StoredFloat, InfinityAndNaNReadBack)
{
    double back = 0;
    // Infinity and NaN must also survive the round trip. NaN is checked with isnan because it
    // never compares equal, not even to itself.
    ASSERT_TRUE(StoredTextToFloat(FloatToStoredText(std::numeric_limits<double>::infinity()), back));
    EXPECT_TRUE(std::isinf(back) && back > 0);
    ASSERT_TRUE(StoredTextToFloat(FloatToStoredText(std::nan("")), back));
    EXPECT_TRUE(std::isnan(back));
}
