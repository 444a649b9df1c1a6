/*
 * Tests TUTF8IniFile, an ini file that loads and saves UTF-8 text with a byte order mark, and
 * TIniUtils::ReadFloat. Each fixture test works in its own temporary folder and checks both the
 * bytes saved on disk and what a fresh object reads back. Loading a missing or unmarked file
 * yields no sections. The ReadFloat cases run under a decimal-comma default locale that SetUp sets
 * and TearDown restores.
 */
#include "foundation/files/IniUtils.h"
#include "foundation/files/UTF8IniFile.h"

#include "platform/ini/IniFileException.h"
#include "tests/support/TestText.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class UTF8IniFile : public ::testing::Test
{
protected:
    // Without a usable folder every path below would be wrong, so the test stops here.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Path(const char *AName) const { return FDir.filePath(QString::fromUtf8(AName)); }

    static QByteArray ReadBytes(const QString &AFileName)
    {
        QFile file(AFileName);
        // A missing file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteBytes(const QString &AFileName, const QByteArray &ABytes)
    {
        QFile file(AFileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
    }

private:
    QTemporaryDir FDir;
};
} // namespace

TEST_F(UTF8IniFile, SavedFileHasTheMarkAndReadsBackWithNonAsciiText)
{
    const QString fileName = Path("Deutsch.lng");
    {
        TUTF8IniFile ini;
        EXPECT_TRUE(ini.FileName().isEmpty());
        ini.WriteString(QStringLiteral("Strings"), QStringLiteral("Contacts"), S("Kontakte für Ärzte"));
        ini.WriteString(QStringLiteral("LunarCalendar"), QStringLiteral("CalendarName"), S("农历"));
        // Three sections written in this order, expected back in the same order below.
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("LangID"), 7);
        ini.SaveIniFile(fileName);
    }

    const QByteArray bytes = ReadBytes(fileName);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Lines are saved ending in \r\n.
    EXPECT_TRUE(bytes.contains("[Strings]\r\n"));
    EXPECT_FALSE(bytes.mid(3).contains("\xEF\xBB\xBF"));  // one mark only

    TUTF8IniFile ini(fileName);
    EXPECT_EQ(ini.FileName(), fileName);
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("Strings"), QStringLiteral("LunarCalendar"), QStringLiteral("General")}));
    // Section and key names ignore letter case.
    EXPECT_EQ(ini.ReadString(QStringLiteral("STRINGS"), QStringLiteral("contacts"), QString()),
              S("Kontakte für Ärzte"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("LunarCalendar"), QStringLiteral("CalendarName"), QString()), S("农历"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("LangID"), 0), 7);
}

TEST_F(UTF8IniFile, FileWithoutTheMarkLoadsEmpty)
{
    const QString fileName = Path("NoMark.lng");
    WriteBytes(fileName, "[Strings]\r\nContacts=Kontakte\r\n");
    TUTF8IniFile ini(fileName);
    EXPECT_EQ(ini.FileName(), fileName);
    // The name is kept, but no content is taken from a file without the mark.
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Strings"), QStringLiteral("Contacts"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(UTF8IniFile, MissingFileLoadsEmptyAndChangesStayInMemory)
{
    const QString fileName = Path("Missing.lng");
    TUTF8IniFile ini(fileName);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    // Changes stay in memory; the object does not write on its own.
    ini.WriteString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    EXPECT_FALSE(QFile::exists(fileName));
    // The base's own write-back has no file behind it.
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST_F(UTF8IniFile, SaveWithoutANameWritesBackToTheLoadedFile)
{
    const QString fileName = Path("Local.ini");
    // The mark, then a comment and \n line ends.
    WriteBytes(fileName, "\xEF\xBB\xBF; kept comment\n[General]\nLanguage=English\n");
    {
        TUTF8IniFile ini(fileName);
        ini.WriteString(QStringLiteral("General"), QStringLiteral("Language"), S("Français"));
        // An empty name means the file the object was loaded from.
        ini.SaveIniFile(QString());
    }
    TUTF8IniFile ini(fileName);
    EXPECT_EQ(ini.ReadString(QStringLiteral("General"), QStringLiteral("Language"), QString()), S("Français"));
    const QByteArray bytes = ReadBytes(fileName);
    // The comment survives, and the line ends are saved as \r\n.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF; kept comment\r\n[General]\r\n"));
}

TEST_F(UTF8IniFile, SaveToAnotherFileKeepsTheLoadedOne)
{
    const QString original = Path("Original.ini");
    const QString copy = Path("Copy.ini");
    WriteBytes(original, "\xEF\xBB\xBF[S]\r\nK=1\r\n");
    TUTF8IniFile ini(original);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"));
    // Saving elsewhere does not switch the object's file name.
    ini.SaveIniFile(copy);
    EXPECT_EQ(ini.FileName(), original);
    EXPECT_EQ(ReadBytes(original), QByteArray("\xEF\xBB\xBF[S]\r\nK=1\r\n"));
    EXPECT_EQ(TUTF8IniFile(copy).ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()),
              QStringLiteral("2"));
}

TEST_F(UTF8IniFile, SaveWithNoNameAtAllRaises)
{
    TUTF8IniFile ini;
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("V"));
    // Neither a loaded file nor a given name: the save raises.
    EXPECT_THROW(ini.SaveIniFile(), EIniFileException);
}

// ---- TIniUtils::ReadFloat ------------------------------------------------------------------

namespace {
struct TReadFloatCase
{
    const char *Name;
    const char *Value;  // nullptr: the key is missing
    double Expected;
    friend void PrintTo(const TReadFloatCase &c, std::ostream *os) { *os << c.Name; }
};

// Reads under a decimal-comma locale and puts the old default locale back.
class IniUtilsReadFloat : public ::testing::TestWithParam<TReadFloatCase>
{
protected:
    void SetUp() override
    {
        // QLocale() is the current default, kept so TearDown can put it back.
        FSaved = QLocale();
        // German uses the comma as decimal sign, so the full-stop form in the cases is not the
        // locale's own.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override { QLocale::setDefault(FSaved); }

private:
    QLocale FSaved;
};
} // namespace

TEST_P(IniUtilsReadFloat, ReadsInADecimalCommaLocale)
{
    const TReadFloatCase &c = GetParam();
    TUTF8IniFile ini;
    // With no value the key is left out, so ReadFloat sees a missing key.
    if (c.Value)
        ini.WriteString(QStringLiteral("View"), QStringLiteral("Zoom"), S(c.Value));
    // -1.0 is the default returned when the value cannot be read.
    EXPECT_DOUBLE_EQ(TIniUtils::ReadFloat(ini, QStringLiteral("View"), QStringLiteral("Zoom"), -1.0), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(IniUtils, IniUtilsReadFloat,
    ::testing::Values(
        TReadFloatCase{"FullStop", "2.5", 2.5},
        TReadFloatCase{"DecimalComma", "2,5", 2.5},
        TReadFloatCase{"Negative", "-0.125", -0.125},
        TReadFloatCase{"Whole", "3", 3.0},
        TReadFloatCase{"Letters", "abc", -1.0},
        TReadFloatCase{"NotANumber", "nan", -1.0},
        TReadFloatCase{"TrailingLetters", "2.5x", -1.0},
        TReadFloatCase{"Empty", "", -1.0},
        TReadFloatCase{"Missing", nullptr, -1.0}),
    CaseName);
