#pragma once

#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/DateTime.h"

#include <QtCore/QString>

// The queries on tasks of the open data file by a range of days, read
// through the task class's read view (V_Task), which hides other users'
// private tasks. A range runs from AFromDate up to, not including, the day
// after AToDate; both are days at midnight.
class TTaskGateway : public TVxDataGateway
{
public:
    TTaskGateway() = delete;

    // The WHERE text of the tasks of a range: open tasks due before the
    // range ends (overdue ones included), tasks due or completed in the
    // range, and tasks that start before the range ends and are due after
    // it. AHideCompletedTask leaves every completed task out;
    // AIncludeNoEndTimeTask adds the tasks without a due date (only the open
    // ones when completed tasks are hidden).
    static QString GetConditionOfEndTimeOrCompletionTimeInRange(bool AIncludeNoEndTimeTask, bool AHideCompletedTask,
                                                                TDateTime AFromDate, TDateTime AToDate);
    // The tasks of that condition outside the recycle bin, all columns, in
    // no particular order.
    static IDataSetSourcePtr FindEndTimeOrCompletionTimeInRange(bool AIncludeNoEndTimeTask, bool AHideCompletedTask,
                                                                TkwDataSetType ADataSetType, TDateTime AFromDate,
                                                                TDateTime AToDate);

    // The read view of tasks.
    static QString TaskTableName();
};
