/*
 * Fans one set of changed setting kinds out to observers and then to handlers, and turns two
 * server events of the sole open data file into okEventLabel and okTaskLabel announcements. The
 * file observer hooks subscribe when that file opens and leave when it closes. FLabelEventAlerter
 * holds the alerter only while both events are subscribed, and the destructor leaves whatever it
 * still holds.
 */
#include "datafile/options/OptionsNotificationMgr.h"

#include "datafile/options/OptionsObserver.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Sole.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcOptionsNotification, "qab.datafile.options")

namespace {
const QString EventLabelEventName = QStringLiteral("EventLabel");
const QString TaskLabelEventName = QStringLiteral("TaskLabel");
} // namespace

TOptionsNotificationMgr::TOptionsNotificationMgr()
{
    TVxDBFileBase::RegisterObserver(this);
}

TOptionsNotificationMgr::~TOptionsNotificationMgr()
{
    TVxDBFileBase::UnregisterObserver(this);
    // Only a full subscription is ever stored, so both events are left together.
    if (FLabelEventAlerter) {
        FLabelEventAlerter->UnRegisterEvents({EventLabelEventName},
                                             TDBEventHandler(this, &TOptionsNotificationMgr::EventLabelChanged));
        FLabelEventAlerter->UnRegisterEvents({TaskLabelEventName},
                                             TDBEventHandler(this, &TOptionsNotificationMgr::TaskLabelChanged));
    }
}

TOptionsNotificationMgr *TOptionsNotificationMgr::Sole(bool ACreate)
{
    return TSole<TOptionsNotificationMgr>::Get(ACreate);
}

void TOptionsNotificationMgr::AttachObserver(IOptionsObserver *AObserver)
{
    // Null and a second attach of the same observer are ignored, so each observer is told once per
    // round.
    if (AObserver && !FObservers.contains(AObserver))
        FObservers.append(AObserver);
}

void TOptionsNotificationMgr::DetachObserver(IOptionsObserver *AObserver)
{
    FObservers.removeOne(AObserver);
}

void TOptionsNotificationMgr::AddOnOptionsModifiedEvent(const TOptionsModifiedEvent &AEvent)
{
    if (AEvent && FOnOptionsModifiedEvents.IndexOf(AEvent) < 0)
        FOnOptionsModifiedEvents.Add(AEvent);
}

void TOptionsNotificationMgr::RemoveOnOptionsModifiedEvent(const TOptionsModifiedEvent &AEvent)
{
    FOnOptionsModifiedEvents.Remove(AEvent);
}

void TOptionsNotificationMgr::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Those listed when the round starts; one detached meanwhile is skipped.
    const QList<IOptionsObserver *> observers = FObservers;
    for (IOptionsObserver *observer : observers)
        if (FObservers.contains(observer))
            observer->OptionsModified(AModifiedOptionsKinds);
    // Handlers run only after every observer has returned.
    FOnOptionsModifiedEvents.CallAll<void(TOptionsKinds)>(AModifiedOptionsKinds);
}

void TOptionsNotificationMgr::DBFileOpened(TVxDBFileBase *ADBFile)
{
    // Files other than the sole one are ignored, so only its connection's events are ever
    // subscribed.
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        SetLabelEventsRegistered(ADBFile, true);
}

void TOptionsNotificationMgr::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (ADBFile && ADBFile == TVxDBFileBase::Sole(false))
        SetLabelEventsRegistered(ADBFile, false);
}

void TOptionsNotificationMgr::SetLabelEventsRegistered(TVxDBFileBase *ADBFile, bool ARegistered)
{
    const TDBEventHandler eventLabel(this, &TOptionsNotificationMgr::EventLabelChanged);
    const TDBEventHandler taskLabel(this, &TOptionsNotificationMgr::TaskLabelChanged);
    if (FLabelEventAlerter) {
        // Whatever was subscribed before goes first: a file is never
        // subscribed twice.
        IDBEventAlerterPtr alerter = std::move(FLabelEventAlerter);
        FLabelEventAlerter.reset();
        alerter->UnRegisterEvents({EventLabelEventName}, eventLabel);
        alerter->UnRegisterEvents({TaskLabelEventName}, taskLabel);
    }
    if (!ARegistered)
        return;
    TkwConnectionBase *conn = ADBFile->Conn();
    IDBEventAlerterPtr alerter = conn ? conn->EventAlerter() : nullptr;
    if (!alerter)
        return;
    // A server whose event port cannot be reached still serves the file:
    // only the label changes of other users then go unannounced.
    try {
        alerter->RegisterEvents({EventLabelEventName}, eventLabel);
        alerter->RegisterEvents({TaskLabelEventName}, taskLabel);
    } catch (const std::exception &AError) {
        // Both are left because the first may have succeeded before the second raised; the member
        // stays empty.
        alerter->UnRegisterEvents({EventLabelEventName}, eventLabel);
        alerter->UnRegisterEvents({TaskLabelEventName}, taskLabel);
        qCWarning(lcOptionsNotification) << "The label events of the open file cannot be subscribed:"
                                         << AError.what();
        return;
    }
    // Stored only once both subscriptions succeed; the destructor and the next call rely on this.
    FLabelEventAlerter = alerter;
}

void TOptionsNotificationMgr::EventLabelChanged()
{
    // Another user changed event labels; observers get a set holding just okEventLabel.
    OptionsModified({okEventLabel});
}

void TOptionsNotificationMgr::TaskLabelChanged()
{
    OptionsModified({okTaskLabel});
}
