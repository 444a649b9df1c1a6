// The calendar page's edit commands: cut, copy and paste of events through
// the page's own record clipboard (the task pane's own commands while it
// has the focus), and the re-timing of pasted events.
#include "calendarui/calendarview/CalendarForm.h"

#include "calendar/events/Event.h"
#include "calendarui/calendarview/CalendarClipboard.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/services/VxOpPrompts.h"
#include "editors/EditInfoFormRegistry.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "records/core/PasteInfoObjectMgr.h"
#include "records/users/UserRights.h"
#include "shell/taskpane/CalendarTaskPaneFrame.h"

#include <cmath>

namespace {

// Whole days from one time to another, as the calendar counts them (half a
// millisecond short of a day still counts).
qint64 CalendarPasteWholeDaysBetween(TDateTime AFrom, TDateTime ATo)
{
    // CHalfMillisecond is half a millisecond expressed in days, the unit of TDateTime, so a span
    // such as 2.99999999 days still truncates to 3.
    constexpr double CHalfMillisecond = 0.5 / (24.0 * 60 * 60 * 1000);
    // Because fabs is applied first, the order of the two times does not matter. For example, a
    // span from 5 Mar 00:00 to 7 Mar 00:00 gives 2.0, plus the tolerance, which truncates to 2
    // days.
    return static_cast<qint64>(std::trunc(std::fabs(ATo - AFrom) + CHalfMillisecond));
}

} // namespace

// Returns the shared calendar clipboard. GetEditState calls Sole(false) and checks for null; this
// getter uses the default argument and dereferences the result directly.
TDomainClipboard *TCalendarForm::EventClipboard()
{
    return TCalendarClipboard::Sole()->Clipboard();
}

// A whole-day event moves to the selected date and keeps its count of whole days. Copied from 5 to
// 7 Mar and pasted on a selection starting 10 Mar 14:00, it runs from 10 Mar 00:00 to 12 Mar
// 00:00. Any other event keeps its duration. In a time view it starts exactly at the selection
// start. Otherwise it keeps its own time of day on the selected date, so 9:30–10:15 pasted on the
// 20th becomes 20th 9:30–10:15.
TCalendarForm::TPastedEventTimes TCalendarForm::PastedEventTimes(bool AWholeDay, bool ATimeView, TDateTime AStart,
                                                                 TDateTime AEnd, TDateTime ASelStart)
{
    TPastedEventTimes result;
    if (AWholeDay) {
        result.Start = TDateUtils::DateOf(ASelStart);
        result.End = result.Start + static_cast<double>(CalendarPasteWholeDaysBetween(AStart, AEnd));
        return result;
    }
    const TDateTime duration = AEnd - AStart;
    result.Start = ATimeView ? ASelStart : TDateUtils::DateOf(ASelStart) + TDateUtils::TimeOf(AStart);
    result.End = result.Start + duration;
    return result;
}

// Only the first selected item counts. It returns null when there is no storage, no selection, no
// event ID, or when the object built for the ID comes back new. The caller owns the result.
std::unique_ptr<TEvent> TCalendarForm::NewEventOfFirstSelectedItem() const
{
    if (!FVxCxSchedulerStorage || schdlrMain->SelectedEventCount() == 0)
        return nullptr;
    const int eventID = FVxCxSchedulerStorage->GetEventID(schdlrMain->SelectedEvents(0));
    if (eventID == NullID)
        return nullptr;
    std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>(eventID);
    if (event->IsNew())
        return nullptr;
    return event;
}

// Only the first selected item is checked, so a selection that also holds occurrences further down
// passes.
bool TCalendarForm::FirstSelectedItemIsOccurrence() const
{
    return FVxCxSchedulerStorage && schdlrMain->SelectedEventCount() > 0
           && FVxCxSchedulerStorage->IsRecurrenceEvent(schdlrMain->SelectedEvents(0));
}

// While the task pane has the focus it decides all five flags. Note that its CanEdit takes them in
// the order cut, copy, select all, delete, paste. On the calendar side, paste needs an existing
// clipboard holding event-class data, and select all is always off.
void TCalendarForm::GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll)
{
    if (TaskPadIsFocused()) {
        fraTaskPane->CanEdit(ACut, ACopy, ASelectAll, ADelete, APaste);
        return;
    }
    const bool selection = schdlrMain->SelectedEventCount() > 0;
    // Cutting or copying an occurrence would take its whole series.
    ACut = ACopy = selection && !FirstSelectedItemIsOccurrence();
    const TCalendarClipboard *clipboard = TCalendarClipboard::Sole(false);
    APaste = clipboard && clipboard->Clipboard()->CanPaste(TEvent::ClassType());
    ADelete = selection;
    ASelectAll = false;
}

