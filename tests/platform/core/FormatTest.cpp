/*
 * Tests Format, which fills placeholders such as %0:s, %-5d or %*.*f from an array of TVarRec
 * arguments under a TFormatSettings. One parameterised table checks the exact output for each
 * placeholder type, width, precision, index and set of separators. A second table checks which of
 * the two EConvertError messages each bad format or argument raises. Two more tests check the
 * invariant and system settings and the currency layouts that CurrencyFormat and NegCurrFormat
 * choose.
 */
#include "platform/core/Format.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <cmath>
#include <limits>
#include <vector>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace FormatTests {

namespace {

// Builds settings with comma decimals, dot groups and the euro sign. Layout 3 puts the symbol
// after the amount with a space, and layout 8 puts a minus before a negative amount, which gives
// 1.234,50 € and -2,00 € in GermanMoney.
TFormatSettings German()
{
    TFormatSettings settings;
    settings.DecimalSeparator = QLatin1Char(',');
    settings.ThousandSeparator = QLatin1Char('.');
    settings.CurrencyString = QStringLiteral("\u20AC");
    settings.CurrencyFormat = 3;
    settings.NegCurrFormat = 8;
    return settings;
}

struct TFormatCase
{
    const char *Name;
    const char *Format;
    std::vector<TVarRec> Args;
    const char *Expected;
    // Rows that give no settings format with '.' decimals, ',' groups and '$', as
    // FormatSettings.InvariantAndSystem checks.
    TFormatSettings Settings = TFormatSettings::Invariant();
    // Lets gtest print a failing row by its name instead of dumping the struct's bytes.
    friend void PrintTo(const TFormatCase &c, std::ostream *os) { *os << c.Name; }
};

class FormatCases : public ::testing::TestWithParam<TFormatCase>
{
};

TEST_P(FormatCases, Formats)
{
    const TFormatCase &c = GetParam();
    EXPECT_EQ(Format(QString::fromUtf8(c.Format), c.Args.data(), int(c.Args.size()), c.Settings),
              QString::fromUtf8(c.Expected));
}

const double Inf = std::numeric_limits<double>::infinity();
// Only its address matters: TextGetsPointer passes a non-null pointer to %s.
const int Dummy = 0;

const TFormatCase FormatTable[] = {
    // Texts and placeholders as the program's messages use them.
    {"ProductLengthMessage", "%0:s cannot be more than %1:d characters in size!", {"Name", 40},
     "Name cannot be more than 40 characters in size!"},
    {"PercentSign", "%d%% Transparent", {30}, "30% Transparent"},
    {"CopyOf", "Copy of %s", {QStringLiteral("Gr\u00FC\u00DFe")}, "Copy of Gr\u00FC\u00DFe"},
    {"NoPlaceholders", "plain 100%%", {}, "plain 100%"},
    {"ExtraArgumentsIgnored", "%s", {"a", 1, 2.0}, "a"},
    {"UpperCaseTypes", "%D %S %X", {5, "t", 255}, "5 t FF"},

    // Indexes: reuse, and the next plain placeholder takes the argument after.
    {"IndexReuse", "%0:s %1:d %0:s", {"a", 2}, "a 2 a"},
    {"IndexThenSequential", "%1:s %s %0:s %s", {"a", "b", "c"}, "b c a b"},
    {"IndexedIntegers", "%d %d %0:d %1:d", {10, 20}, "10 20 10 20"},
    {"IndexWidthLeft", "[%1:-4s]", {"a", "b"}, "[b   ]"},

    // Width and alignment.
    {"WidthRight", "[%5d]", {42}, "[   42]"},
    {"WidthLeft", "[%-5d]", {42}, "[42   ]"},
    {"WidthNeverTruncates", "[%2d]", {12345}, "[12345]"},
    {"WidthOnText", "[%6s]", {"ab"}, "[    ab]"},

    // Integers.
    {"NegativeInteger", "%d", {-17}, "-17"},
    {"PrecisionZeroPads", "%.3d", {-5}, "-005"},
    {"PrecisionAndWidth", "[%6.3d]", {7}, "[   007]"},
    {"Int64Extremes", "%d %d", {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()},
     "-9223372036854775808 9223372036854775807"},
    {"UnsignedNegativeInteger", "%u", {-1}, "4294967295"},
    {"UnsignedNegativeInt64", "%u", {-1LL}, "18446744073709551615"},
    {"UnsignedLarge", "%u", {3000000000u}, "3000000000"},
    {"HexZero", "%x", {0}, "0"},
    {"HexPrecision", "%.4x", {255}, "00FF"},
    {"HexNegativeInteger", "%x", {-1}, "FFFFFFFF"},
    {"HexNegativeInt64", "%x", {-2LL}, "FFFFFFFFFFFFFFFE"},
    {"Pointer", "%p", {static_cast<const void *>(nullptr)}, "0000000000000000"},

    // Texts and characters.
    {"TextPrecisionCuts", "%.3s", {"abcdef"}, "abc"},
    {"TextPrecisionAndWidth", "[%-6.2s]", {"abcdef"}, "[ab    ]"},
    {"QCharArgument", "<%s>", {QChar(0x4E2D)}, "<\u4E2D>"},
    {"CharArgument", "%s%s", {'x', 'y'}, "xy"},
    {"EmptyText", "[%s]", {""}, "[]"},

    // "*" takes index, width or precision from the arguments.
    {"StarWidth", "[%*d]", {5, 42}, "[   42]"},
    {"StarLeftWidth", "[%-*d]", {4, 7}, "[7   ]"},
    {"StarWidthAndPrecision", "[%*.*f]", {8, 2, 123.456}, "[  123.46]"},
    {"StarPrecisionText", "%.*s", {2, "abc"}, "ab"},
    {"StarIndex", "%*:s", {2, "a", "b"}, "b"},
    {"StarNegativeWidthIgnored", "[%*d]", {-3, 5}, "[5]"},
    {"StarNegativePrecisionIsDefault", "%.*f", {-1, 1.0}, "1.00"},

    // %e: significant digits, three exponent digits with sign.
    {"ScientificDefault", "%e", {1.5}, "1.50000000000000E+000"},
    {"ScientificPrecision", "%.3e", {-12345.678}, "-1.23E+004"},
    {"ScientificSmall", "%.2e", {1.5e-10}, "1.5E-010"},
    {"ScientificRoundsUp", "%.1e", {9.96}, "1E+001"},
    {"ScientificZero", "%.4e", {0.0}, "0.000E+000"},

    // %f: decimals, rounding half away from zero on the decimal digits.
    {"FixedDefault", "%f", {3.14159}, "3.14"},
    {"FixedHalfUp", "%.0f %.2f", {2.5, 0.125}, "3 0.13"},
    {"FixedBinaryBelowHalf", "%.2f", {1.005}, "1.00"},
    {"FixedCarry", "%.2f", {999.999}, "1000.00"},
    {"FixedNegative", "%.3f", {-1.5}, "-1.500"},
    {"FixedNegativeRoundsToZero", "%.2f", {-0.001}, "0.00"},
    {"FixedSmall", "%.4f", {0.00012}, "0.0001"},
    {"FixedFloatArgument", "%.1f", {2.25f}, "2.3"},
    {"FixedHugeIsGeneral", "%f", {1e20}, "1E020"},

    // %g: shortest of fixed and scientific.
    {"GeneralFraction", "%g", {1.5}, "1.5"},
    {"GeneralInteger", "%g", {100.0}, "100"},
    {"GeneralFifteenDigits", "%g", {123456789012345.0}, "123456789012345"},
    {"GeneralTooManyDigits", "%g", {1e15}, "1E015"},
    {"GeneralSmallestFixed", "%g", {0.00001}, "0.00001"},
    {"GeneralBelowFixed", "%g", {0.0000012}, "1.2E-006"},
    {"GeneralHidesBinaryNoise", "%g", {0.1 + 0.2}, "0.3"},
    {"GeneralPrecision", "%.3g", {1234.5}, "1.23E003"},
    {"GeneralZeroAndNegative", "%g %g", {0.0, -2.5}, "0 -2.5"},

    // %n and %m: thousand separators, currency.
    {"NumberGroups", "%n", {1234567.891}, "1,234,567.89"},
    {"NumberRoundingAddsGroup", "%.0n", {-999.5}, "-1,000"},
    {"NumberSmall", "%.1n", {123.0}, "123.0"},
    {"Money", "%m", {1234.5}, "$1,234.50"},
    {"MoneyNegative", "%m", {-1234.5}, "($1,234.50)"},
    {"MoneyPrecision", "%.0m", {3.7}, "$4"},
    {"MoneyWidth", "[%8m]", {1.0}, "[   $1.00]"},

    // Other separators.
    {"GermanFixed", "%.2f", {1234.5}, "1234,50", German()},
    {"GermanNumber", "%n", {1234.5}, "1.234,50", German()},
    {"GermanScientific", "%.3e", {1.5}, "1,50E+000", German()},
    {"GermanGeneral", "%g", {0.5}, "0,5", German()},
    {"GermanMoney", "%m|%m", {1234.5, -2.0}, "1.234,50 \u20AC|-2,00 \u20AC", German()},

    // Not a number and the infinities.
    {"NotANumber", "%f", {std::nan("")}, "NAN"},
    {"Infinities", "%e %.2f", {Inf, -Inf}, "INF -INF"},
    {"InfinityWidth", "[%5g]", {Inf}, "[  INF]"},
};

// The lambda names each instance after its row, so a failure reports for example
// Format/FormatCases.Formats/MoneyNegative.
INSTANTIATE_TEST_SUITE_P(Format, FormatCases, ::testing::ValuesIn(FormatTable),
                         [](const ::testing::TestParamInfo<TFormatCase> &info) {
                             return std::string(info.param.Name);
                         });

// One row of the error table. Every row must raise EConvertError, and Missing picks which of its
// two messages is expected.
struct TFormatErrorCase
{
    const char *Name;
    const char *Format;
    std::vector<TVarRec> Args;
    bool Missing; // "No argument" rather than "invalid or incompatible"
    friend void PrintTo(const TFormatErrorCase &c, std::ostream *os) { *os << c.Name; }
};

class FormatErrors : public ::testing::TestWithParam<TFormatErrorCase>
{
};

TEST_P(FormatErrors, RaiseConvertError)
{
    const TFormatErrorCase &c = GetParam();
    const QString format = QString::fromUtf8(c.Format);
    // Both messages quote the whole format: for IntegerGetsText the expected text is Format '%d%%
    // Transparent' invalid or incompatible with argument.
    const QString expected =
        c.Missing ? QStringLiteral("No argument for format '%1'").arg(format)
                  : QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format);
    try {
        Format(format, c.Args.data(), int(c.Args.size()), TFormatSettings::Invariant());
        // Reached only when Format returned normally. Any exception other than EConvertError
        // escapes the catch, and gtest reports it as a failure.
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.Message(), expected);
    }
}

