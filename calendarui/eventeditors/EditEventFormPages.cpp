// The pages, controls and commands of the event editor.
#include "calendarui/eventeditors/EditEventForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/picklists/PriorityUtils.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBCheckBox.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/StringList.h"
#include "records/eventtask/EventInfo.h"
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwImageComboBoxProperties.h"
#include "ui/controls/KwPageControl.h"
#include "ui/combos/KwValueComboBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The text of a label with its access key, buddy of the control it names.
QLabel *EventFormLabel(QWidget *AParent, const char *AName, const QString &ACaption, QWidget *ABuddy)
{
    // The label gets the given parent and object name. Its buddy makes the access key in the
    // caption move focus to the named control.
    auto *label = new QLabel(ACaption, AParent);
    label->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(ABuddy);
    return label;
}

// One to five digits: what the amount fields take.
const char *const EventFormAmountMask = "[0-9]{1,5}";

} // namespace

void TEditEventForm::CreateEventActions()
{
    // Adding the actions to the form makes their shortcuts work while the form has focus. Each
    // trigger calls the matching Execute method.
    auto *sound = new TBarAction(alMain(), QStringLiteral("actRemindSoundFile"));
    sound->setText(QStringLiteral("S&ound Setting..."));
    addAction(sound);
    connect(sound, &QAction::triggered, this, [this] { actRemindSoundFileExecute(); });
    auto *labels = new TBarAction(alMain(), QStringLiteral("actToolsEditLabels"));
    // The caption comes from the string store rather than a literal.
    labels->setText(TVxRSStore::Sole()->EditLabels());
    addAction(labels);
    connect(labels, &QAction::triggered, this, [this] { actToolsEditLabelsExecute(); });
    // Tools: first, in a group of its own.
    if (auto *tools = menuBar()->findChild<QMenu *>(QStringLiteral("siTools"))) {
        // Example: a Tools menu holding A and B ends up as labels, separator, A, B. An empty menu
        // gets only the action, because inserting before null appends and no separator is added.
        QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
        tools->insertAction(first, labels);
        if (first)
            tools->insertSeparator(first);
    }
}

