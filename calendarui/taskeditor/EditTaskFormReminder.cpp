// The reminder row of the task editor: its controls are bound to nothing;
// every change moves their values into the task, which they then show again.
#include "calendarui/taskeditor/EditTaskForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/tasks/Task.h"
#include "ui/combos/KwValueComboBox.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "platform/bars/BarAction.h"
#include "platform/core/StringList.h"
#include "platform/editors/CxImageComboBox.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditTypes.h"
#include "ui/dataedit/KwChangeHandlers.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace {

bool TaskDateIsSet(TDateTime AValue)
{
    // A date counts as set whenever TDateUtils::InvalidDateTime rejects it.
    return !TDateUtils::InvalidDateTime(AValue);
}

bool RemindDateIsEmpty(const TkwDateEdit *AEdit)
{
    // The edit is empty if it holds no date or holds the null date value.
    return AEdit->DateIsNull() || TkwDateEditUtils::IsNullDate(AEdit->Date());
}

} // namespace

int TEditTaskForm::RemindKind() const
{
    const QVariant value = cbRemindBeforeKind->Value();
    // With nothing selected, the kind reads as rtNoRemind.
    return value.isValid() ? value.toInt() : static_cast<int>(rtNoRemind);
}

TTimeUnit TEditTaskForm::RemindUnit() const
{
    const QVariant value = cbRemindBeforeTimeUnit->Value();
    return value.isValid() ? static_cast<TTimeUnit>(value.toInt()) : tuMinute;
}

void TEditTaskForm::FillRemindAmountList(TTimeUnit AUnit)
{
    TStringList amounts;
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, AUnit, true);
    // The typed amount is kept across the refill, so an amount not in the new list still shows.
    const QString text = cbRemindBeforeTimeAmount->currentText();
    cbRemindBeforeTimeAmount->clear();
    cbRemindBeforeTimeAmount->addItems(amounts.ToQStringList());
    cbRemindBeforeTimeAmount->SetValueText(text);
}

// Callers silence the row's change handlers around it.
void TEditTaskForm::LoadRemindControls()
{
    // The task's reminder type sets the flag and the kind. With no reminder, the kind keeps its
    // choice or takes the default from TOptions, so checking the flag again resumes a sensible
    // kind.
    if (!FTask)
        return;
    const TRemindType type = FTask->GetRemindType();
    cbRemindFlag->setChecked(type != rtNoRemind);
    if (type != rtNoRemind)
        cbRemindBeforeKind->SetValue(static_cast<int>(type));
    else if (!cbRemindBeforeKind->Value().isValid())
        cbRemindBeforeKind->SetValue(TOptions::Sole()->GetDefaultRemindTaskType());

    TTimeUnit unit = tuMinute;
    qint64 amount = 0;
    // The stored minutes are split into a unit and an amount for the two combos.
    TEventTaskUtils::ExtractDurationMinutes(FTask->GetRemindBeforeMinutes(), unit, amount);
    cbRemindBeforeTimeUnit->SetValue(static_cast<int>(unit));
    FillRemindAmountList(unit);
    cbRemindBeforeTimeAmount->SetValueText(QString::number(amount));

    const TDateTime special = FTask->GetRemindSpecialTime();
    if (!TaskDateIsSet(special)) {
        edtRemindDate->SetDate(KwDateEditNullDate);
        cbRemindTime->SetValueText(QString());
    } else {
        const TDateTime date = TDateUtils::DateOf(special);
        // A date part of 0 means the stored set time has a time but no date, so the edit shows no
        // date.
        edtRemindDate->SetDate(date == 0 ? KwDateEditNullDate : date);
        cbRemindTime->SetValueText(TDateUtils::FormatShortTime(TDateUtils::TimeOf(special)));
    }
    UpdateRemindKindVisibility();
}

void TEditTaskForm::UpdateRemindKindVisibility()
{
    const bool atTime = RemindKind() == rtAtSpecialTime;
    edtRemindDate->setVisible(atTime);
    cbRemindTime->setVisible(atTime);
    cbRemindBeforeTimeAmount->setVisible(!atTime);
    cbRemindBeforeTimeUnit->setVisible(!atTime);
    // Beside a date and a time the sound button is only its picture.
    if (atTime) {
        btnRemindSoundFile->setText(QString());
        // The tooltip carries the action's caption without its & marker while the button shows
        // only its icon.
        btnRemindSoundFile->setToolTip(Act("actRemindSoundFile")->text().remove(QLatin1Char('&')));
    } else {
        btnRemindSoundFile->setText(Act("actRemindSoundFile")->text());
        btnRemindSoundFile->setToolTip(QString());
    }
}

