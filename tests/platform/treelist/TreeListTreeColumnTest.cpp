// The tree (indent, expand buttons, check boxes) is drawn in the first
// shown column, whichever column that is.
#include "tests/platform/treelist/TreeListTestTasks.h"

#include "platform/treelist/TreeListDataModel.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <gtest/gtest.h>

using namespace TreeListTestTasks;

TEST(TreeListTreeColumnTest, TheTreeFollowsTheFirstShownColumn)
{
    TTaskTree t;
    t.Tree.SetCheckBoxes(true);
    t.Tree.FullExpand();
    TcxTreeListDataModel *model = t.Tree.DataModel();
    TcxTreeListNode *review = t.Node(3);
    const auto checkable = [&](const TcxTreeListColumn *AColumn) {
        return model->flags(model->IndexOfNode(review, AColumn->ItemIndex())).testFlag(Qt::ItemIsUserCheckable);
    };
    EXPECT_EQ(t.Tree.TreeColumn(), t.Column("C_Subject")->ItemIndex());

    // The first column hidden: the next one shows the tree.
    t.Column("C_Subject")->SetVisible(false);
    EXPECT_EQ(t.Tree.TreeColumn(), t.Column("C_Priority")->ItemIndex());
    EXPECT_TRUE(checkable(t.Column("C_Priority")));
    EXPECT_FALSE(checkable(t.Column("C_Subject")));
    QApplication::processEvents();
    EXPECT_FALSE(t.Tree.NodeLineRect(review).isEmpty()) << "a node's line is found through a shown column";
    EXPECT_EQ(t.Tree.NodeAt(QPoint(5, t.Tree.NodeLineRect(review).center().y())), review);

    // Moved to the front: the tree moves with it.
    t.Column("C_ID")->SetPosition(0);
    EXPECT_EQ(t.Tree.TreeColumn(), t.Column("C_ID")->ItemIndex());
    EXPECT_TRUE(checkable(t.Column("C_ID")));

    t.Column("C_Subject")->SetVisible(true);
    t.Column("C_Subject")->SetPosition(0);
    EXPECT_EQ(t.Tree.TreeColumn(), t.Column("C_Subject")->ItemIndex());
}
