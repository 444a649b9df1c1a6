// The recurrence page of the event editor and its page changes.
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventGateway.h"
#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/recurrence/RecurrenceInfo.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "foundation/data/DBUtils.h"
#include "foundation/dates/DateUtils.h"
#include "platform/core/Exception.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwPageControl.h"
#include "ui/combos/KwValueComboBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLayout>

#include <cmath>

void TEditEventForm::ShowRecurrenceEditor(bool AShow)
{
    // Hiding keeps the frame. Showing it again later loads a default rule over what it held.
    if (!AShow) {
        if (FRecurrenceSettingFrame)
            FRecurrenceSettingFrame->hide();
        return;
    }
    if (!FRecurrenceSettingFrame) {
        // Updates stay off while the frame is built and loaded, so the panel does not repaint in
        // between.
        pnlRecurrenceSetting->setUpdatesEnabled(false);
        FRecurrenceSettingFrame = CreateForm<TRecurrenceSettingFrame>(pnlRecurrenceSetting);
        FRecurrenceSettingFrame->setObjectName(QStringLiteral("fraRecurrenceSetting"));
        FRecurrenceSettingFrame->SetEventOrTaskType(eottEvent);
        pnlRecurrenceSetting->layout()->addWidget(FRecurrenceSettingFrame);
        // An event that already recurs loads its own rule. A one-off event gets a default built
        // from the general page.
        if (FEvent->GetRecurrencePattern() != rpOnce)
            FRecurrenceSettingFrame->LoadData(FEvent, nullptr);
        else
            LoadDefaultRule();
        pnlRecurrenceSetting->setUpdatesEnabled(true);
    } else if (FRecurrenceSettingFrame->isHidden()) {
        LoadDefaultRule();
    }
    FRecurrenceSettingFrame->show();
    // Runs after the frame exists, so a newly built frame is locked too.
    ApplyRecurrenceEnabling();
}

void TEditEventForm::LoadDefaultRule()
{
    // Weekly on the start date's weekday from the general page's start,
    // lasting what the general page's times give.
    TDateTime start = TDateUtils::GetNextHalfOrFullTime();
    if (!edtStartDate->DateIsNull())
        start = TDateUtils::DateOf(edtStartDate->Date());
    // Durations are in minutes, with 1440 per day. Example: an all-day event from the 3rd to the
    // 5th gives (5 - 3 + 1) * 1440 = 4320.
    qint64 duration = 30;
    const IWritableEventInfo *target = Target();
    if (target && target->GetWholeDayFlag()) {
        start = TDateUtils::DateOf(start);
        duration = 1440;
        if (!edtStartDate->DateIsNull() && !edtEndDate->DateIsNull())
            duration = qint64(TDateUtils::DateOf(edtEndDate->Date()) - TDateUtils::DateOf(edtStartDate->Date()) + 1)
                       * 1440;
    } else {
        // A time is used below only when it differs from this marker.
        const TDateTime none = -1;
        const TDateTime beginTime = TEventTaskUtils::StrToTime(cbStartTime->currentText().trimmed(), none, false, {});
        const TDateTime endTime = TEventTaskUtils::StrToTime(cbEndTime->currentText().trimmed(), none, false, {});
        if (beginTime != none && !edtStartDate->DateIsNull())
            start = TDateUtils::MergeDateTime(start, beginTime);
        if (beginTime != none && endTime != none && !edtStartDate->DateIsNull() && !edtEndDate->DateIsNull())
            duration = std::llabs(TDateUtils::MinutesBetween(TDateUtils::MergeDateTime(edtStartDate->Date(), beginTime),
                                                             TDateUtils::MergeDateTime(edtEndDate->Date(), endTime)));
    }
    TRecurrenceInfo rule;
    TRecurrenceInfo::SetAsDefault(rule, duration, start);
    FRecurrenceSettingFrame->LoadData(&rule, nullptr);
}

