#include "tests/foundation/AppFoldersTestSupport.h"
#include "tests/services/news/NewsTestSupport.h"

#include "foundation/Options.h"
#include "platform/core/NullValues.h"
#include "services/news/VxNewsListener.h"

#include <QtCore/QDir>

#include <gtest/gtest.h>

namespace {

// The program's listener on an injected day, over the options file of a
// temporary program folder and home.
class TDayNewsListener : public TVxNewsListener
{
public:
    TDateTime Day = NewsTestToday();
    TDateTime Today() override { return Day; }
};

class VxNewsListenerOptionsTest : public AppFoldersTest
{
protected:
    void SetUp() override
    {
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

    listener.SetCheckForNewsNextDate(NewsTestToday() + 7);
    listener.SetCheckForUpdatesNextDate(NewsTestToday() + 14);
    EXPECT_EQ(options->GetCheckForNewsNextDate(), NewsTestToday() + 7);
    EXPECT_EQ(options->GetCheckForUpdatesNextDate(), NewsTestToday() + 14);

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
