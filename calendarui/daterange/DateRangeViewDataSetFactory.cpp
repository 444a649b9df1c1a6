/*
 * Holds one creator per list kind in a function-local static singleton. Each setter stores its
 * creator and registers the singleton as the IDateRangeViewDataSetFactory service. Each Create
 * method forwards its arguments unchanged to the stored creator, or returns nullptr when that
 * creator is empty.
 */
#include "calendarui/daterange/DateRangeViewDataSetFactory.h"

#include "shell/infoview/InfoViewDataSet.h"
#include "shell/Service.h"

TDateRangeViewDataSetFactory &TDateRangeViewDataSetFactory::Sole()
{
    // Built on first call and shared by every caller, so both creators live on the same object.
    static TDateRangeViewDataSetFactory factory;
    return factory;
}

void TDateRangeViewDataSetFactory::SetEventCreator(const TEventCreator &AValue)
{
    FEventCreator = AValue;
    // Registers again on every set, including when an empty creator is set to clear it.
    TService<IDateRangeViewDataSetFactory>::Register(this);
}

void TDateRangeViewDataSetFactory::SetTaskCreator(const TTaskCreator &AValue)
{
    FTaskCreator = AValue;
    TService<IDateRangeViewDataSetFactory>::Register(this);
}

std::unique_ptr<TInfoViewDataSet> TDateRangeViewDataSetFactory::CreateEventViewDataSet(
    TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause, const QString &AColumns,
    const QString &AOrderByColumns, bool AReadOnly)
{
    // An empty std::function tests false, meaning no event list class has given its creator.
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
