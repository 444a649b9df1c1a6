#include "calendar/CalendarMgr.h"

#include "calendar/BuiltInCalendars.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CalendarGUIDs.h"
#include "calendar/CalendarLayer.h"
#include "calendar/KwCalendarStore.h"
#include "calendar/GregorianCalendar.h"
#include "calendar/LunarCalendar.h"
#include "datafile/services/CalendarServices.h"
#include "datafile/DataFileLayer.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/schema/DataSchema.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QUuid UnknownGUID = QUuid::fromString(QStringLiteral("{0D2C3F1E-9A57-4B7C-8E21-6C4F0A9B3D58}"));

// The data file's whole schema, made once per test program.
const char *SchemaScript()
{
    static const QByteArray script = TVxDBFileSQLProvider::GetCreateTablesSQL().toUtf8();
    return script.constData();
}

// A fresh database with the data file's tables and the calendar rows a test
// inserts, open as the current connection.
class CalendarMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // As the program starts: the record store's schema names the tables.
        RegisterDataFileLayer();
        TkwDataSchema::Sole();
        RegisterBuiltInCalendars();
        FFile = TFirebirdTestSupport::CopyOfTemplate(SchemaScript());
        FConn = std::make_unique<TkwFIBConnection>(true);
        FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
        TkwConnectionBase *conn = FConn.get();
        SetCurrConnectionProvider([conn] { return conn; });
    }
    void TearDown() override
    {
        FMgr.ClearCalendars();
        SetCurrConnectionProvider({});
        FConn->Close();
        FConn.reset();
        QFile::remove(FFile);
    }

    // The GUID as the row stores it: any text, braced or not.
    void InsertCalendar(int AID, const QString &AGUIDText, bool AIsGregorian)
    {
        FConn->BeginTrans();
        FConn->ExecuteNonQuery(
            QStringLiteral("INSERT INTO T_Calendar (C_ID, C_CalendarGUID, C_IsGregorianCalendar) VALUES (%1, '%2', %3)")
                .arg(AID)
                .arg(AGUIDText)
                .arg(AIsGregorian ? 1 : 0));
        FConn->CommitTrans();
    }
    // The rows a new data file gets.
    void InsertBuiltInCalendars()
    {
        InsertCalendar(1, QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"), true);
        InsertCalendar(2, QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"), false);
    }

    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
    TCalendarMgr FMgr;
};

TEST_F(CalendarMgrTest, LoadsTheCalendarsOfTheFile)
{
    InsertBuiltInCalendars();
    FMgr.LoadCalendars();

    ASSERT_EQ(FMgr.Count(), 2);
    EXPECT_EQ(FMgr.GetGregorianCalendarID(), 1);
    ASSERT_NE(FMgr.GetGregorianCalendar(), nullptr);
    EXPECT_EQ(FMgr.GetGregorianCalendar()->GetCalendarGUID(), CGregorianCalendarGUID);

    TCalendar *lunar = FMgr.ItemByCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(lunar, nullptr);
    EXPECT_EQ(lunar->GetKey(), 2);
    EXPECT_FALSE(lunar->GetIsGregorianCalendar());
    ASSERT_NE(lunar->GetCalendarArithmetic(), nullptr);
    EXPECT_EQ(lunar->GetCalendarArithmetic()->GetCalendarGUID(), CLunarCalendarGUID);
    EXPECT_EQ(lunar->GetName(), TLunarCalendar().GetCalendarName());
    // The arithmetic is made once and kept with the calendar.
    EXPECT_EQ(lunar->GetCalendarArithmetic(), lunar->GetCalendarArithmetic());

    EXPECT_EQ(FMgr.ItemByCalendarGUID(UnknownGUID), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarGUID(QUuid()), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarID(1), FMgr.GetGregorianCalendar());
    EXPECT_EQ(FMgr.ItemByCalendarID(2), lunar);
    EXPECT_EQ(FMgr.ItemByCalendarID(3), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarID(NullID), nullptr);
    EXPECT_THROW(FMgr.GetCalendar(2), EArgumentOutOfRangeException);
    EXPECT_THROW(FMgr.GetCalendar(-1), EArgumentOutOfRangeException);

    FMgr.ClearCalendars();
    EXPECT_EQ(FMgr.Count(), 0);
    EXPECT_EQ(FMgr.ItemByCalendarGUID(CLunarCalendarGUID), nullptr);
    EXPECT_EQ(FMgr.GetGregorianCalendarID(), NullID);
}

TEST_F(CalendarMgrTest, GregorianIdIsTheFlaggedRowsKeyAndLoadingAgainReplacesTheList)
{
    // The Gregorian row need not be the first nor have key 1; the lunar GUID
    // is stored as 32 plain digits (the fixed-length column pads it).
    InsertCalendar(5, QStringLiteral("F4507597E5E4434AAF5A7507613FEF82"), false);
    InsertCalendar(7, QStringLiteral("{18bdb340-2564-4bf5-8c92-b18201693949}"), true);
    FMgr.LoadCalendars();
    FMgr.LoadCalendars();

    ASSERT_EQ(FMgr.Count(), 2);
    EXPECT_EQ(FMgr.GetGregorianCalendarID(), 7);
    ASSERT_NE(FMgr.ItemByCalendarGUID(CLunarCalendarGUID), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarGUID(CLunarCalendarGUID)->GetKey(), 5);
    EXPECT_EQ(FMgr.ItemByCalendarGUID(CGregorianCalendarGUID)->GetKey(), 7);
}

TEST_F(CalendarMgrTest, RowsOfUnknownOrBrokenGuidsAreKeptButHaveNoArithmetic)
{
    InsertBuiltInCalendars();
    InsertCalendar(3, UnknownGUID.toString(QUuid::WithBraces), false);
    InsertCalendar(4, QStringLiteral("not a GUID"), false);
    FMgr.LoadCalendars();

    ASSERT_EQ(FMgr.Count(), 4);
    TCalendar *unknown = FMgr.ItemByCalendarGUID(UnknownGUID);
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetCalendarArithmetic(), nullptr);
    EXPECT_TRUE(unknown->GetName().isEmpty());

    TCalendar *broken = FMgr.ItemByCalendarID(4);
    ASSERT_NE(broken, nullptr);
    EXPECT_THROW(broken->GetCalendarGUID(), EConvertError);
    EXPECT_EQ(broken->GetCalendarArithmetic(), nullptr);
    // A broken row never hides the others.
    EXPECT_EQ(FMgr.ItemByCalendarGUID(CLunarCalendarGUID), FMgr.ItemByCalendarID(2));
}

