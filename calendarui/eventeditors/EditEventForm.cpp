/*
 * Builds the event editor and ties it into the edit-form framework. Construction creates the
 * actions and the four tabs, wires page changes, connects the editors and subscribes to options
 * changes; the destructor undoes the subscription, saves the place list and drops the record
 * bindings. The shared state is FEvent and FEventItem: while an occurrence is open, Target(), the
 * display name and the new and modified checks read FEventItem, and otherwise the base form's
 * record. LoadInfo runs the base load first and only then may open one occurrence of the loaded
 * event.
 */
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendarui/eventeditors/EventTaskSoundSettingForm.h"
#include "calendarui/labels/LabelManagerForm.h"
#include "calendar/labels/EventLabel.h"
#include "calendarui/recurrence/RecurrenceSettingFrame.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "foundation/data/CtrlFieldMap.h"
#include "foundation/data/DBUtils.h"
#include "foundation/options/MRUItemsManager.h"
#include "foundation/options/Options.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "records/users/UserRights.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/controls/KwPageControl.h"
#include "ui/combos/KwValueComboBox.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

TEditEventForm::TEditEventForm(QWidget *AOwner)
    : TEditInfoBaseForm(AOwner)
    , FEventItemSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EditEventForm"));
    setWindowTitle(QStringLiteral("Event"));
    CreateEventActions();
    pcMain = new TkwPageControl(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsGeneral = CreateGeneralPage();
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    tsAttachments = new QWidget(pcMain);
    tsAttachments->setObjectName(QStringLiteral("tsAttachments"));
    pcMain->addTab(tsAttachments, QStringLiteral("Attachments"));
    tsRecurrence = CreateRecurrencePage();
    pcMain->addTab(tsRecurrence, QStringLiteral("Recurrence"));
    tsComment = CreateCommentPage();
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    SetEditorWidget(pcMain);
    pcMain->OnPageChanging = [this](int AFrom, int ATo, bool &AAllowChange) { PageChanging(AFrom, ATo, AAllowChange); };
    pcMain->OnChange = [this](int ANewPage) { PageChanged(ANewPage); };
    ConnectEditors();
    TOptionsNotificationMgr::Sole()->AddOnOptionsModifiedEvent(
        TOptionsModifiedEvent(this, &TEditEventForm::OptionsModified));
    // The window is at least 640 pixels wide and is made 600 high, whatever size the page building
    // left it.
    resize(qMax(width(), 640), 600);
}

TEditEventForm::~TEditEventForm()
{
    // Sole(false) may yield nullptr, and the unsubscription is skipped then, so teardown still
    // works when the manager is already gone.
    if (TOptionsNotificationMgr *mgr = TOptionsNotificationMgr::Sole(false))
        mgr->RemoveOnOptionsModifiedEvent(TOptionsModifiedEvent(this, &TEditEventForm::OptionsModified));
    // A list that cannot be written is logged: a window being destroyed has
    // nobody to tell.
    if (edtPlace)
        TMRUItemsManager::TrySaveMRUItems(TMRUItemsManager::Locations, edtPlace->Items());
    // Field-change subscriptions and the occurrence source's binding are dropped here, before the
    // form's members are destroyed.
    Subscribe(nullptr, false);
    FEventItemSource->SetDataSet(nullptr);
}

const TInfoObjectClass &TEditEventForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TEvent::ClassType());
}

void TEditEventForm::Register()
{
    RegisterEditInfoForm<TEditEventForm>();
}

void TEditEventForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

IWritableEventInfo *TEditEventForm::Target() const
{
    // The occurrence wins over the event; with neither loaded the result is nullptr, which callers
    // such as FillReminderControls check.
    if (FEventItem)
        return FEventItem;
    return FEvent;
}

bool TEditEventForm::CanEditRecord() const
{
    // Without a loaded event nothing is editable, whatever the rights say.
    return FEvent && TUserRights::CanEditInfoObject(FEvent, false);
}

// --- framework hooks ------------------------------------------------------------------

TFindCtrlOptions TEditEventForm::GetFindCtrlOptions()
{
    // Adds the control-field map to the base options so that the mapping from InitCtrlFieldMap is
    // used.
    return TEditInfoBaseForm::GetFindCtrlOptions() | fcCtrlFieldMap;
}

