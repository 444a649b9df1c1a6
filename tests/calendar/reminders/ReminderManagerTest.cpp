// The reminder scanner over a real data file, with the clock set by the test:
// when a reminder becomes due, what a pass tells the listeners, how the
// changes made in this program and by other users reach them, and the window
// of ten days.
#include "calendar/ReminderManager.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderDataSet.h"
#include "calendar/reminders/ReminderManagerListener.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactMapper.h"
#include "tests/calendar/eventtask/EventTaskFile.h"
#include "foundation/dates/DateUtils.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <algorithm>

#include <gtest/gtest.h>

namespace ReminderManagerTests {

constexpr double CSecond = 1.0 / 86400;
constexpr double CMinute = 1.0 / 1440;
constexpr int CEventType = 2;
constexpr int CTaskType = 3;

// Writes what it is told as short words: "B" and "E" around a pass, "A7",
// "U7", "R7" for reminder 7 added, updated, removed, "C" for all cleared.
class TRecordingListener : public IReminderManagerListener
{
public:
    void BeginProcessReminding() override { FLog.append(QStringLiteral("B")); }
    void EndProcessReminding() override { FLog.append(QStringLiteral("E")); }
    void AddReminding(TReminder *AReminder) override { Record(u'A', AReminder); }
    void RemoveReminding(TReminder *AReminder) override { Record(u'R', AReminder); }
    void UpdateReminding(TReminder *AReminder) override { Record(u'U', AReminder); }
    void ClearAllReminding() override { FLog.append(QStringLiteral("C")); }

    // The log since the last call, joined by blanks.
    QString Take()
    {
        const QString text = FLog.join(u' ');
        FLog.clear();
        return text;
    }
    // The same with the words between "B" and "E" sorted: the rows a query
    // reads come in the order the database keeps them.
    QString TakeSorted()
    {
        const qsizetype begin = FLog.indexOf(QStringLiteral("B"));
        if (begin >= 0 && FLog.size() > begin + 2 && FLog.last() == u"E")
            std::sort(FLog.begin() + begin + 1, FLog.end() - 1);
        return Take();
    }
    // The subject each reminder had when it was last told.
    QHash<int, QString> Subjects;

private:
    void Record(QChar AKind, TReminder *AReminder)
    {
        FLog.append(AKind + QString::number(AReminder->GetKey()));
        Subjects.insert(AReminder->GetKey(), AReminder->Content());
    }

    QStringList FLog;
};

// Raises while a reminder is added.
class TRaisingListener : public IReminderManagerListener
{
public:
    void BeginProcessReminding() override {}
    void EndProcessReminding() override {}
    void AddReminding(TReminder *) override { throw Exception(QStringLiteral("listener failed")); }
    void RemoveReminding(TReminder *) override {}
    void UpdateReminding(TReminder *) override {}
    void ClearAllReminding() override {}
};

// Shows what it is told as the Reminders window does: a reminder added or
// updated shows, a removed one goes, and at the end of a pass whatever the
// pass did not announce goes too.
class TShowingListener : public IReminderManagerListener
{
public:
    void BeginProcessReminding() override
    {
        FInPass = true;
        FAnnounced.clear();
    }
    void EndProcessReminding() override
    {
        FInPass = false;
        FShown.intersect(FAnnounced);
    }
    void AddReminding(TReminder *AReminder) override { Show(AReminder->GetKey()); }
    void UpdateReminding(TReminder *AReminder) override { Show(AReminder->GetKey()); }
    void RemoveReminding(TReminder *AReminder) override { FShown.remove(AReminder->GetKey()); }
    void ClearAllReminding() override { FShown.clear(); }

    const QSet<int> &Shown() const { return FShown; }

private:
    void Show(int AID)
    {
        FShown.insert(AID);
        if (FInPass)
            FAnnounced.insert(AID);
    }

    bool FInPass = false;
    QSet<int> FShown;
    QSet<int> FAnnounced;
};

class ReminderManagerTest : public EventTaskFileTest
{
protected:
    static void SetUpTestSuite()
    {
        EventTaskFileTest::SetUpTestSuite();
        // Two further active users, whose rows the logged-in user never sees.
        for (int id : {2, 3})
            Exec(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, C_CanEditFolder, "
                                "C_CanEditLabelType, C_Rights, C_Level) VALUES (%1, 'USER%1', 1, 0, 0, 1, 1, 0, 0)")
                     .arg(id));
        // Rows the test writes itself take small keys; the program's go above.
        Exec(QStringLiteral("SET GENERATOR G_Reminder_ID TO 1000"));
    }

