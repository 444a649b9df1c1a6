// The pages, controls, lists and commands of the task editor.
#include "calendarui/taskeditor/EditTaskForm.h"

#include "calendar/eventtask/EventTaskUtils.h"
#include "calendar/tasks/Task.h"
#include "ui/combos/KwValueComboBox.h"
#include "datafile/picklists/ImageComboBoxProperties.h"
#include "datafile/picklists/PriorityUtils.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/KwDBComboBox.h"
#include "editors/KwDBEdit.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/StringList.h"
#include "platform/editors/CxImageComboBox.h"
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/combos/KwDBColorImageComboBox.h"
#include "ui/dates/KwDBDateEdit.h"
#include "ui/combos/KwDBImageComboBox.h"
#include "ui/richedit/KwDBRichViewEdit.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/combos/KwImageComboBoxProperties.h"
#include "ui/controls/KwPageControl.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Creates a T owned by AParent through Qt's parent–child ownership and gives it an object name, so
// it can later be looked up by that name with findChild.
template <class T>
T *TaskControl(QWidget *AParent, const char *AName)
{
    auto *control = new T(AParent);
    control->setObjectName(QString::fromLatin1(AName));
    return control;
}

// T must offer SetDataField and SetDataSource. The column is named first and the source attached
// second.
template <class T>
T *TaskBoundControl(QWidget *AParent, const char *AName, TDataSource *ASource, const char *AField)
{
    T *control = TaskControl<T>(AParent, AName);
    control->SetDataField(QString::fromLatin1(AField));
    control->SetDataSource(ASource);
    return control;
}

// The buddy is what makes the & access key in ACaption move focus to ABuddy. Labels with no key of
// their own pass nullptr.
QLabel *TaskLabel(QWidget *AParent, const char *AName, const QString &ACaption, QWidget *ABuddy)
{
    auto *label = new QLabel(ACaption, AParent);
    label->setObjectName(QString::fromLatin1(AName));
    label->setBuddy(ABuddy);
    return label;
}

// The items of a list that is bound to nothing, keeping the value shown.
void FillTaskImageCombo(TcxImageComboBox *ACombo, const TImageComboBoxProperties &AItems)
{
    // The shown value is read before ClearItems empties the list, and written back once the new
    // items are in. The blocker keeps the combo's signals quiet meanwhile, so the rebuild emits no
    // change.
    const QVariant value = ACombo->Value();
    const QSignalBlocker blocker(ACombo);
    ACombo->ClearItems();
    for (const TImageComboBoxItem &item : AItems.Items())
        ACombo->AddItem(item.Description, item.Value.toInt(), item.ImageIndex);
    ACombo->SetValue(value);
}

} // namespace

QWidget *TEditTaskForm::CreateGeneralPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CreateInfoStrips(page));
    layout->addWidget(CreateFieldsBox(page));
    // The edit is built before its label because the label needs it as buddy. edtComment2 on the
    // Comment page is bound to the same C_Comment column.
    edtComment1 = TaskBoundControl<TkwDBRichViewEdit>(page, "edtComment1", dsInfo(), "C_Comment");
    edtComment1->setMinimumHeight(80);
    layout->addWidget(TaskLabel(page, "lblComment1", QStringLiteral("Co&mment:"), edtComment1));
    // Stretch factor 1 gives the comment edit whatever height the page has to spare.
    layout->addWidget(edtComment1, 1);
    fraContactsCategories = new TEditInfoAssociatedInfosFrame(page);
    fraContactsCategories->setObjectName(QStringLiteral("fraContactsCategories"));
    layout->addWidget(fraContactsCategories);
    return page;
}

