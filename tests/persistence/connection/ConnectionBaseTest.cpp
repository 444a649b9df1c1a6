#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "tests/persistence/TestConnectionEngine.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QSize>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// --- Queries by kind and statement lists ---------------------------------

TEST(ConnectionBaseQueryTest, ExecuteQueryRunsTheQueryOfItsKind)
{
    TTestConnectionEngine conn;
    EXPECT_NE(conn.ExecuteQuery(QStringLiteral("S1"), dstReader), nullptr);
    EXPECT_NE(conn.ExecuteQuery(QStringLiteral("S2"), dstOffline), nullptr);
    const IDataSetSourcePtr online = conn.ExecuteQuery(QStringLiteral("S3"), dstOnline);
    EXPECT_EQ(conn.FQueries, QStringList({"Reader: S1", "Offline: S2", "Online: S3"}));
    EXPECT_TRUE(conn.IsOnlineDataSet(online));
    EXPECT_FALSE(conn.IsOnlineDataSet(conn.ExecuteQuery(QStringLiteral("S4"), dstReader)));
    EXPECT_FALSE(conn.IsOnlineDataSet(IDataSetSourcePtr()));
}

TEST(ConnectionBaseQueryTest, ExecuteQueryOfAnUnknownKindGivesNothingAndRunsNothing)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("S"), static_cast<TkwDataSetType>(3)), nullptr);
    EXPECT_EQ(conn.ExecuteQuery(QStringLiteral("S"), static_cast<TkwDataSetType>(-1)), nullptr);
    EXPECT_TRUE(conn.FQueries.isEmpty());
}

TEST(ConnectionBaseQueryTest, ExecuteMultiQueryRunsTheNonBlankPiecesInOrder)
{
    TTestConnectionEngine conn;
    conn.ExecuteMultiQuery(QStringLiteral("\tUPDATE A SET X = 1 ;  \r\n \t ;\nDELETE FROM B\r\n;"));
    EXPECT_EQ(conn.FStatements, QStringList({"UPDATE A SET X = 1", "DELETE FROM B"}));

    conn.FStatements.clear();
    conn.ExecuteMultiQuery(QString());
    conn.ExecuteMultiQuery(QStringLiteral(" ; ;"));
    EXPECT_TRUE(conn.FStatements.isEmpty());
}

// An engine without parameters gets the values as its own literals; a "?"
// inside a quoted text or identifier is no parameter.
TEST(ConnectionBaseQueryTest, ParametersBecomeLiteralsOfAnEngineWithoutThem)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.ExecuteNonQuery(QStringLiteral("UPDATE \"A?\" SET X = ?, Y = '?''?', Z = ? WHERE K = ?"),
                                   {QStringLiteral("it's"), Variant(), qint64(7)}),
              1);
    EXPECT_EQ(conn.FStatements,
              QStringList({QStringLiteral("UPDATE \"A?\" SET X = 'it''s', Y = '?''?', Z = NULL WHERE K = 7")}));
    EXPECT_THROW(conn.ExecuteNonQuery(QStringLiteral("DELETE FROM A WHERE K = ?"), {1, 2}), EDatabaseError);
    EXPECT_THROW(conn.ExecuteNonQuery(QStringLiteral("DELETE FROM A WHERE K = ? OR K = ?"), {1}), EDatabaseError);
    EXPECT_THROW(conn.ExecuteNonQuery(QStringLiteral("DELETE FROM A WHERE K = ?"), {QVariant::fromValue(QSize(1, 1))}),
                 EDatabaseError);
    EXPECT_EQ(conn.FStatements.size(), 1);
}

