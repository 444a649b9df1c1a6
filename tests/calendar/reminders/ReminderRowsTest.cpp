/*
 * Checks, against a data file with three active users, the reminder rows T_Reminder holds for
 * events and tasks as they are saved, changed, binned, restored, completed and dismissed, and the
 * notices sent about the logged-in user's row. The fixture builds saved events through SavedEvent
 * and SavedDaily, reads rows back with the inherited RowsOf, UsersOf and RowIDOf, and compares
 * date-times through ExpectSame. A test that watches notices creates a TReminderNotices before the
 * saves it checks and calls Take to drain what was recorded so far, so each expectation sees only
 * the notices of the steps since the previous Take.
 */
#include "calendar/events/Event.h"
#include "calendar/events/EventItem.h"
#include "calendar/eventtask/EventTaskMapperBase.h"
#include "calendar/reminders/Reminder.h"
#include "calendar/reminders/ReminderGateway.h"
#include "calendar/tasks/Task.h"
#include "foundation/dates/DateUtils.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "records/contacts/Contact.h"
#include "records/core/InfoObjectMapper.h"
#include "tests/calendar/reminders/RemindersFile.h"

#include <functional>
#include <memory>

// The reminder rows that saving, deleting and restoring events and tasks
// keep, in a file with three active users.
class ReminderRowsTest : public RemindersFileTest
{
protected:
    // The type ID stored in C_InfoTypeID for events; rows of a record are found by this together
    // with the record's key.
    static int EventType() { return static_cast<const TInfoObjectClass &>(TEvent::ClassType()).InfoTypeID(); }
    // The type ID stored in C_InfoTypeID for tasks.
    static int TaskType() { return static_cast<const TInfoObjectClass &>(TTask::ClassType()).InfoTypeID(); }

    // TDateTime counts days, so an hour is 1/24 of a day: Tomorrow(10) is the date from
    // TDateTimeConv::Date() plus 1 plus 10/24, that is 10:00 tomorrow.
    static TDateTime Tomorrow(int AHour) { return TDateTimeConv::Date() + 1 + AHour / 24.0; }

    // A one-off event tomorrow 10:00-11:00 reminding an hour ahead, saved.
    static std::unique_ptr<TEvent> SavedEvent(bool APrivate)
    {
        // The private flag is passed through so a case can start from a private event, which holds
        // a row for user 1 only.
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Lunch"));
        event->SetPlace(QStringLiteral("Harbour"));
        event->SetStartTime(Tomorrow(10));
        event->SetEndTime(Tomorrow(11));
        // With the start at 10:00 and 60 minutes ahead, the remind time is 09:00 tomorrow, the
        // value the cases expect while the start is kept.
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(60);
        event->SetIsPrivate(APrivate);
        // The save is what writes the reminder rows, one per user to be reminded.
        event->Save();
        return event;
    }

    // A daily event from 4 March 2024 at 08:00 lasting AMinutes, reminding
    // an hour ahead, saved.
    static std::unique_ptr<TEvent> SavedDaily(int AMinutes)
    {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Stand-up"));
        event->SetStartTime(At(2024, 3, 4, 8));
        // Minutes become a day fraction: 60 / 1440.0 is one hour, so SavedDaily(60) ends at 09:00
        // and SavedDaily(0) has zero length.
        event->SetEndTime(At(2024, 3, 4, 8) + AMinutes / 1440.0);
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(60);
        // Daily with no end date, so a dismissed occurrence always has a next one unless a case
        // sets an end date.
        event->SetRecurrencePattern(rpDaily);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceRangeType(rrtNoEndDate);
        event->SetRecurrenceStartDate(At(2024, 3, 4));
        event->Save();
        return event;
    }

    static void ExpectSame(TDateTime AActual, TDateTime AExpected)
    {
        // Compares through TDateUtils::SameDateTime instead of == on the raw values; on failure
        // both are printed as ISO texts.
        EXPECT_TRUE(TDateUtils::SameDateTime(AActual, AExpected))
            << TDateTimeConv::ToQDateTime(AActual).toString(Qt::ISODate).toStdString() << " instead of "
            << TDateTimeConv::ToQDateTime(AExpected).toString(Qt::ISODate).toStdString();
    }

