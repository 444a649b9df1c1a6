/*
 * Tests of recurring tasks, run against the suite's data file. Completing a weekly task must leave
 * a completed copy row, whose C_RegularTaskID holds the task's key. The task itself keeps its key
 * and moves a week on, together with its reminder. Skipping moves the task without a copy, and
 * clearing both times turns it into a one-off. RefuseCopiesOf installs a trigger that makes a
 * copy's insert throw, and the failing-copy tests check that the whole save is undone in the file.
 * Each RefuseCopiesOf must be followed by AcceptCopies, because the trigger and its exception stay
 * in the file for later tests.
 */
#include "calendar/tasks/Task.h"

#include "foundation/dates/DateUtils.h"
#include "tests/calendar/tasks/TaskFile.h"

#include <gtest/gtest.h>

namespace {

class RegularTaskTest : public TaskFileTest
{
protected:
    // A weekly task on the weekday of AStart, from AStart's day on, with no end.
    static std::unique_ptr<TTask> WeeklyTask(const QString &ASubject, TDateTime AStart, TDateTime AEnd)
    {
        // NewTask gives the task its own subject, so TaskRows and the refusing trigger can pick
        // out its rows.
        std::unique_ptr<TTask> task = NewTask(ASubject);
        task->SetWholeDayFlag(false);
        task->SetStartTime(AStart);
        task->SetEndTime(AEnd);
        // A due-only task passes NullDateTime as its start, so the day comes from the end instead.
        // For example, a null start with an end of Friday 7 June 17:00 gives 7 June, and the
        // weekly pattern then holds Friday.
        const TDateTime day = TDateUtils::DateOf(TDateUtils::InvalidDateTime(AStart) ? AEnd : AStart);
        task->SetRecurrencePattern(rpWeekly);
        // QDate::dayOfWeek counts 1 for Monday up to 7 for Sunday. A set holding only that day
        // makes each next occurrence fall exactly 7 days on.
        task->SetWeeklyPattern(TDaysOfWeek{TDateTimeConv::ToQDate(day).dayOfWeek()});
        task->SetRecurrenceFrequency(1);
        task->SetRecurrenceRangeType(rrtNoEndDate);
        task->SetRecurrenceStartDate(day);
        task->SetRecurrenceTimes(10);
        return task;
    }

    // Each statement runs in a transaction of its own and is committed before the task's next
    // save, so that save sees the trigger or its absence.
    static void Run(const QString &ASQL)
    {
        Conn()->BeginTrans();
        Conn()->ExecuteNonQuery(ASQL);
        Conn()->CommitTrans();
    }

    // The data file refuses the completed copies of tasks with that subject
    // (a trigger of the test's own) until AcceptCopies.
    static void RefuseCopiesOf(const QString &ASubject)
    {
        // The exception must exist before the trigger that raises it is created.
        Run(QStringLiteral("CREATE EXCEPTION E_TEST_NO_COPY 'the copy is refused'"));
        // Only rows inserted with a C_RegularTaskID, which are the copies, are refused. The task's
        // own row still goes in, so the undo tested below has to come from the save itself.
        // StrToSQL turns the subject into an SQL literal.
        Run(QStringLiteral("CREATE TRIGGER TR_TEST_NO_COPY FOR T_Task BEFORE INSERT AS BEGIN "
                           "IF (NEW.C_RegularTaskID IS NOT NULL AND NEW.C_Subject = %1) THEN "
                           "EXCEPTION E_TEST_NO_COPY; END")
                .arg(Conn()->StrToSQL(ASubject)));
    }

    static void AcceptCopies()
    {
        // The trigger is dropped first, because it refers to the exception.
        Run(QStringLiteral("DROP TRIGGER TR_TEST_NO_COPY"));
        Run(QStringLiteral("DROP EXCEPTION E_TEST_NO_COPY"));
    }

