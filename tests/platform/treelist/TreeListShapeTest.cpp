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
    // The parent value that marks a top row; it is Variant() except in the "root value" case,
    // which uses 0.
    Variant RootValue;
    const char *Shape;
};

// Every row shows exactly once, whatever its parent field says.
TEST(TreeListShape, ParentsAreFoundByKeyAndNoRowIsLost)
{
    // "own parent" puts 1 at the top. In "parents in a circle", 1 ends at the top with the rest
    // below it. For a repeated key, only the first row keyed 1 takes the children and the second
    // stays a top leaf.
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
        // The node count must equal the row count, so no row is dropped or shown twice.
        EXPECT_EQ(tree.Tree.AbsoluteCount(), static_cast<int>(test.Rows.size()));
    }
}

TEST(TreeListShape, NodesAnswerTheirPlaceAndValues)
{
    TTaskTree tree;
    TcxTreeListNode *review = tree.Node(3);
    ASSERT_NE(review, nullptr);
    // Top nodes are at level 0, so 3, under 2 under 1, is at level 2; the hidden root is at -1.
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
    // Count covers only the top nodes 1, 4 and 7.
    EXPECT_EQ(tree.Tree.Count(), 3);

    QList<int> walk;
    // GetNext walks the whole tree parent-first, visiting collapsed children too.
    for (TcxTreeListNode *node = tree.Tree.Items(0); node; node = node->GetNext())
        walk.append(TTaskTree::Id(node));
    EXPECT_EQ(walk, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(TreeListShape, SortedColumnsOrderSiblingsOnly)
{
    TTaskTree tree;
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soAscending);
    // Sorting reorders each set of siblings only: Build, Plan, Ship (4, 1, 7) at the top and
    // Frame, Roof (5, 6) under 4.
    EXPECT_EQ(tree.Shape(), QStringLiteral("4(5 6) 1(2(3)) 7"));   // Build, Plan, Ship; Frame, Roof

    // Ties of the first column go to the second.
    tree.Tree.BeginUpdate();
    // The order of the SetSortOrder calls after ClearSorting sets each column's sort index:
    // priority gets 0 and subject gets 1.
    tree.Tree.ClearSorting();
    tree.Column("C_Priority")->SetSortOrder(TcxDataSortOrder::soDescending);
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soDescending);
    // EndUpdate applies both sort orders together.
    tree.Tree.EndUpdate();
    EXPECT_EQ(tree.Tree.SortedColumnCount(), 2);
    EXPECT_EQ(tree.Column("C_Subject")->SortIndex(), 1);
    EXPECT_EQ(tree.Shape(), QStringLiteral("7 1(2(3)) 4(5 6)"));

    tree.Tree.ClearSorting();
    // ClearSorting sets the columns back to soNone, and the data set order returns.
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
    // The appended row finds its parent by key and becomes 5's only child.
    EXPECT_EQ(tree.Shape(), QStringLiteral("1(2(3)) 4(5(8) 6) 7"));

    // 2 moves under 7, its child with it.
    ASSERT_TRUE(data.Locate(QStringLiteral("C_ID"), 2));
    data.Edit();
    data.FieldByName(QStringLiteral("C_ParentID"))->SetValue(7);
    data.Post();
    // Moving 2 takes its child 3 along, and 1 is left with no children.
    EXPECT_EQ(tree.Shape(), QStringLiteral("1 4(5(8) 6) 7(2(3))"));

    // A new subject only paints the node again.
    ASSERT_TRUE(data.Locate(QStringLiteral("C_ID"), 6));
    data.Edit();
    data.FieldByName(QStringLiteral("C_Subject"))->SetValue(QStringLiteral("Roof tiles"));
    data.Post();
    // A subject change leaves the shape as it was and updates only the node's text.
    EXPECT_EQ(tree.Node(6)->Texts(tree.Column("C_Subject")), QStringLiteral("Roof tiles"));

    // Deleting a parent leaves its children at the top.
    ASSERT_TRUE(data.Locate(QStringLiteral("C_ID"), 4));
    data.Delete();
    // The deleted parent's children 5 (with 8) and 6 move to the top, in the data set's order.
    EXPECT_EQ(tree.Shape(), QStringLiteral("1 5(8) 6 7(2(3))"));

    // A filter shows only some rows; a child whose parent is filtered out stands at the top.
    data.SetFilter(QStringLiteral("C_ID <> 7"));
    data.SetFiltered(true);
    // The filter hides 7, so 2 loses its parent and stands at the top after 1.
    EXPECT_EQ(tree.Shape(), QStringLiteral("1 2(3) 5(8) 6"));

    data.Close();
    // Closing the data set removes every node and clears the focus.
    EXPECT_EQ(tree.Tree.AbsoluteCount(), 0);
    EXPECT_EQ(tree.Tree.FocusedNode(), nullptr);
}

