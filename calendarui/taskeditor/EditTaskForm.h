#pragma once

#include "datafile/options/OptionsObserver.h"
#include "editors/EditInfoBaseForm.h"
#include "calendar/eventtask/TimeUnit.h"
#include "records/eventtask/EventTaskTypes.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class TcxImageComboBox;
class TEditInfoAssociatedInfosFrame;
class TEventTaskAttachmentFrame;
class TkwValueComboBox;
class TkwDBColorImageComboBox;
class TkwDBComboBox;
class TkwDBDateEdit;
class TkwDBEdit;
class TkwDBImageComboBox;
class TkwDateEdit;
class TkwPageControl;
class TRecurrenceSettingFrame;
class TTask;

// The editor of a task ("Task"): subject, start and due dates, state,
// completion, priority and label on the General page with the reminder row
// (before the start or the due date by an amount of minutes, hours, days or
// weeks, or at a date and time of its own), the comment and the folders and
// contacts; the task's attachments; its recurrence rule on the Recurrence
// page (the shared recurrence frame in task mode, made on first need); and
// the comment on a page of its own. Two strips above the fields tell how the
// task recurs and how soon it is due.
//
// The reminder controls are bound to nothing: the form moves their values
// into the record after every change, and reads them back from it. While
// the kind is "at", the reminder date follows the task's dates (the due
// date, or the start date, at the start of the working day) until the user
// picks a date or time of their own; the kind itself follows the dates
// ("before start date" becomes "before due date" when only the due date is
// left, and the other way round). A new task's reminder kind, and whether an
// "at" reminder lay before the start, become the defaults of the next new
// task once it is saved.
class TEditTaskForm : public TEditInfoBaseForm, private IOptionsObserver
{
    Q_OBJECT

public:
    explicit TEditTaskForm(QWidget *AOwner);
    ~TEditTaskForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    // Registers the editor for tasks.
    static void Register();
    static void UnRegister();

    TTask *Task() const { return FTask; }
    // The recurrence frame; nullptr until first needed for the bound task.
    TRecurrenceSettingFrame *RecurrenceSettingFrame() const { return FRecurrenceSettingFrame; }
    // The attachment page's content, made once with the form.
    TEventTaskAttachmentFrame *AttachmentFrame() const { return FAttachmentFrame; }
    bool CustomRemindTime() const { return FCustomRemindTime; }

    // --- overrides of the framework -------------------------------------
    QWidget *GetFirstFocusControl() const override;
    QList<TkwDBRichViewEdit *> GetRichViewEdits() const override;
    void RegisterCtrlsToOnChangedEventManager(TOnChangedEventManager &AManager) override;
    void ConfigActions() override;
    void RefreshCaptionAndActions() override;
    void RefreshAllFieldsFrame() override;
    void ReleaseInfoObject() override;
    void PostEditorValues() override;
    void DoAfterCheckData() override;
    bool IsOwnDataModified() const override;
    void DoAfterSaveData() override;
    void ApplyUserRights() override;

    // --- commands -------------------------------------------------------
    void actRemindSoundFileExecute();
    void actToolsSkipOneOccurenceExecute();
    void actToolsEditLabelsExecute();

    // --- controls -------------------------------------------------------
    TkwPageControl *pcMain = nullptr;
    QWidget *tsGeneral = nullptr;
    QWidget *tsAttachment = nullptr;
    QWidget *tsRecurrence = nullptr;
    QWidget *tsComment = nullptr;

    QWidget *pnlRecurrenceInfo = nullptr;
    QLabel *lblRecurrenceInfoTitle = nullptr;
    QLabel *lblRecurrenceInfo = nullptr;
    QWidget *pnlDueInfo = nullptr;
    QLabel *lblDueInfo = nullptr;
    QFrame *slGeneralInfo = nullptr;

