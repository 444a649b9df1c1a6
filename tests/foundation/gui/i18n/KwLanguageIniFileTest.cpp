/*
 * Checks that TkwLanguageIniFile reads a language file's [General] header and its other sections
 * from disk. It falls back to defaults when the file lacks the leading mark, is missing or has no
 * header, and it skips malformed lines. Edits stay in memory until SaveIniFile writes them back
 * with the mark. The fixture writes each file into a temporary folder and pins the menu font and
 * default locale, since the expected font defaults and larger sizes are derived from them. A
 * parameterised suite covers how single header values are parsed or rejected.
 */
#include "foundation/i18n/KwLanguageIniFile.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {
// Bytes that Write puts before the text by default; the tests expect a file without them to be
// read as empty, and SaveIniFile to write them first.
const QByteArray CMark("\xEF\xBB\xBF");

// A temporary folder for language files, a menu font of 9 points and an
// English locale for one test.
class KwLanguageIniFileTest : public ::testing::Test
{
protected:
    // Pins what the expected defaults depend on: with the system font on, the font name and size
    // come from the menu font (DejaVu Sans, 9), and under an English locale the larger sizes add 2
    // and 4 to it.
    void SetUp() override
    {
        // Saved so TearDown can put it back; setFont with a class name changes the menu font for
        // the whole application, not just this test.
        FMenuFont = QApplication::font("QMenu");
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9), "QMenu");
        // The default locale is process-wide and one test switches it to Japanese or Hebrew, so it
        // is set here and reset in TearDown.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        QApplication::setFont(FMenuFont, "QMenu");
        QLocale::setDefault(QLocale::system());
    }

    // Writes AText to AName in the temporary folder and returns the full path; with AMark false
    // the CMark bytes are left out so the unmarked case can be tested. WriteOnly truncates an
    // existing file, which Header relies on when it rewrites Test.lng many times in one test.
    QString Write(const char *AName, const QByteArray &AText, bool AMark = true)
    {
        const QString file = FDir.filePath(QString::fromUtf8(AName));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((AMark ? CMark : QByteArray()) + AText);
        return file;
    }
    // A language file whose header is AHeader (lines of section "General").
    TkwLanguageIniFile *Header(const QByteArray &AHeader)
    {
        // Each call replaces FFile and destroys the previous object, so a returned pointer is
        // valid only until the next Header call.
        FFile = std::make_unique<TkwLanguageIniFile>(Write("Test.lng", "[General]\r\n" + AHeader));
        return FFile.get();
    }

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir FDir;
    std::unique_ptr<TkwLanguageIniFile> FFile;

private:
    QFont FMenuFont;
};

// Returns "<missing>" when ReadString leaves its output untouched, which tells an absent key apart
// from a key that is present with an empty value.
QString Read(const TkwLanguageIniFile &AFile, const char *ASection, const char *AKey)
{
    QString value = QStringLiteral("<missing>");
    AFile.ReadString(QString::fromUtf8(ASection), QString::fromUtf8(AKey), value);
    return value;
}
} // namespace

