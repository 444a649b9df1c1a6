// Writing what the user changes in the event editor's unbound controls into
// the edited record, and following the record's own changes.
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/labels/EventLabel.h"
#include "calendar/labels/EventTaskLabelGatewayBase.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwValueComboBox.h"

#include <QtWidgets/QCheckBox>

#include <limits>

namespace {

// Runs a change of the editor with the controls' handlers detached.
class TEventFormQuiet
{
public:
    // Construction detaches the handlers and destruction reattaches them, also when an exception
    // leaves the scope. Copying is deleted so the pair runs only once.
    explicit TEventFormQuiet(TEditInfoBaseForm *AForm) : FForm(AForm) { FForm->DisableOnChangedEvents(); }
    ~TEventFormQuiet() { FForm->EnableOnChangedEvents(); }
    TEventFormQuiet(const TEventFormQuiet &) = delete;
    TEventFormQuiet &operator=(const TEventFormQuiet &) = delete;

private:
    TEditInfoBaseForm *FForm;
};

bool EventFormIsMidnight(TDateTime AValue)
{
    // Only the time of day is compared, so any date at 00:00 counts as midnight.
    return TDateUtils::SameTime(AValue, 0);
}

// The date of a date edit; the null date-time when it is empty.
TDateTime EventFormDateOf(const TkwDateEdit *AEdit)
{
    return AEdit->DateIsNull() ? NullDateTime : TDateUtils::DateOf(AEdit->Date());
}

} // namespace

TDateTime TEditEventForm::ReadTime(const TkwValueComboBox *ACombo) const
{
    return TEventTaskUtils::StrToTime(ACombo->currentText().trimmed(), 0, false, {});
}

// --- start and end ------------------------------------------------------------------------

void TEditEventForm::StartChanged(QObject *)
{
    IWritableEventInfo *target = Target();
    if (!target)
        return;
    TEventFormQuiet quiet(this);
    // The duration is read before the start moves, so the end keeps it. Example: 10:00 to 11:00
    // moved to 14:00 gives 14:00 to 15:00.
    const qint64 duration = CurrentDurationMinutes();
    const TDateTime date = EventFormDateOf(edtStartDate);
    const TDateTime start =
        TDBUtils::IsNullDateTime(date) ? NullDateTime : TDateUtils::MergeDateTime(date, ReadTime(cbStartTime));
    target->SetStartTime(start);
    // An empty end stays empty. Only an existing end follows the start.
    if (!TDBUtils::IsNullDateTime(start) && !TDBUtils::IsNullDateTime(target->GetEndTime()))
        target->SetEndTime(TDateUtils::IncMinute(start, duration));
    // The controls are refilled from the record, so they show what was stored.
    FillStartEndControls();
}

void TEditEventForm::EndChanged(QObject *)
{
    if (!Target())
        return;
    TEventFormQuiet quiet(this);
    WriteEnd();
    FillStartEndControls();
}

void TEditEventForm::WriteEnd()
{
    IWritableEventInfo *target = Target();
    const TDateTime date = EventFormDateOf(edtEndDate);
    const TDateTime start = target->GetStartTime();
    TDateTime end = NullDateTime;
    // An empty end date clears the end.
    if (!TDBUtils::IsNullDateTime(date)) {
        // Example: all-day from the 3rd at midnight, with the end date on the 5th and a midnight
        // end time, stores the 6th at 00:00.
        const TDateTime time = ReadTime(cbEndTime);
        // An all-day end names its last day: stored is the midnight after it.
        if (target->GetWholeDayFlag() && !TDBUtils::IsNullDateTime(start) && EventFormIsMidnight(start)
            && EventFormIsMidnight(time))
            end = date + 1;
        else
            end = TDateUtils::MergeDateTime(date, time);
    }
    target->SetEndTime(end);
    // An end before the start pulls the start back to it, so the start is not left after the end
    // here.
    if (!TDBUtils::IsNullDateTime(start) && !TDBUtils::IsNullDateTime(end) && end < start)
        target->SetStartTime(end);
}

