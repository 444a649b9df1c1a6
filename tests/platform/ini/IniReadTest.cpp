/*
 * Pins down how TMemIniFile parses text and converts stored values. A table of parse cases covers
 * header and key syntax, case folding, trimming, comments and line endings. Typed cases feed one
 * stored string to ReadInteger and ReadBool, or to ReadFloat, ReadDate and ReadDateTime. Listing
 * tests check ReadSections, ReadSection and ReadSectionValues for order, duplicates and scale.
 * Each parameterised case has a Name that becomes the test name and is what PrintTo shows for a
 * failing case.
 */
#include "platform/core/DateTime.h"
#include "platform/core/StringList.h"
#include "platform/ini/MemIniFile.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

// Builds a fresh in-memory INI from the text, so no case sees state left by another.
std::unique_ptr<TMemIniFile> FromText(const char *AText)
{
    auto ini = std::make_unique<TMemIniFile>();
    ini->SetText(S(AText));
    return ini;
}

// ---- What a line means -------------------------------------------------------

struct TParseCase
{
    const char *Name;
    const char *Text;
    const char *Section;
    const char *Key;
    const char *Expected;  // nullptr: the key is missing (the default comes back)
    // Without this, gtest would print a failing parameter as raw struct bytes; with it, only the
    // case name is printed.
    friend void PrintTo(const TParseCase &c, std::ostream *os) { *os << c.Name; }
};

class IniParse : public ::testing::TestWithParam<TParseCase>
{
};

TEST_P(IniParse, ReadsTheValueOrTheDefault)
{
    const TParseCase &c = GetParam();
    auto ini = FromText(c.Text);
    const QString missing = S("<missing>");
    // The default "<missing>" marks absence, so an empty stored value (EmptyValueIsNotMissing)
    // reads as "" and can be told apart from a missing key.
    const QString expected = c.Expected ? S(c.Expected) : missing;
    EXPECT_EQ(ini->ReadString(S(c.Section), S(c.Key), missing).toStdString(), expected.toStdString());
    // ValueExists must agree with the lookup: true exactly when the case gives a non-null
    // Expected.
    EXPECT_EQ(ini->ValueExists(S(c.Section), S(c.Key)), c.Expected != nullptr);
}

