// The calendar page's context menus: the free-space menu, the item menu with
// its label, importance, attachment and filter sub-menus (their managers
// made on the first popup), the popup rules and the user's editing right.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarmenus/AttachmentMenuManager.h"
#include "calendarui/calendarmenus/EventLabelMenuManager.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "ui/priority/PriorityMenuManager.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace {
// Category for the warnings logged when a sub-menu manager cannot be built.
Q_LOGGING_CATEGORY(lcCalendarMenus, "qab.calendar.menus")
} // namespace

void TCalendarForm::CreateSubMenus()
{
    const auto subMenu = [this](const char *AName, const QString &ATitle) {
        // Owned by the page, so that the managers' dialogs get the page's
        // window as their owner.
        auto *menu = new QMenu(ATitle, this);
        menu->setObjectName(QString::fromLatin1(AName));
        return menu;
    };
    siEventLabel = subMenu("siEventLabel", QStringLiteral("&Label"));
    siEventImportance = subMenu("siEventImportance", QStringLiteral("&Importance"));
    siEventPriority = subMenu("siEventPriority", QStringLiteral("&Priority"));
    siViewAttachment = subMenu("siViewAttachment", QStringLiteral("&View Attachment"));
    siFilter = subMenu("siFilter", QStringLiteral("Filter"));
    // The priority sub-menu starts hidden, and pmEventPopup hides it again on every popup.
    siEventPriority->menuAction()->setVisible(false);
}

void TCalendarForm::CreateMenus()
{
    // The sub-menus must exist before the menus add them; siFilter is the same QMenu in both
    // pmContent and pmEvent.
    CreateSubMenus();

    pmContent = new QMenu(this);
    pmContent->setObjectName(QStringLiteral("pmContent"));
    // The New actions are the same QAction objects in pmContent and pmTimeRuler, so one visibility
    // change, such as ApplyEditRights, affects both menus.
    pmContent->addActions({actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent, actNewTask, actNewDiary});
    pmContent->addSeparator();
    pmContent->addAction(actEventPaste);
    pmContent->addSeparator();
    pmContent->addActions({actGotoToday, actGotoDate, actGotoThisDay});
    pmContent->addSeparator();
    pmContent->addActions({actGotoPreviousDay, actGotoNextDay, actGotoPreviousWeek, actGotoNextWeek,
                           actGotoPreviousMonth, actGotoNextMonth});
    pmContent->addSeparator();
    pmContent->addMenu(siFilter);
    // The popup handlers run on aboutToShow, so visibility and enabled states are set just before
    // the menu appears.
    connect(pmContent, &QMenu::aboutToShow, this, &TCalendarForm::pmContentPopup);

    pmEvent = new QMenu(this);
    pmEvent->setObjectName(QStringLiteral("pmEvent"));
    pmEvent->addActions({actEventOpen, actEventOpenSeries, actEventOpenThisOccurence, actEventDelete});
    pmEvent->addSeparator();
    pmEvent->addActions({actEventCut, actEventCopy});
    pmEvent->addSeparator();
    pmEvent->addMenu(siEventLabel);
    pmEvent->addMenu(siEventImportance);
    pmEvent->addMenu(siEventPriority);
    pmEvent->addSeparator();
    pmEvent->addActions({actEventAttachFile, actEventAddLinkToFile});
    pmEvent->addMenu(siViewAttachment);
    pmEvent->addSeparator();
    pmEvent->addActions({actEventContacts, actEventFolders, actEventCategories});
    pmEvent->addSeparator();
    pmEvent->addMenu(siFilter);
    connect(pmEvent, &QMenu::aboutToShow, this, &TCalendarForm::pmEventPopup);

    pmTimeRuler = new QMenu(this);
    pmTimeRuler->setObjectName(QStringLiteral("pmTimeRuler"));
    pmTimeRuler->addActions({actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent});
    pmTimeRuler->addSeparator();
    pmTimeRuler->addActions(TimeScaleActions);
    connect(pmTimeRuler, &QMenu::aboutToShow, this, &TCalendarForm::pmTimeRulerPopup);

    // The menu hooks ignore the hit test and open their menu at the given position; only the
    // double-click hook passes the hit on.
    schdlrMain->OnContentPopupMenu = [this](TcxScheduler *, const TcxSchedulerHitTest &, const QPoint &APos) {
        pmContent->popup(APos);
    };
    schdlrMain->OnEventPopupMenu = [this](TcxScheduler *, const TcxSchedulerHitTest &, const QPoint &APos) {
        pmEvent->popup(APos);
    };
    schdlrMain->OnDblClick = [this](TcxScheduler *, const TcxSchedulerHitTest &AHit) { SchedulerDblClick(AHit); };
    schdlrMain->OnTimeRulerPopupMenu = [this](TcxScheduler *, const TcxSchedulerHitTest &, const QPoint &APos) {
        pmTimeRuler->popup(APos);
    };
}

