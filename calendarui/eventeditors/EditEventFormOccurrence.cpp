// Loading, saving and deleting in the event editor, and the editing of one
// occurrence of a recurring event.
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBComboBox.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/users/UserRights.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwPageControl.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMenu>

// --- loading ---------------------------------------------------------------------------------

void TEditEventForm::RefreshAllFieldsFrame()
{
    TEditInfoBaseForm::RefreshAllFieldsFrame();
    // FLoading stays set until the end so that PageChanging skips its recurrence checks while this
    // method switches pages; both exits clear it again.
    FLoading = true;
    // Editing an occurrence can disable these controls and actions, so a fresh load enables them
    // again before the new record is filled in.
    for (QWidget *control : std::initializer_list<QWidget *>{cbRemindFlag, cbRecurrenceFlag})
        control->setEnabled(true);
    // What an occurrence edited before took away (the rights follow).
    for (const char *name : {"actEditFolder", "actEditContact", "actEditCategory", "actEditAttachFile",
                             "actEditAddLinkToFile"})
        Act(name)->setEnabled(true);
    PriorityMenu()->menuAction()->setEnabled(true);
    // The previous record's field handlers are dropped before FEventItem is cleared, so no
    // callback can reach a record the form no longer edits.
    Subscribe(nullptr, false);
    FEventItem = nullptr;
    FScheduledTime = NullDateTime;
    // The frame holds the previous event's rule. ShowRecurrenceEditor builds a new frame on demand
    // and loads the new event's rule into it.
    delete FRecurrenceSettingFrame;
    FRecurrenceSettingFrame = nullptr;
    // A record that is not a TEvent leaves FEvent null. The handlers in these files check for that
    // before acting.
    FEvent = dynamic_cast<TEvent *>(InfoObject());
    if (!FEvent) {
        FLoading = false;
        return;
    }
    Subscribe(FEvent, true);
    // FEventItem was cleared above, so the data source binds to the series itself.
    BindTarget();
    InitAttachmentFrame();
    pcMain->SetPageVisible(tsRecurrence, true);
    pcMain->SetActivePage(tsGeneral);
    FillControls();
    // The editor is shown or hidden according to the flag as FillControls left it.
    ShowRecurrenceEditor(cbRecurrenceFlag->isChecked());
    RefreshPanels();
    // A new event its caller made recurring opens on its rule.
    if (FEvent->IsNew() && FEvent->GetRecurrencePattern() != rpOnce)
        pcMain->SetActivePage(tsRecurrence);
    FLoading = false;
}

void TEditEventForm::BindTarget()
{
    // Unbinding first means that when there is no target, the source points at no record at all.
    FEventItemSource->SetDataSet(nullptr);
    // When an occurrence copy is open it is bound in place of the series, so the bound controls
    // edit the copy.
    TDomainObject *target = FEventItem ? static_cast<TDomainObject *>(FEventItem) : FEvent;
    if (!target)
        return;
    target->BindToDataSource(FEventItemSource.get());
}

void TEditEventForm::OpenOccurrence(TDateTime AScheduledTime)
{
    // FLoading and the detached change handlers keep the filling of controls from writing back
    // into the record. The catch restores both before rethrowing.
    FLoading = true;
    DisableOnChangedEvents();
    try {
        Subscribe(nullptr, false);
        FScheduledTime = AScheduledTime;
        // The copy for this scheduled time becomes the subscribed and bound record. The event
        // itself stays in FEvent.
        FEventItem = FEvent->EditSpecialItem(AScheduledTime);
        Subscribe(FEventItem, true);
        BindTarget();
        // Attachments belong to the event.
        InitAttachmentFrame();
        FillControls();
        RefreshPanels();
        UpdateCaption();
        // Without edit rights, every field of the occurrence's data set becomes read-only. The
        // data set is then detached and reattached so the bound controls read its fields again.
        if (!CanEditRecord() && FEventItem->DataHolder())
            if (TDataSet *dataSet = FEventItem->DataHolder()->DataSet()) {
                TFields &fields = dataSet->Fields();
                for (int i = 0; i < fields.Count(); ++i)
                    fields.Field(i)->SetReadOnly(true);
                FEventItemSource->SetDataSet(nullptr);
                FEventItemSource->SetDataSet(dataSet);
            }
        // Runs after the controls are filled, so the restrictions it sets are the state that
        // remains.
        ApplyOccurrenceRestrictions();
    } catch (...) {
        EnableOnChangedEvents();
        FLoading = false;
        throw;
    }
    EnableOnChangedEvents();
    FLoading = false;
}

void TEditEventForm::ApplyOccurrenceRestrictions()
{
    // The series keeps its groups, contacts, categories, attachments and
    // rule; the occurrence cannot change them.
    for (const char *name : {"actEditCopyTo", "actEditFolder", "actEditContact", "actEditCategory",
                             "actEditAttachFile", "actEditAddLinkToFile"})
        Act(name)->setEnabled(false);
    PriorityMenu()->menuAction()->setEnabled(false);
    fraContactsCategories->SetReadOnly(true);
    SetAttachmentFrameReadOnly(true);
    // With the page hidden, PageChanging never leaves the recurrence page, so no rule is stored
    // while an occurrence is edited.
    pcMain->SetPageVisible(tsRecurrence, false);
}

