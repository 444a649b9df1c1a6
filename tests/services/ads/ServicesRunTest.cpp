// Whole runs of the connected services as the program makes them: the
// services layer registered, its start-up step run, the main window opening
// a file and starting the news (with the install report and the start-up
// update check) and the ads on their threads.
#include "foundation/app/AppInfo.h"
#include "foundation/dialogs/DialogPresenter.h"
#include "foundation/system/InternetUtils.h"
#include "foundation/app/Local.h"
#include "foundation/options/Options.h"
#include "foundation/options/QMOptions.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "services/ServicesLayer.h"
#include "services/ads/KwAdCenter.h"
#include "services/ads/KwAdUtils.h"
#include "services/news/KwCheckNewsThread.h"
#include "services/news/KwNewsCenter.h"
#include "services/news/NewsForm.h"
#include "services/news/VxNewsListener.h"
#include "services/updates/CheckForSoftUpdates.h"
#include "services/updates/HasNewSoftVersionPromptForm.h"
#include "services/updates/InstStatManager.h"
#include "shell/mainform/KwAdControl.h"
#include "shell/app/ProgramLayers.h"
#include "shell/mainform/VxAdListener.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestText.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace ServicesRunTest {

// Notes every dialog the program would show and answers it at once.
class TShownDialogs : public IkwDialogPresenter
{
public:
    TShownDialogs() { TkwDialogPresenter::Install(this); }
    ~TShownDialogs() override { TkwDialogPresenter::Install(nullptr); }
    TShownDialogs(const TShownDialogs &) = delete;
    TShownDialogs &operator=(const TShownDialogs &) = delete;

    int Exec(QDialog *ADialog) override
    {
        Names << ADialog->objectName();
        return QDialog::Rejected;
    }

    QStringList Names;
};