    // Sets the stored occurrence of the logged-in user's row of the event.
    static int PutRowAt(int AEventID, TDateTime AScheduled, const QString &ASubject)
    {
        // Only user 1's row is moved; the rows of users 2 and 3 keep what the save wrote, which
        // the dismiss test counts afterwards.
        const int id = RowIDOf(EventType(), AEventID, 1);
        // Scheduled, due and remind times all get the same occurrence time and the subject is
        // overwritten, so a later dismiss has to recompute each of them from the event.
        Exec(QStringLiteral("UPDATE T_Reminder SET C_ScheduledTime = %1, C_DueTime = %1, C_RemindTime = %1, "
                            "C_Subject = %2 WHERE C_ID = %3")
                 .arg(GetCurrConnection()->DateTimeToSQL(AScheduled), GetCurrConnection()->StrToSQL(ASubject))
                 .arg(id));
        // Returns the row's ID, which callers check against NullID.
        return id;
    }
};

// Each case starts from a fresh saved event, applies one change and saves again, then checks which
// users hold rows, the notice about user 1's row, and the texts and times of every remaining row.
TEST_F(ReminderRowsTest, SavesKeepARowPerUserToBeReminded)
{
    // The file's active users; a shared reminding event gets a row for each.
    const QList<int> all{1, 2, 3};
    // Users lists the expected row holders in user order; Subject and Remind are only compared
    // when rows remain.
    struct TCase
    {
        const char *Name;
        bool Private;
        std::function<void(TEvent &)> Change;
        QList<int> Users;
        // What this program is told of the logged-in user's row.
        QString Notice;
        QString Subject;
        TDateTime Remind;
    };
    // Moving the start to 12:00 puts the reminder at 11:00 tomorrow. Both privacy cases expect no
    // notice at all, although rows of users 2 and 3 are removed or added: only user 1's row is
    // reported.
    const QList<TCase> cases = {
        {"only the subject: every row's texts, times kept", false,
         [](TEvent &e) { e.SetContent(QStringLiteral("Lunch with Ann")); }, all, QStringLiteral("updated"),
         QStringLiteral("Lunch with Ann"), Tomorrow(9)},
        {"start moved: every row follows", false,
         [](TEvent &e) {
             // Both ends move by two hours, keeping the one-hour length.
             e.SetStartTime(Tomorrow(12));
             e.SetEndTime(Tomorrow(13));
         },
         all, QStringLiteral("updated"), QStringLiteral("Lunch"), Tomorrow(11)},
        {"made private by its modifier: the other users' rows go", false,
         [](TEvent &e) { e.SetIsPrivate(true); }, {1}, QString(), QStringLiteral("Lunch"), Tomorrow(9)},
        {"private made shared: the other users' rows come", true, [](TEvent &e) { e.SetIsPrivate(false); }, all,
         QString(), QStringLiteral("Lunch"), Tomorrow(9)},
        {"reminder off with another change: every row goes", false,
         [](TEvent &e) {
             // The content change in the same save does not keep the rows: all go and the notice
             // is "deleted", not "updated".
             e.SetRemindType(rtNoRemind);
             e.SetContent(QStringLiteral("Lunch with Ann"));
         },
         {}, QStringLiteral("deleted"), QString(), 0},
    };
    // Created before the first save so each case's insert notice is recorded.
    TReminderNotices notices;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TEvent> event = SavedEvent(c.Private);
        // Private: a row for user 1 only; shared: one for each of the three users.
        EXPECT_EQ(UsersOf(EventType(), event->GetKey()), c.Private ? QList<int>{1} : all);
        // Read before the change because in the delete case the row is gone afterwards, yet the
        // expected notice names this ID.
        const int loginRow = RowIDOf(EventType(), event->GetKey(), 1);
        // Kept to check below that rows surviving the change keep their IDs.
        const QList<TRow> before = RowsOf(EventType(), event->GetKey());
        // Draining here also leaves only the second save's notices for the check after the change.
        EXPECT_EQ(notices.Take(), QStringList{QStringLiteral("inserted %1").arg(loginRow)});

        c.Change(*event);
        event->Save();
        const QList<TRow> after = RowsOf(EventType(), event->GetKey());
        EXPECT_EQ(UsersOf(EventType(), event->GetKey()), c.Users);
        // An empty Notice means nothing is expected, as in both privacy cases.
        const QStringList told =
            c.Notice.isEmpty() ? QStringList() : QStringList{QStringLiteral("%1 %2").arg(c.Notice).arg(loginRow)};
        EXPECT_EQ(notices.Take(), told);
        // In the delete case this loops over nothing, so its Subject and Remind are never
        // compared.
        for (const TRow &row : after) {
            SCOPED_TRACE(row.User);
            EXPECT_EQ(row.Subject, c.Subject);
            EXPECT_EQ(row.Location, QStringLiteral("Harbour"));
            ExpectSame(row.Remind, c.Remind);
            // A one-off event's rows keep C_ScheduledTime NULL, read back as NullDateTime.
            ExpectSame(row.Scheduled, NullDateTime);
            // A row that stays is rewritten, not made anew.
            for (const TRow &old : before)
                if (old.User == row.User)
                    EXPECT_EQ(old.ID, row.ID);
        }
    }
}

