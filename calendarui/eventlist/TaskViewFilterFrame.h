#pragma once

#include "shell/navigator/InfoViewFilterFrame.h"

class QCheckBox;
class QFrame;
class QRadioButton;
class TTaskViewFilter;

// The task list's filter strip: one radio button per range of tasks (all,
// the current week, the current month, not overdue, overdue, high priority),
// and under a separator the "Hide completed tasks" box. A
// click on a button makes its range the filter's kind, a click on the box
// sets whether completed tasks are hidden; either reports the filter.
// Registered for the task class.
//
// A filter stored with one of the two former kinds (not completed,
// completed) shows as the all-tasks filter, with completed tasks hidden for
// the former.
class TTaskViewFilterFrame : public TInfoViewFilterFrame
{
    Q_OBJECT

public:
    explicit TTaskViewFilterFrame(QWidget *AOwner = nullptr);
    ~TTaskViewFilterFrame() override;

    // Registers the frame for TTask.
    static void Register();

    // The bottom of "Hide completed tasks" plus 2.
    int GetBestFixHeight() override;

    TTaskViewFilter *TaskViewFilter() const;

    QRadioButton *rbAll = nullptr;
    QRadioButton *rbNotOverdue = nullptr;
    QRadioButton *rbOverdue = nullptr;
    QRadioButton *rbHighPriority = nullptr;
    QRadioButton *rbCurrentWeek = nullptr;
    QRadioButton *rbCurrentMonth = nullptr;
    QFrame *pnlSeparator = nullptr;
    QCheckBox *cbHideCompletedTasks = nullptr;

protected:
    void InitOnChangedEventManager(TOnChangedEventManager &AManager) override;
    std::unique_ptr<TInfoViewFilter> CreateInfoViewFilter() override;
    void UpdateControls() override;

private:
    // The click handler of every radio button.
    void rbAllClick(QObject *ASender);
    void cbHideCompletedTasksClick(QObject *ASender);
};