TEST_F(CalendarMgrTest, KeyLookupFollowsListChangesAndReloads)
{
    InsertBuiltInCalendars();
    FMgr.LoadCalendars();
    TCalendar *gregorian = FMgr.ItemByCalendarID(1);
    TCalendar *lunar = FMgr.ItemByCalendarID(2);
    ASSERT_NE(lunar, nullptr);
    EXPECT_EQ(lunar, FMgr.ItemByCalendarGUID(CLunarCalendarGUID));

    // Reordering keeps every key; a row taken out is no longer found.
    FMgr.Exchange(0, 1);
    EXPECT_EQ(FMgr.ItemByCalendarID(1), gregorian);
    EXPECT_EQ(FMgr.ItemByCalendarID(2), lunar);
    FMgr.Delete(FMgr.IndexOf(lunar));
    EXPECT_EQ(FMgr.ItemByCalendarID(2), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarID(1), gregorian);

    // Loading again reads the rows as they now are: key 2 names another
    // calendar, and a new key appears.
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_Calendar WHERE C_ID = 2"));
    FConn->CommitTrans();
    InsertCalendar(2, UnknownGUID.toString(QUuid::WithBraces), false);
    InsertCalendar(9, QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"), false);
    FMgr.LoadCalendars();
    ASSERT_NE(FMgr.ItemByCalendarID(2), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarID(2), FMgr.ItemByCalendarGUID(UnknownGUID));
    EXPECT_EQ(FMgr.ItemByCalendarID(2)->GetCalendarArithmetic(), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarID(9), FMgr.ItemByCalendarGUID(CLunarCalendarGUID));
    EXPECT_EQ(FMgr.GetCalendarArithmeticOf(9)->GetCalendarGUID(), CLunarCalendarGUID);

    FMgr.ClearCalendars();
    EXPECT_EQ(FMgr.ItemByCalendarID(1), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarID(9), nullptr);
    EXPECT_EQ(FMgr.GetCalendarArithmeticOf(9), nullptr);
}

TEST_F(CalendarMgrTest, FileWithoutCalendarsHasNoGregorianId)
{
    FMgr.LoadCalendars();
    EXPECT_EQ(FMgr.Count(), 0);
    EXPECT_EQ(FMgr.GetGregorianCalendar(), nullptr);
    EXPECT_EQ(FMgr.GetGregorianCalendarID(), NullID);
}

TEST_F(CalendarMgrTest, LoadingWithoutAnOpenFileFailsAndLeavesTheListEmpty)
{
    InsertBuiltInCalendars();
    FMgr.LoadCalendars();
    ASSERT_EQ(FMgr.Count(), 2);

    SetCurrConnectionProvider({});
    EXPECT_THROW(FMgr.LoadCalendars(), Exception);
    EXPECT_EQ(FMgr.Count(), 0);
    EXPECT_EQ(FMgr.GetGregorianCalendarID(), NullID);
}

TEST_F(CalendarMgrTest, CalendarsKeepNothingOfTheConnection)
{
    InsertBuiltInCalendars();
    FMgr.LoadCalendars();
    // Every calendar holds a copy of its row: the list answers with the file
    // gone, until it is emptied.
    SetCurrConnectionProvider({});
    FConn->Close();
    EXPECT_EQ(FMgr.GetGregorianCalendarID(), 1);
    ASSERT_NE(FMgr.ItemByCalendarGUID(CLunarCalendarGUID), nullptr);
    EXPECT_EQ(FMgr.ItemByCalendarGUID(CLunarCalendarGUID)->GetKey(), 2);
    FMgr.ClearCalendars();
    EXPECT_EQ(FMgr.Count(), 0);
}

TEST(CalendarMgrSoleTest, OneInstance)
{
    TCalendarMgr *made = TCalendarMgr::Sole();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(TCalendarMgr::Sole(false), made);
    EXPECT_EQ(TCalendarMgr::Sole(true), made);
}

} // namespace

