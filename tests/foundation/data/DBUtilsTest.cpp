/*
 * Tests the database helper routines. It covers the null ID and null date sentinels, splitting and
 * building "server:file" data sources and "server/port" texts, and recognising this computer as a
 * server whose port follows the DBPort setting. It also covers comparing, reading and writing blob
 * fields of an in-memory data set, and moving to bookmarks that may no longer be valid. Fixtures
 * that change the code page or DBPort reset the platform settings in TearDown, so later tests see
 * the defaults. Parameterised cases print only their Name and are named through CaseName.
 */
#include "foundation/data/DBUtils.h"

#include "foundation/KwUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace DBUtilsTests {

namespace {
// Turns Qt text into std::string so EXPECT_EQ can compare it with plain char literals and print
// readable text when a check fails.
std::string Str(const QString &AText)
{
    return AText.toStdString();
}
} // namespace

TEST(DBUtils, OnlyTheSmallestIntegerIsTheNullID)
{
    // The smallest int32 is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int. The loop then shows that nearby values and both extremes, other than this one,
    // are not taken as null.
    EXPECT_EQ(NullID, -2147483647 - 1);
    EXPECT_TRUE(TDBUtils::IsNullID(NullID));
    for (const qint32 id : {0, -1, 1, -2147483647, 2147483647})
        EXPECT_FALSE(TDBUtils::IsNullID(id)) << id;
}

namespace {
// One raw date-time value and whether all three null checks (date, time, date-time) should treat
// it as the null sentinel.
struct TNullDateCase
{
    const char *Name;
    double Value;
    bool Null;
    friend void PrintTo(const TNullDateCase &c, std::ostream *os) { *os << c.Name; }
};

class DBUtilsNullDate : public ::testing::TestWithParam<TNullDateCase>
{
};
} // namespace

// The cases place the null sentinel at 3000000.0. Values 1e-7 of a day away (about 0.009 seconds)
// still count as null, while 2 seconds away (2/86400, about 2.3e-5) does not. NaN is expected
// never to be null.
TEST_P(DBUtilsNullDate, RelativeTolerance)
{
    const TNullDateCase &c = GetParam();
    EXPECT_EQ(TDBUtils::IsNullDate(c.Value), c.Null);
    EXPECT_EQ(TDBUtils::IsNullTime(c.Value), c.Null);
    EXPECT_EQ(TDBUtils::IsNullDateTime(c.Value), c.Null);
}

INSTANTIATE_TEST_SUITE_P(
    DBUtils, DBUtilsNullDate,
    ::testing::Values(TNullDateCase{"Exact", 3000000.0, true},
                      TNullDateCase{"LastBitsDiffer", std::nextafter(3000000.0, 4e6), true},
                      TNullDateCase{"TenMillionthOfADayAbove", 3000000.0 + 1e-7, true},
                      TNullDateCase{"TenMillionthOfADayBelow", 3000000.0 - 1e-7, true},
                      TNullDateCase{"TwoSecondsAbove", 3000000.0 + 2.0 / 86400, false},
                      TNullDateCase{"DayBefore", 2999999.0, false},
                      TNullDateCase{"Zero", 0.0, false},
                      TNullDateCase{"Negative", -3000000.0, false},
                      TNullDateCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), false}),
    CaseName);

// --- Data sources -----------------------------------------------------------------

namespace {
struct TDataSourceCase
{
    const char *Name;
    const char *DataSource;
    const char *Server;
    const char *File;
    friend void PrintTo(const TDataSourceCase &c, std::ostream *os) { *os << c.Name; }
};

class DBUtilsDataSource : public ::testing::TestWithParam<TDataSourceCase>
{
};
} // namespace

TEST_P(DBUtilsDataSource, SplitsServerAndFile)
{
    const TDataSourceCase &c = GetParam();
    // Both outputs start as "stale", so the test proves that ExtractDataSource overwrites them
    // even when the expected part is empty.
    QString server = S("stale"), file = S("stale");
    TDBUtils::ExtractDataSource(S(c.DataSource), server, file);
    EXPECT_EQ(Str(server), c.Server);
    EXPECT_EQ(Str(file), c.File);
    // A case with an empty Server string expects that the data source carries no server
    // information.
    EXPECT_EQ(TDBUtils::DataSourceContainsServerInfo(S(c.DataSource)), *c.Server != '\0');
}

