// The task list's filter strip: its texts for every kind with and without
// hidden completed tasks at a fixed today, the tasks they leave on the task
// page at the edges of their ranges, the strip's clicks, its stored form and
// the migration of the two former kinds.
#include "tests/calendarui/eventlist/ViewFilterFileFixture.h"
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include "calendar/tasks/Task.h"
#include "calendarui/eventlist/TaskViewFilter.h"
#include "calendarui/eventlist/TaskViewFilterFrame.h"
#include "shell/tasks/TaskViewForm.h"
#include "ui/KwCreateForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace ViewFilterFileFixture;

namespace TaskViewFilterTest {

struct TKindCase
{
    int Kind;
    bool Hide;
    QString Expected;
};

void PrintTo(const TKindCase &ACase, std::ostream *AOut)
{
    *AOut << "kind " << ACase.Kind << (ACase.Hide ? " hiding completed" : "");
}

class TaskViewFilterTextTest : public ViewFilterFileTest, public ::testing::WithParamInterface<TKindCase>
{
};

// Each case builds a fresh filter and sets the kind before the box. The text is compared exactly,
// so a change in spacing or bracketing fails the case just as a change in meaning would.
TEST_P(TaskViewFilterTextTest, TextOfTheKindAtAFixedToday)
{
    TTaskViewFilter filter;
    filter.SetFilterKind(GetParam().Kind);
    filter.SetHideCompletedTasks(GetParam().Hide);
    EXPECT_EQ(filter.GetAsSQL(), GetParam().Expected);
}

// Today is Sunday 15 March 2026, weeks start on Monday: the week runs from
// the 9th, the month from the 1st to 1 April.
const QString Week = "(C_StartTime >= " + Day(3, 9) + " AND C_StartTime < " + Day(3, 16) + ") OR (C_EndTime >= "
                     + Day(3, 9) + " AND C_EndTime < " + Day(3, 16) + ")";
// Hiding completed tasks puts the state test into each half of the OR rather than around the
// whole: the week text with "C_State <> 2 AND" in front of each range.
const QString OpenWeek = "(C_State <> 2 AND C_StartTime >= " + Day(3, 9) + " AND C_StartTime < " + Day(3, 16)
                         + ") OR (C_State <> 2 AND C_EndTime >= " + Day(3, 9) + " AND C_EndTime < " + Day(3, 16)
                         + ")";
// The month's end bound is exclusive, at 1 April midnight. A task due 31 March 23:59 falls inside
// it; one due 1 April 00:00 does not.
const QString Month = "(C_StartTime >= " + Day(3, 1) + " AND C_StartTime < " + Day(4, 1) + ") OR (C_EndTime >= "
                      + Day(3, 1) + " AND C_EndTime < " + Day(4, 1) + ")";
const QString OpenMonth = "(C_State <> 2 AND C_StartTime >= " + Day(3, 1) + " AND C_StartTime < " + Day(4, 1)
                          + ") OR (C_State <> 2 AND C_EndTime >= " + Day(3, 1) + " AND C_EndTime < " + Day(4, 1)
                          + ")";
// The two spaces after the first AND belong to the expected text. A task due at today's midnight
// (15th 00:00) is not overdue, since the bound is ">=".
const QString NotOverdue =
    "(C_State <> 2 AND  C_EndTime IS NULL) OR (C_State <> 2 AND C_EndTime >= " + Day(3, 15) + ")";
// Overdue means due strictly before today's midnight, so a task due on the 14th at 23:59 is
// overdue. A task without a due date never is.
const QString Overdue = "C_State <> 2 AND NOT C_EndTime IS NULL AND C_EndTime < " + Day(3, 15);

// Kinds 8 and -3 lie outside the named kinds and give the same text as All: empty, or only the
// state test when the box is ticked. Not completed, completed and overdue give the same text with
// or without the box.
INSTANTIATE_TEST_SUITE_P(
    KindsAndHiding, TaskViewFilterTextTest,
    ::testing::Values(TKindCase{tfkAll, false, QString()}, TKindCase{tfkAll, true, QStringLiteral("C_State <> 2")},
                      TKindCase{tfkCurrentWeek, false, Week}, TKindCase{tfkCurrentWeek, true, OpenWeek},
                      TKindCase{tfkCurrentMonth, false, Month}, TKindCase{tfkCurrentMonth, true, OpenMonth},
                      // The overdue kinds speak of open tasks already.
                      TKindCase{tfkNotOverdue, false, NotOverdue}, TKindCase{tfkNotOverdue, true, NotOverdue},
                      TKindCase{tfkOverdue, false, Overdue}, TKindCase{tfkOverdue, true, Overdue},
                      TKindCase{tfkNotCompleted, false, QStringLiteral("C_State <> 2")},
                      TKindCase{tfkNotCompleted, true, QStringLiteral("C_State <> 2")},
                      TKindCase{tfkCompleted, false, QStringLiteral("C_State = 2")},
                      TKindCase{tfkCompleted, true, QStringLiteral("C_State = 2")},
                      TKindCase{tfkHighPriority, false, QStringLiteral("C_Priority>=3")},
                      TKindCase{tfkHighPriority, true, QStringLiteral("(C_Priority>=3) AND (C_State <> 2)")},
                      // Stored values outside the kinds.
                      TKindCase{8, false, QString()}, TKindCase{8, true, QStringLiteral("C_State <> 2")},
                      TKindCase{-3, true, QStringLiteral("C_State <> 2")}));

// The setting runs from 1 for Monday to 7 for Sunday. The result is midnight of the week's first
// day, with the time of day dropped. For example, Sunday the 15th with Monday weeks steps back six
// days to the 9th.
TEST(TaskViewFilterWeekTest, TheWeekStartsOnTheConfiguredDay)
{
    const auto day = [](int AMonth, int ADay) { return At(AMonth, ADay); };
    const struct
    {
        TDateTime Today;
        int FirstDayOfWeek;
        TDateTime Expected;
    } cases[] = {
        // A Sunday: with weeks from Monday the six days before; from Sunday
        // the day itself.
        {At(3, 15, 10, 30), 1, day(3, 9)},
        {At(3, 15, 10, 30), 7, day(3, 15)},
        // A Monday, and a Saturday with weeks from Sunday.
        {At(3, 16, 0, 0), 1, day(3, 16)},
        {At(3, 21, 23, 59), 7, day(3, 15)},
        // Across a month's end: Wednesday 1 April, weeks from Monday.
        {At(4, 1, 8, 0), 1, day(3, 30)},
        // A damaged setting counts as the default, Sunday.
        {At(3, 18, 8, 0), 0, day(3, 15)},
        {At(3, 18, 8, 0), 9, day(3, 15)},
    };
    // A failing case reports the input date in ISO form and the setting, so the table row can be
    // found.
    for (const auto &c : cases)
        EXPECT_EQ(TTaskViewFilter::FirstDayOfWeek(c.Today, c.FirstDayOfWeek), c.Expected)
            << TDateTimeConv::ToQDateTime(c.Today).toString(Qt::ISODate).toStdString() << " first day "
            << c.FirstDayOfWeek;
}

// Runs the filter texts against a real task page over the test file, with the fixture's fixed
// today of Sunday 15 March and Monday weeks.
class TaskViewFilterPageTest : public ViewFilterFileTest
{
protected:
    void SetUp() override
    {
        ViewFilterFileTest::SetUp();
        // The task form is registered in each test's SetUp, before NewPage creates one.
        TTaskViewForm::Register();
    }
    void TearDown() override
    {
        // The page is destroyed before the base TearDown resets the clock and the week setting, so
        // it never reloads under other values.
        FPage.reset();
        ViewFilterFileTest::TearDown();
    }

