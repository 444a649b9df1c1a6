#pragma once

#include "datafile/VxDBFileObserver.h"
#include "foundation/NoRefInterfacedObject.h"
#include "platform/core/DateTime.h"
#include "platform/core/Sole.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <memory>

class IReminderManagerListener;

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
    static TReminderManager *Sole(bool ACreate = true);
    ~TReminderManager() override;

    // Adds the listener unless it is listed (not owned), making the scanner
    // when needed. Listeners are told in the order they registered.
    static void RegisterListener(IReminderManagerListener *AListener);
    // Removes the listener; nothing when the scanner does not exist.
    static void UnregisterListener(IReminderManagerListener *AListener);
    int ListenerCount() const { return static_cast<int>(FListeners.size()); }

    bool Active() const { return FActive; }
    // Stores the flag; switching on scans at once.
    void SetActive(bool AValue);
    // Reads the window's rows again and tells the listeners what is due now;
    // rebuilds the window when there is none.
    void Refresh();

    // One tick now (the timer calls it every TimerInterval).
    void Tick();
    bool TimerActive() const { return FTimer.isActive(); }
    TDateTime RemindMinDateTime() const { return FRemindMinDateTime; }
    TDateTime RemindMaxDateTime() const { return FRemindMaxDateTime; }

    // The clock the scanner reads (tests give their own); empty: the system's.
    static void SetClock(TClock AClock);
    static TDateTime Now();

    // The name of the server event that tells of another user's change to the
    // rows of AUserName: "Reminder-" + the name in upper case.
    static QString ReminderEventName(const QString &AUserName);

    // --- IVxDBFileObserver: only the sole file counts ----------------------
    void DBFileOpened(TVxDBFileBase *ADBFile) override;
    void DBFileClosed(TVxDBFileBase *ADBFile) override;
    TObject *GetObject() override { return this; }

private:
    friend class TSole<TReminderManager>;
    TReminderManager();

    bool FActive = false;
    QTimer FTimer;
    TDateTime FRemindMinDateTime = 0;
    TDateTime FRemindMaxDateTime = 0;
    QList<IReminderManagerListener *> FListeners;
};