// StarThenNoValue runs out of arguments because * used up the only one. SequentialAfterLastIndex
// runs out because the %s after %1:s asks for index 2 of two arguments. UnknownTypeBeforeMissing
// shows that a bad type is reported even when no arguments exist. The last two rows expect absurd
// widths and precisions to be refused rather than padded.
const TFormatErrorCase FormatErrorTable[] = {
    {"NoArguments", "Copy of %s", {}, true},
    {"SecondMissing", "%0:s cannot be more than %1:d characters in size!", {"Name"}, true},
    {"IndexBeyond", "%2:s", {"a", "b"}, true},
    {"StarThenNoValue", "%*d", {5}, true},
    {"SequentialAfterLastIndex", "%1:s %s", {"a", "b"}, true},

    {"IntegerGetsText", "%d%% Transparent", {"30"}, false},
    {"IntegerGetsFloat", "%d", {1.5}, false},
    {"IntegerGetsBoolean", "%d", {true}, false},
    {"UnsignedGetsText", "%u", {"1"}, false},
    {"HexGetsFloat", "%x", {1.0}, false},
    {"FloatGetsInteger", "%f", {5}, false},
    {"GeneralGetsText", "%g", {"1"}, false},
    {"MoneyGetsInteger", "%m", {5}, false},
    {"TextGetsInteger", "Copy of %s", {5}, false},
    {"TextGetsBoolean", "%s", {false}, false},
    {"TextGetsPointer", "%s", {static_cast<const void *>(&Dummy)}, false},
    {"PointerGetsInteger", "%p", {5}, false},
    {"StarGetsFloat", "%*d", {1.5, 2}, false},
    {"StarGetsText", "%.*s", {"2", "abc"}, false},
    {"UnknownType", "%k", {1}, false},
    {"UnknownTypeBeforeMissing", "%w", {}, false},
    {"LonePercentAtEnd", "100%", {}, false},
    {"SpecifierWithoutType", "%5", {1}, false},
    {"MinusWithoutType", "%-", {1}, false},
    {"IndexWithoutType", "%0:", {1}, false},
    {"WidthAfterPrecisionMinus", "%5-d", {1}, false},
    {"AbsurdWidth", "%99999999d", {1}, false},
    {"AbsurdStarPrecision", "%.*d", {50000000, 1}, false},
};