// Queries the same way: the values are in the text of the query of each kind,
// which a refresh or re-query reads again as it stands.
TEST(ConnectionBaseQueryTest, QueryParametersBecomeLiteralsOfAnEngineWithoutThem)
{
    TTestConnectionEngine conn;
    const QString sql = QStringLiteral("SELECT * FROM A WHERE K = ? AND N = ? AND Q = '?' AND D IS NOT ?");
    EXPECT_NE(conn.ExecuteQuery(sql, {5, QStringLiteral("O'Hara"), Variant()}, dstReader), nullptr);
    EXPECT_NE(conn.ExecuteQuery(sql, {6, QStringLiteral("Bo"), true}, dstOffline), nullptr);
    EXPECT_NE(conn.ExecuteQuery(QStringLiteral("SELECT * FROM A WHERE K = ?"), {qint64(7)}, dstOnline), nullptr);
    EXPECT_EQ(conn.FQueries,
              QStringList({QStringLiteral("Reader: SELECT * FROM A WHERE K = 5 AND N = 'O''Hara' AND Q = '?' AND D IS "
                                          "NOT NULL"),
                           QStringLiteral("Offline: SELECT * FROM A WHERE K = 6 AND N = 'Bo' AND Q = '?' AND D IS "
                                          "NOT -1"),
                           QStringLiteral("Online: SELECT * FROM A WHERE K = 7")}));
    // Wrong counts run nothing.
    EXPECT_THROW(conn.ExecuteQuery(QStringLiteral("SELECT * FROM A WHERE K = ?"), {1, 2}, dstReader), EDatabaseError);
    EXPECT_THROW(conn.ExecuteQuery(QStringLiteral("SELECT * FROM A WHERE K = ? OR K = ?"), {1}, dstReader),
                 EDatabaseError);
    EXPECT_EQ(conn.FQueries.size(), 3);
}

TEST(ConnectionBaseQueryTest, ExecuteMultiQueryStopsAtTheFirstFailure)
{
    TTestConnectionEngine conn;
    conn.FFailingStatement = QStringLiteral("BAD");
    EXPECT_THROW(conn.ExecuteMultiQuery(QStringLiteral("A;BAD;C")), Exception);
    EXPECT_EQ(conn.FStatements, QStringList({"A"}));
}

// --- Data holders and the structure cache --------------------------------

TEST(ConnectionBaseDataHolderTest, OfflineHoldersShareOneCachedStructureButNoRows)
{
    TTestConnectionEngine conn;
    const IDataSetSourcePtr first = conn.CreateDataHolder(QStringLiteral("T_Person"), false);
    const IDataSetSourcePtr second = conn.CreateDataHolder(QStringLiteral("t_PERSON"), false);
    EXPECT_EQ(conn.FTableDataSetsMade, QStringList({"T_Person offline"}));

    ASSERT_NE(first->DataSet(), second->DataSet());
    EXPECT_EQ(first->DataSet()->FieldDefs(), second->DataSet()->FieldDefs());
    EXPECT_EQ(first->FieldCount(), 6);
    EXPECT_TRUE(first->DataSet()->Active());
    EXPECT_TRUE(first->Eof());
    EXPECT_FALSE(conn.IsOnlineDataSet(first));

    first->Insert();
    first->FieldByName(u"C_Name")->SetAsString(QStringLiteral("Ann"));
    first->Post();
    EXPECT_FALSE(first->Eof());
    EXPECT_TRUE(second->Eof());
    EXPECT_TRUE(conn.CreateDataHolder(QStringLiteral("T_Person"), false)->Eof());
}

TEST(ConnectionBaseDataHolderTest, OnlineHoldersAndEnginesThatDoNotCloneMakeADataSetEachTime)
{
    TTestConnectionEngine conn;
    const IDataSetSourcePtr online = conn.CreateDataHolder(QStringLiteral("T_Person"), true);
    EXPECT_TRUE(conn.IsOnlineDataSet(online));
    conn.CreateDataHolder(QStringLiteral("T_Person"), true);

    conn.FCanClone = false;
    EXPECT_FALSE(conn.IsOnlineDataSet(conn.CreateDataHolder(QStringLiteral("T_Person"), false)));
    conn.CreateDataHolder(QStringLiteral("T_Person"), false);
    EXPECT_EQ(conn.FTableDataSetsMade,
              QStringList({"T_Person online", "T_Person online", "T_Person offline", "T_Person offline"}));
}

TEST(ConnectionBaseDataHolderTest, OpenAndCloseEmptyTheStructureCache)
{
    TTestConnectionEngine conn;
    conn.Open(QStringLiteral("db"), QStringLiteral("u"), QStringLiteral("p"), false);
    EXPECT_TRUE(conn.Active());
    conn.CreateDataHolder(QStringLiteral("T_Person"), false);
    conn.GetTableColumns(QStringLiteral("T_Person"), gtckAll);
    EXPECT_EQ(conn.FTableDataSetsMade.size(), 1);

    conn.Close();
    EXPECT_FALSE(conn.Active());
    conn.GetTableColumns(QStringLiteral("T_Person"), gtckAll);
    EXPECT_EQ(conn.FTableDataSetsMade.size(), 2);

    conn.Open(QStringLiteral("db"), QString(), QString(), true);
    conn.CreateDataHolder(QStringLiteral("T_Person"), false);
    EXPECT_EQ(conn.FTableDataSetsMade.size(), 3);
}

