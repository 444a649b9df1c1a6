/*
 * Builds SQL conditions selecting tasks by due time, completion time or a span over the end of a
 * day range, optionally hiding completed tasks and adding tasks without a due time. It then
 * queries the task table with them, skipping deleted rows. Date and boolean literals come from the
 * current connection.
 */
#include "calendar/tasks/TaskGateway.h"

#include "calendar/tasks/Task.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/eventtask/EventTaskTypes.h"

QString TTaskGateway::TaskTableName()
{
    return TTask::ClassType().GetTableName();
}

QString TTaskGateway::GetConditionOfEndTimeOrCompletionTimeInRange(bool AIncludeNoEndTimeTask,
                                                                   bool AHideCompletedTask, TDateTime AFromDate,
                                                                   TDateTime AToDate)
{
    const TkwConnectionBase *conn = GetCurrConnection();
    const QString from = conn->DateTimeToSQL(AFromDate);
    // The upper bound is exclusive and taken from the day after AToDate, so the whole last day of
    // the range counts.
    const QString end = conn->DateTimeToSQL(TDateUtils::DayAfter(AToDate));
    const int completed = tsCompleted;
    if (AHideCompletedTask) {
        const QString condition =
            Format(QStringLiteral("C_State <> %0:d AND (C_EndTime < %2:s OR (C_EndTime >= %1:s AND C_EndTime < %2:s) OR "
                                  "(C_CompletionTime >= %1:s AND C_CompletionTime < %2:s) OR "
                                  "(C_StartTime < %2:s AND C_EndTime >= %2:s))"),
                   {completed, from, end});
        if (!AIncludeNoEndTimeTask)
            return condition;
        return TFindUtils::CombineCondition(
            cckOr, Format(QStringLiteral("(C_State <> %d) AND (C_EndTime IS NULL)"), {completed}), condition);
    }
    const QString condition =
        Format(QStringLiteral("(C_State <> %0:d AND C_EndTime < %2:s) OR (C_EndTime >= %1:s AND C_EndTime < %2:s) OR "
                              "(C_CompletionTime >= %1:s AND C_CompletionTime < %2:s) OR "
                              "(C_StartTime < %2:s AND C_EndTime >= %2:s)"),
               {completed, from, end});
    if (!AIncludeNoEndTimeTask)
        return condition;
    // Every task without a due time is added, whatever its state.
    return TFindUtils::CombineCondition(cckOr, QStringLiteral("C_EndTime IS NULL"), condition);
}

IDataSetSourcePtr TTaskGateway::FindEndTimeOrCompletionTimeInRange(bool AIncludeNoEndTimeTask,
                                                                   bool AHideCompletedTask,
                                                                   TkwDataSetType ADataSetType, TDateTime AFromDate,
                                                                   TDateTime AToDate)
{
    const QString where =
        Format(QStringLiteral("C_DeletedFlag = %s AND (%s)"),
               {GetCurrConnection()->BoolToSQL(false),
                GetConditionOfEndTimeOrCompletionTimeInRange(AIncludeNoEndTimeTask, AHideCompletedTask, AFromDate,
                                                             AToDate)});
    // All columns are selected, with no ordering given.
    return FindByWhere(TaskTableName(), where, ADataSetType, QStringLiteral("*"), QString());
}
