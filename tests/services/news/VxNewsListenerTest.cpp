/*
 * Tests the program's own listener, TVxNewsListener, on options kept in temporary program and home
 * folders. It checks where the news folder lives, when each check falls due from its stored next
 * date, and when a version file leads to a new-version prompt. It also checks that registering the
 * news service adds a layer that counts program starts in News.ini, and that a whole run without
 * product-site addresses fetches and shows nothing.
 */
#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/services/news/NewsTestSupport.h"

#include "foundation/options/Options.h"
#include "platform/core/NullValues.h"
#include "services/news/KwCheckNewsThread.h"
#include "services/news/KwLocalNewsIniFile.h"
#include "services/news/KwNewsCenter.h"
#include "services/news/NewsForm.h"
#include "services/updates/HasNewSoftVersionPromptForm.h"
#include "services/news/NewsServiceRegistration.h"
#include "services/news/VxNewsListener.h"
#include "services/updates/KwAppUsedInfo.h"
#include "shell/app/ProgramLayers.h"
#include "shell/Service.h"
#include "tests/support/LoopbackHttpServer.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// The program's listener on an injected day, over the options file of a
// temporary program folder and home.
class TDayNewsListener : public TVxNewsListener
{
public:
    TDateTime Day = NewsTestToday();
    // The listener reports the injected Day as today, so a test can move the day without changing
    // the clock.
    TDateTime Today() override { return Day; }
};

class VxNewsListenerOptionsTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
        // The options singleton is freed before and after each test, so every test reads options
        // from its own temporary folders.
        AppFoldersTest::SetUp();
        TSole<TOptions>::Free();
    }
    void TearDown() override
    {
        TSole<TOptions>::Free();
        AppFoldersTest::TearDown();
    }
};

TEST_F(VxNewsListenerOptionsTest, NewsFolderPortableOrPerUser)
{
    // The per-user news folder lies under the user data folder and exists once it has been asked
    // for; a portable setup moves it under the program folder.
    const QString perUser = TVxNewsListener::NewsFolder();
    EXPECT_EQ(perUser, UserData() + QStringLiteral("News/"));
    EXPECT_TRUE(QDir(perUser).exists());
    MakePortable();
    EXPECT_EQ(TVxNewsListener::NewsFolder(), Program() + QStringLiteral("News/"));
}

TEST_F(VxNewsListenerOptionsTest, ChecksAreDueFromTheirStoredDays)
{
    TDayNewsListener listener;
    TOptions *options = TOptions::Sole();
    // Nothing stored: the news are due at once.
    EXPECT_TRUE(listener.CheckForNewsAtStartup());

    // Storing the next dates writes them through to the options.
    listener.SetCheckForNewsNextDate(NewsTestToday() + 7);
    listener.SetCheckForUpdatesNextDate(NewsTestToday() + 14);
    EXPECT_EQ(options->GetCheckForNewsNextDate(), NewsTestToday() + 7);
    EXPECT_EQ(options->GetCheckForUpdatesNextDate(), NewsTestToday() + 14);

    // With news due seven days on and updates fourteen days on, each check falls due on its own
    // day and stays due after it: day 6 is not due for news but day 7 is, and updates are due from
    // day 14.
    const struct
    {
        int Day;
        bool News;
        bool Updates;
    } cases[] = {{0, false, false}, {6, false, false}, {7, true, false}, {13, true, false}, {14, true, true},
                 {30, true, true}};
    for (const auto &c : cases)
    {
        listener.Day = NewsTestToday() + c.Day;
        EXPECT_EQ(listener.CheckForNewsAtStartup(), c.News) << c.Day;
        EXPECT_EQ(listener.CheckForUpdatesAtStartup(), c.Updates) << c.Day;
    }
    // The start-up check switched off is never due.
    options->SetCheckForUpdatesAtStartup(false);
    EXPECT_FALSE(listener.CheckForUpdatesAtStartup());
}

} // namespace

