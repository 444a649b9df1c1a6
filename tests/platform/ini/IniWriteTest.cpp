/*
 * Checks how TMemIniFile edits its text in place. Each IniWrite case loads text with SetText,
 * applies one WriteString, DeleteKey or EraseSection, and compares the whole Text() output, so the
 * placement of lines, comments and blank lines is fixed. IniBadWrite cases pass names or values
 * the line format cannot hold and expect EIniFileException with the text unchanged. Typed writes
 * check the stored form of each type and that it reads back.
 */
#include "platform/ini/IniFileException.h"
#include "platform/ini/MemIniFile.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// ---- Where a change lands in the text --------------------------------------

enum class TChange { Write, Delete, Erase };

struct TWriteCase
{
    const char *Name;
    const char *Before;
    TChange Change;
    const char *Section;
    const char *Key;
    const char *Value;
    const char *After;
    friend void PrintTo(const TWriteCase &c, std::ostream *os) { *os << c.Name; }
};

class IniWrite : public ::testing::TestWithParam<TWriteCase>
{
};

TEST_P(IniWrite, ChangesOnlyTheLinesOfTheKey)
{
    const TWriteCase &c = GetParam();
    TMemIniFile ini;
    ini.SetText(S(c.Before));
    // Delete uses only Section and Key, and Erase only Section, so those cases leave the unused
    // fields empty.
    switch (c.Change) {
    case TChange::Write: ini.WriteString(S(c.Section), S(c.Key), S(c.Value)); break;
    case TChange::Delete: ini.DeleteKey(S(c.Section), S(c.Key)); break;
    case TChange::Erase: ini.EraseSection(S(c.Section)); break;
    }
    // Comparing the full text also checks every line the change should not touch, including
    // comments and blank lines.
    EXPECT_EQ(ini.Text().toStdString(), c.After);
}

// A new section follows one blank line. A new key goes after the last key of the section's last
// block, ahead of blank lines and comments before the next header. A replaced line becomes trimmed
// key=value and keeps the stored key spelling ("K = old" becomes "K=new"). Only the first
// duplicate is written. DeleteKey drops every duplicate, EraseSection drops every block of the
// section, and CR LF text is written back with LF.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniWrite,
    ::testing::Values(
        TWriteCase{"FirstKeyMakesSection", "", TChange::Write, "A", "k", "1", "[A]\nk=1\n"},
        TWriteCase{"NewSectionAfterBlankLine", "[A]\nk=1\n", TChange::Write, "B", "m", "2",
                   "[A]\nk=1\n\n[B]\nm=2\n"},
        TWriteCase{"ReplacesInPlaceKeepingComments", "; top\n[A]\n; about k\nK = old\nz=9\n", TChange::Write,
                   "a", "k", "new", "; top\n[A]\n; about k\nK=new\nz=9\n"},
        TWriteCase{"NewKeyAfterLastKeyOfSection", "[A]\nk=1\n\n; about B\n[B]\nm=2\n", TChange::Write, "A",
                   "n", "3", "[A]\nk=1\nn=3\n\n; about B\n[B]\nm=2\n"},
        TWriteCase{"NewKeyInEmptySection", "[A]\n\n[B]\n", TChange::Write, "A", "k", "1", "[A]\nk=1\n\n[B]\n"},
        TWriteCase{"NewKeyGoesToLastBlockOfRepeatedSection", "[A]\nk=1\n[B]\n[A]\nm=2\n", TChange::Write, "A",
                   "n", "3", "[A]\nk=1\n[B]\n[A]\nm=2\nn=3\n"},
        TWriteCase{"WritesFirstOfDuplicates", "[A]\nk=1\nk=2\n", TChange::Write, "A", "K", "3", "[A]\nk=3\nk=2\n"},
        TWriteCase{"ValueBlanksInsideKept", "[A]\n", TChange::Write, "A", " k ", "a  b", "[A]\nk=a  b\n"},
        TWriteCase{"CrLfTextRewrittenWithLf", "[A]\r\nk=1\r\n", TChange::Write, "A", "k", "2", "[A]\nk=2\n"},
        TWriteCase{"DeleteRemovesEveryDuplicate", "[A]\nk=1\nm=2\nK=3\n", TChange::Delete, "A", "k", "",
                   "[A]\nm=2\n"},
        TWriteCase{"DeleteMissingKeyChangesNothing", "[A]\n;k=1\n", TChange::Delete, "A", "k", "", "[A]\n;k=1\n"},
        TWriteCase{"DeleteLeavesOtherSections", "[A]\nk=1\n[B]\nk=2\n", TChange::Delete, "B", "k", "",
                   "[A]\nk=1\n[B]\n"},
        TWriteCase{"EraseRemovesEveryBlock", "; top\n[A]\nk=1\n[B]\nm=2\n[a]\nn=3\n", TChange::Erase, "A", "",
                   "", "; top\n[B]\nm=2\n"},
        TWriteCase{"EraseMissingChangesNothing", "[A]\nk=1\n", TChange::Erase, "Z", "", "", "[A]\nk=1\n"}),
    [](const ::testing::TestParamInfo<TWriteCase> &info) { return std::string(info.param.Name); });

