#pragma once

#include "datafile/dbfile/VxDBFileObserver.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "persistence/connection/DBEventAlerter.h"
#include "platform/core/DateTime.h"
#include "platform/core/Sole.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

class IReminderManagerListener;
class TReminder;
class TReminderDataSet;
class TVxDBFileBase;

// The program's reminder scanner, one on the main thread. While a data file
// is open it keeps the logged-in user's reminder rows whose remind time falls
// within the next ten days and, every ten seconds, tells its listeners which
// reminders have become due (at least ten seconds past their remind time),
// which due ones changed and which are no longer due. It follows changes made
// in this program through the domain notifications of TReminder and those of
// other users through the server event "Reminder-" + the user's name.
//
// Opening a file leaves it silent until the main window switches it on
// (SetActive); Refresh reads the rows again after a change made elsewhere.
class TReminderManager : public QObject, public TNoRefInterfacedObject, public IVxDBFileObserver
{
    Q_OBJECT

public:
    static constexpr int TimerInterval = 10000;          // milliseconds
    static constexpr double TimerIntervalOnDay = 1.0 / 8640;  // ten seconds in days
    static constexpr double RemindWindowDays = 10;

    using TClock = std::function<TDateTime()>;

    // The one scanner; made on the first call that passes true, nullptr when
    // it does not exist and ACreate is false. Freed at the end of the program.
    // The calendar layer registers it as an observer of the open data file.
    static TReminderManager *Sole(bool ACreate = true);
    ~TReminderManager() override;

    // Adds the listener unless it is listed (not owned), making the scanner
    // when needed. Listeners are told in the order they registered.
    static void RegisterListener(IReminderManagerListener *AListener);
    // Removes the listener; nothing when the scanner does not exist.
    static void UnregisterListener(IReminderManagerListener *AListener);
    int ListenerCount() const { return static_cast<int>(FListeners.size()); }

    bool Active() const { return FActive; }
    // Stores the flag; switching on scans at once (a failure to read the rows
    // is logged, and the timer tries again).
    void SetActive(bool AValue);
    // Reads the window's rows again and tells the listeners what is due now
    // (only while switched on); rebuilds the window when there is none. The
    // handler of the server event; database failures reach the caller.
    void Refresh();

    // One tick now (the timer calls it every TimerInterval): a scan within the
    // window, a new window once it has passed. Never raises.
    void Tick();
    bool TimerActive() const { return FTimer.isActive(); }
    TDateTime RemindMinDateTime() const { return FRemindMinDateTime; }
    TDateTime RemindMaxDateTime() const { return FRemindMaxDateTime; }

    // The clock the scanner reads (tests give their own); empty: the system's.
    static void SetClock(TClock AClock);
    static TDateTime Now();

    // Due: at least ten seconds past the remind time.
    static bool IsDue(TDateTime ARemindTime, TDateTime ANow);
    // Within the window of rows kept: not after its end.
    bool InWindow(TDateTime ARemindTime) const { return ARemindTime <= FRemindMaxDateTime; }
    // The rows of the window; nullptr while no file is open.
    TReminderDataSet *ReminderDataSet() const { return FReminderDataSet.get(); }

    // A change of the rows was told while the open file's transaction still
    // runs (a row written inside an enclosing save): when that transaction,
    // or a part of it, is rolled back, the rows are read again (Refresh), so
    // that nothing the file no longer holds stays announced.
    void FollowRunningTransaction();

    // The name of the server event that tells of another user's change to the
    // rows of AUserName: "Reminder-" + the name in upper case.
    static QString ReminderEventName(const QString &AUserName);

    // --- IVxDBFileObserver: only the sole file counts ----------------------
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    friend class TSole<TReminderManager>;
    friend class TReminderDataSet;
    TReminderManager();

    // Replaces the rows by those of a new window from now on, clears the
    // listeners when there were rows, then scans.
    void RebuildWindow();
    void Scan();
    // Runs a step of the timer or of switching on; a failure is logged.
    void Guarded(const std::function<void()> &AStep);
    // The server event of the logged-in user's rows.
    void SetServerEventRegistered(TVxDBFileBase *ADBFile, bool ARegistered);
    void ServerEventAlert();
    void RunningTransactionEnded(bool ARolledBack);

    // Every listener in registration order (one that leaves meanwhile is not
    // read past the end).
    void NotifyListeners(const std::function<void(IReminderManagerListener *)> &ACall);
    void BeginPass();
    void EndPass();
    void NotifyAdd(TReminder *AReminder);
    void NotifyRemove(TReminder *AReminder);
    void NotifyUpdate(TReminder *AReminder);
    void NotifyClearAll();

    bool FActive = false;
    QTimer FTimer;
    TDateTime FRemindMinDateTime = 0;
    TDateTime FRemindMaxDateTime = 0;
    std::unique_ptr<TReminderDataSet> FReminderDataSet;
    QList<IReminderManagerListener *> FListeners;
    bool FFileOpen = false;
    // The alerter the server event is registered with, and the name.
    IDBEventAlerterPtr FEventAlerter;
    QString FEventName;
    // The end of the running transaction is awaited (FollowRunningTransaction).
    bool FFollowingTransaction = false;
};