TEST(ConnectionBaseDataHolderTest, AHolderOutlivesTheCacheEntryItWasClonedFrom)
{
    TTestConnectionEngine conn;
    const IDataSetSourcePtr holder = conn.CreateDataHolder(QStringLiteral("T_Person"), false);
    conn.Close();
    holder->Insert();
    holder->FieldByName(u"C_ID")->SetAsInteger(1);
    holder->Post();
    EXPECT_EQ(holder->FieldByName(u"C_ID")->AsInteger(), 1);
}

TEST(ConnectionBaseDataHolderTest, AnUnknownTableRaises)
{
    TTestConnectionEngine conn;
    EXPECT_THROW(conn.CreateDataHolder(QStringLiteral("T_None"), false), EInvalidOperation);
    EXPECT_THROW(conn.CreateDataHolder(QStringLiteral("T_None"), true), EInvalidOperation);
    EXPECT_THROW(conn.GetTableColumns(QStringLiteral("T_None"), gtckAll), EInvalidOperation);
    EXPECT_EQ(conn.CloneTableDataSet(nullptr), nullptr);
}

struct TableColumnsCase
{
    const char *Name;
    TGetTableColumnsKind Kind;
    const char *Columns;
    friend void PrintTo(const TableColumnsCase &c, std::ostream *os) { *os << c.Name; }
};

class ConnectionBaseTableColumnsTest : public ::testing::TestWithParam<TableColumnsCase>
{
};

TEST_P(ConnectionBaseTableColumnsTest, ListsTheAcceptedFieldsInFieldOrder)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.GetTableColumns(QStringLiteral("T_Person"), GetParam().Kind), QLatin1String(GetParam().Columns));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConnectionBaseTableColumnsTest,
    ::testing::Values(TableColumnsCase{"All", gtckAll, "C_ID,C_Name,C_Note,C_Photo,C_Code,C_Birthday"},
                      TableColumnsCase{"ExcludeBlob", gtckAllExcludeBlob, "C_ID,C_Name,C_Note,C_Code,C_Birthday"},
                      TableColumnsCase{"Text", gtckAllTextColumns, "C_Name,C_Note,C_Code"},
                      TableColumnsCase{"TextExcludeMemo", gtckAllTextColumnsExcludeMemo, "C_Name,C_Code"},
                      TableColumnsCase{"UnknownKind", static_cast<TGetTableColumnsKind>(9), ""}),
    [](const ::testing::TestParamInfo<TableColumnsCase> &info) { return std::string(info.param.Name); });

// --- Literals --------------------------------------------------------------

struct VarToSQLCase
{
    const char *Name;
    Variant Value;
    const char *Expected;
    friend void PrintTo(const VarToSQLCase &c, std::ostream *os) { *os << c.Name; }
};

class ConnectionBaseVarToSQLTest : public ::testing::TestWithParam<VarToSQLCase>
{
};

TEST_P(ConnectionBaseVarToSQLTest, FormatsByTheVariantType)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.VarToSQL(GetParam().Value), QString::fromUtf8(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Types, ConnectionBaseVarToSQLTest,
    ::testing::Values(
        VarToSQLCase{"Invalid", Variant(), ""},
        VarToSQLCase{"NullInteger", Variant(QMetaType::fromType<int>()), ""},
        VarToSQLCase{"NullText", Variant(QMetaType::fromType<QString>()), ""},
        VarToSQLCase{"Integer", Variant(-42), "-42"},
        VarToSQLCase{"Short", Variant::fromValue<short>(7), "7"},
        VarToSQLCase{"Byte", Variant::fromValue<uchar>(255), "255"},
        VarToSQLCase{"Word", Variant::fromValue<ushort>(65535), "65535"},
        VarToSQLCase{"LongWord", Variant::fromValue<uint>(4000000000u), "4000000000"},
        VarToSQLCase{"Int64", Variant::fromValue<qint64>(-9000000000LL), "-9000000000"},
        VarToSQLCase{"Double", Variant(2.5), "2.5"},
        VarToSQLCase{"Single", Variant::fromValue<float>(3.0f), "3.0"},
        VarToSQLCase{"True", Variant(true), "-1"},
        VarToSQLCase{"False", Variant(false), "0"},
        VarToSQLCase{"Text", Variant(QStringLiteral("O'Brien")), "'O''Brien'"},
        VarToSQLCase{"EmptyText", Variant(QString(QLatin1String(""))), "''"},
        VarToSQLCase{"Date", Variant(QDate(1899, 12, 31)), "DATE(1)"},
        VarToSQLCase{"DateTime", Variant(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), "DATE(1.5)"},
        VarToSQLCase{"Bytes", Variant(QByteArray("x")), ""},
        VarToSQLCase{"List", Variant(QVariantList{1, 2}), ""}),
    [](const ::testing::TestParamInfo<VarToSQLCase> &info) { return std::string(info.param.Name); });