// In RepeatedSectionIsOneSection the later [a] block adds z to the same section as [A], so z=3 is
// found under A. In DuplicateAcrossRepeatedSection the first k across both blocks wins. The two
// UnclosedHeader cases show that "[B" without "]" is no header: the k=1 after it belongs to
// neither A nor B. An empty "[]" likewise ends A's block without starting a section.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniParse,
    ::testing::Values(
        TParseCase{"Plain", "[General]\nID=abc\n", "General", "ID", "abc"},
        TParseCase{"SectionAndKeyIgnoreCase", "[General]\nHostName=x\n", "GENERAL", "hostname", "x"},
        TParseCase{"OuterBlanksGoInnerStay", "[A]\n  Key  =  a  b\t\n", "A", "Key", "a  b"},
        TParseCase{"BlanksAroundHeaderName", "[  A  ]\nk=1\n", "A", "k", "1"},
        TParseCase{"LookUpNamesTrimmed", "[A]\nk=1\n", " A ", " k ", "1"},
        TParseCase{"EmptyValueIsNotMissing", "[A]\nk=\n", "A", "k", ""},
        TParseCase{"EqualsInsideValueKept", "[A]\nk=a=b\n", "A", "k", "a=b"},
        TParseCase{"SemicolonInsideValueKept", "[A]\nk=a ; b\n", "A", "k", "a ; b"},
        TParseCase{"QuotesKept", "[A]\nk=\"x\"\n", "A", "k", "\"x\""},
        TParseCase{"FirstOfDuplicateKeysWins", "[A]\nk=first\nK=second\n", "A", "k", "first"},
        TParseCase{"RepeatedSectionIsOneSection", "[A]\nx=1\n[B]\ny=2\n[a]\nz=3\n", "A", "z", "3"},
        TParseCase{"DuplicateAcrossRepeatedSection", "[A]\nk=1\n[A]\nk=2\n", "A", "k", "1"},
        TParseCase{"CommentLineIgnored", "[A]\n;k=1\n", "A", "k", nullptr},
        TParseCase{"IndentedCommentIgnored", "[A]\n   ; k=1\nk=2\n", "A", "k", "2"},
        TParseCase{"KeyAboveFirstSectionIgnored", "k=1\n[A]\n", "A", "k", nullptr},
        TParseCase{"LineWithoutEqualsIgnored", "[A]\nnonsense\nk=1\n", "A", "k", "1"},
        TParseCase{"EmptyKeyIgnored", "[A]\n=1\n", "A", "", nullptr},
        TParseCase{"UnclosedHeaderOwnsNothing", "[A]\nx=1\n[B\nk=1\n", "A", "k", nullptr},
        TParseCase{"UnclosedHeaderIsNoSection", "[A]\n[B\nk=1\n", "B", "k", nullptr},
        TParseCase{"EmptyHeaderOwnsNothing", "[A]\n[]\nk=1\n", "A", "k", nullptr},
        TParseCase{"TextAfterHeaderIgnored", "[A] ; note\nk=1\n", "A", "k", "1"},
        TParseCase{"KeyOfAnotherSectionNotSeen", "[A]\nk=1\n[B]\n", "B", "k", nullptr},
        TParseCase{"CrLfLines", "[A]\r\nk=1\r\nm=2\r\n", "A", "m", "2"},
        TParseCase{"CrLines", "[A]\rk=1\rm=2", "A", "m", "2"},
        TParseCase{"NoFinalLineBreak", "[A]\nk=last", "A", "k", "last"},
        TParseCase{"MissingSection", "[A]\nk=1\n", "Z", "k", nullptr},
        TParseCase{"EmptyText", "", "A", "k", nullptr},
        TParseCase{"NonAsciiCaseFolded", "[Größe]\nÄnderung=日本\n", "GRÖßE", "änderung", "日本"}),
    [](const ::testing::TestParamInfo<TParseCase> &info) { return std::string(info.param.Name); });

// ---- Typed reads ----------------------------------------------------------

struct TIntegerCase
{
    const char *Name;
    const char *Stored;  // nullptr: no key
    int Expected;        // with the default 7
    bool ExpectedBool;   // with the default true
    friend void PrintTo(const TIntegerCase &c, std::ostream *os) { *os << c.Name; }
};

class IniReadInteger : public ::testing::TestWithParam<TIntegerCase>
{
};

TEST_P(IniReadInteger, ConvertsOrGivesTheDefault)
{
    const TIntegerCase &c = GetParam();
    TMemIniFile ini;
    // Without Stored, neither the section nor the key is written, which gives the Missing case.
    if (c.Stored)
        ini.SetStrings({S("[A]"), S("k=") + S(c.Stored)});
    // The same string goes to ReadInteger with default 7 and to ReadBool with default true. So any
    // string that fails as an integer also falls back to true for ReadBool.
    EXPECT_EQ(ini.ReadInteger(S("A"), S("k"), 7), c.Expected);
    EXPECT_EQ(ini.ReadBool(S("A"), S("k"), true), c.ExpectedBool);
}

