/*
 * Opens and deletes rows of the event list. EditInfo and DeleteInfo first deal with rows that
 * other users deleted, then act either on the focused row alone or on each selected key through
 * ForEachSelected. ForEachSelected moves the data set to each row, so the per-row handlers read
 * InfoObject. For a recurring event the user chooses between the occurrence and the series.
 * Because list rows hold shifted times, the occurrence is always taken from a freshly loaded
 * event, through OccurrenceOf and ReferenceTime.
 */
#include "calendarui/eventlist/EventViewController.h"

#include "calendar/events/Event.h"
#include "calendarui/eventeditors/QueryDeleteEventKindForm.h"
#include "calendarui/eventeditors/QueryEditEventKindForm.h"
#include "calendarui/eventlist/EventViewDataSet.h"
#include "datafile/services/VxOpPrompts.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewDataSet.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

namespace {

const TInfoObjectClass &EventClass()
{
    return *InfoClassOf<TEvent>();
}

bool Recurs(const TEvent *AEvent)
{
    // Any pattern other than rpOnce counts as recurring.
    return AEvent->GetRecurrencePattern() != rpOnce;
}

} // namespace

void TEventViewController::Register()
{
    RegisterInfoViewController(ClassOf<TEventViewController>(), EventClass());
}

void TEventViewController::UnRegister()
{
    UnRegisterInfoViewController(EventClass());
}

TDateTime TEventViewController::ReferenceTime() const
{
    // A list backed by the event data set measures from that set's time; any other list uses the
    // clock.
    if (const auto *events = dynamic_cast<const TEventViewDataSet *>(InfoViewDataSet()))
        return events->CurrentTime();
    return TVxTimer::Now();
}

TDateTime TEventViewController::OccurrenceOf(TEvent *AEvent) const
{
    TDateTime at = AEvent->GetThisOrNextDueDateTime(ReferenceTime());
    // No occurrence on or after the reference time means the series is over, so its last
    // occurrence is used instead.
    if (at == NullDateTime)
        at = AEvent->GetLastDueDateTime();
    return at;
}

QWidget *TEventViewController::QuestionOwner()
{
    // A question owned by the active form appears over the window the user is working in.
    if (QWidget *active = TUIUtils::GetActualActiveForm())
        return active;
    return TUIUtils::MainForm();
}

void TEventViewController::ForEachSelected(const QList<int> &AIDs, const std::function<void()> &AProc)
{
    TInfoViewDataSet *list = InfoViewDataSet();
    TDataSet *dataSet = list->DataSet();
    TUIUtils::DoBusy(true);
    // The bookmark is taken before the loop, and controls are switched off so the grid does not
    // repaint at every move.
    TBookmark position;
    if (dataSet) {
        dataSet->DisableControls();
        position = dataSet->GetBookmark();
    }
    // The guard runs even when AProc throws. The saved position is restored only while its
    // bookmark is still valid, since the row may have been deleted.
    const auto restore = qScopeGuard([dataSet, &position] {
        if (dataSet) {
            if (!position.isEmpty() && dataSet->BookmarkValid(position))
                dataSet->GotoBookmark(position);
            dataSet->EnableControls();
        }
        TUIUtils::DoBusy(false);
    });
    // A key the data set no longer finds is skipped.
    for (int id : AIDs)
        if (list->LocateKey(id))
            AProc();
}

// --- opening ------------------------------------------------------------------------

void TEventViewController::EditInfo(int AFolderID)
{
    TInfoViewDataSet *list = InfoViewDataSet();
    if (!list)
        return;
    // Rows other users deleted are handled before the list is saved.
    CheckIfSelectedRecordsDeletedByOtherUser();
    list->Save();
    if (SelectedFocusedRecordOnly()) {
        EditCurrentEvent(AFolderID);
        return;
    }
    ForEachSelected(GetSelectedRecordIDs(), [this, AFolderID] { EditCurrentEvent(AFolderID); });
}