    // Saves one task without a parent (NullID). The fields are set in the callback before the task
    // is stored.
    static void NewTask(const char *ASubject, TDateTime AStart, TDateTime AEnd, TTaskState AState,
                        TVxPriority APriority)
    {
        TaskViewFormTest::SaveNewTask(QString::fromLatin1(ASubject), NullID, [&](TTask &ATask) {
            ATask.SetStartTime(AStart);
            ATask.SetEndTime(AEnd);
            ATask.SetPriority(APriority);
            ATask.SetState(AState);
        });
    }

    // Around Sunday 15 March: tasks at the edges of the week (from Monday
    // the 9th, or from Sunday the 15th), of March, of today.
    static void NewEdgeTasks()
    {
        // The first letter of each subject names the task. Subjects come back sorted, so every
        // expected string below lists letters alphabetically.
        NewTask("A open without dates", NullDateTime, NullDateTime, tsNotStarted, vxpNormal);
        NewTask("B done without dates", NullDateTime, NullDateTime, tsCompleted, vxpHighest);
        NewTask("C due yesterday 23:59", NullDateTime, At(3, 14, 23, 59), tsInProgress, vxpHigh);
        NewTask("D due today 00:00", NullDateTime, At(3, 15), tsNotStarted, vxpNormal);
        NewTask("E done, due yesterday", NullDateTime, At(3, 14, 12), tsCompleted, vxpNormal);
        NewTask("F starts Monday 9th", At(3, 9), At(3, 20), tsNotStarted, vxpNormal);
        NewTask("G done, 1st to Sunday 8th", At(3, 1), At(3, 8, 23, 59), tsCompleted, vxpNormal);
        NewTask("H starts next Monday", At(3, 16), At(3, 16), tsNotStarted, vxpNormal);
        NewTask("I done, due 28 February", NullDateTime, At(2, 28, 23, 59), tsCompleted, vxpHighest);
        NewTask("J due 1 April", NullDateTime, At(4, 1), tsAwaiting, vxpLow);
    }

