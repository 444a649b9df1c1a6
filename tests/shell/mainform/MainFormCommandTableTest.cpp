// The main window's commands against their rules, as one table: for each
// kind of user (a local single-user file, and on the private test server a
// super user, a standard user with every right, a user who may only read
// and one with some rights missing) and each page (a group of the contacts,
// the search results, the recycle bin), whether each command shows, is
// enabled and is checked when its menu opens.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/contacts/Contact.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/RecordsLayer.h"
#include "shell/navigator/AdvancedFindNavigatorFrame.h"
#include "shell/infoview/ContactViewForm.h"
#include "shell/FolderDialogs.h"
#include "shell/navigator/InfoNavigatorFrame.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "shell/RecordEditingServices.h"
#include "shell/navigator/RecycleBinNavigatorFrame.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/TestText.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>

namespace MainFormCommandTableTest {

// The services of the layers above the main window that the commands need:
// they are there, and do nothing.
class TTableServices : public IEditInfoBaseForm,
                       public IImportForm,
                       public IExportForm,
                       public IAdvancedFindForms,
                       public IFolderDialogs
{
public:
    TTableServices()
    {
        TService<IEditInfoBaseForm>::Register(this);
        TService<IImportForm>::Register(this);
        TService<IExportForm>::Register(this);
        TService<IAdvancedFindForms>::Register(this);
        TService<IFolderDialogs>::Register(this);
    }
    ~TTableServices() override
    {
        TService<IEditInfoBaseForm>::Register(nullptr);
        TService<IImportForm>::Register(nullptr);
        TService<IExportForm>::Register(nullptr);
        TService<IAdvancedFindForms>::Register(nullptr);
        TService<IFolderDialogs>::Register(nullptr);
    }

    QWidget *ExecuteForNew(QWidget *, const TInfoObjectClass &, int, const TInitNewInfoObjectProc &) override
    {
        return nullptr;
    }
    void ExecuteForEdit(QWidget *, const TInfoObjectClass &, int, int) override {}
    bool Execute(int &, int, QWidget *) override { return false; }
    void Execute(int, const QString &, QWidget *, const QList<int> &, TGridViewSetting *, TDataSource *,
                 int) override
    {
    }
    QWidget *CreateAdvancedFindForm(QWidget *APage, const TInfoObjectClass *, IFindFieldInfoProvider *,
                                    IFindExecutor *, const QString &) override
    {
        return new QWidget(APage);
    }
    void FocusAdvancedFindForm(QWidget *) override {}
    const TWorkPageClass &GlobalSearchResultFormClass() override { return TTestPage::Class(); }
    bool EditFolder(int, QWidget *) override { return false; }
    bool QueryDeleteFolder(int, int, QWidget *) override { return false; }
};

// The commands of the table, menu by menu: each menu's commands are read
// right after the menu computed them as it opens (File and Tools compute
// nothing then: they are as the page change left them).
struct TMenuColumns
{
    QMenu *TMainForm::*Menu;  // nullptr: a menu without an update of its own
    std::vector<const char *> Commands;
};

const std::vector<TMenuColumns> &Columns()
{
    static const std::vector<TMenuColumns> columns = {
        {nullptr, {"actFileSaveAs", "actFileRestore", "actFileBackup"}},
        {&TMainForm::siEditPopup,
         {"actEditInfoEdit", "actEditInfoDelete", "actEditInfoUndelete", "actEditInfoFolders", "actEditInfoCopyTo",
          "actEditInfoAccess", "actEditInfoModifier"}},
        {&TMainForm::siViewPopup,
         {"actViewRefresh", "actViewHideOtherUsersPrivateData", "actViewInfoEditMode", "actViewInfoBrowseMode",
          "actViewInfoShowRecordsOfSubFolders", "actViewInfoCardLayoutDirection",
          "actViewInfoCardLayoutDirectionHorizontal", "actViewInfoCardLayoutDirectionVertical"}},
        {nullptr, {"actToolsImport", "actToolsEmptyAllDeletedInfos"}},
        {&TMainForm::siActionPopup, {"actActionInfoInsert", "actActionInfoFolderNew"}},
        {&TMainForm::pmFolder, {"actActionInfoFolderNewSub", "actActionInfoFolderDelete", "actActionInfoFolderMoveTo"}},
    };
    return columns;
}

// One command as the user meets it: "-" not shown, "e" enabled, "d"
// disabled; a capital letter when it is checked.
QChar CommandState(const QAction *AAction)
{
    if (!AAction->isVisible())
        return u'-';
    const QChar state = AAction->isEnabled() ? u'e' : u'd';
    return AAction->isChecked() ? state.toUpper() : state;
}

enum TPage { tpContacts, tpSearch, tpRecycleBin };

struct TTableRow
{
    const char *User;   // who (the login of a server user; empty: the local file)
    TPage Page;
    // File | Edit | View | Tools | Actions | group pop-up, in the order of
    // Columns().
    const char *Expected;
};

// The rights of the server users (T_User.C_Rights); the super user has the
// default rights of his role.
constexpr quint32 CAllRights = 0x1FFF;
// Basic, export and print.
constexpr quint32 CReadOnlyRights = 0x601;
// Basic, edit data, edit public data, export, edit categories: not other
// users' data, tasks of others, groups, labels, import, print, the bin.
constexpr quint32 CSomeRights = 0x1207;

// What the rules say. The pages: "Friends", a group of the user's own (the
// contacts' lists show the records of sub-groups by default), in card view
// with its cards laid out vertically, with its one contact selected; the
// search, with every contact found and selected; the recycle bin with its
// one contact selected. A server backs a file up for its administrator
// alone, so none of these users is offered File > Backup.
// clang-format off
const TTableRow CTable[] = {
    //                                 File  Edit     View      Tools Act Group
    {"sue",   tpContacts,   "--- ee-eee- eeEeEeeE e- ee eee"},
    {"sue",   tpSearch,     "--- ee-eee- e-EeddEe e- ed dd-"},
    {"sue",   tpRecycleBin, "--- ddeddd- e-dDddEe e- ed dd-"},
    {"stan",  tpContacts,   "--- ee-eee- e-EeEeeE ee ee eee"},
    {"stan",  tpSearch,     "--- ee-eee- e-EeddEe ee ed dd-"},
    {"stan",  tpRecycleBin, "--- deeddd- e-dDddEe ee ed dd-"},
    {"rita",  tpContacts,   "--- e------ e---EeeE -- -- ---"},
    {"rita",  tpSearch,     "--- e------ e---ddEe -- -- ---"},
    {"rita",  tpRecycleBin, "--- d------ e---ddEe -- -- ---"},
    {"pat",   tpContacts,   "--- ee-eee- e-EeEeeE -- e- ---"},
    {"pat",   tpSearch,     "--- ee-eee- e-EeddEe -- e- ---"},
    {"pat",   tpRecycleBin, "--- ddeddd- e-dDddEe -- e- ---"},
    // The local row last: closing the local file encrypts it at rest.
    {"",      tpContacts,   "eee ee-ee-- --EeEeeE ee ee eee"},
    {"",      tpSearch,     "eee ee-ee-- --EeddEe ee ed dd-"},
    {"",      tpRecycleBin, "eee deedd-- --dDddEe ee ed dd-"},
};
// clang-format on

const char *PageName(TPage APage)
{
    switch (APage) {
    case tpContacts:
        return "contacts group";
    case tpSearch:
        return "search";
    case tpRecycleBin:
        return "recycle bin";
    }
    return "";
}

class MainFormCommandRules : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        TVxDBFileBase::InstallCurrConnectionProvider();
        TAppSplitUtils::RegisterDefaultInfoType(&TContact::ClassType());
        TInfoNavigatorFrame::Register();
        TAdvancedFindNavigatorFrame::Register();
        TRecycleBinNavigatorFrame::Register();
        TContactViewForm::Register();
        AddServerUser(3, QStringLiteral("sue"), true);
        AddServerUser(4, QStringLiteral("stan"), false, CAllRights);
        AddServerUser(5, QStringLiteral("rita"), false, CReadOnlyRights);
        AddServerUser(6, QStringLiteral("pat"), false, CSomeRights);
        FAdmin->Close();
        MakeRecords();
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            delete FMainForm.data();
            TVxDBFileBase::FreeSole();
            for (TCreateNavigatorKind kind : {cnkSingleInfoType, cnkAdvancedFind, cnkRecycleBin})
                TNavigatorFactory::RegisterNavigatorCreator(kind, {});
            TInfoViewBaseForm::UnRegisterInfoViewForm(ContactClass());
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TAppSplitUtils::RegisterDefaultInfoType(nullptr);
            TNullWorkPageForm::Free();
        }
        ServerUsersTest::TearDown();
    }

    static const TInfoObjectClass &ContactClass()
    {
        return static_cast<const TInfoObjectClass &>(TContact::ClassType());
    }

    // The administrator files a contact in "Friends" and puts another into
    // the recycle bin.
    void MakeRecords()
    {
        Connect(QStringLiteral("SYSDBA"));
        auto folder = TDomainObject::New<TFolder>();
        folder->SetName(QStringLiteral("Friends"));
        folder->SetInfoTypeID(ContactClass().InfoTypeID());
        folder->Save();
        auto friendly = TDomainObject::New<TContact>();
        friendly->SetFullName(QStringLiteral("Ann Friend"));
        friendly->Folders().Clear();
        friendly->Folders().Add(QList<int>{folder->GetKey()});
        friendly->Save();
        auto binned = TDomainObject::New<TContact>();
        binned->SetFullName(QStringLiteral("Bob Binned"));
        binned->Save();
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(
            QStringLiteral("UPDATE T_Contact SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned->GetKey()));
        conn->CommitTrans();
        TVxDBFileBase::Sole()->Close();
    }

    // Opens the file as the user (the local file for an empty name).
    void Connect(const QString &AUser)
    {
        if (AUser.isEmpty()) {
            TVxDBFileBase::Sole()->Open(FFile, CFilePassword);
            return;
        }
        const QString password = AUser == QLatin1String("SYSDBA") ? FServer.Password() : Password(AUser);
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AUser, password, CFilePassword);
    }

    // Shows the page with its records selected (the contacts of the group
    // AFolder); nullptr when it does not show.
    TInfoViewBaseForm *ShowPage(TPage APage, const QString &AFolder = QStringLiteral("Friends"))
    {
        const int contacts = ContactClass().InfoTypeID();
        switch (APage) {
        case tpContacts: {
            FMainForm->ShowWorkPage(wpkInfo, contacts);
            auto *pane = dynamic_cast<TInfoNavigatorFrame *>(FMainForm->GetActiveNavigator());
            if (!pane)
                return nullptr;
            const QList<QTreeWidgetItem *> groups =
                pane->tvInfoFolder->findItems(AFolder, Qt::MatchExactly | Qt::MatchRecursive);
            if (groups.isEmpty())
                return nullptr;
            pane->tvInfoFolder->setCurrentItem(groups.first());
            break;
        }
        case tpSearch:
            FMainForm->ShowWorkPage(wpkAdvancedFind, contacts);
            break;
        case tpRecycleBin:
            FMainForm->ShowWorkPage(wpkRecycleBin, contacts);
            break;
        }
        QCoreApplication::processEvents();
        auto *page = qobject_cast<TInfoViewBaseForm *>(FMainForm->CurrWorkPage());
        if (!page)
            return nullptr;
        if (APage == tpContacts) {
            page->SetViewType(gvtCard);
            page->SetCardLayoutDirection(cldVertical);
        } else if (APage == tpSearch) {
            page->FindInfos(QString());
        }
        page->DoSelectAll();
        return page;
    }

    // The commands of Columns() as their menus leave them.
    QString States() const
    {
        QString result;
        for (const TMenuColumns &menu : Columns()) {
            if (menu.Menu)
                Q_EMIT (FMainForm->*menu.Menu)->aboutToShow();
            if (!result.isEmpty())
                result += u' ';
            for (const char *name : menu.Commands)
                result += CommandState(FMainForm->Act(name));
        }
        return result;
    }

    TTestNavigators FNavigators{{cnkMultiInfoTypes, cnkCalendars, cnkToday, cnkDiary}};
    TTableServices FServices;
    QPointer<TMainForm> FMainForm;
};

