/*
 * Builds the task editor's four pages and commands, attaches it to the options notifier, and
 * carries a task through the base editor's binding, posting, checking, saving, releasing and
 * translating steps. RefreshAllFieldsFrame caches the bound record as FTask and loads the reminder
 * and recurrence controls from it. PostEditorValues and DoAfterCheckData apply and validate the
 * recurrence page before a save, and DoAfterSaveData resets the frame and stores a new task's
 * reminder defaults. Reloads of controls by the code are wrapped in DisableOnChangedEvents and
 * EnableOnChangedEvents so they do not count as edits. User rights decide which commands and
 * controls are available.
 */
#include "calendarui/taskeditor/EditTaskForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/labels/EventTaskLabelGatewayBase.h"
#include "calendar/labels/TaskLabel.h"
#include "calendar/tasks/Task.h"
#include "calendarui/eventeditors/EventTaskAttachmentFrame.h"
#include "calendarui/eventeditors/EventTaskSoundSettingForm.h"
#include "calendarui/labels/LabelManagerForm.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "ui/combos/KwValueComboBox.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBEdit.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/editors/CxImageComboBox.h"
#include "records/users/UserRights.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/KwCreateForm.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwImageComboBoxProperties.h"
#include "ui/controls/KwPageControl.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

TEditTaskForm::TEditTaskForm(QWidget *AOwner) : TEditInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditTaskForm"));
    setWindowTitle(QStringLiteral("Task"));
    pcMain = new TkwPageControl(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsGeneral = CreateGeneralPage();
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    tsAttachment = new QWidget(pcMain);
    tsAttachment->setObjectName(QStringLiteral("tsAttachment"));
    pcMain->addTab(tsAttachment, QStringLiteral("Attachments"));
    tsRecurrence = CreateRecurrencePage();
    pcMain->addTab(tsRecurrence, QStringLiteral("Recurrence"));
    tsComment = CreateCommentPage();
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    SetEditorWidget(pcMain);
    CreateTaskActions();
    WireHandlers();
    // AAllowChange is passed by reference, so the handler can refuse the page switch.
    pcMain->OnPageChanging = [this](int AFrom, int ATo, bool &AAllowChange) {
        pcMainPageChanging(AFrom, ATo, AAllowChange);
    };
    pcMain->OnChange = [this](int ANewPage) { pcMainChange(ANewPage); };
    // Attached so OptionsModified hears about label changes; the destructor detaches it.
    TOptionsNotificationMgr::Sole()->AttachObserver(this);
    // Keeps any larger size the layout gave, but never goes below 620 by 560.
    resize(qMax(width(), 620), qMax(height(), 560));
}

TEditTaskForm::~TEditTaskForm()
{
    // Sole(false) can answer nullptr, and then there is nothing to detach from.
    if (TOptionsNotificationMgr *mgr = TOptionsNotificationMgr::Sole(false))
        mgr->DetachObserver(this);
}

const TInfoObjectClass &TEditTaskForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TTask::ClassType());
}

void TEditTaskForm::Register()
{
    RegisterEditInfoForm<TEditTaskForm>();
}

void TEditTaskForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

bool TEditTaskForm::CanEditTask() const
{
    // Without a bound task nothing counts as editable.
    return FTask && TUserRights::CanEditInfoObject(FTask, false);
}

// --- overrides ------------------------------------------------------------------

QWidget *TEditTaskForm::GetFirstFocusControl() const
{
    return edtContent;
}

QList<TkwDBRichViewEdit *> TEditTaskForm::GetRichViewEdits() const
{
    return {edtComment1, edtComment2};
}

void TEditTaskForm::RegisterCtrlsToOnChangedEventManager(TOnChangedEventManager &AManager)
{
    TEditInfoBaseForm::RegisterCtrlsToOnChangedEventManager(AManager);
    // These controls are not bound to fields, so they are registered here to report changes like
    // the bound editors do.
    AManager.SetEditPropertiesArray({cbRemindFlag, cbRemindBeforeKind, cbRemindBeforeTimeAmount,
                                     cbRemindBeforeTimeUnit, edtRemindDate, cbRemindTime, cbRecurrenceFlag});
}

