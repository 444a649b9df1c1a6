/*
 * Tests the calendar options from TCalendarOptionsFactory against a real data file and a new
 * options store. SetUp frees the options singleton, registers the data-file layer, schema and
 * built-in calendars, opens a copy of a template database, inserts two calendar rows and has
 * TCalendarMgr load them. TearDown undoes these steps in reverse order and deletes both files.
 */
#include "calendar/CalendarOptions.h"

#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarMgr.h"
#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "platform/core/Exception.h"
#include "platform/core/Sole.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The options store of the test home, and a data file with the two
// built-in calendars loaded by the calendar manager.
class CalendarOptionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Drops any options instance from an earlier test, so the defaults checked below come from
        // a new store.
        TSole<TOptions>::Free();
        RegisterDataFileLayer();
        TkwDataSchema::Sole();
        RegisterBuiltInCalendars();
        // Static, so the table-creation SQL is built once and its bytes stay alive for each copy
        // of the template.
        static const QByteArray script = TVxDBFileSQLProvider::GetCreateTablesSQL().toUtf8();
        FFile = TFirebirdTestSupport::CopyOfTemplate(script.constData());
        FConn = std::make_unique<TkwFIBConnection>(true);
        FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
        TkwConnectionBase *conn = FConn.get();
        // The provider hands out a raw pointer to FConn, so TearDown clears it before the
        // connection is closed and destroyed.
        SetCurrConnectionProvider([conn] { return conn; });
        FConn->BeginTrans();
        // One row is flagged Gregorian and one is not. Both are committed before LoadCalendars, so
        // the manager finds both.
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) "
                                              "VALUES (1, '{18BDB340-2564-4BF5-8C92-B18201693949}', 1)"));
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) "
                                              "VALUES (2, '{F4507597-E5E4-434A-AF5A-7507613FEF82}', 0)"));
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
        // The file name is read while the store still exists, and the file is removed only after
        // the store is freed.
        const QString options = TOptions::Sole()->FileName();
        TSole<TOptions>::Free();
        QFile::remove(options);
    }

    static ICalendarOptions &Options() { return TCalendarOptionsFactory::GetCalendarOptions(); }

    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
};

} // namespace

TEST_F(CalendarOptionsTest, TheSpareCalendarIsTheOpenFilesCalendarOfTheChosenGUID)
{
    EXPECT_FALSE(Options().GetHasSpareCalendar());
    EXPECT_EQ(Options().GetSpareCalendar(), nullptr);
    // With no spare chosen, the GUID getter throws EConvertError instead of answering.
    EXPECT_THROW(Options().GetSpareCalendarGUID(), EConvertError);

    TCalendar *lunar = TCalendarMgr::Sole()->ItemByCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(lunar, nullptr);
    TCalendarOptionsFactory::SetSpareCalendar(lunar);
    EXPECT_TRUE(Options().GetHasSpareCalendar());
    EXPECT_EQ(Options().GetSpareCalendarGUID(), CLunarCalendarGUID);
    EXPECT_EQ(Options().GetSpareCalendar(), lunar);

    // The spare is resolved through the manager. With its calendars cleared the result is null, so
    // they are reloaded before the choice is cleared.
    TCalendarMgr::Sole()->ClearCalendars();
    EXPECT_EQ(Options().GetSpareCalendar(), nullptr);
    TCalendarMgr::Sole()->LoadCalendars();

    TCalendarOptionsFactory::SetSpareCalendar(nullptr);
    EXPECT_FALSE(Options().GetHasSpareCalendar());
    EXPECT_EQ(Options().GetSpareCalendar(), nullptr);
}

TEST_F(CalendarOptionsTest, WeekSettingsComeFromTheStore)
{
    // Defaults of a new store: first day 7, Monday-to-Friday workdays, and not all calendars
    // allowed.
    EXPECT_EQ(Options().GetFirstDayOfWeek(), 7);
    EXPECT_EQ(Options().GetWorkdays(), TDaysOfWeek::MondayToFriday());
    EXPECT_FALSE(Options().GetAllowUseAllCalendars());
    TOptions::Sole()->SetFirstDayOfWeek(1);
    TOptions::Sole()->SetWorkdays(TDaysOfWeek{1, 2, 3, 4});
    TOptions::Sole()->SetFirstWeekOfYear(TFirstWeekOfYear::fwoyJan1);
    EXPECT_EQ(Options().GetFirstDayOfWeek(), 1);
    // Workends are the days left out of the workdays: with workdays {1, 2, 3, 4} they are {5, 6,
    // 7}.
    EXPECT_EQ(Options().GetWorkends(), (TDaysOfWeek{5, 6, 7}));
    EXPECT_EQ(Options().GetFirstWeekOfYear(), TFirstWeekOfYear::fwoyJan1);
}