    static void ExpectSame(TDateTime AActual, TDateTime AExpected)
    {
        // SameDateTime decides the match. On a failure, both values are printed as ISO text for
        // reading.
        EXPECT_TRUE(TDateUtils::SameDateTime(AActual, AExpected))
            << TDateTimeConv::ToQDateTime(AActual).toString(Qt::ISODate).toStdString() << " instead of "
            << TDateTimeConv::ToQDateTime(AExpected).toString(Qt::ISODate).toStdString();
    }
};

TEST_F(RegularTaskTest, AWeeklyTaskLeavesACompletedCopyAndMovesToTheNextWeekWithItsReminder)
{
    // Monday 3 June 2024, 09:00 to 10:00, reminded the Sunday before at 18:00.
    std::unique_ptr<TTask> task = WeeklyTask(QStringLiteral("weekly"), At(2024, 6, 3, 9), At(2024, 6, 3, 10));
    // A reminder at a fixed time lets the test see that time move by the same week as the
    // occurrence: from 2 June 18:00 to 9 June 18:00.
    task->SetRemindType(rtAtSpecialTime);
    task->SetRemindSpecialTime(At(2024, 6, 2, 18));
    task->Save();
    ExpectSame(task->GetScheduledTime(), At(2024, 6, 3, 9));
    ExpectSame(task->GetFirstDueStartTime(), At(2024, 6, 3, 9));
    ExpectSame(task->GetFirstDueEndTime(), At(2024, 6, 3, 10));
    EXPECT_EQ(task->GetRecurrenceLeftTimes(), 9);
    EXPECT_EQ(task->GetRegularTaskID(), NullID);
    // The order is read before the completion, because the copy is expected to keep it.
    const double order = task->Order();

    task->SetState(tsCompleted);
    task->Save();

    // The key still names the moved task. The copy is a new row that points back to it.
    const int key = task->GetKey();
    ASSERT_EQ(CopiesOf(key), 1);
    const std::unique_ptr<TTask> copy = Stored(CopyOf(key));
    EXPECT_EQ(copy->GetState(), tsCompleted);
    EXPECT_TRUE(copy->GetCompletedFlag());
    ExpectSame(copy->GetStartTime(), At(2024, 6, 3, 9));
    ExpectSame(copy->GetEndTime(), At(2024, 6, 3, 10));
    EXPECT_DOUBLE_EQ(copy->Order(), order);

    const std::unique_ptr<TTask> moved = Stored(key);
    EXPECT_EQ(moved->GetState(), tsNotStarted);
    EXPECT_FALSE(moved->GetCompletedFlag());
    EXPECT_EQ(moved->GetCompletionPercent(), 0);
    EXPECT_TRUE(TDateUtils::InvalidDateTime(moved->GetCompletionTime()));
    ExpectSame(moved->GetScheduledTime(), At(2024, 6, 10, 9));
    ExpectSame(moved->GetStartTime(), At(2024, 6, 10, 9));
    ExpectSame(moved->GetEndTime(), At(2024, 6, 10, 10));
    ExpectSame(moved->GetRemindSpecialTime(), At(2024, 6, 9, 18));
    EXPECT_EQ(moved->GetRemindType(), rtAtSpecialTime);
    EXPECT_EQ(moved->GetRecurrenceLeftTimes(), 8);
    // The moved task takes the default order of the copy's new key, while the copy keeps the old
    // order.
    EXPECT_DOUBLE_EQ(moved->Order(), TInfoObject::GetDefaultOrder(copy->GetKey()));
    // The reminder rows follow the new occurrence.
    EXPECT_EQ(task->GetReminderRecordsOperationKind(), rrokReInsert);
}

// Without a start, the recurrence follows the end time, and the length is -1. Completing moves the
// due time from Friday 7 June 17:00 to Friday 14 June 17:00, with one copy left behind.
TEST_F(RegularTaskTest, ATaskWithOnlyADueTimeMovesItsDueTime)
{
    // Friday 7 June 2024, due at 17:00.
    std::unique_ptr<TTask> task = WeeklyTask(QStringLiteral("due only"), NullDateTime, At(2024, 6, 7, 17));
    task->Save();
    EXPECT_EQ(task->GetTaskRecurrenceOnStartOrEndTimeKind(), trosetkEndTime);
    EXPECT_EQ(task->GetDurationMinutes(), -1);

    task->SetState(tsCompleted);
    task->Save();

    const std::unique_ptr<TTask> moved = Stored(task->GetKey());
    EXPECT_TRUE(TDateUtils::InvalidDateTime(moved->GetStartTime()));
    ExpectSame(moved->GetEndTime(), At(2024, 6, 14, 17));
    EXPECT_EQ(moved->GetState(), tsNotStarted);
    EXPECT_EQ(CopiesOf(task->GetKey()), 1);
    // Without a reminder nothing is rewritten.
    EXPECT_EQ(task->GetReminderRecordsOperationKind(), rrokNone);
}

// A task that is completed before its first save still gets both rows: the completed copy, and the
// task stored open at 4 + 7 = 11 June, 08:00.
TEST_F(RegularTaskTest, ANewRegularTaskSavedCompletedIsStoredOpenAndCompletedOnce)
{
    std::unique_ptr<TTask> task = WeeklyTask(QStringLiteral("born completed"), At(2024, 6, 4, 8), At(2024, 6, 4, 9));
    task->SetState(tsCompleted);
    task->Save();

    ASSERT_FALSE(task->IsNew());
    EXPECT_EQ(TaskRows(QStringLiteral("born completed")), 2);
    ASSERT_EQ(CopiesOf(task->GetKey()), 1);
    EXPECT_EQ(Stored(CopyOf(task->GetKey()))->GetState(), tsCompleted);
    const std::unique_ptr<TTask> moved = Stored(task->GetKey());
    EXPECT_EQ(moved->GetState(), tsNotStarted);
    ExpectSame(moved->GetStartTime(), At(2024, 6, 11, 8));
}

// Skipping moves both the start and the scheduled time from 5 to 12 June, 14:00, and adds no copy
// row.
TEST_F(RegularTaskTest, SkippingAnOccurrenceLeavesNoCopy)
{
    std::unique_ptr<TTask> task = WeeklyTask(QStringLiteral("skipped"), At(2024, 6, 5, 14), At(2024, 6, 5, 15));
    task->Save();
    task->SkipOneOccurence();
    task->Save();

    EXPECT_EQ(CopiesOf(task->GetKey()), 0);
    const std::unique_ptr<TTask> moved = Stored(task->GetKey());
    ExpectSame(moved->GetStartTime(), At(2024, 6, 12, 14));
    ExpectSame(moved->GetScheduledTime(), At(2024, 6, 12, 14));
    EXPECT_EQ(moved->GetState(), tsNotStarted);
}

// After a first save as a weekly task, both times are cleared. The next save then stores the task
// as rpOnce.
TEST_F(RegularTaskTest, ARecurringTaskWithoutStartOrEndIsSavedAsAOneOff)
{
    std::unique_ptr<TTask> task = WeeklyTask(QStringLiteral("no times"), At(2024, 6, 5, 14), At(2024, 6, 5, 15));
    task->Save();
    task->SetStartTime(NullDateTime);
    task->SetEndTime(NullDateTime);
    task->Save();
    EXPECT_EQ(Stored(task->GetKey())->GetRecurrencePattern(), rpOnce);

    // A one-off task has no occurrences.
    EXPECT_TRUE(TDateUtils::InvalidDateTime(task->GetNextOccurrence()));
    // At with only a date means midnight. A one-off task gives an invalid due time even for a
    // moment before its own date.
    EXPECT_TRUE(TDateUtils::InvalidDateTime(task->GetThisOrNextDueDateTime(At(2024, 6, 1))));
    // Completing a one-off task stores the completed state on the task itself, with no copy.
    task->SetState(tsCompleted);
    task->Save();
    EXPECT_EQ(CopiesOf(task->GetKey()), 0);
    EXPECT_EQ(Stored(task->GetKey())->GetState(), tsCompleted);
}

// The task has a start of 6 June 07:00 and no end, so its duration is -1.
TEST_F(RegularTaskTest, WithoutAFirstDueEndTheBeginTimeCannotMove)
{
    std::unique_ptr<TTask> task = WeeklyTask(QStringLiteral("start only"), At(2024, 6, 6, 7), NullDateTime);
    task->Save();
    EXPECT_EQ(task->GetDurationMinutes(), -1);
    // Without a length, a begin time of 11:00 leaves the first due start at 07:00.
    task->SetBeginTime(TDateTimeConv::EncodeTime(11, 0, 0, 0));
    ExpectSame(task->GetFirstDueStartTime(), At(2024, 6, 6, 7));

    // With a length, the begin time moves the first occurrence and its end.
    task->SetFirstDueEndTime(At(2024, 6, 6, 8));
    // Once the first due end is 08:00, the one-hour length lets 11:00 move the start to 11:00 and
    // the end to 12:00.
    task->SetBeginTime(TDateTimeConv::EncodeTime(11, 0, 0, 0));
    ExpectSame(task->GetFirstDueStartTime(), At(2024, 6, 6, 11));
    ExpectSame(task->GetFirstDueEndTime(), At(2024, 6, 6, 12));
}

TEST_F(RegularTaskTest, AnEndTimeIsTakenFromTheRecurrenceStartOnlyWithoutTimes)
{
    // The new task has no times, so the end is taken from the recurrence start of 1 July, and the
    // null flag is cleared.
    std::unique_ptr<TTask> task = NewTask(QStringLiteral("auto end"));
    task->SetRecurrenceStartDate(At(2024, 7, 1));
    task->AutoSetEndTimeByRecurrenceStartDate();
    ExpectSame(task->GetEndTime(), At(2024, 7, 1));
    EXPECT_FALSE(task->GetEndTimeIsNull());

    task->SetEndTime(At(2024, 7, 5));
    // Once an end of 5 July exists, the call leaves it as it is.
    task->AutoSetEndTimeByRecurrenceStartDate();
    ExpectSame(task->GetEndTime(), At(2024, 7, 5));
}

// A copy that cannot be stored: the task stays as it was stored, and the
// completion can be saved again once the fault is gone.
TEST_F(RegularTaskTest, AFailingCopyRollsTheCompletionBack)
{
    const QString subject = QStringLiteral("failing copy");
    std::unique_ptr<TTask> task = WeeklyTask(subject, At(2024, 6, 3, 9), At(2024, 6, 3, 10));
    task->Save();
    const int key = task->GetKey();

    // The trigger is installed only after the first save, so that the task's row already exists.
    // Only the completion's copy is refused.
    RefuseCopiesOf(subject);
    task->SetState(tsCompleted);
    // EXPECT_ANY_THROW does not stop the test, so AcceptCopies always runs before the checks and
    // the second save.
    EXPECT_ANY_THROW(task->Save());
    AcceptCopies();

    // Only the task's row is in the file. It still holds the not-started state and the 3 June
    // start, so the move was undone along with the copy.
    EXPECT_EQ(TaskRows(subject), 1);
    const std::unique_ptr<TTask> stored = Stored(key);
    EXPECT_EQ(stored->GetState(), tsNotStarted);
    ExpectSame(stored->GetStartTime(), At(2024, 6, 3, 9));
    // In memory the task is completed on its occurrence again, with no copy.
    EXPECT_EQ(task->GetInsertedCompletedTask(), nullptr);
    EXPECT_EQ(task->GetState(), tsCompleted);
    ExpectSame(task->GetStartTime(), At(2024, 6, 3, 9));

    // The same object can be saved again once the trigger is gone. This gives one copy and a start
    // of 10 June, 09:00.
    task->Save();
    EXPECT_EQ(CopiesOf(key), 1);
    ExpectSame(Stored(key)->GetStartTime(), At(2024, 6, 10, 9));
}

// The open first save of a new task saved completed is undone with the rest.
TEST_F(RegularTaskTest, ANewTaskWhoseCopyFailsStaysNew)
{
    const QString subject = QStringLiteral("failing new copy");
    std::unique_ptr<TTask> task = WeeklyTask(subject, At(2024, 6, 4, 8), At(2024, 6, 4, 9));
    task->SetState(tsCompleted);
    RefuseCopiesOf(subject);
    // The first save of a new task is undone together with the copy: the file has no row, and the
    // object is still new and modified.
    EXPECT_ANY_THROW(task->Save());
    AcceptCopies();

    EXPECT_EQ(TaskRows(subject), 0);
    EXPECT_TRUE(task->IsNew());
    EXPECT_TRUE(task->GetModified());
    EXPECT_EQ(task->GetState(), tsCompleted);
    ExpectSame(task->GetStartTime(), At(2024, 6, 4, 8));

    // Saving again after AcceptCopies gives both rows, with the task open at 11 June, 08:00.
    task->Save();
    EXPECT_EQ(TaskRows(subject), 2);
    EXPECT_EQ(CopiesOf(task->GetKey()), 1);
    ExpectSame(Stored(task->GetKey())->GetStartTime(), At(2024, 6, 11, 8));
}

// Tasks that recur a time after their completion, ended by their range.
struct TOnCompletionCase
{
    // Name is both the test name and the end of the task's subject.
    const char *Name;
    TRecurrenceRangeType Range;
    // Times is the recurrence count. After the first save the test expects Times - 1 left, and
    // after a move Times - 2.
    int Times;
    // EndDateInDays sets the recurrence end date as that many days after today.
    int EndDateInDays;  // from today
    // Moves tells whether completing today should move the due date to today + 7.
    bool Moves;
};

class OnCompletionTaskTest : public RegularTaskTest, public ::testing::WithParamInterface<TOnCompletionCase>
{
};

TEST_P(OnCompletionTaskTest, CompletingMovesTheTaskAWeekOnWhileItsRangeLasts)
{
    const TOnCompletionCase &c = GetParam();
    const TDateTime today = TDateTimeConv::Date();
    const QString subject = QStringLiteral("on completion ") + QString::fromLatin1(c.Name);
    std::unique_ptr<TTask> task = NewTask(subject);
    // The task stays whole-day, so its due date of three days ago has no time of day.
    task->SetEndTime(today - 3);
    task->SetRecurrencePattern(rpWeekly);
    task->SetRecurrenceOnCompletionTime(true);
    task->SetRecurrenceFrequency(1);
    task->SetRecurrenceRangeType(c.Range);
    task->SetRecurrenceTimes(c.Times);
    task->SetRecurrenceStartDate(today - 3);
    task->SetRecurrenceEndDate(today + c.EndDateInDays);
    task->Save();
    EXPECT_EQ(task->GetRecurrenceLeftTimes(), c.Times - 1);

    // A whole-day task completed today recurs relative to today, not relative to the old due date.
    // That is why a moved task is due at today + 7 and not at today + 4.
    task->SetState(tsCompleted);  // whole-day: completed today
    task->Save();

    const std::unique_ptr<TTask> stored = Stored(task->GetKey());
    if (c.Moves) {
        EXPECT_EQ(stored->GetState(), tsNotStarted);
        ExpectSame(stored->GetEndTime(), today + 7);
        // In the two cases with Times 1 that still move, this expects -1 left.
        EXPECT_EQ(stored->GetRecurrenceLeftTimes(), c.Times - 2);
        EXPECT_EQ(CopiesOf(task->GetKey()), 1);
    } else {
        EXPECT_EQ(stored->GetState(), tsCompleted);
        ExpectSame(stored->GetEndTime(), today - 3);
        EXPECT_EQ(CopiesOf(task->GetKey()), 0);
    }
}

// OneLeft moves with 1 left. NoneLeft has 0 left and stays completed. BeforeTheEndDate moves,
// because today + 7 falls before today + 10. AfterTheEndDate stays, because today + 7 passes today
// + 5 despite its count of 10. NoEndPastItsCount moves even with a count of 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OnCompletionTaskTest,
    ::testing::Values(TOnCompletionCase{"OneLeft", rrtEndByTimes, 2, 100, true},
                      TOnCompletionCase{"NoneLeft", rrtEndByTimes, 1, 100, false},
                      TOnCompletionCase{"BeforeTheEndDate", rrtEndByDate, 1, 10, true},
                      TOnCompletionCase{"AfterTheEndDate", rrtEndByDate, 10, 5, false},
                      TOnCompletionCase{"NoEndPastItsCount", rrtNoEndDate, 1, 5, true}),
    [](const ::testing::TestParamInfo<TOnCompletionCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace
