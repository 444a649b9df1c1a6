// The focused node follows the data set's cursor and moves it; several nodes
// may be selected; expanded nodes, the selection and the check boxes stay
// with their records when the rows change.
#include "TreeListTestTasks.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

using TreeListTestTasks::TTaskTree;

namespace TreeListFocusSelectionTest {

TEST(TreeListFocus, FocusFollowsTheCursorAndMovesIt)
{
    TTaskTree tree;
    QList<std::pair<int, int>> changes;
    tree.Tree.OnFocusedNodeChanged = [&](TcxTreeList *, TcxTreeListNode *APrevious, TcxTreeListNode *AFocused) {
        changes.append({TTaskTree::Id(APrevious), TTaskTree::Id(AFocused)});
    };
    EXPECT_EQ(TTaskTree::Id(tree.Tree.FocusedNode()), 1);

    // The cursor moves to a collapsed grandchild: the node is focused and shown.
    ASSERT_TRUE(tree.Data->Locate(QStringLiteral("C_ID"), 3));
    EXPECT_EQ(TTaskTree::Id(tree.Tree.FocusedNode()), 3);
    EXPECT_TRUE(tree.Node(1)->Expanded());
    EXPECT_TRUE(tree.Node(2)->Expanded());
    EXPECT_TRUE(tree.Node(3)->Selected());
    EXPECT_EQ(changes, (QList<std::pair<int, int>>{{1, 3}}));

    // The user focuses another node: the cursor goes to its row.
    tree.Node(6)->SetFocused(true);
    EXPECT_EQ(tree.CurrentId(), 6);
    EXPECT_EQ(tree.SelectedIds(), QList<int>{6});

    // Keys move the focus and the cursor with it.
    tree.Tree.setFocus();
    tree.Node(7)->SetFocused(true);
    QTest::keyClick(&tree.Tree, Qt::Key_Up);
    EXPECT_EQ(tree.CurrentId(), 6);
    EXPECT_EQ(changes.last().second, 6);
}

TEST(TreeListFocus, AFailedMoveKeepsTheCursorAndTheFocus)
{
    TTaskTree tree;
    ASSERT_TRUE(tree.Data->Locate(QStringLiteral("C_ID"), 4));
    // A pending row that cannot be posted.
    TreeListTestTasks::TPostRefuser refuser;
    refuser.Install(*tree.Data);
    tree.Data->Edit();
    tree.Data->FieldByName(QStringLiteral("C_Subject"))->SetValue(Variant());
    tree.Node(7)->SetFocused(true);
    EXPECT_EQ(tree.CurrentId(), 4);
    EXPECT_EQ(TTaskTree::Id(tree.Tree.FocusedNode()), 4);
    tree.Data->Cancel();
    tree.Data->SetBeforePost(TDataSetNotifyEvent());
    EXPECT_EQ(tree.Node(4)->Texts(tree.Column("C_Subject")), QStringLiteral("Build"));
}

TEST(TreeListSelection, SeveralNodesInTheOrderSelected)
{
    TTaskTree tree;
    tree.Tree.SetMultiSelect(true);
    int notices = 0;
    tree.Tree.OnSelectionChanged = [&](TcxTreeList *) { ++notices; };
    tree.Tree.FullExpand();
    tree.Node(6)->SetSelected(true);
    tree.Node(2)->SetSelected(true);
    tree.Node(7)->SetSelected(true);
    EXPECT_EQ(tree.SelectedIds(), (QList<int>{1, 6, 2, 7}));   // 1 was focused and selected first
    tree.Node(1)->SetSelected(false);
    EXPECT_EQ(tree.SelectedIds(), (QList<int>{6, 2, 7}));
    EXPECT_GE(notices, 4);

    // The cursor moving does not change a selection of several nodes.
    ASSERT_TRUE(tree.Data->Locate(QStringLiteral("C_ID"), 5));
    EXPECT_EQ(TTaskTree::Id(tree.Tree.FocusedNode()), 5);
    EXPECT_EQ(tree.SelectedIds(), (QList<int>{6, 2, 7}));

    // Ctrl+click adds, a plain click selects one.
    const QRect rect = tree.Tree.NodeLineRect(tree.Node(3));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(tree.Tree.viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    EXPECT_EQ(tree.SelectedIds(), (QList<int>{6, 2, 7, 3}));
    EXPECT_EQ(tree.CurrentId(), 3);
    QTest::mouseClick(tree.Tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.Tree.NodeLineRect(tree.Node(4)).center());
    EXPECT_EQ(tree.SelectedIds(), QList<int>{4});

    tree.Tree.ClearSelection();
    EXPECT_EQ(tree.Tree.SelectionCount(), 0);
}

TEST(TreeListState, ExpandedSelectedAndCheckedStayWithTheirRecords)
{
    TTaskTree tree;
    tree.Tree.SetMultiSelect(true);
    tree.Tree.SetCheckBoxes(true);
    tree.Node(4)->SetExpanded(true);
    tree.Node(6)->SetFocused(true);
    tree.Node(5)->SetSelected(true);
    tree.Node(5)->SetChecked(true);
    tree.Node(7)->SetCheckState(Qt::PartiallyChecked);

    // A row inserted before all others shifts every row index.
    tree.Data->First();
    tree.Data->Insert();
    tree.Data->FieldByName(QStringLiteral("C_ID"))->SetValue(9);
    tree.Data->FieldByName(QStringLiteral("C_Subject"))->SetValue(QStringLiteral("Budget"));
    tree.Data->Post();
    ASSERT_TRUE(tree.Data->Locate(QStringLiteral("C_ID"), 6));

    EXPECT_EQ(tree.Shape(), QStringLiteral("9 1(2(3)) 4(5 6) 7"));
    EXPECT_TRUE(tree.Node(4)->Expanded());
    EXPECT_FALSE(tree.Node(1)->Expanded());
    EXPECT_EQ(tree.SelectedIds(), (QList<int>{6, 5}));
    EXPECT_EQ(TTaskTree::Id(tree.Tree.FocusedNode()), 6);
    EXPECT_TRUE(tree.Node(5)->Checked());
    EXPECT_EQ(tree.Node(7)->CheckState(), Qt::PartiallyChecked);
    EXPECT_EQ(tree.Node(9)->CheckState(), Qt::Unchecked);

    // Sorting makes the nodes anew as well.
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soDescending);
    EXPECT_EQ(tree.Shape(), QStringLiteral("7 1(2(3)) 4(6 5) 9"));
    EXPECT_EQ(tree.SelectedIds(), (QList<int>{6, 5}));
    EXPECT_TRUE(tree.Node(4)->Expanded());
}

TEST(TreeListState, FullExpandAndFullCollapse)
{
    TTaskTree tree;
    auto expandedParents = [&] {
        QList<int> result;
        for (TcxTreeListNode *node = tree.Tree.Items(0); node; node = node->GetNext())
            if (node->HasChildren() && node->Expanded())
                result.append(TTaskTree::Id(node));
        return result;
    };
    EXPECT_TRUE(expandedParents().isEmpty());
    tree.Tree.FullExpand();
    EXPECT_EQ(expandedParents(), (QList<int>{1, 2, 4}));
    tree.Tree.FullCollapse();
    EXPECT_TRUE(expandedParents().isEmpty());
    tree.Node(1)->Expand(true);
    EXPECT_EQ(expandedParents(), (QList<int>{1, 2}));
    tree.Node(1)->Collapse(false);
    EXPECT_EQ(expandedParents(), QList<int>{2});
}

} // namespace TreeListFocusSelectionTest