struct FloatToSQLCase
{
    const char *Name;
    double Value;
    const char *Expected;
    friend void PrintTo(const FloatToSQLCase &c, std::ostream *os) { *os << c.Name; }
};

class ConnectionBaseFloatToSQLTest : public ::testing::TestWithParam<FloatToSQLCase>
{
};

TEST_P(ConnectionBaseFloatToSQLTest, OneOrTwoDecimalsWithAPoint)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.FloatToSQL(GetParam().Value), QLatin1String(GetParam().Expected));
    EXPECT_EQ(conn.CurrToSQL(GetParam().Value), QLatin1String(GetParam().Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConnectionBaseFloatToSQLTest,
    ::testing::Values(FloatToSQLCase{"Whole", 3, "3.0"}, FloatToSQLCase{"OneDecimal", 2.5, "2.5"},
                      FloatToSQLCase{"RoundedUp", 1.256, "1.26"}, FloatToSQLCase{"RoundedDown", 1.254, "1.25"},
                      FloatToSQLCase{"Zero", 0, "0.0"}, FloatToSQLCase{"Negative", -12.5, "-12.5"},
                      FloatToSQLCase{"TinyNegative", -0.001, "0.0"}, FloatToSQLCase{"Large", 1e15, "1000000000000000.0"},
                      FloatToSQLCase{"RoundsToWhole", 9.999, "10.0"}),
    [](const ::testing::TestParamInfo<FloatToSQLCase> &info) { return std::string(info.param.Name); });

TEST(ConnectionBaseLiteralTest, FloatLiteralsIgnoreTheUsersLocaleAndLeaveItAlone)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.FloatToSQL(3), QLatin1String("3.0"));
    EXPECT_EQ(conn.CurrToSQL(1234.5), QLatin1String("1234.5"));
    EXPECT_EQ(conn.VarToSQL(Variant(0.25)), QLatin1String("0.25"));
    EXPECT_EQ(QLocale().decimalPoint(), QLatin1String(","));
    QLocale::setDefault(saved);
}

TEST(ConnectionBaseLiteralTest, NonFiniteFloatsRaise)
{
    TTestConnectionEngine conn;
    EXPECT_THROW(conn.FloatToSQL(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(conn.CurrToSQL(std::numeric_limits<double>::infinity()), EConvertError);
}

TEST(ConnectionBaseLiteralTest, BaseLiteralsAndSyntax)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.IntToSQL(std::numeric_limits<int>::min()), QLatin1String("-2147483648"));
    EXPECT_EQ(conn.Int64ToSQL(std::numeric_limits<qint64>::max()), QLatin1String("9223372036854775807"));
    EXPECT_EQ(conn.BoolToSQL(true), QLatin1String("-1"));
    EXPECT_EQ(conn.BoolToSQL(false), QLatin1String("0"));
    EXPECT_EQ(conn.StrToSQL(QStringLiteral("'a''b'")), QLatin1String("'''a''''b'''"));
    EXPECT_EQ(conn.WideStrToSQL(QStringLiteral("Zoë's")), QStringLiteral("'Zoë''s'"));
    EXPECT_EQ(conn.DateTimeToFilterSQL(2.25), QLatin1String("DATE(2.25)"));
    EXPECT_EQ(conn.GetTopClause(), QLatin1String("TOP"));
    EXPECT_EQ(conn.GetWildcardOfZeroOrMoreCharacters(), QLatin1String("%"));
    EXPECT_EQ(conn.GetWildcardOfOneCharacter(), QLatin1String("_"));
    EXPECT_EQ(conn.GetEscapeCharacter(), QLatin1String("\\"));
    EXPECT_EQ(conn.GetFilterOfIsNull(), QLatin1String("IS NULL"));
}

