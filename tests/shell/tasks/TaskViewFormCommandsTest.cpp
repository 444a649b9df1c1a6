// The task page's commands over a real data file: state and "% Complete"
// for the focused task and for a selection (nodes selected again), a tick
// in the table's completed column, and one completed copy of a regular task
// in the list.
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include "foundation/dates/DateUtils.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItem.h"
#include "shell/tasks/TaskCellLook.h"
#include "shell/tasks/TaskViewDataSet.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>

namespace TaskViewFormTest {

class TaskViewFormCommandsTest : public TaskViewFormFileTest
{
protected:
    // Counts the list rows whose subject equals ASubject, reading values by row index so the
    // current record does not move.
    int ListRowsOf(const QString &ASubject) const
    {
        int count = 0;
        TDataSet *list = List();
        for (int row = 0; row < list->RecordCount(); ++row)
            if (list->RowValue(row, list->FieldByName(QStringLiteral("C_Subject"))->Index()).toString() == ASubject)
                ++count;
        return count;
    }
};

TEST_F(TaskViewFormCommandsTest, PercentForThreeSelectedTasksPostsEachAndSelectsThemAgain)
{
    NewProject();
    NewPage(gvtTree);
    Tree()->FullExpand();
    SelectOnly("Draft");
    for (const char *subject : {"Frame", "Ship"})
        Tree()->SetNodeSelected(Node(subject), true);
    // Draft alone is selected first, then Frame and Ship are added, giving three selected nodes
    // across two levels.
    ASSERT_EQ(Tree()->SelectionCount(), 3);

    // A single call sets the percent for all three selected tasks; each is posted to the file, as
    // the loop below checks.
    FPage->SetCompletionPercent(100);
    for (const char *subject : {"Draft", "Frame", "Ship"}) {
        const int id = Ids.value(QLatin1String(subject));
        EXPECT_EQ(Stored("C_CompletionPercent", id).toInt(), 100) << subject;
        EXPECT_EQ(Stored("C_State", id).toInt(), static_cast<int>(tsCompleted)) << subject;
    }
    // Roof was not selected, so it keeps 0.
    EXPECT_EQ(Stored("C_CompletionPercent", Ids.value(QStringLiteral("Roof"))).toInt(), 0);
    QStringList selected;
    for (TcxTreeListNode *node : Tree()->SelectedNodes())
        selected << node->Texts(Tree()->ColumnByFieldName(QStringLiteral("C_Subject")));
    // The subjects are sorted because the order of SelectedNodes is not what is checked, only the
    // set after the reselection.
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"Draft", "Frame", "Ship"}));
    EXPECT_EQ(List()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(FPage->GetCompletionPercent(), 100);
}