namespace {

TEST(CalendarLayerServicesTest, StartUpTellsTheDataFileTheKnownCalendars)
{
    RegisterCalendarLayer();
    const QList<TCalendarInfo> known = TCalendarServices::KnownCalendars();
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known[0].GUID, CGregorianCalendarGUID);
    EXPECT_TRUE(known[0].IsGregorian);
    EXPECT_FALSE(known[0].Name.isEmpty());
    EXPECT_EQ(known[1].GUID, CLunarCalendarGUID);
    EXPECT_FALSE(known[1].IsGregorian);
    EXPECT_FALSE(known[1].Name.isEmpty());

    UnregisterCalendarLayer();
    EXPECT_TRUE(TCalendarServices::KnownCalendars().isEmpty());
}

} // namespace

namespace {

// The program's own path: the calendar layer registered at start-up, a new
// data file of the current format made by the sole file object.
class CalendarMgrDataFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TFirebirdTestSupport::PrepareEngine();
        RegisterDataFileLayer();
        TkwDataSchema::Sole();
        TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TVx5FirebirdDBFile>());
        TVxDBFileBase::InstallCurrConnectionProvider();
        RegisterCalendarLayer();
    }
    void TearDown() override
    {
        TVxDBFileBase::FreeSole();
        UnregisterCalendarLayer();
        SetCurrConnectionProvider({});
    }
};

TEST_F(CalendarMgrDataFileTest, FollowsTheSoleFileFromOpenToClose)
{
    TCalendarMgr *calendars = TCalendarMgr::Sole();
    const QString path = TFirebirdTestSupport::NewFileName(QStringLiteral("calendars"));
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    ASSERT_NE(file, nullptr);

    file->New(path, QStringLiteral("secret"));
    ASSERT_EQ(calendars->Count(), 2);
    EXPECT_EQ(calendars->GetGregorianCalendarID(), 1);
    EXPECT_EQ(calendars->GetCalendar(0)->GetCalendarGUID(), CGregorianCalendarGUID);
    TCalendar *lunar = calendars->ItemByCalendarGUID(CLunarCalendarGUID);
    ASSERT_NE(lunar, nullptr);
    EXPECT_EQ(lunar->GetKey(), 2);
    EXPECT_FALSE(lunar->GetIsGregorianCalendar());
    EXPECT_EQ(calendars->ItemByCalendarGUID(UnknownGUID), nullptr);

    file->Close(nullptr, false, false);
    EXPECT_EQ(calendars->Count(), 0);
    EXPECT_EQ(calendars->ItemByCalendarGUID(CLunarCalendarGUID), nullptr);
    EXPECT_EQ(calendars->GetGregorianCalendarID(), NullID);

    file->Open(path, QStringLiteral("secret"));
    EXPECT_EQ(calendars->Count(), 2);
    EXPECT_EQ(calendars->GetGregorianCalendarID(), 1);
    file->Close(nullptr, false, false);
    EXPECT_EQ(calendars->Count(), 0);
}

