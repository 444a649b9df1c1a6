/*
 * Table-driven check that TCharUtils digit, letter and printable tests use ASCII ranges only. Each
 * row names a character and gives the three expected answers, and each row runs as its own named
 * test. The characters just outside '0'-'9', 'A'-'Z' and 'a'-'z' pin the ends of each range.
 * Control characters, DEL and non-ASCII characters must come out as neither digit, letter nor
 * printable, even where Unicode would class them as digits or letters.
 */
#include "foundation/text/CharUtils.h"

#include <gtest/gtest.h>

namespace {
struct TCharCase
{
    const char *Name;
    char16_t Char;
    bool Digit, Letter, Print;
    // PrintTo makes gtest show the case name in failure output instead of the raw bytes of the
    // struct.
    friend void PrintTo(const TCharCase &c, std::ostream *os) { *os << c.Name; }
};

class CharUtilsClasses : public ::testing::TestWithParam<TCharCase>
{
};
} // namespace

TEST_P(CharUtilsClasses, ClassifiesByAsciiRangesOnly)
{
    const TCharCase &c = GetParam();
    // The char16_t is wrapped in a QChar so the QChar overloads are the ones tested.
    EXPECT_EQ(TCharUtils::IsDigit(QChar(c.Char)), c.Digit);
    EXPECT_EQ(TCharUtils::IsLetter(QChar(c.Char)), c.Letter);
    EXPECT_EQ(TCharUtils::IsPrintChar(QChar(c.Char)), c.Print);
}

INSTANTIATE_TEST_SUITE_P(CharUtils, CharUtilsClasses,
                         ::testing::Values(TCharCase{"Zero", u'0', true, false, true},
                                           TCharCase{"Nine", u'9', true, false, true},
                                           TCharCase{"SlashBeforeDigits", u'/', false, false, true},
                                           TCharCase{"ColonAfterDigits", u':', false, false, true},
                                           TCharCase{"UpperA", u'A', false, true, true},
                                           TCharCase{"UpperZ", u'Z', false, true, true},
                                           TCharCase{"LowerA", u'a', false, true, true},
                                           TCharCase{"LowerZ", u'z', false, true, true},
                                           TCharCase{"AtBeforeUpper", u'@', false, false, true},
                                           TCharCase{"BracketAfterUpper", u'[', false, false, true},
                                           TCharCase{"BacktickBeforeLower", u'`', false, false, true},
                                           TCharCase{"Blank", u' ', false, false, true},
                                           TCharCase{"Tilde", u'~', false, false, true},
                                           TCharCase{"Delete", u'\x7F', false, false, false},
                                           TCharCase{"UnitSeparator", u'\x1F', false, false, false},
                                           TCharCase{"AccentedE", u'\u00E9', false, false, false},
                                           TCharCase{"ArabicIndicDigit", u'\u0663', false, false, false},
                                           TCharCase{"FullwidthA", u'\uFF21', false, false, false}),
                         [](const auto &info) { return std::string(info.param.Name); });