TEST_F(KwLanguageIniFileTest, GoodFileGivesHeaderAndSections)
{
    const TkwLanguageIniFile file(Write("German.lng",
                                        "[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\nSubLangIDs=01,02,03\r\n"
                                        "TranslatorName=Jörg Übersetzer\r\nTranslatorEmail=joerg@example.de\r\n"
                                        "UseSystemFont=0\r\nFontName=Liberation Serif\r\nFontSize=11\r\nFontCharset=0\r\n"
                                        "[Strings]\r\nContacts=Kontakte\r\nTwoLines=Eins{CrLf}Zwei\r\nEmpty=\r\n"
                                        "[TLoginForm]\r\nLoginForm=Anmelden\r\n"));
    EXPECT_EQ(file.LanguageName(), QStringLiteral("Deutsch"));
    // LangID is parsed as hex, so "07" gives 7, while ISO3LangID returns the stored text as
    // written.
    EXPECT_EQ(file.LangID(), 7);
    EXPECT_EQ(file.ISO3LangID(), QStringLiteral("07"));
    EXPECT_EQ(file.SubLangIDs(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(file.ISO3SubLangIDs(), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(file.TranslatorName(), QStringLiteral("Jörg Übersetzer"));
    EXPECT_EQ(file.TranslatorEmail(), QStringLiteral("joerg@example.de"));
    // UseSystemFont=0 turns the system font off, so FontName and FontSize come from the file
    // instead of the menu font.
    EXPECT_FALSE(file.UseSystemFont());
    EXPECT_EQ(file.FontName(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(file.FontSize(), 11);
    EXPECT_EQ(file.FontCharset(), 0);
    // Sections and keys ignore case; an empty value is present; markers stay raw.
    EXPECT_EQ(Read(file, "strings", "CONTACTS"), QStringLiteral("Kontakte"));
    EXPECT_EQ(Read(file, "Strings", "TwoLines"), QStringLiteral("Eins{CrLf}Zwei"));
    EXPECT_EQ(Read(file, "Strings", "Empty"), QString());
    EXPECT_EQ(Read(file, "Strings", "Missing"), QStringLiteral("<missing>"));
    EXPECT_EQ(Read(file, "TLoginForm", "LoginForm"), QStringLiteral("Anmelden"));
}

TEST_F(KwLanguageIniFileTest, FileWithoutMarkMissingFileAndEmptyHeaderGiveDefaults)
{
    const TkwLanguageIniFile unmarked(
        Write("NoMark.lng", "[General]\r\nLanguageName=Deutsch\r\nLangID=07\r\n[Strings]\r\nYes=Ja\r\n", false));
    const TkwLanguageIniFile missing(FDir.filePath(QStringLiteral("Missing.lng")));
    const TkwLanguageIniFile noHeader(Write("NoHeader.lng", "[Strings]\r\nYes=Ja\r\n"));
    // All three files must give the same defaults: an empty name, LangID 9, no sub-IDs, the system
    // font on, the menu font's name and size, and charset 1.
    for (const TkwLanguageIniFile *file : {&unmarked, &missing, &noHeader}) {
        EXPECT_EQ(file->LanguageName(), QString());
        EXPECT_EQ(file->LangID(), 9);
        EXPECT_TRUE(file->SubLangIDs().isEmpty());
        EXPECT_TRUE(file->UseSystemFont());
        EXPECT_EQ(file->FontName(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(file->FontSize(), 9);
        EXPECT_EQ(file->FontCharset(), 1);
    }
    // Without the mark the whole content is ignored, not just the header, whereas a file without
    // [General] still has its other sections read.
    EXPECT_EQ(Read(unmarked, "Strings", "Yes"), QStringLiteral("<missing>"));
    EXPECT_EQ(Read(noHeader, "Strings", "Yes"), QStringLiteral("Ja"));
}

TEST_F(KwLanguageIniFileTest, MalformedLinesAreSkippedAndTheRestIsRead)
{
    // Each bad line tests one rule: a key before any section, an unclosed header, a line without
    // '=', an empty key, control bytes, a repeated key, an empty section name and bytes that are
    // not valid text.
    const TkwLanguageIniFile file(Write("Broken.lng",
                                        "orphan=before any section\r\n[General\r\nLanguageName=Kaputt\r\n"
                                        "garbage without equals\r\n=value without key\r\n\x01\x02\r\n"
                                        "[Strings]\r\nYes=Ja\r\nYes=Doppelt\r\n[]\r\nNo=Nein\r\n"
                                        "\xFF\xFE broken bytes=x\r\n"));
    // "[General" is no header: the lines below it belong to no section.
    EXPECT_EQ(file.LanguageName(), QString());
    EXPECT_EQ(file.LangID(), 9);
    EXPECT_EQ(Read(file, "Strings", "Yes"), QStringLiteral("Ja"));  // the first of two
    EXPECT_EQ(Read(file, "Strings", "No"), QStringLiteral("<missing>"));  // below "[]"
    // A line without '=' does not become a key with an empty value.
    EXPECT_EQ(Read(file, "General", "garbage without equals"), QStringLiteral("<missing>"));
}

namespace {
// One row of the header test: the text after [General], and the LangID, SubLangIDs and
// UseSystemFont it should give; PrintTo shows Name in failure output instead of the raw fields.
struct THeaderCase
{
    const char *Name;
    const char *Header;
    int LangID;
    QList<int> SubLangIDs;
    bool UseSystemFont;
    friend void PrintTo(const THeaderCase &c, std::ostream *os) { *os << c.Name; }
};

// Builds on the base fixture, so each row gets its own temporary folder, menu font and locale.
class KwLanguageIniFileHeaderTest : public KwLanguageIniFileTest, public ::testing::WithParamInterface<THeaderCase>
{
};
} // namespace

TEST_P(KwLanguageIniFileHeaderTest, HeaderValuesReadOrFallBack)
{
    const THeaderCase &c = GetParam();
    const TkwLanguageIniFile *file = Header(c.Header);
    EXPECT_EQ(file->LangID(), c.LangID);
    EXPECT_EQ(file->SubLangIDs(), c.SubLangIDs);
    EXPECT_EQ(file->UseSystemFont(), c.UseSystemFont);
}

// The rows show the parsing rules. LangID is hex without a prefix, and an invalid value falls back
// to 9. Each sub-ID is parsed on its own, so the blank in " 0C" makes that entry 0 instead of
// dropping it. UseSystemFont is false only for the text 0.
INSTANTIATE_TEST_SUITE_P(
    KwLanguageIniFile, KwLanguageIniFileHeaderTest,
    ::testing::Values(THeaderCase{"HexLangID", "LangID=1a\r\n", 26, {}, true},
                      THeaderCase{"LangIDNotHex", "LangID=zz\r\n", 9, {}, true},
                      THeaderCase{"LangIDWithPrefix", "LangID=0x07\r\n", 9, {}, true},
                      THeaderCase{"SubLangIDs", "SubLangIDs=04,0C\r\n", 9, {4, 12}, true},
                      THeaderCase{"SubLangIDWithBlank", "SubLangIDs=04, 0C\r\n", 9, {4, 0}, true},
                      THeaderCase{"EmptySubLangIDs", "SubLangIDs=\r\n", 9, {}, true},
                      THeaderCase{"UseSystemFontWord", "UseSystemFont=yes\r\n", 9, {}, true},
                      THeaderCase{"UseSystemFontZero", "UseSystemFont=0\r\n", 9, {}, false},
                      THeaderCase{"UseSystemFontOtherNumber", "UseSystemFont=2\r\n", 9, {}, true}),
    [](const ::testing::TestParamInfo<THeaderCase> &info) { return std::string(info.param.Name); });

// With the 9-point menu font, larger adds 2 (11) and largest adds 4 (13) by default;
// LargerFontSizeInc=3 and LargestFontSizeInc=6 give 9 + 3 = 12 and 9 + 6 = 15.
TEST_F(KwLanguageIniFileTest, LargeFontSizesFollowTheMenuFontOrTheStoredSizes)
{
    EXPECT_EQ(Header("")->LargerFontSize(), 11);
    EXPECT_EQ(Header("")->LargestFontSize(), 13);
    // A negative or non-numeric increment falls back to the default increment of 4.
    EXPECT_EQ(Header("LargestFontSizeInc=-1\r\n")->LargestFontSize(), 13);
    EXPECT_EQ(Header("LargestFontSizeInc=x\r\n")->LargestFontSize(), 13);
    EXPECT_EQ(Header("LargerFontSizeInc=3\r\nLargestFontSizeInc=6\r\n")->LargerFontSize(), 12);
    EXPECT_EQ(Header("LargerFontSizeInc=3\r\nLargestFontSizeInc=6\r\n")->LargestFontSize(), 15);
    // Stored sizes count only without the system font.
    EXPECT_EQ(Header("LargerFontSize=20\r\nLargestFontSize=30\r\n")->LargestFontSize(), 13);
    // With the system font off and no FontSize, the same default increments give 10 and 12, one
    // point below the 9-point menu font case.
    EXPECT_EQ(Header("UseSystemFont=0\r\n")->LargerFontSize(), 10);
    EXPECT_EQ(Header("UseSystemFont=0\r\n")->LargestFontSize(), 12);
    // Stored sizes are taken as given once the system font is off.
    EXPECT_EQ(Header("UseSystemFont=0\r\nLargerFontSize=14\r\nLargestFontSize=18\r\n")->LargestFontSize(), 18);
    // A Far-East or Middle-East system adds 2 by default.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Under Japanese the default largest increment is 2, so 9 + 2 = 11.
    EXPECT_EQ(Header("")->LargestFontSize(), 11);
    QLocale::setDefault(QLocale(QLocale::Hebrew, QLocale::Israel));
    // Hebrew behaves the same, and a negative increment falls back to that locale's default of 2,
    // not 4.
    EXPECT_EQ(Header("LargestFontSizeInc=-1\r\n")->LargestFontSize(), 11);
}

TEST_F(KwLanguageIniFileTest, WritingChangesTheMemoryCopyAndSavesWithTheMark)
{
    // Write with empty text still writes the mark, so the object starts from an empty but marked
    // file.
    const QString name = Write("New.lng", "");
    TkwLanguageIniFile file(name);
    file.SetLanguageName(QStringLiteral("Español"));
    file.SetLangID(4);
    file.SetSubLangIDs({1, 2, 3});
    file.SetUseSystemFont(false);
    file.SetFontName(QStringLiteral("Noto Sans"));
    file.SetFontSize(10);
    file.SetLargerFontSize(12);
    file.SetLargestFontSize(14);
    file.SetFontCharset(0);
    file.SetTranslatorName(QStringLiteral("Ana"));
    // Each setter stores text in [General] at once: LangID as two-digit hex, sub-IDs as a comma
    // list of two-digit hex, and the flag as 0.
    EXPECT_EQ(Read(file, "General", "LangID"), QStringLiteral("04"));
    EXPECT_EQ(Read(file, "General", "SubLangIDs"), QStringLiteral("01,02,03"));
    EXPECT_EQ(Read(file, "General", "UseSystemFont"), QStringLiteral("0"));
    file.SetLangID(26);
    // 26 is written as upper-case hex, 1A.
    EXPECT_EQ(Read(file, "General", "LangID"), QStringLiteral("1A"));
    // SetISO3SubLangIDs stores the strings as given, even invalid ones; SubLangIDs then parses
    // "0a" as 10 and "x" as 0.
    file.SetISO3SubLangIDs({QStringLiteral("0a"), QStringLiteral("x")});
    EXPECT_EQ(Read(file, "General", "SubLangIDs"), QStringLiteral("0a,x"));
    EXPECT_EQ(file.SubLangIDs(), (QList<int>{10, 0}));
    // Nothing reached the file yet.
    EXPECT_EQ(TkwLanguageIniFile(name).LanguageName(), QString());

    // Only SaveIniFile writes to disk, mark first; a fresh object reading the same path then sees
    // each value the setters stored.
    file.SaveIniFile();
    QFile saved(name);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith(CMark));
    const TkwLanguageIniFile reread(name);
    EXPECT_EQ(reread.LanguageName(), QStringLiteral("Español"));
    EXPECT_EQ(reread.LangID(), 26);
    EXPECT_FALSE(reread.UseSystemFont());
    EXPECT_EQ(reread.FontName(), QStringLiteral("Noto Sans"));
    EXPECT_EQ(reread.LargerFontSize(), 12);
    EXPECT_EQ(reread.LargestFontSize(), 14);
    EXPECT_EQ(reread.TranslatorName(), QStringLiteral("Ana"));
}
