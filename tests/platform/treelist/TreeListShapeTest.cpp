// How the rows of a data set become nodes: parents by key, rows whose parent
// cannot hold them at the top, siblings in the data set's or the sort's order,
// and the tree kept in step as rows change.
#include "TreeListTestTasks.h"

#include <gtest/gtest.h>

using TreeListTestTasks::MakeTasks;
using TreeListTestTasks::TTaskRow;
using TreeListTestTasks::TTaskTree;

namespace TreeListShapeTest {

struct TShapeCase
{
    const char *Name;
    std::initializer_list<TTaskRow> Rows;
    Variant RootValue;
    const char *Shape;
};

// Every row shows exactly once, whatever its parent field says.
TEST(TreeListShape, ParentsAreFoundByKeyAndNoRowIsLost)
{
    const TShapeCase cases[] = {
        {"nested, parent after child", {{3, 2, "c", 0}, {1, Variant(), "a", 0}, {2, 1, "b", 0}}, Variant(), "1(2(3))"},
        {"missing parent", {{1, Variant(), "a", 0}, {2, 99, "b", 0}}, Variant(), "1 2"},
        {"own parent", {{1, 1, "a", 0}, {2, 1, "b", 0}}, Variant(), "1(2)"},
        {"parents in a circle", {{1, 3, "a", 0}, {2, 1, "b", 0}, {3, 2, "c", 0}, {4, 2, "d", 0}}, Variant(),
         "1(2(3 4))"},
        {"root value", {{1, 0, "a", 0}, {2, 1, "b", 0}, {3, 0, "c", 0}}, 0, "1(2) 3"},
        {"repeated key is a parent once", {{1, Variant(), "a", 0}, {1, Variant(), "a2", 0}, {2, 1, "b", 0}}, Variant(),
         "1(2) 1"},
    };
    for (const TShapeCase &test : cases) {
        SCOPED_TRACE(test.Name);
        TTaskTree tree(MakeTasks(test.Rows));
        tree.Tree.SetRootValue(test.RootValue);
        EXPECT_EQ(tree.Shape(), QLatin1String(test.Shape));
        EXPECT_EQ(tree.Tree.AbsoluteCount(), static_cast<int>(test.Rows.size()));
    }
}

TEST(TreeListShape, NodesAnswerTheirPlaceAndValues)
{
    TTaskTree tree;
    TcxTreeListNode *review = tree.Node(3);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->Level(), 2);
    EXPECT_EQ(TTaskTree::Id(review->Parent()->Parent()), 1);
    EXPECT_TRUE(tree.Node(1)->IsAncestorOf(review));
    EXPECT_FALSE(review->IsAncestorOf(tree.Node(1)));
    EXPECT_FALSE(tree.Node(4)->IsAncestorOf(review));
    EXPECT_EQ(TTaskTree::Id(tree.Node(6)->GetPrevSibling()), 5);
    EXPECT_EQ(tree.Node(6)->GetNextSibling(), nullptr);
    EXPECT_EQ(review->Texts(tree.Column("C_Subject")), QStringLiteral("Review"));
    EXPECT_EQ(review->Values(tree.Column("C_Priority")).toInt(), 3);
    EXPECT_TRUE(tree.Tree.Root()->IsRoot());
    EXPECT_EQ(tree.Tree.Root()->Level(), -1);
    EXPECT_EQ(tree.Tree.Count(), 3);

    QList<int> walk;
    for (TcxTreeListNode *node = tree.Tree.Items(0); node; node = node->GetNext())
        walk.append(TTaskTree::Id(node));
    EXPECT_EQ(walk, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(TreeListShape, SortedColumnsOrderSiblingsOnly)
{
    TTaskTree tree;
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soAscending);
    EXPECT_EQ(tree.Shape(), QStringLiteral("4(5 6) 1(2(3)) 7"));   // Build, Plan, Ship; Frame, Roof

    // Ties of the first column go to the second.
    tree.Tree.BeginUpdate();
    tree.Tree.ClearSorting();
    tree.Column("C_Priority")->SetSortOrder(TcxDataSortOrder::soDescending);
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soDescending);
    tree.Tree.EndUpdate();
    EXPECT_EQ(tree.Tree.SortedColumnCount(), 2);
    EXPECT_EQ(tree.Column("C_Subject")->SortIndex(), 1);
    EXPECT_EQ(tree.Shape(), QStringLiteral("7 1(2(3)) 4(5 6)"));

    tree.Tree.ClearSorting();
    EXPECT_EQ(tree.Column("C_Priority")->SortOrder(), TcxDataSortOrder::soNone);
    EXPECT_EQ(tree.Shape(), QStringLiteral("1(2(3)) 4(5 6) 7"));
}

