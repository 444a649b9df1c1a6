/*
 * Table-driven and direct tests of TStrUtils. They cover splitting, substring search and counting,
 * and joining lists and arrays with delimiters. They also cover ordinals, case changes, hotkey
 * stripping, first-line and printable checks, the program's low-digit-first hex form,
 * code-page-dependent ANSI conversion and tolerant float parsing. Each parameterised suite has its
 * own row struct with a Name used as the test name. Two fixtures change a process-wide setting,
 * the ANSI code page or the default QLocale, and restore the saved value in TearDown so later
 * tests see the original.
 */
#include "foundation/text/StrUtils.h"

#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/StringList.h"
#include "tests/support/TestText.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

namespace {
// --- Split -----------------------------------------------------------------

struct TSplitCase
{
    const char *Name;
    const char *Str;
    const char *Separator;
    // A value of 0 or below means no limit. A value of n caps the result at n parts, and the last
    // part holds the unsplit rest of the text.
    int MaxParts;
    QStringList Expected;
    friend void PrintTo(const TSplitCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsSplit : public ::testing::TestWithParam<TSplitCase>
{
};

struct TSplitManyCase
{
    const char *Name;
    const char *Str;
    QStringList Separators;
    // When false, empty parts are dropped and do not count toward MaxParts. When true, they are
    // kept and counted.
    bool ReserveBlankPart;
    int MaxParts;
    QStringList Expected;
    friend void PrintTo(const TSplitManyCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsSplitMany : public ::testing::TestWithParam<TSplitManyCase>
{
};
} // namespace

TEST_P(StrUtilsSplit, SplitsAtOneSeparator)
{
    const TSplitCase &c = GetParam();
    EXPECT_EQ(TStrUtils::Split(S(c.Str), S(c.Separator), c.MaxParts), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    StrUtils, StrUtilsSplit,
    ::testing::Values(TSplitCase{"EmptyText", "", ",", 0, {}},
                      TSplitCase{"TrailingSeparatorsGiveEmptyParts", "a,b,,", ",", 0, {"a", "b", "", ""}},
                      TSplitCase{"MaxTwoKeepsTheRest", "a,b,,", ",", 2, {"a", "b,,"}},
                      TSplitCase{"MaxThree", "a,b,,", ",", 3, {"a", "b", ","}},
                      TSplitCase{"MaxOneIsTheWholeText", "a,b,,", ",", 1, {"a,b,,"}},
                      TSplitCase{"NegativeMaxIsNoLimit", "a,b", ",", -1, {"a", "b"}},
                      TSplitCase{"LimitAboveCount", "a,b", ",", 5, {"a", "b"}},
                      TSplitCase{"NoSeparatorOnePart", "abc", ",", 0, {"abc"}},
                      TSplitCase{"OnlySeparator", ",", ",", 0, {"", ""}},
                      TSplitCase{"LeadingSeparator", ",a", ",", 0, {"", "a"}},
                      TSplitCase{"LongSeparator", "a<>b<>>c", "<>", 0, {"a", "b", ">c"}},
                      TSplitCase{"CaseSensitive", "aXbxc", "x", 0, {"aXb", "c"}},
                      TSplitCase{"EmptySeparatorNeverMatches", "abc", "", 0, {"abc"}}),
    CaseName);

TEST_P(StrUtilsSplitMany, SplitsAtTheEarliestSeparator)
{
    const TSplitManyCase &c = GetParam();
    EXPECT_EQ(TStrUtils::Split(S(c.Str), c.Separators, c.ReserveBlankPart, c.MaxParts), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    StrUtils, StrUtilsSplitMany,
    ::testing::Values(
        TSplitManyCase{"EmptyText", "", {","}, true, 0, {}},
        TSplitManyCase{"BlanksDropped", "a,b,,", {","}, false, 0, {"a", "b"}},
        TSplitManyCase{"BlanksKept", "a,b,,", {","}, true, 0, {"a", "b", "", ""}},
        TSplitManyCase{"EarliestSeparatorWins", "a;b,c;d", {",", ";"}, true, 0, {"a", "b", "c", "d"}},
        TSplitManyCase{"TieGoesToFirstListedShort", "a,,b", {",", ",,"}, true, 0, {"a", "", "b"}},
        TSplitManyCase{"TieGoesToFirstListedLong", "a,,b", {",,", ","}, true, 0, {"a", "b"}},
        TSplitManyCase{"DroppedBlanksDoNotCountTowardMax", ",,a,,b,c", {","}, false, 2, {"a", ",b,c"}},
        TSplitManyCase{"KeptBlanksCountTowardMax", ",,a,b", {","}, true, 2, {"", ",a,b"}},
        TSplitManyCase{"OnlySeparatorsDropped", ",;,", {",", ";"}, false, 0, {}},
        TSplitManyCase{"NoSeparatorFound", "abc", {",", ";"}, false, 0, {"abc"}}),
    CaseName);

// --- Searching -------------------------------------------------------------

TEST(StrUtils, AnsiPosFindsTheEarliestSubstring)
{
    // The index starts at -7 so the test can tell whether the call wrote to it.
    int index = -7;
    // The result is the 1-based position of the earliest match among the patterns, and the index
    // is the list position of the pattern that matched. Here "b" at 2 comes before "c" at 3, so
    // the index is 1.
    EXPECT_EQ(TStrUtils::AnsiPos({"c", "b"}, S("abc"), &index), 2);
    EXPECT_EQ(index, 1);
    // Both patterns start at 2, and the one listed first wins.
    EXPECT_EQ(TStrUtils::AnsiPos({"bc", "b"}, S("abc"), &index), 2);  // tie: listed first
    EXPECT_EQ(index, 0);
    // The empty pattern is skipped, so "c" at position 3 is found through list index 1.
    EXPECT_EQ(TStrUtils::AnsiPos({"", "c"}, S("abc"), &index), 3);     // empty never matches
    EXPECT_EQ(index, 1);
    index = -7;
    // Matching is case-sensitive. With no match the result is 0 and the index is left alone.
    EXPECT_EQ(TStrUtils::AnsiPos({"B", "x"}, S("abc"), &index), 0);
    EXPECT_EQ(index, -7);  // untouched when nothing is found
    // The index pointer is optional, and an empty pattern list finds nothing.
    EXPECT_EQ(TStrUtils::AnsiPos({"a"}, S("abc")), 1);
    EXPECT_EQ(TStrUtils::AnsiPos({}, S("abc")), 0);
}

TEST(StrUtils, AnsiReversePosFindsTheLastOccurrence)
{
    // The result is the 1-based start of the last occurrence, and occurrences may overlap. The
    // last "aa" in "aaa" starts at 2.
    EXPECT_EQ(TStrUtils::AnsiReversePos(S("aa"), S("aaa")), 2);
    EXPECT_EQ(TStrUtils::AnsiReversePos(S("ab"), S("abab")), 3);
    EXPECT_EQ(TStrUtils::AnsiReversePos(S("a"), S("a")), 1);
    EXPECT_EQ(TStrUtils::AnsiReversePos(S("A"), S("aaa")), 0);
    // A case mismatch or an empty pattern gives 0.
    EXPECT_EQ(TStrUtils::AnsiReversePos(S(""), S("aaa")), 0);
    // The list overload returns the highest position over all patterns. The last "b" at 5 beats
    // "ca" at 3, and a pattern that is not found does not affect the result.
    EXPECT_EQ(TStrUtils::AnsiReversePos({"b", "ca"}, S("abcab")), 5);
    EXPECT_EQ(TStrUtils::AnsiReversePos({"ca", "x"}, S("abcab")), 3);
    EXPECT_EQ(TStrUtils::AnsiReversePos({"x", "y"}, S("abcab")), 0);
}

TEST(StrUtils, CountSubStrCountsWithoutOverlap)
{
    // Counting resumes past each match, so "aaaa" holds two "aa" while "aaa" holds only one.
    EXPECT_EQ(TStrUtils::CountSubStr(S("aa"), S("aaaa")), 2);
    EXPECT_EQ(TStrUtils::CountSubStr(S("aa"), S("aaa")), 1);
    EXPECT_EQ(TStrUtils::CountSubStr(S("ab"), S("xabyab")), 2);
    EXPECT_EQ(TStrUtils::CountSubStr(S("AB"), S("xabyab")), 0);
    // An empty pattern or empty text counts as zero.
    EXPECT_EQ(TStrUtils::CountSubStr(S(""), S("abc")), 0);
    EXPECT_EQ(TStrUtils::CountSubStr(S("a"), S("")), 0);
}

// --- Joining and lists -----------------------------------------------------

namespace {
struct TDelimitedCase
{
    const char *Name;
    QStringList Items;
    // A value of -1 means no limit. Otherwise the joined length, delimiters included, must not
    // exceed MaxLen.
    int MaxLen;
    const char *Expected;
    friend void PrintTo(const TDelimitedCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsDelimitedText : public ::testing::TestWithParam<TDelimitedCase>
{
};
} // namespace

TEST_P(StrUtilsDelimitedText, StopsBeforeTheItemThatWouldOverflow)
{
    const TDelimitedCase &c = GetParam();
    EXPECT_EQ(TStrUtils::DelimitedText(c.Items, S(","), c.MaxLen), S(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    StrUtils, StrUtilsDelimitedText,
    ::testing::Values(TDelimitedCase{"NoLimit", {"ab", "cd", "ef"}, -1, "ab,cd,ef"},
                      TDelimitedCase{"LimitFive", {"ab", "cd", "ef"}, 5, "ab,cd"},
                      TDelimitedCase{"LimitFour", {"ab", "cd", "ef"}, 4, "ab"},
                      TDelimitedCase{"LimitExactlyAll", {"ab", "cd", "ef"}, 8, "ab,cd,ef"},
                      TDelimitedCase{"LimitZero", {"ab", "cd"}, 0, ""},
                      TDelimitedCase{"FirstItemTooLong", {"abc", "d"}, 2, ""},
                      TDelimitedCase{"StopsRatherThanSkips", {"ab", "cdef", "g"}, 6, "ab"},
                      TDelimitedCase{"EmptyItemsKept", {"", "", "a"}, -1, ",,a"},
                      TDelimitedCase{"NoItems", {}, 3, ""}),
    CaseName);

TEST(StrUtils, DelimitedTextOfAStringList)
{
    TStringList list;
    // An empty list gives empty text.
    EXPECT_EQ(TStrUtils::DelimitedText(list, S(", ")), QString());
    list.Add(S("b"));
    list.Add(S(""));
    list.Add(S("a"));
    // Entries come out in the order they were added, and an empty entry keeps both delimiters
    // around it.
    EXPECT_EQ(TStrUtils::DelimitedText(list, S(", ")), S("b, , a"));
}

TEST(StrUtils, IntAndBoolArraysToText)
{
    EXPECT_EQ(TStrUtils::IntArrayToStr({1, -2, 30}, S(", ")), S("1, -2, 30"));
    EXPECT_EQ(TStrUtils::IntArrayToStr({}, S(",")), QString());
    EXPECT_EQ(TStrUtils::IntArrayToStrArray({7, -8}), QStringList({"7", "-8"}));
    // Booleans are written as 1 and 0.
    EXPECT_EQ(TStrUtils::BoolArrayToStr({true, false, true}, S(",")), S("1,0,1"));
    EXPECT_EQ(TStrUtils::BoolArrayToStr({}, S(",")), QString());
}

TEST(StrUtils, DelimitedTextToArrays)
{
    // Only "1" and "0" parse. Any other text takes the default given as the third argument, so
    // with false as the default, "x", "" and "10" all become false.
    EXPECT_EQ(TStrUtils::DelimitedStrToBoolArray(S("1,0,x"), S(","), true), QList<bool>({true, false, true}));
    EXPECT_EQ(TStrUtils::DelimitedStrToBoolArray(S("1,0,x,,10"), S(","), false),
              QList<bool>({true, false, false, false, false}));
    // Empty text gives an empty list, not one default element.
    EXPECT_TRUE(TStrUtils::DelimitedStrToBoolArray(S(""), S(","), true).isEmpty());

    // Non-numeric, empty and fractional texts, and 2147483648 (one past the int maximum), all take
    // the default 9.
    EXPECT_EQ(TStrUtils::DelimitedStrToIntArray(S("1;-2;x;;3.5;2147483648"), S(";"), 9),
              QList<int>({1, -2, 9, 9, 9, 9}));
    // A trailing delimiter adds one trailing default element, while wholly empty text adds none.
    EXPECT_EQ(TStrUtils::DelimitedStrToIntArray(S("5,"), S(","), -1), QList<int>({5, -1}));
    EXPECT_TRUE(TStrUtils::DelimitedStrToIntArray(S(""), S(","), 0).isEmpty());

    // Round trips through the settings form.
    const QList<bool> flags{false, true, true};
    // Bool arrays survive the round trip through the text form.
    EXPECT_EQ(TStrUtils::DelimitedStrToBoolArray(TStrUtils::BoolArrayToStr(flags, S(",")), S(","), false), flags);
}

TEST(StrUtils, ArraysFromListsAndCharacters)
{
    EXPECT_EQ(TStrUtils::MakeStringDynArray({"x", "", "y"}), QStringList({"x", "", "y"}));
    TStringList list;
    list.Add(S("a=1"));
    list.Add(S("b="));
    list.Add(S("c"));
    list.Add(S("d=e=f"));
    EXPECT_EQ(TStrUtils::StringsToDynArray(list), QStringList({"a=1", "b=", "c", "d=e=f"}));
    // Each value is the text after the first '='. It is empty when there is no '=' or nothing
    // follows it, and any later '=' stays in the value.
    EXPECT_EQ(TStrUtils::StringValuesToDynArray(list), QStringList({"1", "", "", "e=f"}));
    // The characters are joined in order, non-ASCII ones included.
    EXPECT_EQ(TStrUtils::StringOfCharArray({QChar(u'h'), QChar(u'\u00E9'), QChar(u'!')}), S("hé!"));
    EXPECT_EQ(TStrUtils::StringOfCharArray({}), QString());
}

// --- Catalogue texts -------------------------------------------------------

namespace {
struct TOrdinalCase
{
    const char *Name;
    int Number;
    const char *Expected;
    friend void PrintTo(const TOrdinalCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsOrdinal : public ::testing::TestWithParam<TOrdinalCase>
{
};
} // namespace

TEST_P(StrUtilsOrdinal, UsesTheCatalogueTexts)
{
    EXPECT_EQ(TStrUtils::GetOrdinalNumber(GetParam().Number), S(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(StrUtils, StrUtilsOrdinal,
                         ::testing::Values(TOrdinalCase{"One", 1, "1st"}, TOrdinalCase{"Two", 2, "2nd"},
                                           TOrdinalCase{"Three", 3, "3rd"}, TOrdinalCase{"Four", 4, "4th"},
                                           TOrdinalCase{"Nine", 9, "9th"}, TOrdinalCase{"Ten", 10, "10th"},
                                           TOrdinalCase{"Eleven", 11, "11th"}, TOrdinalCase{"Zero", 0, "0th"},
                                           TOrdinalCase{"TwentyOne", 21, "21th"},
                                           TOrdinalCase{"Negative", -3, "-3th"}),
                         CaseName);

TEST(StrUtils, EndsWithFullStopAlwaysAddsOne)
{
    EXPECT_EQ(TStrUtils::EndsWithFullStop(S("Due today")), S("Due today."));
    // A full stop is appended even when the text already ends with one, and empty text becomes
    // ".".
    EXPECT_EQ(TStrUtils::EndsWithFullStop(S("Done.")), S("Done.."));
    EXPECT_EQ(TStrUtils::EndsWithFullStop(S("100% %s")), S("100% %s."));  // the text is not a format
    EXPECT_EQ(TStrUtils::EndsWithFullStop(QString()), S("."));
}

// --- Case, lines and captions ----------------------------------------------

namespace {
struct TCaseCase
{
    const char *Name;
    const char *Str;
    TStrCaseKind Kind;
    const char *Expected;
    friend void PrintTo(const TCaseCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsTransformCase : public ::testing::TestWithParam<TCaseCase>
{
};
} // namespace

TEST_P(StrUtilsTransformCase, ChangesCase)
{
    const TCaseCase &c = GetParam();
    EXPECT_EQ(TStrUtils::TransformStrByCase(S(c.Str), c.Kind), S(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    StrUtils, StrUtilsTransformCase,
    ::testing::Values(
        TCaseCase{"Lower", "ÄbC dÉ", TStrCaseKind::sckLowerCase, "äbc dé"},
        TCaseCase{"Upper", "äbc dé", TStrCaseKind::sckUpperCase, "ÄBC DÉ"},
        TCaseCase{"FirstCharOnly", "éCOLE nORMALE", TStrCaseKind::sckUpperCaseFirstCharOnly, "École normale"},
        TCaseCase{"FirstCharOnlyEmpty", "", TStrCaseKind::sckUpperCaseFirstCharOnly, ""},
        TCaseCase{"FirstChar", "hELLO wORLD", TStrCaseKind::sckUpperCaseFirstChar, "HELLO wORLD"},
        TCaseCase{"FirstCharLeadingBlank", " hello", TStrCaseKind::sckUpperCaseFirstChar, " hello"},
        TCaseCase{"EachWordLeadingBlanksVanish", "  ab  cd", TStrCaseKind::sckUpperCaseFirstCharOfEachWord,
                  "Ab  Cd"},
        TCaseCase{"EachWordTrailingBlanksStay", "ab cD  ", TStrCaseKind::sckUpperCaseFirstCharOfEachWord,
                  "Ab CD  "},
        TCaseCase{"EachWordOnlyBlanks", "   ", TStrCaseKind::sckUpperCaseFirstCharOfEachWord, ""},
        TCaseCase{"EachWordTabIsNoBlank", "ab\tcd éf", TStrCaseKind::sckUpperCaseFirstCharOfEachWord,
                  "Ab\tcd Éf"},
        TCaseCase{"UnknownKind", "abc", static_cast<TStrCaseKind>(99), ""}),
    CaseName);

namespace {
struct TStripCase
{
    const char *Name;
    const char *Caption;
    const char *Expected;
    friend void PrintTo(const TStripCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsStripHotkey : public ::testing::TestWithParam<TStripCase>
{
};
} // namespace

TEST_P(StrUtilsStripHotkey, RemovesAcceleratorMarks)
{
    // Expected results show the rules. A "(&" group with one character and a closing bracket is
    // removed whole. A lone "&" is dropped, and "&&" becomes one "&".
    EXPECT_EQ(TStrUtils::StripHotkey(S(GetParam().Caption)), S(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(StrUtils, StrUtilsStripHotkey,
                         ::testing::Values(TStripCase{"LeadingMarkAndBracketGroup", "&Open... (&O)", "Open... "},
                                           TStripCase{"InnerMark", "E&xit", "Exit"},
                                           TStripCase{"DoubledMarkLeavesOne", "Save && Exit", "Save & Exit"},
                                           TStripCase{"TripledMark", "&&&A", "&A"},
                                           TStripCase{"MarkAtEnd", "Trailing&", "Trailing"},
                                           TStripCase{"BracketGroupAlone", "(&X)", ""},
                                           TStripCase{"BracketTooShort", "x(&X", "x(X"},
                                           TStripCase{"BracketNotClosed", "x(&Ab)", "x(Ab)"},
                                           TStripCase{"TwoGroups", "A(&B)C(&D)", "AC"},
                                           TStripCase{"NoMarks", "Plain", "Plain"},
                                           TStripCase{"Empty", "", ""}),
                         CaseName);

TEST(StrUtils, GetFirstLineTrimsOnlyWhenThereIsALineFeed)
{
    // When the text has a line feed, the part before it is trimmed, which here removes the blanks
    // and the "\r".
    EXPECT_EQ(TStrUtils::GetFirstLine(S("  first \r\nsecond")), S("first"));
    // Trimming affects only the ends: the inner tab stays, while the trailing blank and control
    // character go.
    EXPECT_EQ(TStrUtils::GetFirstLine(S("\t a\tb \x01\nsecond\nthird")), S("a\tb"));
    EXPECT_EQ(TStrUtils::GetFirstLine(S("\nsecond")), QString());
    EXPECT_EQ(TStrUtils::GetFirstLine(S("  \r\n")), QString());
    // Without a line feed the text comes back untouched, trailing "\r" and blanks included.
    EXPECT_EQ(TStrUtils::GetFirstLine(S("  no break \r")), S("  no break \r"));
    EXPECT_EQ(TStrUtils::GetFirstLine(QString()), QString());
}

TEST(StrUtils, ContainsNonPrintChar)
{
    // Printable means blank to tilde, so tab, DEL and non-ASCII letters all count as
    // non-printable. Empty text contains none.
    EXPECT_FALSE(TStrUtils::ContainsNonPrintChar(S(" az~AZ09")));
    EXPECT_FALSE(TStrUtils::ContainsNonPrintChar(QString()));
    EXPECT_TRUE(TStrUtils::ContainsNonPrintChar(S("a\tb")));
    EXPECT_TRUE(TStrUtils::ContainsNonPrintChar(S("café")));
    EXPECT_TRUE(TStrUtils::ContainsNonPrintChar(S("a\x7F")));
}

// --- Program hexadecimal form ----------------------------------------------

namespace {
// Lets byte tables list values above 0x7F as plain numbers.
QByteArray Bytes(std::initializer_list<unsigned char> AValues)
{
    QByteArray result;
    for (const unsigned char v : AValues)
        result.append(static_cast<char>(v));
    return result;
}

// Runs a test under another ANSI code page and puts the old one back.
class StrUtilsCodePage : public ::testing::Test
{
protected:
    // The code page is a process-wide setting of the TPlatformSettings singleton. Saving it here
    // and restoring it in TearDown keeps a test's change from reaching later tests, even when the
    // test fails.
    void SetUp() override { FSaved = TPlatformSettings::Instance().AnsiCodePage(); }
    void TearDown() override { TPlatformSettings::Instance().SetAnsiCodePage(FSaved); }
    static void Use(const char *ACodePage) { TPlatformSettings::Instance().SetAnsiCodePage(S(ACodePage)); }

private:
    QString FSaved;
};
} // namespace

TEST(StrUtils, BytesToHexStrWritesTheLowDigitFirst)
{
    // Each byte is written as two upper-case hex digits, low digit first: 0x1F becomes "F1" and
    // 0xA0 becomes "0A". The second argument is the number of bytes to write.
    const QByteArray bytes = Bytes({0x1F, 0xA0});
    EXPECT_EQ(TStrUtils::BytesToHexStr(bytes, 2), S("F10A"));
    EXPECT_EQ(TStrUtils::BytesToHexStr(bytes, 1), S("F1"));
    // A count of zero or below gives empty text.
    EXPECT_EQ(TStrUtils::BytesToHexStr(bytes, 0), QString());
    EXPECT_EQ(TStrUtils::BytesToHexStr(bytes, -1), QString());
    EXPECT_EQ(TStrUtils::BytesToHexStr(bytes, 5), S("F10A"));  // never reads past the buffer
    // 0x5C becomes "C5" under the same low-digit-first rule.
    EXPECT_EQ(TStrUtils::BytesToHexStr(Bytes({0x00, 0xFF, 0x5C}), 3), S("00FFC5"));
}

TEST(StrUtils, HexStrToBytesUsesTheCallersBuffer)
{
    // The buffer is pre-filled with 'x' so the test can see which bytes get written.
    QByteArray buffer(4, 'x');
    int size = 1;
    // The size is in-out. When it is too small, the call fails, sets the size to the bytes needed
    // (4 digits need 2), and leaves the buffer untouched.
    EXPECT_FALSE(TStrUtils::HexStrToBytes(S("F10A"), buffer, size));  // too small: tells the size
    EXPECT_EQ(size, 2);
    EXPECT_EQ(buffer, QByteArray(4, 'x'));

    size = 4;
    // With room to spare, only the decoded bytes are written. The rest of the buffer and the size
    // are left as they were.
    EXPECT_TRUE(TStrUtils::HexStrToBytes(S("F10A"), buffer, size));
    EXPECT_EQ(size, 4);  // left as it was
    EXPECT_EQ(buffer, Bytes({0x1F, 0xA0, 'x', 'x'}));

    size = 5;
    // An odd digit count fails and leaves the size unchanged.
    EXPECT_FALSE(TStrUtils::HexStrToBytes(S("F10"), buffer, size));
    EXPECT_EQ(size, 5);

    size = 2;
    // Lower-case or non-hex digits fail without changing the buffer.
    EXPECT_FALSE(TStrUtils::HexStrToBytes(S("f10a"), buffer, size));  // upper-case digits only
    EXPECT_FALSE(TStrUtils::HexStrToBytes(S("G000"), buffer, size));
    EXPECT_EQ(buffer, Bytes({0x1F, 0xA0, 'x', 'x'}));

    QByteArray empty;
    size = 3;
    // An empty buffer ends up holding exactly the three decoded bytes: "0A" gives 0xA0 and "F1"
    // gives 0x1F.
    EXPECT_TRUE(TStrUtils::HexStrToBytes(S("0AF1FF"), empty, size));
    EXPECT_EQ(empty, Bytes({0xA0, 0x1F, 0xFF}));
}

TEST_F(StrUtilsCodePage, AnsiHexRoundTripInCp1252)
{
    // Text is encoded in the current code page and then written in the low-digit-first hex form,
    // so 0x41 becomes "14", 0xE9 becomes "9E" and 0x80 becomes "08".
    Use("CP1252");
    EXPECT_EQ(TStrUtils::ANSIStrToHexStr(S("Aé€")), S("149E08"));  // 0x41, 0xE9, 0x80
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("149E08")), S("Aé€"));
    EXPECT_EQ(TStrUtils::ANSIStrToHexStr(QString()), QString());
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(QString()), QString());
}

TEST_F(StrUtilsCodePage, HexStrToANSIStrFailures)
{
    Use("CP1252");
    // Bad input gives empty text rather than a partial result.
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("141")), QString());      // odd length
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("1a")), QString());       // lower-case digit
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("14 4")), QString());
    // Trailing NUL bytes are stripped, so all-NUL input gives empty text.
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("14000000")), S("A"));    // trailing NULs go
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("0000")), QString());
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(S("00140014")), QStringView(u"\0A\0A", 4).toString());  // inner ones stay
}

TEST_F(StrUtilsCodePage, AnsiHexRoundTripInGbk)
{
    Use("GBK");
    // In GBK the letter takes one byte and the ideograph takes two, so the hex has six digits.
    const QString text = S("a中");
    const QString hex = TStrUtils::ANSIStrToHexStr(text);
    EXPECT_EQ(hex, S("166D0D"));  // 0x61, 0xD6 0xD0
    EXPECT_EQ(TStrUtils::HexStrToANSIStr(hex), text);
}

TEST_F(StrUtilsCodePage, ContainsMultiByteCharFollowsTheCodePage)
{
    // The result depends on the code page. In GBK the ideograph is multi-byte, while in CP1252
    // neither the ideograph nor "é" counts as multi-byte.
    Use("GBK");
    EXPECT_TRUE(TStrUtils::ContainsMultiByteChar(S("ab中")));
    EXPECT_FALSE(TStrUtils::ContainsMultiByteChar(S("abc")));
    EXPECT_FALSE(TStrUtils::ContainsMultiByteChar(QString()));
    Use("CP1252");
    EXPECT_FALSE(TStrUtils::ContainsMultiByteChar(S("ab中")));
    EXPECT_FALSE(TStrUtils::ContainsMultiByteChar(S("café")));
}

// --- Tolerant float parse --------------------------------------------------

namespace {
// Runs the parse under a chosen default locale and puts the old one back.
class StrUtilsFloatLocale : public ::testing::Test
{
protected:
    // QLocale() copies the current default. Restoring it in TearDown keeps the process-wide
    // default from reaching later tests.
    void SetUp() override { FSaved = QLocale(); }
    void TearDown() override { QLocale::setDefault(FSaved); }
    static void Use(QLocale::Language ALanguage, QLocale::Territory ATerritory)
    {
        QLocale::setDefault(QLocale(ALanguage, ATerritory));
    }

private:
    QLocale FSaved;
};

struct TFloatCase
{
    const char *Name;
    const char *Text;
    bool Ok;
    double Value;
    friend void PrintTo(const TFloatCase &c, std::ostream *os) { *os << c.Name; }
};

class StrUtilsFloatGerman : public StrUtilsFloatLocale, public ::testing::WithParamInterface<TFloatCase>
{
};
} // namespace

TEST_P(StrUtilsFloatGerman, ParsesTolerantly)
{
    // The German locale uses a comma as its decimal separator.
    Use(QLocale::German, QLocale::Germany);
    const TFloatCase &c = GetParam();
    double value = -123;
    EXPECT_EQ(TStrUtils::TryStrToFloat(S(c.Text), value), c.Ok);
    if (c.Ok) {
        EXPECT_DOUBLE_EQ(value, c.Value);
        EXPECT_DOUBLE_EQ(TStrUtils::StrToFloat(S(c.Text)), c.Value);
    }
    // On success the default variant returns the parsed value. On failure it returns the default
    // -42.
    EXPECT_DOUBLE_EQ(TStrUtils::StrToFloatDef(S(c.Text), -42), c.Ok ? c.Value : -42);
}

INSTANTIATE_TEST_SUITE_P(StrUtils, StrUtilsFloatGerman,
                         ::testing::Values(TFloatCase{"LocaleSeparator", "3,5", true, 3.5},
                                           TFloatCase{"PointRewritten", "3.5", true, 3.5},
                                           TFloatCase{"PointWithThreeDigitsIsNoGrouping", "3.500", true, 3.5},
                                           TFloatCase{"NegativeWithComma", "-1,5", true, -1.5},
                                           TFloatCase{"NegativeWithPointFails", "-1.5", false, 0},
                                           TFloatCase{"TwoPointsFail", "1.2.3", false, 0},
                                           TFloatCase{"GroupedFails", "1.234,5", false, 0},
                                           TFloatCase{"AnyFirstNonDigitIsTheSeparator", "2x25", true, 2.25},
                                           TFloatCase{"Integer", "12", true, 12},
                                           TFloatCase{"Exponent", "1,5e3", true, 1500},
                                           TFloatCase{"Letters", "abc", false, 0},
                                           TFloatCase{"Empty", "", false, 0}),
                         CaseName);

TEST_F(StrUtilsFloatLocale, PointLocaleReadsACommaToo)
{
    Use(QLocale::English, QLocale::UnitedStates);
    EXPECT_DOUBLE_EQ(TStrUtils::StrToFloat(S("2.5")), 2.5);
    // A comma is read as the decimal separator under the English locale too.
    EXPECT_DOUBLE_EQ(TStrUtils::StrToFloat(S("2,5")), 2.5);
    // "1,000.5" has two different non-digit separators, so the parse fails and the default -1 is
    // returned.
    EXPECT_DOUBLE_EQ(TStrUtils::StrToFloatDef(S("1,000.5"), -1), -1);  // no grouping, two non-digits
}

TEST_F(StrUtilsFloatLocale, StrToFloatRaisesAConversionError)
{
    Use(QLocale::English, QLocale::UnitedStates);
    try {
        TStrUtils::StrToFloat(S("abc"));
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        // The message quotes the rejected input.
        EXPECT_EQ(e.Message(), S("'abc' is not a valid floating point value"));
    }
}

TEST_F(StrUtilsFloatLocale, SingleFloatOverloadChecksItsRange)
{
    Use(QLocale::German, QLocale::Germany);
    float value = 0;
    // Under the German locale the point is still read as the decimal point.
    EXPECT_TRUE(TStrUtils::TryStrToFloat(S("0.25"), value));
    EXPECT_FLOAT_EQ(value, 0.25f);
    // 1e39 exceeds the largest float (about 3.4e38), so the float overload fails, while the double
    // overload below accepts the same text.
    EXPECT_FALSE(TStrUtils::TryStrToFloat(S("1e39"), value));
    EXPECT_FALSE(TStrUtils::TryStrToFloat(S("x"), value));
    double wide = 0;
    EXPECT_TRUE(TStrUtils::TryStrToFloat(S("1e39"), wide));
}
