// Showing the edited record in the event editor's unbound controls, and
// the banners of its general page.
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "datafile/services/VxTimer.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/core/Format.h"
#include "platform/core/StringList.h"
#include "platform/editors/CxDateEdit.h"
#include "records/users/UserRights.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwValueComboBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace {

bool EventFormAtMidnight(TDateTime AValue)
{
    // A null date-time counts as midnight, as does any value whose time of day is zero.
    return TDBUtils::IsNullDateTime(AValue) || TDateUtils::SameTime(AValue, 0);
}

} // namespace

bool TEditEventForm::Keeps(const TkwDateEdit *AEdit) const
{
    // Typed text is kept only during a refresh (FKeepTyped), and only when the inner date editor
    // exists and reports typed text.
    return FKeepTyped && AEdit->DateEdit() && AEdit->DateEdit()->TextTyped();
}

bool TEditEventForm::Keeps(const TkwValueComboBox *ACombo) const
{
    return FKeepTyped && ACombo->TextTyped();
}

void TEditEventForm::FillControls()
{
    FillStartEndControls();
    FillReminderControls();
    // The flag follows the event's pattern, not the target's, because occurrences have no rule of
    // their own.
    cbRecurrenceFlag->setChecked(FEvent->GetRecurrencePattern() != rpOnce);
}

void TEditEventForm::FillStartEndControls()
{
    FillStartControls();
    FillEndControls();
    FillDurationControl();
}

void TEditEventForm::FillStartControls()
{
    // A null start shows as an empty date and an empty time.
    const TDateTime start = Target()->GetStartTime();
    const bool null = TDBUtils::IsNullDateTime(start);
    if (!Keeps(edtStartDate))
        edtStartDate->SetDate(null ? KwDateEditNullDate : TDateUtils::DateOf(start));
    if (!Keeps(cbStartTime))
        cbStartTime->SetValueText(null ? QString() : TDateUtils::FormatShortTime(start));
}

void TEditEventForm::FillEndControls()
{
    const IWritableEventInfo *target = Target();
    const TDateTime start = target->GetStartTime();
    const TDateTime end = target->GetEndTime();
    if (TDBUtils::IsNullDateTime(end)) {
        if (!Keeps(edtEndDate))
            edtEndDate->SetDate(KwDateEditNullDate);
        if (!Keeps(cbEndTime))
            cbEndTime->SetValueText(QString());
        return;
    }
    if (!Keeps(edtEndDate)) {
        // The stored end of an all-day event is the midnight after its last day.
        const bool allDayEnd = target->GetWholeDayFlag() && !TDBUtils::IsNullDateTime(start)
                               && EventFormAtMidnight(start) && EventFormAtMidnight(end);
        // Example: an all-day event stored from day 10 at 0:00 to day 12 at 0:00 shows day 11 as
        // its end date; with the end not after the start it shows the start's date, and a timed
        // end shows its own date.
        edtEndDate->SetDate(!allDayEnd   ? TDateUtils::DateOf(end)
                            : end > start ? TDateUtils::DateOf(end) - 1
                                          : TDateUtils::DateOf(start));
    }
    if (!Keeps(cbEndTime))
        cbEndTime->SetValueText(TDateUtils::FormatShortTime(end));
}

qint64 TEditEventForm::CurrentDurationMinutes() const
{
    // A negative duration is shown as zero minutes.
    return qMax<qint64>(0, TEventTaskUtils::GetDurationMinutes(*Target()));
}

void TEditEventForm::FillDurationControl()
{
    if (Keeps(cbDuration))
        return;
    const qint64 minutes = CurrentDurationMinutes();
    // Earlier non-preset items are removed, so at most one item follows the presets.
    while (cbDuration->count() > FDurationPresetCount)
        cbDuration->removeItem(cbDuration->count() - 1);
    // Example: a 90-minute duration that no preset holds gets its description appended as the last
    // item, which is then selected.
    int index = cbDuration->IndexOfData(minutes);
    if (index < 0) {
        cbDuration->addItem(TEventTaskUtils::GetDurationTimeDescription(minutes), minutes);
        index = cbDuration->count() - 1;
    }
    cbDuration->setCurrentIndex(index);
}

void TEditEventForm::FillReminderControls()
{
    const IWritableEventInfo *target = Target();
    if (!target)
        return;
    // Any remind type other than rtNoRemind ticks the box.
    cbRemindFlag->setChecked(target->GetRemindType() != rtNoRemind);
    ShowReminderMinutes(target->GetRemindBeforeMinutes());
    RefreshReminderEnabling();
}

void TEditEventForm::ShowReminderMinutes(qint64 AMinutes)
{
    // An amount being typed counts in the unit shown with it.
    if (Keeps(cbRemindBeforeTimeAmount))
        return;
    TTimeUnit unit = tuMinute;
    qint64 amount = 0;
    // ExtractDurationMinutes picks the unit and the amount; a negative lead time is clamped to
    // zero first.
    TEventTaskUtils::ExtractDurationMinutes(qMax<qint64>(0, AMinutes), unit, amount);
    cbRemindBeforeTimeUnit->setCurrentIndex(cbRemindBeforeTimeUnit->IndexOfData(int(unit)));
    // The unit is selected before the amount list is refilled, so the list matches that unit.
    FillRemindAmountList(unit);
    cbRemindBeforeTimeAmount->SetValueText(QString::number(amount));
}

