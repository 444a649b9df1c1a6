// The task tree over a real data file: ticking a task by its check image
// (the current one or another, without moving the focus), nothing ticked or
// dragged in the recycle bin, top-level tasks dragged into another order,
// and a deleted task's neighbour taking its place.
#include "tests/shell/tasks/TaskViewFormFixture.h"

#include "platform/treelist/TreeListDataModel.h"
#include "shell/tasks/TaskTreeListEventHandler.h"
#include "shell/tasks/TaskViewDataSet.h"

#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

namespace TaskViewFormTest {

// Adds helpers over the data-file fixture: clicking a task's check image, reading its stored
// completed flag, dragging in the tree, and a fresh set of top-level tasks.
class TaskTreeTest : public TaskViewFormFileTest
{
protected:
    void ClickCheckImage(const char *ASubject)
    {
        TcxTreeListNode *node = Node(ASubject);
        ASSERT_NE(node, nullptr) << ASubject;
        const QRect image = Tree()->NodeStateImageRect(node);
        ASSERT_TRUE(image.isValid()) << ASubject;
        // Clicks the centre of the image on the viewport; a click beside it or with a modifier
        // would not count as a check-box click.
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, image.center());
        // Two passes of the event loop let the posted state-click report run, then anything that
        // report posts in turn, before the caller checks the result.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    bool StoredCompleted(const char *ASubject) const
    {
        // Reads the flag from the data file by the task's id, so a value left pending in the list
        // is not seen; any non-zero value counts as completed.
        return Stored("C_CompletedFlag", Ids.value(QLatin1String(ASubject))).toInt() != 0;
    }

    bool Drag(const char *ASource, const char *ATarget, Qt::KeyboardModifiers AModifiers, bool ADrop)
    {
        // The source is selected alone only while at most one node is selected, so a
        // multi-selection set up by a test stays in place for the drag.
        if (Tree()->SelectionCount() <= 1)
            SelectOnly(ASource);
        // A null target drags onto empty space; with ADrop false the drag only asks whether it
        // would be accepted, with true it drops, and the result says whether the tree accepted it.
        return DragInTree(Tree(), ATarget ? Node(ATarget) : nullptr, AModifiers, ADrop);
    }