// Hex with a $ or 0x prefix is read as 32 bits in two's complement, so 0xFFFFFFFF gives -1 while
// nine hex digits fall back to 7. Decimal outside the int range, trailing text, fractions, a lone
// sign or prefix, words and non-ASCII digits also fall back. ReadBool is false only for a stored
// 0; any other number, such as 2, is true.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniReadInteger,
    ::testing::Values(TIntegerCase{"Missing", nullptr, 7, true},
                      TIntegerCase{"Empty", "", 7, true},
                      TIntegerCase{"Decimal", "42", 42, true},
                      TIntegerCase{"Zero", "0", 0, false},
                      TIntegerCase{"One", "1", 1, true},
                      TIntegerCase{"Negative", "-5", -5, true},
                      TIntegerCase{"PlusSign", "+3", 3, true},
                      TIntegerCase{"DollarHex", "$1F", 31, true},
                      TIntegerCase{"ZeroXHex", "0x1f", 31, true},
                      TIntegerCase{"NegativeHex", "-$10", -16, true},
                      TIntegerCase{"HexAllBitsIsMinusOne", "0xFFFFFFFF", -1, true},
                      TIntegerCase{"HexTooLong", "0x100000000", 7, true},
                      TIntegerCase{"Largest", "2147483647", 2147483647, true},
                      TIntegerCase{"Smallest", "-2147483648", -2147483647 - 1, true},
                      TIntegerCase{"Overflow", "2147483648", 7, true},
                      TIntegerCase{"HugeOverflow", "99999999999999999999999", 7, true},
                      TIntegerCase{"TrailingText", "12abc", 7, true},
                      TIntegerCase{"Fraction", "1.5", 7, true},
                      TIntegerCase{"SignOnly", "-", 7, true},
                      TIntegerCase{"PrefixOnly", "0x", 7, true},
                      TIntegerCase{"WordTrueIsNoNumber", "true", 7, true},
                      TIntegerCase{"WordFalseIsNoNumber", "false", 7, true},
                      TIntegerCase{"OtherNumberIsTrue", "2", 2, true},
                      TIntegerCase{"ArabicIndicDigits", "٤٢", 7, true}),
    [](const ::testing::TestParamInfo<TIntegerCase> &info) { return std::string(info.param.Name); });

// A false default makes the fallback visible: "yes" is not a number, so it reads false, just like
// a missing key.
TEST(IniReadBool, FalseDefaultForMissingAndNonNumbers)
{
    auto ini = FromText("[A]\nyes=1\nword=yes\n");
    EXPECT_TRUE(ini->ReadBool(S("A"), S("yes"), false));
    EXPECT_FALSE(ini->ReadBool(S("A"), S("word"), false));
    EXPECT_FALSE(ini->ReadBool(S("A"), S("none"), false));
}

struct TDateCase
{
    const char *Name;
    const char *Stored;
    double Float;     // ReadFloat with the default -1
    double Date;      // ReadDate with the default -1
    double DateTime;  // ReadDateTime with the default -1
    friend void PrintTo(const TDateCase &c, std::ostream *os) { *os << c.Name; }
};

class IniReadFloatAndDate : public ::testing::TestWithParam<TDateCase>
{
};

TEST_P(IniReadFloatAndDate, ConvertsOrGivesTheDefault)
{
    const TDateCase &c = GetParam();
    TMemIniFile ini;
    // Every case writes the key, so Empty tests an empty stored value, not a missing one.
    ini.SetStrings({S("[A]"), S("k=") + S(c.Stored)});
    // One string goes through three readers. A date string is no float. ReadDate drops any time of
    // day, while ReadDateTime keeps it as a fraction: 18:00 is three quarters of a day, giving
    // 45000.75.
    EXPECT_DOUBLE_EQ(ini.ReadFloat(S("A"), S("k"), -1), c.Float);
    EXPECT_NEAR(ini.ReadDate(S("A"), S("k"), -1), c.Date, 1e-9);
    // ReadDateTime may miss by 1e-7 of a day, about 8.6 ms, while ReadDate must be within 1e-9.
    EXPECT_NEAR(ini.ReadDateTime(S("A"), S("k"), -1), c.DateTime, 1e-7);
}

// 45000 = 2023-03-15
INSTANTIATE_TEST_SUITE_P(
    Ini, IniReadFloatAndDate,
    ::testing::Values(TDateCase{"Empty", "", -1, -1, -1},
                      TDateCase{"PointFloat", "1.5", 1.5, -1, -1},
                      TDateCase{"CommaFloat", "1,5", 1.5, -1, -1},
                      TDateCase{"NegativeFloat", "-0.25", -0.25, -1, -1},
                      TDateCase{"Word", "abc", -1, -1, -1},
                      TDateCase{"Date", "2023-03-15", -1, 45000, 45000},
                      TDateCase{"SlashDate", "2023/03/15", -1, 45000, 45000},
                      TDateCase{"DateTime", "2023-03-15 18:00:00", -1, 45000, 45000.75},
                      TDateCase{"ImpossibleDate", "2023-02-30", -1, -1, -1},
                      TDateCase{"LocaleDateNotRead", "15.03.2023", -1, -1, -1}),
    [](const ::testing::TestParamInfo<TDateCase> &info) { return std::string(info.param.Name); });

