#pragma once

#include "datafile/options/OptionsKind.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/MethodList.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/connection/DBEventAlerter.h"
#include "platform/core/Delegate.h"

#include <QtCore/QList>

class IOptionsObserver;

// A handler of option changes: the kinds of settings that changed.
using TOptionsModifiedEvent = TDelegate<void(TOptionsKinds)>;

// The one hub through which changes of settings reach the parts that depend
// on them. Whoever changed settings calls OptionsModified with their kinds;
// every observer (in attach order) and then every handler (in registration
// order) is told at once, on the caller's thread. While the sole data file is
// open and its connection delivers server events, the label changes of other
// users ("EventLabel", "TaskLabel") arrive as [okEventLabel] and [okTaskLabel].
//
// An observer or handler that raises stops the round; the exception reaches
// the caller of OptionsModified.
class TOptionsNotificationMgr : public TNoRefInterfacedObject, public IVxDBFileObserver
{
public:
    // Registers itself as an observer of the data file.
    TOptionsNotificationMgr();
    // Stops listening to server events and to the data file.
    ~TOptionsNotificationMgr() override;
    TOptionsNotificationMgr(const TOptionsNotificationMgr &) = delete;
    TOptionsNotificationMgr &operator=(const TOptionsNotificationMgr &) = delete;

    // The one hub; made on the first call, freed when the program ends.
    static TOptionsNotificationMgr *Sole(bool ACreate = true);

    // Lists the observer unless it is listed already (not owned).
    void AttachObserver(IOptionsObserver *AObserver);
    void DetachObserver(IOptionsObserver *AObserver);
    // Lists the handler unless an equal one (same object and method) is listed.
    void AddOnOptionsModifiedEvent(const TOptionsModifiedEvent &AEvent);
    // Removes the first equal handler.
    void RemoveOnOptionsModifiedEvent(const TOptionsModifiedEvent &AEvent);

    // Tells every observer, then every handler, the same set (also an empty one).
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds);

    // --- IVxDBFileObserver: only the sole file counts ----------------------
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    void EventLabelChanged();
    void TaskLabelChanged();
    // Subscribes to or leaves the label events of the file's connection
    // (nothing for a connection without server events).
    void SetLabelEventsRegistered(TVxDBFileBase *ADBFile, bool ARegistered);

    QList<IOptionsObserver *> FObservers;
    TMethodList FOnOptionsModifiedEvents;
    // The alerter the label events are subscribed with, or none.
    IDBEventAlerterPtr FLabelEventAlerter;
};
