// Drops onto a navigator's folder trees over a real data file: the rules for
// a folder dragged within the tree, its move, and records dragged from the
// note list (refused on the all-records node, moved, or filed as well with
// Ctrl held).
#include "tests/shell/data/navigator/InfoNavigatorFrameFixture.h"

#include "platform/grid/GridTableView.h"
#include "records/types/FolderGateway.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/navigator/DragDropManager.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "tests/support/TestText.h"

#include <QtWidgets/QAbstractItemView>

#include <algorithm>

namespace DragDropManagerTest {

// An editor entry, so that the note list lets its records be edited.
class TDragDropEditors : public IEditInfoBaseForm
{
public:
    // The registration lasts only while this object is alive, because the destructor registers
    // nullptr in its place.
    TDragDropEditors() { TService<IEditInfoBaseForm>::Register(this); }
    ~TDragDropEditors() override { TService<IEditInfoBaseForm>::Register(nullptr); }
    // Both overrides do nothing: a new record gets no form (nullptr), and an edit opens nothing,
    // so no window appears during a test.
    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int, const TInitNewInfoObjectProc &) override
    {
        return nullptr;
    }
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int, int) override {}
};

class DragDropManagerTest : public InfoNavigatorFrameFixture::InfoNavigatorFrameFixtureTest
{
protected:
    // As a fixture field it is constructed before SetUp, so the editor service is already
    // registered when the page and pane are made.
    TDragDropEditors FEditors;

    static int DefaultID() { return TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()); }

    // Sorts the keys ascending, so the result compares equal to a case's expected list whatever
    // order the note returns its folders in.
    static QList<int> FoldersOf(int ANoteKey)
    {
        QList<int> ids = TDomainObject::New<TNote>(ANoteKey)->Folders().IDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // The page shown, its row of the key focused and selected alone.
    void SelectRecord(int AKey)
    {
        // The page is sized, shown and given its pending events before its rows are read, so the
        // grid's record count is read from the page as it is displayed.
        FPage->resize(700, 500);
        FPage->show();
        QApplication::processEvents();
        TcxGridTableView *view = FPage->grdListMainView;
        // Scans every row. Only a row whose key matches gets the focus and becomes the only
        // selected row, so a missing key changes nothing, and with duplicate keys the last match
        // wins.
        for (int row = 0; row < view->RecordCount(); ++row)
            if (view->RecordKey(row).toInt() == AKey) {
                view->SetFocusedRecordIndex(row);
                view->ClearSelection();
                view->SelectRecord(row);
            }
        // Lets the focus and selection changes be handled before the caller begins a drag from the
        // grid.
        QApplication::processEvents();
    }

    // Passed as the drag source for records, where folder drags pass the folder tree itself.
    QObject *GridSource() const { return FPage->grdListMainView->Site(); }
};

