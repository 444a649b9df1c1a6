// The task tree control: check images from a Boolean field, clicks on them
// reported after the mouse handling without moving the focus, siblings in
// the order column's order, and whether any node has children.
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/ImageList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "shell/tasks/KwDBTreeList.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace KwDBTreeListTest {

struct TRow
{
    int Id;
    Variant ParentId;
    const char *Subject;
    bool Completed;
    int Order;
};

// 1 Plan (done)   4 Build      7 Ship
//   2 Draft         5 Frame
std::unique_ptr<TDataSet> MakeTasks()
{
    auto ds = std::make_unique<TDataSet>();
    ds->FieldDefs().Add(QStringLiteral("C_ID"), TFieldType::ftInteger, 0, true);
    ds->FieldDefs().Add(QStringLiteral("C_ParentID"), TFieldType::ftInteger);
    ds->FieldDefs().Add(QStringLiteral("C_Subject"), TFieldType::ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("C_CompletedFlag"), TFieldType::ftBoolean);
    ds->FieldDefs().Add(QStringLiteral("C_Order"), TFieldType::ftFloat);
    ds->Open();
    ds->BeginLoad();
    const TRow rows[] = {{1, Variant(), "Plan", true, 30},
                         {2, 1, "Draft", false, 2},
                         {4, Variant(), "Build", false, 10},
                         {5, 4, "Frame", true, 1},
                         {7, Variant(), "Ship", false, 20}};
    for (const TRow &row : rows)
        ds->LoadRow({row.Id, row.ParentId, QString::fromLatin1(row.Subject), row.Completed, row.Order});
    ds->EndLoad();
    return ds;
}

struct TTreeFixture
{
    std::unique_ptr<TDataSet> Data = MakeTasks();
    TDataSource Source{Data.get()};
    TkwDBTreeList Tree{nullptr, QStringLiteral("tlList")};

    TTreeFixture()
    {
        Tree.SetKeyField(QStringLiteral("C_ID"));
        Tree.SetParentField(QStringLiteral("C_ParentID"));
        for (const char *field : {"C_Subject", "C_CompletedFlag", "C_Order"}) {
            TcxTreeListColumn *column = Tree.CreateColumn(QStringLiteral("tlList") + QLatin1String(field));
            column->SetFieldName(QLatin1String(field));
        }
        Tree.Columns(1)->SetVisible(false);
        Tree.SetDataSource(&Source);
        Tree.resize(400, 300);
    }

    TcxTreeListNode *Node(int AId) const { return Tree.FindNodeByKeyValue(AId); }

    QString TopLevelOrder() const
    {
        QStringList ids;
        for (TcxTreeListNode *node : Tree.Root()->Children())
            ids.append(node->KeyValue().toString());
        return ids.join(QLatin1Char(' '));
    }
};