// All three parts start hidden. RefreshRecurrenceInfo, RefreshDueInfo and LayoutInfoStrips show
// them as the task requires.
QWidget *TEditTaskForm::CreateInfoStrips(QWidget *AParent)
{
    auto *strips = new QWidget(AParent);
    strips->setObjectName(QStringLiteral("pnlGeneralInfo"));
    auto *layout = new QVBoxLayout(strips);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    pnlRecurrenceInfo = TaskControl<QWidget>(strips, "pnlRecurrenceInfo");
    auto *recurrence = new QHBoxLayout(pnlRecurrenceInfo);
    recurrence->setContentsMargins(0, 0, 0, 0);
    // Top alignment keeps the title level with the first line of the wrapped description beside
    // it.
    lblRecurrenceInfoTitle = TaskLabel(pnlRecurrenceInfo, "lblRecurrenceInfoTitle", QStringLiteral("Recurrence:"), nullptr);
    lblRecurrenceInfoTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRecurrenceInfo = TaskLabel(pnlRecurrenceInfo, "lblRecurrenceInfo", QString(), nullptr);
    lblRecurrenceInfo->setWordWrap(true);
    lblRecurrenceInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    recurrence->addWidget(lblRecurrenceInfoTitle);
    recurrence->addWidget(lblRecurrenceInfo, 1);
    layout->addWidget(pnlRecurrenceInfo);

    pnlDueInfo = TaskControl<QWidget>(strips, "pnlDueInfo");
    auto *due = new QHBoxLayout(pnlDueInfo);
    due->setContentsMargins(0, 0, 0, 0);
    // This caption only lasts until RefreshDueInfo writes the text worked out from the task's end
    // time.
    lblDueInfo = TaskLabel(pnlDueInfo, "lblDueInfo", QStringLiteral("Due Today."), nullptr);
    due->addWidget(lblDueInfo, 1);
    layout->addWidget(pnlDueInfo);

    slGeneralInfo = TaskControl<QFrame>(strips, "slGeneralInfo");
    slGeneralInfo->setFrameShape(QFrame::HLine);
    slGeneralInfo->setFrameShadow(QFrame::Sunken);
    layout->addWidget(slGeneralInfo);

    // LayoutInfoStrips reads isHidden on these two panels to decide whether the separator shows.
    pnlRecurrenceInfo->hide();
    pnlDueInfo->hide();
    slGeneralInfo->hide();
    return strips;
}