// The program folder of its own (its "Local.ini" sets the site), the options
// over it, and the services registered and counted in as the program does at
// start-up.
class ServicesRun : public MainFormTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FProgram.isValid());
        TAppInfo::OverrideExePath(FProgram.path());
        FreeSingletons();
        ForgetStoredState();
        ASSERT_TRUE(FServer.Start());
        // The start-up checks on and due; the tip of the day stays away.
        TOptions *options = TOptions::Sole();
        options->SetCheckForUpdatesAtStartup(true);
        options->SetCheckForUpdatesNextDate(std::floor(TDateTimeConv::Date()));
        options->SetShowTipsAtStartup(false);
        options->Save();
        RegisterServicesLayer();
        TVxAdListener::Register(true);
        TProgramLayers::StartUpAll();
    }

    void TearDown() override
    {
        TProgramLayers::ShutDownAll();
        TVxAdListener::Register(false);
        UnregisterServicesLayer();
        TSole<TkwNewsCenter>::Free();
        TCheckForSoftUpdates::CloseNewVersionForm();
        delete TNewsForm::Current();
        TUIUtils::SetMainForm(nullptr);
        unsetenv("http_proxy");
        unsetenv("https_proxy");
        FServer.Stop();
        MainFormTest::TearDown();
        FreeSingletons();
        ForgetStoredState();
        TAppInfo::OverrideExePath(QString());
    }

    // No options, news or ads of an earlier run.
    static void ForgetStoredState()
    {
        QFile::remove(TAppInfo::OptionsFile());
        QDir(TkwAdUtils::AdPath()).removeRecursively();
        QDir(TVxNewsListener::NewsFolder()).removeRecursively();
    }

    static void FreeSingletons()
    {
        TSole<TLocal>::Free();
        TSole<TOptions>::Free();
        TSole<TQMOptions>::Free();
    }

    // The site and the addresses on it, as "Local.ini" sets them.
    void PointSiteAtServer()
    {
        QDir().mkpath(FProgram.path() + S("/Language/English"));
        QFile local(FProgram.path() + S("/Language/English/Local.ini"));
        ASSERT_TRUE(local.open(QIODevice::WriteOnly));
        local.write("[URL]\nProductWebsiteURL=" + FServer.Url(S("/site")).toUtf8()
                    + "\nLatestVerInfoFileURL=" + FServer.Url(S("/site/lvi.txt")).toUtf8()
                    + "\nNewsInfoURL=" + FServer.Url(S("/site/news/news.txt")).toUtf8()
                    + "\nAdInfoURL=" + FServer.Url(S("/site/ad/ad.txt")).toUtf8() + "\n");
        local.close();
        TSole<TLocal>::Free();
    }

    // Opens the file in a new main window, which starts the news and the
    // ads; waits until both threads have ended and what they queued ran.
    TMainForm *RunServices()
    {
        OpenFile();
        TMainForm *main = NewMainForm();
        TUIUtils::SetMainForm(main);
        main->AfterOpenFile();
        TkwNewsCenter *news = TkwNewsCenter::Sole();
        TkwAdCenter *ads = TkwAdCenter::Sole();
        const QDeadlineTimer deadline(120000);
        const auto ended = [news, ads] {
            return news->HasStarted() && ads->HasStarted() && news->CheckThread()
                   && news->CheckThread()->isFinished() && !ads->Running();
        };
        while (!ended() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(ended());
        return main;
    }

    // The paths asked for, in order of their names (the threads run side
    // by side).
    static std::vector<std::string> Sorted(const QList<QByteArray> &APaths)
    {
        std::vector<std::string> paths;
        for (const QByteArray &path : APaths)
            paths.push_back(path.toStdString());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    TShownDialogs FDialogs;
    QTemporaryDir FProgram;
    TLoopbackHttpServer FServer;
};

// With no product site nothing goes out at all: the loopback server stands
// as the proxy of every web address, so any fetch would reach its log.
TEST_F(ServicesRun, WithoutASiteNothingIsAskedForAndNothingShows)
{
    if (!TLocal::CDefaultProductWebsiteURL.isEmpty())
        GTEST_SKIP() << "this build has a product site";
    const QByteArray proxy = FServer.Url(QString()).toUtf8();
    setenv("http_proxy", proxy.constData(), 1);
    setenv("https_proxy", proxy.constData(), 1);
    TInternetUtils::TryGetHttpURL(S("http://site.example/probe"));
    // Where the system's proxy settings do not come from the environment,
    // the log still sees what would go to the loopback host itself.
    if (FServer.RequestCount() == 0)
        RecordProperty("proxy", "not taken from the environment");
    FServer.ClearRequestLog();

    TMainForm *main = RunServices();
    EXPECT_EQ(Sorted(FServer.RequestLog()), std::vector<std::string>());
    EXPECT_EQ(THasNewSoftVersionPromptForm::Instance(), nullptr);
    EXPECT_EQ(TNewsForm::Current(), nullptr);
    EXPECT_TRUE(FDialogs.Names.isEmpty()) << FDialogs.Names.join(u' ').toStdString();
    EXPECT_FALSE(main->AdCtrl1->HasAd());
    EXPECT_FALSE(main->pnlAds->isVisibleTo(main));
    // The checks did run: their next days moved on.
    const TDateTime today = std::floor(TDateTimeConv::Date());
    EXPECT_EQ(TOptions::Sole()->GetCheckForNewsNextDate(), today + 7);
    EXPECT_EQ(TOptions::Sole()->GetCheckForUpdatesNextDate(), today + 14);
}

// With the site on the loopback server, each address built on it is asked
// for once: the install report, the news index and its item, the
// latest-version file, the ad index and its list.
TEST_F(ServicesRun, WithASiteEachAddressIsAskedForOnce)
{
    PointSiteAtServer();
    const TDateTime today = std::floor(TDateTimeConv::Date());
    const QString report = TInstStatManager::GetInstStatURLFileName();
    // The first start of a new home folder reports a new installation.
    EXPECT_TRUE(report.endsWith(S(".htm"))) << report.toStdString();
    const QByteArray reportPath = "/site/news/" + report.toUtf8();
    FServer.SetPage(reportPath, "<html>" + report.toUtf8() + "</html>");
    FServer.SetPage("/site/news/news.txt", "[General]\r\nLatestNewsID=8\r\nLatestNewsURL=item8.xml\r\n");
    FServer.SetPage("/site/news/item8.xml",
                    QStringLiteral("<TkwNewsEntry ID=\"8\" StartDate=\"%1\" EndDate=\"%2\" Title=\"Spring update\" "
                                   "Content=\"Line one\" URLTitle=\"More\" URL=\"https://example.com/news\"/>")
                        .arg(today - 1)
                        .arg(today + 5)
                        .toUtf8());
    FServer.SetPage("/site/lvi.txt", "MajorVer=9\r\nMinorVer=0\r\nReleaseVer=0\r\nBuildVer=2000000000\r\n"
                                          "ReleaseDate=20260101\r\n\r\nMuch better.\r\n");
    FServer.SetPage("/site/ad/ad.txt",
                    "[General]\r\nLatestRemoteAdsID=4\r\nLatestRemoteAdsURL=" + FServer.Url(S("/site/ad/list4.xml")).toUtf8()
                        + "\r\n");
    FServer.SetPage("/site/ad/list4.xml", "<TkwAdList ID=\"4\"><TkwAdEntry IsListItem=\"true\" Title=\"Try it\" "
                                          "URL=\"https://example.com/\" DisplaySeconds=\"30\"/></TkwAdList>");

    TMainForm *main = RunServices();
    EXPECT_EQ(Sorted(FServer.RequestLog()),
              Sorted({reportPath, "/site/news/news.txt", "/site/news/item8.xml", "/site/lvi.txt",
                      "/site/ad/ad.txt", "/site/ad/list4.xml"}));
    EXPECT_TRUE(TOptions::Sole()->GetInstStatSuccess(TInstStatManager::GetSoftwareID()));
    EXPECT_NE(THasNewSoftVersionPromptForm::Instance(), nullptr);
    ASSERT_NE(TNewsForm::Current(), nullptr);
    EXPECT_EQ(TNewsForm::Current()->windowTitle(), S("Spring update"));
    EXPECT_EQ(main->AdCtrl1->text(), S("Try it"));
    EXPECT_TRUE(FDialogs.Names.isEmpty()) << FDialogs.Names.join(u' ').toStdString();
}

// Help > Check for Updates asks the site once; with the prompt open the
// command only brings it forward.
TEST_F(ServicesRun, CheckForUpdatesWithThePromptOpenOnlyBringsItForward)
{
    PointSiteAtServer();
    FServer.SetPage("/site/lvi.txt", "MajorVer=9\r\nMinorVer=0\r\nReleaseVer=0\r\nBuildVer=2000000000\r\n"
                                     "ReleaseDate=20260101\r\n\r\nMuch better.\r\n");
    TMainForm *main = NewMainForm();
    TUIUtils::SetMainForm(main);
    TBarAction *check = main->alMain->ActionByName(S("actHelpCheckForSoftUpdates"));
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->Execute());
    THasNewSoftVersionPromptForm *prompt = THasNewSoftVersionPromptForm::Instance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(Sorted(FServer.RequestLog()), std::vector<std::string>{"/site/lvi.txt"});

    prompt->hide();
    ASSERT_TRUE(check->Execute());
    EXPECT_EQ(THasNewSoftVersionPromptForm::Instance(), prompt);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(FServer.RequestCount(), 1);
    EXPECT_TRUE(FDialogs.Names.isEmpty()) << FDialogs.Names.join(u' ').toStdString();
}

} // namespace ServicesRunTest