    TTaskViewForm *NewPage()
    {
        // The page is built, shown with all infos and switched to the table view. processEvents
        // then lets it load its rows before the data set is read.
        FPage.reset(CreateForm<TTaskViewForm>());
        FPage->resize(900, 500);
        FPage->show();
        FPage->ShowAllInfos();
        if (FPage->GetViewType() != gvtTable)
            FPage->SetViewType(gvtTable);
        QApplication::processEvents();
        return FPage.get();
    }

    // What the page shows with the text as its filter.
    QStringList Shown(const QString &AFilter)
    {
        // Replaces the page's base filter with the text and reads the sorted subjects of the rows
        // it now holds.
        FPage->SetInfoViewBaseFilter(AFilter);
        return Subjects(FPage->InfoViewDataSet()->DataSet());
    }

    static QStringList Letters(const QStringList &ASubjects)
    {
        QStringList letters;
        for (const QString &subject : ASubjects)
            letters << subject.left(1);
        return letters;
    }

    // Owned by the fixture so that TearDown can destroy it first.
    std::unique_ptr<TTaskViewForm> FPage;
};

// Worked ranges for Monday weeks (9th to 16th, exclusive). C, D, E and F fall inside by start or
// end; G ends on the 8th and H starts on the 16th, so both fall outside. The month adds G and H,
// while I (28 February) and J (due 1 April, an exclusive bound) stay out. For high priority, the
// expected letters show that vxpHigh and vxpHighest pass.
TEST_F(TaskViewFilterPageTest, EachKindKeepsTheTasksOfItsRange)
{
    NewEdgeTasks();
    NewPage();
    const struct
    {
        int Kind;
        bool Hide;
        const char *Expected;
    } cases[] = {
        {tfkAll, false, "ABCDEFGHIJ"},
        {tfkAll, true, "ACDFHJ"},
        {tfkCurrentWeek, false, "CDEF"},
        {tfkCurrentWeek, true, "CDF"},
        {tfkCurrentMonth, false, "CDEFGH"},
        {tfkCurrentMonth, true, "CDFH"},
        // No due date and open: not overdue; due today: not overdue; due
        // yesterday: overdue; completed: neither.
        {tfkNotOverdue, false, "ADFHJ"},
        {tfkOverdue, false, "C"},
        {tfkOverdue, true, "C"},
        {tfkNotCompleted, false, "ACDFHJ"},
        {tfkCompleted, false, "BEGI"},
        {tfkHighPriority, false, "BCI"},
        {tfkHighPriority, true, "C"},
    };
    // One filter is reused across cases. Both setters run on every pass, so nothing carries over
    // from the case before.
    TTaskViewFilter filter;
    for (const auto &c : cases) {
        filter.SetFilterKind(c.Kind);
        filter.SetHideCompletedTasks(c.Hide);
        EXPECT_EQ(Letters(Shown(filter.GetAsSQL())).join(QString()), QString::fromLatin1(c.Expected))
            << "kind " << c.Kind << (c.Hide ? " hiding completed" : "");
    }

    // Weeks from Sunday: the 15th to the 21st.
    TOptions::Sole()->SetFirstDayOfWeek(7);
    // With Sunday weeks (15th to 21st), C and E, due on the 14th, drop out. D (due the 15th), F
    // (due the 20th) and H (the 16th) remain. The text is built from the option when GetAsSQL
    // runs.
    filter.SetFilterKind(tfkCurrentWeek);
    filter.SetHideCompletedTasks(false);
    EXPECT_EQ(Letters(Shown(filter.GetAsSQL())).join(QString()), QStringLiteral("DFH"));
}

// The hide box keeps its state across radio clicks. For example, the month row still hides
// completed tasks after the box was ticked under the week. Each click is checked for the stored
// kind, the box and the rows on the page.
TEST_F(TaskViewFilterPageTest, TheStripFiltersThePageAndStoresKindAndBox)
{
    NewEdgeTasks();
    NewPage();
    std::unique_ptr<TTaskViewFilterFrame> frame(CreateForm<TTaskViewFilterFrame>());
    // The callback is the only link from the strip to the page. Each change hands the new text to
    // the page's base filter.
    frame->SetOnFilterChanged([this](const QString &ASQL) { FPage->SetInfoViewBaseFilter(ASQL); });
    frame->show();
    EXPECT_TRUE(frame->rbAll->isChecked());
    EXPECT_FALSE(frame->cbHideCompletedTasks->isChecked());
    // Reads the rows as the strip's callback left them, without setting a filter of its own.
    const auto shown = [this] { return Letters(Subjects(FPage->InfoViewDataSet()->DataSet())).join(QString()); };

    const struct
    {
        QAbstractButton *Button;
        int Kind;
        bool Hide;
        const char *Expected;
    } clicks[] = {
        {frame->rbOverdue, tfkOverdue, false, "C"},
        {frame->rbCurrentWeek, tfkCurrentWeek, false, "CDEF"},
        {frame->cbHideCompletedTasks, tfkCurrentWeek, true, "CDF"},
        {frame->rbCurrentMonth, tfkCurrentMonth, true, "CDFH"},
        {frame->rbHighPriority, tfkHighPriority, true, "C"},
        {frame->cbHideCompletedTasks, tfkHighPriority, false, "BCI"},
        {frame->rbNotOverdue, tfkNotOverdue, false, "ADFHJ"},
        {frame->rbAll, tfkAll, false, "ABCDEFGHIJ"},
    };
    for (const auto &c : clicks) {
        ClickButton(c.Button);
        EXPECT_EQ(frame->TaskViewFilter()->FilterKind(), c.Kind) << c.Expected;
        EXPECT_EQ(frame->TaskViewFilter()->HideCompletedTasks(), c.Hide) << c.Expected;
        EXPECT_EQ(shown(), QString::fromLatin1(c.Expected));
    }

    // The last table row left the box unticked, so this click ticks it. The stored form then
    // records the month kind as 2 and the box as 1.
    ClickButton(frame->rbCurrentMonth);
    ClickButton(frame->cbHideCompletedTasks);
    EXPECT_EQ(frame->FilterInfo(), QStringLiteral("<TTaskViewFilter FilterKind=\"2\" HideCompletedTasks=\"1\"/>"));
}

// Loading kind 5 turns into All with the box ticked, whether the stored box was 0 or absent. Kind
// 6 turns into All with the box as stored. Other kinds, including unknown ones, are kept as
// stored.
TEST_F(TaskViewFilterPageTest, StoredFiltersShowQuietlyAndTheFormerKindsBecomeAll)
{
    std::unique_ptr<TTaskViewFilterFrame> frame(CreateForm<TTaskViewFilterFrame>());
    int reports = 0;
    // Counts every report the strip makes. The loads below must not report at all.
    frame->SetOnFilterChanged([&reports](const QString &) { ++reports; });
    const struct
    {
        const char *Stored;
        QRadioButton *Shown;
        bool Hide;
        const char *Saved;
        const char *Text;
    } cases[] = {
        // The former "not completed": all tasks with completed ones hidden.
        {"<TTaskViewFilter FilterKind=\"5\" HideCompletedTasks=\"0\"/>", frame->rbAll, true,
         "<TTaskViewFilter FilterKind=\"0\" HideCompletedTasks=\"1\"/>", "C_State <> 2"},
        {"<TTaskViewFilter FilterKind=\"5\"/>", frame->rbAll, true,
         "<TTaskViewFilter FilterKind=\"0\" HideCompletedTasks=\"1\"/>", "C_State <> 2"},
        // The former "completed": all tasks, the box as stored.
        {"<TTaskViewFilter FilterKind=\"6\" HideCompletedTasks=\"0\"/>", frame->rbAll, false,
         "<TTaskViewFilter FilterKind=\"0\" HideCompletedTasks=\"0\"/>", ""},
        {"<TTaskViewFilter FilterKind=\"6\" HideCompletedTasks=\"1\"/>", frame->rbAll, true,
         "<TTaskViewFilter FilterKind=\"0\" HideCompletedTasks=\"1\"/>", "C_State <> 2"},
        {"<TTaskViewFilter FilterKind=\"7\" HideCompletedTasks=\"1\"/>", frame->rbHighPriority, true,
         "<TTaskViewFilter FilterKind=\"7\" HideCompletedTasks=\"1\"/>", "(C_Priority>=3) AND (C_State <> 2)"},
        {"<TTaskViewFilter FilterKind=\"4\" HideCompletedTasks=\"0\"/>", frame->rbOverdue, false,
         "<TTaskViewFilter FilterKind=\"4\" HideCompletedTasks=\"0\"/>",
         "C_State <> 2 AND NOT C_EndTime IS NULL AND C_EndTime < '2026-03-15 00:00:00'"},
        // An unknown kind shows as "All" and is kept.
        {"<TTaskViewFilter FilterKind=\"12\" HideCompletedTasks=\"1\"/>", frame->rbAll, true,
         "<TTaskViewFilter FilterKind=\"12\" HideCompletedTasks=\"1\"/>", "C_State <> 2"},
    };
    // Each load is checked four ways: the radio button shown, the box, the form written back, and
    // the SQL text.
    for (const auto &c : cases) {
        frame->SetFilterInfo(QString::fromLatin1(c.Stored));
        EXPECT_TRUE(c.Shown->isChecked()) << c.Stored;
        EXPECT_EQ(frame->cbHideCompletedTasks->isChecked(), c.Hide) << c.Stored;
        EXPECT_EQ(frame->FilterInfo(), QString::fromLatin1(c.Saved)) << c.Stored;
        EXPECT_EQ(frame->GetFilterAsSQL(), QString::fromLatin1(c.Text)) << c.Stored;
    }
    EXPECT_EQ(reports, 0);

    // The handlers are back after a load.
    ClickButton(frame->cbHideCompletedTasks);
    // The box was ticked by the last load; this click unticks it and reports exactly once.
    EXPECT_EQ(reports, 1);
}

TEST_F(TaskViewFilterPageTest, TheStripIsRegisteredForTasksAndSizedToItsBox)
{
    // The strip is looked up by the task class and built through the returned factory with no
    // parent. The cast proves the factory yields the task strip.
    TTaskViewFilterFrame::Register();
    const TInfoViewFilterFrameClass frameClass = TInfoViewFilterFrame::GetInfoViewFilterFrameClass(TTask::ClassType());
    ASSERT_TRUE(frameClass);
    std::unique_ptr<TInfoViewFilterFrame> frame(frameClass(nullptr));
    auto *taskFrame = qobject_cast<TTaskViewFilterFrame *>(frame.get());
    ASSERT_NE(taskFrame, nullptr);
    frame->resize(frame->sizeHint());
    frame->show();
    QApplication::processEvents();
    // The best fixed height reaches the box's bottom pixel plus one, since QRect::bottom is
    // inclusive, plus two more pixels.
    EXPECT_EQ(frame->GetBestFixHeight(), taskFrame->cbHideCompletedTasks->geometry().bottom() + 1 + 2);
    // Writes a picture only when QAB_GRAB_DIR is set; otherwise nothing is written.
    GrabAtPaneWidth(frame.get(), frame->GetBestFixHeight(), QStringLiteral("TaskViewFilterFrame"));
}

} // namespace TaskViewFilterTest
