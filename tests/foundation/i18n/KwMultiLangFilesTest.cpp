/*
 * Tests the language engine against real .lng files written into a temporary program folder, with
 * the user's choice kept in Language.ini under the user data folder. The fixture writes files with
 * or without a UTF-8 byte-order mark, reads and writes the stored choice, and sets the default
 * QLocale that the engine matches files against. TearDown puts back the default locale, the text
 * collation and Qt's translations, because the engine changes all three process-wide.
 * Parameterised suites cover which file suits a locale and how lists are collated for each
 * language and desktop.
 */
#include "tests/foundation/AppFoldersTestSupport.h"

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/i18n/KwLanguageIniFile.h"
#include "foundation/i18n/QtTranslations.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/TextCollation.h"
#include "platform/ini/IniFile.h"

#include <QtCore/QCoreApplication>

#include <QtCore/QLocale>

namespace {
// Language files in a temporary program folder, and the user's locale.
class KwMultiLangFilesTest : public AppFoldersTest
{
protected:
    void TearDown() override
    {
        // Restored before the base TearDown, so the next test starts from the system locale,
        // default collation and untranslated Qt texts, whatever this test switched to.
        QLocale::setDefault(QLocale::system());
        TTextCollation::Reset();
        TQtTranslations::Load(QLocale::c());
        AppFoldersTest::TearDown();
    }

    QString LanguageFolder() const { return Program() + QStringLiteral("Language/"); }
    void PutLanguage(const char *AFileName, const QByteArray &AText)
    {
        // The UTF-8 byte-order mark goes first, because the listing test expects a file without it
        // to have its header ignored.
        Put(LanguageFolder() + QString::fromUtf8(AFileName), "\xEF\xBB\xBF" + AText);
    }
    void PutHeader(const char *AFileName, const char *ALangID, const char *ASubLangIDs = "")
    {
        // LanguageName is set to the file name itself, so tests can compare CurrLanguageName or
        // LanguageName with the file they wrote; the lines end in CRLF.
        PutLanguage(AFileName, QByteArray("[General]\r\nLanguageName=") + AFileName + "\r\nLangID=" + ALangID
                                   + "\r\nSubLangIDs=" + ASubLangIDs + "\r\n");
    }
    QString Stored() const
    {
        return TIniFile(UserData() + QStringLiteral("Language/Language.ini"))
            .ReadString(QStringLiteral("General"), QStringLiteral("Language"), QStringLiteral("<none>"));
    }
    void Store(const char *AName)
    {
        // Writes the choice the way the engine is expected to keep it: the bare name, without
        // ".lng".
        Put(UserData() + QStringLiteral("Language/Language.ini"), QByteArray("[General]\nLanguage=") + AName + "\n");
    }
    static TkwMultiLang *Engine() { return TkwMultiLang::Sole(); }
};

// Writes down when it was told, and what the engine answered then.
class TOrderListener : public IAppLanguageChangedListener
{
public:
    // FLog is held by reference, so the list must outlive the listener.
    TOrderListener(QStringList &ALog, QString AName) : FLog(ALog), FName(std::move(AName)) {}
    void AppLanguageChanged() override
    {
        // Logging the engine's answer for "Yes" shows which language was in effect when this
        // listener was told, not only the order of the calls.
        FLog.append(FName + QLatin1Char(':') + TkwMultiLang::Sole()->GetString(QStringLiteral("Yes"), QStringLiteral("Yes")));
    }

private:
    QStringList &FLog;
    QString FName;
};
} // namespace

TEST_F(KwMultiLangFilesTest, LanguageFilesAreListedWithTheirHeaders)
{
    PutHeader("German.lng", "07", "01,02");
    PutHeader("English.lng", "09");
    // Written without the byte-order mark: the test expects it listed with an empty name and
    // LangID 9 rather than its own 07.
    Put(LanguageFolder() + QStringLiteral("NoMark.lng"), "[General]\r\nLanguageName=x\r\nLangID=07\r\n");
    Put(LanguageFolder() + QStringLiteral("Readme.txt"), "not a language");
    // Files in subfolders and files not ending in .lng are left out, which leaves three entries.
    PutHeader("Sub/French.lng", "0C");
    const TLanguageFileInfoDynArray infos = Engine()->GetLanguageFileInfos();
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(infos[0].LanguageFile, LanguageFolder() + QStringLiteral("English.lng"));
    EXPECT_EQ(infos[1].LanguageName, QStringLiteral("German.lng"));
    EXPECT_EQ(infos[1].LangID, 7);
    // SubLangIDs "01,02" is read as the list {1, 2}.
    EXPECT_EQ(infos[1].SubLangIDs, (QList<int>{1, 2}));
    EXPECT_EQ(infos[2].LanguageName, QString());  // no byte-order mark
    EXPECT_EQ(infos[2].LangID, 9);
}

