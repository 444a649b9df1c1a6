// The tasks of a range of days: the condition's texts for the two switches,
// and the tasks a real file gives back at the edges of the range.
#include "tests/calendar/tasks/TaskFile.h"

#include "calendar/tasks/TaskGateway.h"
#include "platform/dataset/DataSet.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace TaskGatewayTest {

// Checks the range query of TTaskGateway: the SQL condition it builds for each pair of switches,
// and the tasks it returns from a file filled by the tests.
class TaskGatewayTest : public TaskFileTest
{
protected:
    void SetUp() override
    {
        TaskFileTest::SetUp();
        // Every test starts from an empty task table, so Found sees only the rows that test made.
        Exec(QStringLiteral("DELETE FROM T_Task"));
    }

    // What another program does: straight in the tables.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = Conn();
        conn->BeginTrans();
        try {
            conn->ExecuteNonQuery(ASQL);
            conn->CommitTrans();
        } catch (...) {
            // A failed statement is rolled back before rethrowing, so the connection does not stay
            // inside an open transaction.
            conn->RollbackTrans();
            throw;
        }
    }

    // A task of the first calendar; the null date-time leaves a time unset.
    // A completion time is written after the save, as another program would.
    static void NewRangeTask(const char *ASubject, TDateTime AStart, TDateTime AEnd, TTaskState AState,
                             TDateTime ACompletion = NullDateTime, bool ABinned = false)
    {
        std::unique_ptr<TTask> task = NewTask(QString::fromLatin1(ASubject));
        task->SetStartTime(AStart);
        task->SetEndTime(AEnd);
        task->SetState(AState);
        // The save goes through the task, and the completion time and bin flag are then
        // overwritten in the table. This writes NULL for a NullDateTime completion, and it writes
        // the ABinned flag into C_DeletedFlag.
        task->Save();
        TkwConnectionBase *conn = Conn();
        Exec(QStringLiteral("UPDATE T_Task SET C_CompletionTime = %1, C_DeletedFlag = %2 WHERE C_ID = %3")
                                  .arg(ACompletion == NullDateTime ? QStringLiteral("NULL")
                                                                   : conn->DateTimeToSQL(ACompletion),
                                       conn->BoolToSQL(ABinned))
                                  .arg(task->GetKey()));
    }

    // The first letters of the subjects found, sorted.
    static QString Found(bool AIncludeNoEndTimeTask, bool AHideCompletedTask)
    {
        // Every query covers 15 to 17 March 2026 and is read offline.
        const IDataSetSourcePtr rows = TTaskGateway::FindEndTimeOrCompletionTimeInRange(
            AIncludeNoEndTimeTask, AHideCompletedTask, dstOffline, At(2026, 3, 15), At(2026, 3, 17));
        QStringList letters;
        TDataSet *dataSet = rows->DataSet();
        // Only the first letter of each subject is kept. Sorting the letters makes the result
        // independent of the row order.
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
            letters << dataSet->FieldByName(QStringLiteral("C_Subject"))->AsString().left(1);
        letters.sort();
        return letters.join(QString());
    }
};

