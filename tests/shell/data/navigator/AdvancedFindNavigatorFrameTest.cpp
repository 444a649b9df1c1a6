// The search pane over a real data file: the record types it offers, the
// location condition it gives the record list (run on the file), switching
// between a record type and the global search, and a page that refuses to
// be left.
#include "tests/ui/data/RecordsFileFixture.h"

#include "datafile/services/MainWindowServices.h"
#include "datafile/passwords/VxModulePasswords3X.h"
#include "platform/core/NullValues.h"
#include "platform/editors/CxImageComboBox.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "shell/navigator/AdvancedFindNavigatorFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageBaseForm.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/workpage/WorkPageNavigatorListener.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"
#include "ui/controls/KwPanel.h"
#include "ui/controls/KwTreeView.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <memory>

namespace AdvancedFindNavigatorFrameTest {

// The contact class as the record class the pane and the page work with.
const TInfoObjectClass &ContactClass()
{
    return static_cast<const TInfoObjectClass &>(TContact::ClassType());
}

int ContactTypeID()
{
    return ContactClass().InfoTypeID();
}

// The global search page as the search tools register it: a blank page.
const TWorkPageClass &GlobalSearchPageClass()
{
    // A function-local static, so every call returns the same object; the listener compares
    // addresses with it.
    static const TWorkPageClass pageClass(QStringLiteral("TGlobalSearchResultForm"),
                                          [](QWidget *AOwner) { return CreateForm<TWorkPageBaseForm>(AOwner); });
    return pageClass;
}

class TSearchForms : public IAdvancedFindForms
{
public:
    // Registered as the search-forms service for as long as the fixture lives, and null on
    // destruction.
    TSearchForms() { TService<IAdvancedFindForms>::Register(this); }
    ~TSearchForms() override { TService<IAdvancedFindForms>::Register(nullptr); }
    QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *, IFindFieldInfoProvider *,
                                    IFindExecutor *, const QString &) override
    {
        // Each panel is a blank widget; these tests only need one to exist.
        return new QWidget(APage);
    }
    void FocusAdvancedFindForm(QWidget *) override {}
    // The class the pane asks the main window for when no record type is chosen.
    const TWorkPageClass &GlobalSearchResultFormClass() override { return GlobalSearchPageClass(); }
};

// The main window as the pane sees it: the contact list, or a global search
// page, as its page.
class TTestSearchListener : public IWorkPageNavigatorListener
{
public:
    // Records each requested class name. The global class gets a fresh page owned by GlobalPage,
    // and the reset deletes the one before it; any other class gets the fixture's contact page.
    TWorkPageBaseForm *PrepareWorkPage(const TWorkPageClass &APageClass) override
    {
        Prepared << APageClass.ClassName();
        if (&APageClass == &GlobalSearchPageClass()) {
            GlobalPage.reset(APageClass.Create(nullptr));
            Current = GlobalPage.get();
        } else {
            Current = Page;
        }
        return Current;
    }
    void ActivateWorkPage() override { ++Activated; }
    // Falls back to the contact page before anything has been prepared.
    TWorkPageBaseForm *GetCurrWorkPage() override { return Current ? Current : Page; }
    IWorkPageNavigator *GetActiveNavigator() override { return nullptr; }
    // Refuses whenever RefuseText is non-empty and hands that text back as the message.
    bool CheckCurrWorkPageData(QString &AErrMsg) override
    {
        AErrMsg = RefuseText;
        return RefuseText.isEmpty();
    }
    void SaveCurrWorkPageData() override { ++Saved; }
    void SetWorkPageCaption(const QString &ACaption) override { Caption = ACaption; }

    TInfoViewBaseForm *Page = nullptr;
    TWorkPageBaseForm *Current = nullptr;
    std::unique_ptr<TWorkPageBaseForm> GlobalPage;
    QString RefuseText;
    QString Caption;
    QStringList Prepared;
    int Activated = 0;
    int Saved = 0;
};

