#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class TFIBDatabase;

// Database events (POST_EVENT) of one connection. The names are registered
// with the engine in groups of up to 15; each time a transaction that posted
// some of them commits, OnEvent is called once per name with the number of
// postings, on the thread that made the alerter (the engine signals from a
// thread of its own, and the signal is queued to the owner's event loop).
// OnEvent may change the names, register again or free the alerter: the
// names still to report of that signal are reported to the handler that was
// set when the signal arrived.
class TFIBEventAlerter : public TObject
{
public:
    using TEventHandler = std::function<void(const QString &AName, int ACount)>;

    explicit TFIBEventAlerter(TFIBDatabase *ADatabase);
    ~TFIBEventAlerter() override;
    TFIBEventAlerter(const TFIBEventAlerter &) = delete;
    TFIBEventAlerter &operator=(const TFIBEventAlerter &) = delete;

    // Names as given (the engine compares them exactly; upper-case by custom).
    const QStringList &Events() const { return FEvents; }
    // Registered again at once when registered.
    void SetEvents(const QStringList &ANames);
    void SetOnEvent(TEventHandler AHandler) { FOnEvent = std::move(AHandler); }

    // Returns once the engine has answered with the names' current counts, so
    // that every name posted after the call is told. EFIBError when the engine
    // refuses; EFIBComponentError without a connection.
    void RegisterEvents();
    // Never raises.
    void UnRegisterEvents();
    // Disconnecting the database unregisters.
    bool Registered() const { return !FBlocks.empty(); }

private:
    friend class TFIBDatabase;
    class TBlock;
    class TRetiredBlocks;
    void Deliver(TBlock *ABlock);

    TFIBDatabase *FDatabase;
    QStringList FEvents;
    TEventHandler FOnEvent;
    std::vector<std::unique_ptr<TBlock>> FBlocks;
    std::unique_ptr<QObject> FReceiver;
};