    void SetUp() override
    {
        Exec(QStringLiteral("DELETE FROM T_Reminder"));
        FNow = At(2026, 3, 2, 11, 59);
        TReminderManager::SetClock([this] { return FNow; });
        TReminderManager::RegisterListener(&FListener);
        // As when the file opens: a new window from the test's now, silent.
        Manager()->DBFileOpened(TVxDBFileBase::Sole());
        FListener.Take();
    }

    void TearDown() override
    {
        TReminderManager::UnregisterListener(&FListener);
        Manager()->SetActive(false);
        TReminderManager::SetClock({});
    }

    static TReminderManager *Manager() { return TReminderManager::Sole(); }
    static int LoginUser() { return TVxDBFileBase::Sole()->UserID(); }

    static TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0, int ASecond = 0)
    {
        return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, ASecond, 0);
    }

    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // A row written as another user's program would write it: straight into
    // the table, no notification.
    static void InsertRow(int AID, TDateTime ARemindTime, int AInfoTypeID = CEventType, int AUserID = NullID,
                          const QString &ASubject = QStringLiteral("Dentist"))
    {
        TkwConnectionBase *conn = GetCurrConnection();
        Exec(QStringLiteral("INSERT INTO T_Reminder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, C_SyncFlag, "
                            "C_UserID, C_InfoTypeID, C_InfoID, C_Subject, C_Location, C_AllDayFlag, C_ScheduledTime, "
                            "C_DueTime, C_RemindTime) VALUES (%1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, %2, 0, %3, "
                            "%4, %5, %6, NULL, 0, NULL, %7, %8)")
                 .arg(AID)
                 .arg(conn->StrToSQL(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()))
                 .arg(AUserID == NullID ? LoginUser() : AUserID)
                 .arg(AInfoTypeID)
                 .arg(1000 + AID)
                 .arg(conn->StrToSQL(ASubject))
                 .arg(conn->DateTimeToSQL(ARemindTime + 15 * CMinute))
                 .arg(conn->DateTimeToSQL(ARemindTime)));
    }

    // The logged-in user's row, as this program changes it.
    static std::unique_ptr<TReminder> LoadRow(int AID) { return TDomainObject::New<TReminder>(AID); }

    void TickAt(TDateTime ANow)
    {
        FNow = ANow;
        Manager()->Tick();
    }

    int RowCount() const { return Manager()->ReminderDataSet()->RowCount(); }

    TDateTime FNow = 0;
    TRecordingListener FListener;
};

TEST_F(ReminderManagerTest, AReminderIsAnnouncedByTheFirstTickTenSecondsPastItsTime)
{
    InsertRow(1, At(2026, 3, 2, 12, 0, 0));
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B E"));

    struct TStep
    {
        int Second;   // after 12:00:00
        const char *Told;
    };
    const TStep steps[] = {
        {0, "B E"}, {9, "B E"}, {10, "B A1 E"}, {20, "B U1 E"}, {600, "B U1 E"},
    };
    for (const TStep &step : steps) {
        TickAt(At(2026, 3, 2, 12, 0, 0) + step.Second * CSecond);
        EXPECT_EQ(FListener.Take(), QLatin1String(step.Told)) << "at 12:00:00 + " << step.Second << " s";
    }
}

TEST_F(ReminderManagerTest, OpeningAFileLeavesRemindersSilentUntilSwitchedOn)
{
    InsertRow(1, At(2026, 3, 1, 9, 0));
    Manager()->DBFileClosed(TVxDBFileBase::Sole());
    FListener.Take();
    Manager()->DBFileOpened(TVxDBFileBase::Sole());
    EXPECT_FALSE(Manager()->Active());
    EXPECT_TRUE(Manager()->TimerActive());
    TickAt(FNow + 10 * CSecond);
    Manager()->Refresh();
    EXPECT_EQ(FListener.Take(), QString());

    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));
}

TEST_F(ReminderManagerTest, OnlyTheLoggedInUsersRowsOfTheNextTenDaysAreKept)
{
    InsertRow(1, At(2026, 3, 1, 9, 0));                       // due
    InsertRow(2, At(2026, 3, 1, 9, 0), CEventType, 2);         // another user's
    InsertRow(3, At(2026, 3, 5, 9, 0));                       // within the window, not due
    InsertRow(4, At(2026, 3, 2, 11, 59) + 10 + CMinute);      // just after the window
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));
    EXPECT_EQ(RowCount(), 2);
    EXPECT_DOUBLE_EQ(Manager()->RemindMinDateTime(), At(2026, 3, 2, 11, 59));
    EXPECT_DOUBLE_EQ(Manager()->RemindMaxDateTime(), At(2026, 3, 2, 11, 59) + 10);
}

