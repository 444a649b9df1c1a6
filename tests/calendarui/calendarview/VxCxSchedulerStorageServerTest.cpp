// The calendar storage on a file shared from the private test server: one
// resource per active user for a super user, private events in their
// modifier's, and events another user deleted leaving the calendar.
#include "calendar/events/Event.h"
#include "calendar/CalendarLayer.h"
#include "calendarui/calendarview/VxCxSchedulerStorage.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/users/UserGateway.h"
#include "datafile/users/UserManager.h"
#include "datafile/services/VxTimer.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/options/QMOptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scheduler/SchedulerEvent.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "tests/records/RecordTypesTestFile.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/data/RecordsFileFixture.h"
#include "ui/KwUiLayer.h"

#include <memory>

namespace VxCxSchedulerStorageServerTest {

// The same password creates the shared file and opens it.
const QString CSharedCalendarPassword = QStringLiteral("shared");

// Every date is in 2026, at a whole hour, midnight by default.
TDateTime SharedDay(int AMonth, int ADay, int AHour = 0)
{
    return TDateTimeConv::FromQDateTime(QDateTime(QDate(2026, AMonth, ADay), QTime(AHour, 0)));
}

// One Firebird server and one shared file serve the whole suite and are kept in function-local
// statics. If the server fails to start, each test is skipped.
class VxCxSchedulerStorageServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Server() = std::make_unique<TFirebirdTestServer>();
        // On a failed start nothing is registered or connected; SetUp then skips on Running(), and
        // TearDownTestSuite undoes only what ran.
        if (!Server()->Start())
            return;
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        // The file class and the connection provider are set before the file is created and
        // connected. The port is set before ConnectToServer.
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        File() = NewCurrentFormatFile(QStringLiteral("sharedcalendar"), CSharedCalendarPassword);
        TQMOptions::Sole()->SetDBPort(Server()->Port());
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), File(), QStringLiteral("SYSDBA"),
                                               Server()->Password(), CSharedCalendarPassword);
        TkwUiLayer::Start();
        // Besides the current user there are two users: cora has the full name "Cora", and abel
        // has none. The resource-order test needs exactly this difference.
        TUserManager::AddUser(QStringLiteral("cora"), QStringLiteral("Cora"), QStringLiteral("cora-pw"), true, true);
        TUserManager::AddUser(QStringLiteral("abel"), QString(), QStringLiteral("abel-pw"), true, true);
    }

    static void TearDownTestSuite()
    {
        if (Server()->Running()) {
            TkwUiLayer::Stop();
            TVxDBFileBase::FreeSole();
            UnregisterRecordsLayer();
            UnregisterCalendarLayer();
            SetCurrConnectionProvider({});
            TQMOptions::Sole()->SetDBPort(3050);
        }
        // The server and the file go even when the start failed.
        Server().reset();
        QFile::remove(File());
    }

    void SetUp() override
    {
        if (!Server()->Running())
            GTEST_SKIP() << Server()->ErrorText().toStdString();
        ASSERT_TRUE(TVxDBFileBase::Sole()->NetworkMode());
        // Events left by earlier tests are removed through OtherUser, so each test starts with no
        // events.
        OtherUser(QStringLiteral("DELETE FROM T_EventItem"));
        OtherUser(QStringLiteral("DELETE FROM T_Reminder"));
        OtherUser(QStringLiteral("DELETE FROM T_Event"));
        // The clock is fixed at noon on 15 March 2026, so the months loaded around "today" hold
        // the events made on the 16th to 18th.
        TVxTimer::SetClock([] { return SharedDay(3, 15, 12); });
    }
    void TearDown() override
    {
        // The bridge was built with the scheduler's pointer, so it is dropped before the
        // scheduler.
        FBridge.reset();
        FScheduler.reset();
        TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(false);
        TVxTimer::SetClock({});
    }

    static std::unique_ptr<TFirebirdTestServer> &Server()
    {
        static std::unique_ptr<TFirebirdTestServer> server;
        return server;
    }
    static QString &File()
    {
        static QString file;
        return file;
    }

    // What another user does on the server, in a transaction of its own.
    static void OtherUser(const QString &ASQL)
    {
        // It runs on the file's own connection but commits at once, so the next query by the
        // bridge sees the change.
        TkwConnectionBase *conn = TVxDBFileBase::Sole()->Conn();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // It saves an event from 9 to 10 o'clock on day ADay of March 2026 with no reminder, and
    // returns its key for ItemOf.
    static int NewSharedEvent(const QString &ASubject, int ADay, bool APrivate = false)
    {
        auto event = TDomainObject::New<TEvent>();
        event->SetContent(ASubject);
        event->SetStartTime(SharedDay(3, ADay, 9));
        event->SetEndTime(SharedDay(3, ADay, 10));
        event->SetRemindType(rtNoRemind);
        event->SetIsPrivate(APrivate);
        event->Save();
        return event->GetKey();
    }

    void NewBridge()
    {
        // Resetting the old bridge first means it never outlives the scheduler that the next line
        // replaces. The new scheduler then draws from the new bridge's storage.
        FBridge.reset();
        FScheduler = std::make_unique<TcxScheduler>();
        FBridge = std::make_unique<TVxCxSchedulerStorage>(FScheduler.get());
        FScheduler->SetStorage(FBridge->Storage());
    }

    TcxSchedulerEvent *ItemOf(int AEventID) const
    {
        // This is a linear scan for the first item with that event ID; it gives nullptr when there
        // is none.
        for (int i = 0; i < FBridge->Storage()->Count(); ++i)
            if (FBridge->GetEventID(FBridge->Storage()->Events(i)) == AEventID)
                return FBridge->Storage()->Events(i);
        return nullptr;
    }

    std::unique_ptr<TcxScheduler> FScheduler;
    std::unique_ptr<TVxCxSchedulerStorage> FBridge;
    // The deletion test reads the messages gathered in FBoxes.Messages.
    TDialogScript FBoxes;
};