// The cases show that a single letter before the colon is read as a drive. Text beginning with "/"
// or "./", a name with a blank, or an empty name before the colon is not a server, so the whole
// text stays the file. Only the first colon splits; later colons stay in the file.
INSTANTIATE_TEST_SUITE_P(
    DBUtils, DBUtilsDataSource,
    ::testing::Values(
        TDataSourceCase{"ServerAndDrivePath", "srv:C:\\data\\x.vktw", "srv", "C:\\data\\x.vktw"},
        TDataSourceCase{"LaterColonsStayInTheFile", "srv:C:\\a:b.vktw", "srv", "C:\\a:b.vktw"},
        TDataSourceCase{"DrivePathAlone", "C:\\data\\x.vktw", "", "C:\\data\\x.vktw"},
        TDataSourceCase{"LowerCaseDrive", "c:x.vktw", "", "c:x.vktw"},
        TDataSourceCase{"LocalPathAlone", "/home/u/x.vktw", "", "/home/u/x.vktw"},
        TDataSourceCase{"LocalPathWithAColon", "/home/u/a:b.vktw", "", "/home/u/a:b.vktw"},
        TDataSourceCase{"ServerAndPath", "srv:/data/x.vktw", "srv", "/data/x.vktw"},
        TDataSourceCase{"ServerPortAndPath", "srv/3051:/data/x.vktw", "srv/3051", "/data/x.vktw"},
        TDataSourceCase{"AddressAndPath", "192.168.1.5:/data/x.vktw", "192.168.1.5", "/data/x.vktw"},
        TDataSourceCase{"ServerAndAlias", "db.example.com:addressbook", "db.example.com", "addressbook"},
        TDataSourceCase{"RelativePathWithAColon", "./notes:2020.vktw", "", "./notes:2020.vktw"},
        TDataSourceCase{"BlankIsNoHostName", "my file:x.vktw", "", "my file:x.vktw"},
        TDataSourceCase{"NoServerBeforeTheColon", ":x.vktw", "", ":x.vktw"},
        TDataSourceCase{"NoColon", "x.vktw", "", "x.vktw"},
        TDataSourceCase{"Empty", "", "", ""}),
    CaseName);

TEST(DBUtils, GeneratedDataSourcesReadBack)
{
    // The two parts are joined with ":" as given, without trimming, so " srv " keeps its blanks
    // and two empty parts give ":".
    EXPECT_EQ(Str(TDBUtils::GenerateDataSource(S(" srv "), S("x"))), " srv :x");
    EXPECT_EQ(Str(TDBUtils::GenerateDataSource(QString(), QString())), ":");
    for (const char *server : {"srv", "srv/3051", "localhost/3060"})
        for (const char *path : {"/data/x.vktw", "C:\\data\\x.vktw"}) {
            QString s, f;
            TDBUtils::ExtractDataSource(TDBUtils::GenerateDataSource(S(server), S(path)), s, f);
            EXPECT_EQ(Str(s), server);
            EXPECT_EQ(Str(f), path);
        }
}

namespace {
struct TServerPortCase
{
    const char *Name;
    const char *Text;
    const char *Server;
    int Port;
    friend void PrintTo(const TServerPortCase &c, std::ostream *os) { *os << c.Name; }
};

class DBUtilsServerPort : public ::testing::TestWithParam<TServerPortCase>
{
};
} // namespace

// A number after the last slash becomes the port: "a/b/3052" gives "a/b" and 3052, and "/3051"
// gives "" and 3051. Otherwise, as with "srv/gds_db", "srv/" or no slash, the whole text stays the
// server and the port is 3050.
TEST_P(DBUtilsServerPort, SplitsAtTheLastSlash)
{
    const TServerPortCase &c = GetParam();
    QString server;
    // The port starts at 0, so every 3050 in the cases must come from ExtractServerPort itself.
    int port = 0;
    TDBUtils::ExtractServerPort(S(c.Text), server, port);
    EXPECT_EQ(Str(server), c.Server);
    EXPECT_EQ(port, c.Port);
}

INSTANTIATE_TEST_SUITE_P(DBUtils, DBUtilsServerPort,
                         ::testing::Values(TServerPortCase{"NameAndPort", "srv/3051", "srv", 3051},
                                           TServerPortCase{"BareName", "srv", "srv", 3050},
                                           TServerPortCase{"TwoWords", "srv/gds_db", "srv/gds_db", 3050},
                                           TServerPortCase{"OnlyTheLastPartIsThePort", "a/b/3052", "a/b", 3052},
                                           TServerPortCase{"EmptyPort", "srv/", "srv/", 3050},
                                           TServerPortCase{"OnlyAPort", "/3051", "", 3051},
                                           TServerPortCase{"Empty", "", "", 3050}),
                         CaseName);

