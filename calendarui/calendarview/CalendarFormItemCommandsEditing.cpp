// The calendar page's answers to editing in the control: the delete and
// clipboard actions wired, captions typed into items, items dragged,
// resized or copied by a Ctrl-drag, each written back to its event.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/data/KwDataChecker.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/SchedulerTypes.h"
#include "records/users/UserRights.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>

namespace {

// Label IDs of the contacts' birthday and anniversary events, whose
// captions are built from the contact.
constexpr int CCalendarBirthdayLabelID = 9;
constexpr int CCalendarAnniversaryLabelID = 10;

// True only when the time of day is zero: 4 May 00:00 gives true, 4 May 08:00 gives false. Both
// ends at midnight make an item whole-day.
bool CalendarItemAtMidnight(TDateTime AValue)
{
    return TDateUtils::SameDateTime(AValue, TDateUtils::DateOf(AValue));
}

// Saves the record when its checks pass (a failing check shows its message).
void CalendarItemSaveChecked(TDomainObject &AObject)
{
    if (TkwDataChecker::Check([&AObject] { AObject.CheckForSave(); }))
        AObject.Save();
}

} // namespace

// The actions are visible only when the user may edit data. The hooks send the control's delete,
// caption and move requests to this form's handlers.
void TCalendarForm::InitItemEditingCommands()
{
    connect(actEventDelete, &QAction::triggered, this, [this] { DeleteSelectedItems(); });
    connect(actEventCut, &QAction::triggered, this, [this] { Cut(); });
    connect(actEventCopy, &QAction::triggered, this, [this] { Copy(); });
    connect(actEventPaste, &QAction::triggered, this, [this] { Paste(); });
    TUserRights::SetActionsVisible({actEventDelete, actEventCut, actEventCopy, actEventPaste},
                                   TUserRights::CanEditData(), true);

    // The control deletes, renames, moves and sizes nothing itself: the
    // page decides and writes to the events.
    schdlrMain->OnDeleteEvents = [this](TcxScheduler *) {
        if (schdlrMain->SelectedEventCount() > 0)
            DeleteSelectedItems();
    };
    schdlrMain->OnBeforeEditing = [this](TcxScheduler *, TcxSchedulerEvent *AItem) {
        return SchedulerBeforeEditing(AItem);
    };
    schdlrMain->OnAfterEditing = [this](TcxScheduler *, TcxSchedulerEvent *AItem, const QString &AText) {
        SchedulerAfterEditing(AItem, AText);
    };
    schdlrMain->OnBeforeDragEvent = [this](TcxScheduler *, TcxSchedulerEvent *AItem) {
        return SchedulerBeforeDragOrSizing(AItem);
    };
    // Sizing uses the same guard as dragging, so both refuse occurrences and both record
    // FDragingEvent.
    schdlrMain->OnBeforeSizingEvent = schdlrMain->OnBeforeDragEvent;
    schdlrMain->OnEndDrag = [this](TcxScheduler *, const TcxSchedulerMoveResult &AResult) {
        SchedulerEndMove(AResult, true);
    };
    // Passing false means a resize is never treated as a copy, even when AResult.Copy is set.
    schdlrMain->OnEndSizing = [this](TcxScheduler *, const TcxSchedulerMoveResult &AResult) {
        SchedulerEndMove(AResult, false);
    };
}

// --- Writing an item back

void TCalendarForm::WriteItemToEvent(TcxSchedulerEvent *AItem)
{
    const int eventID = FVxCxSchedulerStorage->GetEventID(AItem);
    if (eventID == NullID)
        return;
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(eventID);
    if (event->IsNew())
        return;
    if (FVxCxSchedulerStorage->IsRecurrenceEvent(AItem)) {
        // An occurrence keeps its own caption in its changed copy.
        TEventItem *copy = event->EditSpecialItem(FVxCxSchedulerStorage->GetScheduledTime(AItem));
        // With no changed copy to edit, nothing is written or saved.
        if (!copy)
            return;
        copy->SetContent(AItem->Caption());
    } else {
        event->SetContent(AItem->Caption());
        event->SetStartTime(AItem->Start());
        event->SetEndTime(AItem->Finish());
        event->SetWholeDayFlag(CalendarItemAtMidnight(AItem->Start()) && CalendarItemAtMidnight(AItem->Finish()));
    }
    CalendarItemSaveChecked(*event);
}

// --- In-place captions

