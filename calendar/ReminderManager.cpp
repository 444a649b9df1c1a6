#include "calendar/ReminderManager.h"

#include "calendar/reminders/ReminderManagerListener.h"

namespace {
TReminderManager::TClock g_reminderClock;
} // namespace

TReminderManager::TReminderManager()
{
    FTimer.setInterval(TimerInterval);
    connect(&FTimer, &QTimer::timeout, this, &TReminderManager::Tick);
}

TReminderManager::~TReminderManager() = default;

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
}

void TReminderManager::Refresh()
{
}

void TReminderManager::Tick()
{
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
    (void)ADBFile;
}

void TReminderManager::DBFileClosed(TVxDBFileBase *ADBFile)
{
    (void)ADBFile;
}