// ---- Names and values the format cannot hold -------------------------------

struct TBadWriteCase
{
    const char *Name;
    const char *Section;
    const char *Key;
    const char *Value;
    friend void PrintTo(const TBadWriteCase &c, std::ostream *os) { *os << c.Name; }
};

class IniBadWrite : public ::testing::TestWithParam<TBadWriteCase>
{
};

TEST_P(IniBadWrite, RaisesAndLeavesTheTextAlone)
{
    const TBadWriteCase &c = GetParam();
    TMemIniFile ini;
    ini.SetText(S("[A]\nk=1\n"));
    EXPECT_THROW(ini.WriteString(S(c.Section), S(c.Key), S(c.Value)), EIniFileException);
    // The throw must come before any change: Text() still equals what SetText loaded.
    EXPECT_EQ(ini.Text(), S("[A]\nk=1\n"));
}

// Rejected: a section that is empty, blank, or holds "]" or a line break; a key that is empty,
// holds "=" or a line break, or starts with ";" or "["; and a value with a line break. Per the
// parse cases, such text would be read as a comment, a header or a separate line.
INSTANTIATE_TEST_SUITE_P(
    Ini, IniBadWrite,
    ::testing::Values(TBadWriteCase{"EmptySection", "", "k", "v"},
                      TBadWriteCase{"BlankSection", "  ", "k", "v"},
                      TBadWriteCase{"BracketInSection", "A]B", "k", "v"},
                      TBadWriteCase{"LineBreakInSection", "A\nB", "k", "v"},
                      TBadWriteCase{"EmptyKey", "A", "", "v"},
                      TBadWriteCase{"EqualsInKey", "A", "a=b", "v"},
                      TBadWriteCase{"CommentKey", "A", ";k", "v"},
                      TBadWriteCase{"HeaderKey", "A", "[k", "v"},
                      TBadWriteCase{"LineBreakInKey", "A", "k\rm", "v"},
                      TBadWriteCase{"LineBreakInValue", "A", "k", "line1\nline2"}),
    [](const ::testing::TestParamInfo<TBadWriteCase> &info) { return std::string(info.param.Name); });

// ---- Typed writes read back ---------------------------------------------------

TEST(IniTypedWrite, StoredFormsReadBack)
{
    TMemIniFile ini;
    ini.WriteBool(S("A"), S("on"), true);
    ini.WriteBool(S("A"), S("off"), false);
    ini.WriteInteger(S("A"), S("int"), -2147483647 - 1);
    ini.WriteFloat(S("A"), S("float"), 0.1);
    ini.WriteDate(S("A"), S("date"), 45000.75);
    ini.WriteDateTime(S("A"), S("datetime"), 45000.75);
    // Stored forms: booleans as 1 and 0, the smallest int in full decimal, 0.1 in its shortest
    // form, WriteDate with only the day, and WriteDateTime with the day plus 18:00:00 for the .75
    // fraction.
    EXPECT_EQ(ini.ReadSectionValues(S("A")),
              QStringList({S("on=1"), S("off=0"), S("int=-2147483648"), S("float=0.1"), S("date=2023-03-15"),
                           S("datetime=2023-03-15 18:00:00")}));
    EXPECT_TRUE(ini.ReadBool(S("A"), S("on"), false));
    EXPECT_FALSE(ini.ReadBool(S("A"), S("off"), true));
    EXPECT_EQ(ini.ReadInteger(S("A"), S("int"), 0), -2147483647 - 1);
    // Exact equality: the stored text 0.1 parses back to the same double.
    EXPECT_EQ(ini.ReadFloat(S("A"), S("float"), 0), 0.1);
    // The .75 that WriteDate dropped does not come back.
    EXPECT_EQ(ini.ReadDate(S("A"), S("date"), 0), 45000);
    EXPECT_NEAR(ini.ReadDateTime(S("A"), S("datetime"), 0), 45000.75, 1e-7);
}

TEST(IniTypedWrite, DateThatIsNoDateRaises)
{
    TMemIniFile ini;
    // A NaN date raises EConvertError before anything is written, so no section or key is left
    // behind.
    EXPECT_THROW(ini.WriteDate(S("A"), S("d"), std::nan("")), EConvertError);
    EXPECT_TRUE(ini.Text().isEmpty());
}

} // namespace