TEST_F(TaskGatewayTest, TheConditionOfEachSwitchPair)
{
    // 15 to 17 March: from the 15th, before the 18th.
    const QString from = QStringLiteral("'2026-03-15 00:00:00'");
    // The range's last day is 17 March, but the condition ends before midnight of 18 March. This
    // includes all of the last day and leaves out that midnight.
    const QString end = QStringLiteral("'2026-03-18 00:00:00'");
    const QString all = QStringLiteral("(C_State <> 2 AND C_EndTime < %2) OR (C_EndTime >= %1 AND C_EndTime < %2) OR "
                                       "(C_CompletionTime >= %1 AND C_CompletionTime < %2) OR "
                                       "(C_StartTime < %2 AND C_EndTime >= %2)")
                            .arg(from, end);
    // With completed tasks hidden, the state test wraps the whole condition. Without hiding, it
    // narrows only the overdue branch.
    const QString open = QStringLiteral("C_State <> 2 AND (C_EndTime < %2 OR (C_EndTime >= %1 AND C_EndTime < %2) OR "
                                        "(C_CompletionTime >= %1 AND C_CompletionTime < %2) OR "
                                        "(C_StartTime < %2 AND C_EndTime >= %2))")
                             .arg(from, end);
    const struct
    {
        bool IncludeNoEndTime;
        bool HideCompleted;
        QString Expected;
    } cases[] = {
        {false, false, all},
        {true, false, "(C_EndTime IS NULL) OR (" + all + ")"},
        {false, true, open},
        {true, true, "((C_State <> 2) AND (C_EndTime IS NULL)) OR (" + open + ")"},
    };
    // The two switches are printed with a failure, to name the case.
    for (const auto &c : cases)
        EXPECT_EQ(TTaskGateway::GetConditionOfEndTimeOrCompletionTimeInRange(c.IncludeNoEndTime, c.HideCompleted,
                                                                             At(2026, 3, 15), At(2026, 3, 17)),
                  c.Expected)
            << c.IncludeNoEndTime << c.HideCompleted;
    // The queries read V_Task.
    EXPECT_EQ(TTaskGateway::TaskTableName(), QStringLiteral("V_Task"));
}

TEST_F(TaskGatewayTest, TheTasksOfARangeAtItsEdges)
{
    // Task A is open and due before the range, so it is found through the overdue branch. Task B
    // was due and completed before the 15th, so no query finds it.
    NewRangeTask("A open, overdue since the 10th", NullDateTime, At(2026, 3, 10), tsInProgress);
    NewRangeTask("B completed on the 10th, due then", NullDateTime, At(2026, 3, 10), tsCompleted, At(2026, 3, 10));
    // Task C is due before the range but completed on the 16th, so it is found only while
    // completed tasks are shown.
    NewRangeTask("C completed in the range, due before", NullDateTime, At(2026, 3, 10), tsCompleted,
                 At(2026, 3, 16, 9));
    // Tasks D, E and F test the edges. Midnight of the 15th and 23:59 on the 17th are found, while
    // midnight of the 18th is not.
    NewRangeTask("D due at the range's first midnight", NullDateTime, At(2026, 3, 15), tsNotStarted);
    NewRangeTask("E due on the last day 23:59", NullDateTime, At(2026, 3, 17, 23, 59), tsNotStarted);
    NewRangeTask("F due at the midnight after", NullDateTime, At(2026, 3, 18), tsNotStarted);
    // Task G starts before the 18th and ends on or after it, so it is found as under way. Task H,
    // which starts at midnight of the 18th, is not.
    NewRangeTask("G under way across the range", At(2026, 3, 12), At(2026, 3, 25), tsInProgress);
    NewRangeTask("H starts at the midnight after", At(2026, 3, 18), At(2026, 3, 25), tsNotStarted);
    NewRangeTask("I open without due date", NullDateTime, NullDateTime, tsNotStarted);
    NewRangeTask("J completed without due date", NullDateTime, NullDateTime, tsCompleted, At(2026, 3, 1));
    NewRangeTask("K completed, due in the range", NullDateTime, At(2026, 3, 16), tsCompleted, At(2026, 3, 20));
    // Task L is due in the range but is in the recycle bin, and it is found in none of the four
    // queries.
    NewRangeTask("L in the recycle bin, due in the range", NullDateTime, At(2026, 3, 16), tsNotStarted, NullDateTime,
                 true);

    EXPECT_EQ(Found(false, false), QStringLiteral("ACDEGK"));
    EXPECT_EQ(Found(false, true), QStringLiteral("ADEG"));
    EXPECT_EQ(Found(true, false), QStringLiteral("ACDEGIJK"));
    EXPECT_EQ(Found(true, true), QStringLiteral("ADEGI"));
}

} // namespace TaskGatewayTest
