#include "datafile/connection/FirebirdEventAlerter.h"

#include "foundation/collections/KwHashStrObjMap.h"
#include "foundation/collections/MethodList.h"
#include "platform/fibplus/FIBEventAlerter.h"

#include <QtCore/QLoggingCategory>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcEvents, "qab.datafile.events")
}

// The handlers of one name and the spellings of the name they were registered under.
class TFirebirdEventAlerter::TSubscription : public TObject
{
public:
    TMethodList Handlers;
    QStringList Spellings;
};

TFirebirdEventAlerter::TFirebirdEventAlerter(TFIBDatabase *ADatabase)
    : FFIBEventAlerter(std::make_unique<TFIBEventAlerter>(ADatabase)),
      FEventNames(TkwHashStrObjMap::Create(true, false)),
      FAlive(std::make_shared<int>(0))
{
    FFIBEventAlerter->SetOnEvent([this, alive = std::weak_ptr<int>(FAlive)](const QString &AName, int) {
        if (alive.expired())
            return;
        try {
            EventAlert(AName);
        } catch (...) {
            // Nothing crosses the event loop.
            qCWarning(lcEvents) << "Delivery of database event" << AName << "failed";
        }
    });
}

TFirebirdEventAlerter::~TFirebirdEventAlerter()
{
    FAlive.reset();
    FFIBEventAlerter.reset();
    FEventNames.reset();
}

TFirebirdEventAlerter::TSubscription *TFirebirdEventAlerter::Find(const QString &AEventName) const
{
    return static_cast<TSubscription *>(FEventNames->Get(AEventName));
}

void TFirebirdEventAlerter::RegisterEvents(const QStringList &AEventNames, const TDBEventHandler &AHandler)
{
    if (!AHandler)
        return;
    // What this call added, to take back when the server refuses.
    QStringList newNames;
    QList<QPair<QString, QString>> newSpellings;   // name, spelling
    QStringList handlerAddedTo;
    for (const QString &name : AEventNames) {
        if (name.isEmpty())
            continue;
        TSubscription *subscription = Find(name);
        if (!subscription) {
            subscription = new TSubscription;
            FEventNames->Put(name, subscription);
            newNames.append(name);
        }
        if (!subscription->Spellings.contains(name)) {
            subscription->Spellings.append(name);
            newSpellings.append({name, name});
        }
        // A handler listed twice for a name is called twice.
        subscription->Handlers.Add(AHandler);
        handlerAddedTo.append(name);
    }
    try {
        ApplyNames();
    } catch (...) {
        for (const QString &name : handlerAddedTo)
            if (TSubscription *subscription = Find(name))
                subscription->Handlers.Remove(AHandler);
        for (const auto &spelling : newSpellings)
            if (TSubscription *subscription = Find(spelling.first))
                subscription->Spellings.removeOne(spelling.second);
        for (const QString &name : newNames)
            FEventNames->Remove(name);
        try {
            ApplyNames();
        } catch (...) {
            // The first failure is the one to report.
        }
        throw;
    }
}

void TFirebirdEventAlerter::UnRegisterEvents(const QStringList &AEventNames, const TDBEventHandler &AHandler)
{
    bool changed = false;
    for (const QString &name : AEventNames) {
        TSubscription *subscription = name.isEmpty() ? nullptr : Find(name);
        if (!subscription)
            continue;
        subscription->Handlers.Remove(AHandler);
        if (subscription->Handlers.Count() == 0) {
            FEventNames->Remove(name);
            changed = true;
        }
    }
    if (!changed)
        return;
    try {
        ApplyNames();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "Database events could not be registered again:" << e.what();
    }
}

QStringList TFirebirdEventAlerter::ServerEventNames() const
{
    QStringList result;
    for (auto iterator = FEventNames->GetIterator(); !iterator->IsDone(); iterator->Next())
        result += static_cast<TSubscription *>(iterator->CurrentObject())->Spellings;
    return result;
}

int TFirebirdEventAlerter::HandlerCount(const QString &AEventName) const
{
    const TSubscription *subscription = Find(AEventName);
    return subscription ? subscription->Handlers.Count() : 0;
}

void TFirebirdEventAlerter::Reregister()
{
    try {
        if (FFIBEventAlerter->Registered())
            FFIBEventAlerter->UnRegisterEvents();
        ApplyNames();
    } catch (const std::exception &e) {
        qCWarning(lcEvents) << "Database events could not be registered again:" << e.what();
    }
}

void TFirebirdEventAlerter::ApplyNames()
{
    const QStringList names = ServerEventNames();
    if (names != FFIBEventAlerter->Events())
        FFIBEventAlerter->SetEvents(names);   // registers again when registered
    if (names.isEmpty()) {
        FFIBEventAlerter->UnRegisterEvents();
    } else if (!FFIBEventAlerter->Registered()) {
        FFIBEventAlerter->RegisterEvents();
    }
}

void TFirebirdEventAlerter::EventAlert(const QString &AEventName)
{
    const TSubscription *subscription = Find(AEventName);
    if (!subscription)
        return;
    QList<TMethod> handlers;
    for (int i = 0; i < subscription->Handlers.Count(); ++i)
        handlers.append(subscription->Handlers.Get(i));
    const std::weak_ptr<int> alive = FAlive;
    for (const TMethod &handler : handlers) {
        // A handler may have unregistered the ones after it.
        subscription = Find(AEventName);
        if (!subscription || subscription->Handlers.IndexOf(handler) < 0)
            continue;
        try {
            TDBEventHandler::FromMethod(handler)();
        } catch (const std::exception &e) {
            qCWarning(lcEvents) << "A handler of database event" << AEventName << "failed:" << e.what();
            return;
        } catch (...) {
            qCWarning(lcEvents) << "A handler of database event" << AEventName << "failed";
            return;
        }
        if (alive.expired())
            return;
    }
}