// ---- Listing sections and keys --------------------------------------------

TEST(IniListing, SectionsKeysAndValuesInFileOrderEachOnce)
{
    // B holds z, a and Z (z again in another case), and through the later [b] block also m. A has
    // no keys, and Empty holds only a comment; the leading comment belongs to no section.
    auto ini = FromText("; head\n[B]\nz=1\na=2\nZ=3\n[A]\n[b]\nm=4\n[Empty]\n; only a comment\n");
    // Sections are listed in first-appearance order, and the repeated [b] adds no second entry.
    EXPECT_EQ(ini->ReadSections(), QStringList({S("B"), S("A"), S("Empty")}));
    EXPECT_EQ(ini->ReadSection(S("b")), QStringList({S("z"), S("a"), S("m")}));
    // Only the first spelling of z shows, with value 1; Z=3 is not listed.
    EXPECT_EQ(ini->ReadSectionValues(S("B")), QStringList({S("z=1"), S("a=2"), S("m=4")}));
    EXPECT_TRUE(ini->ReadSection(S("Missing")).isEmpty());

    // A section counts as existing when it holds a key.
    EXPECT_TRUE(ini->SectionExists(S("b")));
    // Empty appears in ReadSections above, yet SectionExists reports false for it.
    EXPECT_FALSE(ini->SectionExists(S("Empty")));
    EXPECT_FALSE(ini->SectionExists(S("Missing")));

    TStringList list;
    list.Add(S("old"));
    ini->ReadSection(S("B"), list);
    // The list began with "old" and now has 3 entries, so ReadSection replaces the contents rather
    // than appending.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0), S("z"));
    ini->ReadSectionValues(S("B"), list);
    // ReadSectionValues fills the list with name=value lines, so the list's own Values lookup
    // finds a's value.
    EXPECT_EQ(list.Values(S("a")), S("2"));
    ini->ReadSections(list);
    // ReadSections also replaces the contents, here with the three section names.
    EXPECT_EQ(list.Count(), 3);
}

// Twenty thousand sections, and a section of twenty thousand keys with every
// key given twice in another case: each found, each listed once.
TEST(IniListing, ManySectionsAndKeys)
{
    constexpr int count = 20000;
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("[Section%1]\nKey=%1\n").arg(i);
    text += QStringLiteral("[Big]\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Key%1=%1\nKEY%1=again\n").arg(i);
    auto ini = FromText(text.toUtf8().constData());
    const QStringList sections = ini->ReadSections();
    // count sections plus Big.
    ASSERT_EQ(sections.size(), count + 1);
    EXPECT_EQ(sections.at(count - 1), QStringLiteral("Section%1").arg(count - 1));
    // Lower-case section and key names still find the last of the generated sections.
    EXPECT_EQ(ini->ReadString(QStringLiteral("section%1").arg(count - 1), S("key"), S("-")), QString::number(count - 1));
    const QStringList keys = ini->ReadSection(S("BIG"));
    ASSERT_EQ(keys.size(), count);
    EXPECT_EQ(keys.at(count - 1), QStringLiteral("Key%1").arg(count - 1));
    const QStringList values = ini->ReadSectionValues(S("Big"));
    ASSERT_EQ(values.size(), count);
    // Index 7 is Key7 with its first value; the "again" duplicate never shows.
    EXPECT_EQ(values.at(7), S("Key7=7"));
    // Found through lower case, even though its KEY19999 duplicate holds "again".
    EXPECT_EQ(ini->ReadString(S("Big"), S("key19999"), S("-")), S("19999"));
}

} // namespace
