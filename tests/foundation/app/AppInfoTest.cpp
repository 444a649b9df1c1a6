#include "tests/foundation/AppFoldersTestSupport.h"

#include "foundation/KwUtils.h"
#include "foundation/app/KwVersionConstants.h"
#include "platform/core/Sole.h"

#include <QtCore/QDate>

namespace {
// Where one operation answers, in both modes: P = program folder, D = the
// per-user data folder, M = the documents folder; whether it creates it.
struct TFolderCase
{
    const char *Name;
    // Every operation is a static TAppInfo call without arguments, so one function pointer type
    // fits all cases.
    QString (*Operation)();
    // The first letter of each pattern picks the root as Expand reads it, and the rest is appended
    // to that root.
    const char *Portable;
    const char *Installed;
    // Only consulted when the expanded answer ends in "/"; file cases ignore it.
    bool Created;
    // Lets gtest print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const TFolderCase &c, std::ostream *os) { *os << c.Name; }
};

// Each row gives the answer in both modes. For example, DefaultDocumentsPath is "P/Documents/"
// when portable, but the documents root itself ("M/") when installed.
const TFolderCase CFolderCases[] = {
    {"AppDataPath", &TAppInfo::AppDataPath, "P", "D", true},
    {"LanguagePath", &TAppInfo::LanguagePath, "P/Language/", "P/Language/", true},
    {"LanguageIniFile", &TAppInfo::LanguageIniFile, "P/Language/Language.ini", "D/Language/Language.ini", false},
    {"MRUItemsPath", &TAppInfo::MRUItemsPath, "P/MRUItems/", "D/MRUItems/", true},
    {"CustomImportRulePath", &TAppInfo::CustomImportRulePath, "P/CustomImportRule/", "D/CustomImportRule/", true},
    {"DefaultImportRulePath", &TAppInfo::DefaultImportRulePath, "P/DefaultImportRule/", "P/DefaultImportRule/", false},
    {"ReportTemplateFile", &TAppInfo::ReportTemplateFile, "P/Report/ReportTemplate.htm",
     "P/Report/ReportTemplate.htm", false},
    {"ReportFilesPath", &TAppInfo::ReportFilesPath, "P/Report/Files/", "D/Report/Files/", true},
    {"DefaultExportPath", &TAppInfo::DefaultExportPath, "P/Export/", "D/Export/", true},
    {"SoundPath", &TAppInfo::SoundPath, "P/Sound/", "P/Sound/", false},
    {"DocumentsPath", &TAppInfo::DocumentsPath, "P/Documents/", "P/Documents/", true},
    {"DefaultDocumentsPath", &TAppInfo::DefaultDocumentsPath, "P/Documents/", "M/", true},
    {"LogoFile", &TAppInfo::LogoFile, "P/Image/Logo.jpg", "P/Image/Logo.jpg", false},
    {"TemplateFile", &TAppInfo::TemplateFile, "P/Template.dat", "P/Template.dat", false},
    {"PortableEditionFile", &TAppInfo::PortableEditionFile, "P/PortableEdition.ini", "P/PortableEdition.ini", false},
    {"TipsFile", &TAppInfo::TipsFile, "P/Language/English.tip", "P/Language/English.tip", false},
    {"DefaultBackupPath", &TAppInfo::DefaultBackupPath, "P/Backup/", "M/Quelmarin Tessaro Backup/", true},
    {"DefaultAutoBackupPath", &TAppInfo::DefaultAutoBackupPath, "P/AutoBackup/",
     "M/Quelmarin Tessaro AutoBackup/", false},
    {"DefaultAutoBackupInvalidFilesPath", &TAppInfo::DefaultAutoBackupInvalidFilesPath,
     "P/AutoBackup/Invalid Files/", "M/Quelmarin Tessaro AutoBackup/Invalid Files/", false},
};

class AppInfoFolderTest : public AppFoldersTest, public ::testing::WithParamInterface<TFolderCase>
{
protected:
    // Picks the root by the first character: 'P' is the program folder, 'D' is the data folder,
    // and any other letter is the documents folder. It then appends the rest, dropping one leading
    // "/" because the roots already end with one. For example, "D/MRUItems/" becomes UserData() +
    // "MRUItems/", and a bare "P" becomes Program().
    QString Expand(const char *APattern) const
    {
        QString pattern = QString::fromUtf8(APattern);
        const QString root = pattern.at(0) == QLatin1Char('P') ? Program()
            : pattern.at(0) == QLatin1Char('D')                ? UserData()
                                                               : Documents();
        pattern = pattern.mid(1);
        return root + (pattern.startsWith(QLatin1Char('/')) ? pattern.mid(1) : pattern);
    }
    void Check(const char *AExpected)
    {
        const TFolderCase &c = GetParam();
        const QString expected = Expand(AExpected);
        EXPECT_EQ(c.Operation(), expected);
        // For folder answers, existence must equal Created. So a case with Created false also
        // proves that the operation did not create the folder.
        if (expected.endsWith(QLatin1Char('/'))) {
            EXPECT_EQ(QFileInfo(expected).isDir(), c.Created) << expected.toStdString();
        }
    }
};
} // namespace

