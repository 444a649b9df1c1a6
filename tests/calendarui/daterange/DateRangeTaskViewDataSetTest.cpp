// The live list of the tasks of a range of days: what it lists with its two
// switches, how it follows tasks saved, moved to and out of the recycle bin
// and deleted elsewhere, and the service it is offered through.
#include "tests/calendarui/eventlist/ViewFilterFileFixture.h"
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include "calendar/tasks/Task.h"
#include "calendarui/daterange/DateRangeTaskViewDataSet.h"
#include "records/core/InfoObjectMapper.h"
#include "shell/CalendarViewServices.h"
#include "shell/Service.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ViewFilterFileFixture;

namespace DateRangeTaskViewDataSetTest {

// The range is today (Sunday 15 March) to Tuesday the 17th.
class DateRangeTaskViewDataSetTest : public ViewFilterFileTest
{
protected:
    // A completed task is completed at ACompletion (the 1st of March unless
    // given).
    static int NewTask(const char *ASubject, TDateTime AStart, TDateTime AEnd, TTaskState AState = tsNotStarted,
                       TDateTime ACompletion = At(3, 1))
    {
        return TaskViewFormTest::SaveNewTask(QString::fromLatin1(ASubject), NullID, [&](TTask &ATask) {
            ATask.SetStartTime(AStart);
            ATask.SetEndTime(AEnd);
            ATask.SetState(AState);
            if (AState == tsCompleted)
                ATask.SetCompletionTime(ACompletion);
        });
    }

    static std::unique_ptr<TDateRangeTaskViewDataSet> NewList(bool AIncludeNoEndTimeTask = false,
                                                              bool AHideCompletedTask = false)
    {
        return TDateRangeTaskViewDataSet::Create(At(3, 15), At(3, 17), AIncludeNoEndTimeTask, AHideCompletedTask);
    }

    // The first letters of the subjects shown, in the list's order.
    static QString Shown(const TDateRangeTaskViewDataSet &AList)
    {
        QString letters;
        for (const QString &subject : Titles(AList.DataSet(), QStringLiteral("C_Subject")))
            letters += subject.left(1);
        return letters;
    }

    static void Change(int AKey, const std::function<void(TTask &)> &AChange)
    {
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>(AKey);
        AChange(*task);
        task->Save();
    }
};

TEST_F(DateRangeTaskViewDataSetTest, TheTasksOfTheRangeByDueDateWithTheTwoSwitches)
{
    NewTask("E due on the last day", NullDateTime, At(3, 17, 18));
    NewTask("A overdue since the 10th", NullDateTime, At(3, 10));
    NewTask("C done, due today", NullDateTime, At(3, 15, 9), tsCompleted);
    NewTask("G under way until the 25th", At(3, 12), At(3, 25), tsInProgress);
    NewTask("F due at the midnight after", NullDateTime, At(3, 18));
    NewTask("I open without due date", NullDateTime, NullDateTime);
    NewTask("J done without due date", NullDateTime, NullDateTime, tsCompleted);
    NewTask("B done on the 16th, due on the 10th", NullDateTime, At(3, 10), tsCompleted, At(3, 16, 9));
    NewTask("D done on the 10th, due then", NullDateTime, At(3, 10), tsCompleted, At(3, 10));

    const struct
    {
        bool IncludeNoEndTime;
        bool HideCompleted;
        const char *Expected;
    } cases[] = {
        // By due date; completed ones due earlier count when completed in the
        // range.
        {false, false, "ABCEG"},
        {false, true, "AEG"},
        {true, false, "IJABCEG"},
        {true, true, "IAEG"},
    };
    for (const auto &c : cases) {
        std::unique_ptr<TDateRangeTaskViewDataSet> list = NewList(c.IncludeNoEndTime, c.HideCompleted);
        EXPECT_EQ(Shown(*list), QString::fromLatin1(c.Expected)) << c.IncludeNoEndTime << c.HideCompleted;
    }
}

TEST_F(DateRangeTaskViewDataSetTest, TasksSavedElsewhereComeAndGoByTheRange)
{
    const int inRange = NewTask("B due tomorrow", NullDateTime, At(3, 16));
    std::unique_ptr<TDateRangeTaskViewDataSet> list = NewList(false, true);
    ASSERT_EQ(Shown(*list), QStringLiteral("B"));

    // A new task due in the range shows; one due after it stays out until
    // it is moved into the range.
    NewTask("A due today", NullDateTime, At(3, 15, 12));
    const int later = NewTask("C due next week", NullDateTime, At(3, 23));
    EXPECT_EQ(Shown(*list), QStringLiteral("AB"));
    Change(later, [](TTask &ATask) { ATask.SetEndTime(At(3, 17)); });
    EXPECT_EQ(Shown(*list), QStringLiteral("ABC"));

    // Completed while completed tasks are hidden: out.
    Change(inRange, [](TTask &ATask) { ATask.SetState(tsCompleted); });
    EXPECT_EQ(Shown(*list), QStringLiteral("AC"));
    Change(inRange, [](TTask &ATask) { ATask.SetState(tsInProgress); });
    EXPECT_EQ(Shown(*list), QStringLiteral("ABC"));

    // Into the recycle bin and back, then deleted for good.
    std::unique_ptr<TTask> binned = TDomainObject::New<TTask>(later);
    binned->Delete();
    EXPECT_EQ(Shown(*list), QStringLiteral("AB"));
    // A binned task changed elsewhere stays out.
    binned = TDomainObject::New<TTask>(later);
    binned->SetContent(QStringLiteral("C changed in the bin"));
    binned->Save();
    EXPECT_EQ(Shown(*list), QStringLiteral("AB"));
    TInfoObjectMapper::ExecuteUnDelete(binned.get());
    EXPECT_EQ(Shown(*list), QStringLiteral("ABC"));
    binned->Delete();
    TDomainObject::New<TTask>(later)->Delete();
    EXPECT_EQ(Shown(*list), QStringLiteral("AB"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_ID = %1").arg(later)).toInt(), 0);
}

TEST_F(DateRangeTaskViewDataSetTest, SubTasksBinnedWithTheirParentLeaveTheList)
{
    const int parent = NewTask("A parent due today", NullDateTime, At(3, 15, 8));
    TaskViewFormTest::SaveNewTask(QStringLiteral("B child due tomorrow"), parent,
                                  [](TTask &ATask) { ATask.SetEndTime(At(3, 16)); });
    std::unique_ptr<TDateRangeTaskViewDataSet> list = NewList();
    ASSERT_EQ(Shown(*list), QStringLiteral("AB"));
    TDomainObject::New<TTask>(parent)->Delete();
    EXPECT_EQ(Shown(*list), QString());
}

TEST_F(DateRangeTaskViewDataSetTest, OfferedThroughTheDateRangeService)
{
    NewTask("A due today", NullDateTime, At(3, 15, 12));
    TDateRangeTaskViewDataSet::Register();
    IDateRangeViewDataSetFactory *factory = TService<IDateRangeViewDataSetFactory>::Get();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<TInfoViewDataSet> list = factory->CreateTaskViewDataSet(At(3, 15), At(3, 15), false, false);
    auto *tasks = dynamic_cast<TDateRangeTaskViewDataSet *>(list.get());
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(Shown(*tasks), QStringLiteral("A"));
    EXPECT_EQ(tasks->FromDate(), At(3, 15));
    TDateRangeTaskViewDataSet::Unregister();
    EXPECT_EQ(factory->CreateTaskViewDataSet(At(3, 15), At(3, 15), false, false), nullptr);
}

} // namespace DateRangeTaskViewDataSetTest