    TkwDBEdit *edtContent = nullptr;
    TkwDBDateEdit *edtStartDate = nullptr;
    TkwDBDateEdit *edtEndDate = nullptr;
    TkwDBImageComboBox *cbState = nullptr;
    TkwDBComboBox *cbCompletionPercent = nullptr;
    TkwDBImageComboBox *cbPriority = nullptr;
    TkwDBColorImageComboBox *cbLabel = nullptr;
    QToolButton *btnEditLabels = nullptr;

    QCheckBox *cbRemindFlag = nullptr;
    TkwValueComboBox *cbRemindBeforeTimeAmount = nullptr;
    TcxImageComboBox *cbRemindBeforeTimeUnit = nullptr;
    TcxImageComboBox *cbRemindBeforeKind = nullptr;
    TkwDateEdit *edtRemindDate = nullptr;
    TkwValueComboBox *cbRemindTime = nullptr;
    QPushButton *btnRemindSoundFile = nullptr;

    TkwDBRichViewEdit *edtComment1 = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;

    QWidget *pnlRecurrenceFlag = nullptr;
    QCheckBox *cbRecurrenceFlag = nullptr;
    QWidget *pnlRecurrenceSetting = nullptr;

    TkwDBRichViewEdit *edtComment2 = nullptr;

private:
    // Building (EditTaskFormPages.cpp).
    QWidget *CreateGeneralPage();
    QWidget *CreateInfoStrips(QWidget *AParent);
    QWidget *CreateFieldsBox(QWidget *AParent);
    QWidget *CreateRemindRow(QWidget *AParent);
    QWidget *CreateRecurrencePage();
    QWidget *CreateCommentPage();
    void CreateTaskActions();
    void WireHandlers();
    void FillLists();

    // The reminder row (EditTaskFormReminder.cpp).
    void LoadRemindControls();
    void UpdateRemindKindVisibility();
    void UpdateRemindEnabling();
    void PostRemindControls();
    void AutoSetRemindDate();
    void RemindKindFollowsDates();
    int RemindKind() const;
    TTimeUnit RemindUnit() const;
    void FillRemindAmountList(TTimeUnit AUnit);
    void cbRemindFlagPropertiesEditValueChanged(QObject *ASender);
    void cbRemindBeforeKindPropertiesEditValueChanged(QObject *ASender);
    void cbRemindBeforeTimeAmountPropertiesEditValueChanged(QObject *ASender);
    void cbRemindBeforeTimeUnitPropertiesEditValueChanged(QObject *ASender);
    void edtRemindDatePropertiesEditValueChanged(QObject *ASender);
    void cbRemindTimePropertiesEditValueChanged(QObject *ASender);
    void StoreRemindDefaults();

    // Recurrence page and strips (EditTaskFormRecurrence.cpp).
    TRecurrenceSettingFrame *NeedRecurrenceSettingFrame();
    void FreeRecurrenceSettingFrame();
    void ShowRecurrenceSettingFrame();
    void ApplyRecurrencePage();
    void cbRecurrenceFlagPropertiesEditValueChanged(QObject *ASender);
    void pcMainPageChanging(int AFrom, int ATo, bool &AAllowChange);
    void pcMainChange(int ANewPage);
    void RefreshRecurrenceInfo();
    void RefreshDueInfo();
    void LayoutInfoStrips();
    void UpdateSkipOneOccurenceAction();
    void SetAttachmentHotKeys(bool AShow);

    // Field-change handlers on the bound task.
    void RegisterTaskFieldOnChanges();
    void RecurrencePatternChanged();
    void StartOrEndTimeChanged();
    void DueStateChanged();
    void RemindTypeChanged();

    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    bool CanEditTask() const;

    TTask *FTask = nullptr;
    TRecurrenceSettingFrame *FRecurrenceSettingFrame = nullptr;
    TEventTaskAttachmentFrame *FAttachmentFrame = nullptr;
    bool FCustomRemindTime = false;
    TRemindType FOldDefaultRemindType = rtNoRemind;
    // The reminder controls' enabled state as the row last decided it;
    // the user rights only narrow it.
    bool FRemindControlsEnabled = false;
};