TEST_F(CalendarMgrDataFileTest, OtherFileObjectsAreIgnored)
{
    TCalendarMgr *calendars = TCalendarMgr::Sole();
    // A file object that is not the sole one (a converter's, say) tells
    // nobody; and told directly, the manager still ignores it.
    TVx5FirebirdDBFile other;
    other.New(TFirebirdTestSupport::NewFileName(QStringLiteral("other")), QString());
    calendars->DBFileOpened(&other);
    EXPECT_EQ(calendars->Count(), 0);
    other.Close(nullptr, false, false);

    const QString path = TFirebirdTestSupport::NewFileName(QStringLiteral("sole"));
    TVxDBFileBase::Sole()->New(path, QString());
    ASSERT_EQ(calendars->Count(), 2);
    calendars->DBFileClosed(&other);
    calendars->DBFileClosed(nullptr);
    EXPECT_EQ(calendars->Count(), 2);
}

} // namespace

TEST_F(CalendarMgrTest, CalendarStoreListsTheActiveCalendarsAndWorksByCalendarId)
{
    InsertBuiltInCalendars();
    InsertCalendar(3, UnknownGUID.toString(QUuid::WithBraces), false);
    FMgr.LoadCalendars();
    TOptions *options = TOptions::Sole();
    options->SetHasSpareCalendar(false);
    ASSERT_FALSE(options->GetAllowUseAllCalendars());

    // Without a spare calendar only the Gregorian one is active.
    const IkwCalendarStore &store = FMgr;
    EXPECT_EQ(store.GetCalendarIDs(0), QList<int>{1});
    EXPECT_EQ(store.GetCalendarIDs(1), QList<int>{1});
    EXPECT_EQ(store.GetCalendarIDs(2), QList<int>{1});
    EXPECT_EQ(store.GetCalendarIDs(3), (QList<int>{1, 2, 3}));
    EXPECT_FALSE(FMgr.IsActiveCalendar(2));

    options->SetSpareCalendarGUID(CLunarCalendarGUID);
    EXPECT_EQ(store.GetCalendarIDs(0), (QList<int>{1, 2}));
    EXPECT_EQ(store.GetCalendarIDs(2), (QList<int>{1, 2}));
    EXPECT_TRUE(FMgr.IsActiveCalendar(2));
    // The lunar calendar's festivals are all Gregorian-dated; Easter keeps
    // the Gregorian calendar.
    EXPECT_EQ(FMgr.GetActiveCalendars(true), TCalendarDynArray{FMgr.GetGregorianCalendar()});

    EXPECT_EQ(store.GetGregorianCalendarID(), 1);
    EXPECT_TRUE(store.CalendarExists(2));
    // A row without a built-in calendar and a missing row do not exist for
    // the date editors.
    EXPECT_FALSE(store.CalendarExists(3));
    EXPECT_FALSE(store.CalendarExists(9));
    EXPECT_THROW(store.GetMinDate(3), EInvalidOperation);

    // Lunar 2020 has a leap fourth month: thirteen months, the fifth index
    // the leap one.
    const TLunarCalendar lunar;
    EXPECT_EQ(store.GetCalendarName(2), lunar.GetCalendarName());
    EXPECT_EQ(store.MonthsOfYear(2, 2020), 13);
    EXPECT_EQ(store.MonthOfYearFromMonthIndex(2, 2020, 5), TCalendarArithmetic::SetLeapInfoOfMonth(4));
    EXPECT_EQ(store.ClearLeapInfoOfMonth(2, TCalendarArithmetic::SetLeapInfoOfMonth(4)), 4);
    const TDateTime newYear2020 = TDateTimeConv::EncodeDate(2020, 1, 25);
    EXPECT_EQ(store.ToGregorian(2, 2020, 1, 1), newYear2020);
    int year = 0;
    int month = 0;
    int day = 0;
    store.FromGregorian(2, newYear2020 + 1, year, month, day);
    EXPECT_EQ((QList<int>{year, month, day}), (QList<int>{2020, 1, 2}));
    EXPECT_EQ(GetCalendarMinYear(store, 2), [&] {
        store.FromGregorian(2, lunar.SupportsMinDate(), year, month, day);
        return year;
    }());
    EXPECT_EQ(store.GetMaxDate(2), lunar.SupportsMaxDate());
    options->SetHasSpareCalendar(false);
}

