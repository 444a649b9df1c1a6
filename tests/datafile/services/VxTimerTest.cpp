/*
 * Tests TVxTimer, a sole notifier that tells registered listeners when the date changes while a
 * file stays open. The fixture replaces the clock and the dialog query with its own fields, so
 * each test moves Now and calls Tick by hand. Because the sole object outlives each test, TearDown
 * clears the opened time, unregisters both listeners and resets both hooks. The tests check the
 * order of asking and telling, holding back while a dialog shows or a listener refuses, closing
 * and reopening, and unregistering before the notifier exists.
 */
#include "datafile/services/VxTimer.h"
#include "datafile/services/VxTimerListener.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "platform/core/Sole.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// A listener that writes what it is asked and told, and agrees on demand.
class TLoggingListener : public IVxTimerListener
{
public:
    // Keeps a reference to the log, which must outlive the listener. In the fixture, Log is
    // declared before First and Second, so it exists when they are built.
    TLoggingListener(QString AName, QStringList &ALog)
        : FName(std::move(AName))
        , FLog(ALog)
    {
    }
    void DateChanged() override { FLog << FName + QStringLiteral(" changed"); }
    // Logs the question before answering, so tests can see who was asked even when nobody is told.
    bool CanProcessDateChangedEventNow() override
    {
        FLog << FName + QStringLiteral(" asked");
        return Agrees;
    }
    bool Agrees = true;

private:
    QString FName;
    QStringList &FLog;
};

// The notifier with a clock of the test's own and no dialog showing.
class VxTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambdas capture the fixture. TearDown resets both hooks so they never call into a
        // destroyed fixture.
        TVxTimer::SetClock([this] { return Now; });
        TVxTimer::SetDialogWindowQuery([this] { return DialogShowing; });
        Timer = TVxTimer::Sole();
    }
    void TearDown() override
    {
        // Sole(false) does not create the notifier, so TearDown only touches it if a test made it.
        if (TVxTimer *timer = TVxTimer::Sole(false))
            timer->SetFileOpenedTime(NullDateTime);
        TVxTimer::UnregisterListener(&First);
        TVxTimer::UnregisterListener(&Second);
        TVxTimer::SetClock({});
        TVxTimer::SetDialogWindowQuery({});
    }
    static TDateTime At(int AYear, int AMonth, int ADay, int AHour, int AMin, int ASec)
    {
        return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMin, ASec, 0);
    }

    // Two seconds before midnight, so a single step of the clock crosses into the next day.
    TDateTime Now = At(2024, 3, 9, 23, 59, 58);
    bool DialogShowing = false;
    QStringList Log;
    TLoggingListener First{QStringLiteral("first"), Log};
    TLoggingListener Second{QStringLiteral("second"), Log};
    TVxTimer *Timer = nullptr;
};

} // namespace

TEST_F(VxTimerTest, AFileKeptOpenOverMidnightIsToldOnceAtTheFirstTickAfter)
{
    TVxTimer::RegisterListener(&First);
    TVxTimer::RegisterListener(&Second);
    TVxTimer::RegisterListener(&First);  // kept once
    EXPECT_EQ(Timer->ListenerCount(), 2);

    EXPECT_FALSE(Timer->Running());
    // With no file open, the opened time reads as the clock's current time.
    EXPECT_EQ(Timer->FileOpenedTime(), Now);  // no file: the current time
    Timer->SetFileOpenedTime(Now);
    EXPECT_TRUE(Timer->TimerActive());
    Timer->Tick();  // same day
    EXPECT_TRUE(Log.isEmpty());

    // After midnight every listener is asked first, then every one is told, in registration order.
    // The opened time moves to Now, so the later tick on the same day says nothing.
    Now = At(2024, 3, 10, 0, 0, 3);
    Timer->Tick();
    EXPECT_EQ(Log, (QStringList{"first asked", "second asked", "first changed", "second changed"}));
    EXPECT_EQ(Timer->FileOpenedTime(), Now);
    Log.clear();
    Now = At(2024, 3, 10, 0, 0, 8);
    Timer->Tick();
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(VxTimerTest, ADialogOverMidnightHoldsTheNoticeBack)
{
    TVxTimer::RegisterListener(&First);
    Timer->SetFileOpenedTime(Now);
    Now = At(2024, 3, 10, 0, 0, 1);
    DialogShowing = true;
    // While a dialog shows, no listener is even asked; the notice stays pending and is given at
    // the first tick after the dialog closes.
    Timer->Tick();
    Timer->Tick();
    EXPECT_TRUE(Log.isEmpty());  // nobody even asked
    DialogShowing = false;
    Timer->Tick();
    EXPECT_EQ(Log, (QStringList{"first asked", "first changed"}));
}

TEST_F(VxTimerTest, AListenerThatRefusesPostponesTheNoticeForAll)
{
    TVxTimer::RegisterListener(&First);
    TVxTimer::RegisterListener(&Second);
    Second.Agrees = false;
    Timer->SetFileOpenedTime(Now);
    Now = At(2024, 3, 10, 7, 0, 0);
    // One refusal means nobody is told. The next tick asks every listener again from the start.
    Timer->Tick();
    EXPECT_EQ(Log, (QStringList{"first asked", "second asked"}));
    Log.clear();
    Second.Agrees = true;
    Timer->Tick();
    EXPECT_EQ(Log, (QStringList{"first asked", "second asked", "first changed", "second changed"}));
}

TEST_F(VxTimerTest, ClosingStopsTheTicksAndReopeningStartsFromTheNewTime)
{
    TVxTimer::RegisterListener(&First);
    Timer->SetFileOpenedTime(Now);
    // A null opened time stops the timer, and a tick while closed does nothing. Reopening the next
    // day starts from the new time, so the day that passed while closed brings no notice.
    Timer->SetFileOpenedTime(NullDateTime);  // the file closes
    EXPECT_FALSE(Timer->TimerActive());
    EXPECT_FALSE(Timer->Running());
    Now = At(2024, 3, 11, 9, 0, 0);
    Timer->Tick();
    Timer->SetFileOpenedTime(Now);  // opened the next day
    Now = At(2024, 3, 11, 9, 0, 5);
    Timer->Tick();
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(VxTimerTest, UnregisteringBeforeTheNotifierExistsDoesNothing)
{
    // After the notifier is freed, unregistering does not create it, but registering does, and the
    // new notifier starts with only that listener.
    TSole<TVxTimer>::Free();
    TVxTimer::UnregisterListener(&First);
    EXPECT_EQ(TVxTimer::Sole(false), nullptr);
    TVxTimer::RegisterListener(&First);  // makes it
    ASSERT_NE(TVxTimer::Sole(false), nullptr);
    EXPECT_EQ(TVxTimer::Sole(false)->ListenerCount(), 1);
}