void TEditEventForm::FillRemindAmountList(TTimeUnit AUnit)
{
    TStringList amounts;
    TEventTaskUtils::FillSelectionTimeAmountList(amounts, AUnit, true);
    // The current text survives clearing the list, so switching units keeps the typed amount.
    const QString text = cbRemindBeforeTimeAmount->currentText();
    cbRemindBeforeTimeAmount->clear();
    for (int i = 0; i < amounts.Count(); ++i)
        cbRemindBeforeTimeAmount->addItem(amounts.Get(i));
    cbRemindBeforeTimeAmount->SetValueText(text);
}

TTimeUnit TEditEventForm::ShownRemindUnit() const
{
    const QVariant value = cbRemindBeforeTimeUnit->currentData();
    // With no unit selected, minutes are assumed.
    return value.isValid() ? static_cast<TTimeUnit>(value.toInt()) : tuMinute;
}

void TEditEventForm::RefreshReminderEnabling()
{
    const IWritableEventInfo *target = Target();
    // The amount, unit and sound controls need a target with a reminder and the right to edit it.
    const bool enabled = target && target->GetRemindType() != rtNoRemind && CanEditRecord();
    cbRemindBeforeTimeAmount->setEnabled(enabled);
    cbRemindBeforeTimeUnit->setEnabled(enabled);
    Act("actRemindSoundFile")->setEnabled(enabled);
}

// --- banners and panels ------------------------------------------------------------------

bool TEditEventForm::TimePanelVisible() const
{
    // The time panel shows for an occurrence or a one-off event; the series of a recurring event
    // takes its times from the rule.
    return FEventItem || (FEvent && FEvent->GetRecurrencePattern() == rpOnce);
}

void TEditEventForm::RefreshPanels()
{
    if (!FEvent)
        return;
    RefreshRecurrenceInfo();
    pnlTime->setVisible(TimePanelVisible());
    RefreshTimeCombos();
    RefreshOverdueInfo();
    LayoutInfoPanels();
}

void TEditEventForm::RefreshRecurrenceInfo()
{
    // The summary shows for a recurring series only, never while one occurrence is edited.
    const bool recurs = FEvent && !FEventItem && FEvent->GetRecurrencePattern() != rpOnce;
    if (recurs) {
        // The rule as the editor shows it, else as the event holds it.
        QString description;
        // The frame's working rule is preferred because it holds unsaved changes to the rule.
        if (FRecurrenceSettingFrame && FRecurrenceSettingFrame->WorkingRule())
            description = FRecurrenceSettingFrame->GetDescriptionOfRecurrenceInfo();
        else if (auto rule = FEvent->CreateRecurrenceInfo())
            description = rule->GetDescriptionOfRecurrenceInfo();
        lblRecurrenceInfo->setText(Format(TVxRSStore::Sole()->OccursFmt(), {description}));
    }
    pnlRecurrenceInfo->setVisible(recurs);
}

void TEditEventForm::RefreshOverdueInfo()
{
    bool overdue = false;
    if (FEvent && TimePanelVisible()) {
        const IWritableEventInfo *target = Target();
        TDateTime due = target->GetEndTime();
        // A null end falls back to the start; when both are null the event is never shown as
        // overdue.
        if (TDBUtils::IsNullDateTime(due))
            due = target->GetStartTime();
        if (!TDBUtils::IsNullDateTime(due)) {
            const TDateTime now = TVxTimer::Now();
            // An all-day event is overdue from the day after its stored end's date.
            overdue = target->GetWholeDayFlag() ? TDateUtils::DateOf(now) > TDateUtils::DateOf(due) : now > due;
        }
    }
    pnlOverdueInfo->setVisible(overdue);
}

void TEditEventForm::RefreshTimeCombos()
{
    // With no target the combos stay visible, as for a timed event.
    const bool timed = !(Target() && Target()->GetWholeDayFlag());
    cbStartTime->setVisible(timed);
    cbEndTime->setVisible(timed);
    cbDuration->setVisible(timed);
}

void TEditEventForm::LayoutInfoPanels()
{
    // The panels flow in the page's layout: the summary on top (its label
    // wraps to the page's width), the banner under it, and a line below
    // either of them.
    bvlInfo->setVisible(!pnlRecurrenceInfo->isHidden() || !pnlOverdueInfo->isHidden());
}

void TEditEventForm::resizeEvent(QResizeEvent *AEvent)
{
    TEditInfoBaseForm::resizeEvent(AEvent);
    // Only the visible summary wraps its label, so only then does a resize lay the panels out
    // again.
    if (!pnlRecurrenceInfo->isHidden())
        LayoutInfoPanels();
}