QWidget *TEditEventForm::CreateGeneralPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto *layout = new QVBoxLayout(page);
    // Banners, fields, reminder row, associated items and comment stack vertically in this order.
    layout->setSpacing(4);

    // The banners.
    pnlRecurrenceInfo = new QFrame(page);
    // The recurrence banner shows the rule's description next to a fixed caption.
    pnlRecurrenceInfo->setObjectName(QStringLiteral("pnlRecurrenceInfo"));
    auto *recurrenceLayout = new QHBoxLayout(pnlRecurrenceInfo);
    recurrenceLayout->setContentsMargins(4, 2, 8, 4);
    auto *recurrenceCaption = new QLabel(QStringLiteral("Recurrence:"), pnlRecurrenceInfo);
    recurrenceCaption->setObjectName(QStringLiteral("lblRecurrence"));
    // AlignTop keeps the caption on the first line when the rule's text wraps onto several lines.
    recurrenceLayout->addWidget(recurrenceCaption, 0, Qt::AlignTop);
    lblRecurrenceInfo = new QLabel(pnlRecurrenceInfo);
    lblRecurrenceInfo->setObjectName(QStringLiteral("lblRecurrenceInfo"));
    lblRecurrenceInfo->setWordWrap(true);
    // Plain text keeps the rule's description from being read as markup.
    lblRecurrenceInfo->setTextFormat(Qt::PlainText);
    // Stretch 1 gives the description all the width that the caption leaves.
    recurrenceLayout->addWidget(lblRecurrenceInfo, 1);
    layout->addWidget(pnlRecurrenceInfo);

    // The overdue banner shows a fixed caption pushed to the left by the stretch.
    pnlOverdueInfo = new QFrame(page);
    pnlOverdueInfo->setObjectName(QStringLiteral("pnlOverdueInfo"));
    auto *overdueLayout = new QHBoxLayout(pnlOverdueInfo);
    overdueLayout->setContentsMargins(4, 2, 8, 2);
    lblOverdueInfo = new QLabel(QStringLiteral("Overdue"), pnlOverdueInfo);
    lblOverdueInfo->setObjectName(QStringLiteral("lblOverdueInfo"));
    overdueLayout->addWidget(lblOverdueInfo);
    overdueLayout->addStretch();
    layout->addWidget(pnlOverdueInfo);

    // A sunken horizontal line separates the banners from the fields below.
    bvlInfo = new QFrame(page);
    bvlInfo->setObjectName(QStringLiteral("bvlInfo"));
    bvlInfo->setFrameShape(QFrame::HLine);
    bvlInfo->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bvlInfo);

    // Subject and location.
    pnlGeneral = new QWidget(page);
    pnlGeneral->setObjectName(QStringLiteral("pnlGeneral"));
    auto *general = new QGridLayout(pnlGeneral);
    general->setContentsMargins(0, 0, 0, 0);
    edtContent = new TkwDBEdit(pnlGeneral);
    edtContent->setObjectName(QStringLiteral("edtContent"));
    // Bound controls read and write the named field of whichever record dsEventItem carries.
    edtContent->SetDataField(QStringLiteral("C_Subject"));
    edtContent->SetDataSource(dsEventItem());
    general->addWidget(EventFormLabel(pnlGeneral, "lblContent", QStringLiteral("S&ubject:"), edtContent), 0, 0);
    general->addWidget(edtContent, 0, 1);
    // The location combo is bound to C_Location. DoAfterSaveData keeps its list of recent places.
    edtPlace = new TkwDBComboBox(pnlGeneral);
    edtPlace->setObjectName(QStringLiteral("edtPlace"));
    edtPlace->SetDataField(QStringLiteral("C_Location"));
    edtPlace->SetDataSource(dsEventItem());
    general->addWidget(EventFormLabel(pnlGeneral, "lblPlace", QStringLiteral("&Location:"), edtPlace), 1, 0);
    general->addWidget(edtPlace, 1, 1);
    general->setColumnStretch(1, 1);
    layout->addWidget(pnlGeneral);

    // Start, end, duration and all day.
    pnlTime = new QWidget(page);
    pnlTime->setObjectName(QStringLiteral("pnlTime"));
    auto *time = new QGridLayout(pnlTime);
    time->setContentsMargins(0, 0, 0, 0);
    // Both time combos are built alike and leave room for eight characters of text.
    auto timeCombo = [this](const char *AName) {
        auto *combo = new TkwValueComboBox(pnlTime);
        combo->setObjectName(QString::fromLatin1(AName));
        combo->setMinimumContentsLength(8);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return combo;
    };
    // The date edits and time combos are not bound to fields. StartChanged and EndChanged write
    // them into the record.
    edtStartDate = new TkwDateEdit(pnlTime);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    cbStartTime = timeCombo("cbStartTime");
    edtEndDate = new TkwDateEdit(pnlTime);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    cbEndTime = timeCombo("cbEndTime");
    cbDuration = new TkwValueComboBox(pnlTime, false);
    cbDuration->setObjectName(QStringLiteral("cbDuration"));
    cbDuration->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The all-day box is bound to C_AllDayFlag. Its changes reach the form through
    // TargetWholeDayChanged.
    cbWholeDayFlag = new TkwDBCheckBox(QStringLiteral("&All day event"), pnlTime);
    cbWholeDayFlag->setObjectName(QStringLiteral("cbWholeDayFlag"));
    cbWholeDayFlag->SetDataField(QStringLiteral("C_AllDayFlag"));
    cbWholeDayFlag->SetDataSource(dsEventItem());
    // Row 0 holds the start date, start time and all-day box. Row 1 holds the end date, end time
    // and duration. Column 4 takes the spare width.
    time->addWidget(EventFormLabel(pnlTime, "lblStartTime", QStringLiteral("Sta&rt time:"), edtStartDate), 0, 0);
    time->addWidget(edtStartDate, 0, 1);
    time->addWidget(cbStartTime, 0, 2);
    time->addWidget(cbWholeDayFlag, 0, 3);
    time->addWidget(EventFormLabel(pnlTime, "lblEndTime", QStringLiteral("En&d time:"), edtEndDate), 1, 0);
    time->addWidget(edtEndDate, 1, 1);
    time->addWidget(cbEndTime, 1, 2);
    time->addWidget(cbDuration, 1, 3);
    time->setColumnStretch(4, 1);
    layout->addWidget(pnlTime);

    // Reminder, label and importance.
    auto *extra = new QWidget(page);
    extra->setObjectName(QStringLiteral("pnlReminder"));
    auto *grid = new QGridLayout(extra);
    grid->setContentsMargins(0, 0, 0, 0);
    // The reminder flag is a plain check box. WriteReminder copies its state into the record's
    // remind type.
    cbRemindFlag = new QCheckBox(QStringLiteral("Re&mind before:"), extra);
    cbRemindFlag->setObjectName(QStringLiteral("cbRemindFlag"));
    cbRemindBeforeTimeAmount = new TkwValueComboBox(extra);
    cbRemindBeforeTimeAmount->setObjectName(QStringLiteral("cbRemindBeforeTimeAmount"));
    // The mask admits one to five digits, so an amount typed here is at most 99999.
    cbRemindBeforeTimeAmount->SetMask(QString::fromLatin1(EventFormAmountMask));
    cbRemindBeforeTimeAmount->setMinimumContentsLength(5);
    cbRemindBeforeTimeAmount->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbRemindBeforeTimeUnit = new TkwValueComboBox(extra, false);
    cbRemindBeforeTimeUnit->setObjectName(QStringLiteral("cbRemindBeforeTimeUnit"));
    cbRemindBeforeTimeUnit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnRemindSoundFile = new QToolButton(extra);
    btnRemindSoundFile->setObjectName(QStringLiteral("btnRemindSoundFile"));
    // The button takes its text, enabled state and trigger from the sound action made in
    // CreateEventActions, which must run first.
    btnRemindSoundFile->setDefaultAction(Act("actRemindSoundFile"));
    btnRemindSoundFile->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *remindRow = new QHBoxLayout();
    remindRow->addWidget(cbRemindBeforeTimeAmount);
    remindRow->addWidget(cbRemindBeforeTimeUnit);
    remindRow->addWidget(btnRemindSoundFile);
    remindRow->addStretch();
    grid->addWidget(cbRemindFlag, 0, 0);
    grid->addLayout(remindRow, 0, 1);

    // The label combo is bound to C_LabelID. FillLabelList fills its items and reselects the
    // record's label.
    cbLabel = new TkwDBColorImageComboBox(extra);
    cbLabel->setObjectName(QStringLiteral("cbLabel"));
    cbLabel->SetDataField(QStringLiteral("C_LabelID"));
    cbLabel->SetDataSource(dsEventItem());
    cbLabel->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    btnEditLabels = new QToolButton(extra);
    btnEditLabels->setObjectName(QStringLiteral("btnEditLabels"));
    // Like the sound button, this one follows its action, here the label editor.
    btnEditLabels->setDefaultAction(Act("actToolsEditLabels"));
    btnEditLabels->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cbPriority = new TkwDBImageComboBox(extra);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    // The importance combo is bound to C_Priority and gets its items in FillLists. Occurrence
    // editing disables only the priority menu, not this combo.
    cbPriority->SetDataField(QStringLiteral("C_Priority"));
    cbPriority->SetDataSource(dsEventItem());
    cbPriority->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *labelRow = new QHBoxLayout();
    labelRow->addWidget(cbLabel);
    labelRow->addWidget(btnEditLabels);
    labelRow->addSpacing(12);
    labelRow->addWidget(EventFormLabel(extra, "lblPriority", QStringLiteral("&Importance:"), cbPriority));
    labelRow->addWidget(cbPriority);
    labelRow->addStretch();
    // Row 1 puts the label combo, its edit button and the importance choice beside the Label
    // caption.
    grid->addWidget(EventFormLabel(extra, "lblLabel", QStringLiteral("La&bel:"), cbLabel), 1, 0);
    grid->addLayout(labelRow, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(extra);

    // ApplyOccurrenceRestrictions makes this frame read-only while an occurrence is edited.
    fraContactsCategories = new TEditInfoAssociatedInfosFrame(page);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    layout->addWidget(fraContactsCategories);

    // Both this edit and edtComment2 on the comment page bind C_Comment, so they show the same
    // text.
    edtComment1 = new TkwDBRichViewEdit(page);
    edtComment1->setObjectName(QStringLiteral("edtComment1"));
    edtComment1->SetDataField(QStringLiteral("C_Comment"));
    edtComment1->SetDataSource(dsEventItem());
    edtComment1->setMinimumHeight(90);
    layout->addWidget(EventFormLabel(page, "lblComment1", QStringLiteral("Comment&:"), edtComment1));
    // Stretch 1 gives the comment edit all the height the rows above leave.
    layout->addWidget(edtComment1, 1);
    return page;
}

