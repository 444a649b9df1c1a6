// Which commands the main window shows for a local file and for a file on
// the private test server, as its administrator, as a standard user and as
// a user who may only read.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/services/MainWindowServices.h"
#include "persistence/connection/CurrConnection.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "records/contacts/Contact.h"
#include "records/RecordsLayer.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/mainform/MainForm.h"
#include "shell/workpage/NullWorkPageForm.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/shell/mainform/MainFormTestSupport.h"
#include "tests/support/TestText.h"
#include "ui/KwCreateForm.h"
#include "ui/KwUiLayer.h"

namespace MainFormUserCommandsTest {

// A record list, so that the record commands are offered.
class TListPage : public TInfoViewBaseForm
{
public:
    using TInfoViewBaseForm::TInfoViewBaseForm;

    static const TWorkPageClass &Class()
    {
        static const TWorkPageClass pageClass(
            QStringLiteral("TListPage"), [](QWidget *AOwner) { return CreateForm<TListPage>(AOwner); },
            static_cast<const TInfoObjectClass *>(&TContact::ClassType()));
        return pageClass;
    }
};

// The rights value of a read-only user: basic, export and print.
constexpr quint32 CReadOnlyRights = 0x601;

struct TUserCase
{
    const char *Name;
    const char *User;  // empty: the file is opened locally
    // Expected visibility, in the order of CCommands.
    const char *Visible;
};

const char *const CCommands[] = {"actFileRestore", "actFileBackup", "actFileUsers", "actViewRefresh",
                                 "actEditInfoDelete", "actEditInfoFolders"};

class MainFormUserCommands : public ServerUsersTest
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
        AddServerUser(3, QStringLiteral("bob"), false);
        AddServerUser(5, QStringLiteral("dave"), false, CReadOnlyRights);
        AddServerUser(6, QStringLiteral("sue"), true);
        FAdmin->Close();
        TTestNavigator::PageClass = &TListPage::Class();
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            delete FMainForm.data();
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TAppSplitUtils::RegisterDefaultInfoType(nullptr);
            TNullWorkPageForm::Free();
        }
        ServerUsersTest::TearDown();
    }

    QString VisibleCommands() const
    {
        QString result;
        for (const char *name : CCommands)
            result += FMainForm->Act(name)->isVisible() ? u'1' : u'0';
        return result;
    }

    TTestNavigators FNavigators;
    QPointer<TMainForm> FMainForm;
};

// One server for every row (starting it is the slow part).
TEST_F(MainFormUserCommands, FollowTheFilesModeTheAdministratorAndTheRights)
{
    // The local row last: closing the local file encrypts it at rest.
    // The server backs the file up for its administrator only.
    const TUserCase rows[] = {{"ServerAdministrator", "SYSDBA", "011111"},
                              {"SuperUser", "sue", "000111"},
                              {"StandardUser", "bob", "000111"},
                              {"ReadOnlyUser", "dave", "000100"},
                              {"LocalFile", "", "110011"}};
    for (const TUserCase &row : rows) {
        SCOPED_TRACE(row.Name);
        const QString user = S(row.User);
        if (user.isEmpty()) {
            TVxDBFileBase::Sole()->Open(FFile, CFilePassword);
        } else {
            const QString password = user == QLatin1String("SYSDBA") ? FServer.Password() : Password(user);
            TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, user, password,
                                                   CFilePassword);
        }
        FMainForm = CreateForm<TMainForm>();
        FMainForm->AfterOpenFile();
        ASSERT_NE(qobject_cast<TInfoViewBaseForm *>(FMainForm->CurrWorkPage()), nullptr);
        // Restore, Backup, Users, Refresh, Delete, Owning Groups.
        EXPECT_EQ(VisibleCommands(), S(row.Visible));
        delete FMainForm.data();  // closes the file
        ASSERT_FALSE(TVxDBFileBase::Sole()->Active());
    }
}

} // namespace MainFormUserCommandsTest
