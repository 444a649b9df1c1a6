// The grid utilities between a table view and a tree list: the columns
// copied into a tree list, the layout and captions kept in step both ways,
// node IDs, ancestors and the restored selection.
#include "platform/core/NullValues.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/grid/KwCxTreeListWrapper.h"
#include "tests/platform/treelist/TreeListTestTasks.h"

#include <gtest/gtest.h>

namespace KwCxGridUtilsTreeTest {

// A table view "grdListMainView" with five columns of different kinds, and
// an empty tree list "tlList".
//   Icon        no caption, not offered in trees, not editable
//   C_Subject   "Subject", sorted ascending
//   C_Priority  no caption of its own (an alternate one only)
//   C_Notes     "Notes", hidden
//   C_Secret    "Secret", kept from the user's column lists (Hidden)
struct TTableAndTree
{
    // Members are built in declaration order, so Grid exists before View is created with it, and
    // both exist before the constructor body hands View to a level.
    TcxGrid Grid;
    TcxGridTableView *View = new TcxGridTableView(&Grid, QStringLiteral("grdListMainView"));
    // The tree list has no parent widget and starts with no columns; each test fills it with
    // CopyFieldsFromTableViewToTreeList.
    TcxTreeList Tree{nullptr, QStringLiteral("tlList")};

    TTableAndTree()
    {
        Grid.CreateLevel(QStringLiteral("grdListMainLevel"))->SetGridView(View);
        // The wrapper holds the per-column settings that plain column properties lack: here,
        // whether Icon is offered in trees and the alternate caption of C_Priority.
        TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(View);
        // Every column is named view name plus key, the form Item looks up and the form the copy
        // turns into "tlList" plus key. The field name equals the key except for Icon, whose field
        // is C_ID. The Icon case in the first test therefore shows that Column("Icon") finds the
        // tree column by the key, not by the field name.
        const auto add = [this](const char *AKey, const char *ACaption, int AWidth) {
            TcxGridColumn *column = View->CreateColumn(QStringLiteral("grdListMainView") + QLatin1String(AKey));
            column->SetFieldName(QLatin1String(AKey) == QLatin1String("Icon") ? QStringLiteral("C_ID")
                                                                               : QLatin1String(AKey));
            column->SetCaption(QLatin1String(ACaption));
            column->SetWidth(AWidth);
            return column;
        };
        // Icon is not offered in trees and not editable, so the tree is expected to show it hidden
        // and read-only, with a single space as its caption.
        TcxGridColumn *icon = add("Icon", "", 22);
        wrapper->SetAvailableInTreeList(icon, false);
        icon->Options()->SetEditing(false);
        add("C_Subject", "Subject", 200)->SetSortOrder(TcxDataSortOrder::soAscending);
        // C_Priority has only an alternate caption; the tree is expected to show a single space
        // for it, not the alternate caption.
        TcxGridColumn *priority = add("C_Priority", "", 40);
        wrapper->SetKwAlternateCaption(priority, QStringLiteral("Priority"));
        // Giving the item edit properties of its own makes the copy hand the tree column a
        // separate object of the same class.
        priority->SetProperties(std::make_unique<TcxImageComboBoxProperties>());
        // C_Notes is turned off with SetVisible and C_Secret with SetHidden. Both end up invisible
        // in the tree, but only C_Secret is flagged VisibleInTableView.
        add("C_Notes", "Notes", 120)->SetVisible(false);
        add("C_Secret", "Secret", 90)->SetHidden(true);
    }

