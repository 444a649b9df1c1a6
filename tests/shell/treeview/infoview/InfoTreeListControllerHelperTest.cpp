// The list controller's tree helper over a real task list: its answers
// about the focus and the selection, which tree commands it offers, and
// the commands themselves in an unsorted and a sorted tree.
#include "tests/shell/treeview/infoview/TreeViewTestPage.h"

#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "shell/infoview/InfoTreeListControllerHelper.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"

namespace TreeViewTest {

class InfoTreeListControllerHelperTest : public TreeViewFileTest
{
protected:
    // Clears the selection, focuses the first subject and selects all of them in the given order;
    // the selection-order check on the IDs relies on that order.
    void Select(TTaskListTree &AList, std::initializer_list<const char *> ASubjects)
    {
        AList.Tree.ClearSelection();
        bool first = true;
        for (const char *subject : ASubjects) {
            TcxTreeListNode *node = AList.Tree.FindNodeByKeyValue(Ids.value(QLatin1String(subject)));
            ASSERT_NE(node, nullptr) << subject;
            if (first)
                AList.Tree.SetFocusedNode(node);
            AList.Tree.SetNodeSelected(node, true);
            first = false;
        }
    }
    QList<int> IDs(std::initializer_list<const char *> ASubjects) const
    {
        QList<int> ids;
        for (const char *subject : ASubjects)
            ids.append(Ids.value(QLatin1String(subject)));
        return ids;
    }
    // Reads the stored C_Order as text, so a command that only changes the parent can be shown to
    // leave the order alone.
    static QString Order(int AID)
    {
        return Scalar(QStringLiteral("SELECT C_Order FROM T_Task WHERE C_ID = %1").arg(AID)).toString();
    }
};

TEST_F(InfoTreeListControllerHelperTest, WithoutADataSetNothingIsFocusedSelectedOrOffered)
{
    NewProject();
    TTaskListTree list;
    Select(list, {"Build"});
    // This helper is given only the tree: although Build is focused and selected there, every
    // answer is empty or false until a data set is set.
    TInfoTreeListControllerHelper helper(&list.Tree);
    EXPECT_FALSE(helper.HasFocusedRecord());
    EXPECT_FALSE(helper.HasSelectedRecord());
    EXPECT_EQ(helper.GetSelectedRecordCount(), 0);
    EXPECT_TRUE(helper.GetSelectedRecordIDs().isEmpty());
    EXPECT_TRUE(helper.GetSelectedRecordIDsForDelete().isEmpty());
    EXPECT_FALSE(helper.SelectedFocusedRecordOnly());
    EXPECT_FALSE(helper.CanIndent());
    EXPECT_FALSE(helper.CanInsertChildInfo());
    EXPECT_FALSE(helper.SupportsMultiSelect());
    EXPECT_EQ(helper.GetRowCount(), 0);

    // With the data set, the single selected Build counts as the focused record alone, and all
    // seven rows are counted.
    helper.SetInfoViewDataSet(list.List.get());
    EXPECT_TRUE(helper.SelectedFocusedRecordOnly());
    EXPECT_EQ(helper.GetRowCount(), 7);
}

TEST_F(InfoTreeListControllerHelperTest, TheSelectionIsAnsweredFromTheTree)
{
    NewProject();
    TTaskListTree list;
    TInfoViewController controller(list.List.get());
    controller.SetTreeList(&list.Tree);
    // SetTreeList is what puts the tree helper behind the controller.
    ASSERT_NE(dynamic_cast<TInfoTreeListControllerHelper *>(controller.Helper().get()), nullptr);

    // Review is focused because it comes first, and Plan and Roof are added to the selection.
    Select(list, {"Review", "Plan", "Roof"});
    EXPECT_TRUE(controller.HasFocusedRecord());
    EXPECT_EQ(controller.GetSelectedRecordCount(), 3);
    EXPECT_EQ(controller.GetSelectedRecordIDs(), IDs({"Review", "Plan", "Roof"})) << "in selection order";
    // Review is left out of the IDs for delete because its ancestor Plan is selected too and takes
    // it along.
    EXPECT_EQ(controller.GetSelectedRecordIDsForDelete(), IDs({"Plan", "Roof"})) << "Review goes with Plan";
    EXPECT_TRUE(controller.FocusedRecordSelected());
    EXPECT_FALSE(controller.SelectedFocusedRecordOnly());
    EXPECT_EQ(controller.GetValueOfSelectedRecord(QStringLiteral("C_Subject")).toString(), QStringLiteral("Review"));
    // C_Comment has no column in the tree, so its value is null.
    EXPECT_TRUE(controller.GetValueOfSelectedRecord(QStringLiteral("C_Comment")).isNull()) << "no column";
    EXPECT_TRUE(controller.SupportsMultiSelect());

    // Keeps only the focused Review selected.
    controller.OnlySelectFocusedRecord();
    EXPECT_EQ(controller.GetSelectedRecordIDs(), IDs({"Review"}));
    EXPECT_TRUE(controller.SelectedFocusedRecordOnly());
    EXPECT_EQ(controller.FocusedInfoObject()->GetKey(), Ids.value(QStringLiteral("Review")));

    list.Tree.FullCollapse();
    // FullCollapse hides nodes without removing them from the count.
    EXPECT_EQ(controller.GetRowCount(), 7) << "collapsed nodes count too";

    // The sort info is read from the tree's sorted columns, in the order their sorts were set:
    // C_Priority first, then C_Subject.
    TDataSetSortInfo sort;
    controller.GetSortInfo(sort);
    EXPECT_EQ(sort.FieldCount(), 0);
    list.Tree.ColumnByName(QStringLiteral("tlListC_Priority"))->SetSortOrder(TcxDataSortOrder::soDescending);
    list.Tree.ColumnByName(QStringLiteral("tlListC_Subject"))->SetSortOrder(TcxDataSortOrder::soAscending);
    controller.GetSortInfo(sort);
    ASSERT_EQ(sort.FieldCount(), 2);
    EXPECT_EQ(sort.GetFieldName(0), QStringLiteral("C_Priority"));
    EXPECT_EQ(sort.GetSortDirection(0), sdDescending);
    EXPECT_EQ(sort.GetFieldName(1), QStringLiteral("C_Subject"));
    EXPECT_EQ(sort.GetSortDirection(1), sdAscending);
}

TEST_F(InfoTreeListControllerHelperTest, TheTreeCommandsAreOfferedByTheNodesNeighbours)
{
    NewProject();
    TTaskListTree list;
    TInfoViewController controller(list.List.get());
    controller.SetTreeList(&list.Tree);

    struct TCase
    {
        const char *Subject;
        bool Indent;
        bool Outdent;
        bool Up;
        bool Down;
    };
    // The stored shape is Plan with Draft and Draft's child Review, then Build with Frame and
    // Roof, then Ship. Indent and MoveUp need a previous sibling, Outdent needs a parent and
    // MoveDown a next sibling, so Roof can indent under Frame, move up and outdent, but cannot
    // move down.
    for (const TCase &c : {TCase{"Plan", false, false, false, true}, TCase{"Build", true, false, true, true},
                           TCase{"Ship", true, false, true, false}, TCase{"Draft", false, true, false, false},
                           TCase{"Frame", false, true, false, true}, TCase{"Roof", true, true, true, false}}) {
        Select(list, {c.Subject});
        // Inserting a child or a sibling is offered for any single task selected in this list.
        EXPECT_TRUE(controller.CanInsertChildInfo()) << c.Subject;
        EXPECT_TRUE(controller.CanInsertSameLevelInfo()) << c.Subject;
        EXPECT_EQ(controller.CanIndent(), c.Indent) << c.Subject;
        EXPECT_EQ(controller.CanOutdent(), c.Outdent) << c.Subject;
        EXPECT_EQ(controller.CanMoveUp(), c.Up) << c.Subject;
        EXPECT_EQ(controller.CanMoveDown(), c.Down) << c.Subject;
    }

    // Two nodes selected: nothing.
    Select(list, {"Roof", "Ship"});
    EXPECT_FALSE(controller.CanInsertChildInfo());
    EXPECT_FALSE(controller.CanIndent() || controller.CanOutdent() || controller.CanMoveUp() || controller.CanMoveDown());

    // The recycle bin: nothing.
    for (const char *subject : {"Roof", "Frame"}) {
        // Roof and Frame are deleted so that the list built with true, which holds deleted tasks,
        // has Roof to select.
        auto task = TDomainObject::New<TTask>(Ids.value(QLatin1String(subject)));
        task->Delete();
    }
    TTaskListTree bin(true);
    TInfoViewController binController(bin.List.get());
    binController.SetTreeList(&bin.Tree);
    Select(bin, {"Roof"});
    ASSERT_TRUE(binController.HasSelectedRecord());
    EXPECT_FALSE(binController.CanInsertChildInfo());
    EXPECT_FALSE(binController.CanIndent() || binController.CanOutdent() || binController.CanMoveUp()
                 || binController.CanMoveDown());
}

TEST_F(InfoTreeListControllerHelperTest, IndentOutdentAndMovesPlaceTheNodeByTheStoredOrder)
{
    NewProject();
    TTaskListTree list;
    TInfoViewController controller(list.List.get());
    controller.SetTreeList(&list.Tree);
    // Expands before reading the shape, so the children of collapsed nodes are listed too.
    const auto shape = [&list] {
        list.Tree.FullExpand();
        return Shape(&list.Tree);
    };

    struct TStep
    {
        const char *Subject;
        void (TInfoViewController::*Command)();
        const char *Parent;
        QStringList Expected;
    };
    // The steps build on each other, each starting from the shape the last one left. MoveDown and
    // MoveUp move a node together with its whole subtree past its sibling, as Plan passing Build
    // with Draft and Review shows.
    const TStep steps[] = {
        // After the previous sibling's last child.
        {"Build", &TInfoViewController::Indent, "Plan",
         {"Plan", "  Draft", "    Review", "  Build", "    Frame", "    Roof", "Ship"}},
        // The last child goes directly after its former parent.
        {"Build", &TInfoViewController::Outdent, nullptr,
         {"Plan", "  Draft", "    Review", "Build", "  Frame", "  Roof", "Ship"}},
        // Not the last child: before the parent's next sibling.
        {"Frame", &TInfoViewController::Outdent, nullptr,
         {"Plan", "  Draft", "    Review", "Build", "  Roof", "Frame", "Ship"}},
        {"Plan", &TInfoViewController::MoveDown, nullptr,
         {"Build", "  Roof", "Plan", "  Draft", "    Review", "Frame", "Ship"}},
        {"Ship", &TInfoViewController::MoveUp, nullptr,
         {"Build", "  Roof", "Plan", "  Draft", "    Review", "Ship", "Frame"}},
        {"Review", &TInfoViewController::Outdent, "Plan",
         {"Build", "  Roof", "Plan", "  Draft", "  Review", "Ship", "Frame"}},
    };
    for (const TStep &step : steps) {
        Select(list, {step.Subject});
        (controller.*step.Command)();
        // The shape shows the tree and StoredParent shows the file; a top-level task must store
        // NullID as its parent.
        EXPECT_EQ(shape(), step.Expected) << step.Subject;
        EXPECT_EQ(StoredParent(Ids.value(QLatin1String(step.Subject))),
                  step.Parent ? Ids.value(QLatin1String(step.Parent)) : NullID)
            << step.Subject;
    }
}

TEST_F(InfoTreeListControllerHelperTest, InASortedTreeIndentAndOutdentChangeOnlyTheParent)
{
    NewProject();
    TTaskListTree list;
    TInfoViewController controller(list.List.get());
    controller.SetTreeList(&list.Tree);
    // Sorting by subject makes the shown order differ from the stored one, so here Indent and
    // Outdent must keep C_Order and set only the parent.
    list.Tree.ColumnByName(QStringLiteral("tlListC_Subject"))->SetSortOrder(TcxDataSortOrder::soAscending);
    const int ship = Ids.value(QStringLiteral("Ship"));
    const int review = Ids.value(QStringLiteral("Review"));
    const QString shipOrder = Order(ship);
    const QString reviewOrder = Order(review);

    // Sorted: Build, Plan, Ship; Ship's previous sibling is Plan.
    Select(list, {"Ship"});
    // Ship goes under Plan, its previous sibling in sorted order, and its stored order is
    // unchanged.
    controller.Indent();
    EXPECT_EQ(StoredParent(ship), Ids.value(QStringLiteral("Plan")));
    EXPECT_EQ(Order(ship), shipOrder);

    Select(list, {"Review"});
    // Review leaves Draft for Draft's parent, Plan, again with its order unchanged.
    controller.Outdent();
    EXPECT_EQ(StoredParent(review), Ids.value(QStringLiteral("Plan")));
    EXPECT_EQ(Order(review), reviewOrder);
}

TEST_F(InfoTreeListControllerHelperTest, AMoveNextToATaskThatIsGoneRaisesAndChangesNothing)
{
    NewProject();
    TTaskListTree list;
    TInfoViewController controller(list.List.get());
    controller.SetTreeList(&list.Tree);
    Select(list, {"Roof"});
    // Roof's order is taken before Frame, its previous sibling, is removed from the file.
    const QString roofOrder = Order(Ids.value(QStringLiteral("Roof")));
    // Gone from the file behind the list's back (a single-user file has no
    // other users to tell of it).
    Exec(QStringLiteral("DELETE FROM T_Task WHERE C_ID = %1").arg(Ids.value(QStringLiteral("Frame"))));

    // MoveUp needs Frame, which no longer exists, so it throws; Roof's order and parent are then
    // checked to be untouched.
    EXPECT_ANY_THROW(controller.MoveUp());
    EXPECT_EQ(Order(Ids.value(QStringLiteral("Roof"))), roofOrder);
    EXPECT_EQ(StoredParent(Ids.value(QStringLiteral("Roof"))), Ids.value(QStringLiteral("Build")));
}

} // namespace TreeViewTest