// --- saving ----------------------------------------------------------------------------------

void TEditEventForm::PostEditorValues()
{
    // The base form first posts the bound editors. The rule and the all-day end below come after
    // it.
    TEditInfoBaseForm::PostEditorValues();
    if (!FEvent)
        return;
    DisableOnChangedEvents();
    // StoreRuleInEvent does nothing while an occurrence is open, so only the series gets its rule
    // written here.
    StoreRuleInEvent();
    EnableOnChangedEvents();
    IWritableEventInfo *target = Target();
    const TDomainObject *record = FEventItem ? static_cast<TDomainObject *>(FEventItem) : FEvent;
    // The end adjustment applies only to a modified record whose time panel shows and whose
    // all-day flag is set.
    if (!record->GetModified() || !TimePanelVisible() || !target->GetWholeDayFlag())
        return;
    // Example: an all-day event shown ending on the 5th, with its stored end still on the 5th, is
    // stored as ending on the 6th at 00:00.
    const TDateTime start = target->GetStartTime();
    const TDateTime end = target->GetEndTime();
    if (TDBUtils::IsNullDateTime(start) || TDBUtils::IsNullDateTime(end))
        return;
    // When both times are midnight, the end is already in the stored form.
    if (TDateUtils::SameTime(start, 0) && TDateUtils::SameTime(end, 0))
        return;
    // An all-day end is stored as the midnight after its last day.
    if (!edtEndDate->DateIsNull() && TDateUtils::SameDate(end, edtEndDate->Date()))
        target->SetEndTime(end + 1);
}

void TEditEventForm::DoAfterCheckData()
{
    TEditInfoBaseForm::DoAfterCheckData();
    if (!FEvent)
        return;
    // For the series, only the recurrence rule needs checking, and only when recurrence is on. An
    // occurrence copy is checked by its own CheckForSave.
    if (!FEventItem) {
        if (FRecurrenceSettingFrame && cbRecurrenceFlag->isChecked())
            FRecurrenceSettingFrame->CheckData();
        return;
    }
    if (FEventItem->GetModified()) {
        TEventItem *item = FEventItem;
        // A failed check makes Check return false. EAbort then stops the save.
        if (!TkwDataChecker::Check([item] { item->CheckForSave(); }, this))
            throw EAbort();
    }
}

void TEditEventForm::DoAfterSaveData()
{
    TEditInfoBaseForm::DoAfterSaveData();
    if (!FEvent)
        return;
    // The saved location heads the recently-used ones.
    if (const QString place = edtPlace->currentText().trimmed(); !place.isEmpty()) {
        // Example: with 30 places listed, a new place goes first and the last one drops off. A
        // place already listed, even in another case, moves to the front with the new spelling.
        constexpr int maxItems = 30;
        QStringList items = edtPlace->Items();
        items.removeIf([&place](const QString &AItem) { return AItem.compare(place, Qt::CaseInsensitive) == 0; });
        items.prepend(place);
        edtPlace->SetItems(items.mid(0, maxItems));
    }
    if (FRecurrenceSettingFrame)
        FRecurrenceSettingFrame->ResetModified();
    // A scheduled time means an occurrence was saved. Reopening it fetches the copy again, since
    // the event may have freed its earlier copies (see OccurrenceFreed).
    if (!TDBUtils::IsNullDateTime(FScheduledTime)) {
        OpenOccurrence(FScheduledTime);
    } else if (TimePanelVisible()) {
        DisableOnChangedEvents();
        FillStartEndControls();
        EnableOnChangedEvents();
        // After the controls are refilled, the saved event starts out unmodified.
        FEvent->SetModified(false);
    }
    // The next all-day event is reminded as this one was.
    if (const IWritableEventInfo *target = Target())
        if (target->GetWholeDayFlag() && target->GetRemindType() != rtNoRemind)
            TOptions::Sole()->SetDefaultRemindAllDayEventBeforeMinutes(target->GetRemindBeforeMinutes());
}

bool TEditEventForm::DeleteTakesTheRecord() const
{
    // True only for the series itself. Once an occurrence is open, or a scheduled time is kept,
    // only the occurrence's copy is deleted.
    return !FEventItem && TDBUtils::IsNullDateTime(FScheduledTime);
}

void TEditEventForm::DeleteInfo()
{
    if (DeleteTakesTheRecord()) {
        TEditInfoBaseForm::DeleteInfo();
        return;
    }
    // Only the changed copy goes: the occurrence follows the series again.
    const TDateTime scheduled = FScheduledTime;
    // The copy is unsubscribed and unbound before RemoveSpecialItem removes it, so no handler or
    // bound control is left on it.
    Subscribe(nullptr, false);
    FEventItemSource->SetDataSet(nullptr);
    FEventItem = nullptr;
    FEvent->RemoveSpecialItem(scheduled);
    // Saving the event writes the removal at once. The series record itself stays.
    FEvent->Save();
}