TEST(CalendarStoreProviderTest, TheLayerRegistersTheManagerAsTheStore)
{
    RegisterCalendarLayer();
    EXPECT_EQ(GetCalendarStore(), static_cast<IkwCalendarStore *>(TCalendarMgr::Sole(false)));
    UnregisterCalendarLayer();
    EXPECT_EQ(GetCalendarStore(), nullptr);
}

namespace {

TEST_F(CalendarMgrTest, GregorianFestivalsOfTheActiveCalendarsInTheirOrder)
{
    InsertBuiltInCalendars();
    FMgr.LoadCalendars();
    TOptions *options = TOptions::Sole();
    ASSERT_FALSE(options->GetAllowUseAllCalendars());

    // Gregorian alone: Easter.
    options->SetHasSpareCalendar(false);
    EXPECT_EQ(FMgr.GetGregorianFestivals(), QList<TFestivalInfo>{(TFestivalInfo{TGregorianCalendar::EasterIdentifier, 1})});
    EXPECT_TRUE(FMgr.HasGregorianFestival());
    EXPECT_TRUE(FMgr.HasCalendarWithFestival());
    EXPECT_EQ(FMgr.GetFirstCalendarWithFestival(), FMgr.GetGregorianCalendar());

    // With the lunar spare: Easter, then the 24 solar terms on the lunar row.
    options->SetSpareCalendarGUID(CLunarCalendarGUID);
    QList<TFestivalInfo> expected{{TGregorianCalendar::EasterIdentifier, 1}};
    for (int term = 1; term <= 24; ++term)
        expected.append(TFestivalInfo{term, 2});
    EXPECT_EQ(FMgr.GetGregorianFestivals(), expected);
    // The solar terms are Gregorian-dated: the lunar calendar has no festival
    // of its own dates, and the Gregorian one stays for its festivals.
    EXPECT_EQ(FMgr.GetActiveCalendars(true), TCalendarDynArray{FMgr.GetGregorianCalendar()});
    EXPECT_EQ(FMgr.GetFirstCalendarWithFestival(), FMgr.GetGregorianCalendar());
    options->SetHasSpareCalendar(false);
}

TEST_F(CalendarMgrTest, FestivalsOfAFileWithoutTheGregorianRowOrWithoutCalendars)
{
    TOptions *options = TOptions::Sole();
    options->SetSpareCalendarGUID(CLunarCalendarGUID);
    FMgr.LoadCalendars();
    EXPECT_TRUE(FMgr.GetGregorianFestivals().isEmpty());
    EXPECT_FALSE(FMgr.HasGregorianFestival());
    EXPECT_FALSE(FMgr.HasCalendarWithFestival());
    EXPECT_EQ(FMgr.GetFirstCalendarWithFestival(), nullptr);

    // Only the lunar row: its solar terms count as Gregorian festivals, but
    // there is no Gregorian calendar to offer them in, and the lunar one has
    // none of its own dates.
    InsertCalendar(2, QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"), false);
    FMgr.LoadCalendars();
    EXPECT_EQ(FMgr.GetGregorianFestivals().size(), 24);
    EXPECT_TRUE(FMgr.HasGregorianFestival());
    EXPECT_TRUE(FMgr.GetActiveCalendars(true).isEmpty());
    EXPECT_FALSE(FMgr.HasCalendarWithFestival());
    EXPECT_EQ(FMgr.GetFirstCalendarWithFestival(), nullptr);
    options->SetHasSpareCalendar(false);
}

TEST_F(CalendarMgrTest, ASpareRowWithoutArithmeticAddsNoFestival)
{
    InsertBuiltInCalendars();
    InsertCalendar(3, UnknownGUID.toString(QUuid::WithBraces), false);
    FMgr.LoadCalendars();
    TOptions *options = TOptions::Sole();
    options->SetSpareCalendarGUID(UnknownGUID);
    ASSERT_EQ(FMgr.GetActiveCalendars(false).size(), 2);
    EXPECT_EQ(FMgr.GetGregorianFestivals(), QList<TFestivalInfo>{(TFestivalInfo{TGregorianCalendar::EasterIdentifier, 1})});
    EXPECT_EQ(FMgr.GetActiveCalendars(true), TCalendarDynArray{FMgr.GetGregorianCalendar()});
    options->SetHasSpareCalendar(false);
}

} // namespace
