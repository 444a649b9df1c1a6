/*
 * Keeps one process-wide updater, made on the first Register and freed when Unregister removes the
 * last list. Its Pass walks the registered lists and updates those with AutoUpdate set; the timer,
 * an application event filter that catches a menu's show event, and RunPass all call it.
 * g_timerWanted outlives the updater, so a SetTimerActive(false) given before the first list
 * registers still holds when the timer is made.
 */
#include "platform/bars/BarIdleUpdate.h"

#include "platform/bars/BarActionList.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

namespace {
TBarIdleUpdate *g_updater = nullptr;
bool g_timerWanted = true;
} // namespace

TBarIdleUpdate::TBarIdleUpdate()
{
    FTimer.setInterval(TBarActionList::UpdateInterval);
    connect(&FTimer, &QTimer::timeout, this, &TBarIdleUpdate::Pass);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        if (g_timerWanted)
            FTimer.start();
    }
}

TBarIdleUpdate::~TBarIdleUpdate()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void TBarIdleUpdate::Register(TBarActionList *AList)
{
    if (!g_updater)
        g_updater = new TBarIdleUpdate();
    if (!g_updater->FLists.contains(AList))
        g_updater->FLists.append(AList);
}

void TBarIdleUpdate::Unregister(TBarActionList *AList)
{
    if (!g_updater)
        return;
    g_updater->FLists.removeAll(AList);
    if (g_updater->FLists.isEmpty()) {
        // Possibly inside its own pass: stop it now, free it later.
        TBarIdleUpdate *updater = g_updater;
        g_updater = nullptr;
        updater->FTimer.stop();
        updater->FLists.clear();
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeEventFilter(updater);
        // Deleting now would free the object whose Pass is still on the stack; deleteLater waits
        // until control is back in the event loop.
        if (updater->FInPass)
            updater->deleteLater();
        else
            delete updater;
    }
}

void TBarIdleUpdate::RunPass()
{
    if (g_updater)
        g_updater->Pass();
}

void TBarIdleUpdate::SetTimerActive(bool AActive)
{
    g_timerWanted = AActive;
    if (!g_updater || !QCoreApplication::instance())
        return;
    if (AActive)
        g_updater->FTimer.start();
    else
        g_updater->FTimer.stop();
}

bool TBarIdleUpdate::TimerActive()
{
    // Without an updater there is no timer, so the wanted state is answered instead.
    return g_updater ? g_updater->FTimer.isActive() : g_timerWanted;
}

bool TBarIdleUpdate::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Show && qobject_cast<QMenu *>(AWatched))
        Pass();
    // Returning false lets the menu's show event carry on as usual.
    return false;
}

void TBarIdleUpdate::Pass()
{
    // A pass started inside another, for example by a menu shown from a handler, is dropped.
    if (FInPass)
        return;
    FInPass = true;
    // A handler may free a list (a window closes): walk a snapshot and skip
    // the lists that left.
    const QList<TBarActionList *> lists = FLists;
    for (TBarActionList *list : lists) {
        if (!FLists.contains(list))
            continue;
        if (list->AutoUpdate())
            list->UpdateActions();
        if (g_updater != this)
            break;  // the last list went away
    }
    FInPass = false;
}
