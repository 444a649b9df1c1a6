// The calendar page's commands on the current record: attachments and file
// links (of an occurrence's changed copy when it has one), categories,
// related contacts and owning groups.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "editors/SelectContactsForm.h"
#include "foundation/data/DBUtils.h"
#include "foundation/attachments/KwAttachmentListEx.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "records/core/InfoObjectServices.h"
#include "records/users/UserRights.h"
#include "ui/folders/SelectCategoriesForm.h"
#include "ui/folders/SelectFoldersForm.h"

#include <QtGui/QAction>

void TCalendarForm::ConnectRecordCommands()
{
    connect(actEventAttachFile, &QAction::triggered, this, [this] { EventAttachFile(); });
    connect(actEventAddLinkToFile, &QAction::triggered, this, [this] { EventAddLinkToFile(); });
    connect(actEventCategories, &QAction::triggered, this, [this] { EventCategories(); });
    connect(actEventContacts, &QAction::triggered, this, [this] { EventContacts(); });
    connect(actEventFolders, &QAction::triggered, this, [this] { EventFolders(); });
}

// Like NewEventOfFirstSelectedItem, but it also runs the deleted-by-other-user check. It returns
// null when any step fails, and the caller owns the result.
std::unique_ptr<TEvent> TCalendarForm::CreateCurrEventForCommand()
{
    if (!FVxCxSchedulerStorage || schdlrMain->SelectedEventCount() == 0 || !CheckDeletedByOtherUser())
        return nullptr;
    const int eventID = FVxCxSchedulerStorage->GetEventID(schdlrMain->SelectedEvents(0));
    if (eventID == NullID)
        return nullptr;
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(eventID);
    if (event->IsNew())
        return nullptr;
    return event;
}

// If the selected occurrence has a changed copy, its attachment string is edited as a list. A
// negative result from AddAttachments cancels, and an unchanged string saves nothing. Otherwise
// the event's own insert dialogs run, and the event is saved only when they report a change.
void TCalendarForm::AddAttachmentsToCurrEvent(bool ALink)
{
    std::unique_ptr<TEvent> event = CreateCurrEventForCommand();
    if (!event || !TUserRights::CanEditInfoObject(event.get(), true))
        return;
    const TDateTime scheduledTime = GetSelectedEventScheduledTime();
    // A null scheduled time, or no changed copy at that time, sends the files to the event itself.
    if (!TDBUtils::IsNullDateTime(scheduledTime) && event->ContainsSpecialItem(scheduledTime)) {
        // The occurrence changed on its own: the files go to its copy.
        TkwAttachmentListEx list;
        list.SetAsString(event->GetSpecialItem(scheduledTime)->GetAttachments());
        const QString before = list.GetAsString();
        if (TInfoObjectServices::AddAttachments(list, ALink) < 0)
            return;
        const QString after = list.GetAsString();
        if (after == before)
            return;
        // Edit mode is entered before the changed copy is fetched for writing.
        event->EnsureEditMode();
        event->EditSpecialItem(scheduledTime)->SetAttachments(after);
        event->Save();
        return;
    }
    if (ALink ? event->InsertLinkToFile() : event->InsertAttachFile())
        event->Save();
}

void TCalendarForm::EventAttachFile()
{
    AddAttachmentsToCurrEvent(false);
}

void TCalendarForm::EventAddLinkToFile()
{
    AddAttachmentsToCurrEvent(true);
}

// The event is saved only when the dialog returns true; the same holds for contacts and folders
// below.
void TCalendarForm::EventCategories()
{
    std::unique_ptr<TEvent> event = CreateCurrEventForCommand();
    if (event && TSelectCategoriesForm::Execute(event.get(), TUIUtils::MainForm()))
        event->Save();
}

void TCalendarForm::EventContacts()
{
    std::unique_ptr<TEvent> event = CreateCurrEventForCommand();
    if (event && TSelectContactsForm::Execute(event.get(), TUIUtils::MainForm()))
        event->Save();
}

void TCalendarForm::EventFolders()
{
    std::unique_ptr<TEvent> event = CreateCurrEventForCommand();
    if (event && TSelectFoldersForm::Execute(event.get(), TUIUtils::MainForm()))
        event->Save();
}