void TEditEventForm::DurationChanged(QObject *)
{
    IWritableEventInfo *target = Target();
    if (!target)
        return;
    const QVariant minutes = cbDuration->currentData();
    // An entry without data, or a record without a start, leaves the end unchanged.
    if (!minutes.isValid() || TDBUtils::IsNullDateTime(target->GetStartTime()))
        return;
    TEventFormQuiet quiet(this);
    target->SetEndTime(TDateUtils::IncMinute(target->GetStartTime(), minutes.toLongLong()));
    FillStartEndControls();
}

// --- reminder -------------------------------------------------------------------------------

void TEditEventForm::RemindUnitChanged(QObject *)
{
    if (!Target())
        return;
    {
        TEventFormQuiet quiet(this);
        // The amount list is refilled for the new unit and set to that unit's default. The quiet
        // scope ends before ReminderChanged, which opens its own.
        const TTimeUnit unit = ShownRemindUnit();
        FillRemindAmountList(unit);
        cbRemindBeforeTimeAmount->SetValueText(
            QString::number(TEventTaskUtils::GetDefaultRemindBeforeTimeAmount(unit)));
    }
    ReminderChanged();
}

void TEditEventForm::ReminderChanged(QObject *)
{
    if (!Target())
        return;
    TEventFormQuiet quiet(this);
    WriteReminder();
    FillReminderControls();
}

void TEditEventForm::WriteReminder()
{
    IWritableEventInfo *target = Target();
    target->SetRemindType(cbRemindFlag->isChecked() ? rtBeforeStartTime : rtNoRemind);
    bool ok = false;
    // Example: "15" reads as 15, while text that is not a number, or a negative one, reads as 0.
    // The amount is then turned into minutes in the shown unit.
    qint64 amount = cbRemindBeforeTimeAmount->currentText().trimmed().toLongLong(&ok);
    if (!ok || amount < 0)
        amount = 0;
    target->SetRemindBeforeMinutes(TEventTaskUtils::GetDurationMinutes(ShownRemindUnit(), amount));
}

// --- the record's own changes -------------------------------------------------------------

void TEditEventForm::Subscribe(TDomainObject *ATarget, bool ASubscribe)
{
    // Start, end, all-day and remind type are always handled. The pattern handler is added when
    // AEvent is set, and the subject handler when AOccurrence is set.
    auto apply = [this](TDomainObject *AObject, bool AOn, bool AEvent, bool AOccurrence) {
        auto field = [AObject, AOn](const char *AName, const TFieldOnChangeProc &AProc) {
            if (AOn)
                AObject->RegisterFieldOnChange(QString::fromLatin1(AName), AProc);
            else
                AObject->UnRegisterFieldOnChange(QString::fromLatin1(AName), AProc);
        };
        field("C_StartTime", TFieldOnChangeProc(this, &TEditEventForm::TargetTimeChanged));
        field("C_EndTime", TFieldOnChangeProc(this, &TEditEventForm::TargetTimeChanged));
        field("C_AllDayFlag", TFieldOnChangeProc(this, &TEditEventForm::TargetWholeDayChanged));
        field("C_RemindType", TFieldOnChangeProc(this, &TEditEventForm::TargetRemindTypeChanged));
        if (AEvent)
            field("C_RecurrencePattern", TFieldOnChangeProc(this, &TEditEventForm::EventPatternChanged));
        if (AOccurrence)
            field("C_Subject", TFieldOnChangeProc(this, &TEditEventForm::OccurrenceNameChanged));
    };
    if (FSubscribedTarget) {
        // The target was an occurrence when it differs from the event. Only then were its subject
        // handler and free notification added.
        const bool occurrence = FSubscribedTarget != static_cast<TDomainObject *>(FSubscribedEvent);
        // AEvent is false because the pattern handler lives on FSubscribedEvent and is removed
        // just below.
        apply(FSubscribedTarget, false, false, occurrence);
        if (occurrence)
            FSubscribedTarget->RemoveFreeNotification(
                TDomainObjectNotifyEvent(this, &TEditEventForm::OccurrenceFreed));
        FSubscribedTarget = nullptr;
    }
    if (FSubscribedEvent) {
        // The event stays subscribed to its pattern while an occurrence is edited.
        FSubscribedEvent->UnRegisterFieldOnChange(QStringLiteral("C_RecurrencePattern"),
                                                  TFieldOnChangeProc(this, &TEditEventForm::EventPatternChanged));
        FSubscribedEvent = nullptr;
    }
    // A call that only unsubscribes ends here, as does any call while FEvent is null.
    if (!ASubscribe || !ATarget || !FEvent)
        return;
    FSubscribedEvent = FEvent;
    FSubscribedTarget = ATarget;
    const bool isEvent = ATarget == static_cast<TDomainObject *>(FEvent);
    // Only an occurrence gets the subject handler, so the caption follows its subject.
    apply(ATarget, true, false, !isEvent);
    // The event may drop its changed occurrences (a save reads them again).
    if (!isEvent)
        ATarget->FreeNotification(TDomainObjectNotifyEvent(this, &TEditEventForm::OccurrenceFreed));
    FEvent->RegisterFieldOnChange(QStringLiteral("C_RecurrencePattern"),
                                  TFieldOnChangeProc(this, &TEditEventForm::EventPatternChanged));
}