namespace {
struct TChoiceCase
{
    const char *Name;
    QLocale Locale;
    // LangID and SubLangIDs are hexadecimal text, as in a file header; an empty SubLangIDs means
    // none.
    std::vector<std::pair<const char *, std::pair<const char *, const char *>>> Files;  // name, LangID, SubLangIDs
    int Expected;
    friend void PrintTo(const TChoiceCase &c, std::ostream *os) { *os << c.Name; }
};

class KwMultiLangChoiceTest : public KwMultiLangFilesTest, public ::testing::WithParamInterface<TChoiceCase>
{
};
} // namespace

TEST_P(KwMultiLangChoiceTest, BestSuitedFileForTheUsersLocale)
{
    const TChoiceCase &c = GetParam();
    QLocale::setDefault(c.Locale);
    TLanguageFileInfoDynArray infos;
    for (const auto &file : c.Files) {
        TLanguageFileInfo info;
        info.LanguageFile = QString::fromUtf8(file.first);
        // Base 16, so "0C" becomes 12.
        info.LangID = QString::fromUtf8(file.second.first).toInt(nullptr, 16);
        // SkipEmptyParts turns an empty SubLangIDs text into an empty list, not a list holding 0.
        for (const QString &sub : QString::fromUtf8(file.second.second).split(QLatin1Char(','), Qt::SkipEmptyParts))
            info.SubLangIDs.append(sub.toInt(nullptr, 16));
        infos.append(info);
    }
    // The result is an index into infos, or -1 when no entry suits.
    EXPECT_EQ(Engine()->GetBestSuitLanguageFileInfoIndex(infos), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    KwMultiLang, KwMultiLangChoiceTest,
    ::testing::Values(
        TChoiceCase{"PrimaryMatch", QLocale(QLocale::German, QLocale::Germany),
                    {{"English.lng", {"09", ""}}, {"German.lng", {"07", ""}}}, 1},
        TChoiceCase{"SubLanguageWinsAtOnce", QLocale(QLocale::Chinese, QLocale::Taiwan),
                    {{"Chinese_Trad.lng", {"04", "01,03"}}, {"Chinese_Simpl.lng", {"04", "02"}}}, 0},
        TChoiceCase{"SecondListsTheSubLanguage", QLocale(QLocale::Chinese, QLocale::China),
                    {{"Chinese_Trad.lng", {"04", "01"}}, {"Chinese_Simpl.lng", {"04", "02,04"}}}, 1},
        TChoiceCase{"LaterPrimaryWithoutSubLanguage", QLocale(QLocale::Chinese, QLocale::Macao),
                    {{"Chinese_Trad.lng", {"04", "01"}}, {"Chinese_Simpl.lng", {"04", "02"}}}, 1},
        TChoiceCase{"FirstEnglishWhenNoneOfTheLanguage", QLocale(QLocale::French, QLocale::France),
                    {{"German.lng", {"07", ""}}, {"English.lng", {"09", ""}}, {"British.lng", {"09", "02"}}}, 1},
        TChoiceCase{"NoneSuits", QLocale(QLocale::French, QLocale::France), {{"German.lng", {"07", ""}}}, -1}),
    [](const ::testing::TestParamInfo<TChoiceCase> &info) { return std::string(info.param.Name); });

TEST_F(KwMultiLangFilesTest, FirstStartChoosesTheLocalesFileAndRemembersIt)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PutHeader("English.lng", "09");
    PutHeader("German.lng", "07");
    // Nothing is stored before the first query.
    EXPECT_EQ(Stored(), QStringLiteral("<none>"));
    // Asking for the last used file both chooses German for the German locale and stores the
    // choice, as the next line checks.
    EXPECT_EQ(Engine()->GetLastUsedLanguageFileName(), QStringLiteral("German.lng"));
    EXPECT_EQ(Stored(), QStringLiteral("German"));
    // Without an argument, Localize loads the file chosen and stored above.
    Engine()->Localize();
    EXPECT_TRUE(Engine()->LanguageFileLoaded());
    EXPECT_EQ(Engine()->CurrLanguageFileName(), QStringLiteral("German.lng"));
    EXPECT_EQ(Engine()->CurrLanguageName(), QStringLiteral("German.lng"));
    EXPECT_EQ(Engine()->GetCurrLangID(), 7);
}

