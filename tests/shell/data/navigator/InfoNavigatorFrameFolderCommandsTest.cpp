// The folder commands of the navigator pane over a real data file: moving
// folders up and down in their stored order, deleting a folder with
// sub-folders, hiding the selected folder and switching hidden folders off,
// and moving a folder through the "Move Group" dialog.
#include "tests/shell/data/navigator/InfoNavigatorFrameFixture.h"

#include "records/types/FolderGateway.h"
#include "records/users/GeneralFileOptions.h"
#include "shell/FolderDialogs.h"
#include "shell/navigator/MoveFolderForm.h"
#include "shell/navigator/MultiTypesInfoNavigatorFrame.h"
#include "shell/Service.h"

#include <QtWidgets/QPushButton>

namespace InfoNavigatorFrameFolderCommandsTest {

// The folder dialogs of the editing layer, which this program does not link:
// the calls are counted.
class TCountedFolderDialogs : public IFolderDialogs
{
public:
    // Registration is tied to this object's lifetime, so each test that declares one has the
    // counted dialogs only within its own scope.
    TCountedFolderDialogs() { TService<IFolderDialogs>::Register(this); }
    ~TCountedFolderDialogs() override { TService<IFolderDialogs>::Register(nullptr); }
    // The comma operator counts the call and then yields false, which reports that nothing was
    // edited or deleted, so the folder stays in the store.
    bool EditFolder(int, QWidget *) override { return ++Edits, false; }
    bool QueryDeleteFolder(int, int, QWidget *) override { return ++Deletes, false; }
    int Edits = 0;
    int Deletes = 0;
};

class InfoNavigatorFolderCommandsTest : public InfoNavigatorFrameFixture::InfoNavigatorFrameFixtureTest
{
protected:
    static void SetSortKind(TInfoFolderSortKind AKind)
    {
        TFileOptions::Sole(false)->GeneralFileOptionsObj()->SetInfoFolderSortKind(NoteClass(), AKind);
    }

    // The names of one level of the tree (the top level for nullptr).
    static QStringList LevelNames(QTreeWidget *ATree, QTreeWidgetItem *AParent = nullptr)
    {
        QStringList names;
        const int count = AParent ? AParent->childCount() : ATree->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            names << (AParent ? AParent->child(i) : ATree->topLevelItem(i))->text(0);
        return names;
    }

    // The top level as a pane made now (a reload) shows it.
    QStringList ReloadedTopLevel()
    {
        std::unique_ptr<TInfoNavigatorFrame> fresh(CreateForm<TInfoNavigatorFrame>());
        fresh->SetInfoTypeID(NoteTypeID());
        return LevelNames(fresh->tvInfoFolder);
    }

    static void Hide(int AFolderID)
    {
        auto folder = TDomainObject::New<TFolder>(AFolderID);
        folder->SetVisible(false);
        folder->Save();
    }