// The grid has six columns. Column 0 holds the left labels and column 1 the left editors. Column 2
// is a spacer at least 12 pixels wide. Column 3 holds the right labels and column 4 the right
// editors. Column 5 holds the labels button. Only columns 1 and 4 take extra width.
QWidget *TEditTaskForm::CreateFieldsBox(QWidget *AParent)
{
    auto *box = TaskControl<QWidget>(AParent, "pnlFields");
    TDataSource *source = dsInfo();
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setColumnMinimumWidth(2, 12);

    edtContent = TaskBoundControl<TkwDBEdit>(box, "edtContent", source, "C_Subject");
    grid->addWidget(TaskLabel(box, "lblContent", QStringLiteral("Su&bject:"), edtContent), 0, 0);
    // The subject spans columns 1 to 5, across both halves of the grid.
    grid->addWidget(edtContent, 0, 1, 1, 5);

    // Date edits are bound through SetDataFieldOfDate and SetDataSourceOfDate rather than
    // TaskBoundControl, since that is the interface they offer.
    edtStartDate = TaskControl<TkwDBDateEdit>(box, "edtStartDate");
    edtStartDate->SetDataFieldOfDate(QStringLiteral("C_StartTime"));
    edtStartDate->SetDataSourceOfDate(source);
    grid->addWidget(TaskLabel(box, "lblStartDate", QStringLiteral("Start &date:"), edtStartDate), 1, 0);
    grid->addWidget(edtStartDate, 1, 1);
    edtEndDate = TaskControl<TkwDBDateEdit>(box, "edtEndDate");
    edtEndDate->SetDataFieldOfDate(QStringLiteral("C_EndTime"));
    edtEndDate->SetDataSourceOfDate(source);
    grid->addWidget(TaskLabel(box, "lblEndDate", QStringLiteral("D&ue date:"), edtEndDate), 2, 0);
    grid->addWidget(edtEndDate, 2, 1);

    cbState = TaskBoundControl<TkwDBImageComboBox>(box, "cbState", source, "C_State");
    grid->addWidget(TaskLabel(box, "lblState", QStringLiteral("St&ate:"), cbState), 1, 3);
    grid->addWidget(cbState, 1, 4, 1, 2);

    // Built directly, not through TaskControl, because its constructor takes a second argument.
    cbCompletionPercent = new TkwDBComboBox(box, true);
    cbCompletionPercent->setObjectName(QStringLiteral("cbCompletionPercent"));
    cbCompletionPercent->SetDataField(QStringLiteral("C_CompletionPercent"));
    cbCompletionPercent->SetDataSource(source);
    // The validator must match the whole text, so only 0 to 100 without leading zeros passes. For
    // example, "7", "42" and "100" are accepted, while "101" and "05" are not.
    cbCompletionPercent->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("100|[1-9]?[0-9]")), cbCompletionPercent));
    grid->addWidget(TaskLabel(box, "lblCompletionPercent", QStringLiteral("% C&omplete:"), cbCompletionPercent), 2, 3);
    // A nested row puts the % sign right after the combo, and together they span columns 4 and 5.
    auto *percentRow = new QHBoxLayout;
    percentRow->addWidget(cbCompletionPercent, 1);
    percentRow->addWidget(TaskLabel(box, "lblPercent", QStringLiteral("%"), nullptr));
    grid->addLayout(percentRow, 2, 4, 1, 2);

    cbPriority = TaskBoundControl<TkwDBImageComboBox>(box, "cbPriority", source, "C_Priority");
    grid->addWidget(TaskLabel(box, "lblPriority", QStringLiteral("&Priority:"), cbPriority), 3, 0);
    grid->addWidget(cbPriority, 3, 1);

    cbLabel = TaskBoundControl<TkwDBColorImageComboBox>(box, "cbLabel", source, "C_LabelID");
    grid->addWidget(TaskLabel(box, "lblLabel", QStringLiteral("&Label:"), cbLabel), 3, 3);
    grid->addWidget(cbLabel, 3, 4);
    // Its click and enabled state come from actToolsEditLabels, wired in CreateTaskActions.
    btnEditLabels = TaskControl<QToolButton>(box, "btnEditLabels");
    btnEditLabels->setText(QStringLiteral("..."));
    grid->addWidget(btnEditLabels, 3, 5);

    // The reminder row spans all six columns under the fields.
    grid->addWidget(CreateRemindRow(box), 4, 0, 1, 6);
    return box;
}

// None of these controls is bound to the data source. The amount and unit pair and the date and
// time pair are alternatives, and UpdateRemindKindVisibility shows one pair at a time.
QWidget *TEditTaskForm::CreateRemindRow(QWidget *AParent)
{
    auto *row = TaskControl<QWidget>(AParent, "pnlRemind");
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);

    cbRemindFlag = TaskControl<QCheckBox>(row, "cbRemindFlag");
    cbRemindFlag->setText(QStringLiteral("&Remind:"));
    layout->addWidget(cbRemindFlag);

    cbRemindBeforeTimeAmount = TaskControl<TkwValueComboBox>(row, "cbRemindBeforeTimeAmount");
    // One to five digits.
    cbRemindBeforeTimeAmount->SetMask(QStringLiteral("[0-9]{1,5}"));
    // Room for five characters matches the mask's five-digit limit.
    cbRemindBeforeTimeAmount->setMinimumContentsLength(5);
    layout->addWidget(cbRemindBeforeTimeAmount);
    cbRemindBeforeTimeUnit = TaskControl<TcxImageComboBox>(row, "cbRemindBeforeTimeUnit");
    cbRemindBeforeTimeUnit->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(cbRemindBeforeTimeUnit);
    cbRemindBeforeKind = TaskControl<TcxImageComboBox>(row, "cbRemindBeforeKind");
    cbRemindBeforeKind->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(cbRemindBeforeKind);
    edtRemindDate = TaskControl<TkwDateEdit>(row, "edtRemindDate");
    layout->addWidget(edtRemindDate);
    cbRemindTime = TaskControl<TkwValueComboBox>(row, "cbRemindTime");
    cbRemindTime->setMinimumContentsLength(8);
    layout->addWidget(cbRemindTime);
    // The date and time stay hidden until the reminder kind is a set time.
    edtRemindDate->hide();
    cbRemindTime->hide();
    // The stretch pushes the sound button to the far end of the row.
    layout->addStretch(1);

    btnRemindSoundFile = TaskControl<QPushButton>(row, "btnRemindSoundFile");
    btnRemindSoundFile->setText(QStringLiteral("Sound Sett&ing..."));
    btnRemindSoundFile->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    layout->addWidget(btnRemindSoundFile);
    return row;
}