TEST(KwDBTreeList, CheckImagesFollowTheCheckBoxField)
{
    TTreeFixture f;
    // No check box shown: no state image at all.
    EXPECT_EQ(f.Tree.NodeStateImageIndex(f.Node(1)), -1);
    EXPECT_EQ(f.Tree.CheckImages(), nullptr);

    // The column is looked up again once it exists.
    f.Tree.SetCheckBoxFieldName(QStringLiteral("C_Missing"));
    f.Tree.SetShowCheckBox(true);
    EXPECT_EQ(f.Tree.NodeStateImageIndex(f.Node(1)), -1);
    f.Tree.SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    ASSERT_NE(f.Tree.CheckImages(), nullptr);
    EXPECT_EQ(f.Tree.CheckImages()->objectName(), QStringLiteral("CheckImages"));
    EXPECT_EQ(f.Tree.CheckImages()->Count(), 4);

    const struct
    {
        int Id;
        int Image;
    } cases[] = {{1, 2}, {2, 0}, {4, 0}, {5, 2}, {7, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(f.Tree.NodeStateImageIndex(f.Node(c.Id)), c.Image) << "task " << c.Id;

    // A completed flag set to NULL shows the unchecked image; a change shows at once.
    ASSERT_TRUE(f.Data->Locate(QStringLiteral("C_ID"), 1));
    f.Data->Edit();
    f.Data->FieldByName(QStringLiteral("C_CompletedFlag"))->SetValue(Variant());
    f.Data->Post();
    EXPECT_EQ(f.Tree.NodeStateImageIndex(f.Node(1)), 0);
    ASSERT_TRUE(f.Data->Locate(QStringLiteral("C_ID"), 7));
    f.Data->Edit();
    f.Data->FieldByName(QStringLiteral("C_CompletedFlag"))->SetValue(true);
    f.Data->Post();
    EXPECT_EQ(f.Tree.NodeStateImageIndex(f.Node(7)), 2);

    // The checked and unchecked images differ (the style drew them).
    EXPECT_NE(f.Tree.CheckImages()->Pixmap(0).toImage(), f.Tree.CheckImages()->Pixmap(2).toImage());

    f.Tree.SetShowCheckBox(false);
    EXPECT_EQ(f.Tree.CheckImages(), nullptr);
    EXPECT_EQ(f.Tree.NodeStateImageIndex(f.Node(5)), -1);
}

TEST(KwDBTreeList, ClickOnTheCheckImageIsReportedAfterTheMouseHandlingAndKeepsTheFocus)
{
    TTreeFixture f;
    f.Tree.SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    f.Tree.SetShowCheckBox(true);
    f.Tree.FullExpand();
    f.Tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.Tree));
    f.Tree.SetFocusedNode(f.Node(4));

    QList<int> clicked;
    bool insideMouseHandling = false;
    f.Tree.OnMouseDown = [&](TkwDBTreeList *, QMouseEvent *, bool) { insideMouseHandling = clicked.isEmpty(); };
    f.Tree.OnStateClick = [&](TkwDBTreeList *ASender, int ARecordID) {
        EXPECT_EQ(ASender, &f.Tree);
        clicked.append(ARecordID);
    };

    const QRect image = f.Tree.NodeStateImageRect(f.Node(2));
    ASSERT_TRUE(image.isValid());
    QTest::mouseClick(f.Tree.viewport(), Qt::LeftButton, Qt::NoModifier, image.center());
    // Posted, not called from inside the click.
    EXPECT_TRUE(insideMouseHandling);
    EXPECT_TRUE(clicked.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(clicked, QList<int>{2});
    EXPECT_EQ(f.Tree.FocusedNode(), f.Node(4));
    EXPECT_EQ(f.Data->FieldByName(QStringLiteral("C_ID"))->AsInteger(), 4);

    // A click beside the image focuses the node and reports nothing; a
    // click with Ctrl held is not a check-box click either.
    const QRect line = f.Tree.NodeLineRect(f.Node(7));
    QTest::mouseClick(f.Tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(image.right() + 40, line.center().y()));
    EXPECT_EQ(f.Tree.FocusedNode()->KeyValue().toInt(), 7);
    QTest::mouseClick(f.Tree.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      f.Tree.NodeStateImageRect(f.Node(1)).center());
    QApplication::processEvents();
    EXPECT_EQ(clicked, QList<int>{2});
}

TEST(KwDBTreeList, SiblingsFollowTheOrderColumnWhileNoColumnIsSorted)
{
    TTreeFixture f;
    // -1 at creation: the data set's order.
    EXPECT_EQ(f.Tree.OrderColumnIndex(), -1);
    EXPECT_EQ(f.TopLevelOrder(), QStringLiteral("1 4 7"));

    f.Tree.SetOrderColumnIndex(2);
    EXPECT_EQ(f.TopLevelOrder(), QStringLiteral("4 7 1"));

    // A new order value moves the node.
    ASSERT_TRUE(f.Data->Locate(QStringLiteral("C_ID"), 1));
    f.Data->Edit();
    f.Data->FieldByName(QStringLiteral("C_Order"))->SetValue(15.5);
    f.Data->Post();
    EXPECT_EQ(f.TopLevelOrder(), QStringLiteral("4 1 7"));

    // A sorted column wins over the order column.
    f.Tree.Columns(0)->SetSortOrder(TcxDataSortOrder::soDescending);
    EXPECT_EQ(f.TopLevelOrder(), QStringLiteral("7 1 4"));
    f.Tree.ClearSorting();
    EXPECT_EQ(f.TopLevelOrder(), QStringLiteral("4 1 7"));

    // An index without a column is no order.
    f.Tree.SetOrderColumnIndex(9);
    EXPECT_EQ(f.TopLevelOrder(), QStringLiteral("1 4 7"));
}

TEST(KwDBTreeList, HasChildrenAsksEveryNode)
{
    TTreeFixture f;
    EXPECT_TRUE(f.Tree.HasChildren());
    for (int id : {2, 5}) {
        ASSERT_TRUE(f.Data->Locate(QStringLiteral("C_ID"), id));
        f.Data->Delete();
    }
    EXPECT_FALSE(f.Tree.HasChildren());
    EXPECT_EQ(f.Tree.AbsoluteCount(), 3);
}

// A task saved elsewhere while the person types into the box of its subject
// (the list then writes the save into the task's row): the typed text stays
// in the box whether the save wrote the subject or another field, and Enter
// writes it. Text typed back to what the box showed is no change: the box
// shows the saved subject.
TEST(KwDBTreeList, TextBeingTypedInABoxStaysThroughAChangeOfItsRow)
{
    const struct
    {
        const char *Name;
        bool Subject;        // the save writes the subject besides the completed flag
        const char *Typed;
        const char *Shown;   // the box after the save
    } cases[] = {
        {"the subject", true, "Build more", "Build more"},
        {"another field", false, "Build more", "Build more"},
        {"typed back, the subject", true, "Build", "Built"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeFixture f;
        f.Tree.show();
        QApplication::setActiveWindow(&f.Tree);
        const QModelIndex subject = f.Tree.DataModel()->IndexOfNode(f.Node(4), 0);
        f.Tree.setFocus();
        f.Tree.setCurrentIndex(subject);
        QTest::keyClick(&f.Tree, Qt::Key_F2);
        auto *box = qobject_cast<QLineEdit *>(f.Tree.indexWidget(subject));
        ASSERT_NE(box, nullptr) << "F2 opened no box";
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.Typed));

        ASSERT_TRUE(f.Data->Locate(QStringLiteral("C_ID"), 4));
        f.Data->Edit();
        f.Data->FieldByName(QStringLiteral("C_CompletedFlag"))->SetValue(true);
        if (c.Subject)
            f.Data->FieldByName(QStringLiteral("C_Subject"))->SetAsString(QStringLiteral("Built"));
        f.Data->Post();
        QApplication::processEvents();
        ASSERT_EQ(f.Tree.indexWidget(subject), box) << "the box closed";
        EXPECT_EQ(box->text().toStdString(), c.Shown);

        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(f.Data->Locate(QStringLiteral("C_ID"), 4));
        EXPECT_EQ(f.Data->FieldByName(QStringLiteral("C_Subject"))->AsString().toStdString(), c.Shown);
        EXPECT_TRUE(f.Data->FieldByName(QStringLiteral("C_CompletedFlag"))->AsBoolean());
    }
}

} // namespace KwDBTreeListTest