// A long chain of parents neither overflows the stack nor hides a row.
TEST(TreeListShape, DeepChainIsBuiltAndSorted)
{
    // Deep enough that building, sorting or expanding with one nested call per level would need
    // 20000 nested calls.
    constexpr int kDepth = 20000;
    auto data = MakeTasks({});
    data->BeginLoad();
    for (int id = 1; id <= kDepth; ++id)
        data->LoadRow({id, id > 1 ? Variant(id - 1) : Variant(), QStringLiteral("t%1").arg(id), id % 3});
    data->EndLoad();
    TTaskTree tree(std::move(data));
    // Sorting has only single siblings to order, but it still has to walk the whole chain.
    tree.Column("C_Subject")->SetSortOrder(TcxDataSortOrder::soAscending);
    EXPECT_EQ(tree.Tree.AbsoluteCount(), kDepth);
    // Node kDepth is 19999 levels below node 1, which is at level 0.
    EXPECT_EQ(tree.Node(kDepth)->Level(), kDepth - 1);
    // MakeVisible expands every ancestor, down to the deepest parent.
    tree.Node(kDepth)->MakeVisible();
    EXPECT_TRUE(tree.Node(kDepth - 1)->Expanded());
    // Collapse(true) collapses 1 and every descendant.
    tree.Node(1)->Collapse(true);
    EXPECT_FALSE(tree.Node(kDepth - 1)->Expanded());
    // Expand(true) expands 2 and everything below it, but not its parent 1.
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
        // The source lives only in this block; when it is destroyed the tree must unbind itself
        // and drop its nodes.
        TDataSource source(data.get());
        tree.SetDataSource(&source);
        tree.FullExpand();
        tree.FindNodeByKeyValue(3)->SetFocused(true);
        EXPECT_EQ(tree.AbsoluteCount(), 7);
    }
    EXPECT_EQ(tree.DataSource(), nullptr);
    EXPECT_EQ(tree.AbsoluteCount(), 0);
    EXPECT_EQ(tree.FocusedNode(), nullptr);
    // FullExpand on the emptied tree must work and leave nothing selected.
    tree.FullExpand();
    EXPECT_EQ(tree.SelectionCount(), 0);
}

} // namespace TreeListShapeTest

namespace TreeListShapeTest {

// Keys of every kind find their parents, answer their own value and type,
// and a row added later finds its parent among them as well.
TEST(TreeListShape, KeysOfEveryKindFindTheirParents)
{
    struct TKeyCase
    {
        const char *Name;
        TFieldType KeyType;
        TFieldType ParentType;
        // Rows 1 to 4 get these keys in order; each parent value is the key of the row above, or
        // empty.
        QList<Variant> Keys;      // rows 1..4: 2 under 1, 3 under 2, 4 at the top
        Variant AddedKey;         // a fifth row added under the second
    };
    // Larger than a 32-bit integer can hold, so keys of this kind must not be narrowed.
    const qint64 big = Q_INT64_C(5000000000);
    const TKeyCase cases[] = {
        {"integers", TFieldType::ftInteger, TFieldType::ftInteger, {10, 20, 30, 40}, 50},
        {"beyond 32 bits", TFieldType::ftLargeint, TFieldType::ftLargeint, {big + 1, big + 2, -big, 7}, big + 5},
        {"texts", TFieldType::ftString, TFieldType::ftString,
         {QStringLiteral("{A1}"), QStringLiteral("{B2}"), QStringLiteral("c"), QStringLiteral("D")}, QStringLiteral("e")},
        {"text parents naming integers", TFieldType::ftInteger, TFieldType::ftString, {1, 2, 3, 4}, 5},
    };
    for (const TKeyCase &test : cases) {
        SCOPED_TRACE(test.Name);
        auto data = std::make_unique<TDataSet>();
        data->FieldDefs().Add(QStringLiteral("C_ID"), test.KeyType, 40);
        data->FieldDefs().Add(QStringLiteral("C_ParentID"), test.ParentType, 40);
        data->Open();
        data->BeginLoad();
        data->LoadRow({test.Keys[0], Variant()});
        data->LoadRow({test.Keys[1], test.Keys[0]});
        data->LoadRow({test.Keys[2], test.Keys[1]});
        data->LoadRow({test.Keys[3], Variant()});
        data->EndLoad();
        TDataSource source(data.get());
        TcxTreeList tree(nullptr, QStringLiteral("tlKeys"));
        tree.SetKeyField(QStringLiteral("C_ID"));
        tree.SetParentField(QStringLiteral("C_ParentID"));
        tree.CreateColumn(QStringLiteral("tlKeysC_ID"))->SetFieldName(QStringLiteral("C_ID"));
        tree.SetDataSource(&source);

        // Stored so the check at the end can show that the append left the first top node's text
        // unchanged.
        const QString first = tree.Items(0)->Texts(tree.Columns(0));
        // The top nodes are the first and fourth rows.
        ASSERT_EQ(tree.Count(), 2);
        EXPECT_EQ(tree.Items(0)->Count(), 1);
        EXPECT_EQ(tree.Items(0)->Items(0)->Count(), 1);
        for (int row = 0; row < 4; ++row) {
            TcxTreeListNode *node = tree.FindNodeByKeyValue(test.Keys[row]);
            ASSERT_NE(node, nullptr) << row;
            EXPECT_EQ(node->RecordIndex(), row);
            // Key values must match the row's value and keep its type, for large integers and
            // texts alike.
            EXPECT_EQ(node->KeyValue(), data->RowValue(row, 0));
            EXPECT_EQ(node->KeyValue().typeId(), data->RowValue(row, 0).typeId());
        }
        // The added key must not match any node before its row is posted.
        EXPECT_EQ(tree.FindNodeByKeyValue(test.AddedKey), nullptr);

        data->Append();
        // Field 0 is the key and field 1 is the parent, in the order the fields were defined.
        data->Fields().Field(0)->SetValue(test.AddedKey);
        data->Fields().Field(1)->SetValue(test.Keys[1]);
        data->Post();
        TcxTreeListNode *added = tree.FindNodeByKeyValue(test.AddedKey);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Parent(), tree.FindNodeByKeyValue(test.Keys[1]));
        // Index 1 places the new row after the third row, the parent's existing child, because the
        // appended row comes last in the data set.
        EXPECT_EQ(added->Index(), 1);
        EXPECT_EQ(tree.FindNodeByKeyValue(test.Keys[2])->Parent(), added->Parent());
        EXPECT_EQ(tree.Items(0)->Texts(tree.Columns(0)), first);
        tree.SetDataSource(nullptr);
    }
}

} // namespace TreeListShapeTest