void TEditEventForm::ApplyRecurrenceEnabling()
{
    if (!FEvent)
        return;
    // Recurrence is locked for a saved event that is a contact's anniversary event, and whenever
    // the record cannot be edited.
    const bool locked = (!FEvent->IsNew() && TEventGateway::IsAnniversaryEventForContact(FEvent->GetKey()))
                        || !CanEditRecord();
    cbRecurrenceFlag->setEnabled(!locked);
    if (FRecurrenceSettingFrame)
        FRecurrenceSettingFrame->setEnabled(!locked);
}

void TEditEventForm::RecurrenceFlagChanged(QObject *)
{
    if (!FEvent)
        return;
    DisableOnChangedEvents();
    try {
        const bool checked = cbRecurrenceFlag->isChecked();
        // Only when recurrence is cleared while its frame shows does the rule become the one-off
        // time. Example: a rule starting one day at 09:30 with 45 minutes gives 09:30 to 10:15
        // that day.
        if (!checked && FRecurrenceSettingFrame && !FRecurrenceSettingFrame->isHidden()) {
            // The rule's begin and duration make the one-off event.
            TRecurrenceInfo rule;
            FRecurrenceSettingFrame->SaveData(&rule, nullptr);
            const TDateTime start =
                std::trunc(rule.GetRecurrenceStartDate()) + TDateUtils::TimeOf(rule.GetBeginTime());
            FEvent->SetStartTime(start);
            FEvent->SetEndTime(TDateUtils::IncMinute(start, rule.GetDurationMinutes()));
            FEvent->AutoSetWholeDayFlag();
            FillStartEndControls();
        }
        // The event is marked modified even when the flag is checked, so PageChanging stores the
        // rule when the recurrence page is left.
        FEvent->SetModified(true);
        ShowRecurrenceEditor(checked);
    } catch (...) {
        EnableOnChangedEvents();
        throw;
    }
    EnableOnChangedEvents();
}

void TEditEventForm::StoreRuleInEvent()
{
    // Only the series takes a rule. Nothing is written while an occurrence is open or its time is
    // kept.
    if (!FEvent || FEventItem || !TDBUtils::IsNullDateTime(FScheduledTime))
        return;
    if (FRecurrenceSettingFrame && cbRecurrenceFlag->isChecked()) {
        // The all-day flag is set again only when SaveData reports success.
        if (FRecurrenceSettingFrame->SaveData(FEvent, nullptr))
            FEvent->AutoSetWholeDayFlag();
    } else if (!cbRecurrenceFlag->isChecked() && FEvent->GetRecurrencePattern() != rpOnce) {
        FEvent->SetRecurrencePattern(rpOnce);
    }
}

void TEditEventForm::PageChanging(int AFrom, int ATo, bool &AAllowChange)
{
    (void)ATo;
    // Rich-view dialogs close on every page change, even while loading.
    CloseRichViewDialogs();
    if (FLoading || !FEvent)
        return;
    QWidget *from = pcMain->widget(AFrom);
    if (from == tsRecurrence) {
        if (FRecurrenceSettingFrame && cbRecurrenceFlag->isChecked()) {
            try {
                // A bad rule raises EAbort, and the page change is refused so the user stays on
                // the rule.
                FRecurrenceSettingFrame->CheckData();
            } catch (const EAbort &) {
                AAllowChange = false;
                return;
            }
        }
        if (FEvent->GetModified() || (FRecurrenceSettingFrame && FRecurrenceSettingFrame->GetModified())) {
            DisableOnChangedEvents();
            StoreRuleInEvent();
            EnableOnChangedEvents();
        }
        // The banners and time controls then reflect the rule just stored.
        RefreshPanels();
        DisableOnChangedEvents();
        if (TimePanelVisible())
            FillStartEndControls();
        EnableOnChangedEvents();
    } else if (from == tsAttachments) {
        // The attachment hotkeys are active only while that page shows. PageChanged turns them
        // back on when it is entered.
        SetAttachmentHotKeys(false);
    }
}

void TEditEventForm::PageChanged(int ANewPage)
{
    if (pcMain->widget(ANewPage) == tsAttachments) {
        PlaceAttachmentFrame();
        SetAttachmentHotKeys(true);
    }
}