TEST(ConnectionBaseLiteralTest, KeyFieldsComeFromTheHandlerOrAreTheIdColumn)
{
    TTestConnectionEngine conn;
    EXPECT_EQ(conn.KeyFieldsOf(QStringLiteral("T_Person")), QLatin1String("C_ID"));
    conn.SetOnGetKeyFields([](const QString &ATable) { return ATable + QLatin1String(".C_A;C_B"); });
    EXPECT_EQ(conn.KeyFieldsOf(QStringLiteral("T_X")), QLatin1String("T_X.C_A;C_B"));
}

// --- LIKE conditions ---------------------------------------------------------

// An engine with other wildcards and escape character.
class TOtherSyntaxEngine : public TTestConnectionEngine
{
public:
    QString GetWildcardOfZeroOrMoreCharacters() const override { return QStringLiteral("*"); }
    QString GetWildcardOfOneCharacter() const override { return QStringLiteral("?"); }
    QString GetEscapeCharacter() const override { return QStringLiteral("!"); }
};

struct LikeCase
{
    const char *Name;
    bool OtherSyntax;
    const char *Value;
    TConditionPosition Position;
    const char *Expected;
    friend void PrintTo(const LikeCase &c, std::ostream *os) { *os << c.Name; }
};

class ConnectionBaseLikeTest : public ::testing::TestWithParam<LikeCase>
{
};