// Only EAbort is swallowed; any other exception reaches the caller.
void TCalendarForm::RunStoppable(const std::function<void()> &AApply)
{
    try {
        AApply();
    } catch (const EAbort &) {
        // The deleted check told the user already.
    }
}

void TCalendarForm::CreateEventMenuManagers()
{
    // The current record, read after the check for events another user
    // deleted when the managers are about to change it; the first selected
    // item's scheduled time names the occurrence.
    const auto current = [this](bool ACheckDeleted) -> TInfoObject * {
        // The deleted check runs only when asked and only while the bridge exists;
        // GetCurrInfoObject then reads the record afresh and yields nullptr if the event is gone.
        if (ACheckDeleted && FVxCxSchedulerStorage)
            FVxCxSchedulerStorage->CheckIfRecordsDeletedByOtherUser();
        return GetCurrInfoObject();
    };
    // The flag is ignored; the list always holds one entry, which is the null date-time for a
    // one-off event or when nothing is selected.
    const auto scheduledTimes = [this](bool) { return QList<TDateTime>{GetSelectedEventScheduledTime()}; };
    try {
        // Each manager is made only while absent, so after an exception the managers already built
        // stay, and the next popup retries only the missing ones.
        if (!FEventLabelMenuManager)
            FEventLabelMenuManager = TEventLabelMenuManager::CreateForSetLabel(
                {siEventLabel}, scheduledTimes, &TCalendarForm::RunStoppable, true,
                [current](bool ACheckDeleted, TLabelMenuSelection &ASelection) {
                    // Without a current record, the selection is left as the manager passed it.
                    if (TInfoObject *record = current(ACheckDeleted)) {
                        ASelection.AreObjects = true;
                        ASelection.InfoClass = InfoClassOf<TEvent>();
                        ASelection.Objects = {record};
                    }
                });
        if (!FPriorityMenuManager)
            FPriorityMenuManager = std::make_unique<TPriorityMenuManager>(
                QList<QMenu *>{siEventImportance, siEventPriority},
                [current](TPrioritySelection &ASelection, bool AForExecution) {
                    if (TInfoObject *record = current(AForExecution)) {
                        ASelection.AreObjects = true;
                        ASelection.InfoClass = InfoClassOf<TEvent>();
                        ASelection.Objects = {record};
                    }
                },
                true, &TCalendarForm::RunStoppable, scheduledTimes);
        // The attachment manager receives callbacks rather than values, so the time and the record
        // are read whenever it calls them.
        if (!FAttachmentMenuManager)
            FAttachmentMenuManager = std::make_unique<TAttachmentMenuManager>(
                QList<QMenu *>{siViewAttachment}, [this] { return GetSelectedEventScheduledTime(); },
                [this] { return GetCurrInfoObject(); });
    } catch (const Exception &AError) {
        // The menu opens without the sub-menus' items; the next popup tries
        // again.
        qCWarning(lcCalendarMenus).noquote() << "The item menu's sub-menus were not built:" << AError.Message();
    }
}

void TCalendarForm::CreateFilterMenuManager()
{
    // The filter manager is built once; later popups return here.
    if (FFilterEventLabelMenuManager)
        return;
    try {
        FFilterEventLabelMenuManager = TEventLabelMenuManager::CreateForSelectLabels({siFilter});
    } catch (const Exception &AError) {
        qCWarning(lcCalendarMenus).noquote() << "The filter menu was not built:" << AError.Message();
    }
}

