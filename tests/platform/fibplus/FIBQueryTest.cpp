#include "platform/core/DateTime.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBSQLParser.h"
#include "tests/platform/fibplus/FirebirdTest.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// --- Parameter translation (no database)

struct TParamTextCase
{
    const char *Name;
    const char *SQL;
    const char *Translated;
    QStringList Names;
    friend void PrintTo(const TParamTextCase &c, std::ostream *os) { *os << c.Name; }
};

class FIBParamText : public ::testing::TestWithParam<TParamTextCase>
{
};

TEST_P(FIBParamText, NamedParametersBecomeMarks)
{
    const TParamTextCase &c = GetParam();
    QStringList names;
    EXPECT_EQ(TFIBSQLParser::TranslateParams(QString::fromUtf8(c.SQL), names), QString::fromUtf8(c.Translated));
    EXPECT_EQ(names, c.Names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FIBParamText,
    ::testing::Values(
        TParamTextCase{"Named", "SELECT * FROM T WHERE A = :A AND B=:b_2", "SELECT * FROM T WHERE A = ? AND B=?", {"A", "b_2"}},
        TParamTextCase{"Positional", "UPDATE T SET A=? WHERE B=?", "UPDATE T SET A=? WHERE B=?", {"", ""}},
        TParamTextCase{"Mixed", "SELECT :X, ? FROM T", "SELECT ?, ? FROM T", {"X", ""}},
        TParamTextCase{"InQuotes", "SELECT ':A', '?'' :B', \":C\" FROM T WHERE D=:D", "SELECT ':A', '?'' :B', \":C\" FROM T WHERE D=?", {"D"}},
        TParamTextCase{"InComments", "SELECT 1 -- :A ?\n/* :B ? */ FROM T WHERE X=:X", "SELECT 1 -- :A ?\n/* :B ? */ FROM T WHERE X=?", {"X"}},
        TParamTextCase{"Repeated", "SELECT :A, :a FROM T", "SELECT ?, ? FROM T", {"A", "a"}},
        TParamTextCase{"ProceduralKept", "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :V; END", "CREATE TRIGGER X FOR T BEFORE INSERT AS BEGIN NEW.A = :V; END", {}},
        TParamTextCase{"NoParams", "SELECT 1 FROM RDB$DATABASE", "SELECT 1 FROM RDB$DATABASE", {}}),
    [](const ::testing::TestParamInfo<TParamTextCase> &info) { return std::string(info.param.Name); });

// --- Values through the engine

struct TRoundTripCase
{
    const char *Name;
    const char *Column;
    QVariant Value;
    QVariant Expected;   // the public form read back
    friend void PrintTo(const TRoundTripCase &c, std::ostream *os) { *os << c.Name; }
};

class FIBRoundTrip : public FirebirdTest, public ::testing::WithParamInterface<TRoundTripCase>
{
};

TEST_P(FIBRoundTrip, ValueComesBackAsWritten)
{
    const TRoundTripCase &c = GetParam();
    const QString column = QString::fromLatin1(c.Column);
    {
        TFIBQuery insert(FDatabase.get(), FWrite.get());
        insert.SetSQL(QStringLiteral("INSERT INTO T_ITEM (C_ID, %1) VALUES (:Id, :Value)").arg(column));
        insert.ParamByName(QStringLiteral("id")).SetAsInteger(1);
        insert.ParamByName(QStringLiteral("VALUE")).SetValue(c.Value);
        insert.ExecQuery();
        EXPECT_EQ(insert.RowsAffected(), 1);
    }
    TFIBQuery select(FDatabase.get(), FWrite.get());
    select.SetSQL(QStringLiteral("SELECT %1 FROM T_ITEM WHERE C_ID = ?").arg(column));
    select.Param(0).SetAsInteger(1);
    select.ExecQuery();
    ASSERT_FALSE(select.Eof());
    const QVariant got = select.FieldValue(0);
    if (c.Expected.isNull()) {
        EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        EXPECT_TRUE(select.IsNull(0));
    } else if (c.Expected.typeId() == QMetaType::Double) {
        EXPECT_NEAR(got.toDouble(), c.Expected.toDouble(), 1e-9);
    } else {
        EXPECT_EQ(got, c.Expected) << got.toString().toStdString();
    }
    select.Next();
    EXPECT_TRUE(select.Eof());
}

namespace {
const QString LongText = QString(20000, QChar(0x00E9));
QByteArray Bytes()
{
    QByteArray bytes(200000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    return bytes;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Types, FIBRoundTrip,
    ::testing::Values(
        TRoundTripCase{"NullText", "C_NAME", QVariant(), QVariant()},
        TRoundTripCase{"NullInteger", "C_BIG", QVariant(), QVariant()},
        TRoundTripCase{"Text", "C_NAME", QStringLiteral("Hello"), QStringLiteral("Hello")},
        TRoundTripCase{"EmptyText", "C_NAME", QString(""), QString("")},
        TRoundTripCase{"NonAscii", "C_NAME", QStringLiteral("Zoë Ĳsselmeer 東京 😀"), QStringLiteral("Zoë Ĳsselmeer 東京 😀")},
        TRoundTripCase{"QuotesAndWildcards", "C_NAME", QStringLiteral("O'Brien \"x\" 100% a_b \\ ; --"), QStringLiteral("O'Brien \"x\" 100% a_b \\ ; --")},
        TRoundTripCase{"Char", "C_CODE", QStringLiteral("ab"), QStringLiteral("ab")},
        TRoundTripCase{"TextBlob", "C_NOTE", LongText, LongText},
        TRoundTripCase{"BinaryBlob", "C_DATA", Bytes(), Bytes()},
        TRoundTripCase{"EmptyBlob", "C_DATA", QByteArray(""), QByteArray("")},
        TRoundTripCase{"Numeric", "C_AMOUNT", 1234.5678, 1234.57},
        TRoundTripCase{"NumericNegative", "C_AMOUNT", -0.5, -0.5},
        TRoundTripCase{"NumericFromInteger", "C_AMOUNT", 42, 42.0},
        TRoundTripCase{"Decimal", "C_DEC", 3.14159, 3.142},
        TRoundTripCase{"Double", "C_PRICE", 1.0 / 3.0, 1.0 / 3.0},
        TRoundTripCase{"SmallInt", "C_SMALL", -32768, -32768},
        TRoundTripCase{"BigInt", "C_BIG", Q_INT64_C(9007199254740993), Q_INT64_C(9007199254740993)},
        TRoundTripCase{"BigIntFromText", "C_BIG", QStringLiteral("123"), Q_INT64_C(123)},
        TRoundTripCase{"BooleanTrue", "C_FLAG", true, true},
        TRoundTripCase{"BooleanFalse", "C_FLAG", false, false},
        TRoundTripCase{"Date", "C_DATE", QDate(2024, 3, 5), QDate(2024, 3, 5)},
        TRoundTripCase{"DateBefore1899", "C_DATE", QDate(1850, 1, 2), QDate(1850, 1, 2)},
        TRoundTripCase{"Time", "C_TIME", QTime(14, 7, 9, 250), QTime(14, 7, 9, 250)},
        TRoundTripCase{"Timestamp", "C_STAMP", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)),
                       QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC)},
        TRoundTripCase{"TimestampFromDate", "C_STAMP", QDate(2000, 2, 29), QDateTime(QDate(2000, 2, 29), QTime(0, 0), Qt::UTC)},
        TRoundTripCase{"TimestampFromTDateTime", "C_STAMP", 45356.5, QDateTime(QDate(2024, 3, 5), QTime(12, 0), Qt::UTC)}),
    [](const ::testing::TestParamInfo<TRoundTripCase> &info) { return std::string(info.param.Name); });