TEST_P(AppInfoFolderTest, PortableKeepsEverythingBesideTheProgram)
{
    // MakePortable comes from the fixture. Both TAppInfo and TkwUtils must see the portable mode
    // before the path is compared.
    MakePortable();
    ASSERT_TRUE(TAppInfo::IsPortableEdition());
    EXPECT_TRUE(TkwUtils::AppIsPortableEdition());
    Check(GetParam().Portable);
}

TEST_P(AppInfoFolderTest, OtherwiseUserFilesLiveInTheConfigurationFolder)
{
    // Without MakePortable the fixture runs in installed mode; this assertion stops a case from
    // passing in the wrong mode.
    ASSERT_FALSE(TAppInfo::IsPortableEdition());
    Check(GetParam().Installed);
}

// Naming each instance after its case gives test names such as
// AppInfo/AppInfoFolderTest.PortableKeepsEverythingBesideTheProgram/LogoFile.
INSTANTIATE_TEST_SUITE_P(AppInfo, AppInfoFolderTest, ::testing::ValuesIn(CFolderCases),
                         [](const ::testing::TestParamInfo<TFolderCase> &info) {
                             return std::string(info.param.Name);
                         });

namespace {
// The files a program folder of an older installation holds for its user.
void PutOldInstallation(const QString &AProgram, const QString &AUser)
{
    // A lambda that uses ASSERT_TRUE must return void; a failed open ends only this lambda call,
    // not the whole test.
    auto put = [](const QString &AFile, const QByteArray &AText) {
        // Parent folders are made first so nested files like "CustomImportRule/Rule1.xml" can be
        // opened for writing.
        QDir().mkpath(QFileInfo(AFile).path());
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    };
    // The old options file is named after the program file's base name with ".ini". The copy test
    // then finds its content under OptionsFileName() in the data folder.
    put(AProgram + QFileInfo(TAppInfo::ProgramFileName()).completeBaseName() + QStringLiteral(".ini"),
        "[General]\nOld=1\n");
    put(AProgram + AUser + QStringLiteral("_sp.adl"), "learned");
    // A dictionary of another user with the same suffix; the copy must leave it behind.
    put(AProgram + AUser + QStringLiteral("_other.adl"), "not mine");
    put(AProgram + QStringLiteral("CustomImportRule/Rule1.xml"), "rule one");
    put(AProgram + QStringLiteral("CustomImportRule/Rule2.xml"), "rule two");
    put(AProgram + QStringLiteral("MRUItems/Companies.txt"), "Acme");
    put(AProgram + QStringLiteral("Dictionaries/") + AUser + QStringLiteral(".adu"), "words");
    put(AProgram + QStringLiteral("Language/Language.ini"), "[General]\nLanguage=German\n");
    put(AProgram + QStringLiteral("Skins/Skins.ini"), "[General]\nSkin=Blue\n");
}

// Falls back to "default" when USER is unset or empty, so per-user names are never just "_sp.adl".
QString TestUser()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? QStringLiteral("default") : user;
}
} // namespace