TEST_F(VxCxSchedulerStorageServerTest, ASuperUserSeesEveryActiveUsersCalendar)
{
    const int mine = NewSharedEvent(QStringLiteral("Mine"), 16, true);
    const int shared = NewSharedEvent(QStringLiteral("Shared"), 17);
    NewBridge();
    TcxSchedulerStorage *storage = FBridge->Storage();
    const int me = TVxDBFileBase::Sole()->UserID();
    // There are at least three resources: the current user, cora and abel.
    ASSERT_GE(storage->ResourceCount(), 3);
    EXPECT_EQ(storage->Resources(0).ResourceID.toInt(), me);
    QStringList others;
    for (int i = 1; i < storage->ResourceCount(); ++i) {
        EXPECT_NE(storage->Resources(i).ResourceID.toInt(), me);
        others << storage->Resources(i).Name;
    }
    // By display name; a user without a full name shows the user name.
    EXPECT_LT(others.indexOf(QStringLiteral("ABEL")), others.indexOf(QStringLiteral("Cora"))) << others.join(u',').toStdString();
    // If ABEL were missing, indexOf would give -1 and the ordering check above would pass for
    // nothing.
    EXPECT_GE(others.indexOf(QStringLiteral("ABEL")), 0);

    ASSERT_NE(ItemOf(mine), nullptr);
    // A private event goes under the resource of the user who saved it, here the current user. A
    // shared event has no resource.
    EXPECT_EQ(ItemOf(mine)->ResourceID().toInt(), me);
    ASSERT_NE(ItemOf(shared), nullptr);
    EXPECT_TRUE(ItemOf(shared)->ResourceID().isNull());

    // When the file hides other users' private data: no resources.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(true);
    NewBridge();
    EXPECT_EQ(FBridge->Storage()->ResourceCount(), 0);
    ASSERT_NE(ItemOf(mine), nullptr);
    // Without resources, the private event has a null resource too.
    EXPECT_TRUE(ItemOf(mine)->ResourceID().isNull());
}