bool TCalendarForm::SchedulerBeforeEditing(TcxSchedulerEvent *AItem)
{
    // Returning false keeps the caption read-only. That happens with no item or ID, for birthday
    // and anniversary items, after a failed deleted-by-other-user check, or without edit rights.
    if (!FVxCxSchedulerStorage || !AItem)
        return false;
    const int eventID = FVxCxSchedulerStorage->GetEventID(AItem);
    if (eventID == NullID)
        return false;
    const int labelID = FVxCxSchedulerStorage->GetLabelID(AItem);
    if (labelID == CCalendarBirthdayLabelID || labelID == CCalendarAnniversaryLabelID)
        return false;
    if (!CheckDeletedByOtherUser())
        return false;
    return TUserRights::CanEditInfoObject(TEvent::ClassType(), eventID, false);
}

void TCalendarForm::SchedulerAfterEditing(TcxSchedulerEvent *AItem, const QString &AText)
{
    // FDoingAfterEditing makes a nested call return at once. The scope guard clears it on every
    // exit, including exceptions.
    if (FDoingAfterEditing || !FVxCxSchedulerStorage || !AItem)
        return;
    FDoingAfterEditing = true;
    const auto done = qScopeGuard([this] { FDoingAfterEditing = false; });
    // Only the ID is kept across the check; the item used afterwards is the one the storage finds
    // under that ID, and nothing happens if it is gone.
    const qint64 itemID = AItem->ID();
    if (!CheckDeletedByOtherUser())
        return;
    TVxCxSchedulerStorage *storage = FVxCxSchedulerStorage.get();
    TcxSchedulerEvent *item = storage->Storage()->FindEventByID(itemID);
    if (!item)
        return;
    // The item shows the caption already; the notification of the save
    // would only build it again.
    const QString oldCaption = item->Caption();
    storage->DisableObserveDomainObject();
    // The guard re-enables observation on every exit, including the rethrow below.
    const auto enable = qScopeGuard([storage] { storage->EnableObserveDomainObject(); });
    item->SetCaption(AText);
    try {
        WriteItemToEvent(item);
    } catch (...) {
        // On a failed write the item shows its old caption again before the exception moves on.
        item->SetCaption(oldCaption);
        throw;
    }
}

// --- Dragging and sizing

bool TCalendarForm::SchedulerBeforeDragOrSizing(TcxSchedulerEvent *AItem)
{
    // Clearing first means a refused drag leaves 0, so SchedulerEndMove falls back to the result's
    // event.
    FDragingEvent = 0;
    if (!FVxCxSchedulerStorage || !AItem)
        return false;
    // An occurrence keeps to its rule.
    if (FVxCxSchedulerStorage->IsRecurrenceEvent(AItem))
        return false;
    const int eventID = FVxCxSchedulerStorage->GetEventID(AItem);
    if (eventID == NullID || !TUserRights::CanEditInfoObject(TEvent::ClassType(), eventID, false))
        return false;
    FDragingEvent = AItem->ID();
    return true;
}

void TCalendarForm::SchedulerEndMove(const TcxSchedulerMoveResult &AResult, bool ADrag)
{
    // The ID recorded when the drag began is preferred, then the result's event, else 0. It is
    // reset at once so the next move starts clean.
    const qint64 moved = FDragingEvent ? FDragingEvent : (AResult.Event ? AResult.Event->ID() : 0);
    FDragingEvent = 0;
    if (!AResult.OverView || !FVxCxSchedulerStorage || moved == 0 || !CheckDeletedByOtherUser())
        return;
    TcxSchedulerEvent *item = FVxCxSchedulerStorage->Storage()->FindEventByID(moved);
    if (!item)
        return;
    // Only a drag with Copy set makes a new event; the dragged item itself stays where it was.
    if (ADrag && AResult.Copy) {
        CopyDraggedEvent(item, AResult.NewStart, AResult.NewFinish);
        return;
    }
    item->BeginEditing();
    item->MoveTo(AResult.NewStart, AResult.NewFinish);
    item->EndEditing();
    // Observed: the bridge builds the saved event's items again.
    WriteItemToEvent(item);
}

// The clone is marked new and modified and goes through the paste preparation. Its times are then
// replaced by the drop times, which override any selection-based times BeforePasteEvent set. The
// whole-day flag again follows the midnight rule.
void TCalendarForm::CopyDraggedEvent(TcxSchedulerEvent *AItem, TDateTime AStart, TDateTime AFinish)
{
    const int eventID = FVxCxSchedulerStorage->GetEventID(AItem);
    if (eventID == NullID)
        return;
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(eventID);
    if (event->IsNew())
        return;
    std::unique_ptr<TDomainObject> clone = event->Clone(false);
    auto *copy = dynamic_cast<TEvent *>(clone.get());
    if (!copy)
        return;
    copy->SetAsNew();
    copy->SetModified(true);
    BeforePasteEvent(copy);
    copy->SetStartTime(AStart);
    copy->SetEndTime(AFinish);
    copy->SetWholeDayFlag(CalendarItemAtMidnight(AStart) && CalendarItemAtMidnight(AFinish));
    CalendarItemSaveChecked(*copy);
}