QWidget *TEditTaskForm::CreateRecurrencePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsRecurrence"));
    auto *layout = new QVBoxLayout(page);
    pnlRecurrenceFlag = TaskControl<QWidget>(page, "pnlRecurrenceFlag");
    auto *flag = new QHBoxLayout(pnlRecurrenceFlag);
    flag->setContentsMargins(0, 0, 0, 0);
    cbRecurrenceFlag = TaskControl<QCheckBox>(pnlRecurrenceFlag, "cbRecurrenceFlag");
    cbRecurrenceFlag->setText(QStringLiteral("T&his task recurs regularly"));
    flag->addWidget(cbRecurrenceFlag);
    layout->addWidget(pnlRecurrenceFlag);
    // The panel starts empty. NeedRecurrenceSettingFrame later adds the frame through
    // pnlRecurrenceSetting->layout(), so the layout made just below must exist.
    pnlRecurrenceSetting = TaskControl<QWidget>(page, "pnlRecurrenceSetting");
    auto *setting = new QVBoxLayout(pnlRecurrenceSetting);
    setting->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlRecurrenceSetting, 1);
    return page;
}

QWidget *TEditTaskForm::CreateCommentPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsComment"));
    auto *layout = new QVBoxLayout(page);
    edtComment2 = TaskBoundControl<TkwDBRichViewEdit>(page, "edtComment2", dsInfo(), "C_Comment");
    layout->addWidget(edtComment2);
    return page;
}

