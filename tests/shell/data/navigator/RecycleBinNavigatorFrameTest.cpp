// The recycle-bin pane over a real data file: its node per offered record
// type, the recycle-bin list it has the main window show, the record type
// asked for, and emptying a type from its pop-up menu.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/services/MainWindowServices.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "records/contacts/Contact.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/navigator/RecycleBinNavigatorFrame.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <memory>

namespace RecycleBinNavigatorFrameTest {

// The main window as the pane sees it: one note list as its page.
class TBinListener : public IWorkPageNavigatorListener
{
public:
    // The listener returns Page for any class and has no active navigator. It accepts every data
    // check, so no page ever refuses to be left.
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &) override { return Page; }
    void ActivateWorkPage() override { ++Activated; }
    TWorkPageBaseForm *GetCurrWorkPage() override { return Page; }
    IWorkPageNavigator *GetActiveNavigator() override { return nullptr; }
    bool CheckCurrWorkPageData(QString &) override { return true; }
    void SaveCurrWorkPageData() override {}
    void SetWorkPageCaption(const QString &ACaption) override { Caption = ACaption; }

    // Caption keeps the last caption set, and Activated counts activations.
    TInfoViewBaseForm *Page = nullptr;
    QString Caption;
    int Activated = 0;
};

// In these tests the edition offers the notes alone.
class RecycleBinNavigatorFrameTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // Stored view settings are cleared so the list does not depend on ones left in the file.
        Exec(QStringLiteral("DELETE FROM T_ViewSetting"));
        // With notes offered alone, the pane shows exactly one node.
        TAppSplitUtils::RegisterDefaultInfoType(&TNote::ClassType());
        // The page class is static, so it is built once and outlives SetUp, while register and
        // unregister pair up in each test.
        static const TWorkPageClass notesPage(
            QStringLiteral("TInfoViewBaseForm"),
            [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TInfoViewBaseForm>(AOwner); },
            &NoteClass());
        TInfoViewBaseForm::RegisterInfoViewForm(notesPage);
        FPage.reset(CreateForm<TInfoViewBaseForm>());
        FListener.Page = FPage.get();
        // The pane is made after the page and listener are ready, then linked to the listener.
        FPane.reset(CreateForm<TRecycleBinNavigatorFrame>());
        FPane->SetListener(&FListener);
    }
    void TearDown() override
    {
        // The pane goes before the page the listener points it to.
        FPane.reset();
        FPage.reset();
        TInfoViewBaseForm::UnRegisterInfoViewForm(NoteClass());
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
    }

    // A note moved to the recycle bin.
    static int NewBinnedNote(const QString &ATitle)
    {
        const int key = NewNote(ATitle);
        Exec(QStringLiteral("UPDATE T_Note SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(key));
        return key;
    }

    static int NoteCount(bool ABinned)
    {
        // %1 becomes <> for binned rows and = for live ones.
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Note WHERE C_DeletedFlag %1 0")
                          .arg(ABinned ? QStringLiteral("<>") : QStringLiteral("=")))
            .toInt();
    }

    QString EmptyNotesCaption() const
    {
        // The command's caption is the format filled with the type's deleted-records title.
        return Format(TVxRSStore::Sole()->EmptyDeletedInfosCaptionFmt(), {NoteClass().TitleOfDeleted()});
    }

    void RightClickFirstNode()
    {
        QWidget *viewport = FPane->tvInfoTypes->viewport();
        // The press lands at the centre of the first node in viewport coordinates, and the global
        // point comes from mapToGlobal. sendEvent delivers it before returning, with no release
        // sent.
        const QPoint at = FPane->tvInfoTypes->visualItemRect(FPane->tvInfoTypes->topLevelItem(0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
    }

    TBinListener FListener;
    std::unique_ptr<TInfoViewBaseForm> FPage;
    std::unique_ptr<TRecycleBinNavigatorFrame> FPane;
    TDialogScript FBoxes;
};

TEST_F(RecycleBinNavigatorFrameTest, ShowingThePaneListsTheFirstTypesBinAndNamesTheEmptyCommandAfterIt)
{
    NewNote(QStringLiteral("Live"));
    NewBinnedNote(QStringLiteral("Binned"));
    ASSERT_EQ(FPane->tvInfoTypes->topLevelItemCount(), 1);
    EXPECT_EQ(FPane->tvInfoTypes->topLevelItem(0)->text(0), NoteClass().TitleOfDeleted());
    // Before ShowWorkPage no type is selected, yet the type panel already has a height.
    EXPECT_EQ(FPane->SelectedInfoClass(), nullptr);
    EXPECT_FALSE(FPane->actEmptyDeletedInfos->isEnabled()) << "no type is chosen yet";
    EXPECT_GT(FPane->pnlInfoTypes->height(), 0);

    FPane->ShowWorkPage();
    EXPECT_EQ(FPane->SelectedInfoClass(), &NoteClass());
    EXPECT_TRUE(FPage->IsShowDeletedInfos());
    EXPECT_EQ(FPage->RecordCount(), 1);
    EXPECT_EQ(FListener.Caption, NoteClass().TitleOfDeleted());
    EXPECT_EQ(FListener.Activated, 1);
    EXPECT_EQ(FPane->actEmptyDeletedInfos->text(), EmptyNotesCaption());
    EXPECT_TRUE(FPane->actEmptyDeletedInfos->isEnabled());
    // kind and infoTypeID are preset to other values so that the call must write both.
    TWorkPageKind kind = wpkInfo;
    int infoTypeID = NullID;
    FPane->GetCurrWorkPageInfo(kind, infoTypeID);
    EXPECT_EQ(kind, wpkRecycleBin);
    EXPECT_EQ(infoTypeID, NoteTypeID());
}

TEST_F(RecycleBinNavigatorFrameTest, ATypeThePaneDoesNotListShowsTheNodeSelectedAlready)
{
    NewBinnedNote(QStringLiteral("Binned"));
    // A type the pane does not list and NullID must both end on the note node. Activated is reset
    // each round, so each request activates the page exactly once.
    for (const int asked : {InfoClassOf<TContact>()->InfoTypeID(), static_cast<int>(NullID)}) {
        SCOPED_TRACE(asked);
        FListener.Activated = 0;
        FPane->ShowWorkPage(wpkRecycleBin, asked);
        EXPECT_EQ(FPane->SelectedInfoClass(), &NoteClass());
        EXPECT_EQ(FListener.Activated, 1);
        EXPECT_EQ(FPage->RecordCount(), 1);
    }
}

TEST_F(RecycleBinNavigatorFrameTest, ARightClickSelectsTheNodeBeforeItsMenuOpens)
{
    NewBinnedNote(QStringLiteral("Binned"));
    // The right press alone, with no ShowWorkPage, must select the node, show its bin and name the
    // empty command.
    RightClickFirstNode();
    EXPECT_EQ(FPane->SelectedInfoClass(), &NoteClass());
    EXPECT_TRUE(FPage->IsShowDeletedInfos());
    EXPECT_EQ(FPane->actEmptyDeletedInfos->text(), EmptyNotesCaption());
}

TEST_F(RecycleBinNavigatorFrameTest, EmptyingTheTypeAsksFirstThenRemovesItsBinAndRefreshesTheList)
{
    NewNote(QStringLiteral("Live"));
    NewBinnedNote(QStringLiteral("Binned one"));
    NewBinnedNote(QStringLiteral("Binned two"));
    FPane->ShowWorkPage();
    ASSERT_EQ(FPage->RecordCount(), 2);
    const QString prompt =
        Format(TVxRSStore::Sole()->EmptyDeletedInfosPromptFmt(), {NoteClass().TitleOfDeleted()});

    // Answering No leaves both binned notes. The box must ask with the question icon and offer No
    // as the default.
    FBoxes.BoxAnswer = QMessageBox::No;
    FPane->actEmptyDeletedInfos->trigger();
    EXPECT_EQ(FBoxes.Messages, QStringList{prompt});
    // A question as the delete question is: the question icon; No is the
    // default answer here.
    EXPECT_EQ(FBoxes.Icons, QList<QMessageBox::Icon>{QMessageBox::Question});
    EXPECT_EQ(FBoxes.DefaultAnswers, QList<QMessageBox::StandardButton>{QMessageBox::No});
    EXPECT_EQ(NoteCount(true), 2);

    // Yes removes the two binned notes, leaves the live one and refreshes the list to 0, with no
    // box beyond the two questions.
    FBoxes.BoxAnswer = QMessageBox::Yes;
    FPane->actEmptyDeletedInfos->trigger();
    EXPECT_EQ(NoteCount(true), 0);
    EXPECT_EQ(NoteCount(false), 1);
    EXPECT_EQ(FPage->RecordCount(), 0);
    EXPECT_EQ(FBoxes.Messages.size(), 2) << "nothing but the two questions";
}

TEST_F(RecycleBinNavigatorFrameTest, AnEmptyingTheFileRefusesIsToldAndTheListStays)
{
    NewBinnedNote(QStringLiteral("Binned"));
    // The trigger refuses every delete from T_Note. The guard drops it on leaving so later tests
    // can delete notes again.
    Exec(QStringLiteral("CREATE EXCEPTION E_TestPaneNoEmptying 'Kept by the test.'"));
    Exec(QStringLiteral("CREATE TRIGGER TR_TestPaneNoEmptying FOR T_Note BEFORE DELETE AS BEGIN "
                        "EXCEPTION E_TestPaneNoEmptying; END"));
    const auto dropTrigger = qScopeGuard([] {
        Exec(QStringLiteral("DROP TRIGGER TR_TestPaneNoEmptying"));
        Exec(QStringLiteral("DROP EXCEPTION E_TestPaneNoEmptying"));
    });
    FPane->ShowWorkPage();

    FBoxes.BoxAnswer = QMessageBox::Yes;
    FPane->actEmptyDeletedInfos->trigger();
    // The second box reports the refusal with the trigger's text. The binned note stays, and the
    // list still shows it.
    ASSERT_EQ(FBoxes.Messages.size(), 2);
    EXPECT_TRUE(FBoxes.Messages.at(1).contains(QStringLiteral("Kept by the test."))) << FBoxes.Messages.at(1).toStdString();
    EXPECT_EQ(NoteCount(true), 1);
    EXPECT_EQ(FPage->RecordCount(), 1);
}

} // namespace RecycleBinNavigatorFrameTest