    static QString DefaultName() { return TInfoTypeMgr::GetDefaultFolderName(NoteClass()); }
    static int DefaultID() { return TInfoTypeMgr::Sole()->GetDefaultFolderID(NoteTypeID()); }
};

TEST_F(InfoNavigatorFolderCommandsTest, MovingUpAndDownSwapsOrdersAndNeverPassesTheDefaultFolder)
{
    SetSortKind(ifskByOrder);
    NewFolder(QStringLiteral("A"));
    const int b = NewFolder(QStringLiteral("B"));
    const int c = NewFolder(QStringLiteral("C"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    QTreeWidget *tree = navigator->tvInfoFolder;
    // Sorted by order, the folders keep their creation order, and the default folder comes last.
    ASSERT_EQ(LevelNames(tree), (QStringList{"A", "B", "C", DefaultName()}));

    Select(b);
    ASSERT_TRUE(navigator->CanMoveFolderUp());
    // B swaps its stored order with A's, so B comes first and stays selected. Once first, it
    // cannot move up again.
    navigator->MoveFolderUp();
    EXPECT_EQ(LevelNames(tree), (QStringList{"B", "A", "C", DefaultName()}));
    EXPECT_EQ(navigator->GetSelectedFolderID(), b);
    EXPECT_EQ(ReloadedTopLevel(), LevelNames(tree));
    EXPECT_FALSE(navigator->CanMoveFolderUp()) << "the first folder";

    // B is still selected, so it swaps back below A and the original order returns.
    navigator->MoveFolderDown();
    EXPECT_EQ(LevelNames(tree), (QStringList{"A", "B", "C", DefaultName()}));
    EXPECT_EQ(ReloadedTopLevel(), LevelNames(tree));

    Select(c);
    EXPECT_TRUE(navigator->CanMoveFolderUp());
    // C sits just above the default folder, and moving down would pass it.
    EXPECT_FALSE(navigator->CanMoveFolderDown()) << "the default folder stays last";
    Select(DefaultID());
    EXPECT_FALSE(navigator->CanMoveFolderUp());
    EXPECT_FALSE(navigator->CanMoveFolderDown());
    // With the default folder selected, the move is refused and the default folder stays last.
    navigator->MoveFolderUp();
    EXPECT_EQ(LevelNames(tree).last(), DefaultName());

    // Sorted by name, the order means nothing.
    navigator->SetFolderSortKind(ifskByName);
    Select(b);
    EXPECT_FALSE(navigator->CanMoveFolderUp());
    EXPECT_FALSE(navigator->CanMoveFolderDown());
    EXPECT_TRUE(navigator->CanSortFolders());
}

TEST_F(InfoNavigatorFolderCommandsTest, SortKindChangeRefillsTheTreeAndKeepsTheSelectedFolder)
{
    SetSortKind(ifskByOrder);
    NewFolder(QStringLiteral("Zulu"));
    const int alpha = NewFolder(QStringLiteral("Alpha"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(alpha);
    // Read before the sort change, so the check below shows the refill kept the page on the same
    // folder.
    const int shownFolder = FPage->FolderID();
    navigator->SetFolderSortKind(ifskByName);
    EXPECT_EQ(LevelNames(navigator->tvInfoFolder), (QStringList{"Alpha", "Zulu", DefaultName()}));
    EXPECT_EQ(navigator->GetSelectedFolderID(), alpha);
    EXPECT_EQ(FPage->FolderID(), shownFolder);
    EXPECT_EQ(navigator->GetFolderSortKind(), ifskByName);
}

TEST_F(InfoNavigatorFolderCommandsTest, AFolderWithSubFoldersIsNotDeleted)
{
    const int parent = NewFolder(QStringLiteral("Parent"));
    NewFolder(QStringLiteral("Child"), parent);
    const int single = NewFolder(QStringLiteral("Single"));
    TCountedFolderDialogs dialogs;
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(parent);
    ASSERT_TRUE(navigator->CanDeleteFolder());
    navigator->DeleteFolder();
    // A folder with sub-folders is refused with a message before the delete dialog is ever asked,
    // so the counter stays at zero and the row stays in the table.
    EXPECT_EQ(FBoxes.Messages, QStringList{QStringLiteral("'Parent' includes subgroup(s). It cannot be deleted.")});
    EXPECT_EQ(dialogs.Deletes, 0);
    EXPECT_TRUE(TFolderGateway::ExistsByWhere(TFolderGateway::TableName(), QStringLiteral("C_ID = %1").arg(parent)));

    // Without sub-folders the delete dialog asks; the default folder offers nothing.
    Select(single);
    navigator->DeleteFolder();
    // The counted dialog answers false, so Single is asked about once and kept.
    EXPECT_EQ(dialogs.Deletes, 1);
    Select(DefaultID());
    // Only a new top-level folder is offered on the default folder; deleting, renaming, moving and
    // new sub-folders are all refused.
    EXPECT_FALSE(navigator->CanDeleteFolder());
    EXPECT_FALSE(navigator->CanRenameFolder());
    EXPECT_FALSE(navigator->CanMoveFolderTo());
    EXPECT_FALSE(navigator->CanNewSubFolder());
    EXPECT_TRUE(navigator->CanNewFolder());
}

TEST_F(InfoNavigatorFolderCommandsTest, HidingTheLastUserFolderHidesThePanelAndListsAllRecords)
{
    const int work = NewFolder(QStringLiteral("Work"));
    NewNote(QStringLiteral("In work"), {work});
    NewNote(QStringLiteral("Elsewhere"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(work);
    // Only "In work" is filed in Work; "Elsewhere" is in no user folder.
    ASSERT_EQ(FPage->RecordCount(), 1);

    // Hiding Work, the only user folder, removes its node and hides the folder panel. The page
    // then lists all records (both notes), and the caption becomes the type's all-records title.
    navigator->ToggleFolderHidden();
    EXPECT_FALSE(TFolderGateway::GetFolderVisible(work));
    EXPECT_EQ(TFolderUtils::FindNode(navigator->tvInfoFolder, work), nullptr);
    EXPECT_TRUE(navigator->pnlInfoFolder->isHidden());
    EXPECT_TRUE(FPage->IsShowAllInfos());
    EXPECT_EQ(FPage->RecordCount(), 2);
    EXPECT_EQ(FListener.Caption, NoteClass().TitleOfAll());
}

TEST_F(InfoNavigatorFolderCommandsTest, HiddenFoldersSwitchedOffWhileOneIsSelectedShowsTheDefaultFolder)
{
    const int hidden = NewFolder(QStringLiteral("Hidden"));
    const int shown = NewFolder(QStringLiteral("Shown"));
    NewNote(QStringLiteral("In hidden"), {hidden});
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    // Hidden folders are turned on first, so the folder stays in the tree after it is hidden and
    // the selection remains on it.
    navigator->SetShowHiddenFolders(true);
    Select(hidden);
    navigator->ToggleFolderHidden();
    // Shown while hidden folders show.
    ASSERT_NE(TFolderUtils::FindNode(navigator->tvInfoFolder, hidden), nullptr);
    EXPECT_TRUE(navigator->SelectedFolderHidden());

    // Turning hidden folders off while a hidden folder is selected moves both the selection and
    // the page to the default folder, and the caption follows.
    navigator->SetShowHiddenFolders(false);
    EXPECT_FALSE(navigator->GetShowHiddenFolders());
    EXPECT_EQ(TFolderUtils::FindNode(navigator->tvInfoFolder, hidden), nullptr);
    EXPECT_NE(TFolderUtils::FindNode(navigator->tvInfoFolder, shown), nullptr);
    EXPECT_EQ(navigator->GetSelectedFolderID(), DefaultID());
    EXPECT_EQ(FPage->FolderID(), DefaultID());
    EXPECT_EQ(FListener.Caption, DefaultName());

    // Switched on again, the selection stays where it is.
    navigator->SetShowHiddenFolders(true);
    EXPECT_NE(TFolderUtils::FindNode(navigator->tvInfoFolder, hidden), nullptr);
    EXPECT_EQ(navigator->GetSelectedFolderID(), DefaultID());
}

TEST_F(InfoNavigatorFolderCommandsTest, MoveToPutsTheFolderUnderTheChosenParentWithTheNextOrder)
{
    SetSortKind(ifskByOrder);
    const int target = NewFolder(QStringLiteral("Target"));
    const int moved = NewFolder(QStringLiteral("Moved"));
    NewFolder(QStringLiteral("Inside"), moved);
    // Read before the move, so the move is expected to give the moved folder exactly this next
    // order.
    const int next = TFolderGateway::GetNextOrder();
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(moved);
    ASSERT_TRUE(navigator->CanMoveFolderTo());
    // Runs when the move dialog opens: it picks Target in the dialog's tree and presses OK. An
    // ASSERT failure inside the lambda returns from the lambda only.
    FBoxes.Steps = [target](QDialog *ADialog) {
        auto *form = qobject_cast<TMoveFolderForm *>(ADialog);
        ASSERT_NE(form, nullptr);
        form->tvFolders->setCurrentItem(TFolderUtils::FindNode(form->tvFolders, target));
        form->btnOK->click();
    };
    navigator->MoveFolderTo();
    auto folder = TDomainObject::New<TFolder>(moved);
    EXPECT_EQ(folder->ParentID(), target);
    EXPECT_EQ(folder->Order(), next);
    QTreeWidgetItem *node = TFolderUtils::FindNode(navigator->tvInfoFolder, moved);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TFolderUtils::NodeID(node->parent()), target);
    EXPECT_TRUE(node->isExpanded());
    // The sub-folder Inside moved along with its parent, and the moved node is shown expanded.
    EXPECT_EQ(node->childCount(), 1);
    EXPECT_EQ(navigator->GetSelectedFolderID(), moved);
    // Only Target and the default folder remain at the top level.
    EXPECT_EQ(LevelNames(navigator->tvInfoFolder), (QStringList{"Target", DefaultName()}));

    // Collapsing and expanding all keep the selection and tell the page nothing.
    const int prepared = FListener.Prepared;
    // Everything is already expanded after the move, so only collapsing is offered.
    EXPECT_FALSE(navigator->CanExpandAllFolders());
    ASSERT_TRUE(navigator->CanCollapseAllFolders());
    navigator->CollapseAllFolders();
    EXPECT_TRUE(navigator->CanExpandAllFolders());
    EXPECT_FALSE(navigator->CanCollapseAllFolders());
    navigator->ExpandAllFolders();
    EXPECT_FALSE(navigator->CanExpandAllFolders());
    EXPECT_EQ(navigator->GetSelectedFolderID(), moved);
    EXPECT_EQ(FListener.Prepared, prepared);
}

TEST_F(InfoNavigatorFolderCommandsTest, AFolderMovedElsewhereMovesItsNode)
{
    const int target = NewFolder(QStringLiteral("Target"));
    const int moved = NewFolder(QStringLiteral("Moved"));
    TInfoNavigatorFrame *navigator = Navigator();
    // Saved straight to the store, with no navigator command involved, and the existing pane still
    // places the node under Target.
    auto folder = TDomainObject::New<TFolder>(moved);
    folder->SetParentID(target);
    folder->Save();
    QTreeWidgetItem *node = TFolderUtils::FindNode(navigator->tvInfoFolder, moved);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TFolderUtils::NodeID(node->parent()), target);
    // With a folder now nested, the tree is expected to draw root decorations.
    EXPECT_TRUE(navigator->tvInfoFolder->rootIsDecorated());
}

TEST_F(InfoNavigatorFolderCommandsTest, TheMultiTypePanePassesTheCommandsToItsPane)
{
    SetSortKind(ifskByOrder);
    const int a = NewFolder(QStringLiteral("A"));
    const int b = NewFolder(QStringLiteral("B"));
    std::unique_ptr<TMultiTypesInfoNavigatorFrame> pane(CreateForm<TMultiTypesInfoNavigatorFrame>());
    // The multi-type pane holds only the note type here, and its inner navigator's tree is driven
    // directly.
    pane->Initialize({&NoteClass()});
    pane->SetListener(&FListener);
    QTreeWidget *tree = pane->InfoNavigator()->tvInfoFolder;
    // The selection is set on the inner tree, and the outer pane's commands act on it.
    tree->setCurrentItem(TFolderUtils::FindNode(tree, b));
    ASSERT_TRUE(pane->CanMoveFolderUp());
    pane->MoveFolderUp();
    EXPECT_EQ(LevelNames(tree), (QStringList{"B", "A", DefaultName()}));
    EXPECT_TRUE(pane->CanNewSubFolder());
    // B may be dropped into A, but not onto the top level, where it already is.
    EXPECT_TRUE(pane->CanDropFolderTo(a));
    EXPECT_FALSE(pane->CanDropFolderTo(NullID)) << "already at the top level";
}

} // namespace InfoNavigatorFrameFolderCommandsTest