// This must run after CreateFieldsBox and CreateRemindRow, because it wires btnRemindSoundFile and
// btnEditLabels. Each action is added to the form so its shortcut works while the form is active.
// It is also connected to a member handler that takes no arguments.
void TEditTaskForm::CreateTaskActions()
{
    auto newAction = [this](const char *AName, const QString &ACaption, void (TEditTaskForm::*AHandler)()) {
        auto *action = new TBarAction(alMain(), QString::fromLatin1(AName));
        action->setText(ACaption);
        addAction(action);
        // The lambda drops triggered's checked flag. Using this as the context object ends the
        // connection when the form is destroyed.
        connect(action, &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
        return action;
    };
    TBarAction *sound = newAction("actRemindSoundFile", QStringLiteral("Sound Sett&ing..."),
                                  &TEditTaskForm::actRemindSoundFileExecute);
    TBarAction *skip = newAction("actToolsSkipOneOccurence", QStringLiteral("&Skip One Occurrence"),
                                 &TEditTaskForm::actToolsSkipOneOccurenceExecute);
    TBarAction *labels = newAction("actToolsEditLabels", TVxRSStore::Sole()->EditLabels(),
                                   &TEditTaskForm::actToolsEditLabelsExecute);

    // The buttons follow their commands.
    auto follow = [](QAbstractButton *AButton, QAction *AAction) {
        // A click fires the action. The button copies the action's enabled and visible state only
        // when the action's changed signal fires; nothing copies it at connect time.
        connect(AButton, &QAbstractButton::clicked, AAction, &QAction::trigger);
        connect(AAction, &QAction::changed, AButton, [AButton, AAction] {
            AButton->setEnabled(AAction->isEnabled());
            AButton->setVisible(AAction->isVisible());
        });
    };
    follow(btnRemindSoundFile, sound);
    follow(btnEditLabels, labels);
    // Access-key markers are removed for the tooltip. For example, "Sound Sett&ing..." would read
    // "Sound Setting...".
    btnEditLabels->setToolTip(labels->text().remove(QLatin1Char('&')));

    // The Tools menu is found by object name. If it is absent, the two actions are in no menu.
    // Both go in front of the menu's old first item, in this order, with a separator before that
    // item. In an empty menu a nullptr target appends them and no separator is added.
    if (auto *tools = menuBar()->findChild<QMenu *>(QStringLiteral("siTools"))) {
        QAction *first = tools->actions().isEmpty() ? nullptr : tools->actions().first();
        tools->insertAction(first, skip);
        tools->insertAction(first, labels);
        if (first)
            tools->insertSeparator(first);
    }
    PriorityMenu()->setTitle(QStringLiteral("&Priority"));
}

void TEditTaskForm::FillLists()
{
    // One items object is filled and handed on for each of the four image lists in turn.
    TImageComboBoxProperties items;
    TEventTaskUtils::FillTaskStateList(items);
    // Bound combos take their items through SetItems. The two unbound reminder combos use
    // FillTaskImageCombo so they keep their current value.
    cbState->SetItems(items);
    TPriorityUtils::FillPriorityList(items);
    cbPriority->SetItems(items);
    TEventTaskUtils::FillRemindBeforeKindList(items);
    FillTaskImageCombo(cbRemindBeforeKind, items);
    TEventTaskUtils::FillSelectionTimeUnitList(items);
    FillTaskImageCombo(cbRemindBeforeTimeUnit, items);

    TStringList percents;
    TEventTaskUtils::FillSelectionCompletionPercentList(percents);
    cbCompletionPercent->SetItems(percents);
    TStringList times;
    TEventTaskUtils::FillSelectionTimeList(times);
    // The typed time is kept across clear and addItems and written back, so a time not in the list
    // survives the refill.
    const QString time = cbRemindTime->currentText();
    cbRemindTime->clear();
    cbRemindTime->addItems(times.ToQStringList());
    cbRemindTime->SetValueText(time);

    // The label list is filled in place in the combo's active properties. The task's label ID is
    // then set again so the combo shows it against the new items.
    TEventTaskUtils::FillTaskLabelList(*cbLabel->ActiveProperties());
    if (FTask)
        cbLabel->SetValue(FTask->GetLabelID());
}

void TEditTaskForm::WireHandlers()
{
    // Each handler is attached as a TNotifyEvent on this form and receives the control that
    // changed as sender.
    const auto wire = [this](QWidget *AControl, void (TEditTaskForm::*AHandler)(QObject *)) {
        TkwChangeHandlers::SetOnEditValueChanged(AControl, TNotifyEvent(this, AHandler));
    };
    wire(cbRemindFlag, &TEditTaskForm::cbRemindFlagPropertiesEditValueChanged);
    wire(cbRemindBeforeKind, &TEditTaskForm::cbRemindBeforeKindPropertiesEditValueChanged);
    wire(cbRemindBeforeTimeAmount, &TEditTaskForm::cbRemindBeforeTimeAmountPropertiesEditValueChanged);
    wire(cbRemindBeforeTimeUnit, &TEditTaskForm::cbRemindBeforeTimeUnitPropertiesEditValueChanged);
    wire(edtRemindDate, &TEditTaskForm::edtRemindDatePropertiesEditValueChanged);
    wire(cbRemindTime, &TEditTaskForm::cbRemindTimePropertiesEditValueChanged);
    wire(cbRecurrenceFlag, &TEditTaskForm::cbRecurrenceFlagPropertiesEditValueChanged);
}
