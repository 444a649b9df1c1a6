/*
 * Tests TLocal, which picks the chosen language's folder under the program's Language folder and
 * reads locale defaults and product addresses from that folder's Local.ini. The choice is the
 * Language key in the data folder's Language.ini; a missing choice or a missing folder falls back
 * to English. Values are read from the file on each access. The folder itself changes only when
 * AppLanguageChanged is called, which TLocal receives as a primary listener of TkwMultiLang. Help,
 * help info and holiday files each fall back to English on their own. A separate parameterized
 * test checks which default locales report PHS support.
 */
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/foundation/KwLanguageStringsStub.h"

#include <QtCore/QLocale>

namespace {
class LocalTest : public AppFoldersTest
{
protected:
    // The language folders are looked up beside the program, while the choice itself is stored in
    // the data folder.
    QString Language() const { return Program() + QStringLiteral("Language/"); }
    void ChooseLanguage(const QByteArray &AName)
    {
        // Writes the raw name as the user's choice; for example, "German" gives the line
        // "Language=German".
        Put(UserData() + QStringLiteral("Language/Language.ini"), "[General]\nLanguage=" + AName + "\n");
    }
    // Help folder names are built from the program file's base name.
    static QString ProgramBaseName() { return QFileInfo(TAppInfo::ProgramFileName()).completeBaseName(); }
};
} // namespace

TEST_F(LocalTest, WithoutAChoiceOrWithAMissingFolderTheEnglishFolderServes)
{
    // With no choice the English folder is returned, and it exists as a folder afterwards.
    EXPECT_EQ(TLocal::GetLocalPath(), Language() + QStringLiteral("English/"));
    EXPECT_TRUE(QFileInfo(Language() + QStringLiteral("English")).isDir());
    // A chosen language whose folder is missing still gives English. Once the folder is made, the
    // same choice is used.
    ChooseLanguage("Klingon");
    EXPECT_EQ(TLocal::GetLocalPath(), Language() + QStringLiteral("English/"));
    EXPECT_EQ(TLocal::GetLocalIniFile(), Language() + QStringLiteral("English/Local.ini"));
    QDir().mkpath(Language() + QStringLiteral("Klingon"));
    EXPECT_EQ(TLocal::GetLocalPath(), Language() + QStringLiteral("Klingon/"));
    EXPECT_EQ(TLocal::GetRegionInfoFile(), Language() + QStringLiteral("Klingon/RegionInfo.ini"));
    EXPECT_EQ(TLocal::GetDefaultImportRulePath(), Language() + QStringLiteral("Klingon/DefaultImportRule/"));
}

TEST_F(LocalTest, MissingLocalIniGivesEveryDefault)
{
    // Sole hands out the one shared instance. With no Local.ini, every getter returns its built-in
    // default.
    TLocal *local = TLocal::Sole();
    EXPECT_EQ(local->DefaultFileName(), QStringLiteral("MyAddressBook"));
    EXPECT_EQ(local->DefaultCountry(), QString());
    EXPECT_EQ(local->DefaultEnterContactNameKind(), 0);
    EXPECT_EQ(local->DefaultEnterPartialNameOrder(), 0);
    // The full name order defaults to 1, while both entry defaults are 0.
    EXPECT_EQ(local->DefaultFullNameOrder(), 1);
    EXPECT_TRUE(local->SupportsMiddleName());
    EXPECT_EQ(local->DefaultIM1Title(), QStringLiteral("ICQ"));
    EXPECT_EQ(local->DefaultIM2Title(), QStringLiteral("AOL Messenger"));
    EXPECT_EQ(local->DefaultIM3Title(), QStringLiteral("MSN Messenger"));
    EXPECT_EQ(local->DefaultIM4Title(), QStringLiteral("Custom Messenger"));
    EXPECT_EQ(local->DefaultSpareCalendarGUIDString(), QString());
    EXPECT_FALSE(local->AllowUseAllCalendars());
    EXPECT_EQ(local->ProductName(), QString());
    // The addresses on the product site are the build's: a build without a
    // site has none (no bare path either).
    const QString site = TLocal::CDefaultProductWebsiteURL;
    // With an empty site, no address is built at all, rather than a bare path.
    const auto onSite = [&site](const char *APath) { return site.isEmpty() ? QString() : site + QLatin1String(APath); };
    EXPECT_EQ(local->ProductWebsiteURL(), site);
    EXPECT_EQ(local->LatestVerInfoFileURL(), onSite("/lvi-free.txt"));
    EXPECT_EQ(local->NewsInfoURL(), onSite("/news/news-free.txt"));
    EXPECT_EQ(local->AdInfoURL(), onSite("/ad/ad-free.txt"));
    EXPECT_EQ(local->QuelmarinPIMWebsiteURL(), QStringLiteral("https://www.morkepane.com"));
    EXPECT_EQ(local->OnlineHelpURL(), onSite("/help/index.htm"));
}

