#include "platform/core/MainThreadIdle.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <atomic>
#include <memory>

namespace {

// Runs AWork on a thread of its own and answers its result once it ended;
// the main thread handles its events meanwhile only when AServeEvents.
bool RunOnWorker(const std::function<bool()> &AWork, bool AServeEvents)
{
    bool result = false;
    std::unique_ptr<QThread> worker(QThread::create([&] { result = AWork(); }));
    worker->start();
    while (!worker->wait(AServeEvents ? 10 : 60000))
        QCoreApplication::processEvents();
    return result;
}

} // namespace

TEST(MainThreadIdle, ReachedOnceTheMainThreadHandlesItsEvents)
{
    EXPECT_TRUE(RunOnWorker([] { return TMainThreadIdle::Wait(60000); }, true));
}

TEST(MainThreadIdle, GivesUpAtTheDeadlineWhileTheMainThreadIsBusy)
{
    EXPECT_FALSE(RunOnWorker([] { return TMainThreadIdle::Wait(100); }, false));
    QCoreApplication::processEvents();  // the late call finds the wait gone
}

TEST(MainThreadIdle, EndsWhenStoppedWhileTheMainThreadIsBusy)
{
    std::atomic<bool> stopped{false};
    std::atomic<int> asked{0};
    const bool idle = RunOnWorker(
        [&] {
            return TMainThreadIdle::Wait(600000, [&] {
                if (++asked == 3)
                    stopped = true;
                return stopped.load();
            });
        },
        false);
    EXPECT_FALSE(idle);
    EXPECT_TRUE(stopped);
    QCoreApplication::processEvents();
}

TEST(MainThreadIdle, NothingToWaitForOnTheMainThread)
{
    EXPECT_TRUE(TMainThreadIdle::Wait(600000));
}