TEST(TreeListShape, RowChangesReachTheTree)
{
    TTaskTree tree;
    TDataSet &data = *tree.Data;

    // A new child of 5.
    data.Append();
    data.FieldByName(QStringLiteral("C_ID"))->SetValue(8);
    data.FieldByName(QStringLiteral("C_ParentID"))->SetValue(5);
    data.FieldByName(QStringLiteral("C_Subject"))->SetValue(QStringLiteral("Walls"));
    data.Post();
    EXPECT_EQ(tree.Shape(), QStringLiteral("1(2(3)) 4(5(8) 6) 7"));

    // 2 moves under 7, its child with it.
    ASSERT_TRUE(data.Locate(QStringLiteral("C_ID"), 2));
    data.Edit();
    data.FieldByName(QStringLiteral("C_ParentID"))->SetValue(7);
    data.Post();
    EXPECT_EQ(tree.Shape(), QStringLiteral("1 4(5(8) 6) 7(2(3))"));

    // A new subject only paints the node again.
    ASSERT_TRUE(data.Locate(QStringLiteral("C_ID"), 6));
    data.Edit();
    data.FieldByName(QStringLiteral("C_Subject"))->SetValue(QStringLiteral("Roof tiles"));
    data.Post();
    EXPECT_EQ(tree.Node(6)->Texts(tree.Column("C_Subject")), QStringLiteral("Roof tiles"));

    // Deleting a parent leaves its children at the top.
    ASSERT_TRUE(data.Locate(QStringLiteral("C_ID"), 4));
    data.Delete();
    EXPECT_EQ(tree.Shape(), QStringLiteral("1 5(8) 6 7(2(3))"));

    // A filter shows only some rows; a child whose parent is filtered out stands at the top.
    data.SetFilter(QStringLiteral("C_ID <> 7"));
    data.SetFiltered(true);
    EXPECT_EQ(tree.Shape(), QStringLiteral("1 2(3) 5(8) 6"));

    data.Close();
    EXPECT_EQ(tree.Tree.AbsoluteCount(), 0);
    EXPECT_EQ(tree.Tree.FocusedNode(), nullptr);
}

// A long chain of parents neither overflows the stack nor hides a row.
TEST(TreeListShape, DeepChainIsBuiltAndSorted)
{
    constexpr int kDepth = 20000;
    auto data = MakeTasks({});
    data->BeginLoad();
    for (int id = 1; id <= kDepth; ++id)
        data->LoadRow({id, id > 1 ? Variant(id - 1) : Variant(), QStringLiteral("t%1").arg(id), id % 3});
    data->EndLoad();
    TTaskTree tree(std::move(data));
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soAscending);
    EXPECT_EQ(tree.Tree.AbsoluteCount(), kDepth);
    EXPECT_EQ(tree.Node(kDepth)->Level(), kDepth - 1);
    tree.Node(kDepth)->MakeVisible();
    EXPECT_TRUE(tree.Node(kDepth - 1)->Expanded());
    tree.Node(1)->Collapse(true);
    EXPECT_FALSE(tree.Node(kDepth - 1)->Expanded());
    tree.Node(2)->Expand(true);
    EXPECT_FALSE(tree.Node(1)->Expanded());
    EXPECT_TRUE(tree.Node(kDepth - 1)->Expanded());
}

} // namespace TreeListShapeTest

namespace TreeListShapeTest {

// The source may go before the tree list: the tree empties and stays usable.
TEST(TreeListShape, SourceDestroyedFirstEmptiesTheTree)
{
    auto data = TreeListTestTasks::MakeProject();
    TcxTreeList tree(nullptr, QStringLiteral("tlTasks"));
    tree.SetKeyField(QStringLiteral("C_ID"));
    tree.SetParentField(QStringLiteral("C_ParentID"));
    tree.CreateColumn(QStringLiteral("tlTasksC_Subject"))->SetFieldName(QStringLiteral("C_Subject"));
    {
        TDataSource source(data.get());
        tree.SetDataSource(&source);
        tree.FullExpand();
        tree.FindNodeByKeyValue(3)->SetFocused(true);
        EXPECT_EQ(tree.AbsoluteCount(), 7);
    }
    EXPECT_EQ(tree.DataSource(), nullptr);
    EXPECT_EQ(tree.AbsoluteCount(), 0);
    EXPECT_EQ(tree.FocusedNode(), nullptr);
    tree.FullExpand();
    EXPECT_EQ(tree.SelectionCount(), 0);
}

} // namespace TreeListShapeTest
