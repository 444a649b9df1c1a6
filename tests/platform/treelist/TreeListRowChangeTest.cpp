// Rows inserted, deleted, moved or changed one at a time are placed without
// placing every row anew: the tree must come out as a tree list bound afresh
// to the same rows would show it, and the nodes the user expanded, selected
// and focused stay so.
#include "TreeListTestTasks.h"

#include "platform/treelist/TreeListDataModel.h"

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using TreeListTestTasks::TTaskTree;

namespace TreeListRowChangeTest {

// Keeps siblings by the numeric priority, as a stored order field would.
class TPriorityTree : public TcxTreeList
{
public:
    using TcxTreeList::TcxTreeList;
    // The own order is always on here. The case OwnOrderTieKeepsDataSetOrder expects nodes whose
    // priorities tie to keep the data set's order.
    bool HasOwnNodeOrder() const override { return true; }
    bool NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const override
    {
        TcxTreeListColumn *priority = ColumnByFieldName(QStringLiteral("C_Priority"));
        return A->Values(priority).toInt() < B->Values(priority).toInt();
    }
};

// The shape a tree list of the kind shows when bound afresh to the rows.
QString FreshShape(TDataSet &AData, bool AOwnOrder)
{
    TDataSource source(&AData);
    // Builds a second tree of the same kind over the same data set, so the incrementally updated
    // tree can be compared with a full build. Only the priority column is needed, because
    // NodeBefore reads it.
    std::unique_ptr<TcxTreeList> tree = AOwnOrder ? std::make_unique<TPriorityTree>(nullptr, QStringLiteral("tlFresh"))
                                                  : std::make_unique<TcxTreeList>(nullptr, QStringLiteral("tlFresh"));
    tree->SetKeyField(QStringLiteral("C_ID"));
    tree->SetParentField(QStringLiteral("C_ParentID"));
    tree->CreateColumn(QStringLiteral("tlFreshC_Priority"))->SetFieldName(QStringLiteral("C_Priority"));
    tree->SetDataSource(&source);
    const QString shape = TTaskTree::ShapeOf(tree->Root());
    // Unbinds the tree before the local source goes out of scope.
    tree->SetDataSource(nullptr);
    return shape;
}

// Insert places the new row at the cursor, so in InsertedBeforeAParent, after locating 4, row 8
// lands ahead of 5 and shows as "4(8 5 6)". Append puts the row at the end.
void AddRow(TDataSet &AData, int AId, const Variant &AParentId, int APriority, bool AAppend)
{
    if (AAppend)
        AData.Append();
    else
        AData.Insert();
    AData.FieldByName(QStringLiteral("C_ID"))->SetValue(AId);
    AData.FieldByName(QStringLiteral("C_ParentID"))->SetValue(AParentId);
    AData.FieldByName(QStringLiteral("C_Subject"))->SetValue(QStringLiteral("Task %1").arg(AId));
    AData.FieldByName(QStringLiteral("C_Priority"))->SetValue(APriority);
    AData.Post();
}

// A failing ASSERT_TRUE in a void helper leaves only SetField, and the calling test carries on.
void SetField(TDataSet &AData, int AId, const char *AField, const Variant &AValue)
{
    ASSERT_TRUE(AData.Locate(QStringLiteral("C_ID"), AId));
    AData.Edit();
    AData.FieldByName(QString::fromLatin1(AField))->SetValue(AValue);
    AData.Post();
}

struct TRowChangeCase
{
    const char *Name;
    bool OwnOrder;
    std::function<void(TDataSet &)> Change;
    // Uses the ShapeOf notation: ids in sibling order, with children in parentheses after their
    // parent.
    const char *Shape;
    // Placed without a reset of the whole tree.
    bool InPlace;
};

// Makes gtest print only the case name instead of the raw bytes of a struct that holds a
// std::function.
void PrintTo(const TRowChangeCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

class TreeListRowChanges : public ::testing::TestWithParam<TRowChangeCase>
{
};

// The usual fixture (1(2(3)) 4(5 6) 7 in the data set's order; by priority
// 4(6 5) 1(2(3)) 7), every node expanded, Draft (2) focused and selected.
TEST_P(TreeListRowChanges, TreeAsIfBoundAfreshWithTheViewStateKept)
{
    const TRowChangeCase &test = GetParam();
    auto data = TreeListTestTasks::MakeProject();
    TDataSource source(data.get());
    std::unique_ptr<TcxTreeList> tree = test.OwnOrder ? std::make_unique<TPriorityTree>(nullptr, QStringLiteral("tlTasks"))
                                                      : std::make_unique<TcxTreeList>(nullptr, QStringLiteral("tlTasks"));
    tree->SetKeyField(QStringLiteral("C_ID"));
    tree->SetParentField(QStringLiteral("C_ParentID"));
    tree->CreateColumn(QStringLiteral("tlTasksC_Subject"))->SetFieldName(QStringLiteral("C_Subject"));
    tree->CreateColumn(QStringLiteral("tlTasksC_Priority"))->SetFieldName(QStringLiteral("C_Priority"));
    tree->SetDataSource(&source);
    tree->resize(400, 300);
    tree->show();
    tree->FullExpand();
    // Focusing node 2 also selects it, which gives the single selection checked at the end.
    tree->FindNodeByKeyValue(2)->SetFocused(true);
    ASSERT_TRUE(data->Locate(QStringLiteral("C_ID"), 2));

    // Only resets raised by the change are counted. InPlace true requires none, and InPlace false
    // requires at least one.
    QSignalSpy resets(tree->DataModel(), &QAbstractItemModel::modelAboutToBeReset);
    test.Change(*data);
    EXPECT_EQ(resets.isEmpty(), test.InPlace);
    // A change can move the cursor; locating 2 again is what the focus check below relies on,
    // since focus follows the cursor.
    ASSERT_TRUE(data->Locate(QStringLiteral("C_ID"), 2));

    EXPECT_EQ(TTaskTree::ShapeOf(tree->Root()), QLatin1String(test.Shape));
    EXPECT_EQ(TTaskTree::ShapeOf(tree->Root()), FreshShape(*data, test.OwnOrder));
    // One node per row, including a second row with a repeated key.
    EXPECT_EQ(tree->AbsoluteCount(), data->RecordCount());
    // Every node reached through the model answers its own place.
    for (TcxTreeListNode *node = tree->Root()->GetFirstChild(); node; node = node->GetNext()) {
        const QModelIndex index = tree->DataModel()->IndexOfNode(node);
        ASSERT_TRUE(index.isValid());
        // Each node's index must map back to that same node, so rows and parents in the model
        // match the node tree.
        EXPECT_EQ(tree->DataModel()->NodeOfIndex(tree->DataModel()->index(index.row(), 0, index.parent())), node);
        // The node's text is checked against the row at its RecordIndex, so record indexes must be
        // current after rows shift.
        EXPECT_EQ(node->Texts(tree->Columns(0)),
                  data->RowText(node->RecordIndex(), data->FieldByName(QStringLiteral("C_Subject"))->Index()));
    }
    // Nodes that were expanded and still have children stay expanded.
    for (int id : {1, 2, 4}) {
        // A node may be gone (deleted or rekeyed) or may have lost its children; such nodes are
        // skipped.
        if (TcxTreeListNode *node = tree->FindNodeByKeyValue(id); node && node->HasChildren()) {
            EXPECT_TRUE(node->Expanded()) << id;
        }
    }
    EXPECT_EQ(TTaskTree::Id(tree->FocusedNode()), 2);
    ASSERT_EQ(tree->SelectionCount(), 1);
    EXPECT_EQ(TTaskTree::Id(tree->Selections(0)), 2);
    tree->SetDataSource(nullptr);
}

// ParentsInACircle: setting 1's parent to 3 leaves the shape unchanged. RepeatedKeyInserted: the
// second 4 becomes a leaf under 1 while the first keeps 5 and 6. KeyChanged: renaming 4 to 40
// sends 5 and 6 to the top.
const TRowChangeCase kRowChangeCases[] = {
    {"InsertedBeforeAParent", false, [](TDataSet &D) { ASSERT_TRUE(D.Locate(QStringLiteral("C_ID"), 4)); AddRow(D, 8, 4, 5, false); },
     "1(2(3)) 4(8 5 6) 7", true},
    {"AppendedUnderADeepNode", false, [](TDataSet &D) { AddRow(D, 9, 2, 0, true); }, "1(2(3 9)) 4(5 6) 7", true},
    {"AppendedAtTheTop", false, [](TDataSet &D) { AddRow(D, 9, Variant(), 0, true); }, "1(2(3)) 4(5 6) 7 9", true},
    {"LeafDeleted", false, [](TDataSet &D) { ASSERT_TRUE(D.Locate(QStringLiteral("C_ID"), 5)); D.Delete(); },
     "1(2(3)) 4(6) 7", true},
    {"ParentDeletedItsChildrenGoToTheTop", false,
     [](TDataSet &D) { ASSERT_TRUE(D.Locate(QStringLiteral("C_ID"), 4)); D.Delete(); }, "1(2(3)) 5 6 7", false},
    {"MovedUnderAnotherParent", false, [](TDataSet &D) { SetField(D, 7, "C_ParentID", 1); }, "1(2(3) 7) 4(5 6)", true},
    {"SubtreeMovedToTheTop", false, [](TDataSet &D) { SetField(D, 2, "C_ParentID", Variant()); }, "1 2(3) 4(5 6) 7", true},
    {"ParentsInACircle", false, [](TDataSet &D) { SetField(D, 1, "C_ParentID", 3); }, "1(2(3)) 4(5 6) 7", true},
    {"RepeatedKeyInserted", false, [](TDataSet &D) { AddRow(D, 4, 1, 0, true); }, "1(2(3) 4) 4(5 6) 7", false},
    {"MissingParentInsertedLater", false,
     [](TDataSet &D) {
         // Row 10 first stands at the top because 99 does not exist yet; adding 99 next must move
         // 10 under it, which is shown as "99(10)".
         AddRow(D, 10, 99, 0, true);
         AddRow(D, 99, Variant(), 0, true);
     },
     "1(2(3)) 4(5 6) 7 99(10)", false},
    {"KeyChanged", false, [](TDataSet &D) { SetField(D, 4, "C_ID", 40); }, "1(2(3)) 40 5 6 7", false},
    {"SortedRowsMove", false,
     [](TDataSet &D) {
         // With the data set sorted by subject, renaming 6 and 7 to "Aaa" and "Abc" moves their
         // rows. The expected shape puts 7 first and 6 before 5.
         D.SetSortFieldNames(QStringLiteral("C_Subject"));
         SetField(D, 6, "C_Subject", QStringLiteral("Aaa"));
         SetField(D, 7, "C_Subject", QStringLiteral("Abc"));
     },
     "7 4(6 5) 1(2(3))", false},
    {"OwnOrderMovesUp", true, [](TDataSet &D) { SetField(D, 7, "C_Priority", 0); }, "7 4(6 5) 1(2(3))", true},
    {"OwnOrderMovesDownAmongChildren", true, [](TDataSet &D) { SetField(D, 6, "C_Priority", 9); }, "4(5 6) 1(2(3)) 7", true},
    {"OwnOrderTieKeepsDataSetOrder", true, [](TDataSet &D) { SetField(D, 7, "C_Priority", 1); }, "4(6 5) 7 1(2(3))", true},
    {"OwnOrderInsertedInItsPlace", true, [](TDataSet &D) { AddRow(D, 8, Variant(), 2, true); }, "4(6 5) 1(2(3)) 8 7", true},
    {"OwnOrderValueUnchanged", true, [](TDataSet &D) { SetField(D, 1, "C_Subject", QStringLiteral("Planning")); },
     "4(6 5) 1(2(3)) 7", true},
};

// Each test takes its name from the case's Name, so every name must be a valid gtest name; each
// one here is letters only.
INSTANTIATE_TEST_SUITE_P(Cases, TreeListRowChanges, ::testing::ValuesIn(kRowChangeCases),
                         [](const ::testing::TestParamInfo<TRowChangeCase> &AInfo) { return std::string(AInfo.param.Name); });

TEST(TreeListRowChangesQuiet, ABegunOrUndoneRowLeavesTheNodesInPlace)
{
    TTaskTree tree;
    QSignalSpy resets(tree.Tree.DataModel(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy layouts(tree.Tree.DataModel(), &QAbstractItemModel::layoutAboutToBeChanged);
    TcxTreeListNode *draft = tree.Node(2);
    // An append that is cancelled, then a post that changes only the subject, must neither reset
    // nor relayout the model, and node 2 must stay the same object.
    tree.Data->Append();
    tree.Data->Cancel();
    tree.Data->Edit();
    tree.Data->FieldByName(QStringLiteral("C_Subject"))->SetValue(QStringLiteral("Drafting"));
    tree.Data->Post();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_EQ(tree.Node(2), draft);   // the same node, not a new one
    EXPECT_EQ(tree.Shape(), QStringLiteral("1(2(3)) 4(5 6) 7"));
}

} // namespace TreeListRowChangeTest