    // L1 L2 L3 and Build with its subtask Frame, at the top in that order.
    void NewLeaves()
    {
        // Ids is cleared first, so lookups by subject find only these five new tasks.
        Ids.clear();
        for (const char *subject : {"L1", "L2", "L3", "Build"})
            Ids.insert(QLatin1String(subject), NewTask(QLatin1String(subject)));
        // Frame is created under Build, which gives Build a subtask and leaves L1 to L3 as leaves.
        Ids.insert(QStringLiteral("Frame"), NewTask(QStringLiteral("Frame"), Ids.value(QStringLiteral("Build"))));
    }
};

TEST_F(TaskTreeTest, ClickingACheckImageCompletesOrReopensTheTaskAndSavesIt)
{
    NewProject();
    NewPage(gvtTree);
    Tree()->FullExpand();
    SelectOnly("Build");
    // Kept so the test can show that ticking another task does not scroll the tree.
    const int topBefore = Tree()->verticalScrollBar()->value();

    // Another task than the current one: saved, the focus stays.
    ClickCheckImage("Roof");
    EXPECT_TRUE(StoredCompleted("Roof"));
    // Ticking through the image also sets the state to completed and the percent to 100.
    EXPECT_EQ(Stored("C_State", Ids.value(QStringLiteral("Roof"))).toInt(), static_cast<int>(tsCompleted));
    EXPECT_EQ(Stored("C_CompletionPercent", Ids.value(QStringLiteral("Roof"))).toInt(), 100);
    EXPECT_EQ(Tree()->FocusedNode(), Node("Build"));
    EXPECT_EQ(Tree()->NodeStateImageIndex(Node("Roof")), 2);
    EXPECT_EQ(Tree()->verticalScrollBar()->value(), topBefore);

    // The current task: through the list, saved at once.
    ClickCheckImage("Build");
    EXPECT_TRUE(StoredCompleted("Build"));
    // Browse state shows the list posted the edit rather than leaving it pending.
    EXPECT_EQ(List()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Tree()->NodeStateImageIndex(Node("Build")), 2);

    // A second click reopens it.
    ClickCheckImage("Roof");
    EXPECT_FALSE(StoredCompleted("Roof"));
    EXPECT_EQ(Tree()->NodeStateImageIndex(Node("Roof")), 0);
}

TEST_F(TaskTreeTest, InTheRecycleBinNothingIsTickedOrDragged)
{
    NewLeaves();
    // Every task is marked deleted in the file, and the page is then opened with its second
    // argument true, which the test expects to show the recycle bin.
    Exec(QStringLiteral("UPDATE T_Task SET C_DeletedFlag = 1"));
    NewPage(gvtTree, true);
    ASSERT_NE(Node("L1"), nullptr);
    ClickCheckImage("L1");
    EXPECT_FALSE(StoredCompleted("L1"));
    EXPECT_FALSE(Drag("L1", "L3", Qt::NoModifier, false));
    // Kept so the refused drop can be shown to have written no new order.
    const QVariant order = Stored("C_Order", Ids.value(QStringLiteral("L1")));
    EXPECT_FALSE(Drag("L1", "L3", Qt::NoModifier, true));
    EXPECT_EQ(Stored("C_Order", Ids.value(QStringLiteral("L1"))), order);
}

struct TDropCase
{
    const char *Name;
    const char *Source;
    const char *Target;   // nullptr: empty space
    bool Alt;
    const char *Order;    // the top level afterwards; nullptr: refused
};

class TaskTreeDropTest : public TaskTreeTest, public testing::WithParamInterface<TDropCase>
{
};

TEST_P(TaskTreeDropTest, ATopLevelTaskWithoutSubtasksMovesNextToAnother)
{
    const TDropCase &c = GetParam();
    NewLeaves();
    NewPage(gvtTree);
    Tree()->FullExpand();
    ASSERT_EQ(TopLevel().join(QLatin1Char(' ')), QStringLiteral("L1 L2 L3 Build"));
    // Alt drops after the target rather than before it, as BeforeALaterTask and AfterWithAlt show
    // for the same source and target.
    const Qt::KeyboardModifiers modifiers = c.Alt ? Qt::AltModifier : Qt::NoModifier;
    EXPECT_EQ(Drag(c.Source, c.Target, modifiers, false), c.Order != nullptr);
    // Asking and dropping must agree: a drag that is accepted when asked also drops, and a refused
    // one drops nothing.
    EXPECT_EQ(Drag(c.Source, c.Target, modifiers, true), c.Order != nullptr);
    EXPECT_EQ(TopLevel().join(QLatin1Char(' ')),
              c.Order ? QLatin1String(c.Order) : QLatin1String("L1 L2 L3 Build"));
    // The subtask stays where it was.
    EXPECT_EQ(Node("Frame")->Parent(), Node("Build"));
}

// L1 before L2, which it already precedes, and L3 after L2, which it already follows, would change
// nothing and are refused; a task with subtasks is refused both as source and as target, and so is
// a subtask.
INSTANTIATE_TEST_SUITE_P(
    Drops, TaskTreeDropTest,
    testing::Values(TDropCase{"BeforeALaterTask", "L1", "L3", false, "L2 L1 L3 Build"},
                    TDropCase{"AfterWithAlt", "L1", "L3", true, "L2 L3 L1 Build"},
                    TDropCase{"BeforeAnEarlierTask", "L3", "L1", false, "L3 L1 L2 Build"},
                    TDropCase{"OnEmptySpaceAfterTheLast", "L1", nullptr, false, "L2 L3 Build L1"},
                    TDropCase{"BeforeTheTaskItPrecedesChangesNothing", "L1", "L2", false, nullptr},
                    TDropCase{"AfterTheTaskItFollowsChangesNothing", "L3", "L2", true, nullptr},
                    TDropCase{"OntoItself", "L2", "L2", false, nullptr},
                    TDropCase{"OntoATaskWithSubtasks", "L1", "Build", false, nullptr},
                    TDropCase{"ATaskWithSubtasks", "Build", "L1", false, nullptr},
                    TDropCase{"ASubtask", "Frame", "L1", false, nullptr}),
    [](const testing::TestParamInfo<TDropCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST_F(TaskTreeTest, NothingIsDroppedWhileAColumnIsSortedOrSeveralTasksAreSelected)
{
    NewLeaves();
    NewPage(gvtTree);
    // While a column is sorted the drag is refused; once sorting is cleared, the same drag is
    // accepted.
    Tree()->ColumnByFieldName(QStringLiteral("C_Subject"))->SetSortOrder(TcxDataSortOrder::soDescending);
    EXPECT_FALSE(Drag("L1", "L3", Qt::NoModifier, false));
    Tree()->ClearSorting();
    ASSERT_TRUE(Drag("L1", "L3", Qt::NoModifier, false));

    SelectOnly("L1");
    // A second selected node makes the drag refused, both when asked and when dropped, and the
    // order stays as it was.
    Tree()->SetNodeSelected(Node("L2"), true);
    ASSERT_EQ(Tree()->SelectionCount(), 2);
    EXPECT_FALSE(Drag("L1", "L3", Qt::NoModifier, false));
    EXPECT_FALSE(Drag("L1", "L3", Qt::NoModifier, true));
    EXPECT_EQ(TopLevel().join(QLatin1Char(' ')), QStringLiteral("L1 L2 L3 Build"));
}

TEST_F(TaskTreeTest, ADeletedTaskLeavesItsNextSiblingElseItsPreviousOneCurrent)
{
    const struct
    {
        const char *Deleted;
        const char *Current;
    } cases[] = {{"Frame", "Roof"}, {"Roof", "Frame"}, {"Ship", "Build"}, {"Plan", "Build"}};
    for (const auto &c : cases) {
        // The page is dropped before the table is emptied and the project rebuilt, so each case
        // starts from a fresh page over fresh data.
        FPage.reset();
        Exec(QStringLiteral("DELETE FROM T_Task"));
        NewProject();
        NewPage(gvtTree);
        Tree()->FullExpand();
        auto *tasks = dynamic_cast<TTaskViewDataSet *>(FPage->InfoViewDataSet());
        ASSERT_NE(tasks, nullptr);
        SelectOnly(c.Deleted);
        // Deleting through the view's data set lets it choose the record that becomes current: the
        // next sibling, else the previous one.
        tasks->DeleteCurrRecord();
        QApplication::processEvents();
        EXPECT_EQ(List()->FieldByName(QStringLiteral("C_ID"))->AsInteger(), Ids.value(QLatin1String(c.Current)))
            << "after deleting " << c.Deleted;
        // Once the new current record is chosen, the id kept for reselection after the delete is
        // reset to NullID.
        EXPECT_EQ(tasks->SelectedRecordIDAfterDelete(), NullID);
    }
}

} // namespace TaskViewFormTest
