/*
 * Builds the live task list for a range of days. Create queries the task gateway for tasks whose
 * end or completion time falls in the range, wraps that source in the data set and finishes
 * construction. It then sets the base filter to the same range condition, passed through the
 * hide-other-users filter. AcceptObject takes in every info object that is not deleted, so the
 * base filter alone decides which rows show. Register hands the factory singleton a creator that
 * calls Create, and Unregister clears that creator.
 */
#include "calendarui/daterange/DateRangeTaskViewDataSet.h"

#include "calendar/tasks/Task.h"
#include "calendar/tasks/TaskGateway.h"
#include "calendarui/daterange/DateRangeViewDataSetFactory.h"
#include "datafile/VxUtils.h"
#include "records/core/InfoObject.h"
#include "shell/InfoClassOf.h"

TDateRangeTaskViewDataSet::TDateRangeTaskViewDataSet(const IDataSetSourcePtr &ADSSource, TDateTime AFromDate,
                                                     TDateTime AToDate)
    : TTaskViewDataSet(ADSSource, *InfoClassOf<TTask>(), QStringLiteral("C_EndTime"), TAcceptObj(), false),
      FFromDate(AFromDate), FToDate(AToDate)
{
}

TDateRangeTaskViewDataSet::~TDateRangeTaskViewDataSet() = default;

std::unique_ptr<TDateRangeTaskViewDataSet> TDateRangeTaskViewDataSet::Create(TDateTime AFromDate, TDateTime AToDate,
                                                                             bool AIncludeNoEndTimeTask,
                                                                             bool AHideCompletedTask)
{
    const IDataSetSourcePtr source = TTaskGateway::FindEndTimeOrCompletionTimeInRange(
        AIncludeNoEndTimeTask, AHideCompletedTask, dstOffline, AFromDate, AToDate);
    // The constructor is private, so Create is the only way to get an instance, and it is always
    // fully set up.
    std::unique_ptr<TDateRangeTaskViewDataSet> dataSet(new TDateRangeTaskViewDataSet(source, AFromDate, AToDate));
    // Runs on the finished object before the base filter is set.
    dataSet->AfterConstruction();
    // The same flags and range feed both the query and the filter, so a task taken in later is
    // judged by the same condition the first rows were read with.
    dataSet->SetBaseFilter(TVxUtils::ApplyHideOtherUsersTasksFilter(
        TTaskGateway::GetConditionOfEndTimeOrCompletionTimeInRange(AIncludeNoEndTimeTask, AHideCompletedTask,
                                                                   AFromDate, AToDate)));
    return dataSet;
}

bool TDateRangeTaskViewDataSet::AcceptObject(TDomainObject *AObject)
{
    // Every task outside the recycle bin: the base filter picks the rows.
    const auto *task = dynamic_cast<const TInfoObject *>(AObject);
    // A null from the dynamic_cast (an object that is not a TInfoObject) is rejected along with
    // deleted ones.
    return task && !task->DeletedFlag();
}

void TDateRangeTaskViewDataSet::Register()
{
    TDateRangeViewDataSetFactory::Sole().SetTaskCreator(
        [](TDateTime AFromDate, TDateTime AToDate, bool AIncludeNoEndTimeTask,
           bool AHideCompletedTask) -> std::unique_ptr<TInfoViewDataSet> {
            // The derived unique_ptr converts to the creator's unique_ptr<TInfoViewDataSet> return
            // type.
            return Create(AFromDate, AToDate, AIncludeNoEndTimeTask, AHideCompletedTask);
        });
}

void TDateRangeTaskViewDataSet::Unregister()
{
    // An empty std::function makes the factory's CreateTaskViewDataSet answer nullptr.
    TDateRangeViewDataSetFactory::Sole().SetTaskCreator({});
}