class AdvancedFindNavigatorFrameTest : public RecordsFileTest
{
protected:
    void SetUp() override
    {
        RecordsFileTest::SetUp();
        // With contacts as the default type the pane offers one type; TearDown registers null
        // again.
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        // Clears contact memberships, contacts and non-default folders so that counts and trees
        // start from a known state.
        Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_InfoTypeID = %1").arg(ContactTypeID()));
        Exec(QStringLiteral("DELETE FROM T_Contact"));
        Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_IsDefault = 0"));
        // Registered so the pane opens a TInfoViewBaseForm for contacts; static because the
        // registry keeps the object.
        static const TWorkPageClass contactsPage(
            QStringLiteral("TInfoViewBaseForm"),
            [](QWidget *AOwner) -> TWorkPageBaseForm * { return CreateForm<TInfoViewBaseForm>(AOwner); },
            &ContactClass());
        TInfoViewBaseForm::RegisterInfoViewForm(contactsPage);
        FPage.reset(CreateForm<TInfoViewBaseForm>());
        FPage->SetInfoClass(&ContactClass());
        // The listener returns this page whenever contacts are prepared.
        FListener.Page = FPage.get();
    }
    void TearDown() override
    {
        // The pane goes first: the page was handed the pane as its condition source in Pane().
        FPane.reset();
        FPage.reset();
        TInfoViewBaseForm::UnRegisterInfoViewForm(ContactClass());
        TAppSplitUtils::RegisterDefaultInfoType(nullptr);
    }

    // A new pane standing on the contacts, its search page shown, the list
    // searching within the pane's location.
    TAdvancedFindNavigatorFrame *Pane()
    {
        // Each call replaces an earlier pane and opens the contact search page through the
        // listener.
        FPane.reset(CreateForm<TAdvancedFindNavigatorFrame>());
        FPane->SetListener(&FListener);
        FPane->ShowWorkPage(wpkAdvancedFind, ContactTypeID());
        // From here on the page's searches take their location from the pane.
        FPage->SetFindInfoFoldersConditionInfo(FPane.get());
        return FPane.get();
    }

    // Makes a contact folder under the given parent, at the top when the parent is NullID, and
    // returns its key.
    static int NewFolder(const QString &AName, int AParentID = NullID)
    {
        auto folder = TDomainObject::New<TFolder>();
        folder->SetName(AName);
        folder->SetInfoTypeID(ContactTypeID());
        folder->SetParentID(AParentID);
        folder->Save();
        return folder->GetKey();
    }

    static int NewContact(const QString &AName, const QList<int> &AFolderIDs = {})
    {
        auto contact = TDomainObject::New<TContact>();
        contact->SetFullName(AName);
        // With no list, the folders a new contact starts with are kept; the two-thousand-folder
        // test relies on this for "In the default folder".
        if (!AFolderIDs.isEmpty()) {
            contact->Folders().Clear();
            contact->Folders().Add(AFolderIDs);
        }
        contact->Save();
        return contact->GetKey();
    }

    // The contacts the list finds within the pane's location, by name.
    QStringList Found()
    {
        // An empty condition, so only the pane's location limits what is found.
        FPage->FindInfos(QString());
        QStringList names = Titles(FPage->InfoViewDataSet()->DataSet(), QStringLiteral("C_FullName"));
        // Sorted so checks do not depend on the order the list returns.
        names.sort();
        return names;
    }

    // Switches to member-of and replaces the tree's selection with the given folders; an empty
    // list leaves nothing selected.
    void Choose(const QList<int> &AFolderIDs)
    {
        FPane->rbMemberOf->setChecked(true);
        FPane->tvFolders->clearSelection();
        for (int id : AFolderIDs)
            TFolderUtils::FindNode(FPane->tvFolders, id)->setSelected(true);
    }

    QList<int> FolderIDs()
    {
        QList<int> ids;
        FPane->GetFolderIDs(ids);
        return ids;
    }

    TTestSearchListener FListener;
    TSearchForms FForms;
    std::unique_ptr<TInfoViewBaseForm> FPage;
    std::unique_ptr<TAdvancedFindNavigatorFrame> FPane;
    TDialogScript FBoxes;
};

