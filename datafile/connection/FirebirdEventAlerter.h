#pragma once

#include "persistence/connection/DBEventAlerter.h"

#include <QtCore/QStringList>

#include <memory>

class IkwStrObjMap;
class TFIBDatabase;
class TFIBEventAlerter;

// The database events of a Firebird connection, each name with the handlers
// subscribed to it. Names are compared without regard to letter case; every
// spelling a subscriber used is registered with the server (the server itself
// matches names exactly), and a signal under any of them calls the handlers
// of the name, in the order they were registered, on the main thread. A
// handler registered twice for a name is called twice (unregistering takes
// away one entry); an unassigned handler and empty names are ignored. A name stays registered
// with the server while it has at least one handler.
//
// A handler that raises ends that delivery: the handlers after it are not
// called for that signal, the failure is logged (category
// "qab.datafile.events") and nothing reaches the event loop. Handlers may
// register and unregister, and may free the alerter.
class TFirebirdEventAlerter : public IDBEventAlerter
{
public:
    // ADatabase is not owned and must outlive the alerter's registrations.
    explicit TFirebirdEventAlerter(TFIBDatabase *ADatabase);
    ~TFirebirdEventAlerter() override;
    TFirebirdEventAlerter(const TFirebirdEventAlerter &) = delete;
    TFirebirdEventAlerter &operator=(const TFirebirdEventAlerter &) = delete;

    // The platform's errors (no connection, the engine refuses) reach the
    // caller, and then nothing of the call stays subscribed.
    void RegisterEvents(const QStringList &AEventNames, const TDBEventHandler &AHandler) override;
    // Unknown names and handlers are ignored. Never raises: when the names
    // left cannot be registered again, the next RegisterEvents tries.
    void UnRegisterEvents(const QStringList &AEventNames, const TDBEventHandler &AHandler) override;

    // The database was connected again (after a lost connection): its
    // registration with the server went with the old link, so the names are
    // asked for anew. Never raises; a refusal is logged.
    void Reregister();

    // The names asked of the server, every spelling once.
    QStringList ServerEventNames() const;
    // The number of handlers of a name (any letter case).
    int HandlerCount(const QString &AEventName) const;

private:
    class TSubscription;
    TSubscription *Find(const QString &AEventName) const;
    // Brings the platform alerter's names and registration in line with the map.
    void ApplyNames();
    // The platform alerter reported a name.
    void EventAlert(const QString &AEventName);

    std::unique_ptr<TFIBEventAlerter> FFIBEventAlerter;
    std::shared_ptr<IkwStrObjMap> FEventNames;
    // Expires with the alerter: a handler that frees it ends the delivery.
    std::shared_ptr<int> FAlive;
};
