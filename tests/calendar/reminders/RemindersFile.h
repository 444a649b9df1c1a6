/*
 * Provides the reminder tests' fixture base and a notice recorder. RemindersFileTest adds users 2
 * and 3 once per suite to the events file and reads one record's T_Reminder rows straight with
 * SQL, ordered by user; UsersOf and RowIDOf are built on RowsOf. TReminderNotices subscribes to
 * the sole TDomainNotificationMgr for TReminder inserts, updates, deletes and record deletions on
 * construction and unsubscribes on destruction, so notices are recorded only while an instance
 * lives; Take hands them over and empties the list.
 */
#pragma once

#include "calendar/reminders/Reminder.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/mapping/DomainObserver.h"
#include "persistence/mapping/DomainObserverEx.h"
#include "tests/calendar/events/EventsFile.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

// The data file of the reminder tests: the administrator (key 1, the
// logged-in user) and two more active users (2 and 3), with helpers that
// read the reminder rows as stored and record what this program is told of
// them.
class RemindersFileTest : public EventsFileTest
{
protected:
    static void SetUpTestSuite()
    {
        // The base set-up runs first; then users 2 and 3 are added as active, non-super users, so
        // every test starts with three active users.
        EventsFileTest::SetUpTestSuite();
        for (int id : {2, 3})
            Exec(QStringLiteral("INSERT INTO T_User (C_ID, C_Name, C_Active, C_Super, C_ReadOnly, C_CanEditFolder, "
                                "C_CanEditLabelType, C_Rights, C_Level) VALUES (%1, 'USER%1', 1, 0, 0, 1, 1, 0, 0)")
                     .arg(id));
    }

    // One stored row, as "user|subject|scheduled|due|remind" with the times
    // as local date-time texts (scheduled empty when NULL).
    struct TRow
    {
        int ID = 0;
        int User = 0;
        QString Subject;
        QString Location;
        bool WholeDay = false;
        // Stays NullDateTime when the column is NULL, as for a one-off event's rows.
        TDateTime Scheduled = NullDateTime;
        TDateTime Due = 0;
        TDateTime Remind = 0;
        QString Sound;
    };

    // The rows of the record, in user order.
    static QList<TRow> RowsOf(int AInfoTypeID, int AInfoID)
    {
        const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(
            QStringLiteral("SELECT C_ID, C_UserID, C_Subject, C_Location, C_AllDayFlag, C_ScheduledTime, C_DueTime, "
                           "C_RemindTime, C_RemindSound FROM T_Reminder WHERE C_InfoTypeID = %1 AND C_InfoID = %2 "
                           "ORDER BY C_UserID")
                .arg(AInfoTypeID)
                .arg(AInfoID),
            dstReader);
        QList<TRow> result;
        // Fields are read by position, so the order of the SELECT's columns must match the indexes
        // below.
        for (; !rows->Eof(); rows->Next()) {
            TRow row;
            row.ID = rows->Fields().Field(0)->AsInteger();
            row.User = rows->Fields().Field(1)->AsInteger();
            row.Subject = rows->Fields().Field(2)->AsString();
            row.Location = rows->Fields().Field(3)->AsString();
            row.WholeDay = rows->Fields().Field(4)->AsBoolean();
            // NULL is checked first so a missing scheduled time reads as NullDateTime.
            row.Scheduled = rows->Fields().Field(5)->IsNull() ? NullDateTime : rows->Fields().Field(5)->AsDateTime();
            row.Due = rows->Fields().Field(6)->AsDateTime();
            row.Remind = rows->Fields().Field(7)->AsDateTime();
            row.Sound = rows->Fields().Field(8)->AsString();
            result.append(row);
        }
        return result;
    }

    // User keys in ascending order, compared by the tests with whole lists such as {1, 2, 3}, so a
    // missing or doubled row shows.
    static QList<int> UsersOf(int AInfoTypeID, int AInfoID)
    {
        QList<int> users;
        for (const TRow &row : RowsOf(AInfoTypeID, AInfoID))
            users.append(row.User);
        return users;
    }

    // Returns the first matching row's ID, or NullID when the user holds no row for the record.
    static int RowIDOf(int AInfoTypeID, int AInfoID, int AUserID)
    {
        for (const TRow &row : RowsOf(AInfoTypeID, AInfoID))
            if (row.User == AUserID)
                return row.ID;
        return NullID;
    }
};

// Records what this program is told of reminder rows, as "inserted 12",
// "updated 12", "deleted 12".
class TReminderNotices : public IDomainObserver, public IDomainObserverEx
{
public:
    TReminderNotices()
    {
        TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
        // The true argument subscribes to each kind for TReminder; the destructor repeats the same
        // four calls with false.
        mgr.InsertNotification(this, TReminder::ClassType(), true);
        mgr.UpdateNotification(this, TReminder::ClassType(), true);
        mgr.DeleteNotification(this, TReminder::ClassType(), true);
        mgr.RecordDeletedNotification(this, TReminder::ClassType(), true);
    }
    ~TReminderNotices() override
    {
        TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
        mgr.InsertNotification(this, TReminder::ClassType(), false);
        mgr.UpdateNotification(this, TReminder::ClassType(), false);
        mgr.DeleteNotification(this, TReminder::ClassType(), false);
        mgr.RecordDeletedNotification(this, TReminder::ClassType(), false);
    }

    void DomainInserted(TDomainObject *AObject) override { Add(QStringLiteral("inserted"), AObject->GetKey()); }
    void DomainUpdated(TDomainObject *AObject) override { Add(QStringLiteral("updated"), AObject->GetKey()); }
    void DomainDeleted(TDomainObject *AObject) override { Add(QStringLiteral("deleted"), AObject->GetKey()); }
    // Deleted-flag changes are ignored; only removals are recorded.
    void DeletedFlagChanged(const TDomainClass &, const QList<int> &, bool) override {}
    // Each key of a bulk removal becomes its own "deleted" notice, in the order given.
    void RecordDeleted(const TDomainClass &, const QList<int> &AKeys) override
    {
        for (int key : AKeys)
            Add(QStringLiteral("deleted"), key);
    }

    // Returns everything recorded since the last Take and empties the list, so the next check sees
    // only later notices.
    QStringList Take()
    {
        QStringList result = FNotices;
        FNotices.clear();
        return result;
    }

private:
    void Add(const QString &AWhat, int AKey) { FNotices.append(QStringLiteral("%1 %2").arg(AWhat).arg(AKey)); }
    QStringList FNotices;
};
