/*
 * Builds, for each recurrence test, a fresh Firebird data file from the table-creation script,
 * fills its calendar table, loads the calendars, and removes it all again afterwards. SetUp runs
 * in a fixed order: the options and date formats are reset, the data-file layer, schema and
 * built-in calendars are registered, and then the file and its connection are made. Only after
 * that does it hook up the current connection, commit the calendar rows and load them. TearDown
 * unhooks the calendar manager and the connection provider before the connection is destroyed and
 * its file deleted. Date and Time give the day part and the time-of-day part, which tests add
 * together.
 */
#pragma once

#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarMgr.h"
#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Sole.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

// A data file with the calendar rows a new file gets (1 Gregorian, 2 lunar)
// and a row 3 whose GUID names no built-in calendar, loaded by the sole
// calendar manager; the options store of the test home (Monday to Friday,
// weeks from Sunday); the fixed English date and time formats.
class RecurrenceInfoFixture : public testing::Test
{
protected:
    static constexpr int GregorianID = 1;
    static constexpr int LunarID = 2;
    static constexpr int UnknownID = 3;
    // No row with this ID is inserted, so it names a calendar the file lacks.
    static constexpr int MissingID = 9;

    void SetUp() override
    {
        // Drops any options instance an earlier test left, so this test's options start from its
        // own store; TearDown frees it the same way.
        TSole<TOptions>::Free();
        // Pins date formatting to the invariant settings so results do not depend on the machine's
        // locale; TearDown clears the override.
        TDateFormatSettings::SetSystemOverride(TDateFormatSettings::Invariant());
        RegisterDataFileLayer();
        TkwDataSchema::Sole();
        RegisterBuiltInCalendars();
        // Static, so the script is built once per process; it must stay alive because only its raw
        // bytes are handed on.
        static const QByteArray script = TVxDBFileSQLProvider::GetCreateTablesSQL().toUtf8();
        FFile = TFirebirdTestSupport::CopyOfTemplate(script.constData());
        FConn = std::make_unique<TkwFIBConnection>(true);
        FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
        TkwConnectionBase *conn = FConn.get();
        // The provider captures a raw pointer into FConn, so TearDown must clear it before the
        // connection is reset.
        SetCurrConnectionProvider([conn] { return conn; });
        // The rows are committed in one transaction before LoadCalendars, which reads them back
        // through the current connection.
        FConn->BeginTrans();
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) "
                                              "VALUES (1, '{18BDB340-2564-4BF5-8C92-B18201693949}', 1)"));
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) "
                                              "VALUES (2, '{F4507597-E5E4-434A-AF5A-7507613FEF82}', 0)"));
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) "
                                              "VALUES (3, '{0D2C3F1E-9A57-4B7C-8E21-6C4F0A9B3D58}', 0)"));
        FConn->CommitTrans();
        TCalendarMgr::Sole()->LoadCalendars();
    }
    void TearDown() override
    {
        TCalendarMgr::Sole()->ClearCalendars();
        SetCurrConnectionProvider({});
        FConn->Close();
        FConn.reset();
        QFile::remove(FFile);
        // The options file name is read before Free, because afterwards the instance that knows it
        // is gone.
        const QString options = TOptions::Sole()->FileName();
        TSole<TOptions>::Free();
        QFile::remove(options);
        TDateFormatSettings::ClearSystemOverride();
    }

    // A whole day count with no fraction; adding Time(...) puts a time of day on it.
    static TDateTime Date(int AYear, int AMonth, int ADay) { return TDateTimeConv::EncodeDate(AYear, AMonth, ADay); }
    static TDateTime Time(int AHour, int AMinute) { return TDateTimeConv::EncodeTime(AHour, AMinute, 0, 0); }

    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
};
