// The task pane's conditions as texts: each view kind with the two switches
// at a fixed today (a Monday, mid-morning), the calendar showing a week.
#include "records/users/GeneralFileOptionsTypes.h"
#include "shell/taskpane/CalendarTaskPaneFilter.h"

#include <gtest/gtest.h>

namespace CalendarTaskPaneFilterTest {

QString Day(TDateTime AValue)
{
    return QLatin1Char('\'') + TDateTimeConv::ToQDate(AValue).toString(Qt::ISODate) + QLatin1Char('\'');
}

struct TCase
{
    int ViewKind;
    bool Hide;
    bool NoDue;
    const char *Expected;
};

void PrintTo(const TCase &ACase, std::ostream *AOut)
{
    *AOut << "kind " << ACase.ViewKind << (ACase.Hide ? " hide" : "") << (ACase.NoDue ? " no-due" : "");
}

class CalendarTaskPaneFilterTest : public ::testing::TestWithParam<TCase>
{
};

TEST_P(CalendarTaskPaneFilterTest, TextOfKindAndSwitches)
{
    const TCase &c = GetParam();
    TCalendarTaskPaneFilter::TInput input;
    input.ViewKind = c.ViewKind;
    input.HideCompleted = c.Hide;
    input.IncludeNoDueDate = c.NoDue;
    input.Today = TDateTimeConv::EncodeDate(2026, 3, 16) + TDateTimeConv::EncodeTime(10, 30, 0, 0);
    input.FirstShownDay = TDateTimeConv::EncodeDate(2026, 3, 15);
    input.LastShownDay = TDateTimeConv::EncodeDate(2026, 3, 21) + 0.75;
    EXPECT_EQ(TCalendarTaskPaneFilter::GetFilter(input, Day), QString::fromUtf8(c.Expected));
}

// The open tasks due before the end of today, any task due today, any task
// completed today.
#define TODAY_OPEN_DUE_OR_DONE                                                                                    \
    "(C_State <> 2 AND C_EndTime < '2026-03-17' AND NOT C_EndTime IS NULL) OR "                                  \
    "(C_EndTime >= '2026-03-16' AND C_EndTime < '2026-03-17') OR "                                               \
    "(C_CompletionTime >= '2026-03-16' AND C_CompletionTime < '2026-03-17')"
#define SHOWN_DONE                                                                                               \
    "(C_State = 2 AND C_EndTime >= '2026-03-15' AND C_EndTime < '2026-03-22') OR "                               \
    "(C_State = 2 AND C_CompletionTime >= '2026-03-15' AND C_CompletionTime < '2026-03-22')"

INSTANTIATE_TEST_SUITE_P(
    KindsAndSwitches, CalendarTaskPaneFilterTest,
    ::testing::Values(
        // All tasks: those with a due date unless tasks without one are
        // included; open ones only when completed ones are hidden.
        TCase{ctpvkAllTasks, false, false, "NOT C_EndTime IS NULL"},
        TCase{ctpvkAllTasks, false, true, ""},
        TCase{ctpvkAllTasks, true, false, "(C_State <> 2) AND (NOT C_EndTime IS NULL)"},
        TCase{ctpvkAllTasks, true, true, "C_State <> 2"},
        // Today's tasks.
        TCase{ctpvkTasksOfToday, false, false, TODAY_OPEN_DUE_OR_DONE},
        TCase{ctpvkTasksOfToday, false, true, "( C_EndTime IS NULL) OR (" TODAY_OPEN_DUE_OR_DONE ")"},
        TCase{ctpvkTasksOfToday, true, false,
              "C_State <> 2 AND C_EndTime < '2026-03-17' AND NOT C_EndTime IS NULL"},
        TCase{ctpvkTasksOfToday, true, true,
              "((C_State <> 2) AND ( C_EndTime IS NULL)) OR "
              "(C_State <> 2 AND C_EndTime < '2026-03-17' AND NOT C_EndTime IS NULL)"},
        // The other ranges differ only by their days: the shown week, the
        // next 7 days ending on Sunday (the next Monday excluded), the next 30.
        TCase{ctpvkTasksOfSelectedDays, true, false,
              "C_State <> 2 AND C_EndTime < '2026-03-22' AND NOT C_EndTime IS NULL"},
        TCase{ctpvkTasksOfSelectedDays, false, false,
              "(C_State <> 2 AND C_EndTime < '2026-03-22' AND NOT C_EndTime IS NULL) OR "
              "(C_EndTime >= '2026-03-15' AND C_EndTime < '2026-03-22') OR "
              "(C_CompletionTime >= '2026-03-15' AND C_CompletionTime < '2026-03-22')"},
        TCase{ctpvkTaskOfNext7Days, false, false,
              "(C_State <> 2 AND C_EndTime < '2026-03-23' AND NOT C_EndTime IS NULL) OR "
              "(C_EndTime >= '2026-03-16' AND C_EndTime < '2026-03-23') OR "
              "(C_CompletionTime >= '2026-03-16' AND C_CompletionTime < '2026-03-23')"},
        TCase{ctpvkTaskOfNext30Days, true, false,
              "C_State <> 2 AND C_EndTime < '2026-04-15' AND NOT C_EndTime IS NULL"},
        // Overdue: open and due before today; the hide switch changes nothing.
        TCase{ctpvkOverdueTasks, false, false, "C_State <> 2 AND C_EndTime < '2026-03-16' AND NOT C_EndTime IS NULL"},
        TCase{ctpvkOverdueTasks, true, false, "C_State <> 2 AND C_EndTime < '2026-03-16' AND NOT C_EndTime IS NULL"},
        TCase{ctpvkOverdueTasks, true, true,
              "(C_State <> 2 AND  C_EndTime IS NULL) OR "
              "(C_State <> 2 AND C_EndTime < '2026-03-16' AND NOT C_EndTime IS NULL)"},
        // Completed on the shown days; nothing at all while completed tasks
        // are hidden.
        TCase{ctpvkCompletedTasksOfSelectedDays, false, false, SHOWN_DONE},
        TCase{ctpvkCompletedTasksOfSelectedDays, false, true, "(C_State = 2 AND  C_EndTime IS NULL) OR (" SHOWN_DONE ")"},
        TCase{ctpvkCompletedTasksOfSelectedDays, true, false, "C_CompletedFlag > 100"},
        TCase{ctpvkCompletedTasksOfSelectedDays, true, true, "C_CompletedFlag > 100"},
        // Without due date: the include switch has nothing to add.
        TCase{ctpvkNoDueDate, false, false, " C_EndTime IS NULL"},
        TCase{ctpvkNoDueDate, false, true, " C_EndTime IS NULL"},
        TCase{ctpvkNoDueDate, true, true, "C_State <> 2 AND  C_EndTime IS NULL"},
        // A stored value outside the kinds: every task.
        TCase{8, true, false, ""}, TCase{8, false, false, ""}, TCase{42, false, true, ""},
        TCase{-1, true, true, ""}));

} // namespace CalendarTaskPaneFilterTest
