/*
 * Checks that a task's state, completion percentage, completed flag and completion time follow one
 * another when one of them changes. Each case runs an optional setup step on a new, unsaved task,
 * then a change step, and compares all four columns. Further tests cover the defaults of a new
 * task, the due date and its null flag, the refusal of bad states, the loss of the earlier state
 * on reload, remindability, and the task class's default view settings.
 */
#include "calendar/tasks/Task.h"

#include "foundation/dates/DateUtils.h"
#include "platform/core/Exception.h"
#include "tests/calendar/tasks/TaskFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using TTaskStep = std::function<void(TTask &)>;

// What a case expects of the four completion columns; a percentage of -1 is
// not checked.
enum TCompletionTimeKind { ctkNull, ctkToday, ctkNow };

struct TStateCase
{
    // Name is used both by PrintTo and as the generated test name.
    const char *Name;
    // Setup may be empty, and it is skipped when it is.
    TTaskStep Setup;
    TTaskStep Change;
    TTaskState State;
    // A Percent of -1 skips the percentage check. This is used where the case makes no claim about
    // it.
    int Percent;
    TCompletionTimeKind CompletionTime;
};

// This makes gtest print a case by its name rather than by the bytes of the structure.
void PrintTo(const TStateCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class TaskStateTest : public TaskFileTest, public ::testing::WithParamInterface<TStateCase>
{
};

TEST_P(TaskStateTest, CompletionColumnsStayConsistent)
{
    const TStateCase &c = GetParam();
    std::unique_ptr<TTask> task = NewTask(QStringLiteral("state"));
    if (c.Setup)
        c.Setup(*task);
    // The change is bracketed by two readings of Now, so a completion time stamped "now" can be
    // checked without knowing the exact moment.
    const TDateTime before = TDateTimeConv::Now();
    c.Change(*task);
    const TDateTime after = TDateTimeConv::Now();

    EXPECT_EQ(task->GetState(), c.State);
    if (c.Percent >= 0) {
        EXPECT_EQ(task->GetCompletionPercent(), c.Percent);
    }
    // The completed flag must be set exactly when the state is completed, whichever column was
    // changed.
    EXPECT_EQ(task->GetCompletedFlag(), c.State == tsCompleted);
    const TDateTime completion = task->GetCompletionTime();
    switch (c.CompletionTime) {
    case ctkNull:
        EXPECT_TRUE(TDateUtils::InvalidDateTime(completion));
        break;
    case ctkToday:
        // A whole-day task is stamped with today's date alone, so its value must equal Date()
        // exactly.
        EXPECT_DOUBLE_EQ(completion, TDateTimeConv::Date());
        break;
    case ctkNow:
        // 1.0/86400 is one second in day units. It allows for a clock that is coarser than the two
        // readings.
        EXPECT_GE(completion, before - 1.0 / 86400);
        EXPECT_LE(completion, after + 1.0 / 86400);
        break;
    }
}

// This turns off the whole-day default, so a completion is stamped with the current time instead
// of today's date.
const TTaskStep CTimed = [](TTask &ATask) { ATask.SetWholeDayFlag(false); };
// The state reached before completing, here awaiting, is what a later reopening is expected to
// return to.
const TTaskStep CCompletedAfterAwaiting = [](TTask &ATask) {
    ATask.SetState(tsAwaiting);
    ATask.SetState(tsCompleted);
};
// A percentage of 30 puts the task in progress before it is completed. Later it must fall back to
// 0 and not-started.
const TTaskStep CCompletedAfterInProgress = [](TTask &ATask) {
    ATask.SetCompletionPercent(30);
    ATask.SetState(tsCompleted);
};

// Lowering the percentage to 40 reopens a task to its state before completion: awaiting if it was
// awaiting, otherwise in progress. A percentage of 150 changes no state. Clearing the completion
// time also reopens the earlier state.
INSTANTIATE_TEST_SUITE_P(
    Changes, TaskStateTest,
    ::testing::Values(
        TStateCase{"PercentHundredCompletesAWholeDayTaskToday", nullptr,
                   [](TTask &T) { T.SetCompletionPercent(100); }, tsCompleted, 100, ctkToday},
        TStateCase{"PercentHundredCompletesATimedTaskNow", CTimed, [](TTask &T) { T.SetCompletionPercent(100); },
                   tsCompleted, 100, ctkNow},
        TStateCase{"PercentFortyReopensAwaiting", CCompletedAfterAwaiting,
                   [](TTask &T) { T.SetCompletionPercent(40); }, tsAwaiting, 40, ctkNull},
        TStateCase{"PercentFortyReopensNotStartedAsInProgress",
                   [](TTask &T) { T.SetState(tsCompleted); }, [](TTask &T) { T.SetCompletionPercent(40); },
                   tsInProgress, 40, ctkNull},
        TStateCase{"PercentFortyStartsATask", nullptr, [](TTask &T) { T.SetCompletionPercent(40); }, tsInProgress,
                   40, ctkNull},
        TStateCase{"PercentZeroIsNotStarted", [](TTask &T) { T.SetCompletionPercent(60); },
                   [](TTask &T) { T.SetCompletionPercent(0); }, tsNotStarted, 0, ctkNull},
        TStateCase{"PercentAboveHundredChangesNoState", [](TTask &T) { T.SetState(tsAwaiting); },
                   [](TTask &T) { T.SetCompletionPercent(150); }, tsAwaiting, -1, ctkNull},
        TStateCase{"ClearingTheCompletedFlagStartsOver", CCompletedAfterInProgress,
                   [](TTask &T) { T.SetCompletedFlag(false); }, tsNotStarted, 0, ctkNull},
        TStateCase{"SettingTheCompletedFlagCompletes", nullptr, [](TTask &T) { T.SetCompletedFlag(true); },
                   tsCompleted, 100, ctkToday},
        TStateCase{"StateCompletedSetsEverything", CTimed, [](TTask &T) { T.SetState(tsCompleted); }, tsCompleted,
                   100, ctkNow},
        TStateCase{"StateNotStartedClearsEverything", CCompletedAfterInProgress,
                   [](TTask &T) { T.SetState(tsNotStarted); }, tsNotStarted, 0, ctkNull},
        TStateCase{"ACompletionTimeCompletes", [](TTask &T) { T.SetState(tsPostponed); },
                   [](TTask &T) { T.SetCompletionTime(TDateTimeConv::Date()); }, tsCompleted, 100, ctkToday},
        TStateCase{"ClearingTheCompletionTimeReopensTheLastState", CCompletedAfterAwaiting,
                   [](TTask &T) { T.SetCompletionTime(NullDateTime); }, tsAwaiting, -1, ctkNull}),
    [](const ::testing::TestParamInfo<TStateCase> &AInfo) { return std::string(AInfo.param.Name); });

using TaskColumnsTest = TaskFileTest;

TEST_F(TaskColumnsTest, ANewTaskTakesItsDefaults)
{
    const std::unique_ptr<TTask> task = NewTask(QStringLiteral("defaults"));
    // A new task is assigned to its creator, and that ID is not the null ID.
    EXPECT_EQ(task->GetAssignedTo(), task->Creator());
    EXPECT_NE(task->GetAssignedTo(), NullID);
    EXPECT_EQ(task->GetLabelID(), 1);
    EXPECT_TRUE(task->GetEndTimeIsNull());
    EXPECT_TRUE(TDateUtils::InvalidDateTime(task->GetEndTime()));
    EXPECT_TRUE(task->GetWholeDayFlag());
    // The default reminder lead is 1440 minutes, though no reminder is set.
    EXPECT_EQ(task->GetRemindBeforeMinutes(), 1440);
    EXPECT_EQ(task->GetRemindType(), rtNoRemind);
    EXPECT_EQ(task->GetState(), tsNotStarted);
    EXPECT_FALSE(task->GetCompletedFlag());
    EXPECT_EQ(task->GetCompletionPercent(), 0);
    EXPECT_FALSE(task->GetRecurrenceOnCompletionTime());
    EXPECT_EQ(task->GetRecurrencePattern(), rpOnce);
    // A new task takes the Gregorian calendar of the Calendars registry.
    EXPECT_EQ(task->GetCalendarID(), Calendars().GetGregorianCalendarID());
    EXPECT_TRUE(task->GetShowOnCalendar());
}

TEST_F(TaskColumnsTest, TheDueDateAndItsNullFlagFollowEachOther)
{
    const std::unique_ptr<TTask> task = NewTask(QStringLiteral("due"));
    // Setting and clearing the end time drives the null flag. Setting the flag clears the time.
    task->SetEndTime(At(2024, 6, 7, 17));
    EXPECT_FALSE(task->GetEndTimeIsNull());
    task->SetEndTimeIsNull(true);
    EXPECT_TRUE(TDateUtils::InvalidDateTime(task->GetEndTime()));
    task->SetEndTime(At(2024, 6, 7, 17));
    task->SetEndTime(NullDateTime);
    EXPECT_TRUE(task->GetEndTimeIsNull());
}

TEST_F(TaskColumnsTest, TheRemindTypeIsRememberedForTheNextOccurrence)
{
    const std::unique_ptr<TTask> task = NewTask(QStringLiteral("remind"));
    // The recurrence remind type starts null and takes whatever remind type is set later.
    EXPECT_TRUE(task->GetRecurrenceRemindTypeIsNull());
    task->SetRemindType(rtBeforeEndTime);
    EXPECT_FALSE(task->GetRecurrenceRemindTypeIsNull());
    EXPECT_EQ(task->GetRecurrenceRemindType(), rtBeforeEndTime);
}

TEST_F(TaskColumnsTest, AStateOutsideTheEnumerationIsRefusedAndTheNullUserIgnored)
{
    const std::unique_ptr<TTask> task = NewTask(QStringLiteral("range"));
    // The values 5 and -1 are both refused with EArgumentOutOfRangeException, and neither changes
    // the state.
    EXPECT_THROW(task->SetState(static_cast<TTaskState>(5)), EArgumentOutOfRangeException);
    EXPECT_THROW(task->SetState(static_cast<TTaskState>(-1)), EArgumentOutOfRangeException);
    EXPECT_EQ(task->GetState(), tsNotStarted);

    const int creator = task->GetAssignedTo();
    // Assigning the null ID is ignored, so the task stays with its creator.
    task->SetAssignedTo(NullID);
    EXPECT_EQ(task->GetAssignedTo(), creator);
}

TEST_F(TaskColumnsTest, AReloadedCompletedTaskReopensAsInProgress)
{
    std::unique_ptr<TTask> task = NewTask(QStringLiteral("reloaded"));
    task->SetState(tsAwaiting);
    task->SetState(tsCompleted);
    task->Save();
    const std::unique_ptr<TTask> stored = Stored(task->GetKey());
    EXPECT_TRUE(stored->GetCompletedFlag());
    // What it was before its completion is not stored.
    stored->SetCompletionPercent(40);
    EXPECT_EQ(stored->GetState(), tsInProgress);
}

TEST_F(TaskColumnsTest, ACompletedTaskIsNotRemindable)
{
    const std::unique_ptr<TTask> task = NewTask(QStringLiteral("remindable"));
    EXPECT_TRUE(task->IsRemindable());
    // Completing makes a task not remindable. So does a task in the recycle bin, even while it is
    // in progress.
    task->SetState(tsCompleted);
    EXPECT_FALSE(task->IsRemindable());
    task->SetState(tsInProgress);
    task->SetDeletedFlag(true);
    EXPECT_FALSE(task->IsRemindable());
}

TEST_F(TaskColumnsTest, TasksListWithTheCommentPaneAtAQuarter)
{
    // The class type is cast to TInfoObjectClass to read its default view settings and its name
    // and order fields.
    const auto &taskClass = static_cast<const TInfoObjectClass &>(TTask::ClassType());
    const TGeneralViewSettingRec view = taskClass.DefaultGeneralViewSetting();
    EXPECT_TRUE(view.ShowComment);
    // The detail pane shows the comment at 25 percent of its height.
    EXPECT_DOUBLE_EQ(view.DetailsCommentHeightPercent, 25.0);
    EXPECT_EQ(taskClass.GetNameFieldName(), QStringLiteral("C_Subject"));
    EXPECT_EQ(taskClass.GetOrderFieldName(), QStringLiteral("C_Order"));
}

} // namespace
