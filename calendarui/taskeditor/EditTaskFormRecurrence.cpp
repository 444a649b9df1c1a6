// The task editor's Recurrence page, the two information strips above the
// General page's fields, the page changes and the handlers on the task's
// columns.
#include "calendarui/taskeditor/EditTaskForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/tasks/Task.h"
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include "ui/controls/KwPageControl.h"

// The frame is created lazily and once. Later calls return the same frame, and without a task they
// return nullptr.
TRecurrenceSettingFrame *TEditTaskForm::NeedRecurrenceSettingFrame()
{
    if (FRecurrenceSettingFrame || !FTask)
        return FRecurrenceSettingFrame;
    // Painting of the panel is held off while the frame is built and loaded, then resumed before
    // returning.
    pnlRecurrenceSetting->setUpdatesEnabled(false);
    auto *frame = new TRecurrenceSettingFrame(pnlRecurrenceSetting);
    frame->setObjectName(QStringLiteral("fraRecurrenceSetting"));
    frame->AfterConstruction();
    pnlRecurrenceSetting->layout()->addWidget(frame);
    frame->SetEventOrTaskType(eottTask);
    // Only a task whose pattern differs from rpOnce passes itself as source. A one-off task passes
    // nullptr to both arguments.
    if (FTask->GetRecurrencePattern() != rpOnce)
        frame->LoadData(FTask, FTask);
    else
        frame->LoadData(nullptr, nullptr);
    // The rule as the controls show it is the unchanged one: a stored rule
    // the controls tidy (a missing sub-pattern, say) is no edit of the user's.
    frame->ResetModified();
    frame->setEnabled(CanEditTask());
    frame->setVisible(cbRecurrenceFlag->isChecked());
    FRecurrenceSettingFrame = frame;
    pnlRecurrenceSetting->setUpdatesEnabled(true);
    return frame;
}

void TEditTaskForm::FreeRecurrenceSettingFrame()
{
    // Deleting the frame also takes it out of the panel's layout. Clearing the pointer lets
    // NeedRecurrenceSettingFrame build a fresh one, and delete on nullptr does nothing.
    delete FRecurrenceSettingFrame;
    FRecurrenceSettingFrame = nullptr;
}

void TEditTaskForm::ShowRecurrenceSettingFrame()
{
    // Unchecking only hides an existing frame, so its settings are kept if the box is checked
    // again.
    if (cbRecurrenceFlag->isChecked())
        NeedRecurrenceSettingFrame();
    if (FRecurrenceSettingFrame)
        FRecurrenceSettingFrame->setVisible(cbRecurrenceFlag->isChecked());
}

void TEditTaskForm::ApplyRecurrencePage()
{
    // The frame's rule is copied to the task, and the end time is adjusted to the recurrence
    // start. When unchecked, the pattern is only written if it differs from rpOnce.
    if (!FTask || !CanEditTask())
        return;
    if (cbRecurrenceFlag->isChecked()) {
        if (!NeedRecurrenceSettingFrame())
            return;
        FRecurrenceSettingFrame->SaveData(FTask, FTask);
        FTask->AutoSetEndTimeByRecurrenceStartDate();
    } else if (FTask->GetRecurrencePattern() != rpOnce) {
        FTask->SetRecurrencePattern(rpOnce);
    }
}

void TEditTaskForm::cbRecurrenceFlagPropertiesEditValueChanged(QObject * /*ASender*/)
{
    if (!FTask)
        return;
    // Marking the task modified makes pcMainPageChanging apply the page on leaving, even when the
    // frame itself reports no change.
    FTask->SetModified(true);
    ShowRecurrenceSettingFrame();
}

// --- pages ------------------------------------------------------------------------

void TEditTaskForm::pcMainPageChanging(int AFrom, int /*ATo*/, bool &AAllowChange)
{
    // Only the page being left matters. Leaving Recurrence checks, applies and refreshes the
    // strips; leaving Attachment turns its access keys off.
    QWidget *from = pcMain->widget(AFrom);
    if (from == tsRecurrence && FTask) {
        if (FRecurrenceSettingFrame && cbRecurrenceFlag->isChecked()) {
            try {
                FRecurrenceSettingFrame->CheckData();
            } catch (const EAbort &) {
                // The frame has said what is wrong; the user stays to mend it.
                AAllowChange = false;
                return;
            }
        }
        // The rule is written back only when the task or the frame reports a change.
        if (FTask->GetModified() || (FRecurrenceSettingFrame && FRecurrenceSettingFrame->GetModified()))
            ApplyRecurrencePage();
        RefreshRecurrenceInfo();
        LayoutInfoStrips();
    } else if (from == tsAttachment) {
        SetAttachmentHotKeys(false);
    }
}

void TEditTaskForm::pcMainChange(int ANewPage)
{
    // Open rich-text dialogs are closed on every page change, before the attachment check.
    CloseRichViewDialogs();
    if (pcMain->widget(ANewPage) != tsAttachment || !FAttachmentFrame)
        return;
    // The frame goes on its page the first time the page shows.
    if (FAttachmentFrame->parentWidget() != tsAttachment) {
        auto *layout = tsAttachment->layout();
        if (!layout)
            layout = new QVBoxLayout(tsAttachment);
        // Qt hides a widget when its parent changes, hence the explicit show().
        FAttachmentFrame->setParent(tsAttachment);
        layout->addWidget(FAttachmentFrame);
        FAttachmentFrame->show();
    }
    SetAttachmentHotKeys(true);
}

