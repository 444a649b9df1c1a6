/*
 * Checks TUserRights answers, each user's file options and the hide-other-users filters against a
 * file on the test server, logging in as each kind of user in turn. SetUp adds the users and then
 * inserts their contacts and tasks directly as the administrator, with keys derived from each
 * user's ID. LogIn reconnects the single TVxDBFileBase as one user, and every check that follows
 * is judged for that login. TearDown frees the connection and unregisters in reverse order before
 * the base fixture's own teardown.
 */
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/Task.h"
#include "calendar/tasks/TasksRegistration.h"
#include "datafile/DataFileLayer.h"
#include "datafile/services/GlobalSearchServices.h"
#include "datafile/VxUtils.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/dataset/Field.h"
#include "records/contacts/Contact.h"
#include "records/users/FileOptions.h"
#include "records/RecordsLayer.h"
#include "records/users/UserRights.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"
#include "tests/records/MessageBoxLog.h"

#include <gtest/gtest.h>

// The users of a file on the private test server, each logged in as the
// program's user in turn: a standard user, a super user, a read-only user
// and a super user who may not edit other users' data. Alice, another
// standard user, owns the records they are judged against.
namespace {

// The other owner's ID and keys stay below 300, so they never clash with the 100 * ID + n keys of
// the user kinds, whose IDs run from 3 to 6.
constexpr int CAlice = 2;
constexpr int CAlicesPublic = 101;
constexpr int CAlicesPrivate = 102;
constexpr int CAlicesTaskInBin = 103;

// The rights value of a read-only user: basic, export and print.
constexpr quint32 CReadOnlyRights = 0x601;
// A super user's default less editing other users' data.
constexpr quint32 CSuperWithoutOthersRights = 0x17FF & ~0x8u;

// Name is also the key LogIn uses to look up the password. ID must equal the user ID the file
// reports after login. Rights is passed to AddServerUser as it stands.
struct TUserKind
{
    const char *Name;
    int ID;
    bool Super;
    quint32 Rights;
};

// This order is the order of the Expected columns in the per-kind test. Adding a kind means a new
// column in every case and a new loop bound.
const TUserKind CUserKinds[] = {{"bob", 3, false, 0},
                                {"carol", 4, true, 0},
                                {"dave", 5, false, CReadOnlyRights},
                                {"erin", 6, true, CSuperWithoutOthersRights}};

// The user's own records: a public and a private contact, a contact in the
// recycle bin and a task in the recycle bin.
int OwnPublic(int AUserID) { return 100 * AUserID + 1; }
// For ID 5 these give 501, 502, 503 and 504. Each user gets four slots below the next hundred.
int OwnPrivate(int AUserID) { return 100 * AUserID + 2; }
int OwnInBin(int AUserID) { return 100 * AUserID + 3; }
int OwnTaskInBin(int AUserID) { return 100 * AUserID + 4; }

class UserRightsServerTest : public ServerUsersTest
{
protected:
    // Returns before anything is registered or inserted when the base fixture skipped.
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        if (IsSkipped())
            return;
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        TVxDBFileBase::InstallCurrConnectionProvider();
        // Supplies the default grid view setting as a fixed XML string. TearDown clears the
        // provider again.
        TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider(
            [] { return QStringLiteral("<TGridViewSetting GridViewType=\"1\"/>"); });
        // Users go in before any record, because every record names its creator and modifier by
        // user ID.
        AddServerUser(CAlice, QStringLiteral("alice"), false);
        for (const TUserKind &kind : CUserKinds)
            AddServerUser(kind.ID, QString::fromLatin1(kind.Name), kind.Super, kind.Rights);
        // These are the other owner's records that every user kind is judged against.
        AddContact(CAlicesPublic, CAlice, false, false);
        AddContact(CAlicesPrivate, CAlice, true, false);
        AddTask(CAlicesTaskInBin, CAlice, false, true);
        for (const TUserKind &kind : CUserKinds) {
            AddContact(OwnPublic(kind.ID), kind.ID, false, false);
            AddContact(OwnPrivate(kind.ID), kind.ID, true, false);
            AddContact(OwnInBin(kind.ID), kind.ID, false, true);
            AddTask(OwnTaskInBin(kind.ID), kind.ID, false, true);
        }
    }

    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        TGlobalSearchGridDefaults::RegisterDefaultGridViewSettingProvider({});
        UnregisterRecordsLayer();
        SetCurrConnectionProvider({});
        ServerUsersTest::TearDown();
    }

    void LogIn(const QString &AName)
    {
        // Replaces whatever login the sole file held.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, AName, Password(AName),
                                               CFilePassword);
    }

    void AddContact(int AID, int AOwner, bool APrivate, bool AInBin)
    {
        // Inserts as the administrator, bypassing the rights under test. %2 fills both creator and
        // modifier. The GUID ends in the ID padded to 12 digits (102 gives 000000000102), so every
        // contact's GUID differs.
        AdminExec(QStringLiteral("INSERT INTO T_Contact (C_ID, C_Creator, C_Modifier, C_FullName, C_Private, "
                                 "C_CreationTime, C_LastModificationTime, C_GUID, C_DeletedFlag, C_AttachmentFlag, "
                                 "C_PhotoFlag, C_Priority, C_FullNameOrder, C_TitleOrder, C_Gender, "
                                 "C_BirthdayCalendarID, C_RemindBirthday, C_AnniversaryCalendarID, "
                                 "C_RemindAnniversary, C_MailingAddressType) VALUES (%1, %2, %2, 'Contact %1', %3, "
                                 "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, '{00000000-0000-0000-0000-%4}', %5, 0, 0, 2, "
                                 "0, 0, 0, 1, 0, 1, 0, 0)")
                      .arg(AID)
                      .arg(AOwner)
                      .arg(APrivate ? 1 : 0)
                      .arg(AID, 12, 10, QLatin1Char('0'))
                      .arg(AInBin ? 1 : 0));
    }

    void AddTask(int AID, int AOwner, bool APrivate, bool AInBin)
    {
        // Follows the AddContact pattern. The GUID's fourth group is 0001 rather than 0000, so a
        // task and a contact with the same ID still differ. The ID is reused for C_Order.
        AdminExec(QStringLiteral("INSERT INTO T_Task (C_ID, C_Creator, C_Modifier, C_Subject, C_Private, "
                                 "C_CreationTime, C_LastModificationTime, C_GUID, C_Order, C_DeletedFlag, "
                                 "C_AttachmentFlag, C_EndTimeIsNull, C_AllDayFlag, C_Priority, C_State, "
                                 "C_CompletedFlag, C_CompletionPercent, C_RemindType, C_RecurrencePattern, "
                                 "C_RecurrenceOnCompletionTime, C_CalendarID, C_Workdays, C_FirstDayOfWeek) "
                                 "VALUES (%1, %2, %2, 'Task %1', %3, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                                 "'{00000000-0000-0000-0001-%4}', %1, %5, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 1, 31, 1)")
                      .arg(AID)
                      .arg(AOwner)
                      .arg(APrivate ? 1 : 0)
                      .arg(AID, 12, 10, QLatin1Char('0'))
                      .arg(AInBin ? 1 : 0));
    }
};

} // namespace