TEST_F(AdvancedFindNavigatorFrameTest, AnEditionOfOneTypeOffersItAloneAndShowsItsSearchPage)
{
    TAdvancedFindNavigatorFrame *pane = Pane();
    // One entry: the default type registered in SetUp.
    ASSERT_EQ(pane->cbInfoType->count(), 1);
    EXPECT_EQ(pane->cbInfoType->itemText(0), ContactClass().InfoTypePluralName());
    EXPECT_EQ(pane->cbInfoType->Value().toInt(), ContactTypeID());
    TWorkPageKind kind = wpkInfo;
    int typeID = NullID;
    pane->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(kind, wpkAdvancedFind);
    EXPECT_EQ(typeID, ContactTypeID());

    // Showing the pane opened the contact page once and activated it once.
    EXPECT_EQ(FListener.Prepared, QStringList{QStringLiteral("TInfoViewBaseForm")});
    EXPECT_EQ(FListener.Activated, 1);
    EXPECT_EQ(FListener.Caption, QStringLiteral("Search ") + ContactClass().InfoTypePluralName());
    EXPECT_TRUE(FPage->ShowingAdvancedFind());
    QList<int> types;
    pane->GetInfoTypeIDs(types);
    EXPECT_EQ(types, QList<int>{ContactTypeID()});
    // The location starts unlimited: the folders cannot be chosen yet.
    EXPECT_TRUE(pane->rbAny->isChecked());
    // With "any" checked, the tree and the subfolder box stay disabled until member-of is checked.
    EXPECT_FALSE(pane->tvFolders->isEnabled());
    EXPECT_FALSE(pane->cbIncludeSubFolders->isEnabled());
    pane->rbMemberOf->setChecked(true);
    EXPECT_TRUE(pane->tvFolders->isEnabled());
    EXPECT_TRUE(pane->cbIncludeSubFolders->isEnabled());
}

TEST_F(AdvancedFindNavigatorFrameTest, UnlimitedFindsEveryRecordOutOfTheRecycleBinAndNoFolderFindsNothing)
{
    const int work = NewFolder(QStringLiteral("Work"));
    NewContact(QStringLiteral("Ann"), {work});
    NewContact(QStringLiteral("Bob"));
    const int binned = NewContact(QStringLiteral("Binned"));
    // The flag is written as the connection's SQL form of true.
    Exec(QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = %1 WHERE C_ID = %2").arg(Conn()->BoolToSQL(true)).arg(binned));
    TAdvancedFindNavigatorFrame *pane = Pane();

    QString condition;
    pane->GetFolderCondition(condition);
    // Unlimited: the condition only keeps records out of the recycle bin, so Binned is left out
    // and the contact without a folder is still found.
    EXPECT_EQ(condition, QStringLiteral("C_DeletedFlag=") + Conn()->BoolToSQL(false));
    EXPECT_EQ(Found(), (QStringList{"Ann", "Bob"}));

    // Member-of with nothing chosen gives "1<>1", which is never true, so nothing is found.
    Choose({});
    pane->GetFolderCondition(condition);
    EXPECT_EQ(condition, QStringLiteral("1<>1"));
    EXPECT_EQ(Found(), QStringList());
}

TEST_F(AdvancedFindNavigatorFrameTest, AParentWithItsSubgroupsListsEveryFolderBelowItOnce)
{
    const int parent = NewFolder(QStringLiteral("Parent"));
    const int child = NewFolder(QStringLiteral("Child"), parent);
    const int grandchild = NewFolder(QStringLiteral("Grandchild"), child);
    const int other = NewFolder(QStringLiteral("Other"));
    NewContact(QStringLiteral("In parent"), {parent});
    NewContact(QStringLiteral("In grandchild"), {grandchild});
    NewContact(QStringLiteral("In other"), {other});
    TAdvancedFindNavigatorFrame *pane = Pane();
    // Nested folders show as a tree with expandable roots.
    EXPECT_TRUE(pane->tvFolders->rootIsDecorated());

    // The child chosen besides its parent is listed once, in tree order.
    Choose({child, parent});
    // Subfolders are included when the pane opens, so the grandchild is added, and the child
    // chosen explicitly still appears once; the order follows the tree.
    EXPECT_EQ(FolderIDs(), (QList<int>{parent, child, grandchild}));
    EXPECT_EQ(Found(), (QStringList{"In grandchild", "In parent"}));

    // Without subfolders only the chosen folders count, so the grandchild's contact drops out.
    pane->cbIncludeSubFolders->setChecked(false);
    EXPECT_EQ(FolderIDs(), (QList<int>{parent, child}));
    EXPECT_EQ(Found(), QStringList{"In parent"});
    QString condition;
    pane->GetFolderCondition(condition);
    // The full condition: the recycle-bin flag, then EXISTS over the contact's memberships with
    // the chosen keys in one IN list.
    EXPECT_EQ(condition, QStringLiteral("C_DeletedFlag=%1 AND EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE "
                                        "C_InfoTypeID = %2 AND C_InfoID = V_Contact.C_ID AND C_FolderID IN (%3,%4))")
                             .arg(Conn()->BoolToSQL(false))
                             .arg(ContactTypeID())
                             .arg(parent)
                             .arg(child));
}

TEST_F(AdvancedFindNavigatorFrameTest, TwoThousandFoldersAreSearchedInListsTheDatabaseAccepts)
{
    // The folders straight in the table: saving each through its mapper
    // would take long.
    const int first = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Folder")).toInt() + 1;
    // Inserts 2000 contact folders in one block with keys first to first+1999 and zero-padded
    // names such as "Folder 0007".
    Exec(QStringLiteral("EXECUTE BLOCK AS DECLARE i INT = 0; BEGIN WHILE (i < 2000) DO BEGIN "
                        "INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_InfoTypeID, "
                        "C_Order, C_Name, C_IsDefault) VALUES (%1 + :i, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                        "'{' || UUID_TO_CHAR(GEN_UUID()) || '}', %2, :i, 'Folder ' || LPAD(:i, 4, '0'), 0); "
                        "i = i + 1; END END")
             .arg(first)
             .arg(ContactTypeID()));
    const int last = first + 1999;
    NewContact(QStringLiteral("In the last"), {last});
    NewContact(QStringLiteral("In the default folder"));
    TAdvancedFindNavigatorFrame *pane = Pane();
    // 2000 inserted folders plus the one default folder left by SetUp.
    ASSERT_EQ(TkwTreeView::NodeCount(pane->tvFolders), 2001);

    QList<int> chosen;
    for (int id = first; id <= last; ++id)
        chosen << id;
    Choose(chosen);
    QString condition;
    pane->GetFolderCondition(condition);
    // 2000 keys need two IN lists, at most 1500 keys each.
    EXPECT_EQ(condition.count(QStringLiteral("C_FolderID IN (")), 2);
    EXPECT_EQ(Found(), QStringList{"In the last"});
}