TEST_F(AppFoldersTest, FirstRunCopiesTheSettingsOfAnOldInstallationOnce)
{
    const QString user = TestUser();
    // Writing USER back makes the code under test see the same name the files are written for,
    // including when the fallback "default" was chosen.
    qputenv("USER", user.toLocal8Bit());
    PutOldInstallation(Program(), user);
    // A rule the user made already is kept.
    Put(UserData() + QStringLiteral("CustomImportRule/Rule2.xml"), "my own rule");

    // This first call performs the copy and returns the options file in the data folder.
    const QString options = TAppInfo::OptionsFile();
    EXPECT_EQ(options, UserData() + OptionsFileName());
    EXPECT_EQ(Get(options), QByteArray("[General]\nOld=1\n"));
    EXPECT_EQ(Get(UserData() + user + QStringLiteral("_sp.adl")), QByteArray("learned"));
    // Only files that carry the current user's name are copied.
    EXPECT_FALSE(QFileInfo::exists(UserData() + user + QStringLiteral("_other.adl")));
    EXPECT_EQ(Get(UserData() + QStringLiteral("CustomImportRule/Rule1.xml")), QByteArray("rule one"));
    // A file that already exists in the data folder is not overwritten by the old installation's
    // copy.
    EXPECT_EQ(Get(UserData() + QStringLiteral("CustomImportRule/Rule2.xml")), QByteArray("my own rule"));
    EXPECT_EQ(Get(UserData() + QStringLiteral("MRUItems/Companies.txt")), QByteArray("Acme"));
    EXPECT_EQ(Get(UserData() + QStringLiteral("Dictionaries/") + user + QStringLiteral(".adu")), QByteArray("words"));
    EXPECT_EQ(Get(UserData() + QStringLiteral("Language/Language.ini")), QByteArray("[General]\nLanguage=German\n"));
    EXPECT_EQ(Get(UserData() + QStringLiteral("Skins/Skins.ini")), QByteArray("[General]\nSkin=Blue\n"));

    // Next start: the options file exists, nothing is copied again.
    Put(Program() + OptionsFileName(), "[General]\nOld=2\n");
    // Changing the program folder's files after the first run must not reach the data folder,
    // because the options file there now exists.
    Put(Program() + QStringLiteral("Skins/Skins.ini"), "[General]\nSkin=Red\n");
    EXPECT_EQ(TAppInfo::OptionsFile(), options);
    // The second call copies nothing, so the options file keeps the first run's content.
    EXPECT_EQ(Get(options), QByteArray("[General]\nOld=1\n"));
    EXPECT_EQ(Get(UserData() + QStringLiteral("Skins/Skins.ini")), QByteArray("[General]\nSkin=Blue\n"));
}

TEST_F(AppFoldersTest, FirstRunCopyOnlyWhenTheOldOptionsFileIsThereAndNeverWhenPortable)
{
    // Without an old options file in the program folder, other old files such as skin settings are
    // not copied.
    Put(Program() + QStringLiteral("Skins/Skins.ini"), "[General]\nSkin=Blue\n");
    EXPECT_EQ(TAppInfo::OptionsFile(), UserData() + OptionsFileName());
    EXPECT_FALSE(QFileInfo::exists(UserData() + QStringLiteral("Skins/Skins.ini")));

    PutOldInstallation(Program(), TestUser());
    MakePortable();
    // In portable mode the options file stays in the program folder, and nothing is written to the
    // data folder, even with a full old installation present.
    EXPECT_EQ(TAppInfo::OptionsFile(), Program() + OptionsFileName());
    EXPECT_FALSE(QFileInfo::exists(UserData() + OptionsFileName()));
    EXPECT_FALSE(QFileInfo::exists(UserData() + QStringLiteral("Skins/Skins.ini")));
}