TEST_F(UserRightsServerTest, RightsPerUserKindAgainstOwnOthersAndPrivateRecords)
{
    using R = TUserRights;
    // Expected answers for bob, carol, dave and erin.
    struct TCase
    {
        const char *Name;
        // Receives the logged-in user's ID so the own-record rows can build that user's keys.
        // Other rows ignore it.
        std::function<bool(int)> Check;
        bool Expected[4];
    };
    // Notable rows: nobody may delete from the bin, super users included. The standard user may
    // edit the other owner's public contact but not the private one. The read-only user may only
    // export among these.
    const TCase cases[] = {
        {"edit a new record", [](int) { return R::CanEditInfoObject(TContact::ClassType(), NullID, false); },
         {true, true, false, true}},
        {"edit own public", [](int u) { return R::CanEditInfoObject(TContact::ClassType(), OwnPublic(u), false); },
         {true, true, false, true}},
        {"edit own private", [](int u) { return R::CanEditInfoObject(TContact::ClassType(), OwnPrivate(u), false); },
         {true, true, false, true}},
        {"edit other's public",
         [](int) { return R::CanEditInfoObject(TContact::ClassType(), CAlicesPublic, false); },
         {true, true, false, true}},
        {"edit other's private",
         [](int) { return R::CanEditInfoObject(TContact::ClassType(), CAlicesPrivate, false); },
         {false, true, false, false}},
        {"move own record to the bin",
         [](int u) { return R::CanDeleteInfoObject(TContact::ClassType(), OwnPublic(u), false); },
         {true, true, false, true}},
        {"delete own record from the bin",
         [](int u) { return R::CanDeleteInfoObject(TContact::ClassType(), OwnInBin(u), false); },
         {false, false, false, false}},
        {"undelete own task", [](int u) { return R::CanUnDeleteInfoObject(TTask::ClassType(), OwnTaskInBin(u), false); },
         {true, true, false, true}},
        {"undelete other's task",
         [](int) { return R::CanUnDeleteInfoObject(TTask::ClassType(), CAlicesTaskInBin, false); },
         {false, true, false, true}},
        {"see other users' data", [](int) { return R::CanAccessOtherUsersData(); }, {false, true, false, true}},
        {"export", [](int) { return R::CanExportData(); }, {false, true, true, true}},
        {"import", [](int) { return R::CanImportData(); }, {true, true, false, true}},
        {"edit event labels", [](int) { return R::CanEditEventLabel(); }, {false, true, false, true}},
    };
    for (int k = 0; k < 4; ++k) {
        const TUserKind &kind = CUserKinds[k];
        SCOPED_TRACE(kind.Name);
        LogIn(QString::fromLatin1(kind.Name));
        // Confirms the login took effect, so a failed connect cannot leave the rows judging the
        // previous user.
        ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), kind.ID);
        for (const TCase &c : cases)
            EXPECT_EQ(c.Check(kind.ID), c.Expected[k]) << c.Name;
    }
}