namespace {
class DBUtilsLocalServer : public ::testing::Test
{
protected:
    // Tests in this fixture change DBPort, so the settings are reset after each one.
    void TearDown() override { TPlatformSettings::Instance().Reset(); }
};
} // namespace

TEST_F(DBUtilsLocalServer, KnowsThisComputer)
{
    for (const char *local : {"localhost", "LocalHost/3051", "127.0.0.1", "127.0.0.1/3050"})
        EXPECT_TRUE(TDBUtils::IsLocalHostServer(S(local))) << local;
    for (const char *other : {"", "/3050", "no-such-host.invalid", "127.0.0.2", "localhost.invalid"})
        EXPECT_FALSE(TDBUtils::IsLocalHostServer(S(other))) << other;

    const QString host = TkwUtils::GetHostName();
    // The host name and local addresses depend on the machine, so they are checked only when
    // available. Upper-casing the name shows that the comparison ignores case.
    if (!host.isEmpty()) {
        EXPECT_TRUE(TDBUtils::IsLocalHostServer(host.toUpper() + S("/3051")));
    }
    for (const QString &ip : TkwUtils::GetLocalIPs())
        EXPECT_TRUE(TDBUtils::IsLocalHostServer(ip)) << Str(ip);
}

TEST_F(DBUtilsLocalServer, LocalServersTakeTheSharedPort)
{
    // Under the default settings a local server loses its written port: "localhost/3051" becomes
    // "localhost".
    EXPECT_EQ(Str(TDBUtils::GetRealLocalHostServer(S("localhost/3051"))), "localhost");
    EXPECT_EQ(Str(TDBUtils::GetRealLocalHostServer(S("127.0.0.1"))), "127.0.0.1");
    TPlatformSettings::Instance().SetDBPort(3060);
    // Once DBPort is 3060, every local server takes "/3060" whatever port it had. Other servers
    // and empty text come back unchanged.
    EXPECT_EQ(Str(TDBUtils::GetRealLocalHostServer(S("localhost/3051"))), "localhost/3060");
    EXPECT_EQ(Str(TDBUtils::GetRealLocalHostServer(S("localhost"))), "localhost/3060");
    EXPECT_EQ(Str(TDBUtils::GetRealLocalHostServer(S("no-such-host.invalid/3051"))), "no-such-host.invalid/3051");
    EXPECT_EQ(Str(TDBUtils::GetRealLocalHostServer(QString())), "");
}