void TEditEventForm::InitCtrlFieldMap(TCtrlFieldMap &AMap)
{
    // The date edits are tied to the start and end fields by name, though they show only the date
    // part.
    AMap.Add(edtStartDate, QStringLiteral("C_StartTime"));
    AMap.Add(edtEndDate, QStringLiteral("C_EndTime"));
}

QList<TkwDBRichViewEdit *> TEditEventForm::GetRichViewEdits() const
{
    return {edtComment1, edtComment2};
}

void TEditEventForm::RegisterCtrlsToOnChangedEventManager(TOnChangedEventManager &AManager)
{
    // The change events of these controls can be muted as a group by DisableOnChangedEvents and
    // restored by EnableOnChangedEvents.
    AManager.SetEditPropertiesArray({edtStartDate, cbStartTime, edtEndDate, cbEndTime, cbDuration, cbRemindFlag,
                                     cbRemindBeforeTimeAmount, cbRemindBeforeTimeUnit, cbRecurrenceFlag});
}

void TEditEventForm::ConfigActions()
{
    // The base configures first, so the actions looked up by Act below already exist.
    TEditInfoBaseForm::ConfigActions();
    QFont bold = font();
    bold.setBold(true);
    lblOverdueInfo->setFont(bold);
    QStringList locations;
    TMRUItemsManager::LoadMRULocations(locations);
    edtPlace->SetItems(locations);
    Act("actToolsEditLabels")->setVisible(TUserRights::CanEditEventLabel());
    // Filling the lists is muted so that it does not reach the change handlers as if the user had
    // picked values.
    DisableOnChangedEvents();
    FillLists();
    EnableOnChangedEvents();
    // CreateAttachmentFrame returns early when a frame exists, so repeated configuration keeps one
    // frame.
    CreateAttachmentFrame();
    btnEditLabels->setText(QStringLiteral("..."));
}

void TEditEventForm::RefreshCaptionAndActions()
{
    TEditInfoBaseForm::RefreshCaptionAndActions();
    Act("actToolsEditLabels")->setText(TVxRSStore::Sole()->EditLabels());
    QFont bold = font();
    bold.setBold(true);
    lblOverdueInfo->setFont(bold);
    // The summary, reminder and duration read the event, so they are refreshed only when one is
    // loaded.
    if (FEvent)
        RefreshRecurrenceInfo();
    LayoutInfoPanels();
    DisableOnChangedEvents();
    FillLists();
    if (FEvent) {
        FillReminderControls();
        FillDurationControl();
    }
    EnableOnChangedEvents();
    btnEditLabels->setText(QStringLiteral("..."));
}

void TEditEventForm::ReleaseInfoObject()
{
    // Order: subscriptions, then the occurrence binding, then the pointers and the recurrence
    // frame, and only then the base release of the record.
    Subscribe(nullptr, false);
    FEventItemSource->SetDataSet(nullptr);
    FEventItem = nullptr;
    FEvent = nullptr;
    FScheduledTime = NullDateTime;
    delete FRecurrenceSettingFrame;
    FRecurrenceSettingFrame = nullptr;
    TEditInfoBaseForm::ReleaseInfoObject();
}

QWidget *TEditEventForm::GetFirstFocusControl() const
{
    // A hidden form gives no control to focus.
    if (Hided())
        return nullptr;
    // A new record opened on the recurrence tab focuses the rule's begin time; every other case
    // focuses the subject.
    if (FRecurrenceSettingFrame && IsNewInfo() && pcMain->currentWidget() == tsRecurrence)
        return FRecurrenceSettingFrame->cbBeginTime;
    return edtContent;
}

QString TEditEventForm::GetInfoDisplayName() const
{
    if (FEventItem)
        return FEventItem->GetDisplayName();
    return TEditInfoBaseForm::GetInfoDisplayName();
}

bool TEditEventForm::IsNewInfo() const
{
    if (FEventItem)
        return FEventItem->IsNew();
    return TEditInfoBaseForm::IsNewInfo();
}

bool TEditEventForm::IsModified()
{
    if (!FEventItem)
        return TEditInfoBaseForm::IsModified();
    // Posting may write control values into the occurrence, and FEventItem is tested again after
    // it before its modified flag is read.
    PostEditorValues();
    return FEventItem && FEventItem->GetModified();
}