namespace {

TEST_F(VxNewsListenerOptionsTest, NewVersionPromptOnlyForANewerBuild)
{
    TLoopbackHttpServer server;
    // The version file declares 3.2.0; only the huge BuildVer counts as newer. A build of 0, an
    // unreadable file and a 404 all give no prompt.
    const QByteArray header = "MajorVer=3\r\nMinorVer=2\r\nReleaseVer=0\r\nReleaseDate=20150610\r\n";
    server.SetPage("/newer.txt", header + "BuildVer=2000000000\r\n\r\nNotes\r\n");
    server.SetPage("/older.txt", header + "BuildVer=0\r\n\r\nNotes\r\n");
    server.SetPage("/garbage.txt", "\x01\x02 garbage");
    ASSERT_TRUE(server.Start());
    TVxNewsListener listener;
    EXPECT_TRUE(listener.GetNewVersionPrompt(server.Url(QStringLiteral("/newer.txt")), nullptr));
    for (const char *path : {"/older.txt", "/garbage.txt", "/missing.txt"})
        EXPECT_FALSE(listener.GetNewVersionPrompt(server.Url(QString::fromLatin1(path)), nullptr)) << path;
    server.Stop();
}

TEST_F(VxNewsListenerOptionsTest, NewsStepCountsStartsInNewsIni)
{
    // Registering adds the "news" layer and the IkwNewsCenter service, and one start-up and
    // shut-down pass counts one use.
    RegisterNewsService();
    EXPECT_TRUE(TProgramLayers::Names().contains(QStringLiteral("news")));
    EXPECT_EQ(TService<IkwNewsCenter>::Get(), TkwNewsCenter::Sole(false));
    TProgramLayers::StartUpAll();
    TProgramLayers::ShutDownAll();
    UnregisterNewsService();
    EXPECT_FALSE(TProgramLayers::Names().contains(QStringLiteral("news")));
    EXPECT_EQ(TService<IkwNewsCenter>::Get(), nullptr);

    // The count in News.ini is 1, and it records the running build.
    TkwAppUsedInfo counter(UserData() + QStringLiteral("News/News.ini"));
    EXPECT_EQ(counter.UsedTimes(), 1);
    EXPECT_EQ(counter.AppBuildVer(), TkwAppUsedInfo::RunningBuild());
}

} // namespace

namespace {

// Without a product site every address is empty: a whole run with both
// checks due fetches nothing and shows nothing, and the due dates move on.
TEST_F(VxNewsListenerOptionsTest, WithoutAProductSiteARunShowsNothing)
{
    // No idle wait and a short poll, so the run does not have to wait on real timings.
    class TQuickListener : public TDayNewsListener
    {
    public:
        int IdleWaitMilliseconds() override { return 0; }
        int PollMilliseconds() override { return 50; }
    };
    ASSERT_TRUE(TVxNewsListener().GetNewsInfoURL().isEmpty());
    ASSERT_TRUE(TVxNewsListener().GetLatestVerInfoFileURL().isEmpty());
    // Both checks due on the test day.
    TOptions::Sole()->SetCheckForUpdatesNextDate(NewsTestToday());
    TkwNewsCenter center;
    center.Init(std::make_unique<TQuickListener>());
    center.Start();
    TkwCheckNewsThread *thread = center.CheckThread();
    ASSERT_TRUE(ProcessEventsUntil([thread] { return thread->isFinished(); }));
    EXPECT_EQ(TNewsForm::Current(), nullptr);
    EXPECT_EQ(THasNewSoftVersionPromptForm::Instance(), nullptr);
    // Both dates move on even though nothing was fetched, and no news window, prompt or stored
    // item is left behind.
    EXPECT_EQ(TOptions::Sole()->GetCheckForNewsNextDate(), NewsTestToday() + 7);
    EXPECT_EQ(TOptions::Sole()->GetCheckForUpdatesNextDate(), NewsTestToday() + 14);
    EXPECT_TRUE(TkwLocalNewsIniFile(TVxNewsListener::NewsFolder()).Items().isEmpty());
}

} // namespace