void TEditTaskForm::UpdateRemindEnabling()
{
    // Enabled only with a task, a reminder type other than rtNoRemind and an editable task. The
    // flag box itself is never disabled here.
    const bool enabled = FTask && FTask->GetRemindType() != rtNoRemind && CanEditTask();
    FRemindControlsEnabled = enabled;
    for (QWidget *control : std::initializer_list<QWidget *>{cbRemindBeforeKind, cbRemindBeforeTimeAmount,
                                                              cbRemindBeforeTimeUnit, edtRemindDate, cbRemindTime})
        control->setEnabled(enabled);
    Act("actRemindSoundFile")->setEnabled(enabled);
    btnRemindSoundFile->setEnabled(enabled);
    // The flag box is brought in line with the task with change handlers off, so correcting it
    // posts nothing back.
    if (FTask && cbRemindFlag->isChecked() != (FTask->GetRemindType() != rtNoRemind)) {
        DisableOnChangedEvents();
        cbRemindFlag->setChecked(FTask->GetRemindType() != rtNoRemind);
        EnableOnChangedEvents();
    }
}

void TEditTaskForm::PostRemindControls()
{
    if (!FTask || !CanEditTask())
        return;
    // An unchecked flag always posts rtNoRemind, whatever kind is selected.
    const TRemindType type = cbRemindFlag->isChecked() ? static_cast<TRemindType>(RemindKind()) : rtNoRemind;

    const bool dateEmpty = RemindDateIsEmpty(edtRemindDate);
    const QString timeText = cbRemindTime->currentText().trimmed();
    TDateTime special = NullDateTime;
    // The set time stays null only when both date and time are blank. A time without a date is
    // merged with date 0, and StrToTime receives the work start from TOptions.
    if (!dateEmpty || !timeText.isEmpty()) {
        const TDateTime date = dateEmpty ? 0 : TDateUtils::DateOf(edtRemindDate->Date());
        const TDateTime time = TEventTaskUtils::StrToTime(timeText, TOptions::Sole()->GetWorkStart(), false, nullptr);
        special = TDateUtils::MergeDateTime(date, time);
    }

    bool parsed = false;
    // Unparsable or negative text counts as 0. For example, "abc" and "-5" both post 0 minutes.
    qint64 amount = cbRemindBeforeTimeAmount->currentText().trimmed().toLongLong(&parsed);
    if (!parsed || amount < 0)
        amount = 0;
    const qint64 minutes = TEventTaskUtils::GetDurationMinutes(RemindUnit(), amount);

    // Only what differs is written: an unchanged row is no edit.
    if (!TDateUtils::SameDateTime(FTask->GetRemindSpecialTime(), special))
        FTask->SetRemindSpecialTime(special);
    if (FTask->GetRemindBeforeMinutes() != minutes)
        FTask->SetRemindBeforeMinutes(minutes);
    if (FTask->GetRemindType() != type)
        FTask->SetRemindType(type);

    // Reloading makes the row show what the task now holds, such as the 0 stored for an unreadable
    // amount.
    DisableOnChangedEvents();
    LoadRemindControls();
    EnableOnChangedEvents();
}

void TEditTaskForm::AutoSetRemindDate()
{
    // This only applies to a set-time reminder the user has not typed a date or time for.
    if (!FTask || RemindKind() != rtAtSpecialTime || FCustomRemindTime)
        return;
    const TDateTime start = FTask->GetStartTime();
    const TDateTime end = FTask->GetEndTime();
    // The start is used when it is set and the option asks for it. Otherwise the end is used,
    // falling back to the start when there is no end. For example, with both dates set and the
    // option off, the end's date is taken; with neither date set, nothing changes.
    TDateTime reference = end;
    if (TaskDateIsSet(start) && TOptions::Sole()->GetDefaultRemindTaskBeforeStartTime())
        reference = start;
    else if (!TaskDateIsSet(end))
        reference = start;
    if (!TaskDateIsSet(reference))
        return;
    DisableOnChangedEvents();
    // The date is posted before the time is filled in, and each step is posted on its own with
    // handlers held off while the control changes.
    edtRemindDate->SetDate(TDateUtils::DateOf(reference));
    EnableOnChangedEvents();
    PostRemindControls();
    DisableOnChangedEvents();
    cbRemindTime->SetValueText(TDateUtils::FormatShortTime(TOptions::Sole()->GetWorkStart()));
    EnableOnChangedEvents();
    PostRemindControls();
}

