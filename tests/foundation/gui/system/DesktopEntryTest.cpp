/*
 * Checks TDesktopEntry, which writes and reads launcher files in the desktop entry format. A table
 * shows how QuoteArgument treats a single argument. Text with blanks, reserved characters or
 * nothing at all gets double quotes with backslash escapes, while a percent sign is doubled
 * instead. A round trip checks that the arguments, a name with a line break and paths with blanks
 * come back unchanged.
 */
#include "foundation/system/DesktopEntry.h"
#include "tests/support/TestText.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TQuoteCase
{
    const char *Name;
    const char *Argument;
    const char *Quoted;
};

// "$" is escaped inside quotes, and a semicolon only forces quotes.
const TQuoteCase QuoteCases[] = {
    {"Plain", "/startup", "/startup"},
    {"Blank", "a b", "\"a b\""},
    {"Empty", "", "\"\""},
    {"Percent", "100%", "100%%"},
    {"Dollar", "$HOME", "\"\\$HOME\""},
    {"QuoteAndBackslash", "say \"hi\\", "\"say \\\"hi\\\\\""},
    {"Semicolon", "a;rm", "\"a;rm\""},
};

class DesktopEntryQuote : public ::testing::TestWithParam<TQuoteCase>
{
};

} // namespace

TEST_P(DesktopEntryQuote, QuotesWhatTheFormatReserves)
{
    EXPECT_EQ(TDesktopEntry::QuoteArgument(S(GetParam().Argument)), S(GetParam().Quoted));
}

INSTANTIATE_TEST_SUITE_P(DesktopEntry, DesktopEntryQuote, ::testing::ValuesIn(QuoteCases),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(DesktopEntry, EveryArgumentReadsBackAsWritten)
{
    QTemporaryDir dir;
    TDesktopEntry entry;
    entry.Name = S("Book\nTwo");
    entry.Program = S("/opt/My Programs/book");
    entry.Arguments = {S("/startup"), S("a b"), S(""), S("100%"), S("$HOME"), S("say \"hi\\"), S("back\\slash")};
    entry.WorkingFolder = S("/opt/My Programs");
    ASSERT_TRUE(entry.Save(dir.filePath(S("book.desktop"))));

    TDesktopEntry back;
    ASSERT_TRUE(TDesktopEntry::Load(dir.filePath(S("book.desktop")), back));
    EXPECT_EQ(back.Name, entry.Name);
    EXPECT_EQ(back.Program, entry.Program);
    EXPECT_EQ(back.Arguments, entry.Arguments);
    EXPECT_EQ(back.WorkingFolder, entry.WorkingFolder);
}

TEST(DesktopEntry, TheExecValueEscapesBackslashesTwice)
{
    TDesktopEntry entry;
    entry.Program = S("/bin/prog");
    entry.Arguments = {S("a\\b c")};
    entry.FieldCode = S("%f");
    // A backslash is escaped once for the Exec quoting and again for the file's string escaping,
    // so one becomes four; the field code is appended unquoted.
    EXPECT_EQ(entry.ExecValue(), S("/bin/prog \"a\\\\\\\\b c\" %f"));
}