TEST_P(ConnectionBaseLikeTest, MakesTheTextLiteralInsideAPattern)
{
    const LikeCase &c = GetParam();
    TTestConnectionEngine base;
    TOtherSyntaxEngine other;
    const TkwConnectionBase &conn = c.OtherSyntax ? static_cast<const TkwConnectionBase &>(other) : base;
    EXPECT_EQ(conn.StrToLikeCondition(QString::fromUtf8(c.Value), c.Position), QString::fromUtf8(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionBaseLikeTest,
    ::testing::Values(LikeCase{"SqlWildcards", false, "50%_off", cpSQLOfDB, "50\\%\\_off"},
                      LikeCase{"SqlEscapeCharacter", false, "a\\b", cpSQLOfDB, "a\\\\b"},
                      LikeCase{"SqlEscapeBeforeWildcard", false, "\\%", cpSQLOfDB, "\\\\\\%"},
                      LikeCase{"SqlPlain", false, "Zoë", cpSQLOfDB, "Zoë"},
                      LikeCase{"FilterWildcards", false, "50%_off", cpFilterOfDataSet, "50%%__off"},
                      LikeCase{"FilterKeepsBackslash", false, "a\\b", cpFilterOfDataSet, "a\\b"},
                      LikeCase{"UnknownPosition", false, "50%", static_cast<TConditionPosition>(5), ""},
                      LikeCase{"OtherSql", true, "50*?off!", cpSQLOfDB, "50!*!?off!!"},
                      LikeCase{"OtherFilter", true, "50*?%_", cpFilterOfDataSet, "50**??%_"}),
    [](const ::testing::TestParamInfo<LikeCase> &info) { return std::string(info.param.Name); });

// The filter form is what the in-memory filter reads as literal wildcards.
TEST(ConnectionBaseLikeFilterTest, TheFilterFormFindsOnlyTheLiteralText)
{
    TTestConnectionEngine conn;
    TDataSet dataSet;
    dataSet.FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 40);
    dataSet.Open();
    for (const char *name : {"50%_off now", "50% off", "50x_off", "500_off", "%_", "a%b_"}) {
        dataSet.Append();
        dataSet.FieldByName(u"C_Name")->SetAsString(QString::fromUtf8(name));
        dataSet.Post();
    }
    const auto matches = [&](const QString &ASearch) {
        dataSet.SetFilter(QStringLiteral("C_Name LIKE '%") + conn.StrToLikeCondition(ASearch, cpFilterOfDataSet)
                          + QStringLiteral("%'"));
        dataSet.SetFiltered(true);
        QStringList names;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            names.append(dataSet.FieldByName(u"C_Name")->AsString());
        return names;
    };
    EXPECT_EQ(matches(QStringLiteral("50%_off")), QStringList({"50%_off now"}));
    EXPECT_EQ(matches(QStringLiteral("% ")), QStringList({"50% off"}));
    EXPECT_EQ(matches(QStringLiteral("_")), QStringList({"50%_off now", "50x_off", "500_off", "%_", "a%b_"}));
    EXPECT_EQ(matches(QStringLiteral("%_")), QStringList({"50%_off now", "%_"}));
    EXPECT_EQ(matches(QStringLiteral("b_")), QStringList({"a%b_"}));
}

// Every typed text over {a, %, _} of up to four characters, searched with
// "Contains" and "Starts with" in the filter form, finds exactly the rows
// that contain it or start with it.
TEST(ConnectionBaseLikeFilterTest, EveryTypedTextFindsWhatItSays)
{
    TTestConnectionEngine conn;
    QStringList texts;
    for (int length = 1; length <= 4; ++length) {
        int combinations = 1;
        for (int i = 0; i < length; ++i)
            combinations *= 3;
        for (int n = 0; n < combinations; ++n) {
            QString text;
            for (int i = 0, rest = n; i < length; ++i, rest /= 3)
                text += QLatin1Char("a%_"[rest % 3]);
            texts.append(text);
        }
    }
    TDataSet dataSet;
    dataSet.FieldDefs().Add(QStringLiteral("C_Name"), TFieldType::ftString, 10);
    dataSet.Open();
    for (const QString &text : texts) {
        dataSet.Append();
        dataSet.FieldByName(u"C_Name")->SetAsString(text);
        dataSet.Post();
    }
    const auto found = [&](const QString &APattern) {
        dataSet.SetFilter(QStringLiteral("C_Name LIKE ") + conn.StrToSQL(APattern));
        dataSet.SetFiltered(true);
        QStringList names;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            names.append(dataSet.FieldByName(u"C_Name")->AsString());
        return names;
    };
    int wrong = 0;
    for (const QString &typed : texts) {
        const QString literal = conn.StrToLikeCondition(typed, cpFilterOfDataSet);
        QStringList containing, starting;
        for (const QString &text : texts) {
            if (text.contains(typed))
                containing.append(text);
            if (text.startsWith(typed))
                starting.append(text);
        }
        const QStringList contains = found(QLatin1Char('%') + literal + QLatin1Char('%'));
        const QStringList startsWith = found(literal + QLatin1Char('%'));
        EXPECT_EQ(contains, containing) << "Contains " << typed.toStdString();
        EXPECT_EQ(startsWith, starting) << "Starts with " << typed.toStdString();
        wrong += int(contains != containing) + int(startsWith != starting);
    }
    EXPECT_EQ(wrong, 0) << "of " << texts.size() * 2 << " typed texts";
}

// --- Exceptions and the current connection --------------------------------

TEST(ConnectionExceptionsTest, MessagesComeFromTheLibraryCatalogue)
{
    const auto message = [](const EkwDBException &E) { return E.Message(); };
    EXPECT_EQ(message(EkwDBInvalidFileFormat()), QLatin1String("Invalid file format."));
    EXPECT_EQ(message(EkwDBInvalidPassword()), QLatin1String("Invalid password."));
    EXPECT_EQ(message(EkwDBInvalidUserPassword()),
              QLatin1String("The username or password is invalid. Please re-enter it."));
    EXPECT_EQ(message(EkwDBFileNotExists(QStringLiteral("/data/100%.fdb"))),
              QLatin1String("File '/data/100%.fdb' does not exist."));
    EXPECT_EQ(message(EkwDBCannotOpenRemoteFile()),
              QLatin1String("Sorry, the software cannot open the files in remote folders, please copy them to the "
                            "local folders and open them again."));
    EXPECT_EQ(message(EkwDBCannotConnectToServer(QStringLiteral("db.example"))),
              QLatin1String("Cannot connect to server 'db.example'."));
}

TEST(CurrConnectionTest, RaisesWithoutAProviderOrConnection)
{
    SetCurrConnectionProvider({});
    EXPECT_THROW(GetCurrConnection(), EInvalidOperation);

    SetCurrConnectionProvider([]() -> TkwConnectionBase * { return nullptr; });
    EXPECT_THROW(GetCurrConnection(), EInvalidOperation);

    TTestConnectionEngine conn;
    SetCurrConnectionProvider([&conn]() -> TkwConnectionBase * { return &conn; });
    EXPECT_EQ(GetCurrConnection(), &conn);

    SetCurrConnectionProvider({});
    EXPECT_THROW(GetCurrConnection(), EInvalidOperation);
}

} // namespace