// A reminder set on a task shows at its remind time like an event's; one
// saved already due shows at once and stays through the next pass.
TEST_F(ReminderManagerTest, TaskRowsAreAnnouncedAsEventRowsAre)
{
    InsertRow(1, At(2026, 3, 2, 12, 0), CTaskType);
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B E"));
    TickAt(At(2026, 3, 2, 12, 0, 10));
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));

    auto task = TDomainObject::New<TReminder>();
    task->SetUserID(LoginUser());
    task->SetInfoTypeID(CTaskType);
    task->SetInfoID(77);
    task->SetContent(QStringLiteral("File the tax return"));
    task->SetWholeDayFlag(false);
    task->SetDueTime(At(2026, 3, 2, 12, 30));
    task->SetRemindTime(At(2026, 3, 2, 11, 0));
    task->Save();
    const int taskRow = task->GetKey();
    EXPECT_EQ(FListener.Take(), QStringLiteral("A%1").arg(taskRow));
    EXPECT_EQ(FListener.Subjects.value(taskRow), QStringLiteral("File the tax return"));

    TickAt(At(2026, 3, 2, 12, 0, 20));
    EXPECT_EQ(FListener.Take(), QStringLiteral("B U1 U%1 E").arg(taskRow));
}

TEST_F(ReminderManagerTest, ASnoozedReminderLeavesAtOnceAndReturnsTenSecondsAfterItsNewTime)
{
    InsertRow(1, At(2026, 3, 2, 11, 0));
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));

    auto row = LoadRow(1);
    row->SetRemindTime(FNow + 5 * CMinute);
    row->Save();
    EXPECT_EQ(FListener.Take(), QStringLiteral("R1"));

    TickAt(FNow + 10 * CSecond);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B E"));
    const TDateTime snoozedUntil = At(2026, 3, 2, 11, 59) + 5 * CMinute;
    TickAt(snoozedUntil + 9 * CSecond);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B E"));
    TickAt(snoozedUntil + 10 * CSecond);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));
}

// Changes made in this program reach the listeners at once, before any tick.
TEST_F(ReminderManagerTest, ChangesMadeInThisProgramAreToldAtOnce)
{
    InsertRow(1, At(2026, 3, 2, 11, 0));
    InsertRow(2, At(2026, 3, 2, 11, 30));
    InsertRow(3, At(2026, 3, 6, 8, 0));   // within the window, not due
    InsertRow(4, At(2026, 4, 1, 8, 0));   // out of the window
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.TakeSorted(), QStringLiteral("B A1 A2 E"));
    ASSERT_EQ(RowCount(), 3);

    // A due reminder renamed: updated, with its new text.
    auto first = LoadRow(1);
    first->SetContent(QStringLiteral("Dentist, bring the card"));
    first->Save();
    EXPECT_EQ(FListener.Take(), QStringLiteral("U1"));
    EXPECT_EQ(FListener.Subjects.value(1), QStringLiteral("Dentist, bring the card"));

    // A held reminder moved beyond the window: removed, and gone from the rows.
    auto second = LoadRow(2);
    second->SetRemindTime(At(2026, 5, 1, 8, 0));
    second->Save();
    EXPECT_EQ(FListener.Take(), QStringLiteral("R2"));
    EXPECT_EQ(RowCount(), 2);

    // A row from beyond the window moved into it, due: added.
    auto fourth = LoadRow(4);
    fourth->SetRemindTime(At(2026, 3, 2, 11, 0));
    fourth->Save();
    EXPECT_EQ(FListener.Take(), QStringLiteral("A4"));
    EXPECT_EQ(RowCount(), 3);

    // A row within the window but not due changed: nothing to tell.
    auto third = LoadRow(3);
    third->SetContent(QStringLiteral("Pick up the car"));
    third->Save();
    EXPECT_EQ(FListener.Take(), QString());

    // Deleted one by one and by key.
    first->Delete();
    EXPECT_EQ(FListener.Take(), QStringLiteral("R1"));
    Exec(QStringLiteral("DELETE FROM T_Reminder WHERE C_ID = 4"));
    TDomainNotificationMgr::Sole().RecordDeleted(TReminder::ClassType(), {4, 3});
    EXPECT_EQ(FListener.Take(), QStringLiteral("R4"));
    EXPECT_EQ(RowCount(), 0);

    TickAt(FNow + 10 * CSecond);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B E"));
}