// A plain Delete bins the daily event and removes its rows at once; undeleting rebuilds all three
// rows for the coming occurrence.
TEST_F(ReminderRowsTest, RecycleBinAndRestore)
{
    TReminderNotices notices;
    std::unique_ptr<TEvent> event = SavedDaily(60);
    ASSERT_EQ(UsersOf(EventType(), event->GetKey()), (QList<int>{1, 2, 3}));
    const int first = RowIDOf(EventType(), event->GetKey(), 1);
    // Drops the insert notices of the save.
    notices.Take();

    // All three rows go, but only user 1's is reported.
    event->Delete();
    EXPECT_TRUE(RowsOf(EventType(), event->GetKey()).isEmpty());
    EXPECT_EQ(notices.Take(), QStringList{QStringLiteral("deleted %1").arg(first)});

    TInfoObjectMapper::ExecuteUnDelete(event.get());
    const QList<TRow> rows = RowsOf(EventType(), event->GetKey());
    ASSERT_EQ(rows.size(), 3);
    // Restored for the coming occurrence: today's, counted from the day's start.
    const TDateTime coming = TDateTimeConv::Date() + 8.0 / 24;
    for (const TRow &row : rows) {
        ExpectSame(row.Scheduled, coming);
        ExpectSame(row.Remind, coming - 1.0 / 24);
    }
    // The ID of user 1's row is read again after the restore instead of reusing first.
    EXPECT_EQ(notices.Take(), QStringList{QStringLiteral("inserted %1").arg(RowIDOf(EventType(), event->GetKey(), 1))});
}

