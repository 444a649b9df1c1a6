#pragma once

#include "platform/core/DateTime.h"
// The task list data set keeps its tree list in a QPointer: the class must be complete.
#include "platform/treelist/TreeList.h"
#include "shell/tasks/TaskViewDataSet.h"

#include <memory>

// The live list of the tasks of a range of days, as the Today page shows
// them: open tasks due before the range ends (overdue ones included), tasks
// due or completed in the range, tasks under way across it; with
// AIncludeNoEndTimeTask those without a due date too, with
// AHideCompletedTask no completed task. Sorted by due date. The range runs
// from AFromDate up to, not including, the day after AToDate.
//
// A task saved elsewhere is taken in whenever it is outside the recycle bin;
// the base filter (the range's condition, with other users' tasks hidden
// where the file says so) decides whether its row shows. A list is made for
// one range and replaced, not re-ranged.
class TDateRangeTaskViewDataSet : public TTaskViewDataSet
{
public:
    // Reads the range's tasks (a query that fails raises) and builds the list.
    static std::unique_ptr<TDateRangeTaskViewDataSet> Create(TDateTime AFromDate, TDateTime AToDate,
                                                             bool AIncludeNoEndTimeTask, bool AHideCompletedTask);
    ~TDateRangeTaskViewDataSet() override;

    // Offers the list through the main window's date-range data-set service
    // (and withdraws it: the service then answers no task list).
    static void Register();
    static void Unregister();

    TDateTime FromDate() const { return FFromDate; }
    TDateTime ToDate() const { return FToDate; }

protected:
    bool AcceptObject(TDomainObject *AObject) override;

private:
    TDateRangeTaskViewDataSet(const IDataSetSourcePtr &ADSSource, TDateTime AFromDate, TDateTime AToDate);

    TDateTime FFromDate;
    TDateTime FToDate;
};