void TCalendarForm::FreeMenuManagers()
{
    // FSelectedEvent goes last, after the managers whose callbacks hand out pointers to it.
    FEventLabelMenuManager.reset();
    FPriorityMenuManager.reset();
    FAttachmentMenuManager.reset();
    FFilterEventLabelMenuManager.reset();
    FSelectedEvent.reset();
}

void TCalendarForm::ApplyEditRights()
{
    // This runs at the end of both popups, so the editing right overrides any visibility the popup
    // has just set, such as a Paste made visible.
    TUserRights::SetActionsVisible({actNewEvent, actNewWholeDayEvent, actNewRecurrenceEvent, actEventDelete,
                                    actEventAttachFile, actEventAddLinkToFile, actEventCategories, actEventContacts,
                                    actEventFolders, actEventCut, actEventCopy, actEventPaste},
                                   TUserRights::CanEditData(), true);
}

TInfoObject *TCalendarForm::GetCurrInfoObject()
{
    // The previous record is released first, so a pointer from an earlier call is invalid after
    // any later call, including one that returns nullptr.
    FSelectedEvent.reset();
    if (!FVxCxSchedulerStorage || schdlrMain->SelectedEventCount() == 0)
        return nullptr;
    // Only the first selected item counts, even when several are selected.
    const int eventID = FVxCxSchedulerStorage->GetEventID(schdlrMain->SelectedEvents(0));
    if (eventID == NullID)
        return nullptr;
    // IsNew being true means no stored event has that ID, so the record is dropped and nullptr is
    // returned.
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(eventID);
    if (event->IsNew())
        return nullptr;
    FSelectedEvent = std::move(event);
    return FSelectedEvent.get();
}

TDateTime TCalendarForm::GetSelectedEventScheduledTime() const
{
    if (!FVxCxSchedulerStorage || schdlrMain->SelectedEventCount() == 0)
        return NullDateTime;
    return FVxCxSchedulerStorage->GetScheduledTime(schdlrMain->SelectedEvents(0));
}

void TCalendarForm::pmContentPopup()
{
    CreateFilterMenuManager();
    // Go to This Day is hidden in day view and shown in every other kind.
    actGotoThisDay->setVisible(FCalendarViewKind != cvkDay);
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool del = false;
    bool selectAll = false;
    // Only the paste state is used; it both enables and shows Paste.
    GetEditState(cut, copy, paste, del, selectAll);
    actEventPaste->setEnabled(paste);
    actEventPaste->setVisible(paste);
    ApplyEditRights();
}

void TCalendarForm::pmEventPopup()
{
    // The managers are made on the first item popup, and after a failure they are retried on each
    // later popup.
    CreateEventMenuManagers();
    CreateFilterMenuManager();

    const QList<TcxSchedulerEvent *> &selected = schdlrMain->SelectedEventList();
    const bool selection = !selected.isEmpty();
    bool anyOccurrence = false;
    // One occurrence anywhere in the selection switches to the Series and This Occurrence pair and
    // hides Open; without the bridge, nothing counts as an occurrence.
    for (TcxSchedulerEvent *item : selected)
        anyOccurrence = anyOccurrence || (FVxCxSchedulerStorage && FVxCxSchedulerStorage->IsRecurrenceEvent(item));
    actEventOpenSeries->setVisible(anyOccurrence);
    actEventOpenThisOccurence->setVisible(anyOccurrence);
    actEventOpen->setVisible(!anyOccurrence);
    // Open and Delete are enabled only while at least one item is selected.
    actEventOpen->setEnabled(selection);
    actEventDelete->setEnabled(selection);

    // The attachment sub-menu follows the first selected item's flag; selection is tested first,
    // so first() is never called on an empty list.
    siViewAttachment->menuAction()->setVisible(selection && FVxCxSchedulerStorage
                                               && FVxCxSchedulerStorage->GetAttachmentFlag(selected.first()));
    siEventImportance->menuAction()->setVisible(true);
    siEventPriority->menuAction()->setVisible(false);

    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool del = false;
    bool selectAll = false;
    GetEditState(cut, copy, paste, del, selectAll);
    // Cut and Copy are shown only when enabled, so entries that cannot run drop out of the menu.
    actEventCut->setEnabled(cut);
    actEventCut->setVisible(cut);
    actEventCopy->setEnabled(copy);
    actEventCopy->setVisible(copy);
    ApplyEditRights();
}
