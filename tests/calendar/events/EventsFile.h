/*
 * Static helpers for the event tests, on top of EventTaskFileTest. Exec runs one statement in its
 * own committed transaction, and Scalar reads the first column of the first row. At builds
 * date-times from calendar parts. InsertEvent writes a T_Event row from a TEventRow, filling every
 * column of the insert, with fixed literals for the ones the struct does not carry.
 */
#pragma once

#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "records/eventtask/EventTaskTypes.h"
#include "tests/calendar/eventtask/EventTaskFile.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

// The data file of the event tests, with helpers that write event rows as
// plain SQL, so a fixture shows exactly the columns a query looks at.
class EventsFileTest : public EventTaskFileTest
{
protected:
    // One row of T_Event; the columns a test does not name take plain values.
    struct TEventRow
    {
        int ID = NullID;
        QString Subject;
        TRecurrencePattern Pattern = rpOnce;
        // A value of 0 is written as that date-time; only NullDateTime becomes SQL NULL.
        TDateTime Start = 0;
        TDateTime End = 0;
        // Left at NullDateTime, the recurrence start date column is written as NULL.
        TDateTime RecurrenceStart = NullDateTime;
        bool HasSpecialItem = false;
        bool Deleted = false;
        int LabelID = 1;
        int Frequency = 1;
        int CalendarID = NullID;  // the file's Gregorian calendar
    };

    // Each statement is committed at once, so reads later in the test see the row.
    static void Exec(const QString &ASQL)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        conn->BeginTrans();
        conn->ExecuteNonQuery(ASQL);
        conn->CommitTrans();
    }

    // An empty result gives NullID, so no row and a row holding NullID read the same.
    static int Scalar(const QString &ASQL)
    {
        const IDataSetSourcePtr rows = GetCurrConnection()->ExecuteQuery(ASQL, dstReader);
        return rows->Eof() ? NullID : rows->Fields().Field(0)->AsInteger();
    }

    // The result is a day count with the time as a fraction: hour 19 and minute 15 add 19/24 +
    // 15/1440 of a day, and omitted hour and minute mean midnight.
    static TDateTime At(int AYear, int AMonth, int ADay, int AHour = 0, int AMinute = 0)
    {
        return TDateTimeConv::EncodeDate(AYear, AMonth, ADay) + TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0);
    }

    static void InsertEvent(const TEventRow &ARow)
    {
        TkwConnectionBase *conn = GetCurrConnection();
        // Turns a date-time into the connection's SQL literal, with NullDateTime as NULL.
        const auto time = [conn](TDateTime AValue) {
            return AValue == NullDateTime ? QStringLiteral("NULL") : conn->DateTimeToSQL(AValue);
        };
        const int calendarID = ARow.CalendarID == NullID ? Calendars().GetGregorianCalendarID() : ARow.CalendarID;
        // The %n placeholders are filled in order by the .arg calls below, so a new column needs a
        // placeholder and an .arg in the same position. Each row gets a fresh upper-case GUID with
        // braces.
        Exec(QStringLiteral("INSERT INTO T_Event (C_ID, C_Private, C_CreationTime, C_LastModificationTime, C_GUID, "
                            "C_DeletedFlag, C_AttachmentFlag, C_HasSpecialItem, C_LabelID, C_Subject, C_StartTime, "
                            "C_EndTime, C_AllDayFlag, C_Priority, C_RemindType, C_RecurrencePattern, "
                            "C_RecurrenceFrequency, C_RecurrenceSubPattern, C_CalendarID, C_Workdays, "
                            "C_FirstDayOfWeek, C_RecurrenceRangeType, C_RecurrenceStartDate) VALUES "
                            "(%1, 0, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, %2, %3, 0, %4, %5, %6, %7, %8, 0, 2, 0, "
                            "%9, %10, 0, %11, 62, 1, 0, %12)")
                 .arg(ARow.ID)
                 .arg(conn->StrToSQL(QUuid::createUuid().toString(QUuid::WithBraces).toUpper()))
                 .arg(conn->BoolToSQL(ARow.Deleted))
                 .arg(conn->BoolToSQL(ARow.HasSpecialItem))
                 .arg(ARow.LabelID)
                 .arg(conn->StrToSQL(ARow.Subject))
                 .arg(time(ARow.Start))
                 .arg(time(ARow.End))
                 .arg(int(ARow.Pattern))
                 .arg(ARow.Frequency)
                 .arg(calendarID)
                 .arg(time(ARow.RecurrenceStart)));
    }
};