// What another user's program changed shows at the next refresh: a deleted
// row is not announced, so the reminder window drops it; a new one is added.
TEST_F(ReminderManagerTest, ARefreshTellsWhatOtherUsersChanged)
{
    InsertRow(1, At(2026, 3, 2, 11, 0));
    InsertRow(2, At(2026, 3, 2, 11, 30));
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.TakeSorted(), QStringLiteral("B A1 A2 E"));

    Exec(QStringLiteral("DELETE FROM T_Reminder WHERE C_ID = 2"));
    InsertRow(3, At(2026, 3, 2, 11, 45));
    Exec(QStringLiteral("UPDATE T_Reminder SET C_Subject = 'Dentist at noon' WHERE C_ID = 1"));
    Manager()->Refresh();
    EXPECT_EQ(FListener.TakeSorted(), QStringLiteral("B A3 U1 E"));
    EXPECT_EQ(FListener.Subjects.value(1), QStringLiteral("Dentist at noon"));
    EXPECT_FALSE(Manager()->ReminderDataSet()->IsHeld(2));

    // The row came back (a restore by the other user): added again, not
    // updated, for the listeners no longer show it.
    InsertRow(2, At(2026, 3, 2, 11, 30));
    Manager()->Refresh();
    const QStringList told = FListener.Take().split(u' ');
    EXPECT_TRUE(told.contains(QStringLiteral("A2"))) << told.join(u' ').toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("U2")));
}

// A contact's birthday reminder: its row is written inside the contact's
// save, read back for the announcement within that save, and told at once with
// the texts the row holds; renaming and switching the reminder off follow.
TEST_F(ReminderManagerTest, AContactsBirthdayReminderIsToldAsItsSaveWritesIt)
{
    // The upkeep computes the coming birthday from the real date.
    TReminderManager::SetClock({});
    Manager()->DBFileClosed(TVxDBFileBase::Sole());
    Manager()->DBFileOpened(TVxDBFileBase::Sole());
    Manager()->SetActive(true);
    FListener.Take();

    const TDateTime today = TDateUtils::DateOf(TDateTimeConv::Now());
    int year = 0, month = 0, day = 0;
    TDateTimeConv::DecodeDate(today + 3, year, month, day);
    // A birthday in three days falls within the reminder's lead time.
    ASSERT_GE(TContactMapper::RemindBirthdayBeforeMinutes(), 3 * 1440);
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->SetBirthday(TDateTimeConv::EncodeDate(year - 44, month, day));
    contact->SetRemindBirthday(true);
    contact->Save();

    const IDataSetSourcePtr stored = GetCurrConnection()->ExecuteQuery(
        QStringLiteral("SELECT C_ID, C_Subject FROM V_Reminder"), dstReader);
    ASSERT_FALSE(stored->Eof());
    const int row = stored->Fields().Field(0)->AsInteger();
    EXPECT_EQ(stored->Fields().Field(1)->AsString(), QStringLiteral("Ann Lee's Birthday (44)"));
    EXPECT_EQ(FListener.Take(), QStringLiteral("A%1").arg(row));
    EXPECT_EQ(FListener.Subjects.value(row), QStringLiteral("Ann Lee's Birthday (44)"));

    contact->SetFullName(QStringLiteral("Ann Smith"));
    contact->Save();
    EXPECT_EQ(FListener.Take(), QStringLiteral("U%1").arg(row));
    EXPECT_EQ(FListener.Subjects.value(row), QStringLiteral("Ann Smith's Birthday (44)"));

    contact->SetRemindBirthday(false);
    contact->Save();
    EXPECT_EQ(FListener.Take(), QStringLiteral("R%1").arg(row));
    EXPECT_EQ(RowCount(), 0);
    contact->Delete();
}