TEST_F(UserRightsServerTest, RightsAreJudgedOnTheStoredPrivacyNotAnEditedOne)
{
    // Erin sees Alice's private contact but may not edit other users' data:
    // clearing the private flag first changes nothing.
    LogIn(QStringLiteral("erin"));
    // Loaded from the database, so the record carries a stored private flag.
    auto contact = TDomainObject::New<TContact>(CAlicesPrivate);
    ASSERT_FALSE(contact->IsNew());
    EXPECT_FALSE(TUserRights::CanEditInfoObject(contact.get(), false));
    // The flag is cleared only in memory. The expected refusal shows the check goes by the stored
    // value.
    contact->SetIsPrivate(false);
    EXPECT_FALSE(TUserRights::CanEditInfoObject(contact.get(), false));
    EXPECT_FALSE(TUserRights::CanDeleteInfoObject(contact.get(), false));
    // Asked to, the refusal names the record.
    TMessageBoxLog messages;
    // Passing true makes each refusal show one message. 'Contact 102' is the full name AddContact
    // wrote.
    EXPECT_FALSE(TUserRights::CanEditInfoObject(contact.get(), true));
    EXPECT_FALSE(TUserRights::CanDeleteInfoObject(TContact::ClassType(), CAlicesPrivate, true));
    EXPECT_EQ(TMessageBoxLog::Texts().size(), 2);
    EXPECT_EQ(TMessageBoxLog::Count(QStringLiteral("You don't have rights to edit 'Contact 102'.")), 1);
    EXPECT_EQ(TMessageBoxLog::Count(QStringLiteral("You don't have rights to delete 'Contact 102'.")), 1);
    // Marking her own public contact private does not lock her out either.
    auto own = TDomainObject::New<TContact>(OwnPublic(6));
    own->SetIsPrivate(true);
    EXPECT_TRUE(TUserRights::CanEditInfoObject(own.get(), false));

    // Carol, a full super user, may.
    LogIn(QStringLiteral("carol"));
    auto same = TDomainObject::New<TContact>(CAlicesPrivate);
    same->SetIsPrivate(false);
    EXPECT_TRUE(TUserRights::CanEditInfoObject(same.get(), false));
}

