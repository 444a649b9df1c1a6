#pragma once

#include "platform/core/DateTime.h"
#include "shell/navigator/InfoViewFilter.h"

// The ranges of the task list's filter strip, in their stored order. The
// not-completed and completed kinds have no button any more: a filter stored
// with them is turned into the all-tasks filter when a strip shows it
// (TTaskViewFilterFrame).
enum TTaskFilterKind : int {
    tfkAll = 0,
    tfkCurrentWeek = 1,
    tfkCurrentMonth = 2,
    tfkNotOverdue = 3,
    tfkOverdue = 4,
    tfkNotCompleted = 5,
    tfkCompleted = 6,
    tfkHighPriority = 7
};

// The state of the task list's filter strip: a range of tasks by their dates,
// state or priority, and whether completed tasks are hidden. Stored as XML
// with the view's layout, the kind as its integer; a stored value outside the
// kinds filters nothing (apart from the completed tasks when they are
// hidden). "Today" is the day of TVxTimer::Now(), the week starts on the
// options' first day of the week; the dates enter the text as literals of
// the open file's connection.
class TTaskViewFilter : public TInfoViewFilter
{
    Q_OBJECT
    Q_PROPERTY(int FilterKind READ FilterKind WRITE SetFilterKind)
    Q_PROPERTY(bool HideCompletedTasks READ HideCompletedTasks WRITE SetHideCompletedTasks)

public:
    TTaskViewFilter() = default;
    ~TTaskViewFilter() override;

    int FilterKind() const { return FFilterKind; }
    void SetFilterKind(int AValue) { FFilterKind = AValue; }
    bool HideCompletedTasks() const { return FHideCompletedTasks; }
    void SetHideCompletedTasks(bool AValue) { FHideCompletedTasks = AValue; }

    QString GetAsSQL() const override;

    // The first day of the week that holds ADate (at midnight), for weeks
    // that start on AFirstDayOfWeek (1 Monday to 7 Sunday; another value
    // counts as Sunday, the options' default).
    static TDateTime FirstDayOfWeek(TDateTime ADate, int AFirstDayOfWeek);

private:
    // The text of the kind alone, before the rule for hidden completed tasks.
    QString GetKindAsSQL() const;

    int FFilterKind = tfkAll;
    bool FHideCompletedTasks = false;
};