TEST_F(KwMultiLangFilesTest, WithoutASuitedFileNothingIsStoredAndEnglishIsBuiltIn)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    PutHeader("German.lng", "07");
    // English.lng is named although no such file exists; nothing is stored until Localize runs.
    EXPECT_EQ(Engine()->GetLastUsedLanguageFileName(), QStringLiteral("English.lng"));
    EXPECT_EQ(Stored(), QStringLiteral("<none>"));
    Engine()->Localize();
    EXPECT_FALSE(Engine()->LanguageFileLoaded());
    EXPECT_TRUE(Engine()->CurrIsEnglishLanguage());
    // Localize stores "English" even though it loaded no file and the engine uses its built-in
    // texts.
    EXPECT_EQ(Stored(), QStringLiteral("English"));
}

TEST_F(KwMultiLangFilesTest, StoredLanguageWinsAndAVanishedOneIsReplaced)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PutHeader("German.lng", "07");
    PutHeader("French.lng", "0C");
    Store("French");
    // A stored choice whose file exists wins over the German locale.
    EXPECT_EQ(Engine()->GetLastUsedLanguageFileName(), QStringLiteral("French.lng"));
    Store("Klingon");
    // The stored file is gone, so the best-suited file for the German locale takes its place and
    // is stored.
    EXPECT_EQ(Engine()->GetLastUsedLanguageFileName(), QStringLiteral("German.lng"));
    EXPECT_EQ(Stored(), QStringLiteral("German"));
    // With nothing suited, the stored name stays, even for a missing file.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    Store("Klingon");
    EXPECT_EQ(Engine()->GetLastUsedLanguageFileName(), QStringLiteral("Klingon.lng"));
    Engine()->Localize();
    EXPECT_TRUE(Engine()->LanguageFileLoaded());  // loaded as an empty file
    // The missing file is loaded as an empty one, so lookups give their defaults.
    EXPECT_EQ(Engine()->GetString(QStringLiteral("Yes"), QStringLiteral("Yes")), QStringLiteral("Yes"));
}

TEST_F(KwMultiLangFilesTest, LookupPathsOfALoadedFile)
{
    PutLanguage("German.lng",
                "[General]\r\nLangID=07\r\nTranslatorName=Jörg\r\n"
                "[Strings]\r\nYes=Ja\r\nEmpty=\r\nLines=Eins{CrLf}Zwei\r\nCopiedNameFmt=Kopie von %d\r\n"
                "RecordCountInfoFmt=%d Einträge\r\n"
                "[kwStrings]\r\nMsgDlgYes=&Ja\r\n[TContactForm]\r\nlblDepartment=Abteilung\r\nlblJob=Beruf\r\n");
    TkwMultiLang *engine = Engine();
    // No file loaded yet: defaults, and nothing read.
    EXPECT_EQ(engine->GetString(QStringLiteral("Yes"), QStringLiteral("Yes")), QStringLiteral("Yes"));
    EXPECT_EQ(engine->ReadGeneralSetting(QStringLiteral("TranslatorName"), QStringLiteral("-")), QStringLiteral("-"));
    // With no file loaded the test expects font sizes of 10 and 12 and LangID 9.
    EXPECT_EQ(engine->GetLargerFontSize(), 10);
    EXPECT_EQ(engine->GetLargestFontSize(), 12);
    EXPECT_EQ(engine->GetCurrLangID(), 9);

    engine->Localize(QStringLiteral("German.lng"));
    EXPECT_EQ(engine->GetString(QStringLiteral("Yes"), QStringLiteral("Yes")), QStringLiteral("Ja"));
    // An empty translation is kept as empty; only a missing key gives the default.
    EXPECT_EQ(engine->GetString(QStringLiteral("Empty"), QStringLiteral("English")), QString());
    EXPECT_EQ(engine->GetString(QStringLiteral("Missing"), QStringLiteral("English")), QStringLiteral("English"));
    // The {CrLf} marker is turned into a CR LF line break.
    EXPECT_EQ(engine->GetString(QStringLiteral("Lines"), QString()), QStringLiteral("Eins\r\nZwei"));
    EXPECT_EQ(engine->GetKwString(QStringLiteral("MsgDlgYes"), QStringLiteral("&Yes")), QStringLiteral("&Ja"));
    // A format text that does not take the English arguments gives the English text.
    EXPECT_EQ(engine->GetString(QStringLiteral("CopiedNameFmt"), QStringLiteral("Copy of %s")),
              QStringLiteral("Copy of %s"));
    // "%d Einträge" takes the English %d argument, so the translation is used.
    EXPECT_EQ(engine->GetString(QStringLiteral("RecordCountInfoFmt"), QStringLiteral("%d Item(s)")),
              QStringLiteral("%d Einträge"));
    EXPECT_EQ(engine->GetSectionValue(QStringLiteral("TContactForm"), QStringLiteral("lblJob"), QStringLiteral("Job")),
              QStringLiteral("Beruf"));
    EXPECT_EQ(engine->GetTranslatorName(), QStringLiteral("Jörg"));
    // true gives name=value lines and false the values alone, both in the order of the file.
    EXPECT_EQ(engine->ReadSectionValues(QStringLiteral("TContactForm"), true),
              (QStringList{QStringLiteral("lblDepartment=Abteilung"), QStringLiteral("lblJob=Beruf")}));
    EXPECT_EQ(engine->ReadSectionValues(QStringLiteral("TContactForm"), false),
              (QStringList{QStringLiteral("Abteilung"), QStringLiteral("Beruf")}));
}