void TEditEventForm::OccurrenceFreed(TDomainObject *AObject)
{
    // Only the subscribed occurrence matters. Clearing FSubscribedTarget keeps Subscribe from
    // unregistering on a freed object.
    if (AObject != FSubscribedTarget)
        return;
    FSubscribedTarget = nullptr;
    if (static_cast<TDomainObject *>(FEventItem) == AObject)
        FEventItem = nullptr;
}

void TEditEventForm::TargetTimeChanged()
{
    RefreshOverdueInfo();
    LayoutInfoPanels();
}

void TEditEventForm::TargetWholeDayChanged()
{
    IWritableEventInfo *target = Target();
    if (!target)
        return;
    TEventFormQuiet quiet(this);
    RefreshOverdueInfo();
    LayoutInfoPanels();
    // The end is written again while the handlers are detached, then the controls are refilled
    // from the record.
    RefreshTimeCombos();
    // The end as the controls name it, read again for the new kind.
    if (TimePanelVisible())
        WriteEnd();
    FillStartEndControls();
    // The reminder takes the default of the new kind when its unit does not
    // suit it; what shows is what the record holds.
    const TTimeUnit unit = ShownRemindUnit();
    // -1 leaves the reminder as it is. All-day events replace minute or hour units with their own
    // default, and timed events replace day or week units with theirs.
    qint64 minutes = -1;
    if (target->GetWholeDayFlag() && (unit == tuMinute || unit == tuHour))
        minutes = TOptions::Sole()->GetDefaultRemindAllDayEventBeforeMinutes();
    else if (!target->GetWholeDayFlag() && (unit == tuDay || unit == tuWeek))
        minutes = TOptions::Sole()->GetDefaultRemindEventBeforeMinutes();
    if (minutes >= 0) {
        target->SetRemindBeforeMinutes(minutes);
        ShowReminderMinutes(minutes);
    }
}

void TEditEventForm::TargetRemindTypeChanged()
{
    RefreshReminderEnabling();
}

void TEditEventForm::EventPatternChanged()
{
    if (!FEvent)
        return;
    RefreshPanels();
}

void TEditEventForm::OccurrenceNameChanged()
{
    UpdateCaption();
}

void TEditEventForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only a change of labels matters, and only while the form is shown.
    if (!AModifiedOptionsKinds.Contains(okEventLabel) || Hided())
        return;
    TEventFormQuiet quiet(this);
    FillLabelList();
    IWritableEventInfo *target = Target();
    // Without edit rights the list is refreshed, but the record's label stays.
    if (!target || !CanEditRecord())
        return;
    // A label another user deleted gives way to the first label.
    const int labelID = target->GetLabelID();
    if (!TDBUtils::IsNullID(labelID)
        && TEventTaskLabelGatewayBase::LabelHasBeenDeleted(TEventLabel::ClassType().GetTableName(), labelID)) {
        // Both the record and the combo take the new label, so they agree.
        target->SetLabelID(1);
        cbLabel->SetValue(1);
    }
}
