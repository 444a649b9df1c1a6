// The stored view layouts of two users of one data file on the private test
// server: each sees and writes only his own rows.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "persistence/connection/CurrConnection.h"
#include "records/contacts/Contact.h"
#include "records/RecordsLayer.h"
#include "shell/InfoClassOf.h"
#include "shell/customize/ViewSetting.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "ui/KwUiLayer.h"

namespace ViewSettingServerTest {

// Fixture for two ordinary server users of one data file: alice with ID 2 and bob with ID 3.
class ViewSettingServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        // When the base fixture skips the test, nothing below is registered, so TearDown checks
        // the same flag before undoing it.
        if (IsSkipped())
            return;
        TkwUiLayer::Start();
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterTestCalendars();
        // Installed after the layers and before any LogIn, so the connection opened there becomes
        // the current one that the view settings read and write through.
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(2, QStringLiteral("alice"), false);
        AddServerUser(3, QStringLiteral("bob"), false);
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            // Undone roughly in reverse: the sole file object is freed before the records layer is
            // unregistered and the calendar services and connection provider are cleared.
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            TCalendarServices::Register({});
            SetCurrConnectionProvider({});
            TkwUiLayer::Stop();
        }
        ServerUsersTest::TearDown();
    }

    void LogIn(const QString &AName)
    {
        // Each call reconnects the sole file object as the named user, so settings created
        // afterwards belong to that user.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AName, Password(AName),
                                               CFilePassword);
    }

    static std::unique_ptr<TViewSetting> AllContacts()
    {
        // Builds a fresh object on each call for the all-records contact view with no folder, so
        // it shows what is stored at that moment.
        return TViewSetting::Create(InfoClassOf<TContact>()->InfoTypeID(), vstAllInfos, NullID, false);
    }
};

TEST_F(ViewSettingServerTest, TwoUsersKeepSeparateSettingsForTheSameView)
{
    LogIn(QStringLiteral("alice"));
    {
        // Scoped so alice's object is gone before the connection switches to bob.
        std::unique_ptr<TViewSetting> alices = AllContacts();
        ASSERT_TRUE(alices->IsNew());
        alices->GeneralViewSettingObj().CommentWidthPercent = 20;
        alices->Save();
        EXPECT_EQ(alices->UserID(), 2);
    }

    LogIn(QStringLiteral("bob"));
    {
        std::unique_ptr<TViewSetting> bobs = AllContacts();
        EXPECT_TRUE(bobs->IsNew());
        // Bob's first view starts from the contact type's defaults, not from alice's stored 20.
        EXPECT_EQ(bobs->GeneralViewSettingObj().CommentWidthPercent,
                  InfoClassOf<TContact>()->DefaultGeneralViewSetting().CommentWidthPercent);
        bobs->GeneralViewSettingObj().CommentWidthPercent = 80;
        bobs->Save();
    }

    LogIn(QStringLiteral("alice"));
    std::unique_ptr<TViewSetting> alices = AllContacts();
    EXPECT_FALSE(alices->IsNew());
    EXPECT_EQ(alices->GeneralViewSettingObj().CommentWidthPercent, 20);
    // Alice's update to 25 must leave bob's 80 as it is.
    alices->GeneralViewSettingObj().CommentWidthPercent = 25;
    alices->Save();

    LogIn(QStringLiteral("bob"));
    EXPECT_EQ(AllContacts()->GeneralViewSettingObj().CommentWidthPercent, 80);
    // Reconnects as SYSDBA to count rows of all users: 2 means one row each, so alice's second
    // save updated her row instead of adding one.
    FAdmin->Open(FServer.DataSource(FFile), QStringLiteral("SYSDBA"), FServer.Password(), false);
    const IDataSetSourcePtr rows =
        FAdmin->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_ViewSetting"), dstReader);
    EXPECT_EQ(rows->Fields().Field(0)->AsInteger(), 2);
}

} // namespace ViewSettingServerTest