void TEditTaskForm::ConfigActions()
{
    TEditInfoBaseForm::ConfigActions();
    QFont bold = font();
    bold.setBold(true);
    lblDueInfo->setFont(bold);
    Act("actToolsEditLabels")->setVisible(TUserRights::CanEditTaskLabel());
    // Refilling the combo boxes would otherwise fire change handlers as if the user had edited
    // them.
    DisableOnChangedEvents();
    FillLists();
    EnableOnChangedEvents();
    // The attachment frame is made on the first call only; later calls reuse it.
    if (!FAttachmentFrame) {
        FAttachmentFrame = CreateForm<TEventTaskAttachmentFrame>(this);
        FAttachmentFrame->setObjectName(QStringLiteral("fraAttachment"));
        FAttachmentFrame->hide();
    }
    // The attachment hot keys are active only while the attachment page is the current one.
    SetAttachmentHotKeys(pcMain->currentWidget() == tsAttachment);
    btnEditLabels->setText(QStringLiteral("..."));
}

void TEditTaskForm::RefreshCaptionAndActions()
{
    TEditInfoBaseForm::RefreshCaptionAndActions();
    Act("actToolsEditLabels")->setText(TVxRSStore::Sole()->EditLabels());
    if (!lblDueInfo)
        return;
    QFont bold = font();
    bold.setBold(true);
    lblDueInfo->setFont(bold);
    // The flag is read before the controls are reloaded, because the reload can mark the task
    // modified; it is put back at the end.
    const bool wasModified = FTask && FTask->GetModified();
    if (FTask) {
        RefreshRecurrenceInfo();
        RefreshDueInfo();
    }
    LayoutInfoStrips();
    // The lists in the current language, each keeping its choice.
    DisableOnChangedEvents();
    FillLists();
    if (FTask)
        LoadRemindControls();
    EnableOnChangedEvents();
    // Translating is no edit.
    if (FTask && !wasModified)
        FTask->SetModified(false);
}

void TEditTaskForm::RefreshAllFieldsFrame()
{
    TEditInfoBaseForm::RefreshAllFieldsFrame();
    // The previous record's recurrence frame is freed before the new record is bound.
    FreeRecurrenceSettingFrame();
    FTask = dynamic_cast<TTask *>(InfoObject());
    // Each newly bound record starts with the reminder date following the task's dates again.
    FCustomRemindTime = false;
    // Only a new task remembers the default reminder kind; rtNoRemind means there is nothing to
    // store, and DoAfterSaveData checks for it.
    FOldDefaultRemindType = FTask && FTask->IsNew()
                                ? static_cast<TRemindType>(TOptions::Sole()->GetDefaultRemindTaskType())
                                : rtNoRemind;
    if (!FTask)
        return;
    RegisterTaskFieldOnChanges();
    if (FAttachmentFrame)
        FAttachmentFrame->Initialize(dsInfo());
    DisableOnChangedEvents();
    LoadRemindControls();
    // Any pattern other than rpOnce counts as recurring.
    cbRecurrenceFlag->setChecked(FTask->GetRecurrencePattern() != rpOnce);
    EnableOnChangedEvents();
    ShowRecurrenceSettingFrame();
    RefreshRecurrenceInfo();
    RefreshDueInfo();
    UpdateRemindEnabling();
    UpdateSkipOneOccurenceAction();
    LayoutInfoStrips();
}

void TEditTaskForm::ReleaseInfoObject()
{
    FreeRecurrenceSettingFrame();
    FTask = nullptr;
    TEditInfoBaseForm::ReleaseInfoObject();
}

void TEditTaskForm::PostEditorValues()
{
    TEditInfoBaseForm::PostEditorValues();
    // The page is applied when either the task or the frame has changed; if neither has, the
    // task's rule stays as it is.
    if (FTask && (FTask->GetModified() || (FRecurrenceSettingFrame && FRecurrenceSettingFrame->GetModified())))
        ApplyRecurrencePage();
}

void TEditTaskForm::DoAfterCheckData()
{
    TEditInfoBaseForm::DoAfterCheckData();
    // Validation runs only when the frame exists and recurrence is switched on.
    if (!FRecurrenceSettingFrame || !cbRecurrenceFlag->isChecked())
        return;
    try {
        FRecurrenceSettingFrame->CheckData();
    } catch (...) {
        // The rule at fault is shown: the user corrects it there.
        pcMain->SetActivePage(tsRecurrence);
        // Rethrown so that the save still fails after the page is switched.
        throw;
    }
}

