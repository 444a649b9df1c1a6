/*
 * Builds the Today options page and moves its four values between its controls and the general
 * options of the sole per-user file-options row. Initialize copies the row's values into the spin
 * box, the two check boxes and the exclusive pair of radio buttons. SaveData reads the controls,
 * notes whether any value differs from the row, writes all four values back and saves the row.
 * Saving happens on every call, changed or not.
 */
#include "tools/options/TodayOptionsFrame.h"

#include "foundation/dates/CxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "records/users/FileOptions.h"
#include "tools/options/OptionsFrameUtils.h"
#include "ui/controls/KwGroupLine.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

TTodayOptionsFrame::TTodayOptionsFrame(QWidget *AOwner)
    : TOptionsBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("TodayOptionsFrame"));
    auto *layout = new QVBoxLayout(this);
    // The group line is the page's heading; its controls sit in the indented layout below it.
    glToday = TOptionsFrameUtils::AddGroupLine(this, layout, "glToday", "Today");
    auto *controls = new QVBoxLayout;
    // A left margin of GroupIndent sets the controls in from the heading.
    controls->setContentsMargins(TOptionsFrameUtils::GroupIndent, 0, 0, 0);
    layout->addLayout(controls);

    edtShowDaysInToday = new QSpinBox(this);
    edtShowDaysInToday->setObjectName(QStringLiteral("edtShowDaysInToday"));
    // QSpinBox clamps setValue to this range. A stored 0 would show as 1, and saving would then
    // write 1 and report a change.
    edtShowDaysInToday->setRange(1, 100);
    lblShowDaysInToday1 = new QLabel(QStringLiteral("Show events and tasks in these &days:"), this);
    lblShowDaysInToday1->setObjectName(QStringLiteral("lblShowDaysInToday1"));
    lblShowDaysInToday1->setBuddy(edtShowDaysInToday);
    // A one-space label after the spin box keeps the row's label, box and trailing text shape.
    lblShowDaysInToday2 = new QLabel(QStringLiteral(" "), this);
    lblShowDaysInToday2->setObjectName(QStringLiteral("lblShowDaysInToday2"));
    auto *days = new QHBoxLayout;
    days->setSpacing(8);
    days->addWidget(lblShowDaysInToday1);
    days->addWidget(edtShowDaysInToday);
    days->addWidget(lblShowDaysInToday2);
    days->addStretch(1);
    controls->addLayout(days);

    cbShowNoEndTimeTaskInTodayTaskView = new QCheckBox(QStringLiteral("&Include tasks with no due date"), this);
    cbShowNoEndTimeTaskInTodayTaskView->setObjectName(QStringLiteral("cbShowNoEndTimeTaskInTodayTaskView"));
    cbHideCompletedTask = new QCheckBox(QStringLiteral("&Hide completed tasks"), this);
    cbHideCompletedTask->setObjectName(QStringLiteral("cbHideCompletedTask"));
    rbShowStartTimeInTaskList = new QRadioButton(QStringLiteral("Show &Start Date in task list"), this);
    rbShowStartTimeInTaskList->setObjectName(QStringLiteral("rbShowStartTimeInTaskList"));
    rbShowDueTimeInTaskList = new QRadioButton(QStringLiteral("Show Due Date in &task list"), this);
    rbShowDueTimeInTaskList->setObjectName(QStringLiteral("rbShowDueTimeInTaskList"));
    // A QButtonGroup is exclusive by default, so checking one radio button unchecks the other. The
    // frame owns the group.
    auto *group = new QButtonGroup(this);
    group->addButton(rbShowStartTimeInTaskList);
    group->addButton(rbShowDueTimeInTaskList);
    // The check boxes and radio buttons stack in this order under the days row.
    for (QWidget *control : {static_cast<QWidget *>(cbShowNoEndTimeTaskInTodayTaskView),
                             static_cast<QWidget *>(cbHideCompletedTask),
                             static_cast<QWidget *>(rbShowStartTimeInTaskList),
                             static_cast<QWidget *>(rbShowDueTimeInTaskList)})
        controls->addWidget(control);
    // The stretch below the controls keeps them at the top of the page.
    layout->addStretch(1);
}

TTodayOptionsFrame::~TTodayOptionsFrame() = default;

QString TTodayOptionsFrame::GetTitle() const
{
    // The title comes from the string store, not from a record class.
    return TVxRSStore::Sole()->OptionsSubTypeName_Today();
}

void TTodayOptionsFrame::Initialize()
{
    const TGeneralFileOptions *fileOptions = TFileOptions::Sole()->GeneralFileOptionsObj();
    edtShowDaysInToday->setValue(fileOptions->ShowDaysInToday());
    cbShowNoEndTimeTaskInTodayTaskView->setChecked(fileOptions->ShowNoEndTimeTaskInTodayTaskView());
    cbHideCompletedTask->setChecked(fileOptions->HideCompletedTaskInTodayTaskView());
    // Exactly one radio button is checked after loading, so SaveData can read the choice from the
    // start-date button alone.
    if (fileOptions->ShowStartTimeInTodayTaskList())
        rbShowStartTimeInTaskList->setChecked(true);
    else
        rbShowDueTimeInTaskList->setChecked(true);
}

TOptionsKinds TTodayOptionsFrame::SaveData()
{
    TFileOptions *fileOptionsRow = TFileOptions::Sole();
    TGeneralFileOptions *fileOptions = fileOptionsRow->GeneralFileOptionsObj();
    const int days = TcxUtils::GetValue(edtShowDaysInToday);
    const bool noEndTime = cbShowNoEndTimeTaskInTodayTaskView->isChecked();
    const bool hideCompleted = cbHideCompletedTask->isChecked();
    // An unchecked start-date button means the due-date button is checked, because the group is
    // exclusive.
    const bool startTime = rbShowStartTimeInTaskList->isChecked();
    // The comparison must come before the setters below; afterwards the getters would return the
    // new values and changed would always be false.
    const bool changed = days != fileOptions->ShowDaysInToday()
                         || noEndTime != fileOptions->ShowNoEndTimeTaskInTodayTaskView()
                         || hideCompleted != fileOptions->HideCompletedTaskInTodayTaskView()
                         || startTime != fileOptions->ShowStartTimeInTodayTaskList();
    // All four values are written even when none changed, so the row always holds exactly what the
    // page shows.
    fileOptions->SetShowDaysInToday(days);
    fileOptions->SetShowNoEndTimeTaskInTodayTaskView(noEndTime);
    fileOptions->SetHideCompletedTaskInTodayTaskView(hideCompleted);
    fileOptions->SetShowStartTimeInTodayTaskList(startTime);
    // The row also carries what the pages before this one wrote into it.
    fileOptionsRow->Save();
    // okToday only when a value differed; the row is saved either way.
    return changed ? TOptionsKinds{okToday} : TOptionsKinds{};
}