INSTANTIATE_TEST_SUITE_P(Format, FormatErrors, ::testing::ValuesIn(FormatErrorTable),
                         [](const ::testing::TestParamInfo<TFormatErrorCase> &info) {
                             return std::string(info.param.Name);
                         });

// Invariant settings are fixed. System settings follow QLocale::system() where it gives a decimal
// point or a currency symbol, and must still have a currency string when it gives none.
TEST(FormatSettings, InvariantAndSystem)
{
    const TFormatSettings invariant = TFormatSettings::Invariant();
    EXPECT_EQ(invariant.DecimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(invariant.ThousandSeparator, QLatin1Char(','));
    EXPECT_EQ(invariant.CurrencyString, QStringLiteral("$"));

    const QLocale locale = QLocale::system();
    const TFormatSettings system = TFormatSettings::System();
    // Only the first character of the locale's decimal point is compared, because DecimalSeparator
    // is compared as a single character.
    if (!locale.decimalPoint().isEmpty()) {
        EXPECT_EQ(system.DecimalSeparator, locale.decimalPoint().at(0));
    }
    if (!locale.currencySymbol().isEmpty()) {
        EXPECT_EQ(system.CurrencyString, locale.currencySymbol());
    }
    EXPECT_FALSE(system.CurrencyString.isEmpty());

    // The overload without settings uses the system's.
    EXPECT_EQ(Format(QStringLiteral("%n %m %d"), {1234.5, -2.5, 3}),
              Format(QStringLiteral("%n %m %d"), {1234.5, -2.5, 3}, system));
}

TEST(FormatSettings, MoneyLayouts)
{
    // Default settings already give '.' decimals and two currency decimals, as 1.50 shows. Only
    // the symbol is changed, so it stands out in each layout.
    TFormatSettings settings;
    settings.CurrencyString = QStringLiteral("EUR");
    const struct
    {
        int Positive;
        int Negative;
        const char *Expected;
    } layouts[] = {
        {0, 1, "EUR1.50 -EUR1.50"},   {1, 5, "1.50EUR -1.50EUR"},
        {2, 12, "EUR 1.50 EUR -1.50"}, {3, 15, "1.50 EUR (1.50 EUR)"},
        {0, 7, "EUR1.50 1.50EUR-"},   {9, 99, "EUR1.50 -EUR1.50"}, // out of range: defaults
    };
    for (const auto &layout : layouts) {
        settings.CurrencyFormat = layout.Positive;
        settings.NegCurrFormat = layout.Negative;
        EXPECT_EQ(Format(QStringLiteral("%m %m"), {1.5, -1.5}, settings),
                  QString::fromLatin1(layout.Expected))
            << layout.Positive << "/" << layout.Negative;
    }
    // With no currency decimals, 2.5 rounds half away from zero to 3, just as %.0f does in
    // FixedHalfUp.
    settings.CurrencyDecimals = 0;
    EXPECT_EQ(Format(QStringLiteral("%m"), {2.5}, settings), QStringLiteral("EUR3"));
}

} // namespace

} // namespace FormatTests