bool TEditTaskForm::IsOwnDataModified() const
{
    // Edits made only in the recurrence frame count while recurrence is switched on.
    return FRecurrenceSettingFrame && cbRecurrenceFlag->isChecked() && FRecurrenceSettingFrame->GetModified();
}

void TEditTaskForm::DoAfterSaveData()
{
    TEditInfoBaseForm::DoAfterSaveData();
    if (FRecurrenceSettingFrame)
        FRecurrenceSettingFrame->ResetModified();
    UpdateSkipOneOccurenceAction();
    // A new task once stored: its reminder kind is the next one's default.
    if (FTask && FOldDefaultRemindType != rtNoRemind && !FTask->IsNew()) {
        StoreRemindDefaults();
        // Cleared so that later saves of the same task do not store the defaults again.
        FOldDefaultRemindType = rtNoRemind;
    }
    RefreshRecurrenceInfo();
    RefreshDueInfo();
    LayoutInfoStrips();
    ApplyUserRights();
}

void TEditTaskForm::ApplyUserRights()
{
    TEditInfoBaseForm::ApplyUserRights();
    const bool canEdit = CanEditTask();
    Act("actRemindSoundFile")->setVisible(canEdit);
    Act("actToolsSkipOneOccurence")->setVisible(canEdit);
    const bool canEditLabels = TUserRights::CanEditTaskLabel();
    Act("actToolsEditLabels")->setVisible(canEditLabels);
    btnEditLabels->setVisible(canEditLabels);
    // The two flags follow the rights directly; UpdateRemindEnabling decides the rest of the
    // reminder row.
    cbRemindFlag->setEnabled(canEdit);
    cbRecurrenceFlag->setEnabled(canEdit);
    UpdateRemindEnabling();
    if (FRecurrenceSettingFrame)
        FRecurrenceSettingFrame->setEnabled(canEdit);
    if (FAttachmentFrame)
        FAttachmentFrame->SetReadOnly(!canEdit);
    // Who the task is assigned to is another user's business without the
    // right to assign tasks.
    if (fraContactsCategories && fraContactsCategories->cbModifier && canEdit
        && !TUserRights::CanAssignTaskToOtherUsers())
        fraContactsCategories->cbModifier->setEnabled(false);
}

// --- commands -------------------------------------------------------------------

void TEditTaskForm::actRemindSoundFileExecute()
{
    if (!CanEditTask())
        return;
    TEventTaskSoundSettingForm::Execute(FTask, this);
}

void TEditTaskForm::actToolsSkipOneOccurenceExecute()
{
    // Skipping needs a stored, recurring task the user may edit; in any other case the command
    // does nothing.
    if (!CanEditTask() || FTask->IsNew() || FTask->GetRecurrencePattern() == rpOnce)
        return;
    // The rule on the page is the one skipped along.
    if (FRecurrenceSettingFrame && FRecurrenceSettingFrame->GetModified())
        ApplyRecurrencePage();
    FTask->SkipOneOccurence();
    if (FRecurrenceSettingFrame) {
        // The frame is reloaded from the task and marked unmodified, so PostEditorValues does not
        // apply the old rule over the skipped one.
        FRecurrenceSettingFrame->LoadData(FTask, FTask);
        FRecurrenceSettingFrame->ResetModified();
    }
    DisableOnChangedEvents();
    LoadRemindControls();
    EnableOnChangedEvents();
    RefreshRecurrenceInfo();
    RefreshDueInfo();
    LayoutInfoStrips();
}

void TEditTaskForm::actToolsEditLabelsExecute()
{
    if (!TUserRights::CanEditTaskLabel())
        return;
    // A change reported by the label manager is handled like an options notice about task labels.
    if (TLabelManagerForm::Execute(TTaskLabel::ClassType(), this))
        OptionsModified(TOptionsKinds{okTaskLabel});
}

void TEditTaskForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only task label changes matter to this form.
    if (!AModifiedOptionsKinds.Contains(okTaskLabel))
        return;
    TEventTaskUtils::FillTaskLabelList(*cbLabel->ActiveProperties());
    if (!FTask)
        return;
    // A task whose label was deleted falls back to label 1 when the user may edit it; either way
    // the combo box then shows the task's current label.
    if (TEventTaskLabelGatewayBase::LabelHasBeenDeleted(QStringLiteral("T_TaskLabel"), FTask->GetLabelID())
        && CanEditTask())
        FTask->SetLabelID(1);
    cbLabel->SetValue(FTask->GetLabelID());
}
