#include "calendar/ReminderManager.h"

#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderDataSet.h"
#include "calendar/reminders/ReminderGateway.h"
#include "calendar/reminders/ReminderManagerListener.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(lcReminders, "qab.calendar.reminders")

TReminderManager::TClock g_reminderClock;

// A remind time read back from the database may differ from the one written
// in the last digits: "ten seconds past" allows for that much.
constexpr double CDueTolerance = 1e-9;

QString ExceptionText(const std::exception_ptr &AError)
{
    try {
        std::rethrow_exception(AError);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
} // namespace

TReminderManager::TReminderManager()
{
    FTimer.setInterval(TimerInterval);
    connect(&FTimer, &QTimer::timeout, this, &TReminderManager::Tick);
    // The hub the row set registers with is made first, so that it is freed
    // after the scanner at the end of the program.
    TDomainNotificationMgr::Sole();
}

TReminderManager::~TReminderManager()
{
    TVxDBFileBase::UnregisterObserver(this);
    SetServerEventRegistered(nullptr, false);
}

TReminderManager *TReminderManager::Sole(bool ACreate)
{
    return TSole<TReminderManager>::Get(ACreate);
}

void TReminderManager::RegisterListener(IReminderManagerListener *AListener)
{
    TReminderManager *manager = Sole(true);
    if (AListener && !manager->FListeners.contains(AListener))
        manager->FListeners.append(AListener);
}

void TReminderManager::UnregisterListener(IReminderManagerListener *AListener)
{
    if (TReminderManager *manager = Sole(false))
        manager->FListeners.removeAll(AListener);
}

void TReminderManager::SetActive(bool AValue)
{
    FActive = AValue;
    if (!AValue)
        return;
    // Switched on as a file opens: a failure is logged, the timer tries again.
    Guarded([this] {
        if (FReminderDataSet)
            Scan();
        else if (FFileOpen)
            RebuildWindow();
    });
}

void TReminderManager::Guarded(const std::function<void()> &AStep)
{
    try {
        AStep();
    } catch (...) {
        qCWarning(lcReminders) << "A pass over the reminders failed:" << ExceptionText(std::current_exception());
    }
}

void TReminderManager::Refresh()
{
    if (!FReminderDataSet) {
        if (FFileOpen)
            RebuildWindow();
        return;
    }
    IDataSetSourcePtr rows = TReminderGateway::FindRemindsInRange(FRemindMaxDateTime);
    FReminderDataSet->ReplaceRows(rows, Now(), FActive);
}

void TReminderManager::FollowRunningTransaction()
{
    if (FFollowingTransaction || !FFileOpen)
        return;
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    TkwConnectionBase *conn = file ? file->Conn() : nullptr;
    if (!conn)
        return;
    const QPointer<TReminderManager> self(this);
    FFollowingTransaction = conn->CallWhenTransactionEnds([self](bool ARolledBack) {
        if (self)
            self->RunningTransactionEnded(ARolledBack);
    });
}

void TReminderManager::RunningTransactionEnded(bool ARolledBack)
{
    FFollowingTransaction = false;
    if (ARolledBack && FFileOpen)
        Guarded([this] { Refresh(); });
}

void TReminderManager::Tick()
{
    const TDateTime now = Now();
    if (!FFileOpen) {
        FRemindMaxDateTime = now - 1;
        return;
    }
    // The timer's slot: a failure is logged, the next tick tries again.
    Guarded([this, now] {
        if (FReminderDataSet && now >= FRemindMinDateTime && now <= FRemindMaxDateTime)
            Scan();
        else
            RebuildWindow();
    });
}

void TReminderManager::RebuildWindow()
{
    const TDateTime now = Now();
    FRemindMinDateTime = now;
    FRemindMaxDateTime = now + RemindWindowDays;
    IDataSetSourcePtr rows;
    try {
        rows = TReminderGateway::FindRemindsInRange(FRemindMaxDateTime);
    } catch (...) {
        // The next tick builds the window again.
        FRemindMaxDateTime = now - 1;
        throw;
    }
    const bool hadRows = FReminderDataSet != nullptr;
    FReminderDataSet.reset();
    FReminderDataSet = std::make_unique<TReminderDataSet>(this, rows);
    if (hadRows)
        NotifyClearAll();
    Scan();
}

void TReminderManager::Scan()
{
    if (FActive && FReminderDataSet)
        FReminderDataSet->Scan(Now());
}

bool TReminderManager::IsDue(TDateTime ARemindTime, TDateTime ANow)
{
    return ARemindTime <= ANow - TimerIntervalOnDay + CDueTolerance;
}

void TReminderManager::SetClock(TClock AClock)
{
    g_reminderClock = std::move(AClock);
}

TDateTime TReminderManager::Now()
{
    return g_reminderClock ? g_reminderClock() : TDateTimeConv::Now();
}

QString TReminderManager::ReminderEventName(const QString &AUserName)
{
    return QStringLiteral("Reminder-") + AUserName.toUpper();
}

void TReminderManager::DBFileOpened(TVxDBFileBase *ADBFile)
{
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    FActive = false;
    FFileOpen = true;
    FFollowingTransaction = false;
    // A file whose reminders cannot be read still opens: the next tick tries
    // again.
    Guarded([this] { RebuildWindow(); });
    FTimer.start();
    SetServerEventRegistered(ADBFile, true);
}

void TReminderManager::DBFileClosed(TVxDBFileBase *ADBFile)
{
    if (!ADBFile || ADBFile != TVxDBFileBase::Sole(false))
        return;
    FTimer.stop();
    SetServerEventRegistered(ADBFile, false);
    FFileOpen = false;
    FActive = false;
    FFollowingTransaction = false;
    NotifyClearAll();
    FReminderDataSet.reset();
    FRemindMaxDateTime = Now() - 1;
}

void TReminderManager::SetServerEventRegistered(TVxDBFileBase *ADBFile, bool ARegistered)
{
    const TDBEventHandler handler(this, &TReminderManager::ServerEventAlert);
    if (FEventAlerter) {
        // What was registered before goes first: a file is never registered
        // twice.
        IDBEventAlerterPtr alerter = std::move(FEventAlerter);
        FEventAlerter.reset();
        alerter->UnRegisterEvents({FEventName}, handler);
    }
    if (!ARegistered || !ADBFile)
        return;
    TkwConnectionBase *conn = ADBFile->Conn();
    IDBEventAlerterPtr alerter = conn ? conn->EventAlerter() : nullptr;
    TUser *user = ADBFile->LoginUser();
    if (!alerter || !user)
        return;
    const QString eventName = ReminderEventName(user->GetName());
    try {
        alerter->RegisterEvents({eventName}, handler);
    } catch (...) {
        // Other users' changes then show at the next rebuild of the window.
        qCWarning(lcReminders) << "The reminder event could not be registered:"
                               << ExceptionText(std::current_exception());
        return;
    }
    FEventAlerter = alerter;
    FEventName = eventName;
}

void TReminderManager::ServerEventAlert()
{
    Refresh();
}

void TReminderManager::NotifyListeners(const std::function<void(IReminderManagerListener *)> &ACall)
{
    const qsizetype told = FListeners.size();
    for (qsizetype i = 0; i < told && i < FListeners.size(); ++i)
        ACall(FListeners.at(i));
}

void TReminderManager::BeginPass()
{
    NotifyListeners([](IReminderManagerListener *AListener) { AListener->BeginProcessReminding(); });
}

void TReminderManager::EndPass()
{
    NotifyListeners([](IReminderManagerListener *AListener) { AListener->EndProcessReminding(); });
}

void TReminderManager::NotifyAdd(TReminder *AReminder)
{
    NotifyListeners([AReminder](IReminderManagerListener *AListener) { AListener->AddReminding(AReminder); });
}

void TReminderManager::NotifyRemove(TReminder *AReminder)
{
    NotifyListeners([AReminder](IReminderManagerListener *AListener) { AListener->RemoveReminding(AReminder); });
}

void TReminderManager::NotifyUpdate(TReminder *AReminder)
{
    NotifyListeners([AReminder](IReminderManagerListener *AListener) { AListener->UpdateReminding(AReminder); });
}

void TReminderManager::NotifyClearAll()
{
    NotifyListeners([](IReminderManagerListener *AListener) { AListener->ClearAllReminding(); });
}