// Covers removals that leave nothing in the bin: a live event deleted for good, a birthday event
// dropped when its contact stops reminding, and yearly events removed and restored with their
// contact; each time the removal of user 1's row must still be announced.
TEST_F(ReminderRowsTest, RemovalForGoodAnnouncesTheRowTheSchemaDropped)
{
    TReminderNotices notices;
    // Straight from the list: a live record removed for good.
    std::unique_ptr<TEvent> event = SavedEvent(false);
    const int row = RowIDOf(EventType(), event->GetKey(), 1);
    notices.Take();
    // Setting the deleted flag first makes Delete remove the record for good instead of binning
    // it, which the count on T_Event checks.
    event->SetDeletedFlag(true);
    event->Delete();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Event WHERE C_ID = %1").arg(event->GetKey())), 0);
    EXPECT_TRUE(RowsOf(EventType(), event->GetKey()).isEmpty());
    EXPECT_EQ(notices.Take(), QStringList{QStringLiteral("deleted %1").arg(row)});

    // A contact's birthday reminder switched off removes its yearly event
    // for good.
    std::unique_ptr<TContact> contact = TDomainObject::New<TContact>();
    contact->SetFullName(QStringLiteral("Ann Lee"));
    contact->SetBirthday(At(1980, 5, 17));
    contact->SetRemindBirthday(true);
    contact->Save();
    // The contact's yearly event is found through T_ContactEvent, which links the contact to its
    // event.
    const int birthday = Scalar(
        QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1").arg(contact->GetKey()));
    const QList<TRow> rows = RowsOf(EventType(), birthday);
    ASSERT_EQ(rows.size(), 3);
    // Only the start of the subject is compared; the text inside the brackets is left unchecked.
    EXPECT_TRUE(rows.first().Subject.startsWith(QStringLiteral("Ann Lee's Birthday (")));
    const int birthdayRow = RowIDOf(EventType(), birthday, 1);
    // Checked with contains, so notices about other rows in the same save do not fail it.
    EXPECT_TRUE(notices.Take().contains(QStringLiteral("inserted %1").arg(birthdayRow)));

    contact->SetRemindBirthday(false);
    contact->Save();
    EXPECT_TRUE(RowsOf(EventType(), birthday).isEmpty());
    // Switching the birthday reminder off clears the event's rows; again only presence of the
    // notice is checked.
    EXPECT_TRUE(notices.Take().contains(QStringLiteral("deleted %1").arg(birthdayRow)));

    // Deleting the contact removes its yearly events; restoring it brings
    // them back, with their rows.
    contact->SetRemindBirthday(true);
    contact->Save();
    // Turning the reminder on again yields an event whose key is read afresh from T_ContactEvent.
    const int again = Scalar(
        QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1").arg(contact->GetKey()));
    const int againRow = RowIDOf(EventType(), again, 1);
    // Guards the contains check below against looking for a notice of NullID.
    ASSERT_NE(againRow, NullID);
    notices.Take();
    contact->Delete();
    EXPECT_TRUE(RowsOf(EventType(), again).isEmpty());
    EXPECT_TRUE(notices.Take().contains(QStringLiteral("deleted %1").arg(againRow)));
    TInfoObjectMapper::ExecuteUnDelete(contact.get());
    // The key is read once more after the restore; all three users must hold rows again.
    const int restored = Scalar(
        QStringLiteral("SELECT C_EventID FROM T_ContactEvent WHERE C_ContactID = %1").arg(contact->GetKey()));
    EXPECT_EQ(UsersOf(EventType(), restored), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(notices.Take().contains(QStringLiteral("inserted %1").arg(RowIDOf(EventType(), restored, 1))));
}

// A timed task reminding 30 minutes before its 10:00 start gets a row per user; completing it
// removes them all.
TEST_F(ReminderRowsTest, TaskRowsEndWithTheCompletion)
{
    std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
    task->SetContent(QStringLiteral("Tax return"));
    task->SetWholeDayFlag(false);
    task->SetStartTime(Tomorrow(10));
    task->SetEndTime(Tomorrow(12));
    task->SetEndTimeIsNull(false);
    task->SetRemindType(rtBeforeStartTime);
    task->SetRemindBeforeMinutes(30);
    task->Save();
    const QList<TRow> rows = RowsOf(TaskType(), task->GetKey());
    ASSERT_EQ(rows.size(), 3);
    // 30 / 1440.0 is 30 minutes as a day fraction, so the remind time is 09:30 tomorrow.
    ExpectSame(rows.first().Remind, Tomorrow(10) - 30 / 1440.0);
    // Rows are ordered by user, so at(1) is user 2's row; the gateway lookup for user 2 must give
    // the same ID.
    EXPECT_EQ(TReminderGateway::GetInfoReminderIDForAUser(TaskType(), task->GetKey(), 2), rows.at(1).ID);

    // Completion alone, with the reminder settings untouched, removes the rows.
    task->SetState(tsCompleted);
    task->Save();
    EXPECT_TRUE(RowsOf(TaskType(), task->GetKey()).isEmpty());
    // With no row left the lookup gives NullID.
    EXPECT_EQ(TReminderGateway::GetInfoReminderIDForAUser(TaskType(), task->GetKey(), 2), NullID);
}

// A task and its sub-task, both reminding, move through the recycle bin as
// a family: binning the task bins the sub-task, restoring the sub-task brings
// the task back. Each record's rows follow its own place.
TEST_F(ReminderRowsTest, SubTasksRowsFollowTheirFamilyThroughTheRecycleBin)
{
    const QList<int> all{1, 2, 3};
    struct TFamily
    {
        std::unique_ptr<TTask> Parent;
        std::unique_ptr<TTask> Sub;
    };
    // Builds a saved timed task reminding at 09:30 tomorrow; NullID as the parent makes a
    // top-level task.
    const auto reminding = [](const QString &ASubject, int AParentID) {
        std::unique_ptr<TTask> task = TDomainObject::New<TTask>();
        task->SetContent(ASubject);
        task->SetWholeDayFlag(false);
        task->SetStartTime(Tomorrow(10));
        task->SetEndTime(Tomorrow(12));
        task->SetEndTimeIsNull(false);
        task->SetRemindType(rtBeforeStartTime);
        task->SetRemindBeforeMinutes(30);
        if (AParentID != NullID)
            task->SetParentID(AParentID);
        task->Save();
        return task;
    };
    // Each case bins the task first, which tells of both rows going; what
    // this program is told afterwards of the logged-in user's row of each
    // record ("inserted", "updated" or nothing) follows.
    struct TCase
    {
        const char *Name;
        std::function<void(TFamily &)> Steps;
        QList<int> ParentUsers;
        QList<int> SubUsers;
        bool ParentBinned;
        bool SubBinned;
        QString ParentNotice;
        QString SubNotice;
    };
    // Loads the sub-task afresh by its key and undeletes that object instead of using family.Sub.
    const auto restoreSub = [](TFamily &f) {
        std::unique_ptr<TTask> sub = TDomainObject::New<TTask>(f.Sub->GetKey());
        TInfoObjectMapper::ExecuteUnDelete(sub.get());
    };
    // ParentBinned and SubBinned are compared with the C_DeletedFlag column, 1 when in the bin.
    const QList<TCase> cases = {
        {"the task to the bin: the sub-task's rows go with it", [](TFamily &) {}, {}, {}, true, true, QString(),
         QString()},
        {"the sub-task restored: the task comes back with its rows, no row doubled", restoreSub, all, all, false,
         false, QStringLiteral("inserted"), QStringLiteral("inserted")},
        {"the task restored: its sub-task stays in the bin without rows",
         [](TFamily &f) { TInfoObjectMapper::ExecuteUnDelete(f.Parent.get()); }, all, {}, false, true,
         QStringLiteral("inserted"), QString()},
        {"a sub-task that kept its rows in the bin (an earlier version's file) is restored without doubling them",
         [restoreSub](TFamily &f) {
             // Adds a row for each active user to the binned sub-task, with IDs 900000 above the
             // user keys and the subject 'Left', so the restore meets rows that are already there.
             Exec(QStringLiteral("INSERT INTO T_Reminder (C_ID, C_CreationTime, C_LastModificationTime, C_GUID, "
                                 "C_UserID, C_InfoTypeID, C_InfoID, C_Subject, C_AllDayFlag, C_DueTime, "
                                 "C_RemindTime) SELECT 900000 + C_ID, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, "
                                 "'{' || UUID_TO_CHAR(GEN_UUID()) || '}', C_ID, %1, %2, 'Left', 0, "
                                 "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP FROM T_User WHERE C_Active = 1")
                      .arg(TaskType())
                      .arg(f.Sub->GetKey()));
             // The restore must rewrite those rows: the sub-task ends with one row per user, its
             // own subject and remind time, and user 1's row is reported "updated".
             restoreSub(f);
         },
         all, all, false, false, QStringLiteral("inserted"), QStringLiteral("updated")},
    };
    TReminderNotices notices;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TFamily family;
        // A fresh family per case, so no case sees another's bin state.
        family.Parent = reminding(QStringLiteral("Move house"), NullID);
        family.Sub = reminding(QStringLiteral("Book the van"), family.Parent->GetKey());
        const int parentKey = family.Parent->GetKey();
        const int subKey = family.Sub->GetKey();
        ASSERT_EQ(UsersOf(TaskType(), parentKey), all);
        ASSERT_EQ(UsersOf(TaskType(), subKey), all);
        // Read before binning, since the delete notices of the binning name these IDs.
        const int parentRow = RowIDOf(TaskType(), parentKey, 1);
        const int subRow = RowIDOf(TaskType(), subKey, 1);
        notices.Take();

        family.Parent->Delete();
        QStringList told = notices.Take();
        // Sorted before comparing because the two delete notices may come in either order; the
        // joined texts make a failure readable.
        told.sort();
        QStringList gone{QStringLiteral("deleted %1").arg(parentRow), QStringLiteral("deleted %1").arg(subRow)};
        gone.sort();
        EXPECT_EQ(told.join(QStringLiteral(", ")).toStdString(), gone.join(QStringLiteral(", ")).toStdString());
        c.Steps(family);

        EXPECT_EQ(UsersOf(TaskType(), parentKey), c.ParentUsers);
        EXPECT_EQ(UsersOf(TaskType(), subKey), c.SubUsers);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1").arg(parentKey)),
                  c.ParentBinned ? 1 : 0);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_Task WHERE C_ID = %1").arg(subKey)),
                  c.SubBinned ? 1 : 0);
        // A leftover 'Left' row would fail here: each sub-task row must carry its own subject and
        // remind time.
        for (const TRow &row : RowsOf(TaskType(), subKey)) {
            EXPECT_EQ(row.Subject, QStringLiteral("Book the van"));
            ExpectSame(row.Remind, Tomorrow(10) - 30 / 1440.0);
        }
        for (const TRow &row : RowsOf(TaskType(), parentKey))
            ExpectSame(row.Remind, Tomorrow(10) - 30 / 1440.0);

        // Expected notices use the row IDs as they are after the steps.
        QStringList expected;
        if (!c.ParentNotice.isEmpty())
            expected.append(QStringLiteral("%1 %2").arg(c.ParentNotice).arg(RowIDOf(TaskType(), parentKey, 1)));
        if (!c.SubNotice.isEmpty())
            expected.append(QStringLiteral("%1 %2").arg(c.SubNotice).arg(RowIDOf(TaskType(), subKey, 1)));
        told = notices.Take();
        told.sort();
        expected.sort();
        EXPECT_EQ(told.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString());
    }
}