// The birthday reminder is written and told inside the contact's save; when
// the save then fails and is rolled back, the scanner and what it told end
// up with what the file holds: nothing.
TEST_F(ReminderManagerTest, AReminderToldInsideASaveThatIsRolledBackGoesAgain)
{
    TReminderManager::SetClock({});
    Manager()->DBFileClosed(TVxDBFileBase::Sole());
    Manager()->DBFileOpened(TVxDBFileBase::Sole());
    Manager()->SetActive(true);
    TShowingListener window;
    TReminderManager::RegisterListener(&window);
    FListener.Take();

    // The contact's save fails after its birthday event and reminder row are
    // written: the link of the event to the contact is refused.
    Exec(QStringLiteral("CREATE EXCEPTION E_TestLinkRefused 'link refused'"));
    Exec(QStringLiteral("CREATE TRIGGER BIO_TestRefuseLink FOR T_ContactEvent ACTIVE BEFORE INSERT POSITION 9 AS "
                        "BEGIN EXCEPTION E_TestLinkRefused; END"));
    struct TDropAtEnd
    {
        ~TDropAtEnd()
        {
            Exec(QStringLiteral("DROP TRIGGER BIO_TestRefuseLink"));
            Exec(QStringLiteral("DROP EXCEPTION E_TestLinkRefused"));
        }
    } dropAtEnd;

    const TDateTime today = TDateUtils::DateOf(TDateTimeConv::Now());
    int year = 0, month = 0, day = 0;
    TDateTimeConv::DecodeDate(today + 3, year, month, day);
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->SetBirthday(TDateTimeConv::EncodeDate(year - 44, month, day));
    contact->SetRemindBirthday(true);
    EXPECT_ANY_THROW(contact->Save());
    TReminderManager::UnregisterListener(&window);

    // It was told while the save ran ...
    EXPECT_TRUE(FListener.Take().contains(u'A'));
    // ... and is gone with the save.
    const IDataSetSourcePtr stored =
        GetCurrConnection()->ExecuteQuery(QStringLiteral("SELECT COUNT(*) FROM T_Reminder"), dstReader);
    EXPECT_EQ(stored->Fields().Field(0)->AsInteger(), 0);
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Manager()->ReminderDataSet()->HeldCount(), 0);
    EXPECT_TRUE(window.Shown().isEmpty());
}

TEST_F(ReminderManagerTest, AfterTenDaysOfRunningTheWindowIsRebuiltAndTheListenersToldAgain)
{
    const TDateTime start = FNow;
    InsertRow(1, start - 1);
    InsertRow(2, start + 10.5);
    Manager()->Refresh();
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));

    TickAt(start + 9);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B U1 E"));
    EXPECT_EQ(RowCount(), 1);

    TickAt(start + 10.6);
    EXPECT_EQ(FListener.TakeSorted(), QStringLiteral("C B A1 A2 E"));
    EXPECT_DOUBLE_EQ(Manager()->RemindMinDateTime(), start + 10.6);
    EXPECT_DOUBLE_EQ(Manager()->RemindMaxDateTime(), start + 20.6);
}

TEST_F(ReminderManagerTest, ClosingTheFileClearsTheListenersAndStopsTheTimer)
{
    InsertRow(1, At(2026, 3, 2, 11, 0));
    Manager()->Refresh();
    Manager()->SetActive(true);
    FListener.Take();

    Manager()->DBFileClosed(TVxDBFileBase::Sole());
    EXPECT_EQ(FListener.Take(), QStringLiteral("C"));
    EXPECT_FALSE(Manager()->TimerActive());
    EXPECT_FALSE(Manager()->Active());
    EXPECT_EQ(Manager()->ReminderDataSet(), nullptr);
    TickAt(FNow + 1);
    Manager()->Refresh();
    EXPECT_EQ(FListener.Take(), QString());
    EXPECT_LT(Manager()->RemindMaxDateTime(), FNow);

    // The next file starts silent; switched on, it tells its due reminders.
    Manager()->DBFileOpened(TVxDBFileBase::Sole());
    Manager()->SetActive(true);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));
}

TEST_F(ReminderManagerTest, AListenerThatRaisesStillEndsThePassAndTheTimerGoesOn)
{
    TRaisingListener raising;
    TReminderManager::RegisterListener(&raising);
    TReminderManager::RegisterListener(&FListener);   // listed once
    EXPECT_EQ(Manager()->ListenerCount(), 2);
    InsertRow(1, At(2026, 3, 2, 11, 0));
    Manager()->Refresh();

    // Switching on does not fail for it; every listener hears the end.
    EXPECT_NO_THROW(Manager()->SetActive(true));
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));
    EXPECT_NO_THROW(TickAt(FNow + 10 * CSecond));
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));

    TReminderManager::UnregisterListener(&raising);
    TickAt(FNow + 10 * CSecond);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B A1 E"));
    TickAt(FNow + 10 * CSecond);
    EXPECT_EQ(FListener.Take(), QStringLiteral("B U1 E"));
}

} // namespace ReminderManagerTests
