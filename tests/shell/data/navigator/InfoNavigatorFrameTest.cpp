// The navigator pane of one record type over a real data file: the
// all-records node and the folder tree, what it tells the record list, a
// page that refuses to be left, and folders changed elsewhere.
#include "calendar/tasks/Task.h"
#include "tests/shell/data/navigator/InfoNavigatorFrameFixture.h"

#include "records/contacts/Contact.h"
#include "shell/navigator/MultiTypesInfoNavigatorFrame.h"

#include <QtWidgets/QApplication>

namespace InfoNavigatorFrameTest {

using InfoNavigatorFrameTest = InfoNavigatorFrameFixture::InfoNavigatorFrameFixtureTest;

// With no folder besides the default one, the pane is expected to hide both the folder panel and
// its separator bar. It is also expected to report NullID as the selected folder and to start on
// the all-records node. The my-records caption is the type's title with one leading space.
TEST_F(InfoNavigatorFrameTest, WithTheDefaultFolderAloneThereIsNoFolderPanelAndAllRecordsShow)
{
    NewNote(QStringLiteral("Only note"));
    TInfoNavigatorFrame *navigator = Navigator();
    EXPECT_TRUE(navigator->pnlInfoFolder->isHidden());
    EXPECT_TRUE(navigator->pnlInfoFolderSepBar->isHidden());
    EXPECT_EQ(navigator->GetSelectedFolderID(), NullID);
    EXPECT_EQ(navigator->tvAllInfos->currentItem(), navigator->tvAllInfos->topLevelItem(0));
    EXPECT_EQ(navigator->pnlMyInfo->Caption(), QLatin1Char(' ') + NoteClass().TitleOfMyInfos());

    // Only ShowWorkPage reaches the listener, and it does so with one prepare and one activate.
    // The page then lists every record of the type, here the single note, under the type's
    // all-records title.
    navigator->ShowWorkPage();
    EXPECT_EQ(FListener.Prepared, 1);
    EXPECT_EQ(FListener.Activated, 1);
    EXPECT_TRUE(FPage->IsShowAllInfos());
    EXPECT_EQ(FPage->RecordCount(), 1);
    EXPECT_EQ(FListener.Caption, NoteClass().TitleOfAll());
}

TEST_F(InfoNavigatorFrameTest, SelectingAFolderListsItAndTheLastFolderIsRememberedForTheType)
{
    // Only one of the two notes is linked to Work, so a record count of 1 after selecting Work
    // shows that the page filters by folder instead of listing both.
    const int work = NewFolder(QStringLiteral("Work"));
    NewNote(QStringLiteral("In work"), {work});
    NewNote(QStringLiteral("Elsewhere"));
    TInfoNavigatorFrame *navigator = Navigator();
    // The extra folder must make the folder panel visible, since the steps below select a node in
    // it.
    ASSERT_FALSE(navigator->pnlInfoFolder->isHidden());
    navigator->ShowWorkPage();

    // Selecting a folder node moves the selection out of the all-records tree, so its current item
    // becomes null. The page, the caption and one save of the current page's data all follow the
    // folder.
    Select(work);
    EXPECT_EQ(navigator->GetSelectedFolderID(), work);
    EXPECT_EQ(FPage->FolderID(), work);
    EXPECT_EQ(FPage->RecordCount(), 1);
    EXPECT_EQ(FListener.Caption, QStringLiteral("Work"));
    EXPECT_EQ(FListener.Saved, 1);
    EXPECT_EQ(navigator->tvAllInfos->currentItem(), nullptr);

    // The choice is kept in the file's options row. After the pane is destroyed, the pane
    // Navigator() hands back is expected to start on Work again.
    ASSERT_TRUE(TFileOptions::Sole(false) && TFileOptions::Sole(false)->HasRow());
    FNavigator.reset();
    EXPECT_EQ(Navigator()->GetSelectedFolderID(), work);
}

TEST_F(InfoNavigatorFrameTest, APageThatRefusesToBeLeftKeepsThePreviousNodeAndSaysWhy)
{
    const int work = NewFolder(QStringLiteral("Work"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    // With RefuseText set, the listener refuses the current page's data. Leaving the all-records
    // node must then fail, show that text once in a box and save nothing.
    FListener.RefuseText = QStringLiteral("The title is required.");

    Select(work);
    // Events still queued from the selection run before the checks, so a restore of the previous
    // node that is posted rather than done at once is also seen.
    QApplication::processEvents();
    EXPECT_EQ(navigator->GetSelectedFolderID(), NullID);
    EXPECT_EQ(navigator->tvAllInfos->currentItem(), navigator->tvAllInfos->topLevelItem(0));
    EXPECT_TRUE(FPage->IsShowAllInfos());
    EXPECT_EQ(FBoxes.Messages, QStringList{QStringLiteral("The title is required.")});
    EXPECT_EQ(FListener.Saved, 0);
}

TEST_F(InfoNavigatorFrameTest, ARenameElsewhereRenamesTheNodeAndTheCaptionAndReSortsIt)
{
    const int alpha = NewFolder(QStringLiteral("Alpha"));
    NewFolder(QStringLiteral("Beta"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(alpha);
    // In both lists the default folder stays last whatever its name, while the other folders sort
    // by name. Renaming Alpha to Zeta therefore moves it after Beta.
    const QString defaultName = TInfoTypeMgr::GetDefaultFolderName(NoteClass());
    EXPECT_EQ(TopLevelNames(navigator->tvInfoFolder), (QStringList{"Alpha", "Beta", defaultName}));

    // The renamed folder keeps its ID, so it stays selected, and the caption takes the new name.
    Rename(alpha, QStringLiteral("Zeta"));
    EXPECT_EQ(TopLevelNames(navigator->tvInfoFolder), (QStringList{"Beta", "Zeta", defaultName}));
    EXPECT_EQ(FListener.Caption, QStringLiteral("Zeta"));
    EXPECT_EQ(navigator->GetSelectedFolderID(), alpha);
}

TEST_F(InfoNavigatorFrameTest, FoldersMadeAndDeletedElsewhereComeAndGo)
{
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    // The pane is already shown, so the folder panel must appear in reaction to the new folder,
    // with no refresh called.
    const int work = NewFolder(QStringLiteral("Work"));
    EXPECT_FALSE(navigator->pnlInfoFolder->isHidden());
    const int sub = NewFolder(QStringLiteral("Sub"), work);
    EXPECT_NE(TFolderUtils::FindNode(navigator->tvInfoFolder, sub), nullptr);
    // Once a folder has a child, the tree is expected to draw the expand marks at its root level.
    EXPECT_TRUE(navigator->tvInfoFolder->rootIsDecorated());
    // A new folder is not selected.
    EXPECT_EQ(navigator->GetSelectedFolderID(), NullID);

    Select(sub);
    EXPECT_EQ(FPage->FolderID(), sub);
    // The last folder besides the default one goes: the page lists all records.
    TDomainObject::New<TFolder>(sub)->Delete();
    // Sub goes first, so Work is the last non-default folder when it is deleted.
    TDomainObject::New<TFolder>(work)->Delete();
    EXPECT_TRUE(navigator->pnlInfoFolder->isHidden());
    EXPECT_EQ(navigator->tvAllInfos->currentItem(), navigator->tvAllInfos->topLevelItem(0));
    EXPECT_TRUE(FPage->IsShowAllInfos());
    // The caption falls back to the type's all-records title together with the page.
    EXPECT_EQ(FListener.Caption, NoteClass().TitleOfAll());
}

TEST_F(InfoNavigatorFrameTest, RefreshKeepsTheSelectionAndShowsThePageOnlyWhenItChanged)
{
    const int work = NewFolder(QStringLiteral("Work"));
    TInfoNavigatorFrame *navigator = Navigator();
    navigator->ShowWorkPage();
    Select(work);
    // The count is read after the selection, so the comparisons below see only what the refreshes
    // do.
    const int prepared = FListener.Prepared;
    // A refresh that finds the selected folder still present keeps it selected and prepares no
    // page.
    navigator->RefreshNavigator();
    EXPECT_EQ(navigator->GetSelectedFolderID(), work);
    EXPECT_EQ(FListener.Prepared, prepared);

    // Another program deleted the folder meanwhile.
    Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_ID = %1").arg(work));
    // The row is removed by SQL rather than through TFolder. The refresh must notice that the
    // selected folder is gone, fall back to all records and prepare the page exactly once more.
    navigator->RefreshNavigator();
    EXPECT_EQ(navigator->GetSelectedFolderID(), NullID);
    EXPECT_EQ(FListener.Prepared, prepared + 1);
    EXPECT_TRUE(FPage->IsShowAllInfos());
}

} // namespace InfoNavigatorFrameTest

namespace InfoNavigatorFrameTest {

TEST_F(InfoNavigatorFrameTest, AMultiTypePaneBindsItsFirstTypeAndIgnoresTypesNotInItsList)
{
    // The task class is taken through its TInfoObjectClass side, which Initialize and InfoTypeID
    // work with.
    const auto *taskClass = static_cast<const TInfoObjectClass *>(&TTask::ClassType());
    std::unique_ptr<TMultiTypesInfoNavigatorFrame> pane(CreateForm<TMultiTypesInfoNavigatorFrame>());
    // The pane binds the first type of the list, here notes, before any page is shown.
    pane->Initialize({&NoteClass(), taskClass});
    EXPECT_EQ(pane->GetInfoTypeID(), NoteTypeID());
    pane->SetListener(&FListener);
    FListener.Active = pane.get();

    const int contactTypeID = static_cast<const TInfoObjectClass *>(&TContact::ClassType())->InfoTypeID();
    // Contacts are not in the pane's list, so the request leaves both the bound type and the
    // current node on notes.
    pane->ShowWorkPage(wpkInfo, contactTypeID);
    EXPECT_EQ(pane->GetInfoTypeID(), NoteTypeID());
    EXPECT_EQ(pane->tvInfoTypes->currentItem(), pane->tvInfoTypes->topLevelItem(0));

    // Tasks are second in the list, so the pane switches to them and to the second node. kind and
    // typeID are preset to other values so that GetCurrWorkPageInfo must write both.
    pane->ShowWorkPage(wpkInfo, taskClass->InfoTypeID());
    EXPECT_EQ(pane->GetInfoTypeID(), taskClass->InfoTypeID());
    EXPECT_EQ(pane->tvInfoTypes->currentItem(), pane->tvInfoTypes->topLevelItem(1));
    TWorkPageKind kind = wpkToday;
    int typeID = NullID;
    pane->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkInfo);
    EXPECT_EQ(typeID, taskClass->InfoTypeID());
}

} // namespace InfoNavigatorFrameTest
