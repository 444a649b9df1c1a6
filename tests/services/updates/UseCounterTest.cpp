/*
 * Tests the start counter that TkwAppUsedInfo keeps in News/News.ini under the user's data folder.
 * Each Count() records one start, and a test reads the result back through a fresh TkwAppUsedInfo
 * or as raw file text through Stored. Changing FToday or FBuild between calls changes the day and
 * build the next start records.
 */
#include "platform/core/NullValues.h"
#include "services/updates/KwAppUsedInfo.h"
#include "tests/services/updates/UpdatesTestSupport.h"

namespace {

class UseCounterTest : public UpdatesTest
{
protected:
    QString Ini() const { return UserData() + QStringLiteral("News/News.ini"); }
    // The 3 is the cap: UsedTimes stops rising at three, as the first test checks.
    void Count() { TkwAppUsedInfo::UpdateAppUsedInfo(Ini(), 3); }
    QByteArray Stored(const char *AKey) const
    {
        for (const QByteArray &line : Get(Ini()).split('\n')) {
            if (line.startsWith(QByteArray(AKey) + '='))
                return line.mid(qstrlen(AKey) + 1).trimmed();
        }
        return "<none>";
    }
};

} // namespace

TEST_F(UseCounterTest, CountsStartsUpToTheCapAndStoresTheThreeKeys)
{
    QDir().mkpath(UserData() + QStringLiteral("News"));
    for (int start = 1; start <= 5; ++start) {
        Count();
        // Starts 1 to 3 count up and starts 4 and 5 stay at 3. The day moves on after each start,
        // so the first day stored must survive four later days.
        EXPECT_EQ(TkwAppUsedInfo(Ini()).UsedTimes(), std::min(start, 3)) << start;
        FToday += 1;
    }
    EXPECT_EQ(Stored("AppBuildVer"), "500");
    // 45000 is the day of the first start; the later days did not replace it.
    EXPECT_EQ(Stored("FirstUsedDate"), "45000");
    EXPECT_EQ(Stored("UsedTimes"), "3");
}

TEST_F(UseCounterTest, ANewBuildStartsAgainAtTodayAndOne)
{
    QDir().mkpath(UserData() + QStringLiteral("News"));
    Count();
    Count();
    Count();
    // A later day and a new build: the next start drops the old count and first day.
    FToday = 45100;
    FBuild = 512;
    Count();
    const TkwAppUsedInfo info(Ini());
    EXPECT_EQ(info.AppBuildVer(), 512);
    EXPECT_EQ(info.FirstUsedDate(), 45100);
    EXPECT_EQ(info.UsedTimes(), 1);
}

TEST_F(UseCounterTest, AHandEditedCounterIsRepairedAtTheNextStart)
{
    // The same build, but no first day and a count below 1.
    Put(Ini(), "[General]\nAppBuildVer=500\nUsedTimes=-4\n");
    EXPECT_EQ(TkwAppUsedInfo(Ini()).FirstUsedDate(), NullDateTime);
    Count();
    const TkwAppUsedInfo info(Ini());
    EXPECT_EQ(info.FirstUsedDate(), FToday);
    EXPECT_EQ(info.UsedTimes(), 1);
    // Garbage reads as the defaults, and nothing raises.
    Put(Ini(), "\x01\x02 not an ini [file\n=\n");
    EXPECT_EQ(TkwAppUsedInfo(Ini()).AppBuildVer(), -1);
    EXPECT_EQ(TkwAppUsedInfo(Ini()).UsedTimes(), 0);
    EXPECT_FALSE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(Ini(), 0, 0));
}

TEST_F(UseCounterTest, UsedDaysAndTimesNeedBothTheDaysAndTheStarts)
{
    QDir().mkpath(UserData() + QStringLiteral("News"));
    Count();
    EXPECT_FALSE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(Ini(), 1, 3));
    Count();
    Count();
    // Three starts on the first day: not yet.
    EXPECT_FALSE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(Ini(), 1, 3));
    // ADays of 0 is met on the first day itself, so only the three starts decide here.
    EXPECT_TRUE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(Ini(), 0, 3));
    FToday += 1;
    EXPECT_TRUE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(Ini(), 1, 3));
    EXPECT_FALSE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(Ini(), 2, 3));
    // A file that does not exist gives false even with both thresholds at zero.
    EXPECT_FALSE(TkwAppUsedInfo::AlreadyUsedDaysAndTimes(UserData() + QStringLiteral("none.ini"), 0, 0));
}
