#pragma once

#include "shell/CalendarViewServices.h"

#include <functional>
#include <memory>

// The date-range data-set service of the main window
// (IDateRangeViewDataSetFactory): each of the two lists registers its
// creator here, and the service is offered (TService) while at least one is
// registered. A list whose creator is missing is answered with nullptr,
// which the callers take as "nothing to show".
class TDateRangeViewDataSetFactory : public IDateRangeViewDataSetFactory
{
public:
    using TEventViewDataSetCreator = std::function<std::unique_ptr<TInfoViewDataSet>(
        TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause, const QString &AColumns,
        const QString &AOrderByColumns, bool AReadOnly)>;
    using TTaskViewDataSetCreator = std::function<std::unique_ptr<TInfoViewDataSet>(
        TDateTime AFromDate, TDateTime AToDate, bool AIncludeNoEndTimeTask, bool AHideCompletedTask)>;

    // An empty creator withdraws that list.
    static void SetEventViewDataSetCreator(const TEventViewDataSetCreator &ACreator);
    static void SetTaskViewDataSetCreator(const TTaskViewDataSetCreator &ACreator);

    std::unique_ptr<TInfoViewDataSet> CreateEventViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                             const QString &AWhereClause, const QString &AColumns,
                                                             const QString &AOrderByColumns, bool AReadOnly) override;
    std::unique_ptr<TInfoViewDataSet> CreateTaskViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                            bool AIncludeNoEndTimeTask,
                                                            bool AHideCompletedTask) override;

private:
    static TDateRangeViewDataSetFactory &Sole();
    // Offers the service while a creator is registered, withdraws it otherwise.
    static void UpdateService();

    TEventViewDataSetCreator FEventCreator;
    TTaskViewDataSetCreator FTaskCreator;
};