TEST_F(LocalTest, ValuesAreReadFromTheLanguagesLocalIni)
{
    ChooseLanguage("German");
    // The file has a General and a URL section. A key missing from it, such as DefaultIM2Title,
    // keeps its default.
    Put(Language() + QStringLiteral("German/Local.ini"),
        "[General]\nDefaultFileName=MeinAdressbuch\nDefaultCountry=Deutschland\n"
        "DefaultFullNameOrder=3\nSupportsMiddleName=0\nDefaultIM1Title=Jabber\n"
        "DefaultAbbrArithmetic={11111111-2222-3333-4444-555555555555}\nAllowUseAllCalendars=1\n"
        "[URL]\nProductWebsiteURL=https://example.de/adressbuch/\n"
        "QuelmarinPIMWebsiteURL=http://WWW.QuelmarinPIM.COM/de\n"
        "NewsInfoURL=https://example.de/news.txt\n");
    TLocal *local = TLocal::Sole();
    EXPECT_EQ(local->DefaultFileName(), QStringLiteral("MeinAdressbuch"));
    EXPECT_EQ(local->DefaultCountry(), QStringLiteral("Deutschland"));
    EXPECT_EQ(local->DefaultFullNameOrder(), 3);
    EXPECT_FALSE(local->SupportsMiddleName());
    EXPECT_EQ(local->DefaultIM1Title(), QStringLiteral("Jabber"));
    EXPECT_EQ(local->DefaultIM2Title(), QStringLiteral("AOL Messenger"));
    // Read from the DefaultAbbrArithmetic key, although the getter's name is longer.
    EXPECT_EQ(local->DefaultAbbrArithmeticGUIDString(), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_TRUE(local->AllowUseAllCalendars());
    // An address that ends with "/" gets no second one.
    EXPECT_EQ(local->OnlineHelpURL(), QStringLiteral("https://example.de/adressbuch/help/index.htm"));
    EXPECT_EQ(local->QuelmarinPIMWebsiteURL(), QStringLiteral("http://WWW.morkepane.com/de"));
    // A NewsInfoURL in the URL section overrides the default built from the site.
    EXPECT_EQ(local->NewsInfoURL(), QStringLiteral("https://example.de/news.txt"));
    // A links file beside the program wins.
    Put(Program() + QStringLiteral("Links.ini"), "[General]\nNewsInfoURL=https://partner.example/news.txt\n");
    // A TAffiliate links file beside the program takes precedence over Local.ini for the news
    // address.
    EXPECT_EQ(local->NewsInfoURL(), QStringLiteral("https://partner.example/news.txt"));
    // Neither file has an ad address, so the default is built from the build's site constant, not
    // from the ProductWebsiteURL that Local.ini sets.
    EXPECT_EQ(local->AdInfoURL(), TLocal::CDefaultProductWebsiteURL.isEmpty()
                                      ? QString()
                                      : TLocal::CDefaultProductWebsiteURL + QStringLiteral("/ad/ad-free.txt"));
    // Nothing is cached: a changed file is read at the next access.
    Put(Language() + QStringLiteral("German/Local.ini"), "[General]\nDefaultFileName=Kontakte\n");
    // Rewriting the file changes the next answer, because nothing is cached.
    EXPECT_EQ(local->DefaultFileName(), QStringLiteral("Kontakte"));
}

TEST_F(LocalTest, LanguageSwitchReopensTheNewLanguagesLocalIni)
{
    ChooseLanguage("German");
    Put(Language() + QStringLiteral("German/Local.ini"), "[General]\nDefaultCountry=Deutschland\n");
    Put(Language() + QStringLiteral("French/Local.ini"), "[General]\nDefaultCountry=France\n");
    TLocal *local = TLocal::Sole();
    // Creating the instance registers it as a primary listener of TkwMultiLang.
    EXPECT_TRUE(TkwMultiLang::Sole()->PrimaryListeners().contains(local));
    EXPECT_EQ(local->DefaultCountry(), QStringLiteral("Deutschland"));
    ChooseLanguage("French");
    EXPECT_EQ(local->DefaultCountry(), QStringLiteral("Deutschland"));  // until the switch
    // AppLanguageChanged reopens Local.ini in the folder of the newly chosen language.
    local->AppLanguageChanged();
    EXPECT_EQ(local->DefaultCountry(), QStringLiteral("France"));
    // Freeing the instance removes it from the listener list, so no freed object stays registered.
    TSole<TLocal>::Free();
    EXPECT_FALSE(TkwMultiLang::Sole()->PrimaryListeners().contains(local));
}

TEST_F(LocalTest, HelpIsTheLanguagesHelpFolderWithEnglishAsFallback)
{
    // English help is "<base>.help/", while another language uses "<base>-<language>.help/".
    const QString english = Language() + QStringLiteral("English/") + ProgramBaseName() + QStringLiteral(".help/");
    EXPECT_EQ(TLocal::GetHelpFile(), english);
    EXPECT_EQ(TAppInfo::HelpFile(), english);
    EXPECT_EQ(TLocal::GetHelpInfoFile(), Language() + QStringLiteral("English/HelpInfo.ini"));

    ChooseLanguage("German");
    QDir().mkpath(Language() + QStringLiteral("German"));
    TKwLanguageStringsStub::Install(QStringLiteral("German.lng"), {});
    EXPECT_EQ(TLocal::GetHelpFile(), english);  // no German help yet
    const QString german =
        Language() + QStringLiteral("German/") + ProgramBaseName() + QStringLiteral("-German.help/");
    QDir().mkpath(german);
    // Once the German help folder exists, it wins over the English one.
    EXPECT_EQ(TLocal::GetHelpFile(), german);
    // Help info falls back separately: it stays English until a German HelpInfo.ini exists.
    EXPECT_EQ(TLocal::GetHelpInfoFile(), Language() + QStringLiteral("English/HelpInfo.ini"));
    Put(Language() + QStringLiteral("German/HelpInfo.ini"), "[Topics]\n");
    EXPECT_EQ(TLocal::GetHelpInfoFile(), Language() + QStringLiteral("German/HelpInfo.ini"));
}

TEST_F(LocalTest, HolidaysOfTheLanguageElseOfEnglish)
{
    ChooseLanguage("German");
    // The holiday folder stays English until the chosen language has a Holiday.ini.
    // AllowImportAllHolidays is false unless that file sets it.
    EXPECT_EQ(TLocal::GetHolidayPath(), Language() + QStringLiteral("English/Holiday/"));
    EXPECT_FALSE(TLocal::AllowImportAllHolidays());
    Put(Language() + QStringLiteral("German/Holiday/Holiday.ini"), "[General]\nAllowImportAllHolidays=1\n");
    EXPECT_EQ(TLocal::GetHolidayPath(), Language() + QStringLiteral("German/Holiday/"));
    EXPECT_TRUE(TLocal::AllowImportAllHolidays());
}

namespace {
struct TPHSCase
{
    const char *Name;
    QLocale Locale;
    bool Expected;
    friend void PrintTo(const TPHSCase &c, std::ostream *os) { *os << c.Name; }
};

class LocalPHSTest : public ::testing::TestWithParam<TPHSCase>
{
protected:
    // Restores the system locale, so the default set by this test does not reach later tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};
} // namespace

TEST_P(LocalPHSTest, ChineseAndJapaneseLocalesSupportPHS)
{
    // DefaultSupportsPHS follows the default QLocale, so setting it decides the answer.
    QLocale::setDefault(GetParam().Locale);
    EXPECT_EQ(TLocal::DefaultSupportsPHS(), GetParam().Expected);
}

// Chinese in both regions and Japanese expect true; Korean and German expect false.
INSTANTIATE_TEST_SUITE_P(
    Local, LocalPHSTest,
    ::testing::Values(TPHSCase{"SimplifiedChinese", QLocale(QLocale::Chinese, QLocale::China), true},
                      TPHSCase{"TraditionalChinese", QLocale(QLocale::Chinese, QLocale::Taiwan), true},
                      TPHSCase{"Japanese", QLocale(QLocale::Japanese, QLocale::Japan), true},
                      TPHSCase{"Korean", QLocale(QLocale::Korean, QLocale::SouthKorea), false},
                      TPHSCase{"German", QLocale(QLocale::German, QLocale::Germany), false}),
    [](const ::testing::TestParamInfo<TPHSCase> &info) { return std::string(info.param.Name); });