TEST_F(DragDropManagerTest, FolderDragRules)
{
    // A (with Sub), B (with a folder named "a"), C, and the default folder.
    const int a = NewFolder(QStringLiteral("A"));
    const int sub = NewFolder(QStringLiteral("Sub"), a);
    const int b = NewFolder(QStringLiteral("B"));
    // A child named "a" under B clashes with A's name when case is ignored, which is why dropping
    // A onto B is refused.
    NewFolder(QStringLiteral("a"), b);
    const int c = NewFolder(QStringLiteral("C"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    struct TCase
    {
        const char *Name;
        int Dragged;
        int Target;
        bool Allowed;
    };
    // Worked cases: Sub onto A is refused because A is already its parent. A onto NullID is
    // refused because A is already top-level. Sub onto NullID or onto the default folder is
    // allowed because it moves Sub up to the top level.
    for (const TCase &t : {TCase{"the default folder is never dragged", DefaultID(), c, false},
                           TCase{"onto itself", a, a, false},
                           TCase{"onto its current parent", sub, a, false},
                           TCase{"into its own sub-tree", a, sub, false},
                           TCase{"beside a folder of the same name, case ignored", a, b, false},
                           TCase{"into another folder", a, c, true},
                           TCase{"top-level onto the all-records node", a, NullID, false},
                           TCase{"top-level onto the default folder", a, DefaultID(), false},
                           TCase{"sub-folder onto the all-records node", sub, NullID, true},
                           TCase{"sub-folder onto the default folder", sub, DefaultID(), true},
                           TCase{"sub-folder into another folder", sub, c, true}}) {
        // Selected and asserted first, so a case whose node cannot be found stops there instead of
        // checking a different drag.
        Select(t.Dragged);
        ASSERT_EQ(navigator->GetSelectedFolderID(), t.Dragged) << t.Name;
        // Passing the folder tree as the source marks this as a folder drag rather than a record
        // drag.
        EXPECT_EQ(TDragDropManager::CanDropToFolder(NoteTypeID(), t.Dragged, t.Target, navigator->tvInfoFolder),
                  t.Allowed)
            << t.Name;
    }
    // A folder tree of another record type takes none.
    Select(sub);
    // Used only as a type key that differs from the note type the tree shows.
    const int contactTypeID = NoteTypeID() + 1000;
    EXPECT_FALSE(TDragDropManager::CanDropToFolder(contactTypeID, sub, c, navigator->tvInfoFolder));
}

TEST_F(DragDropManagerTest, AFolderDroppedOnTheAllRecordsNodeMovesToTheTopLevelBeforeTheDefaultFolder)
{
    // Sorting by stored order makes the top level follow Order values, so the check below proves
    // the moved folder got its order before the default folder's.
    TFileOptions::Sole(false)->GeneralFileOptionsObj()->SetInfoFolderSortKind(NoteClass(), ifskByOrder);
    const int a = NewFolder(QStringLiteral("A"));
    const int sub = NewFolder(QStringLiteral("Sub"), a);
    NewFolder(QStringLiteral("Deeper"), sub);
    // Read after all three folders are saved and before the drop, so the drop is expected to give
    // Sub exactly this value.
    const int next = TFolderGateway::GetNextOrder();
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(sub);

    // The single top-level item of the all-records tree is the node a drop targets to mean the top
    // level.
    QTreeWidgetItem *all = navigator->tvAllInfos->topLevelItem(0);
    ASSERT_TRUE(navigator->tvInfoFolderDragOver(navigator->tvAllInfos, all, navigator->tvInfoFolder));
    // False is the Ctrl flag, so this is a plain move. Deeper goes along with Sub, which is why
    // the top level below has three items.
    navigator->tvInfoFolderDragDrop(navigator->tvAllInfos, all, navigator->tvInfoFolder, false);

    auto folder = TDomainObject::New<TFolder>(sub);
    EXPECT_EQ(folder->ParentID(), NullID);
    EXPECT_EQ(folder->Order(), next);
    QTreeWidget *tree = navigator->tvInfoFolder;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(TFolderUtils::NodeID(tree->topLevelItem(0)), a);
    EXPECT_EQ(TFolderUtils::NodeID(tree->topLevelItem(1)), sub);
    EXPECT_EQ(TFolderUtils::NodeID(tree->topLevelItem(2)), DefaultID());
    // The moved node ends up expanded and stays the selected folder.
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
    EXPECT_EQ(navigator->GetSelectedFolderID(), sub);

    // A reload places it alike.
    std::unique_ptr<TInfoNavigatorFrame> fresh(CreateForm<TInfoNavigatorFrame>());
    fresh->SetInfoTypeID(NoteTypeID());
    EXPECT_EQ(TFolderUtils::NodeID(fresh->tvInfoFolder->topLevelItem(1)), sub);
}

TEST_F(DragDropManagerTest, RecordsDroppedOnAFolderAreMovedOrFiledThereButNotOnTheAllRecordsNode)
{
    const int a = NewFolder(QStringLiteral("A"));
    const int b = NewFolder(QStringLiteral("B"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    QTreeWidget *tree = navigator->tvInfoFolder;
    QTreeWidgetItem *all = navigator->tvAllInfos->topLevelItem(0);
    struct TCase
    {
        const char *Name;
        bool MapTo;
        QList<int> Expected;
    };
    // With MapTo false the note leaves A and ends in B only. With MapTo true it keeps A and gains
    // B, giving {a, b}.
    for (const TCase &t : {TCase{"moved", false, {b}}, TCase{"filed as well with Ctrl", true, {a, b}}}) {
        // Emptying the table before each case means the page lists only this case's note.
        Exec(QStringLiteral("DELETE FROM T_Note"));
        const int key = NewNote(S(t.Name), {a});
        // Selecting A makes the page list A's notes, so SelectRecord can find the note's row.
        Select(a);
        SelectRecord(key);
        // Records cannot be dropped on the all-records node, even though the same drag onto B is
        // accepted just below.
        EXPECT_FALSE(navigator->tvInfoFolderDragOver(navigator->tvAllInfos, all, GridSource())) << t.Name;
        QTreeWidgetItem *target = TFolderUtils::FindNode(tree, b);
        ASSERT_TRUE(navigator->tvInfoFolderDragOver(tree, target, GridSource())) << t.Name;
        navigator->tvInfoFolderDragDrop(tree, target, GridSource(), t.MapTo);
        EXPECT_EQ(FoldersOf(key), t.Expected) << t.Name;
        Select(b);  // leave A, so that the next case selects it anew
    }
    // A drag from nowhere known is refused.
    QObject stranger;
    // Neither the grid site nor the folder tree, so the drop is refused although a folder drag
    // from A to B would pass.
    EXPECT_FALSE(TDragDropManager::CanDropToFolder(NoteTypeID(), a, b, &stranger));
    EXPECT_FALSE(TDragDropManager::CanDropToFolder(NoteTypeID(), a, b, nullptr));
}

} // namespace DragDropManagerTest