TEST_F(KwMultiLangFilesTest, SectionValuesWithoutALoadedFileComeFromTheCurrentLanguagesFile)
{
    PutLanguage("English.lng", "[TMainForm]\r\nactNew=&New\r\n");
    // ReadSectionValues reads the current language's file from disk even with no file loaded, and
    // loads nothing as it does so.
    EXPECT_EQ(Engine()->ReadSectionValues(QStringLiteral("TMainForm"), true), QStringList{QStringLiteral("actNew=&New")});
    EXPECT_FALSE(Engine()->LanguageFileLoaded());
}

TEST_F(KwMultiLangFilesTest, SwitchTellsPrimaryListenersFirstAndTheOthersLast)
{
    PutLanguage("German.lng", "[Strings]\r\nYes=Ja\r\n");
    QStringList log;
    TOrderListener primary(log, QStringLiteral("primary")), second(log, QStringLiteral("second")),
        last(log, QStringLiteral("last"));
    // An ordinary listener, registered before the primary ones, is still told after them.
    Engine()->RegisterAppLanguageChangedListener(&last);
    Engine()->RegisterPrimaryListener(&primary);
    // The second registration of the same listener is dropped, so "primary" appears once in the
    // log.
    Engine()->RegisterPrimaryListener(&primary);
    Engine()->RegisterPrimaryListener(&second);
    Engine()->Localize(QStringLiteral("German.lng"));
    // Primary listeners are told before the German strings take effect and still read "Yes"; the
    // ordinary listener reads "Ja".
    EXPECT_EQ(log, (QStringList{"primary:Yes", "second:Yes", "last:Ja"}));
    EXPECT_EQ(Stored(), QStringLiteral("German"));

    log.clear();
    Engine()->UnRegisterPrimaryListener(&second);
    // Unregistering a listener that is not registered is harmless.
    Engine()->UnRegisterPrimaryListener(&second);
    Engine()->Localize(QStringLiteral("English.lng"));
    // The name is English from the start of the switch, so the catalogues
    // speak English by the name already for the primary listeners; there
    // is no English file, so the German one goes and an empty one is loaded.
    EXPECT_EQ(log, (QStringList{"primary:Yes", "last:Yes"}));
    EXPECT_TRUE(Engine()->LanguageFileLoaded());
    EXPECT_TRUE(Engine()->CurrIsEnglishLanguage());
    EXPECT_EQ(Stored(), QStringLiteral("English"));
}

TEST_F(KwMultiLangFilesTest, ChineseQueriesNeedALoadedFile)
{
    TkwMultiLang *engine = Engine();
    // No Chinese file exists; the name alone is matched regardless of letter case, and an empty
    // file is loaded.
    engine->Localize(QStringLiteral("chinese_simpl.lng"));
    EXPECT_TRUE(engine->CurrIsChineseLanguage());
    EXPECT_TRUE(engine->CurrIsSimplChineseLanguage());
    EXPECT_FALSE(engine->CurrIsTradChineseLanguage());
    engine->Localize(QStringLiteral("Chinese_Trad.lng"));
    EXPECT_TRUE(engine->CurrIsTradChineseLanguage());
    // With no strings loaded the name alone is not enough, and every Chinese query answers false.
    engine->SetLanguageFile(QStringLiteral("Chinese_Trad.lng"), nullptr);
    EXPECT_FALSE(engine->CurrIsChineseLanguage());
}

