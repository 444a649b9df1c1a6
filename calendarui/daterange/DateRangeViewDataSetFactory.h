#pragma once

#include "shell/CalendarViewServices.h"

#include <functional>

// The date-range event and task lists behind the main window's service
// (IDateRangeViewDataSetFactory). Each list class gives its own creator
// when it registers; a list whose creator is not given answers nullptr.
class TDateRangeViewDataSetFactory : public IDateRangeViewDataSetFactory
{
public:
    using TEventCreator = std::function<std::unique_ptr<TInfoViewDataSet>(
        TDateTime AFromDate, TDateTime AToDate, const QString &AWhereClause, const QString &AColumns,
        const QString &AOrderByColumns, bool AReadOnly)>;
    using TTaskCreator = std::function<std::unique_ptr<TInfoViewDataSet>(
        TDateTime AFromDate, TDateTime AToDate, bool AIncludeNoEndTimeTask, bool AHideCompletedTask)>;

    // The one factory; registered as the service by the setters.
    static TDateRangeViewDataSetFactory &Sole();

    void SetEventCreator(const TEventCreator &AValue);
    void SetTaskCreator(const TTaskCreator &AValue);

    std::unique_ptr<TInfoViewDataSet> CreateEventViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                             const QString &AWhereClause, const QString &AColumns,
                                                             const QString &AOrderByColumns,
                                                             bool AReadOnly) override;
    std::unique_ptr<TInfoViewDataSet> CreateTaskViewDataSet(TDateTime AFromDate, TDateTime AToDate,
                                                            bool AIncludeNoEndTimeTask,
                                                            bool AHideCompletedTask) override;

private:
    TDateRangeViewDataSetFactory() = default;

    TEventCreator FEventCreator;
    TTaskCreator FTaskCreator;
};