void TEditTaskForm::RemindKindFollowsDates()
{
    if (!FTask)
        return;
    const bool hasStart = TaskDateIsSet(FTask->GetStartTime());
    const bool hasEnd = TaskDateIsSet(FTask->GetEndTime());
    int kind = RemindKind();
    // Only a kind that names a missing date is switched, and only when the other date exists. For
    // example, "before start" with no start but an end becomes "before end". Every other case
    // returns unchanged.
    if (!hasStart && kind == rtBeforeStartTime && hasEnd)
        kind = rtBeforeEndTime;
    else if (!hasEnd && kind == rtBeforeEndTime && hasStart)
        kind = rtBeforeStartTime;
    else
        return;
    DisableOnChangedEvents();
    cbRemindBeforeKind->SetValue(kind);
    EnableOnChangedEvents();
    PostRemindControls();
    UpdateRemindKindVisibility();
}

// --- handlers of the row's controls -----------------------------------------------

void TEditTaskForm::cbRemindFlagPropertiesEditValueChanged(QObject * /*ASender*/)
{
    // The date is filled in first, so turning the reminder on at a set time posts a complete row.
    AutoSetRemindDate();
    PostRemindControls();
}

void TEditTaskForm::cbRemindBeforeKindPropertiesEditValueChanged(QObject * /*ASender*/)
{
    AutoSetRemindDate();
    PostRemindControls();
    UpdateRemindKindVisibility();
}

void TEditTaskForm::cbRemindBeforeTimeAmountPropertiesEditValueChanged(QObject * /*ASender*/)
{
    PostRemindControls();
}

void TEditTaskForm::cbRemindBeforeTimeUnitPropertiesEditValueChanged(QObject * /*ASender*/)
{
    // A new unit refills the amounts and resets the amount to that unit's default before posting.
    const TTimeUnit unit = RemindUnit();
    DisableOnChangedEvents();
    FillRemindAmountList(unit);
    cbRemindBeforeTimeAmount->SetValueText(QString::number(TEventTaskUtils::GetDefaultRemindBeforeTimeAmount(unit)));
    EnableOnChangedEvents();
    PostRemindControls();
}

void TEditTaskForm::edtRemindDatePropertiesEditValueChanged(QObject * /*ASender*/)
{
    // Emptiness is read before posting. Only a filled-in date marks the time as the user's own,
    // and clearing it leaves FCustomRemindTime as it was.
    const bool typed = !RemindDateIsEmpty(edtRemindDate);
    PostRemindControls();
    if (typed)
        FCustomRemindTime = true;
}

void TEditTaskForm::cbRemindTimePropertiesEditValueChanged(QObject * /*ASender*/)
{
    const bool typed = !cbRemindTime->currentText().trimmed().isEmpty();
    PostRemindControls();
    if (typed)
        FCustomRemindTime = true;
}

void TEditTaskForm::StoreRemindDefaults()
{
    // FTask must be set. The kind is always saved. For a set-time reminder, the option records
    // whether the reminder's date falls on or before the start's date, which AutoSetRemindDate
    // later uses to choose its reference. For example, start on the 10th and reminder on the 9th
    // store true; reminder on the 11th or no start stores false.
    TOptions *options = TOptions::Sole();
    options->SetDefaultRemindTaskType(RemindKind());
    if (FTask->GetRemindType() != rtAtSpecialTime)
        return;
    const TDateTime start = FTask->GetStartTime();
    const TDateTime special = FTask->GetRemindSpecialTime();
    options->SetDefaultRemindTaskBeforeStartTime(TaskDateIsSet(start) && TaskDateIsSet(special)
                                                 && TDateUtils::DateOf(special) <= TDateUtils::DateOf(start));
}
