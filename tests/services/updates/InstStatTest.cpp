#include "foundation/system/InternetUtils.h"
#include "foundation/i18n/LanguageIds.h"
#include "services/updates/InstStatManager.h"
#include "tests/services/updates/UpdatesTestSupport.h"
#include "tests/support/TestText.h"

#include <QtCore/QFileInfo>

namespace {

struct TInstStatCase
{
    const char *Name;
    bool Portable;
    const char *Options;   // what the options file held before this start
    const char *Running;   // the running program's version
    const char *SoftwareID;
    const char *Ending;
};

class InstStatFileNameTest : public UpdatesTest, public ::testing::WithParamInterface<TInstStatCase>
{
};

} // namespace

// A start as the program makes it: the options file is there (this very
// start may have written it), the installation is recorded, and the report's
// name tells what the options held before.
TEST_P(InstStatFileNameTest, TellsTheInstallationKindAndWhetherItUpdated)
{
    const TInstStatCase &c = GetParam();
    if (c.Portable)
        MakePortable();
    Put(TAppInfo::OptionsFile(), QByteArray("[General]\nAnsiCodePage=CP1252\n") + c.Options);
    const QString running = S(c.Running);
    TInstStatManager::SetVersionProvider([running] { return running; });
    TInstStatManager::RecordInstallation();
    const QString language = QString::number(TLanguageIds::UserDefaultLangID(), 16).toUpper();
    EXPECT_EQ(TInstStatManager::GetSoftwareID(), S(c.SoftwareID));
    EXPECT_EQ(TInstStatManager::GetInstStatURLFileName(),
              TQMOptions::Sole()->ID() + u'-' + S(c.SoftwareID) + u'-' + language + u'-' + language + S(c.Ending));
    EXPECT_EQ(TQMOptions::Sole()->ID().size(), 32);
    // The running version is recorded: the next start of the same version
    // is no update.
    EXPECT_EQ(TOptions::Sole()->GetInstalledVersion(), running);
    TInstStatManager::RecordInstallation();
    EXPECT_FALSE(TInstStatManager::LooksLikeUpdate());
}

INSTANTIATE_TEST_SUITE_P(
    InstStat, InstStatFileNameTest,
    ::testing::Values(
        // Nothing recorded and no start before: a first installation.
        TInstStatCase{"FirstStart", false, "", "3.2.0.512", "13", ".htm"},
        TInstStatCase{"PortableFirstStart", true, "", "3.2.0.512", "33", ".htm"},
        TInstStatCase{"SameVersionAgain", false, "InstalledVersion=3.2.0.512\nFirstTimeToUse=0\n", "3.2.0.512",
                      "13", ".htm"},
        TInstStatCase{"NewerBuild", false, "InstalledVersion=3.2.0.500\nFirstTimeToUse=0\n", "3.2.0.512", "13",
                      ".html"},
        TInstStatCase{"NewerMajorWithALowerBuild", true, "InstalledVersion=2.9.9.900\n", "3.0.0.100", "33", ".html"},
        // An older program over the options of a newer one is no update.
        TInstStatCase{"OlderThanRecorded", false, "InstalledVersion=3.2.0.600\nFirstTimeToUse=0\n", "3.2.0.512",
                      "13", ".htm"},
        // A program that ran before the record was kept left its options.
        TInstStatCase{"InstalledBeforeTheRecord", false, "FirstTimeToUse=0\n", "3.2.0.512", "13", ".html"}),
    CaseName);

// The first start of a new home folder with the real program file: the
// options file this start wrote and the file's own times say nothing of an
// earlier installation.
TEST_F(UpdatesTest, TheFirstStartOfANewHomeIsNoUpdate)
{
    ASSERT_FALSE(QFileInfo::exists(TAppInfo::OptionsFile()));
    TOptions::Sole()->SetAnsiCodePage(S("CP1252"));
    TOptions::Sole()->Save();
    ASSERT_TRUE(QFileInfo::exists(TAppInfo::OptionsFile()));
    TInstStatManager::RecordInstallation();
    EXPECT_FALSE(TInstStatManager::LooksLikeUpdate());
    EXPECT_TRUE(TInstStatManager::GetInstStatURLFileName().endsWith(S(".htm")))
        << TInstStatManager::GetInstStatURLFileName().toStdString();
    EXPECT_EQ(TOptions::Sole()->GetInstalledVersion(), TInstStatManager::RunningVersion());
}

TEST(InstStatVersions, ComparePartByPart)
{
    EXPECT_LT(TInstStatManager::CompareVersions(S("3.2.0.500"), S("3.2.0.512")), 0);
    EXPECT_LT(TInstStatManager::CompareVersions(S("2.9.9.900"), S("3.0.0.1")), 0);
    EXPECT_LT(TInstStatManager::CompareVersions(S("3.2"), S("3.2.0.1")), 0);
    EXPECT_EQ(TInstStatManager::CompareVersions(S("3.2.0.0"), S("3.2")), 0);
    EXPECT_GT(TInstStatManager::CompareVersions(S("3.10.0.0"), S("3.9.0.0")), 0);
}

TEST_F(UpdatesTest, TheReportIsSentOncePerInstallationKind)
{
    PointSiteAtServer();
    const QString url = TInstStatManager::GetInstStatURL();
    EXPECT_EQ(url, FServer.Url(S("/site/news/")) + TInstStatManager::GetInstStatURLFileName());

    // The site answers with the file name: that is success.
    const QByteArray path = QUrl(url).path().toUtf8();
    FServer.SetPage(path, "<html>" + TInstStatManager::GetInstStatURLFileName().toUpper().toUtf8() + "</html>");
    EXPECT_FALSE(TInstStatManager::IsSuccessAnswer(S("<html>other</html>")));
    EXPECT_FALSE(TInstStatManager::IsSuccessAnswer(QString()));
    EXPECT_TRUE(TInstStatManager::IsSuccessAnswer(TInternetUtils::TryGetHttpURL(url)));
    TInstStatManager::MarkInstStatSuccess();
    EXPECT_EQ(TInstStatManager::GetInstStatURL(), QString());
    // Stored under the software ID, in the options file on disk.
    TSole<TOptions>::Free();
    EXPECT_TRUE(Get(TAppInfo::OptionsFile()).contains("13=1")) << Get(TAppInfo::OptionsFile()).toStdString();
    EXPECT_EQ(TInstStatManager::GetInstStatURL(), QString());

    // Portable mode is another kind: a report of its own.
    MakePortable();
    TSole<TOptions>::Free();
    EXPECT_EQ(TInstStatManager::GetSoftwareID(), S("33"));
    EXPECT_NE(TInstStatManager::GetInstStatURL(), QString());
}

TEST_F(UpdatesTest, WithoutAProductSiteNothingIsReported)
{
    if (!TLocal::CDefaultProductWebsiteURL.isEmpty())
        GTEST_SKIP() << "this build has a product site";
    EXPECT_EQ(TLocal::Sole()->ProductWebsiteURL(), QString());
    EXPECT_EQ(TInstStatManager::GetInstStatURL(), QString());
}