TEST_F(KwMultiLangFilesTest, ReadOnlyLanguageFolderGivesAClearErrorWhenSaving)
{
    // "Language" is a file here: the folder cannot be made, nothing written.
    Put(Program() + QStringLiteral("Language"), "in the way");
    MakePortable();
    // Localize must not throw although the folder cannot be made; an empty file is loaded in
    // memory.
    EXPECT_NO_THROW(Engine()->Localize(QStringLiteral("German.lng")));
    EXPECT_TRUE(Engine()->LanguageFileLoaded());
    try {
        Engine()->SaveLanguageFile();
        FAIL() << "saved into a folder that cannot exist";
    } catch (const Exception &e) {
        // The message must name the file that could not be saved.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("German.lng"))) << e.Message().toStdString();
    }
    // The file blocking the folder is left as it was.
    EXPECT_EQ(Get(Program() + QStringLiteral("Language")), QByteArray("in the way"));

    TSole<TkwMultiLang>::Free();
    // A fresh engine has no file loaded, and saving then throws.
    EXPECT_THROW(Engine()->SaveLanguageFile(), Exception);  // none loaded
}

// What the language in use decides beyond its texts: the order of texts
// shown (its collation), Qt's own texts, and the code page of text from
// outside that is not Unicode.
TEST_F(KwMultiLangFilesTest, TheLanguageInUseOrdersTextsTranslatesQtAndNamesItsCodePage)
{
    PutLanguage("Chinese_Simpl.lng", "[General]\r\nLangID=04\r\nSubLangIDs=02,04\r\nFontCharset=134\r\n");
    PutLanguage("English.lng", "[General]\r\nLangID=09\r\nSubLangIDs=01\r\nFontCharset=1\r\n");
    const QString qtLookIn = QStringLiteral("Look in:");
    // Translates at each call, so it reflects whichever Qt catalogue is loaded at that moment.
    const auto qtText = [&qtLookIn] { return QCoreApplication::translate("QFileDialog", "Look in:"); };

    // Under the C locale built-in English still orders as English does.
    QLocale::setDefault(QLocale::c());
    Engine()->Localize(QStringLiteral("English.lng"));
    // The test expects no file loaded here, though English.lng exists; the later switch from
    // Chinese does load it.
    EXPECT_FALSE(Engine()->LanguageFileLoaded());
    EXPECT_EQ(TTextCollation::Locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Engine()->CurrAnsiCodePage(), TPlatformSettings::Instance().AnsiCodePage());

    // A user of Taiwan who chose Simplified Chinese gets pinyin (zh_CN), not
    // the stroke order of zh_TW; Qt speaks Chinese; text is GBK.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    Engine()->Localize(QStringLiteral("Chinese_Simpl.lng"));
    EXPECT_EQ(Engine()->CurrLocale(), QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(TTextCollation::Locale(), QLocale(QLocale::Chinese, QLocale::China));
    // Fails when Qt's translation files are absent from TQtTranslations::Folder, not only on a
    // wrong choice of locale.
    EXPECT_EQ(TQtTranslations::Loaded(), QLocale(QLocale::Chinese, QLocale::China))
        << "Qt's translations are missing from " << TQtTranslations::Folder().toStdString();
    EXPECT_NE(qtText(), qtLookIn);
    EXPECT_EQ(Engine()->CurrAnsiCodePage(), QStringLiteral("GBK"));
    // One of the language's own countries stays the user's.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Singapore));
    // CurrLocale follows the default locale at the time of the call; no Localize runs between the
    // change and the check.
    EXPECT_EQ(Engine()->CurrLocale(), QLocale(QLocale::Chinese, QLocale::Singapore));

    // Back to English (a file now): a British user keeps British order, Qt
    // its own English, text the process-wide code page.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    Engine()->Localize(QStringLiteral("English.lng"));
    EXPECT_TRUE(Engine()->LanguageFileLoaded());
    EXPECT_EQ(TTextCollation::Locale(), QLocale(QLocale::English, QLocale::UnitedKingdom));
    // For English Qt's own catalogue is used: no translation is loaded, shown as the C locale.
    EXPECT_EQ(TQtTranslations::Loaded(), QLocale::c());
    EXPECT_EQ(qtText(), qtLookIn);
    EXPECT_EQ(Engine()->CurrAnsiCodePage(), TPlatformSettings::Instance().AnsiCodePage());
}

// The order a person's lists take from the language and the system's locale:
// English keeps the locale's tailoring (a Swedish desktop has Å, Ä and Ö
// after Z, a Chinese one Chinese names in pinyin) and orders as en_US only
// where the locale names no language; Chinese orders in pinyin on any
// desktop. Qt's own texts follow the language alone.
namespace KwMultiLangCollationTests {

struct TCollationCase
{
    const char *Name;
    QLocale System;
    const char *LanguageFile;
    QLocale Collation;
    QLocale QtTexts;
    QStringList Texts;
    QStringList Sorted;
    friend void PrintTo(const TCollationCase &ACase, std::ostream *AOut) { *AOut << ACase.Name; }
};

class KwMultiLangCollationTest : public KwMultiLangFilesTest, public ::testing::WithParamInterface<TCollationCase>
{
};

TEST_P(KwMultiLangCollationTest, ListsOrderAsTheLanguageAndTheSystemsLocaleSay)
{
    // The same two files as the previous test; Chinese_Simpl.lng is the only file that is not
    // English.
    PutLanguage("Chinese_Simpl.lng", "[General]\r\nLangID=04\r\nSubLangIDs=02,04\r\nFontCharset=134\r\n");
    PutLanguage("English.lng", "[General]\r\nLangID=09\r\nSubLangIDs=01\r\nFontCharset=1\r\n");
    const TCollationCase &row = GetParam();
    QLocale::setDefault(row.System);
    Engine()->Localize(QString::fromLatin1(row.LanguageFile));
    // The collation and Qt's catalogue are checked separately: for English they differ (the
    // desktop's order, but C for Qt), for Chinese both are zh_CN.
    EXPECT_EQ(TTextCollation::Locale(), row.Collation);
    EXPECT_EQ(TQtTranslations::Loaded(), row.QtTexts);
    QStringList texts = row.Texts;
    // Sorts with the collation the engine has just set, so the result shows that collation's
    // order.
    TTextCollation::Sort(texts);
    EXPECT_EQ(texts, row.Sorted);
}

// Given out of order, so each expected order differs from the input.
const QStringList CSwedishNames = {QString::fromUtf8("Örjan"), QStringLiteral("Zoe"), QString::fromUtf8("Åsa"),
                                   QStringLiteral("Olof"), QStringLiteral("Anna")};
// In pinyin these read zhang, li and wang, so the order is li, wang, zhang.
const QStringList CChineseNames = {QString::fromUtf8("张小明"), QString::fromUtf8("李娜"), QString::fromUtf8("王伟")};
const QLocale CUnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale CSweden(QLocale::Swedish, QLocale::Sweden);
const QLocale CChina(QLocale::Chinese, QLocale::China);

INSTANTIATE_TEST_SUITE_P(
    Desktops, KwMultiLangCollationTest,
    ::testing::Values(
        TCollationCase{"EnglishOnASwedishDesktop", CSweden, "English.lng", CSweden, QLocale::c(), CSwedishNames,
                       {QStringLiteral("Anna"), QStringLiteral("Olof"), QStringLiteral("Zoe"), QString::fromUtf8("Åsa"),
                        QString::fromUtf8("Örjan")}},
        TCollationCase{"EnglishOnAChineseDesktop", CChina, "English.lng", CChina, QLocale::c(), CChineseNames,
                       {QString::fromUtf8("李娜"), QString::fromUtf8("王伟"), QString::fromUtf8("张小明")}},
        TCollationCase{"EnglishUnderTheCLocale", QLocale::c(), "English.lng", CUnitedStates, QLocale::c(),
                       CSwedishNames,
                       {QStringLiteral("Anna"), QString::fromUtf8("Åsa"), QStringLiteral("Olof"),
                        QString::fromUtf8("Örjan"), QStringLiteral("Zoe")}},
        TCollationCase{"EnglishUnderPosix", QLocale(QStringLiteral("POSIX")), "English.lng", CUnitedStates,
                       QLocale::c(), CSwedishNames,
                       {QStringLiteral("Anna"), QString::fromUtf8("Åsa"), QStringLiteral("Olof"),
                        QString::fromUtf8("Örjan"), QStringLiteral("Zoe")}},
        TCollationCase{"ChineseOnASwedishDesktop", CSweden, "Chinese_Simpl.lng", CChina, CChina, CChineseNames,
                       {QString::fromUtf8("李娜"), QString::fromUtf8("王伟"), QString::fromUtf8("张小明")}}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

} // namespace KwMultiLangCollationTests