// The access keys of the attachment toolbar work only while its page shows,
// so that they never shadow those of the General page.
void TEditTaskForm::SetAttachmentHotKeys(bool AShow)
{
    if (!FAttachmentFrame)
        return;
    if (AShow)
        FAttachmentFrame->UnStripHotKey();
    else
        FAttachmentFrame->StripHotKey();
}

// --- strips -------------------------------------------------------------------------

void TEditTaskForm::RefreshRecurrenceInfo()
{
    // A recurring task causes the setting frame to be built here even if the Recurrence page was
    // never opened, since the description comes from the frame.
    const bool recurs = FTask && FTask->GetRecurrencePattern() != rpOnce;
    pnlRecurrenceInfo->setVisible(recurs);
    if (!recurs) {
        lblRecurrenceInfo->clear();
        return;
    }
    TRecurrenceSettingFrame *frame = NeedRecurrenceSettingFrame();
    const QString description = frame ? frame->GetDescriptionOfRecurrenceInfo() : QString();
    TVxRSStore *store = TVxRSStore::Sole();
    // The title and format string depend on whether recurrence runs from the end time or the start
    // time. The description fills the format's single slot.
    if (FTask->GetTaskRecurrenceOnStartOrEndTimeKind() == trosetkEndTime) {
        lblRecurrenceInfoTitle->setText(store->TaskRecurrenceOnEndTimeTitle() + QLatin1Char(':'));
        lblRecurrenceInfo->setText(Format(store->DueFmt(), {description}));
    } else {
        lblRecurrenceInfoTitle->setText(store->TaskRecurrenceOnStartTimeTitle() + QLatin1Char(':'));
        lblRecurrenceInfo->setText(Format(store->StartsFmt(), {description}));
    }
}

void TEditTaskForm::RefreshDueInfo()
{
    const TDateTime due = FTask ? FTask->GetEndTime() : NullDateTime;
    // The strip shows only for an unfinished task with a valid end time. When it is hidden, the
    // label keeps its old text.
    const bool shown = FTask && !TDateUtils::InvalidDateTime(due) && !FTask->GetCompletedFlag();
    pnlDueInfo->setVisible(shown);
    if (shown)
        lblDueInfo->setText(TEventTaskUtils::GetTaskDueInfo(due, TVxTimer::Now()));
}

void TEditTaskForm::LayoutInfoStrips()
{
    // The recurrence strip first, the due strip below it; the line under
    // them while either shows. The text wraps within the strip.
    slGeneralInfo->setVisible(!pnlRecurrenceInfo->isHidden() || !pnlDueInfo->isHidden());
}

void TEditTaskForm::UpdateSkipOneOccurenceAction()
{
    // Skipping an occurrence needs a task that is already saved and recurs.
    Act("actToolsSkipOneOccurence")
        ->setEnabled(FTask && !FTask->IsNew() && FTask->GetRecurrencePattern() != rpOnce);
}

// --- handlers on the task's columns -----------------------------------------------

void TEditTaskForm::RegisterTaskFieldOnChanges()
{
    // FTask must be set. C_EndTime gets two handlers, so an end-time change refreshes both the
    // recurrence strip and the due strip.
    FTask->RegisterFieldOnChange(QStringLiteral("C_RecurrencePattern"),
                                 TFieldOnChangeProc(this, &TEditTaskForm::RecurrencePatternChanged));
    const TFieldOnChangeProc dates(this, &TEditTaskForm::StartOrEndTimeChanged);
    FTask->RegisterFieldOnChange(QStringLiteral("C_StartTime"), dates);
    FTask->RegisterFieldOnChange(QStringLiteral("C_EndTime"), dates);
    const TFieldOnChangeProc due(this, &TEditTaskForm::DueStateChanged);
    FTask->RegisterFieldOnChange(QStringLiteral("C_EndTime"), due);
    FTask->RegisterFieldOnChange(QStringLiteral("C_CompletedFlag"), due);
    FTask->RegisterFieldOnChange(QStringLiteral("C_RemindType"),
                                 TFieldOnChangeProc(this, &TEditTaskForm::RemindTypeChanged));
}

void TEditTaskForm::RecurrencePatternChanged()
{
    RefreshRecurrenceInfo();
    LayoutInfoStrips();
}

void TEditTaskForm::StartOrEndTimeChanged()
{
    RefreshRecurrenceInfo();
    LayoutInfoStrips();
    // The reminder follows the dates. A kind tied to a missing date is switched first, and then a
    // set-time reminder takes its date from the new dates.
    RemindKindFollowsDates();
    AutoSetRemindDate();
}

void TEditTaskForm::DueStateChanged()
{
    RefreshDueInfo();
    LayoutInfoStrips();
}

void TEditTaskForm::RemindTypeChanged()
{
    UpdateRemindEnabling();
}