struct TBatchCase
{
    const char *Name;
    int FolderCount;
    int Lists;
};

class FolderMembershipBatches : public ::testing::TestWithParam<TBatchCase>
{
};

// For keys 1..N it expects Lists IN lists joined by " OR ". A list of k keys has k-1 commas, so
// 3001 keys in 1500, 1500 and 1 give 2998 commas, N minus Lists. The lists are wrapped after AND
// only when there is more than one.
TEST_P(FolderMembershipBatches, SplitTheKeysIntoListsOfAtMostFifteenHundred)
{
    QList<int> ids;
    for (int i = 1; i <= GetParam().FolderCount; ++i)
        ids << i;
    const QString sql = TAdvancedFindNavigatorFrame::FolderMembershipSQL(ContactClass(), ids);
    EXPECT_EQ(sql.count(QStringLiteral("C_FolderID IN (")), GetParam().Lists);
    EXPECT_EQ(sql.count(QStringLiteral(" OR ")), GetParam().Lists - 1);
    // Every key once.
    EXPECT_EQ(sql.count(QLatin1Char(',')), GetParam().FolderCount - GetParam().Lists);
    EXPECT_EQ(sql.contains(QStringLiteral("AND (C_FolderID IN (")), GetParam().Lists > 1);
}

// Each case is named after its Name field.
INSTANTIATE_TEST_SUITE_P(AdvancedFindNavigatorFrame, FolderMembershipBatches,
                         ::testing::Values(TBatchCase{"One", 1, 1}, TBatchCase{"AFullList", 1500, 1},
                                           TBatchCase{"OneMore", 1501, 2}, TBatchCase{"ThreeLists", 3001, 3}),
                         [](const ::testing::TestParamInfo<TBatchCase> &AInfo) { return AInfo.param.Name; });