TEST_F(FirebirdTest, TextLongerThanTheColumnIsRefusedByTheEngine)
{
    TFIBQuery insert(FDatabase.get(), FWrite.get());
    insert.SetSQL(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (1, ?)"));
    insert.Prepare();
    insert.Param(0).SetValue(QString(101, QLatin1Char('x')));
    EXPECT_THROW(insert.ExecQuery(), EFIBError);
    // Exactly the size in characters fits, also with four-byte characters.
    insert.Param(0).SetValue(QString(50, QChar(0x6771)) + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"));
    insert.ExecQuery();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CHAR_LENGTH(C_NAME) FROM T_ITEM")).toLongLong(), 75);
}

TEST_F(FirebirdTest, TimestampKeepsMillisecondsAndTDateTimeReadsBack)
{
    TFIBQuery insert(FDatabase.get(), FWrite.get());
    insert.SetSQL(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_STAMP, C_TIME) VALUES (1, :S, :S)"));
    const TDateTime value = TDateTimeConv::EncodeDate(1999, 12, 31) + TDateTimeConv::EncodeTime(23, 59, 59, 999);
    insert.ParamByName(QStringLiteral("s")).SetAsDateTime(value);
    insert.ExecQuery();
    TFIBQuery select(FDatabase.get(), FWrite.get());
    select.SetSQL(QStringLiteral("SELECT C_STAMP, C_TIME FROM T_ITEM"));
    select.ExecQuery();
    EXPECT_NEAR(select.AsDateTime(0), value, 1e-9);
    EXPECT_NEAR(select.AsDateTime(1), value - std::floor(value), 1e-9);
}

TEST_F(FirebirdTest, NamedParameterUsedTwiceAndUnknownNames)
{
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(QStringLiteral("SELECT CAST(:A AS INTEGER) + CAST(:a AS INTEGER), CAST(:B AS VARCHAR(5)) FROM RDB$DATABASE"));
    EXPECT_EQ(query.ParamCount(), 2);
    query.ParamByName(QStringLiteral("a")).SetAsInteger(20);
    query.ParamByName(QStringLiteral("B")).SetAsString(QStringLiteral("x"));
    EXPECT_THROW(query.ParamByName(QStringLiteral("C")), EFIBComponentError);
    EXPECT_EQ(query.FindParam(QStringLiteral("C")), nullptr);
    query.ExecQuery();
    EXPECT_EQ(query.AsInt64(0), 40);
    EXPECT_EQ(query.AsString(1), QStringLiteral("x"));
    EXPECT_EQ(query.FieldIndex(QStringLiteral("nothing")), -1);
    EXPECT_THROW(query.FieldValue(QStringLiteral("nothing")), EFIBComponentError);
    EXPECT_THROW(query.FieldValue(5), EArgumentOutOfRangeException);
}

TEST_F(FirebirdTest, RowsAreFetchedInOrderAndRowsAffectedCounts)
{
    for (int i = 1; i <= 5; ++i)
        Exec(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (%1, 'n%1')").arg(i));
    TFIBQuery update(FDatabase.get(), FWrite.get());
    update.SetSQL(QStringLiteral("UPDATE T_ITEM SET C_SMALL = 1 WHERE C_ID > :Min"));
    update.ParamByName(QStringLiteral("MIN")).SetAsInteger(2);
    update.ExecQuery();
    EXPECT_EQ(update.RowsAffected(), 3);

    TFIBQuery select(FDatabase.get(), FWrite.get());
    select.SetSQL(QStringLiteral("SELECT C_ID, C_NAME AS NICK FROM T_ITEM ORDER BY C_ID"));
    select.ExecQuery();
    EXPECT_EQ(select.FieldName(1), QStringLiteral("NICK"));
    int expected = 1;
    for (; !select.Eof(); select.Next(), ++expected) {
        EXPECT_EQ(select.AsInt64(0), expected);
        EXPECT_EQ(select.FieldValue(QStringLiteral("nick")).toString(), QStringLiteral("n%1").arg(expected));
    }
    EXPECT_EQ(expected, 6);
    EXPECT_THROW(select.FieldValue(0), EFIBComponentError);
    // Run again with the same statement.
    select.ExecQuery();
    EXPECT_EQ(select.AsInt64(0), 1);
}

TEST_F(FirebirdTest, ExecuteProcedureGivesItsOutputValues)
{
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(QStringLiteral("EXECUTE PROCEDURE P_ADD(:A, :B)"));
    query.ParamByName(QStringLiteral("A")).SetAsInteger(40);
    query.ParamByName(QStringLiteral("B")).SetValue(QStringLiteral("2"));
    query.ExecQuery();
    ASSERT_FALSE(query.Eof());
    EXPECT_EQ(query.FieldName(0), QStringLiteral("S"));
    EXPECT_EQ(query.FieldValue(QStringLiteral("s")).toInt(), 42);
    query.Next();
    EXPECT_TRUE(query.Eof());
}

TEST_F(FirebirdTest, NullTestOfAnUntypedParameter)
{
    Exec(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (1, 'a')"));
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE (:N IS NULL OR C_NAME = :N)"));
    query.ExecQuery();
    EXPECT_EQ(query.AsInt64(0), 1);
    query.ParamByName(QStringLiteral("N")).SetValue(QStringLiteral("b"));
    query.ExecQuery();
    EXPECT_EQ(query.AsInt64(0), 0);
}

TEST_F(FirebirdTest, BadParameterValuesRaiseConvertErrors)
{
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(QStringLiteral("INSERT INTO T_ITEM (C_ID, C_SMALL) VALUES (1, :V)"));
    query.ParamByName(QStringLiteral("V")).SetValue(100000);
    EXPECT_THROW(query.ExecQuery(), EConvertError);
    query.ParamByName(QStringLiteral("V")).SetValue(QVariant::fromValue(QStringList{QStringLiteral("x")}));
    EXPECT_THROW(query.ExecQuery(), Exception);
    query.ParamByName(QStringLiteral("V")).SetValue(QStringLiteral("not a number"));
    EXPECT_THROW(query.ExecQuery(), EFIBError);
    TFIBQuery empty(FDatabase.get(), FWrite.get());
    EXPECT_THROW(empty.ExecQuery(), EFIBComponentError);
    TFIBQuery noTransaction(FDatabase.get(), FRead.get());
    noTransaction.SetSQL(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    EXPECT_THROW(noTransaction.ExecQuery(), EFIBComponentError);
}
