// Data files whose names are not ASCII, whatever locale the program starts
// in: one that the system does not have (LANG=en_US.UTF-8 where only C.UTF-8
// is installed, which leaves the C library in ASCII) or the C locale itself.
// The program and the helper run as processes of their own, so that the
// database engine meets its first file name under that locale.
#include "tests/shell/app/ShellProcess.h"

#include "tests/support/TestText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace UnicodeFileNamesTests {

// Chinese, accented Latin and an emoji (beyond the Basic Multilingual Plane).
const QStringList CNames = {S("家庭"), S("Café-Adressbuch"), S("Fotos 😀")};

struct TLocaleCase
{
    const char *Name;
    const char *Lang;     // nullptr: not set
    const char *LcAll;    // nullptr: not set
    friend void PrintTo(const TLocaleCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

// A process of the tests with the locale of the case and none other.
void SetLocale(TShellProcess &AProcess, const TLocaleCase &ACase)
{
    for (const char *name : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"})
        AProcess.SetEnvironmentValue(QString::fromLatin1(name), QString());
    if (ACase.Lang)
        AProcess.SetEnvironmentValue(QStringLiteral("LANG"), QString::fromLatin1(ACase.Lang));
    if (ACase.LcAll)
        AProcess.SetEnvironmentValue(QStringLiteral("LC_ALL"), QString::fromLatin1(ACase.LcAll));
}

class UnicodeFileNamesTest : public ::testing::TestWithParam<TLocaleCase>
{
protected:
    void SetUp() override
    {
        // The case is about a locale the system lacks: make sure it does.
        if (GetParam().Lang) {
            const std::string current = std::setlocale(LC_CTYPE, nullptr);
            const bool installed = std::setlocale(LC_CTYPE, GetParam().Lang) != nullptr;
            std::setlocale(LC_CTYPE, current.c_str());
            if (installed)
                GTEST_SKIP() << GetParam().Lang << " is installed here";
        }
        ASSERT_TRUE(FFolder.isValid());
    }

    // A folder of a Chinese desktop's documents.
    QString Folder() const { return FFolder.path() + S("/文档"); }

    QTemporaryDir FFolder;
};

TEST_P(UnicodeFileNamesTest, AFileOfAnyNameIsMadeOpenedBackedUpRestoredAndCompacted)
{
    ASSERT_TRUE(QDir().mkpath(Folder()));
    TShellProcess helper(ShellTestHelper(), QStringList{QStringLiteral("datafiles"), Folder()} + CNames);
    SetLocale(helper, GetParam());
    ASSERT_TRUE(helper.Start());
    ASSERT_TRUE(helper.WaitForLine(QStringLiteral("end"), 240000)) << helper.ErrorOutput().toStdString();
    QStringList expected;
    for (const QString &name : CNames) {
        for (const char *step : {"new", "open", "backup", "restore"})
            expected << name + QStringLiteral(": ") + QLatin1String(step) + QStringLiteral(" done");
        expected << QStringLiteral("message: File '%1/%2.vktw' has been successfully compacted.").arg(Folder(), name)
                 << name + QStringLiteral(": compact done");
    }
    expected << QStringLiteral("end");
    EXPECT_EQ(helper.Lines().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    ASSERT_TRUE(helper.WaitForEnd());
    EXPECT_EQ(helper.ExitCode(), 0);
    // The log says which character type the program took instead.
    EXPECT_TRUE(helper.ErrorOutput().contains(QStringLiteral("is not UTF-8: the program uses C.UTF-8")));
    for (const QString &name : CNames)
        EXPECT_TRUE(QFileInfo::exists(Folder() + QLatin1Char('/') + name + QStringLiteral(".vktw"))) << name.toStdString();
}

// The first start makes its new data file in the documents folder, which a
// Chinese desktop calls 文档.
TEST_P(UnicodeFileNamesTest, TheFirstStartMakesItsFileInADocumentsFolderOfAnyName)
{
    const QString home = FFolder.path() + QStringLiteral("/home");
    for (const char *sub : {"config", "data", "cache", "state", "runtime"})
        ASSERT_TRUE(QDir().mkpath(home + QLatin1Char('/') + QLatin1String(sub)));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile dirs(home + QStringLiteral("/config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(S("XDG_DOCUMENTS_DIR=\"$HOME/文档\"\n").toUtf8());
    dirs.close();

    TShellProcess program(ProgramFile());
    SetLocale(program, GetParam());
    program.SetEnvironmentValue(QStringLiteral("HOME"), home);
    for (const char *name : {"CONFIG", "DATA", "CACHE", "STATE", "RUNTIME"})
        program.SetEnvironmentValue(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(name)),
                                    home + QLatin1Char('/') + QString::fromLatin1(name).toLower());
    program.SetEnvironmentValue(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    const QString dataFile = home + S("/文档/MyAddressBook.vktw");
    ASSERT_TRUE(program.Start());
    ASSERT_TRUE(program.WaitFor([&dataFile] { return QFile::exists(dataFile); }, 180000))
        << "no data file was made: " << program.ErrorOutput().toStdString();
    program.Terminate();
    ASSERT_TRUE(program.WaitForEnd(120000));
    EXPECT_EQ(program.ExitCode(), 0);
    const QString errors = program.ErrorOutput();
    EXPECT_FALSE(errors.contains(QStringLiteral("transliterate"))) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, UnicodeFileNamesTest,
                         ::testing::Values(TLocaleCase{"LocaleNotInstalled", "en_US.UTF-8", nullptr},
                                           TLocaleCase{"CLocale", nullptr, "C"}),
                         CaseName);

// Where the engine cannot take a name (here: a process left in ASCII), the
// refusal says why and does not call the file damaged.
TEST(UnicodeFileNamesTest, ANameTheEngineCannotTakeIsNotCalledDamage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TShellProcess maker(ShellTestHelper(), {QStringLiteral("datafiles"), folder.path(), S("家庭")});
    ASSERT_TRUE(maker.Start());
    ASSERT_TRUE(maker.WaitForLine(S("家庭: new done"), 240000)) << maker.ErrorOutput().toStdString();
    ASSERT_TRUE(maker.WaitForEnd(240000));

    const QString file = folder.path() + S("/家庭.vktw");
    TShellProcess opener(ShellTestHelper(), {QStringLiteral("open-in-c"), file});
    ASSERT_TRUE(opener.Start());
    ASSERT_TRUE(opener.WaitForEnd(120000));
    const QString output = opener.Lines().join(u'\n');
    EXPECT_TRUE(output.startsWith(QStringLiteral("message: "))) << output.toStdString();
    EXPECT_TRUE(output.endsWith(QStringLiteral("\nnot opened"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("is not a data file"))) << output.toStdString();
    // The engine's own reason is given.
    EXPECT_TRUE(output.contains(QStringLiteral("The database engine refused '%1': ").arg(file))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("transliterate"))) << output.toStdString();
}

} // namespace UnicodeFileNamesTests