TEST_F(TaskViewFormCommandsTest, TheFocusedTaskAloneIsPostedOnlyWhenItIsCompletedNow)
{
    NewProject();
    NewPage(gvtTree);
    SelectOnly("Ship");
    const int ship = Ids.value(QStringLiteral("Ship"));

    // A state other than completed leaves the edit pending in the list (dsEdit), and the file
    // keeps the old state until SaveData.
    FPage->SetState(tsInProgress);
    EXPECT_EQ(FPage->GetState(), static_cast<int>(tsInProgress));
    // Pending in the list, not stored yet.
    EXPECT_EQ(List()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(Stored("C_State", ship).toInt(), static_cast<int>(tsNotStarted));
    FPage->SaveData();
    EXPECT_EQ(Stored("C_State", ship).toInt(), static_cast<int>(tsInProgress));

    // Completed is posted at once: the list is back in browse state and the file already holds the
    // new state.
    FPage->SetState(tsCompleted);
    EXPECT_EQ(List()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Stored("C_State", ship).toInt(), static_cast<int>(tsCompleted));
    int state = -1;
    int percent = -1;
    // Fills state and percent for the focused task; after completion the percent reads 100.
    EXPECT_TRUE(FPage->GetFocusedTaskState(state, percent));
    EXPECT_EQ(percent, 100);
    EXPECT_TRUE(FPage->SingleSelectedTaskCompleted());
}

TEST_F(TaskViewFormCommandsTest, AClickInTheTablesCompletedColumnTicksTheTaskAndSavesIt)
{
    const int task = NewTask(QStringLiteral("call the plumber"));
    NewPage(gvtTable);
    TcxGridTableView *view = FPage->grdListMainView;
    TcxCustomGridTableItem *completed =
        view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, QStringLiteral("C_CompletedFlag")));
    ASSERT_NE(completed, nullptr);
    QAbstractItemView *site = view->Site();
    int column = -1;
    // Maps the grid item to its model column by scanning every column; -1 stays if none matches,
    // which the assertion below catches.
    for (int i = 0; i < view->Model()->columnCount(); ++i)
        if (view->Model()->ItemOfColumn(i) == completed)
            column = i;
    ASSERT_GE(column, 0);
    const QRect cell = site->visualRect(view->Model()->index(0, column));
    ASSERT_TRUE(cell.isValid());

    // The first click ticks and saves at once, leaving the list in browse state; the second click
    // on the same cell clears the flag again.
    QTest::mouseClick(site->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(Stored("C_CompletedFlag", task).toInt(), 1);
    EXPECT_EQ(Stored("C_State", task).toInt(), static_cast<int>(tsCompleted));
    EXPECT_EQ(List()->State(), TDataSetState::dsBrowse);
    QTest::mouseClick(site->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(Stored("C_CompletedFlag", task).toInt(), 0);
}

TEST_F(TaskViewFormCommandsTest, CompletingARegularTaskLeavesOneCompletedCopyInTheList)
{
    const TDateTime monday = At(3, 9);
    auto regular = TDomainObject::New<TTask>();
    regular->SetContent(QStringLiteral("water the plants"));
    regular->SetWholeDayFlag(false);
    // Adding 9.0 / 24 adds nine hours, because TDateTime counts days; the end is one hour after
    // the start.
    regular->SetStartTime(monday + 9.0 / 24);
    regular->SetEndTime(monday + 10.0 / 24);
    regular->SetRecurrencePattern(rpWeekly);
    regular->SetWeeklyPattern(TDaysOfWeek{1});
    regular->SetRecurrenceFrequency(1);
    regular->SetRecurrenceRangeType(rrtNoEndDate);
    regular->SetRecurrenceStartDate(monday);
    regular->SetRecurrenceTimes(10);
    regular->Save();
    const int weekly = regular->GetKey();
    NewPage(gvtTree);
    ASSERT_EQ(ListRowsOf(QStringLiteral("water the plants")), 1);
    Tree()->SetFocusedNode(Tree()->FindNodeByKeyValue(weekly));
    const QRect image = Tree()->NodeStateImageRect(Tree()->FindNodeByKeyValue(weekly));
    // Clicks the focused task's own check image, then lets the posted report and the work it posts
    // run.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, image.center());
    QApplication::processEvents();
    QApplication::processEvents();

    // Exactly one row in the file refers back to the regular task as its completed copy.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Task WHERE C_RegularTaskID = %1").arg(weekly)).toInt(), 1);
    // The task and its one copy.
    EXPECT_EQ(ListRowsOf(QStringLiteral("water the plants")), 2);
    EXPECT_EQ(Tree()->AbsoluteCount(), 2);
    // The task itself is open again, on its next week.
    EXPECT_EQ(Stored("C_CompletedFlag", weekly).toInt(), 0);
    // Adding 7 to a TDateTime moves it seven days, so the open task's end date is one week after
    // the first occurrence.
    EXPECT_TRUE(TDateUtils::SameDate(TTaskCellLook::DateTimeOf(Stored("C_EndTime", weekly)), monday + 7));
    // A change of the list's filter adds nothing more.
    FPage->InfoViewDataSet()->SetBaseFilter(QString());
    EXPECT_EQ(ListRowsOf(QStringLiteral("water the plants")), 2);
}

} // namespace TaskViewFormTest