// When the file hides other users' private data, their private events stay
// out, loaded or announced.
TEST_F(VxCxSchedulerStorageServerTest, OtherUsersPrivateEventsStayHiddenWhenTheFileSaysSo)
{
    const int mine = NewSharedEvent(QStringLiteral("Mine"), 16, true);
    const int hers = NewSharedEvent(QStringLiteral("Hers"), 17, true);
    const int open = NewSharedEvent(QStringLiteral("Open"), 18);
    const int cora = TUserGateway::GetUserIDByName(QStringLiteral("cora"));
    ASSERT_NE(cora, NullID);
    // The modifier is changed behind the bridge, so "Hers" becomes cora's private event.
    OtherUser(QStringLiteral("UPDATE T_Event SET C_Modifier = %1 WHERE C_ID = %2").arg(cora).arg(hers));

    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(true);
    NewBridge();
    EXPECT_NE(ItemOf(mine), nullptr);
    EXPECT_EQ(ItemOf(hers), nullptr);
    EXPECT_NE(ItemOf(open), nullptr);

    // Announced as inserted: still out.
    auto event = TDomainObject::New<TEvent>(hers);
    FBridge->DomainInserted(event.get());
    EXPECT_EQ(ItemOf(hers), nullptr);

    // Without the setting a super user sees it.
    TFileOptions::Sole()->GeneralFileOptionsObj()->SetHideOtherUsersPrivateData(false);
    NewBridge();
    ASSERT_NE(ItemOf(hers), nullptr);
    // With the setting off, the event shows under cora's resource.
    EXPECT_EQ(ItemOf(hers)->ResourceID().toInt(), cora);
}

TEST_F(VxCxSchedulerStorageServerTest, SelectedEventsAnotherUserDeletedLeaveAndTheCommandStops)
{
    const int alive = NewSharedEvent(QStringLiteral("Alive"), 16);
    const int gone = NewSharedEvent(QStringLiteral("Gone"), 17);
    const int binned = NewSharedEvent(QStringLiteral("Binned"), 18);
    NewBridge();

    // Nothing gone: the command goes on, nothing told.
    FScheduler->SelectEvent(ItemOf(alive));
    // With nothing deleted, the check neither throws nor shows a message.
    FBridge->CheckIfRecordsDeletedByOtherUser();
    EXPECT_TRUE(FBoxes.Messages.isEmpty());

    OtherUser(QStringLiteral("DELETE FROM T_Event WHERE C_ID = %1").arg(gone));
    FScheduler->SelectEvent(ItemOf(gone));
    // One selected event gone gives the singular message, an EAbort and the removal of its item.
    EXPECT_THROW(FBridge->CheckIfRecordsDeletedByOtherUser(), EAbort);
    EXPECT_EQ(FBoxes.Messages, QStringList{TkwRSStore::Sole()->RecordHasDeletedByOtherUser()});
    EXPECT_EQ(ItemOf(gone), nullptr);

    // A record put in the recycle bin by another user counts as deleted too.
    OtherUser(QStringLiteral("UPDATE T_Event SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(binned));
    FScheduler->SelectEvent(ItemOf(alive));
    // The second selection is added to the first. With one of the two gone, the plural message
    // follows, only the gone item leaves, and "Alive" is the last item left.
    FScheduler->SelectEvent(ItemOf(binned), true);
    EXPECT_THROW(FBridge->CheckIfRecordsDeletedByOtherUser(), EAbort);
    EXPECT_EQ(FBoxes.Messages.last(), TkwRSStore::Sole()->SomeRecordsHasDeletedByOtherUser());
    EXPECT_EQ(ItemOf(binned), nullptr);
    EXPECT_NE(ItemOf(alive), nullptr);
    EXPECT_EQ(FBridge->Storage()->Count(), 1);
}

} // namespace VxCxSchedulerStorageServerTest