// One server for every row (starting it is the slow part).
TEST_F(MainFormCommandRules, EveryUserOnEveryPageSeesTheCommandsTheRulesGive)
{
    QString user = QStringLiteral("-");
    for (const TTableRow &row : CTable) {
        const QString rowUser = S(row.User);
        SCOPED_TRACE(QStringLiteral("%1 on the %2")
                         .arg(rowUser.isEmpty() ? QStringLiteral("local file") : rowUser,
                              QString::fromLatin1(PageName(row.Page)))
                         .toStdString());
        if (rowUser != user) {
            delete FMainForm.data();  // closes the file
            ASSERT_FALSE(TVxDBFileBase::Sole()->Active());
            user = rowUser;
            Connect(user);
            FMainForm = CreateForm<TMainForm>();
            FMainForm->show();
            FMainForm->AfterOpenFile();
        }
        ASSERT_NE(ShowPage(row.Page), nullptr);
        EXPECT_EQ(States().toStdString(), std::string(row.Expected));
    }
}

// On a server a standard user makes a contact of his own private from the
// Edit menu's Access sub-menu, still sees it, and makes it public again.
TEST_F(MainFormCommandRules, AStandardUserMakesHisRecordPrivateFromTheAccessMenu)
{
    TDialogScript boxes;
    Connect(QStringLiteral("stan"));
    auto folder = TDomainObject::New<TFolder>();
    folder->SetName(QStringLiteral("Own"));
    folder->SetInfoTypeID(ContactClass().InfoTypeID());
    folder->Save();
    auto own = TDomainObject::New<TContact>();
    own->SetFullName(QStringLiteral("Stan Own"));
    own->Folders().Clear();
    own->Folders().Add(QList<int>{folder->GetKey()});
    own->Save();
    FMainForm = CreateForm<TMainForm>();
    FMainForm->show();
    FMainForm->AfterOpenFile();
    ASSERT_NE(ShowPage(tpContacts, QStringLiteral("Own")), nullptr);
    // Its flag as the user reads it; -1 when he no longer sees it.
    const auto stored = [] {
        const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
            QStringLiteral("SELECT C_Private FROM V_Contact WHERE C_FullName = 'Stan Own'"), dstReader);
        return rows->Eof() ? -1 : rows->Fields().Field(0)->AsInteger();
    };
    ASSERT_EQ(stored(), 0);

    Q_EMIT FMainForm->siEditPopup->aboutToShow();
    QAction *access = FMainForm->Act("actEditInfoAccess");
    ASSERT_TRUE(access->isVisible());
    ASSERT_TRUE(access->isEnabled());
    QMenu *menu = access->menu();
    ASSERT_NE(menu, nullptr);
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(FMainForm->Act("actEditInfoAccessPublic")->isChecked());
    FMainForm->Act("actEditInfoAccessPrivate")->trigger();
    EXPECT_EQ(stored(), 1);
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(FMainForm->Act("actEditInfoAccessPrivate")->isChecked());
    EXPECT_FALSE(FMainForm->Act("actEditInfoAccessPublic")->isChecked());
    FMainForm->Act("actEditInfoAccessPublic")->trigger();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(boxes.Messages.join(u'|').toStdString(), std::string());
}

} // namespace MainFormCommandTableTest
