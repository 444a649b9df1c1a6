// The reminder scanner of a standard user of a shared file on the private
// test server: another user's change to that user's rows posts
// "Reminder-" + the user's name, and the scanner reads its rows again on the
// main thread.
#include "calendar/CalendarLayer.h"
#include "calendar/ReminderManager.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderDataSet.h"
#include "calendar/reminders/ReminderManagerListener.h"
#include "datafile/DataFileLayer.h"
#include "persistence/connection/CurrConnection.h"
#include "records/RecordsLayer.h"
#include "tests/datafile/users/ServerUsersTestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace ReminderManagerServerTests {

// User IDs handed to AddServerUser; the test later requires the connected user's ID to equal CBob.
constexpr int CBob = 2;
constexpr int CCarol = 3;

// Runs the event loop in slices of up to 20 ms until ACondition holds or AMilliseconds pass, then
// checks once more, so a condition met during the last slice still counts. It returns false only
// on timeout.
bool WaitFor(const std::function<bool()> &ACondition, int AMilliseconds = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < AMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

// Logs the reminders added and the thread each call came on.
class TThreadRecordingListener : public IReminderManagerListener
{
public:
    void BeginProcessReminding() override { Note(); }
    void EndProcessReminding() override { Note(); }
    void AddReminding(TReminder *AReminder) override
    {
        Note();
        Added.append(AReminder->GetKey());
    }
    void RemoveReminding(TReminder *AReminder) override
    {
        Note();
        Removed.append(AReminder->GetKey());
    }
    void UpdateReminding(TReminder *) override { Note(); }
    void ClearAllReminding() override { Note(); }

    QList<int> Added;
    QList<int> Removed;
    // Set by the first callback that arrives off the application's thread and never reset, so one
    // stray call anywhere in the test is enough to fail the final check.
    bool OffMainThread = false;

private:
    void Note()
    {
        // The main thread is taken to be the thread that owns the QCoreApplication instance.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            OffMainThread = true;
    }
};

class ReminderManagerServerTest : public ServerUsersTest
{
protected:
    void SetUp() override
    {
        ServerUsersTest::SetUp();
        // A skipped run registers nothing, and TearDown checks IsSkipped in the same way before
        // undoing anything.
        if (IsSkipped())
            return;
        RegisterDataFileLayer();
        RegisterRecordsLayer();
        RegisterCalendarLayer();
        TVxDBFileBase::InstallCurrConnectionProvider();
        AddServerUser(CBob, QStringLiteral("bob"), false);
        AddServerUser(CCarol, QStringLiteral("carol"), false);
        // The listener is registered before the connection and SetActive, so it also hears any
        // pass those start.
        TReminderManager::RegisterListener(&FListener);
        // The connection is made as bob, so every row with C_UserID 2 belongs to the logged-in
        // user.
        TVxDBFileBase::Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("bob"),
                                               Password(QStringLiteral("bob")), CFilePassword);
        TReminderManager::Sole()->SetActive(true);
    }

    void TearDown() override
    {
        if (!IsSkipped()) {
            // These steps undo SetUp: the listener goes before the file is freed, and the
            // connection provider installed in SetUp is cleared last.
            TReminderManager::UnregisterListener(&FListener);
            TVxDBFileBase::FreeSole();
            UnregisterCalendarLayer();
            UnregisterRecordsLayer();
            SetCurrConnectionProvider({});
        }
        ServerUsersTest::TearDown();
    }

    // A due row of AUserID written by the administrator, as another user's
    // save of a shared event writes it.
    void AdminInsertRow(int AID, int AUserID)
    {
        // C_RemindTime is one hour before the server's clock, so the row is due once read.
        // C_InfoID is 500 + AID, so row 2 gets 502, and each call gets a fresh upper-case braced
        // GUID.
        AdminExec(QStringLiteral("INSERT INTO T_Reminder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, "
                                 "C_SyncFlag, C_UserID, C_InfoTypeID, C_InfoID, C_Subject, C_AllDayFlag, C_DueTime, "
                                 "C_RemindTime) VALUES (%1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, %2, 0, %3, 2, %4, "
                                 "'Board meeting', 0, CURRENT_TIMESTAMP, DATEADD(-1 HOUR TO CURRENT_TIMESTAMP))")
                      .arg(AID)
                      .arg(FAdmin->StrToSQL(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()))
                      .arg(AUserID)
                      .arg(500 + AID));
    }

    TThreadRecordingListener FListener;
};

TEST_F(ReminderManagerServerTest, AnotherUsersChangeToMyRowsIsReadAgainOnTheMainThread)
{
    ASSERT_EQ(TVxDBFileBase::Sole()->UserID(), CBob);
    ASSERT_TRUE(FListener.Added.isEmpty());

    // Carol's row posts her event, not Bob's: nothing reaches Bob.
    AdminInsertRow(1, CCarol);
    // A false result is expected here, so the wait is capped at 1.5 s rather than the default 15
    // s.
    EXPECT_FALSE(WaitFor([this] { return !FListener.Added.isEmpty(); }, 1500));

    AdminInsertRow(2, CBob);
    ASSERT_TRUE(WaitFor([this] { return !FListener.Added.isEmpty(); }));
    // Only key 2 may appear, which shows Carol's row 1 was never read into Bob's rows.
    EXPECT_EQ(FListener.Added, QList<int>{2});

    AdminExec(QStringLiteral("DELETE FROM T_Reminder WHERE C_ID = 2"));
    // The row count falls to zero only after the scanner has read its rows again following the
    // delete.
    ASSERT_TRUE(WaitFor([this] { return TReminderManager::Sole()->ReminderDataSet()->RowCount() == 0; }));
    // This covers every callback made since SetUp, including those for the insert and the delete.
    EXPECT_FALSE(FListener.OffMainThread);
}

} // namespace ReminderManagerServerTests
