#include "foundation/InternetUtils.h"
#include "foundation/LanguageIds.h"
#include "services/updates/InstStatManager.h"
#include "tests/services/updates/UpdatesTestSupport.h"
#include "tests/support/TestText.h"

namespace {

struct TInstStatCase
{
    const char *Name;
    bool Portable;
    bool OptionsFile;       // an options file exists
    int ProgramCreated;     // minutes, relative
    int ProgramWritten;
    int OptionsCreated;
    const char *SoftwareID;
    const char *Ending;
};

class InstStatFileNameTest : public UpdatesTest, public ::testing::WithParamInterface<TInstStatCase>
{
};

const QDateTime CInstStatBase(QDate(2024, 5, 1), QTime(12, 0));

} // namespace

TEST_P(InstStatFileNameTest, TellsTheInstallationKindAndWhetherItUpdated)
{
    const TInstStatCase &c = GetParam();
    if (c.Portable)
        MakePortable();
    const QString options = TAppInfo::OptionsFile();
    if (c.OptionsFile)
        Put(options, "[General]\n");
    TInstStatManager::SetFileTimesProvider([&c, options](const QString &AFile) {
        if (AFile == options)
            return TInstStatManager::TFileTimes{CInstStatBase.addSecs(60 * c.OptionsCreated), CInstStatBase};
        return TInstStatManager::TFileTimes{CInstStatBase.addSecs(60 * c.ProgramCreated),
                                            CInstStatBase.addSecs(60 * c.ProgramWritten)};
    });
    const QString language = QString::number(TLanguageIds::UserDefaultLangID(), 16).toUpper();
    EXPECT_EQ(TInstStatManager::GetSoftwareID(), S(c.SoftwareID));
    EXPECT_EQ(TInstStatManager::GetInstStatURLFileName(),
              TQMOptions::Sole()->ID() + u'-' + S(c.SoftwareID) + u'-' + language + u'-' + language + S(c.Ending));
    EXPECT_EQ(TQMOptions::Sole()->ID().size(), 32);
}

INSTANTIATE_TEST_SUITE_P(
    InstStat, InstStatFileNameTest,
    ::testing::Values(
        // A first installation: no options file.
        TInstStatCase{"FirstInstall", false, false, 0, 5, 0, "13", ".htm"},
        TInstStatCase{"PortableFirstInstall", true, false, 0, 5, 0, "33", ".htm"},
        // The program file was replaced in place: made before it was written.
        TInstStatCase{"ProgramReplacedInPlace", false, true, 0, 5, 10, "13", ".html"},
        // Options left behind by an earlier installation.
        TInstStatCase{"OlderOptions", true, true, 10, 10, 0, "33", ".html"},
        // Options made after this program was installed.
        TInstStatCase{"SameInstall", false, true, 10, 10, 20, "13", ".htm"}),
    CaseName);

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
