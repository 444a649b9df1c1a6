/*
 * Builds the task list's filter strip in code and moves values between it and its TTaskViewFilter.
 * UpdateControls copies the filter into the buttons and the box, rewriting the two former kinds
 * first. Every radio button's click goes to rbAllClick, which rescans all buttons for the checked
 * one. The box's click sets the hide flag. Both click handlers then call DoFilterChanged to report
 * the filter. Register hands the shell a factory that makes this frame for the task class.
 */
#include "calendarui/eventlist/TaskViewFilterFrame.h"

#include "calendar/tasks/Task.h"
#include "calendarui/eventlist/TaskViewFilter.h"
#include "ui/dataedit/KwChangeHandlers.h"
#include "ui/KwCreateForm.h"
#include "ui/dataedit/OnChangedEventManager.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

TTaskViewFilterFrame::TTaskViewFilterFrame(QWidget *AOwner) : TInfoViewFilterFrame(AOwner)
{
    setObjectName(QStringLiteral("TaskViewFilterFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(2);
    // Each button gets a caption whose & marks its keyboard mnemonic. All buttons share one click
    // handler, so adding a button also needs an entry in rbAllClick's table and in UpdateControls.
    const auto add = [this, layout](QRadioButton *&AButton, const char *AName, const char *AText) {
        AButton = new QRadioButton(QString::fromUtf8(AText), this);
        AButton->setObjectName(QString::fromLatin1(AName));
        layout->addWidget(AButton);
        TkwChangeHandlers::SetOnClick(AButton, TNotifyEvent(this, &TTaskViewFilterFrame::rbAllClick));
    };
    // One column, so that the strip fits the navigator pane's width.
    add(rbAll, "rbAll", "A&ll");
    add(rbCurrentWeek, "rbCurrentWeek", "Current &Week");
    add(rbCurrentMonth, "rbCurrentMonth", "Current &Month");
    add(rbNotOverdue, "rbNotOverdue", "&Not Overdue");
    add(rbOverdue, "rbOverdue", "&Overdue");
    add(rbHighPriority, "rbHighPriority", "High &Priority");
    // One button starts checked, so the strip shows the all-tasks range before a filter has been
    // read in.
    rbAll->setChecked(true);

    pnlSeparator = new QFrame(this);
    pnlSeparator->setObjectName(QStringLiteral("pnlSeparator"));
    pnlSeparator->setFrameShape(QFrame::HLine);
    pnlSeparator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(pnlSeparator);
    cbHideCompletedTasks = new QCheckBox(QStringLiteral("Hide &completed tasks"), this);
    cbHideCompletedTasks->setObjectName(QStringLiteral("cbHideCompletedTasks"));
    layout->addWidget(cbHideCompletedTasks);
    TkwChangeHandlers::SetOnClick(cbHideCompletedTasks,
                                  TNotifyEvent(this, &TTaskViewFilterFrame::cbHideCompletedTasksClick));
}

TTaskViewFilterFrame::~TTaskViewFilterFrame() = default;

void TTaskViewFilterFrame::Register()
{
    // The factory makes a fresh frame for each owner it is given.
    RegisterInfoViewFilterFrame(TTask::ClassType(), [](QWidget *AOwner) -> TInfoViewFilterFrame * {
        return CreateForm<TTaskViewFilterFrame>(AOwner);
    });
}

TTaskViewFilter *TTaskViewFilterFrame::TaskViewFilter() const
{
    // The cast holds because CreateInfoViewFilter makes a TTaskViewFilter for this frame.
    return static_cast<TTaskViewFilter *>(InfoViewFilter());
}

int TTaskViewFilterFrame::GetBestFixHeight()
{
    // "Hide completed tasks" is the last row: the layout's height without
    // its bottom margin.
    const int bottom = layout()->sizeHint().height() - layout()->contentsMargins().bottom();
    // The layout's bottom margin is set to 0 in the constructor, so bottom equals the size hint: a
    // hint of 180 gives 182.
    return bottom + 2;
}

void TTaskViewFilterFrame::InitOnChangedEventManager(TOnChangedEventManager &AManager)
{
    // The box's click handler is quieted with the buttons' (a click is what
    // both report).
    AManager.SetRadioButtonArray({rbAll, rbNotOverdue, rbOverdue, rbHighPriority, cbHideCompletedTasks});
}

std::unique_ptr<TInfoViewFilter> TTaskViewFilterFrame::CreateInfoViewFilter()
{
    // A new filter starts with kind tfkAll and completed tasks shown.
    return std::make_unique<TTaskViewFilter>();
}

void TTaskViewFilterFrame::UpdateControls()
{
    TTaskViewFilter *filter = TaskViewFilter();
    // rbAll stays the choice for tfkAll, for the two former kinds and for any stored value outside
    // the kinds.
    QRadioButton *button = rbAll;
    switch (filter->FilterKind()) {
    case tfkCurrentWeek:
        button = rbCurrentWeek;
        break;
    case tfkCurrentMonth:
        button = rbCurrentMonth;
        break;
    case tfkNotOverdue:
        button = rbNotOverdue;
        break;
    case tfkOverdue:
        button = rbOverdue;
        break;
    case tfkHighPriority:
        button = rbHighPriority;
        break;
    default:
        break;
    }
    // Radio buttons with the same parent are auto-exclusive in Qt, so checking this one clears the
    // rest.
    button->setChecked(true);
    // The two former kinds become the all-tasks filter; "not completed"
    // keeps its meaning through the box.
    if (filter->FilterKind() == tfkNotCompleted)
        filter->SetHideCompletedTasks(true);
    // The not-completed test above has to run first, because this step resets the kind it reads.
    if (filter->FilterKind() == tfkNotCompleted || filter->FilterKind() == tfkCompleted)
        filter->SetFilterKind(tfkAll);
    // The box shows the flag as it stands after the former kinds have been rewritten.
    cbHideCompletedTasks->setChecked(filter->HideCompletedTasks());
}

void TTaskViewFilterFrame::rbAllClick(QObject *ASender)
{
    (void)ASender;
    // The first checked button of this order gives the kind.
    const std::pair<QRadioButton *, TTaskFilterKind> buttons[] = {
        {rbAll, tfkAll},
        {rbCurrentWeek, tfkCurrentWeek},
        {rbCurrentMonth, tfkCurrentMonth},
        {rbNotOverdue, tfkNotOverdue},
        {rbOverdue, tfkOverdue},
        {rbHighPriority, tfkHighPriority},
    };
    // If no button is checked, the kind keeps its old value.
    for (const auto &[button, kind] : buttons)
        if (button->isChecked()) {
            TaskViewFilter()->SetFilterKind(kind);
            break;
        }
    // The filter is reported on every click, even when the kind did not change.
    DoFilterChanged();
}

void TTaskViewFilterFrame::cbHideCompletedTasksClick(QObject *ASender)
{
    (void)ASender;
    // Only the flag changes here; the kind stays as it was.
    TaskViewFilter()->SetHideCompletedTasks(cbHideCompletedTasks->isChecked());
    DoFilterChanged();
}
