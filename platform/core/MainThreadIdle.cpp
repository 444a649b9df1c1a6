#include "platform/core/MainThreadIdle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QMutex>
#include <QtCore/QThread>
#include <QtCore/QWaitCondition>

#include <algorithm>
#include <memory>

namespace {

// Shared by the waiting thread and the call queued to the main thread, which
// may run after the wait has given up.
struct TIdleSignal
{
    QMutex Lock;
    QWaitCondition Reached;
    bool Idle = false;
};

// How often the stop condition is asked while waiting.
constexpr int CStopPollMilliseconds = 20;

} // namespace

bool TMainThreadIdle::Wait(int AMilliseconds, const std::function<bool()> &AStopped)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return true;
    auto signal = std::make_shared<TIdleSignal>();
    QMetaObject::invokeMethod(
        application,
        [signal] {
            QMutexLocker locker(&signal->Lock);
            signal->Idle = true;
            signal->Reached.wakeAll();
        },
        Qt::QueuedConnection);

    const QDeadlineTimer deadline(std::max(0, AMilliseconds));
    QMutexLocker locker(&signal->Lock);
    while (!signal->Idle) {
        if (deadline.hasExpired() || (AStopped && AStopped()))
            return false;
        const qint64 left = deadline.remainingTime();
        signal->Reached.wait(&signal->Lock, QDeadlineTimer(std::min<qint64>(left, CStopPollMilliseconds)));
    }
    return true;
}