TEST_F(UserRightsServerTest, EachUserGetsHisOwnSettingsRowAndItsViewMode)
{
    // The standard user (ID 3) has no options row before his first login. Logging in creates one.
    ASSERT_EQ(FAdmin->ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM T_FileOptions WHERE C_UserID = 3"))
                  ->Fields().Field(0)->AsInteger(),
              0);
    LogIn(QStringLiteral("bob"));
    TFileOptions *options = TFileOptions::Sole();
    ASSERT_TRUE(options->HasRow());
    EXPECT_TRUE(options->GeneralFileOptions().isEmpty());
    EXPECT_EQ(options->GlobalSearchResultGridViewSettingObj()->GridViewType(), gvtTable);
    EXPECT_TRUE(options->CalendarTaskPaneGridViewSetting().isEmpty());
    EXPECT_EQ(options->CalendarTaskPaneGridViewSettingObj()->StretchColumnName(), QStringLiteral("C_Subject"));
    EXPECT_EQ(options->GeneralFileOptionsObj()->InfoViewMode(), ivmEdit);
    // New tasks of a shared file are private by default, contacts not.
    EXPECT_TRUE(TDomainObject::New<TTask>()->IsPrivate());
    EXPECT_FALSE(TDomainObject::New<TContact>()->IsPrivate());
    // Both changes are saved to the standard user's own row.
    options->GeneralFileOptionsObj()->SetInfoViewMode(ivmBrowse);
    options->GeneralFileOptionsObj()->SetInfoDefaultPrivate(TContact::ClassType(), true);
    ASSERT_TRUE(options->Save());

    // Erin's row is her own; she may see but not edit other users' data, so
    // she browses whatever she stored.
    LogIn(QStringLiteral("erin"));
    ASSERT_TRUE(options->HasRow());
    EXPECT_EQ(options->GeneralFileOptionsObj()->InfoViewMode(), ivmBrowse);
    // For this user the view mode stays browse even when edit is set.
    options->GeneralFileOptionsObj()->SetInfoViewMode(ivmEdit);
    EXPECT_EQ(options->GeneralFileOptionsObj()->InfoViewMode(), ivmBrowse);

    LogIn(QStringLiteral("bob"));
    // Back as the standard user, his saved browse mode and the private default for contacts are
    // read from his row.
    EXPECT_EQ(options->GeneralFileOptionsObj()->InfoViewMode(), ivmBrowse);
    EXPECT_TRUE(TDomainObject::New<TContact>()->IsPrivate());
    // Two rows now, one per user who logged in. The second login as the standard user did not add
    // another.
    EXPECT_EQ(FAdmin->ExecuteReader(QStringLiteral("SELECT COUNT(*) FROM T_FileOptions WHERE C_UserID IN (3, 6)"))
                  ->Fields().Field(0)->AsInteger(),
              2);
}

TEST_F(UserRightsServerTest, ASuperUserMayHideOtherUsersPrivateRecords)
{
    LogIn(QStringLiteral("carol"));
    // With both hide options off, the filter comes back unchanged.
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QStringLiteral("C_DeletedFlag=0")),
              QStringLiteral("C_DeletedFlag=0"));
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(true);
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersTasks(true);
    // With them on, an existing filter is put in parentheses and ANDed with the condition "own
    // record or not private", where 4 is the logged-in super user's ID. An empty filter gets the
    // condition alone.
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QStringLiteral("C_DeletedFlag=0")),
              QStringLiteral("(C_DeletedFlag=0) AND (C_Modifier=4 OR C_Private=0)"));
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()), QStringLiteral("C_Modifier=4 OR C_Private=0"));
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersTasksFilter(QString()), QStringLiteral("C_Modifier=4"));

    // A standard user's views hide them anyway: his filters stay as they are.
    LogIn(QStringLiteral("bob"));
    // For the standard user, setting the option leaves the filter as it was.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(true);
    EXPECT_EQ(TVxUtils::ApplyHideOtherUsersPrivateDataFilter(QString()), QString());
}
