/*
 * Builds the SQL condition for one view kind of the calendar's task pane from the stored kind, the
 * two switches and the days involved. Day ranges come from GetDayRange. Each date is written by
 * the caller's literal writer, so the text suits whichever connection reads it. Helpers supply the
 * recurring pieces: open tasks due before a limit, and the no-due-date clause joined with OR in
 * front.
 */
#include "shell/taskpane/CalendarTaskPaneFilter.h"

#include "foundation/dates/DateUtils.h"
#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "records/users/GeneralFileOptionsTypes.h"

#include <cmath>

namespace {

// The stored value of tsCompleted.
const QString CompletedState = QStringLiteral("2");

// ANot is placed before the clause. "NOT" selects tasks that have a due date; an empty string
// leaves only a leading space.
QString EndTimeIsNull(const QString &ANot)
{
    return ANot + QStringLiteral(" C_EndTime IS NULL");
}

QString OpenDueBefore(const QString &AEnd)
{
    // Open tasks due before AEnd, so tasks already overdue count too, not only those within a
    // range.
    return QStringLiteral("C_State <> %1 AND C_EndTime < %2 AND NOT C_EndTime IS NULL").arg(CompletedState, AEnd);
}

// The text of the switch that adds tasks without due date, joined in front
// of the kind's own text.
QString WithNoDueDate(const QString &ANoDueText, const QString &AText)
{
    return TFindUtils::CombineCondition(cckOr, ANoDueText, AText);
}

TDateTime DayOf(TDateTime AValue)
{
    // Drops the time of day: 45000.75 becomes 45000.
    return std::floor(AValue);
}

} // namespace

bool TCalendarTaskPaneFilter::DependsOnSelectedDays(int AViewKind)
{
    return AViewKind == ctpvkTasksOfSelectedDays || AViewKind == ctpvkCompletedTasksOfSelectedDays;
}

bool TCalendarTaskPaneFilter::GetDayRange(const TInput &AInput, TDateTime &AFirstDay, TDateTime &ALastDay)
{
    const TDateTime today = DayOf(AInput.Today);
    switch (AInput.ViewKind) {
    case ctpvkTasksOfToday:
        AFirstDay = today;
        ALastDay = today;
        return true;
    case ctpvkTasksOfSelectedDays:
    case ctpvkCompletedTasksOfSelectedDays:
        AFirstDay = DayOf(AInput.FirstShownDay);
        ALastDay = DayOf(AInput.LastShownDay);
        return true;
    case ctpvkTaskOfNext7Days:
        AFirstDay = today;
        // Seven days counting today. For example, a today of 45000 gives 45000 to 45006, and the
        // condition then ends before 45007.
        ALastDay = today + 6;
        return true;
    case ctpvkTaskOfNext30Days:
        AFirstDay = today;
        ALastDay = today + 29;
        return true;
    default:
        return false;
    }
}

QString TCalendarTaskPaneFilter::GetFilter(const TInput &AInput, const TkwConnectionBase &AConn)
{
    return GetFilter(AInput, [&AConn](TDateTime AValue) { return AConn.DateTimeToSQL(AValue); });
}

QString TCalendarTaskPaneFilter::GetFilter(const TInput &AInput, const TDateLiteral &ADateLiteral)
{
    const bool hide = AInput.HideCompleted;
    const bool noDue = AInput.IncludeNoDueDate;
    const QString notCompleted = QStringLiteral("C_State <> ") + CompletedState;

    switch (AInput.ViewKind) {
    case ctpvkAllTasks:
        // With both switches on, every open task shows; hiding alone also needs a due date; the
        // no-due switch alone means no condition at all; with neither switch, only tasks that have
        // a due date show.
        if (hide && noDue)
            return notCompleted;
        if (hide)
            return TFindUtils::CombineCondition(cckAnd, notCompleted, EndTimeIsNull(QStringLiteral("NOT")));
        if (noDue)
            return QString();
        return EndTimeIsNull(QStringLiteral("NOT"));

    case ctpvkTasksOfToday:
    case ctpvkTasksOfSelectedDays:
    case ctpvkTaskOfNext7Days:
    case ctpvkTaskOfNext30Days: {
        TDateTime firstDay = 0, lastDay = 0;
        // The result is ignored because each of these four kinds always gets a range.
        GetDayRange(AInput, firstDay, lastDay);
        const QString start = ADateLiteral(firstDay);
        const QString end = ADateLiteral(TDateUtils::DayAfter(lastDay));
        if (hide) {
            const QString text = OpenDueBefore(end);
            if (!noDue)
                return text;
            // Open tasks without a due date, ORed in front of the open tasks due before the range
            // ends.
            return WithNoDueDate(TFindUtils::CombineCondition(cckAnd, notCompleted, EndTimeIsNull(QString())), text);
        }
        // Without hiding, the list holds open tasks due before the end, any task due within the
        // range, and any task completed within it.
        const QString text =
            QStringLiteral("(%1) OR (C_EndTime >= %2 AND C_EndTime < %3) OR "
                           "(C_CompletionTime >= %2 AND C_CompletionTime < %3)")
                .arg(OpenDueBefore(end), start, end);
        return noDue ? WithNoDueDate(EndTimeIsNull(QString()), text) : text;
    }

    case ctpvkOverdueTasks: {
        // The limit is today's midnight, so a task due at any time today is not yet overdue.
        const QString text = OpenDueBefore(ADateLiteral(DayOf(AInput.Today)));
        if (!noDue)
            return text;
        return WithNoDueDate(QStringLiteral("C_State <> %1 AND %2").arg(CompletedState, EndTimeIsNull(QString())),
                             text);
    }

    case ctpvkCompletedTasksOfSelectedDays: {
        if (hide)
            return QStringLiteral("C_CompletedFlag > 100");  // no task: completed ones are hidden
        TDateTime firstDay = 0, lastDay = 0;
        GetDayRange(AInput, firstDay, lastDay);
        const QString start = ADateLiteral(firstDay);
        const QString end = ADateLiteral(TDateUtils::DayAfter(lastDay));
        // Completed tasks that are due, or were completed, within the shown days.
        const QString text = QStringLiteral("(C_State = %1 AND C_EndTime >= %2 AND C_EndTime < %3) OR "
                                            "(C_State = %1 AND C_CompletionTime >= %2 AND C_CompletionTime < %3)")
                                 .arg(CompletedState, start, end);
        if (!noDue)
            return text;
        return WithNoDueDate(QStringLiteral("C_State = %1 AND %2").arg(CompletedState, EndTimeIsNull(QString())),
                             text);
    }

    case ctpvkNoDueDate:
        if (hide)
            return QStringLiteral("C_State <> %1 AND %2").arg(CompletedState, EndTimeIsNull(QString()));
        return EndTimeIsNull(QString());

    default:
        return QString();
    }
}
