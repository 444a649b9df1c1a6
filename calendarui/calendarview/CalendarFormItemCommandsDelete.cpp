// The calendar page's deleting of items: a one-off event after the
// confirmation, an occurrence or the whole series after the question, the
// bridge reloading what went instead of following the notifications.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarview/ReloadEventParas.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "datafile/services/VxOpPrompts.h"
#include "editors/EditInfoFormRegistry.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "records/users/UserRights.h"

void TCalendarForm::DeleteSelectedItems()
{
    if (!FVxCxSchedulerStorage || schdlrMain->SelectedEventCount() == 0 || !CheckDeletedByOtherUser())
        return;
    // The questions may let the storage change: work on the identities.
    struct TItemIdentity
    {
        int EventID;
        TDateTime ScheduledTime;
        bool Occurrence;
    };
    QList<TItemIdentity> items;
    for (TcxSchedulerEvent *item : schdlrMain->SelectedEventList()) {
        const int eventID = FVxCxSchedulerStorage->GetEventID(item);
        if (eventID != NullID)
            items.append({eventID, FVxCxSchedulerStorage->GetScheduledTime(item),
                          FVxCxSchedulerStorage->IsRecurrenceEvent(item)});
    }

    TVxCxSchedulerStorage *storage = FVxCxSchedulerStorage.get();
    TReloadEventParas paras;
    storage->DisableObserveDomainObject();
    const auto finish = [storage, &paras] {
        storage->ReloadEvent(paras);
        storage->EnableObserveDomainObject();
    };
    try {
        for (const TItemIdentity &item : items)
            DeleteItem(item.EventID, item.ScheduledTime, item.Occurrence, paras);
    } catch (...) {
        // What was deleted before the failure leaves the view all the same.
        finish();
        throw;
    }
    finish();
}

void TCalendarForm::DeleteItem(int AEventID, TDateTime AScheduledTime, bool AOccurrence, TReloadEventParas &AParas)
{
    // Gone meanwhile, or its series deleted with an earlier item.
    if (AParas.RequireUnload(AEventID, AScheduledTime)
        || !TVxDataGateway::ContainsDomainObject(TEvent::ClassType(), AEventID))
        return;
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(AEventID);
    if (event->IsNew() || event->DeletedFlag())
        return;
    if (!TUserRights::CanDeleteInfoObject(event.get(), true))
        return;
    // The event's open editors ask about their unsaved changes before it
    // goes, the bridge following what one saves; the event is read again
    // after them.
    const auto editorsLetGo = [this, &event, AEventID] {
        FVxCxSchedulerStorage->EnableObserveDomainObject();
        const bool agreed = TEditInfoFormRegistry::Sole()->CloseInfosQuery(event->InfoTypeID(), {AEventID});
        FVxCxSchedulerStorage->DisableObserveDomainObject();
        if (!agreed)
            return false;
        event = TDomainObject::New<TEvent>(AEventID);
        return !event->IsNew() && !event->DeletedFlag();
    };
    if (AOccurrence) {
        TDeleteEventKind kind = dekEventItem;
        if (!TQueryDeleteEventKindForm::Execute(event->GetDisplayName(), kind, this))
            return;
        if (kind == dekEventItem) {
            event->DeleteItem(AScheduledTime);
            event->Save();
            AParas.UnloadOneOccurrenceOfEvent(AEventID, AScheduledTime);
        } else if (editorsLetGo()) {
            event->Delete();
            AParas.UnloadAllOccurrencesOfEvent(AEventID);
        }
        return;
    }
    if (!editorsLetGo() || !TVxOpPrompts::ConfirmDeleteEventInCalendar(event->GetDisplayName(), this))
        return;
    event->Delete();
    AParas.UnloadAllOccurrencesOfEvent(AEventID);
}