TEST_F(AdvancedFindNavigatorFrameTest, SwitchingTheTypeResetsTheLocationAndRefillsTheTree)
{
    const int work = NewFolder(QStringLiteral("Work"));
    TAdvancedFindNavigatorFrame *pane = Pane();
    Choose({work});

    // Without a type: the global search page, the type boxes in place of the
    // location.
    pane->ShowWorkPage(wpkAdvancedFind, NullID);
    EXPECT_EQ(pane->InfoClass(), nullptr);
    EXPECT_EQ(FListener.Prepared.last(), QStringLiteral("TGlobalSearchResultForm"));
    EXPECT_EQ(FListener.Caption, QStringLiteral("Global Search"));
    ASSERT_EQ(pane->InfoTypeCheckBoxes().size(), 1);
    EXPECT_TRUE(pane->InfoTypeCheckBoxes().first()->isChecked());
    EXPECT_FALSE(pane->pnlInfoTypes->isHidden());
    EXPECT_TRUE(pane->pnlFolders->isHidden());
    EXPECT_TRUE(pane->rbAny->isHidden());
    TWorkPageKind kind = wpkInfo;
    int typeID = 0;
    pane->GetCurrWorkPageInfo(kind, typeID);
    EXPECT_EQ(typeID, NullID);
    QList<int> types;
    pane->GetInfoTypeIDs(types);
    EXPECT_EQ(types, QList<int>{ContactTypeID()});
    // Unchecking the only box leaves no types.
    pane->InfoTypeCheckBoxes().first()->click();
    pane->GetInfoTypeIDs(types);
    EXPECT_EQ(types, QList<int>());
    // A new language rebuilds the type list without choosing a type.
    pane->AppLanguageChanged();
    EXPECT_EQ(pane->cbInfoType->count(), 1);
    EXPECT_EQ(pane->InfoTypeID(), NullID);

    // The user chooses the type in the combo.
    const int prepared = FListener.Prepared.size();
    // The index alone is not enough; emitting EditValueChanged is what makes the pane switch and
    // prepare the contact page.
    pane->cbInfoType->setCurrentIndex(0);
    Q_EMIT pane->cbInfoType->EditValueChanged();
    EXPECT_EQ(FListener.Prepared.size(), prepared + 1);
    EXPECT_EQ(FListener.Prepared.last(), QStringLiteral("TInfoViewBaseForm"));
    // Chosen again, it changes nothing.
    pane->rbMemberOf->setChecked(true);
    // Emitted again with the same value, nothing is prepared and member-of stays checked, so the
    // location was not reset.
    Q_EMIT pane->cbInfoType->EditValueChanged();
    EXPECT_EQ(FListener.Prepared.size(), prepared + 1);
    EXPECT_TRUE(pane->rbMemberOf->isChecked());
    pane->ShowWorkPage(wpkAdvancedFind, NullID);

    // Made after the tree was filled; showing contacts again refills the tree, so Home appears,
    // and resets the location to "any" with nothing selected.
    const int home = NewFolder(QStringLiteral("Home"));
    pane->ShowWorkPage(wpkAdvancedFind, ContactTypeID());
    EXPECT_TRUE(pane->rbAny->isChecked());
    EXPECT_FALSE(pane->tvFolders->isEnabled());
    EXPECT_NE(TFolderUtils::FindNode(pane->tvFolders, home), nullptr);
    EXPECT_TRUE(pane->tvFolders->selectedItems().isEmpty());
    EXPECT_TRUE(pane->pnlInfoTypes->isHidden());
    EXPECT_FALSE(pane->pnlFolders->isHidden());
    // The boxes are made once and keep their state.
    pane->ShowWorkPage(wpkAdvancedFind, NullID);
    ASSERT_EQ(pane->InfoTypeCheckBoxes().size(), 1);
    EXPECT_FALSE(pane->InfoTypeCheckBoxes().first()->isChecked());
}

TEST_F(AdvancedFindNavigatorFrameTest, ShowingATypeThroughTheShowerSelectsItAndShowsItsPageOnce)
{
    FPane.reset(CreateForm<TAdvancedFindNavigatorFrame>());
    FPane->SetListener(&FListener);
    FPane->ShowWorkPage(wpkAdvancedFind, NullID);
    // Counters reset so only the next show is counted.
    FListener.Prepared.clear();
    FListener.Activated = 0;

    // Showing the type as a plain record page still selects it in the combo and opens its search
    // page, once.
    FPane->ShowWorkPage(wpkInfo, ContactTypeID());
    EXPECT_EQ(FPane->cbInfoType->Value().toInt(), ContactTypeID());
    EXPECT_EQ(FPane->InfoClass(), &ContactClass());
    EXPECT_EQ(FListener.Prepared, QStringList{QStringLiteral("TInfoViewBaseForm")});
    EXPECT_EQ(FListener.Activated, 1);
    EXPECT_TRUE(FPage->ShowingAdvancedFind());
}