// Each case saves an event, moves user 1's row to a past occurrence with a stale subject,
// dismisses it at a given moment and reloads it: the row must name the first occurrence after that
// moment with recomputed times and texts, or be gone.
TEST_F(ReminderRowsTest, DismissMovesARecurringRowWhollyToTheNextOccurrence)
{
    struct TCase
    {
        const char *Name;
        std::function<std::unique_ptr<TEvent>()> Make;
        TDateTime RowAt;
        TDateTime Now;
        // The null date-time: the row is gone.
        TDateTime Scheduled;
        TDateTime Remind;
        QString Subject;
        bool WholeDay;
    };
    // A whole-day yearly event from 17 May 1980 reminding 60 minutes before its midnight start, so
    // the remind time falls at 23:00 the day before.
    const auto birthday = [] {
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Ann Lee"));
        event->SetLabelID(9);
        event->SetStartTime(At(1980, 5, 17));
        event->SetEndTime(At(1980, 5, 18));
        event->SetWholeDayFlag(true);
        event->SetRemindType(rtBeforeStartTime);
        event->SetRemindBeforeMinutes(60);
        event->SetRecurrencePattern(rpAnnually);
        event->SetAnnuallyPattern(rapOneDayOfMonth);
        event->SetRecurrenceFrequency(1);
        event->SetRecurrenceRangeType(rrtNoEndDate);
        event->SetRecurrenceStartDate(At(1980, 5, 17));
        event->Save();
        return event;
    };
    // Dismissed at 07:00 on 5 March the row goes to that day's 08:00; at 09:00 that occurrence has
    // passed, so 6 March. Five seconds, 5 / 86400.0, into a zero-length occurrence counts as
    // passed. The birthday dismissed at noon on 17 May 2024 goes to 2025 and takes the age then,
    // 2025 - 1980 = 45.
    const QList<TCase> cases = {
        {"yesterday's, today's still to come", [] { return SavedDaily(60); }, At(2024, 3, 4, 8), At(2024, 3, 5, 7),
         At(2024, 3, 5, 8), At(2024, 3, 5, 7), QStringLiteral("Stand-up"), false},
        {"yesterday's, today's passed", [] { return SavedDaily(60); }, At(2024, 3, 4, 8), At(2024, 3, 5, 9),
         At(2024, 3, 6, 8), At(2024, 3, 6, 7), QStringLiteral("Stand-up"), false},
        {"zero-length occurrence just begun", [] { return SavedDaily(0); }, At(2024, 3, 4, 8),
         At(2024, 3, 4, 8) + 5 / 86400.0, At(2024, 3, 5, 8), At(2024, 3, 5, 7), QStringLiteral("Stand-up"), false},
        {"a birthday takes next year's age", birthday, At(2024, 5, 17), At(2024, 5, 17, 12), At(2025, 5, 17),
         At(2025, 5, 16, 23), QStringLiteral("Ann Lee (45)"), true},
        {"after the last occurrence: gone",
         [] {
             std::unique_ptr<TEvent> event = SavedDaily(60);
             // The save with an end date far ahead keeps the rows; only the direct UPDATE below
             // sets the end to 5 March, the day of the row's occurrence, so a dismiss at 09:00
             // that day finds no later one.
             event->SetRecurrenceRangeType(rrtEndByDate);
             event->SetRecurrenceEndDate(At(2099, 3, 6));
             event->Save();
             // Keeps the object in step with the file; it is not saved.
             event->SetRecurrenceEndDate(At(2024, 3, 5));
             // Written straight: the row the save would drop stays.
             Exec(QStringLiteral("UPDATE T_Event SET C_RecurrenceEndDate = %1 WHERE C_ID = %2")
                      .arg(GetCurrConnection()->DateTimeToSQL(At(2024, 3, 5)))
                      .arg(event->GetKey()));
             return event;
         },
         At(2024, 3, 5, 8), At(2024, 3, 5, 9), NullDateTime, 0, QString(), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TEvent> event = c.Make();
        // The stale subject shows that Dismiss takes the texts from the event again.
        const int id = PutRowAt(event->GetKey(), c.RowAt, QStringLiteral("stale"));
        ASSERT_NE(id, NullID);
        TReminder::Dismiss(id, c.Now);
        std::unique_ptr<TReminder> row = TDomainObject::New<TReminder>(id);
        // A removed row reloads as a new object, so IsNew stands for its removal.
        if (c.Scheduled == NullDateTime) {
            EXPECT_TRUE(row->IsNew());
            continue;
        }
        ASSERT_FALSE(row->IsNew());
        ExpectSame(row->ScheduledTime(), c.Scheduled);
        // Due time is expected to equal the scheduled time.
        ExpectSame(row->DueTime(), c.Scheduled);
        ExpectSame(row->RemindTime(), c.Remind);
        EXPECT_EQ(row->Content(), c.Subject);
        EXPECT_EQ(row->WholeDayFlag(), c.WholeDay);
        EXPECT_EQ(row->EventTaskType(), eottEvent);
        // The other users' rows stay where they were.
        EXPECT_EQ(RowsOf(EventType(), event->GetKey()).size(), 3);
    }
}

TEST_F(ReminderRowsTest, DismissTakesAChangedOccurrencesOwnTexts)
{
    std::unique_ptr<TEvent> event = SavedDaily(60);
    // The 6 March occurrence gets its own content and place, flagged to be used instead of the
    // series'.
    TEventItem *item = event->EditSpecialItem(At(2024, 3, 6, 8));
    item->SetContent(QStringLiteral("Review"));
    item->SetUseOwnContent(true);
    item->SetPlace(QStringLiteral("Room 4"));
    item->SetUseOwnPlace(true);
    event->Save();
    const int id = PutRowAt(event->GetKey(), At(2024, 3, 5, 8), QStringLiteral("Stand-up"));
    // Dismissed at 08:30 on 5 March, after that day's start, so the row moves to 6 March and must
    // take that occurrence's own texts.
    TReminder::Dismiss(id, At(2024, 3, 5, 8, 30));
    std::unique_ptr<TReminder> row = TDomainObject::New<TReminder>(id);
    ExpectSame(row->ScheduledTime(), At(2024, 3, 6, 8));
    EXPECT_EQ(row->Content(), QStringLiteral("Review"));
    EXPECT_EQ(row->Place(), QStringLiteral("Room 4"));

    // One-off: dismissed for good; a row gone already: nothing happens.
    std::unique_ptr<TEvent> once = SavedEvent(false);
    const int onceRow = RowIDOf(EventType(), once->GetKey(), 1);
    // Without a moment, a one-off event's row is removed; only user 1's goes, users 2 and 3 keep
    // theirs.
    TReminder::Dismiss(onceRow);
    EXPECT_EQ(UsersOf(EventType(), once->GetKey()), (QList<int>{2, 3}));
    // The row is gone, so the second call has nothing to act on and must not throw.
    EXPECT_NO_THROW(TReminder::Dismiss(onceRow));
}

// CheckForSave rejects a start later than the end, naming the field and table in the exception;
// equal times pass.
TEST_F(ReminderRowsTest, StartLaterThanEndFailsTheCheck)
{
    struct TCase
    {
        const char *Name;
        TDateTime Start;
        TDateTime End;
        bool Fails;
    };
    const QList<TCase> cases = {
        {"start after end", At(2024, 3, 4, 11), At(2024, 3, 4, 10), true},
        {"equal times", At(2024, 3, 4, 10), At(2024, 3, 4, 10), false},
        {"start before end", At(2024, 3, 4, 9), At(2024, 3, 4, 10), false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TEvent> event = TDomainObject::New<TEvent>();
        event->SetContent(QStringLiteral("Lunch"));
        event->SetStartTime(c.Start);
        event->SetEndTime(c.End);
        try {
            // Only the check runs, nothing is saved; a passing case reaches EXPECT_FALSE, a
            // failing one the catch block.
            event->CheckForSave();
            EXPECT_FALSE(c.Fails);
        } catch (const EkwInvalidFieldValueException &e) {
            EXPECT_TRUE(c.Fails);
            EXPECT_EQ(e.Message(), QStringLiteral("The start time cannot be later than the end time."));
            EXPECT_EQ(e.FieldName(), QStringLiteral("C_StartTime"));
            EXPECT_EQ(e.TableName(), QStringLiteral("T_Event"));
        }
    }
}

TEST_F(ReminderRowsTest, TheScannersQueryReadsOnlyTheLoggedInUsersRowsDueInTheRange)
{
    // Reminds 60 minutes before 10:00, so its remind time is 09:00 tomorrow.
    std::unique_ptr<TEvent> event = SavedEvent(false);
    const int own = RowIDOf(EventType(), event->GetKey(), 1);
    const auto found = [&](TDateTime AMax) {
        QList<int> users;
        const IDataSetSourcePtr rows = TReminderGateway::FindRemindsInRange(AMax);
        // Keeps only this event's rows, by row ID or info ID, so rows of other records in the file
        // do not count.
        for (; !rows->Eof(); rows->Next())
            if (rows->FieldByName(u"C_ID")->AsInteger() == own || rows->FieldByName(u"C_InfoID")->AsInteger()
                                                                      == event->GetKey())
                users.append(rows->FieldByName(u"C_UserID")->AsInteger());
        return users;
    };
    // At exactly the remind time user 1's row is returned and no other user's; a minute earlier,
    // nothing.
    EXPECT_EQ(found(Tomorrow(9)), QList<int>{1});
    EXPECT_EQ(found(Tomorrow(9) - 1.0 / 1440), QList<int>{});

    // Loaded as the logged-in user, the row's fields name user 1 and the event.
    std::unique_ptr<TReminder> row = TDomainObject::New<TReminder>(own);
    EXPECT_EQ(row->UserID(), 1);
    EXPECT_EQ(row->InfoID(), event->GetKey());
    EXPECT_EQ(row->EventTaskType(), eottEvent);
    EXPECT_EQ(row->RecordTypeID(), -3);
    // Another user's row is not the logged-in user's to read.
    EXPECT_TRUE(TDomainObject::New<TReminder>(RowIDOf(EventType(), event->GetKey(), 2))->IsNew());
}