QWidget *TEditEventForm::CreateRecurrencePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsRecurrence"));
    auto *layout = new QVBoxLayout(page);
    // The recurrence flag is not bound. ConnectEditors routes its changes to
    // RecurrenceFlagChanged.
    cbRecurrenceFlag = new QCheckBox(QStringLiteral("T&his event recurs regularly"), page);
    cbRecurrenceFlag->setObjectName(QStringLiteral("cbRecurrenceFlag"));
    layout->addWidget(cbRecurrenceFlag);
    // The panel starts empty. ShowRecurrenceEditor adds the frame to this panel's layout, so the
    // layout must exist.
    pnlRecurrenceSetting = new QWidget(page);
    pnlRecurrenceSetting->setObjectName(QStringLiteral("pnlRecurrenceSetting"));
    auto *settingLayout = new QVBoxLayout(pnlRecurrenceSetting);
    settingLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlRecurrenceSetting, 1);
    return page;
}

QWidget *TEditEventForm::CreateCommentPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsComment"));
    auto *layout = new QVBoxLayout(page);
    edtComment2 = new TkwDBRichViewEdit(page);
    edtComment2->setObjectName(QStringLiteral("edtComment2"));
    edtComment2->SetDataField(QStringLiteral("C_Comment"));
    edtComment2->SetDataSource(dsEventItem());
    layout->addWidget(edtComment2);
    return page;
}