TEST_F(AdvancedFindNavigatorFrameTest, APageThatRefusesToBeLeftKeepsTheComboClosed)
{
    TAdvancedFindNavigatorFrame *pane = Pane();
    // Shown so the popup can become visible at all.
    pane->show();
    FListener.RefuseText = QStringLiteral("The name is required.");
    // The listener refuses, so the popup stays closed, the refusal text is shown once and nothing
    // is saved.
    pane->cbInfoType->showPopup();
    EXPECT_FALSE(pane->cbInfoType->view()->isVisible());
    EXPECT_EQ(FBoxes.Messages, QStringList{QStringLiteral("The name is required.")});
    EXPECT_EQ(FListener.Saved, 0);

    // Nor does a key choose another type (from the global search, where
    // the combo holds none).
    pane->ShowWorkPage(wpkAdvancedFind, NullID);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // From the global search the Down key is refused too: no type is chosen and a second message
    // appears.
    QApplication::sendEvent(pane->cbInfoType, &down);
    EXPECT_EQ(pane->InfoTypeID(), NullID);
    EXPECT_EQ(FBoxes.Messages.size(), 2);

    // With no refusal the same key chooses contacts and saves the current page once.
    FListener.RefuseText.clear();
    QApplication::sendEvent(pane->cbInfoType, &down);
    EXPECT_EQ(pane->InfoTypeID(), ContactTypeID());
    EXPECT_EQ(FListener.Caption, QStringLiteral("Search ") + ContactClass().InfoTypePluralName());
    EXPECT_EQ(FListener.Saved, 1);
    // The popup now opens, and opening it saves again.
    pane->cbInfoType->showPopup();
    EXPECT_TRUE(pane->cbInfoType->view()->isVisible());
    EXPECT_EQ(FListener.Saved, 2);
    pane->cbInfoType->hidePopup();
}

TEST_F(AdvancedFindNavigatorFrameTest, ALockedModulesTypeStartsUncheckedAndAFailedLogInLeavesItSo)
{
    // An edition of notes alone, the notes module locked.
    TAppSplitUtils::RegisterDefaultInfoType(&TNote::ClassType());
    // Sets a password on the notes module, which locks it; the guard clears the password at the
    // end.
    TVxModulePasswords3X *modules = TVxModulePasswords3X::Sole();
    modules->ChangePassword(mkNotes, QStringLiteral("notes"));
    const auto unlock = qScopeGuard([modules] { modules->ChangePassword(mkNotes, QString()); });
    FPane.reset(CreateForm<TAdvancedFindNavigatorFrame>());
    FPane->ShowWorkPage(wpkAdvancedFind, NullID);
    ASSERT_EQ(FPane->InfoTypeCheckBoxes().size(), 1);
    QCheckBox *notes = FPane->InfoTypeCheckBoxes().first();
    EXPECT_EQ(notes->text(), NoteClass().InfoTypePluralName());
    // The type of a locked module starts unchecked.
    EXPECT_FALSE(notes->isChecked());

    notes->click();  // the log-in is cancelled
    // One log-in dialog; with no Steps set it is cancelled and the box stays unchecked.
    EXPECT_EQ(FBoxes.DialogCount, 1);
    EXPECT_FALSE(notes->isChecked());

    // Fills in the right password and presses OK, so the next click unlocks notes and checks the
    // box.
    FBoxes.Steps = [](QDialog *ADialog) {
        ADialog->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(QStringLiteral("notes"));
        ADialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    };
    notes->click();
    EXPECT_TRUE(notes->isChecked());
    QList<int> types;
    FPane->GetInfoTypeIDs(types);
    EXPECT_EQ(types, QList<int>{NoteTypeID()});
}

} // namespace AdvancedFindNavigatorFrameTest
