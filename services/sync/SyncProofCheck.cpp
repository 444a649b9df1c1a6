/*
 * Runs one proof check off the calling thread. Start spawns a QThread that derives the key and
 * tests the proof, then queues ADone, with the result and the key, onto the context object's
 * thread. A shared cancel flag lets the destructor stop a result that has not yet been delivered.
 * FRunning blocks new starts and is cleared on the context's thread just before ADone runs.
 */
#include "services/sync/SyncProofCheck.h"

#include "services/sync/SyncPasswordProof.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>

TSyncProofCheck::TSyncProofCheck(QObject *AContext)
    : FContext(AContext)
    , FCancelled(std::make_shared<std::atomic<bool>>(false))
{
}

TSyncProofCheck::~TSyncProofCheck()
{
    // The flag is set before waiting, so both the thread and any call it has already queued drop
    // their result.
    FCancelled->store(true);
    if (FThread)
        FThread->wait();
}

bool TSyncProofCheck::Start(const QJsonObject &AInfo, const QString &APassword, const QByteArray &ABinding,
                            const QString &AHint, TDone ADone)
{
    if (FRunning)
        return false;
    if (FThread) {
        // FRunning is false only after the queued call ran, so the old thread is past its last
        // step and is joined before it is replaced.
        FThread->wait();  // it has told its result and is ending
        FThread.reset();
    }
    FRunning = true;
    QObject *context = FContext;
    const std::shared_ptr<std::atomic<bool>> cancelled = FCancelled;
    // A raw pointer into this object, used only while the cancel flag is clear; the destructor
    // sets the flag first.
    bool *running = &FRunning;
    FThread.reset(QThread::create([=, done = std::move(ADone)] {
        // The key is shared so that it can travel into the queued call and on to ADone.
        auto key = std::make_shared<TSyncProofKey>(TSyncProofKey::Derive(APassword, ABinding));
        const bool holds = key->Holds(AInfo, AHint);
        if (cancelled->load())
            return;
        // The owner waits for this thread before it goes, and the context's
        // events go with the context.
        QMetaObject::invokeMethod(
            context,
            [=] {
                if (cancelled->load())
                    return;
                *running = false;
                done(holds, key);
            },
            Qt::QueuedConnection);
    }));
    FThread->start();
    return true;
}