void TEventViewController::EditCurrentEvent(int AFolderID)
{
    // The row LocateKey moved to, or the focused row.
    auto *event = dynamic_cast<TEvent *>(InfoViewDataSet()->InfoObject());
    if (!event || event->IsNew())
        return;
    const int key = event->GetKey();
    if (!Recurs(event)) {
        TEditInfoBaseForm::ExecuteForEdit(nullptr, EventClass(), key, AFolderID, QVariant());
        return;
    }
    // Execute updates kind in place. A false result means Cancel, and then nothing opens.
    TEditEventKind kind = eekEvent;
    if (!TQueryEditEventKindForm::Execute(event->GetDisplayName(), kind, QuestionOwner()))
        return;
    if (kind == eekEvent) {
        TEditInfoBaseForm::ExecuteForEdit(nullptr, EventClass(), key, AFolderID, QVariant());
        return;
    }
    // The row's times are shifted: the occurrence comes from the stored event.
    std::unique_ptr<TEvent> stored = TDomainObject::New<TEvent>(key);
    if (stored->IsNew())
        return;
    const TDateTime at = OccurrenceOf(stored.get());
    // The occurrence is passed to the editor as its extra value; when there is none, an empty
    // QVariant is passed.
    TEditInfoBaseForm::ExecuteForEdit(nullptr, EventClass(), key, AFolderID,
                                      at == NullDateTime ? QVariant() : QVariant(at));
}

// --- deleting -----------------------------------------------------------------------

void TEventViewController::DeleteInfo()
{
    TInfoViewDataSet *list = InfoViewDataSet();
    if (!list)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    // Rows in the recycle bin have no occurrences, so the base class deletes them.
    if (list->ShowDeletedInfos()) {
        // For good, after the framework's confirmation: no occurrence there.
        TInfoViewController::DeleteInfo();
        return;
    }
    list->SafeSave();
    if (SelectedFocusedRecordOnly()) {
        DeleteCurrentEvent(true);
        OnlySelectFocusedRecord();
        return;
    }
    const QList<int> ids = GetSelectedRecordIDsForDelete();
    // For several rows, open editors and one confirmation are asked once, up front. That is why
    // each row is then deleted without a prompt (AConfirm false).
    if (ids.isEmpty() || !CloseEditorsQuery(ids) || !TVxOpPrompts::ConfirmDeleteRecords(QuestionOwner()))
        return;
    ForEachSelected(ids, [this] { DeleteCurrentEvent(false); });
    OnlySelectFocusedRecord();
}

void TEventViewController::DeleteCurrentEvent(bool AConfirm)
{
    auto *event = dynamic_cast<TEvent *>(InfoViewDataSet()->InfoObject());
    if (!event || event->IsNew())
        return;
    // The event's open editors ask about their changes before the event
    // goes (when several go, they were asked for all of them first).
    const auto editorsAgree = [this, AConfirm, &event] {
        if (!AConfirm)
            return true;
        // Captured by reference, so the Delete that follows uses the object this call returns. A
        // null result means an editor declined, and the event stays.
        event = dynamic_cast<TEvent *>(FocusedInfoObjectToRemove());
        return event != nullptr;
    };
    if (!Recurs(event)) {
        if (!editorsAgree())
            return;
        // Without AConfirm the earlier bulk confirmation stands in for this prompt.
        if (!AConfirm || TVxOpPrompts::ConfirmDeleteRecord(event->GetDisplayName(), QuestionOwner()))
            event->Delete();
        return;
    }
    // kind starts at the occurrence choice and is updated by the question. Cancel ends the call.
    TDeleteEventKind kind = dekEventItem;
    if (!TQueryDeleteEventKindForm::Execute(event->GetDisplayName(), kind, QuestionOwner()))
        return;
    if (kind == dekEvent) {
        // Only the whole series closes the event's editors.
        if (editorsAgree())
            event->Delete();
        return;
    }
    std::unique_ptr<TEvent> stored = TDomainObject::New<TEvent>(event->GetKey(), true);
    if (stored->IsNew())
        return;
    // Deleting one occurrence changes the event: only a user who may
    // change it may do so.
    if (!TUserRights::CanEditInfoObject(stored.get(), true))
        return;
    // No occurrence found means nothing is deleted.
    const TDateTime at = OccurrenceOf(stored.get());
    if (at == NullDateTime)
        return;
    // The stored event loses the occurrence and is saved. The list row itself is not touched here.
    stored->DeleteItem(at);
    stored->Save();
}