    // Looks the table item up by its full name, view name plus key.
    TcxCustomGridTableItem *Item(const char *AKey) const
    {
        return View->FindItemByName(QStringLiteral("grdListMainView") + QLatin1String(AKey));
    }
    TcxTreeListColumn *Column(const char *AKey) const
    {
        return TkwCxGridUtils::GetColumnByFieldName(&Tree, QLatin1String(AKey));
    }
    // Reads the flag the tree list wrapper keeps per column; the layout sync back to the table
    // view leaves the flagged columns visible there.
    bool VisibleInTableView(const char *AKey)
    {
        return TkwCxGridManager::GetTreeListWrapper(&Tree)->GetVisibleInTableView(Column(AKey));
    }
};

TEST(KwCxGridUtilsTreeTest, ATableViewCopiedIntoATreeListGivesOneColumnPerItem)
{
    TTableAndTree t;
    // The tree starts empty, so this copy creates all five columns.
    TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(t.View, &t.Tree);
    ASSERT_EQ(t.Tree.ColumnCount(), 5);

    struct TCase
    {
        const char *Key;
        const char *Caption;
        int Width;
        bool Visible;
        bool VisibleInTableView;
        bool ReadOnly;
        const char *FieldName;
    };
    // An empty caption arrives as a single space. VisibleInTableView is true only for Icon and
    // C_Secret, the two columns the tree hides for its own reasons, and ReadOnly is true only for
    // Icon, whose editing is off.
    for (const TCase &c : {TCase{"Icon", " ", 22, false, true, true, "C_ID"},
                           TCase{"C_Subject", "Subject", 200, true, false, false, "C_Subject"},
                           TCase{"C_Priority", " ", 40, true, false, false, "C_Priority"},
                           TCase{"C_Notes", "Notes", 120, false, false, false, "C_Notes"},
                           TCase{"C_Secret", "Secret", 90, false, true, false, "C_Secret"}}) {
        TcxTreeListColumn *column = t.Column(c.Key);
        ASSERT_NE(column, nullptr) << c.Key;
        EXPECT_EQ(column->Name(), QStringLiteral("tlList") + QLatin1String(c.Key));
        EXPECT_EQ(column->Caption(), QLatin1String(c.Caption)) << c.Key;
        EXPECT_EQ(column->Width(), c.Width) << c.Key;
        EXPECT_EQ(column->Visible(), c.Visible) << c.Key;
        EXPECT_EQ(t.VisibleInTableView(c.Key), c.VisibleInTableView) << c.Key;
        EXPECT_EQ(column->ReadOnly(), c.ReadOnly) << c.Key;
        EXPECT_EQ(column->FieldName(), QLatin1String(c.FieldName)) << c.Key;
    }
    // The table's one sorted column, C_Subject, becomes the tree's only sorted column and keeps
    // its ascending order.
    ASSERT_EQ(t.Tree.SortedColumnCount(), 1);
    EXPECT_EQ(t.Tree.SortedColumns(0), t.Column("C_Subject"));
    EXPECT_EQ(t.Column("C_Subject")->SortOrder(), TcxDataSortOrder::soAscending);

    // How a value shows is copied, not shared.
    auto *priority = qobject_cast<TcxImageComboBoxProperties *>(t.Column("C_Priority")->Properties());
    // The tree column gets an object of the same class as the item's properties, but not the same
    // pointer.
    ASSERT_NE(priority, nullptr);
    EXPECT_NE(priority, t.Item("C_Priority")->Properties());
    // A column with no properties of its own in the table view gets none in the tree.
    EXPECT_EQ(t.Column("C_Subject")->Properties(), nullptr);

    // A second copy reuses the columns.
    TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(t.View, &t.Tree);
    // The count is still five: the second copy finds the existing columns by key instead of adding
    // another set.
    EXPECT_EQ(t.Tree.ColumnCount(), 5);
}

TEST(KwCxGridUtilsTreeTest, TheTreesLayoutGoesBackToTheTableViewByKey)
{
    TTableAndTree t;
    TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(t.View, &t.Tree);
    // These changes are made in the tree only: a width, two visibilities, a position, and the sort
    // replaced by a descending one on C_Priority.
    t.Column("C_Subject")->SetWidth(250);
    t.Column("C_Priority")->SetVisible(false);
    t.Column("C_Notes")->SetVisible(true);
    t.Column("C_Notes")->SetPosition(0);
    t.Tree.ClearSorting();
    t.Column("C_Priority")->SetSortOrder(TcxDataSortOrder::soDescending);

    // Each tree column is matched to its table item by key and passes on its width, visibility,
    // index and sort.
    TkwCxGridUtils::SyncLayoutFromTreeListToTableView(&t.Tree, t.View);
    EXPECT_EQ(t.Item("C_Subject")->Width(), 250);
    EXPECT_FALSE(t.Item("C_Priority")->Visible());
    EXPECT_TRUE(t.Item("C_Notes")->Visible());
    EXPECT_EQ(t.Item("C_Notes")->Index(), 0);
    // Hidden in the tree only because the tree does not offer them.
    EXPECT_TRUE(t.Item("Icon")->Visible());
    EXPECT_TRUE(t.Item("C_Secret")->Visible());
    // The sort is replaced, not merged: C_Subject's ascending sort, cleared in the tree, is gone
    // from the table too.
    ASSERT_EQ(t.View->SortedItemCount(), 1);
    EXPECT_EQ(t.View->SortedItems().first(), t.Item("C_Priority"));
    EXPECT_EQ(t.Item("C_Priority")->SortOrder(), TcxDataSortOrder::soDescending);

    // An empty tree list leaves the table view alone.
    TcxTreeList empty(nullptr, QStringLiteral("tlEmpty"));
    // An empty tree has no columns to match, so nothing is written and the width and sort set
    // above survive.
    TkwCxGridUtils::SyncLayoutFromTreeListToTableView(&empty, t.View);
    EXPECT_EQ(t.Item("C_Subject")->Width(), 250);
    EXPECT_EQ(t.View->SortedItemCount(), 1);
}

TEST(KwCxGridUtilsTreeTest, TheTableViewsLayoutAndCaptionsGoToTheTreeByKey)
{
    TTableAndTree t;
    TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(t.View, &t.Tree);
    // This time the changes are made in the table view: a width, Icon hidden, C_Notes shown and
    // moved first, and the sort moved to C_Notes.
    t.Item("C_Subject")->SetWidth(111);
    t.Item("Icon")->SetVisible(false);
    t.Item("C_Notes")->SetVisible(true);
    t.Item("C_Notes")->SetIndex(0);
    t.View->ClearSorting();
    t.Item("C_Notes")->SetSortOrder(TcxDataSortOrder::soDescending);

    TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(t.View, &t.Tree);
    EXPECT_EQ(t.Column("C_Subject")->Width(), 111);
    EXPECT_FALSE(t.Column("Icon")->Visible());
    EXPECT_FALSE(t.VisibleInTableView("Icon")) << "the item's new visibility is kept for the way back";
    EXPECT_TRUE(t.Column("C_Notes")->Visible());
    // For every item the key is cut from its name, and its tree column must sit at the item's
    // index, so the whole order is copied, not only the moved column.
    for (int i = 0; i < t.View->ItemCount(); ++i)
        EXPECT_EQ(t.Column(qPrintable(TkwCxGridUtils::ExtractFieldNameInColumnName(t.View, t.View->Items(i)->Name())))
                      ->Position(),
                  i);
    ASSERT_EQ(t.Tree.SortedColumnCount(), 1);
    EXPECT_EQ(t.Tree.SortedColumns(0), t.Column("C_Notes"));

    // Caption sync after the layout: a new caption goes across as it is, and an emptied one
    // becomes a single space, the same rule as in the first copy.
    t.Item("C_Subject")->SetCaption(QStringLiteral("Sujet"));
    t.Item("C_Notes")->SetCaption(QString());
    TkwCxGridUtils::SyncCaptionsFromTableViewToTreeList(t.View, &t.Tree);
    EXPECT_EQ(t.Column("C_Subject")->Caption(), QStringLiteral("Sujet"));
    EXPECT_EQ(t.Column("C_Notes")->Caption(), QStringLiteral(" "));
}

TEST(KwCxGridUtilsTreeTest, NodeIDsAncestorsAndTheRestoredSelection)
{
    using namespace TreeListTestTasks;
    TTaskTree t;
    // Multi-select lets the restored selection hold two nodes.
    t.Tree.SetMultiSelect(true);
    t.Tree.FullExpand();

    // The root and a null node both give NullID; a real node gives its record ID.
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(t.Tree.Root()), NullID);
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(nullptr), NullID);
    EXPECT_EQ(TkwCxGridUtils::GetRecordIDOfNode(t.Node(5)), 5);

    struct TCase
    {
        int Ancestor;
        int Node;
        bool Expected;
    };
    // A node is never its own ancestor, and the relation runs one way only: 1 and 2 lie above 3
    // but 3 is not above 1, and 4 lies above 6 but not above 3.
    for (const TCase &c : {TCase{1, 3, true}, TCase{2, 3, true}, TCase{3, 1, false}, TCase{1, 1, false},
                           TCase{4, 3, false}, TCase{4, 6, true}})
        EXPECT_EQ(TkwCxGridUtils::IsAncestorNode(t.Node(c.Ancestor), t.Node(c.Node)), c.Expected)
            << c.Ancestor << " above " << c.Node;
    EXPECT_FALSE(TkwCxGridUtils::IsAncestorNode(nullptr, t.Node(3)));

    // Counts selection events, to show that RestoreSelection keeps them from firing while it
    // works.
    int selectionEvents = 0;
    t.Tree.OnSelectionChanged = [&selectionEvents](TcxTreeList *) { ++selectionEvents; };
    // Node 7 is selected first; the expected result {3, 5} shows that the restore drops it rather
    // than adding to it.
    t.Tree.SetNodeSelected(t.Node(7), true);
    const int before = selectionEvents;
    TkwCxGridUtils::RestoreSelection(&t.Tree, {3, 99, 5});
    EXPECT_EQ(t.SelectedIds(), (QList<int>{3, 5})) << "an ID without a node is skipped";
    EXPECT_EQ(selectionEvents, before) << "no selection event meanwhile";
    ASSERT_TRUE(t.Tree.OnSelectionChanged) << "the event is put back";
    // Selecting after the restore must fire the handler again, which shows it was attached again.
    t.Tree.SetNodeSelected(t.Node(6), true);
    EXPECT_GT(selectionEvents, before);
}

} // namespace KwCxGridUtilsTreeTest
