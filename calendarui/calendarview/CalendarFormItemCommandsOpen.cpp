// The calendar page's opening of items: an event, the series of an
// occurrence or the occurrence itself, and the double click.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "calendarui/eventeditors/EditEventKind.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"
#include "editors/EditInfoBaseForm.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "shell/InfoClassOf.h"

#include <QtCore/QVariant>

// Turns an EAbort from the storage's check into false; any other exception passes through. Callers
// stop when it returns false.
bool TCalendarForm::CheckDeletedByOtherUser()
{
    try {
        FVxCxSchedulerStorage->CheckIfRecordsDeletedByOtherUser();
    } catch (const EAbort &) {
        return false;
    }
    return true;
}

// A plain event, or oimSeries, opens the whole event. For an occurrence, oimAsk asks the user. Any
// other mode keeps the default eekEventItem and opens that occurrence, identified by its scheduled
// time passed as the extra argument.
void TCalendarForm::OpenItem(TcxSchedulerEvent *AItem, TOpenItemMode AMode)
{
    const int eventID = FVxCxSchedulerStorage->GetEventID(AItem);
    if (eventID == NullID)
        return;
    const TInfoObjectClass &eventClass = *InfoClassOf<TEvent>();
    const TDateTime scheduledTime = FVxCxSchedulerStorage->GetScheduledTime(AItem);
    const bool occurrence = FVxCxSchedulerStorage->IsRecurrenceEvent(AItem);
    if (!occurrence || AMode == oimSeries) {
        TEditInfoBaseForm::ExecuteForEdit(nullptr, eventClass, eventID, NullID);
        return;
    }
    TEditEventKind kind = eekEventItem;
    if (AMode == oimAsk) {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(eventID);
        if (event->IsNew())
            return;
        if (!TQueryEditEventKindForm::Execute(event->GetDisplayName(), kind, this))
            return;
    }
    if (kind == eekEvent)
        TEditInfoBaseForm::ExecuteForEdit(nullptr, eventClass, eventID, NullID);
    else
        TEditInfoBaseForm::ExecuteForEdit(nullptr, eventClass, eventID, NullID, QVariant(scheduledTime));
}

// Modes other than oimAsk only apply to occurrences; plain events in the selection are skipped.
void TCalendarForm::OpenSelectedItems(TOpenItemMode AMode)
{
    if (schdlrMain->SelectedEventCount() == 0 || !CheckDeletedByOtherUser())
        return;
    // The editors may change the storage: open by a copy of the selection,
    // skipping items gone meanwhile.
    const QList<qint64> ids = [this] {
        QList<qint64> result;
        for (TcxSchedulerEvent *item : schdlrMain->SelectedEventList())
            result << item->ID();
        return result;
    }();
    for (qint64 id : ids) {
        // The storage and the item are looked up again on each pass, so an item removed by an
        // earlier editor is skipped.
        TcxSchedulerStorage *storage = FVxCxSchedulerStorage ? FVxCxSchedulerStorage->Storage() : nullptr;
        TcxSchedulerEvent *item = storage ? storage->FindEventByID(id) : nullptr;
        if (!item)
            continue;
        if (AMode != oimAsk && !FVxCxSchedulerStorage->IsRecurrenceEvent(item))
            continue;
        OpenItem(item, AMode);
    }
}

// A double click on an empty time cell creates a normal event; a click on anything else that is
// not an event does nothing.
void TCalendarForm::SchedulerDblClick(const TcxSchedulerHitTest &AHit)
{
    if (!AHit.HitAtEvent()) {
        if (AHit.HitAtTime())
            NewEvent();
        return;
    }
    if (!CheckDeletedByOtherUser())
        return;
    OpenItem(AHit.Event, oimAsk);
}
