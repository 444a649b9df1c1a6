#include "calendarui/daterange/DateRangeViewDataSetFactory.h"

#include "shell/InfoViewDataSet.h"
#include "shell/Service.h"

TDateRangeViewDataSetFactory &TDateRangeViewDataSetFactory::Sole()
{
    static TDateRangeViewDataSetFactory factory;
    return factory;
}

void TDateRangeViewDataSetFactory::UpdateService()
{
    TDateRangeViewDataSetFactory &factory = Sole();
    const bool offered = factory.FEventCreator || factory.FTaskCreator;
    TService<IDateRangeViewDataSetFactory>::Register(offered ? &factory : nullptr);
}

void TDateRangeViewDataSetFactory::SetEventViewDataSetCreator(const TEventViewDataSetCreator &ACreator)
{
    Sole().FEventCreator = ACreator;
    UpdateService();
}

void TDateRangeViewDataSetFactory::SetTaskViewDataSetCreator(const TTaskViewDataSetCreator &ACreator)
{
    Sole().FTaskCreator = ACreator;
    UpdateService();
}

std::unique_ptr<TInfoViewDataSet> TDateRangeViewDataSetFactory::CreateEventViewDataSet(
    TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause, const QString &AColumns,
    const QString &AOrderByColumns, bool AReadOnly)
{
    if (!FEventCreator)
        return nullptr;
    return FEventCreator(AFromDate, AToDate, AWhereClause, AColumns, AOrderByColumns, AReadOnly);
}

std::unique_ptr<TInfoViewDataSet> TDateRangeViewDataSetFactory::CreateTaskViewDataSet(TDateTime AFromDate,
                                                                                      TDateTime AToDate,
                                                                                      bool AIncludeNoEndTimeTask,
                                                                                      bool AHideCompletedTask)
{
    if (!FTaskCreator)
        return nullptr;
    return FTaskCreator(AFromDate, AToDate, AIncludeNoEndTimeTask, AHideCompletedTask);
}
