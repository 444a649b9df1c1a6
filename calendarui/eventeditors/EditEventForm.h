#pragma once

#include "calendar/eventtask/TimeUnit.h"
#include "datafile/options/OptionsKind.h"
#include "editors/EditInfoBaseForm.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"

#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;
class TDataSource;
class TDomainObject;
class TEditInfoAssociatedInfosFrame;
class TEvent;
class TEventItem;
class TEventTaskAttachmentFrame;
class TkwDateEdit;
class TkwDBColorImageComboBox;
class TkwDBCheckBox;
class TkwDBComboBox;
class TkwDBEdit;
class TkwDBImageComboBox;
class TkwPageControl;
class TkwValueComboBox;
class TRecurrenceSettingFrame;
class IWritableEventInfo;

// The editor of an event ("Event"): subject, location, start and end with the
// all-day flag and a duration list, the reminder before the start with its
// sound, label, importance, groups and contacts, comment, attachments and the
// recurrence rule; the "Occurs ..." summary and the "Overdue" banner.
//
// Opened for a stored recurring event with a scheduled time as extra data (a
// QVariant holding the TDateTime), it edits that one occurrence through the
// event's changed copy of it: the rule, groups, contacts, categories and
// attachments stay the series' and cannot be changed here, Delete drops the
// changed copy only, and the occurrence is saved with its event.
class TEditEventForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditEventForm(QWidget *AOwner);
    ~TEditEventForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    // Registers the editor for events.
    static void Register();
    static void UnRegister();

    // --- state ------------------------------------------------------------
    TEvent *Event() const { return FEvent; }
    // The changed occurrence being edited; nullptr for the series.
    TEventItem *EventItem() const { return FEventItem; }
    // The scheduled start of the edited occurrence; the null date-time for
    // the series.
    TDateTime ScheduledTime() const { return FScheduledTime; }
    bool EditingOccurrence() const { return FEventItem != nullptr; }
    // The record the start, end, all-day, reminder and label values are
    // read from and written to: the occurrence, else the event.
    IWritableEventInfo *Target() const;
    TRecurrenceSettingFrame *RecurrenceSettingFrame() const { return FRecurrenceSettingFrame; }
    TEventTaskAttachmentFrame *AttachmentFrame() const { return FAttachmentFrame; }
    TDataSource *dsEventItem() const { return FEventItemSource.get(); }

    // --- overrides of the framework -------------------------------------------
    TFindCtrlOptions GetFindCtrlOptions() override;
    void InitCtrlFieldMap(TCtrlFieldMap &AMap) override;
    void RefreshCaptionAndActions() override;
    QList<TkwDBRichViewEdit *> GetRichViewEdits() const override;
    void ConfigActions() override;
    void RegisterCtrlsToOnChangedEventManager(TOnChangedEventManager &AManager) override;
    void RefreshAllFieldsFrame() override;
    void ReleaseInfoObject() override;
    void DoAfterCheckData() override;
    void DoAfterSaveData() override;
    void DeleteInfo() override;
    bool DeleteTakesTheRecord() const override;
    void PostEditorValues() override;
    QWidget *GetFirstFocusControl() const override;
    QString GetInfoDisplayName() const override;
    bool IsNewInfo() const override;
    bool IsModified() override;
    bool IsOwnDataModified() const override;
    void ApplyUserRights() override;
    // Another writer changed the event: the times and reminder show again.
    void DoAfterInfoObjectRefreshed() override;
    void LoadInfo(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                  const QVariant &AExtData) override;

    // --- commands -------------------------------------------------------------
    void actRemindSoundFileExecute();
    void actToolsEditLabelsExecute();

    // --- controls -------------------------------------------------------------
    TkwPageControl *pcMain = nullptr;
    QWidget *tsGeneral = nullptr;
    QWidget *tsAttachments = nullptr;
    QWidget *tsRecurrence = nullptr;
    QWidget *tsComment = nullptr;

    QFrame *pnlRecurrenceInfo = nullptr;
    QLabel *lblRecurrenceInfo = nullptr;
    QFrame *pnlOverdueInfo = nullptr;
    QLabel *lblOverdueInfo = nullptr;
    QFrame *bvlInfo = nullptr;
    QWidget *pnlGeneral = nullptr;
    QWidget *pnlTime = nullptr;

    TkwDBEdit *edtContent = nullptr;
    TkwDBComboBox *edtPlace = nullptr;
    TkwDateEdit *edtStartDate = nullptr;
    TkwValueComboBox *cbStartTime = nullptr;
    TkwDateEdit *edtEndDate = nullptr;
    TkwValueComboBox *cbEndTime = nullptr;
    TkwValueComboBox *cbDuration = nullptr;
    TkwDBCheckBox *cbWholeDayFlag = nullptr;
    QCheckBox *cbRemindFlag = nullptr;
    TkwValueComboBox *cbRemindBeforeTimeAmount = nullptr;
    TkwValueComboBox *cbRemindBeforeTimeUnit = nullptr;
    QToolButton *btnRemindSoundFile = nullptr;
    TkwDBColorImageComboBox *cbLabel = nullptr;
    QToolButton *btnEditLabels = nullptr;
    TkwDBImageComboBox *cbPriority = nullptr;
    TEditInfoAssociatedInfosFrame *fraContactsCategories = nullptr;
    TkwDBRichViewEdit *edtComment1 = nullptr;

    QCheckBox *cbRecurrenceFlag = nullptr;
    QWidget *pnlRecurrenceSetting = nullptr;

    TkwDBRichViewEdit *edtComment2 = nullptr;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    // Building (EditEventFormPages.cpp).
    QWidget *CreateGeneralPage();
    QWidget *CreateRecurrencePage();
    QWidget *CreateCommentPage();
    void CreateEventActions();
    void ConnectEditors();
    void FillLists();
    void FillLabelList();

    // Showing the record (EditEventFormFill.cpp).
    void FillControls();
    void FillStartEndControls();
    void FillStartControls();
    // The control keeps what the user is typing (see FKeepTyped).
    bool Keeps(const TkwDateEdit *AEdit) const;
    bool Keeps(const TkwValueComboBox *ACombo) const;
    void FillEndControls();
    void FillDurationControl();
    void FillReminderControls();
    void ShowReminderMinutes(qint64 AMinutes);
    void FillRemindAmountList(TTimeUnit AUnit);
    void RefreshPanels();
    void RefreshRecurrenceInfo();
    void RefreshOverdueInfo();
    void RefreshTimeCombos();
    void RefreshReminderEnabling();
    void LayoutInfoPanels();
    bool TimePanelVisible() const;
    bool CanEditRecord() const;
    TTimeUnit ShownRemindUnit() const;

    // Writing what the user changed (EditEventFormWrite.cpp).
    void StartChanged(QObject *ASender = nullptr);
    void EndChanged(QObject *ASender = nullptr);
    void DurationChanged(QObject *ASender = nullptr);
    void ReminderChanged(QObject *ASender = nullptr);
    void RemindUnitChanged(QObject *ASender = nullptr);
    void WriteEnd();
    void WriteReminder();
    TDateTime ReadTime(const TkwValueComboBox *ACombo) const;
    qint64 CurrentDurationMinutes() const;
    // Field-change subscriptions on the target record.
    void Subscribe(TDomainObject *ATarget, bool ASubscribe);
    void TargetTimeChanged();
    void TargetWholeDayChanged();
    void TargetRemindTypeChanged();
    void EventPatternChanged();
    void OccurrenceNameChanged();
    void OccurrenceFreed(TDomainObject *AObject);
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds);

    // The recurrence editor (EditEventFormRecurrence.cpp).
    void ShowRecurrenceEditor(bool AShow);
    void LoadDefaultRule();
    void RecurrenceFlagChanged(QObject *ASender = nullptr);
    void StoreRuleInEvent();
    void ApplyRecurrenceEnabling();
    void PageChanging(int AFrom, int ATo, bool &AAllowChange);
    void PageChanged(int ANewPage);

    // One occurrence (EditEventFormOccurrence.cpp).
    void OpenOccurrence(TDateTime AScheduledTime);
    void ApplyOccurrenceRestrictions();
    void BindTarget();

    // The attachments page (EditEventFormAttachments.cpp).
    void CreateAttachmentFrame();
    void InitAttachmentFrame();
    void PlaceAttachmentFrame();
    void SetAttachmentHotKeys(bool AShow);
    void SetAttachmentFrameReadOnly(bool AReadOnly);

    TEvent *FEvent = nullptr;
    TEventItem *FEventItem = nullptr;
    TDateTime FScheduledTime = NullDateTime;
    TRecurrenceSettingFrame *FRecurrenceSettingFrame = nullptr;
    TEventTaskAttachmentFrame *FAttachmentFrame = nullptr;
    std::unique_ptr<TDataSource> FEventItemSource;
    // The record subscribed to (event or occurrence) and the event.
    TDomainObject *FSubscribedTarget = nullptr;
    TEvent *FSubscribedEvent = nullptr;
    bool FLoading = false;
    // While a save of the record made elsewhere is shown: a date, time,
    // duration or reminder amount the user is typing, not settled yet,
    // keeps his text (it is his change, written once he settles it).
    bool FKeepTyped = false;
    bool FAttachmentFramePlaced = false;
    // The preset items of cbDuration; a duration no preset has is shown by
    // one more item after them.
    int FDurationPresetCount = 0;
};
