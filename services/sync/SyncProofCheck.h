#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QThread;
class TSyncProofKey;

// Checks the proof of the file password that a device sent with its request
// on a thread of its own, so that the slow derivation of the verifier never
// holds up the window that was asked, and tells the result on the thread of
// a context object. The key comes along, for the proof of the answer. One
// check at a time.
class TSyncProofCheck
{
public:
    using TDone = std::function<void(bool AHolds, std::shared_ptr<TSyncProofKey> AKey)>;

    explicit TSyncProofCheck(QObject *AContext);
    // Waits for a check under way; its result is not told.
    ~TSyncProofCheck();
    TSyncProofCheck(const TSyncProofCheck &) = delete;
    TSyncProofCheck &operator=(const TSyncProofCheck &) = delete;

    // Starts checking AInfo's proof of APassword on the connection of
    // ABinding for the hint; ADone runs on the context's thread. False (and
    // nothing started) while a check is under way.
    bool Start(const QJsonObject &AInfo, const QString &APassword, const QByteArray &ABinding, const QString &AHint,
               TDone ADone);
    // A check is under way (its result not told yet).
    bool Running() const { return FRunning; }

private:
    QObject *FContext;
    std::unique_ptr<QThread> FThread;
    std::shared_ptr<std::atomic<bool>> FCancelled;
    bool FRunning = false;
};