void TEditEventForm::ConnectEditors()
{
    struct TEditorHandler
    {
        QWidget *Control;
        void (TEditEventForm::*Handler)(QObject *);
    };
    // Start date and start time share one handler, as do end date and end time. The reminder flag
    // and amount share ReminderChanged, while the unit has its own handler.
    const TEditorHandler handlers[] = {
        {edtStartDate, &TEditEventForm::StartChanged},
        {cbStartTime, &TEditEventForm::StartChanged},
        {edtEndDate, &TEditEventForm::EndChanged},
        {cbEndTime, &TEditEventForm::EndChanged},
        {cbDuration, &TEditEventForm::DurationChanged},
        {cbRemindFlag, &TEditEventForm::ReminderChanged},
        {cbRemindBeforeTimeAmount, &TEditEventForm::ReminderChanged},
        {cbRemindBeforeTimeUnit, &TEditEventForm::RemindUnitChanged},
        {cbRecurrenceFlag, &TEditEventForm::RecurrenceFlagChanged},
    };
    // Every control is registered with TkwChangeHandlers rather than connected through Qt signals.
    for (const TEditorHandler &handler : handlers)
        TkwChangeHandlers::SetOnEditValueChanged(handler.Control, TNotifyEvent(this, handler.Handler));
}

void TEditEventForm::FillLists()
{
    // The old index is selected again after the refill, or nothing is selected when the new list
    // is shorter. Example: index 7 in a new list of 5 items gives -1.
    auto keepIndex = [](TkwValueComboBox *ACombo, const std::function<void()> &AFill) {
        const int index = ACombo->currentIndex();
        AFill();
        ACombo->setCurrentIndex(index < ACombo->count() ? index : -1);
    };
    TStringList times;
    TEventTaskUtils::FillSelectionTimeList(times);
    QStringList timeTexts;
    for (int i = 0; i < times.Count(); ++i)
        timeTexts.append(times.Get(i));
    // The time combos keep their text rather than their index, since a typed time need not be one
    // of the listed entries.
    for (TkwValueComboBox *combo : {cbStartTime, cbEndTime}) {
        const QString text = combo->currentText();
        combo->clear();
        combo->addItems(timeTexts);
        combo->SetValueText(text);
    }
    keepIndex(cbDuration, [this] {
        TImageComboBoxProperties durations;
        TEventTaskUtils::FillDurationTimeList(durations);
        cbDuration->clear();
        for (const TImageComboBoxItem &item : durations.Items())
            cbDuration->addItem(item.Description, item.Value.toLongLong());
        // Counted after the preset durations are added.
        FDurationPresetCount = cbDuration->count();
    });
    keepIndex(cbRemindBeforeTimeUnit, [this] {
        TImageComboBoxProperties units;
        TEventTaskUtils::FillSelectionTimeUnitList(units);
        cbRemindBeforeTimeUnit->clear();
        for (const TImageComboBoxItem &item : units.Items())
            cbRemindBeforeTimeUnit->addItem(item.Description, item.Value.toInt());
    });
    TImageComboBoxProperties priorities;
    TPriorityUtils::FillPriorityList(priorities);
    cbPriority->SetItems(priorities);
    FillLabelList();
}

void TEditEventForm::FillLabelList()
{
    // The items are written into the combo's active properties in place.
    TEventTaskUtils::FillEventLabelList(*cbLabel->ActiveProperties());
    // The record's label shows again among the new items.
    if (const IWritableEventInfo *target = Target())
        cbLabel->SetValue(target->GetLabelID());
}
