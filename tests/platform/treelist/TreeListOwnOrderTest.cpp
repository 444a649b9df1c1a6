// What the record pages build on: a subclass's own order of siblings, the
// pending editor value posted on demand, drags carrying the record keys and
// the pop-up menu.
#include "TreeListTestTasks.h"

#include "platform/treelist/TreeListDataModel.h"

#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using TreeListTestTasks::TTaskTree;

namespace TreeListOwnOrderTest {

// Keeps siblings by the numeric priority, as a stored order field would.
class TPriorityOrderedTree : public TcxTreeList
{
public:
    using TcxTreeList::TcxTreeList;
    bool Own = true;
    // Own is a plain public field, so the test can turn the own order off while running. When it
    // is false the tree uses the data set's order again, which is what the last check of the first
    // test expects.
    bool HasOwnNodeOrder() const override { return Own; }
    bool NodeBefore(const TcxTreeListNode *A, const TcxTreeListNode *B) const override
    {
        // The priority column is looked up by field name on every comparison, so C_Priority must
        // be bound to a column. The test creates that column before it binds the source.
        TcxTreeListColumn *priority = ColumnByFieldName(QStringLiteral("C_Priority"));
        // This is a strict less-than, so two nodes with equal priority are neither before nor
        // after each other.
        return A->Values(priority).toInt() < B->Values(priority).toInt();
    }
};

TEST(TreeListOwnOrder, SiblingsFollowTheOwnOrderUnlessAColumnIsSorted)
{
    auto data = TreeListTestTasks::MakeProject();
    TDataSource source(data.get());
    TPriorityOrderedTree tree(nullptr, QStringLiteral("tlTasks"));
    tree.SetKeyField(QStringLiteral("C_ID"));
    tree.SetParentField(QStringLiteral("C_ParentID"));
    TcxTreeListColumn *subject = tree.CreateColumn(QStringLiteral("tlTasksC_Subject"));
    subject->SetFieldName(QStringLiteral("C_Subject"));
    tree.CreateColumn(QStringLiteral("tlTasksC_Priority"))->SetFieldName(QStringLiteral("C_Priority"));
    tree.SetDataSource(&source);
    // This expected shape differs from the data set order "1(2(3)) 4(5 6) 7" checked at the end,
    // so the order shown here must come from NodeBefore.
    EXPECT_EQ(TTaskTree::ShapeOf(tree.Root()), QStringLiteral("4(6 5) 1(2(3)) 7"));

    // A changed order value moves the node at once.
    ASSERT_TRUE(data->Locate(QStringLiteral("C_ID"), 7));
    data->Edit();
    data->FieldByName(QStringLiteral("C_Priority"))->SetValue(0);
    data->Post();
    // Priority 0 puts 7 first among the top nodes as soon as the row is posted, with no call to
    // RefreshNodeOrder.
    EXPECT_EQ(TTaskTree::ShapeOf(tree.Root()), QStringLiteral("7 4(6 5) 1(2(3))"));

    // A sorted column takes precedence over the own order. Ascending subjects put 4, 1, 7 at the
    // top and 5 before 6 under 4.
    subject->SetSortOrder(TcxDataSortOrder::soAscending);
    EXPECT_EQ(TTaskTree::ShapeOf(tree.Root()), QStringLiteral("4(5 6) 1(2(3)) 7"));
    subject->SetSortOrder(TcxDataSortOrder::soNone);
    tree.Own = false;
    // Own is only read when the tree compares nodes, so after changing it the tree is asked to
    // reorder.
    tree.RefreshNodeOrder();
    EXPECT_EQ(TTaskTree::ShapeOf(tree.Root()), QStringLiteral("1(2(3)) 4(5 6) 7"));
    tree.SetDataSource(nullptr);
}

TEST(TreeListOwnOrder, PostEditValueStoresOrKeepsTheEditorOpen)
{
    TTaskTree tree;
    const QModelIndex cell = tree.Tree.DataModel()->IndexOfNode(tree.Node(1), 0);
    tree.Tree.setCurrentIndex(cell);
    tree.Tree.edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(tree.Tree.indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(tree.Tree.IsEditing());

    TreeListTestTasks::TPostRefuser refuser;
    refuser.Install(*tree.Data);
    editor->setText(QStringLiteral("Plan A"));
    // The refuser makes the post fail, so the editor stays open with the typed text and the node
    // still shows the stored "Plan".
    tree.Tree.PostEditValue();
    EXPECT_TRUE(tree.Tree.IsEditing());
    EXPECT_EQ(editor->text(), QStringLiteral("Plan A"));
    EXPECT_EQ(tree.Node(1)->Texts(tree.Column("C_Subject")), QStringLiteral("Plan"));

    // Once the BeforePost handler is cleared, the next post succeeds, closes the editor and stores
    // the new subject.
    tree.Data->SetBeforePost(TDataSetNotifyEvent());
    tree.Tree.PostEditValue();
    EXPECT_FALSE(tree.Tree.IsEditing());
    EXPECT_EQ(tree.Node(1)->Texts(tree.Column("C_Subject")), QStringLiteral("Plan A"));
}

TEST(TreeListOwnOrder, DragsCarryTheKeysAndNeedTheAutomaticMode)
{
    TTaskTree tree;
    TcxTreeListDataModel *model = tree.Tree.DataModel();
    const QModelIndex roof = model->IndexOfNode(tree.Node(6), 1);
    // Drags are off by default; setting dmAutomatic turns on ItemIsDragEnabled.
    EXPECT_FALSE(model->flags(roof) & Qt::ItemIsDragEnabled);
    tree.Tree.SetDragMode(TcxDragMode::dmAutomatic);
    EXPECT_TRUE(model->flags(roof) & Qt::ItemIsDragEnabled);

    // The three indexes cover node 6 twice (columns 1 and 0) and node 2 once, with 6 listed first.
    // The expected payload is the tree's name followed by each key once, 2 before 6, one per line.
    std::unique_ptr<QMimeData> mime(model->mimeData(
        {roof, model->IndexOfNode(tree.Node(6), 0), model->IndexOfNode(tree.Node(2), 0)}));
    EXPECT_EQ(QString::fromUtf8(mime->data(QString::fromLatin1(cxGridRecordKeysMimeType))),
              QStringLiteral("tlTasks\n2\n6"));
}

TEST(TreeListOwnOrder, PopupMenuFocusesTheNodeUnderTheMouse)
{
    TTaskTree tree;
    tree.Tree.FullExpand();
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    tree.Tree.SetPopupMenu(&menu);
    const QPoint at = tree.Tree.NodeLineRect(tree.Node(5)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.Tree.viewport()->mapToGlobal(at));
    // sendEvent delivers the event at once, so the cursor has already moved to 5 when checked. The
    // menu appears later, so visibility is polled for up to ten seconds.
    QApplication::sendEvent(tree.Tree.viewport(), &event);
    EXPECT_EQ(tree.CurrentId(), 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 10000));
    // Closes the menu before it and the tree go out of scope.
    menu.close();
}

} // namespace TreeListOwnOrderTest