TEST_F(AppFoldersTest, FirstRunCopyKeepsWhatItCopiedWhenAStepFails)
{
    PutOldInstallation(Program(), TestUser());
    // "Skins" cannot become a folder of the data folder: a file has its name.
    Put(UserData() + QStringLiteral("Skins"), "in the way");
    // The failed skins step must not throw out of OptionsFile. The options file and the language
    // settings are still copied.
    EXPECT_NO_THROW(TAppInfo::OptionsFile());
    EXPECT_EQ(Get(UserData() + OptionsFileName()), QByteArray("[General]\nOld=1\n"));
    EXPECT_EQ(Get(UserData() + QStringLiteral("Language/Language.ini")), QByteArray("[General]\nLanguage=German\n"));
}

TEST_F(AppFoldersTest, ProgramFolderThatCannotBeWrittenGivesPathsWithoutFolders)
{
    // A program folder below a file: nothing can be created in it.
    Put(Program() + QStringLiteral("file"), "x");
    // Pointing the program under a regular file means no folder can be created beneath it.
    TAppInfo::OverrideExePath(Program() + QStringLiteral("file/program"));
    // The path is still built as if the folder existed; only creating it fails, as the check below
    // shows.
    EXPECT_EQ(TAppInfo::LanguagePath(), Program() + QStringLiteral("file/program/Language/"));
    EXPECT_EQ(TAppInfo::DocumentsPath(), Program() + QStringLiteral("file/program/Documents/"));
    EXPECT_FALSE(QFileInfo::exists(TAppInfo::LanguagePath()));
    // The user's files do not depend on the program folder.
    EXPECT_EQ(TAppInfo::OptionsFile(), UserData() + OptionsFileName());
}

TEST_F(AppFoldersTest, DemoFileCarriesTheRegisteredDataFileExtension)
{
    // Without a registered extension provider, the demo file has no extension.
    EXPECT_EQ(TAppInfo::DemoFile(), Program() + QStringLiteral("Demo"));
    TAppInfo::RegisterDefaultFileExtProvider([] { return QStringLiteral(".vktw"); });
    EXPECT_EQ(TAppInfo::DemoFile(), Program() + QStringLiteral("Demo.vktw"));
    // Clearing the provider keeps the registration from reaching later tests.
    TAppInfo::RegisterDefaultFileExtProvider(nullptr);
}

TEST_F(AppFoldersTest, NamesComeFromTheLanguageElseFromTheVersion)
{
    // With no Local.ini in the language folder, both names come from the program's version
    // information.
    EXPECT_EQ(TAppInfo::ProductName(), QStringLiteral("Quelmarin Address Book"));
    EXPECT_EQ(TAppInfo::CompanyName(), QStringLiteral("Quelmarin Software"));
    // This is the English language folder's Local.ini; its names override those from the version
    // information.
    Put(Program() + QStringLiteral("Language/English/Local.ini"),
        "[General]\nProductName=Adressbuch\nCompanyName=Quelmarin GmbH\n");
    EXPECT_EQ(TAppInfo::ProductName(), QStringLiteral("Adressbuch"));
    EXPECT_EQ(TAppInfo::CompanyName(), QStringLiteral("Quelmarin GmbH"));
    // The default data file name does not follow the changed product name.
    EXPECT_EQ(TAppInfo::DefaultVxDBFileName(), QStringLiteral("MyAddressBook"));
}

TEST_F(AppFoldersTest, CopyrightSpansFromTheFirstYear)
{
    const int first = TkwVersionConstants::Program().FirstYear;
    // A year at or before the first year gives a single year. A later year gives a range; for
    // example, first + 3 gives "first - first+3".
    EXPECT_EQ(TAppInfo::CopyrightInYear(first), QStringLiteral("Copyright (C) %1 Quelmarin Software").arg(first));
    EXPECT_EQ(TAppInfo::CopyrightInYear(first - 1),
              QStringLiteral("Copyright (C) %1 Quelmarin Software").arg(first));
    EXPECT_EQ(TAppInfo::CopyrightInYear(first + 3),
              QStringLiteral("Copyright (C) %1 - %2 Quelmarin Software").arg(first).arg(first + 3));
    EXPECT_EQ(TAppInfo::Copyright(), TAppInfo::CopyrightInYear(QDate::currentDate().year()));
}
