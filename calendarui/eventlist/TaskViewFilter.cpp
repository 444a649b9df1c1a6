/*
 * Turns the task filter's stored kind and its hide-completed flag into the condition text of the
 * task list's query. GetKindAsSQL builds one condition per kind over C_State, C_StartTime,
 * C_EndTime and C_Priority, with date literals from the open file's connection. GetAsSQL adds the
 * bare completed-state condition only when the kind gave no text. Kinds that test the state
 * themselves, or that handle the flag in their own branch, need nothing more from GetAsSQL.
 */
#include "calendarui/eventlist/TaskViewFilter.h"

#include "datafile/picklists/PriorityUtils.h"
#include "datafile/services/VxTimer.h"
#include "foundation/dates/CalendarUtils.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "records/eventtask/EventTaskTypes.h"

TTaskViewFilter::~TTaskViewFilter() = default;

TDateTime TTaskViewFilter::FirstDayOfWeek(TDateTime ADate, int AFirstDayOfWeek)
{
    // A value outside 1..7, such as 0 or 8, is treated as 7 (Sunday).
    const int firstDay = AFirstDayOfWeek >= 1 && AFirstDayOfWeek <= 7 ? AFirstDayOfWeek : 7;
    // DateOf drops the time, so the returned day is at midnight.
    return TCalendarUtils::GetSpecialDayOfWeek(firstDay, firstDay, TDateUtils::DateOf(ADate));
}

QString TTaskViewFilter::GetAsSQL() const
{
    const QString text = GetKindAsSQL();
    // Only tfkAll and values outside the kinds give empty text, so only those get this condition
    // added here.
    if (text.isEmpty() && FHideCompletedTasks)
        return Format(QStringLiteral("C_State <> %d"), {int(tsCompleted)});
    return text;
}

QString TTaskViewFilter::GetKindAsSQL() const
{
    const int completed = tsCompleted;
    switch (FFilterKind) {
    case tfkCurrentWeek:
    case tfkCurrentMonth: {
        const TkwConnectionBase *conn = GetCurrConnection();
        // Midnight of the timer's day, so "today" covers the whole day.
        const TDateTime today = TDateUtils::DateOf(TVxTimer::Now());
        TDateTime first = 0;
        TDateTime next = 0;
        if (FFilterKind == tfkCurrentWeek) {
            first = FirstDayOfWeek(today, TOptions::Sole()->GetFirstDayOfWeek());
            // The upper bound is exclusive: for a week starting on Monday the 3rd, next is Monday
            // the 10th, so a task starting at 23:00 on the 9th matches and one starting at 00:00
            // on the 10th does not.
            next = first + 7;
        } else {
            first = TDateUtils::FirstDayOfAMonth(today);
            // The day after the last day, that is the first day of the next month, used as an
            // exclusive bound.
            next = TDateUtils::LastDayOfAMonth(today) + 1;
        }
        // A task matches when either its start or its end falls in the range; with hiding, each
        // branch of the OR also excludes completed tasks.
        if (FHideCompletedTasks)
            return Format(QStringLiteral("(C_State <> %2:d AND C_StartTime >= %0:s AND C_StartTime < %1:s) OR "
                                         "(C_State <> %2:d AND C_EndTime >= %0:s AND C_EndTime < %1:s)"),
                          {conn->DateTimeToSQL(first), conn->DateTimeToSQL(next), completed});
        return Format(QStringLiteral("(C_StartTime >= %0:s AND C_StartTime < %1:s) OR "
                                     "(C_EndTime >= %0:s AND C_EndTime < %1:s)"),
                      {conn->DateTimeToSQL(first), conn->DateTimeToSQL(next)});
    }
    case tfkNotOverdue: {
        const TDateTime today = TDateUtils::DateOf(TVxTimer::Now());
        // Argument %1 is an empty string, so the first branch reads "C_State <> n AND  C_EndTime
        // IS NULL". A task with no end, or one ending any time today or later, counts as not
        // overdue.
        return Format(QStringLiteral("(C_State <> %0:d AND %1:s C_EndTime IS NULL) OR "
                                     "(C_State <> %0:d AND C_EndTime >= %2:s)"),
                      {completed, QString(), GetCurrConnection()->DateTimeToSQL(today)});
    }
    case tfkOverdue: {
        const TDateTime today = TDateUtils::DateOf(TVxTimer::Now());
        // Only an end before today's midnight is overdue; a task ending earlier today is not.
        return Format(QStringLiteral("C_State <> %0:d AND NOT C_EndTime IS NULL AND C_EndTime < %1:s"),
                      {completed, GetCurrConnection()->DateTimeToSQL(today)});
    }
    case tfkNotCompleted:
        return Format(QStringLiteral("C_State <> %d"), {completed});
    case tfkCompleted:
        return Format(QStringLiteral("C_State = %d"), {completed});
    case tfkHighPriority: {
        // The priority literal comes from the connection, as the date literals do.
        const QString priority = QStringLiteral("C_Priority>=") + GetCurrConnection()->IntToSQL(vxpHigh);
        if (!FHideCompletedTasks)
            return priority;
        return TFindUtils::CombineCondition(cckAnd, priority, Format(QStringLiteral("C_State <> %d"), {completed}));
    }
    default:
        return QString();
    }
}