// A port written with this computer's name is not the one its server is
// reached on unless it is DBPort's; a port written with another server is
// used as written.
TEST_F(DBUtilsLocalServer, APortNotUsedForThisComputersServer)
{
    TPlatformSettings::Instance().SetDBPort(3060);
    const struct
    {
        const char *Server;
        int Unused;
    } cases[] = {{"127.0.0.1/60455", 60455}, {"LocalHost/3050", 3050}, {"localhost/3060", 0}, {"localhost", 0},
                 {"127.0.0.1", 0}, {"no-such-host.invalid/60455", 0}, {"127.0.0.2/60455", 0}, {"", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(TDBUtils::UnusedLocalHostServerPort(S(c.Server)), c.Unused) << c.Server;
    // Switching DBPort to 3050 swaps the roles, so 3050 now counts as used and 3060 does not.
    TPlatformSettings::Instance().SetDBPort(3050);
    EXPECT_EQ(TDBUtils::UnusedLocalHostServerPort(S("localhost/3050")), 0);
    EXPECT_EQ(TDBUtils::UnusedLocalHostServerPort(S("localhost/3060")), 3060);
}

// --- Blobs and bookmarks -------------------------------------------------------------

namespace {
// An open in-memory table of two blob columns and a key.
class DBUtilsBlobs : public ::testing::Test
{
protected:
    // Defines the key and two blob columns and then opens the set, so each test starts with an
    // empty open table.
    void SetUp() override
    {
        FDataSet.FieldDefs().Add(S("ID"), TFieldType::ftInteger);
        FDataSet.FieldDefs().Add(S("A"), TFieldType::ftBlob);
        FDataSet.FieldDefs().Add(S("B"), TFieldType::ftBlob);
        FDataSet.Open();
    }
    // The blob text test switches the code page to GBK, so it is put back here.
    void TearDown() override { TPlatformSettings::Instance().Reset(); }

    // A null QByteArray leaves that column unassigned; an empty but non-null one would be written.
    // The tests rely on the appended row staying current after Post.
    void AppendRow(int AID, const QByteArray &A, const QByteArray &B)
    {
        FDataSet.Append();
        FDataSet.FieldByName(u"ID")->SetAsInteger(AID);
        if (!A.isNull())
            FDataSet.FieldByName(u"A")->SetAsBytes(A);
        if (!B.isNull())
            FDataSet.FieldByName(u"B")->SetAsBytes(B);
        FDataSet.Post();
    }

    bool Same() const { return TDBUtils::SameValue(FDataSet.FieldByName(u"A"), FDataSet.FieldByName(u"B")); }
    int CurrentID() const { return FDataSet.FieldByName(u"ID")->AsInteger(); }

    TDataSet FDataSet;
};
} // namespace

TEST_F(DBUtilsBlobs, SameValueComparesBytes)
{
    // Two columns that were never assigned compare equal.
    AppendRow(1, QByteArray(), QByteArray());
    EXPECT_TRUE(Same());  // two empty blobs
    AppendRow(2, QByteArray("abc"), QByteArray("abc"));
    EXPECT_TRUE(Same());
    // A trailing NUL byte makes the lengths differ, so the values are not the same.
    AppendRow(3, QByteArray("abc"), QByteArray("abc\0", 4));
    EXPECT_FALSE(Same());  // differ only in length
    AppendRow(4, QByteArray("abc"), QByteArray("abd"));
    EXPECT_FALSE(Same());
    AppendRow(5, QByteArray("x"), QByteArray());
    EXPECT_FALSE(Same());
}

TEST_F(DBUtilsBlobs, MissingFieldRaises)
{
    AppendRow(1, QByteArray("a"), QByteArray("a"));
    // Passing a null field makes each helper raise EInvalidOperation.
    EXPECT_THROW(TDBUtils::SameValue(FDataSet.FieldByName(u"A"), nullptr), EInvalidOperation);
    EXPECT_THROW(TDBUtils::ReadStringFromBlobField(nullptr), EInvalidOperation);
    EXPECT_THROW(TDBUtils::WriteStringToBlobField(nullptr, S("x")), EInvalidOperation);
}

TEST_F(DBUtilsBlobs, TextsGoThroughTheAnsiCodePage)
{
    AppendRow(1, QByteArray(), QByteArray());
    // The row must be in edit mode to write the blob, and Post stores it before the bytes are read
    // back.
    FDataSet.Edit();
    TDBUtils::WriteStringToBlobField(FDataSet.FieldByName(u"A"), S("Café €"));
    FDataSet.Post();
    // In CP1252, é is stored as E9 and € as 80, and reading back gives the same text.
    EXPECT_EQ(FDataSet.FieldByName(u"A")->AsBytes(), QByteArray("Caf\xE9 \x80"));  // CP1252
    EXPECT_EQ(Str(TDBUtils::ReadStringFromBlobField(FDataSet.FieldByName(u"A"))), "Café €");

    TPlatformSettings::Instance().SetAnsiCodePage(S("GBK"));
    FDataSet.Edit();
    TDBUtils::WriteStringToBlobField(FDataSet.FieldByName(u"B"), S("中文"));
    FDataSet.Post();
    // Under GBK, 中 is stored as the two bytes D6 D0 and 文 as CE C4.
    EXPECT_EQ(FDataSet.FieldByName(u"B")->AsBytes(), QByteArray("\xD6\xD0\xCE\xC4"));
    EXPECT_EQ(Str(TDBUtils::ReadStringFromBlobField(FDataSet.FieldByName(u"B"))), "中文");
}

TEST_F(DBUtilsBlobs, SafeSetBookmarkMovesOnlyToValidBookmarks)
{
    AppendRow(1, QByteArray(), QByteArray());
    const TBookmark first = FDataSet.GetBookmark();
    AppendRow(2, QByteArray(), QByteArray());
    const TBookmark second = FDataSet.GetBookmark();
    AppendRow(3, QByteArray(), QByteArray());

    TDBUtils::SafeSetBookmark(&FDataSet, first);
    EXPECT_EQ(CurrentID(), 1);

    // Deleting row 2 makes the bookmark `second` stale. Last moves to row 3, so a jump can be told
    // apart from staying put.
    FDataSet.GotoBookmark(second);
    FDataSet.Delete();
    FDataSet.Last();
    TDBUtils::SafeSetBookmark(&FDataSet, second);  // its row is gone
    EXPECT_EQ(CurrentID(), 3);
    TDBUtils::SafeSetBookmark(&FDataSet, TBookmark("garbage"));
    EXPECT_EQ(CurrentID(), 3);
    // A null data set, and later a closed one, must not raise.
    EXPECT_NO_THROW(TDBUtils::SafeSetBookmark(nullptr, first));

    FDataSet.Close();
    EXPECT_NO_THROW(TDBUtils::SafeSetBookmark(&FDataSet, first));
}

} // namespace DBUtilsTests