bool TEditEventForm::IsOwnDataModified() const
{
    // Rule changes count only while the recurrence flag is ticked; with it unticked, edits made in
    // the frame are not reported.
    return FRecurrenceSettingFrame && cbRecurrenceFlag->isChecked() && FRecurrenceSettingFrame->GetModified();
}

void TEditEventForm::ApplyUserRights()
{
    TEditInfoBaseForm::ApplyUserRights();
    const bool canEdit = CanEditRecord();
    Act("actRemindSoundFile")->setVisible(canEdit);
    Act("actToolsEditLabels")->setVisible(TUserRights::CanEditEventLabel());
    for (QWidget *control : std::initializer_list<QWidget *>{edtStartDate, cbStartTime, edtEndDate, cbEndTime,
                                                              cbDuration, cbRemindFlag})
        control->setEnabled(canEdit);
    // The reminder controls also depend on the remind type, so their enabling is worked out apart
    // from the list above.
    RefreshReminderEnabling();
    ApplyRecurrenceEnabling();
    SetAttachmentFrameReadOnly(!canEdit);
    // Read-only fields show in the bound controls once the source is bound again.
    if (FEvent && !canEdit && FEventItemSource->DataSet()) {
        // Unbinding and rebinding the same dataset makes the bound controls pick up their
        // read-only state.
        TDataSet *dataSet = FEventItemSource->DataSet();
        FEventItemSource->SetDataSet(nullptr);
        FEventItemSource->SetDataSet(dataSet);
    }
    // The occurrence restrictions run last, so they narrow what the general rights allowed.
    if (FEventItem)
        ApplyOccurrenceRestrictions();
}

void TEditEventForm::DoAfterInfoObjectRefreshed()
{
    TEditInfoBaseForm::DoAfterInfoObjectRefreshed();
    // Without an event or a target there are no times to show again.
    if (!FEvent || !Target())
        return;
    DisableOnChangedEvents();
    FKeepTyped = true;
    // The guard resets FKeepTyped even when a fill throws, so later fills overwrite typed text
    // again.
    const auto shown = qScopeGuard([this] { FKeepTyped = false; });
    FillStartEndControls();
    FillReminderControls();
    EnableOnChangedEvents();
    // The panels are refreshed after change events are back, since they only show labels and
    // visibility.
    RefreshPanels();
}

void TEditEventForm::LoadInfo(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                              const QVariant &AExtData)
{
    try {
        TEditInfoBaseForm::LoadInfo(AFolderID, AInfoID, AInitNewInfoObjectProc, AExtData);
    } catch (...) {
        // A failed load may have freed the event shown so far.
        if (static_cast<TInfoObject *>(FEvent) != InfoObject()) {
            FSubscribedTarget = nullptr;
            FSubscribedEvent = nullptr;
            FEventItem = nullptr;
            FEvent = nullptr;
            FScheduledTime = NullDateTime;
        }
        throw;
    }
    // A scheduled time of a stored recurring event names one occurrence; the
    // null date-time (a one-off event) and anything else mean the series.
    if (FEvent && !FEvent->IsNew() && AExtData.typeId() == QMetaType::Double) {
        // For example, a stored weekly event opened with the double of one Tuesday's start opens
        // that occurrence; a one-off event or a new event given the same value stays on the
        // series.
        const TDateTime scheduled = AExtData.toDouble();
        if (!TDBUtils::IsNullDateTime(scheduled) && FEvent->GetRecurrencePattern() != rpOnce)
            OpenOccurrence(scheduled);
    }
}

// --- commands -------------------------------------------------------------------------

void TEditEventForm::actRemindSoundFileExecute()
{
    if (!FEvent)
        return;
    // Sound settings belong to the event, also while one occurrence is edited.
    TEventTaskSoundSettingForm::Execute(FEvent, this);
}

void TEditEventForm::actToolsEditLabelsExecute()
{
    // The label list is refilled, with change events muted, only when the manager reports true.
    if (TLabelManagerForm::Execute(TEventLabel::ClassType(), this)) {
        DisableOnChangedEvents();
        FillLabelList();
        EnableOnChangedEvents();
    }
}