void TCalendarForm::DoCut()
{
    if (TaskPadIsFocused())
        fraTaskPane->Cut();
    else
        CutEvent();
}

void TCalendarForm::DoCopy()
{
    if (TaskPadIsFocused())
        fraTaskPane->Copy();
    else
        CopyEvent();
}

void TCalendarForm::DoPaste()
{
    if (TaskPadIsFocused())
        fraTaskPane->Paste();
    else
        PasteEvents();
}

void TCalendarForm::DoDelete()
{
    if (TaskPadIsFocused())
        fraTaskPane->Delete();
    else
        DeleteSelectedItems();
}

// Select all does nothing while the calendar itself has the focus.
void TCalendarForm::DoSelectAll()
{
    if (TaskPadIsFocused())
        fraTaskPane->SelectAll();
}

// Refuses occurrences and records deleted by another user, matching the disabled state in
// GetEditState.
void TCalendarForm::CopyEvent()
{
    if (FirstSelectedItemIsOccurrence() || !CheckDeletedByOtherUser())
        return;
    std::unique_ptr<TEvent> event = NewEventOfFirstSelectedItem();
    if (!event)
        return;
    TDomainClipboard *clipboard = EventClipboard();
    // Clearing the event-class entries first leaves exactly this one event to paste.
    clipboard->Clear(TEvent::ClassType());
    clipboard->Copy(*event);
}

// Cutting needs delete rights as well as a readable event. The user's confirmation comes last,
// after the editors have been closed and the event has been read again.
void TCalendarForm::CutEvent()
{
    if (FirstSelectedItemIsOccurrence() || !CheckDeletedByOtherUser())
        return;
    std::unique_ptr<TEvent> event = NewEventOfFirstSelectedItem();
    if (!event || !TUserRights::CanDeleteInfoObject(event.get(), true))
        return;
    // The event's open editors ask about their unsaved changes first; the
    // event is read again after them.
    const int key = event->GetKey();
    if (!TEditInfoFormRegistry::Sole()->CloseInfosQuery(event->InfoTypeID(), {key}))
        return;
    // The fresh read picks up what an editor saved. If the event was deleted meanwhile, nothing is
    // cut.
    event = TDomainObject::New<TEvent>(key);
    if (event->IsNew() || event->DeletedFlag()
        || !TVxOpPrompts::ConfirmCutEventInCalendar(event->GetDisplayName(), this))
        return;
    TDomainClipboard *clipboard = EventClipboard();
    clipboard->Clear(TEvent::ClassType());
    clipboard->Cut(*event);
}

// Each pasted object goes through BeforePasteEvent before it is stored.
void TCalendarForm::PasteEvents()
{
    EventClipboard()->Paste(TEvent::ClassType(), TBeforePasteDomainObjectProc(this, &TCalendarForm::BeforePasteEvent));
}

// The paste manager runs for every pasted object, with the default folder reset to NullID first.
// Re-timing happens only for events, and only when the scheduler has a valid selection start;
// otherwise the copied times stay.
void TCalendarForm::BeforePasteEvent(TDomainObject *ADomainObject)
{
    TPasteInfoObjectMgr *pasteMgr = TPasteInfoObjectMgr::Sole();
    pasteMgr->SetDefaultFolderID(NullID);
    pasteMgr->BeforePaste(ADomainObject);
    auto *event = dynamic_cast<TEvent *>(ADomainObject);
    const TDateTime selStart = schdlrMain->SelStart();
    if (!event || TDateUtils::InvalidDateTime(selStart))
        return;
    const bool wholeDay = event->GetWholeDayFlag();
    const TPastedEventTimes times =
        PastedEventTimes(wholeDay, IsTimeKind(FCalendarViewKind), event->GetStartTime(), event->GetEndTime(), selStart);
    event->SetStartTime(times.Start);
    event->SetEndTime(times.End);
    if (wholeDay)
        event->SetWholeDayFlag(true);
}
