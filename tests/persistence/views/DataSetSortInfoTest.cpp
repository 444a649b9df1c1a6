/*
 * Tests TDataSetSortInfo, an ordered list of field names and sort directions that renders an ORDER
 * BY clause. It also tests its static helpers that splice an ORDER BY into SQL text or strip it
 * out. The tests cover rendering, index range checks, a round trip through TXmlSerializer in which
 * each field is a list item, and filtering of fields against a column list or a table from
 * TTestConnectionEngine. Two parameterised tables then give the expected text for ApplyToSQL and
 * ExcludeOrderBy.
 */
#include "foundation/xml/XmlSerializer.h"
#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/Exception.h"
#include "tests/persistence/TestConnectionEngine.h"

#include <gtest/gtest.h>

namespace {

TEST(DataSetSortInfoTest, AsSQLListsTheFieldsInOrder)
{
    TDataSetSortInfo info;
    EXPECT_EQ(info.AsSQL(), QString());
    EXPECT_EQ(info.FieldCount(), 0);

    TFieldSortInfo *first = info.AddField(QStringLiteral("A"), sdAscending);
    info.AddField(QStringLiteral("B"), sdDescending);
    info.AddField(QStringLiteral("C"), sdNone);
    EXPECT_EQ(first->FieldName(), QLatin1String("A"));
    EXPECT_EQ(info.FieldCount(), 3);
    // sdAscending and sdNone both render without a suffix and only sdDescending adds DESC. The
    // leading blank lets the text be appended directly to a query.
    EXPECT_EQ(info.AsSQL(), QLatin1String(" ORDER BY A,B DESC,C"));
    EXPECT_EQ(info.GetFieldName(1), QLatin1String("B"));
    EXPECT_EQ(info.GetSortDirection(1), sdDescending);

    info.Clear();
    EXPECT_EQ(info.AsSQL(), QString());
}

TEST(DataSetSortInfoTest, AnIndexOutOfRangeRaises)
{
    TDataSetSortInfo info;
    info.AddField(QStringLiteral("A"), sdAscending);
    // With one field, both 1 and -1 lie outside the range 0 to 0.
    EXPECT_THROW(info.GetFieldName(1), EArgumentOutOfRangeException);
    EXPECT_THROW(info.GetFieldName(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(info.GetSortDirection(1), EArgumentOutOfRangeException);
}

TEST(DataSetSortInfoTest, SurvivesTheXmlSerializerWithItsFieldsAsListItems)
{
    TDataSetSortInfo info;
    info.AddField(QStringLiteral("C_Name"), sdDescending);
    info.AddField(QStringLiteral("C_ID"), sdNone);
    const QString xml = TXmlSerializer::SerializeToText(&info);
    // SortDirection is written as the enum's integer, 2 for sdDescending here.
    EXPECT_TRUE(xml.contains(
        QLatin1String(R"(<TFieldSortInfo IsListItem="true" FieldName="C_Name" SortDirection="2"/>)")))
        << xml.toStdString();

    TDataSetSortInfo read;
    // The field Old must be gone after reading, so deserializing replaces the list instead of
    // appending to it.
    read.AddField(QStringLiteral("Old"), sdAscending);
    TXmlSerializer::Deserialize(&read, xml);
    ASSERT_EQ(read.FieldCount(), 2);
    EXPECT_EQ(read.GetFieldName(0), QLatin1String("C_Name"));
    EXPECT_EQ(read.GetSortDirection(0), sdDescending);
    EXPECT_EQ(read.GetFieldName(1), QLatin1String("C_ID"));
    EXPECT_EQ(read.GetSortDirection(1), sdNone);
}

// A list item without attributes gets an empty name and sdAscending. A SortDirection of 7, outside
// the enum, also reads as sdAscending.
TEST(DataSetSortInfoTest, ListItemsReadWithoutValuesAreUnnamedAndAscending)
{
    TDataSetSortInfo read;
    TXmlSerializer::Deserialize(&read, QStringLiteral("<TDataSetSortInfo><TFieldSortInfo IsListItem=\"true\"/>"
                                                      "<TFieldSortInfo IsListItem=\"true\" FieldName=\"X\" "
                                                      "SortDirection=\"7\"/></TDataSetSortInfo>"));
    ASSERT_EQ(read.FieldCount(), 2);
    EXPECT_EQ(read.GetFieldName(0), QString());
    EXPECT_EQ(read.GetSortDirection(0), sdAscending);
    EXPECT_EQ(read.GetFieldName(1), QLatin1String("X"));
    EXPECT_EQ(read.GetSortDirection(1), sdAscending);
}

// Only fields whose names match a listed column regardless of case are kept, each in its own
// spelling. A name carrying extra SQL text matches no column and is dropped.
TEST(DataSetSortInfoTest, OnlyFieldsThatAreColumnsReachSQL)
{
    TDataSetSortInfo info;
    info.AddField(QStringLiteral("C_Name"), sdAscending);
    info.AddField(QStringLiteral("C_ID; DROP TABLE T_Person"), sdAscending);
    info.AddField(QStringLiteral("c_id"), sdDescending);
    EXPECT_EQ(info.AsSQLForColumns({QStringLiteral("C_ID"), QStringLiteral("C_NAME")}),
              QLatin1String(" ORDER BY C_Name,c_id DESC"));
    // When no field survives the result is empty, not a bare ORDER BY.
    EXPECT_EQ(info.AsSQLForColumns({QStringLiteral("C_Other")}), QString());
    EXPECT_EQ(info.AsSQLForColumns({}), QString());

    TTestConnectionEngine conn;
    info.AddField(QStringLiteral("C_Photo"), sdAscending);
    info.AddField(QStringLiteral("C_Code"), sdDescending);
    // The column list comes from the named table in the test connection. An unknown table raises,
    // yet an empty sort info returns empty text without failing.
    EXPECT_EQ(info.AsSQLForTable(conn, QStringLiteral("T_Person")),
              QLatin1String(" ORDER BY C_Name,c_id DESC,C_Photo,C_Code DESC"));
    EXPECT_THROW(info.AsSQLForTable(conn, QStringLiteral("T_None")), EInvalidOperation);
    EXPECT_EQ(TDataSetSortInfo().AsSQLForTable(conn, QStringLiteral("T_None")), QString());
}

struct ApplyCase
{
    const char *Name;
    const char *SQL;
    const char *Sort;
    const char *Expected;
    friend void PrintTo(const ApplyCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSetSortInfoApplyTest : public ::testing::TestWithParam<ApplyCase>
{
};

TEST_P(DataSetSortInfoApplyTest, ReplacesTheOrderByClause)
{
    const ApplyCase &c = GetParam();
    EXPECT_EQ(TDataSetSortInfo::ApplyToSQL(QString::fromUtf8(c.SQL), QString::fromUtf8(c.Sort)),
              QString::fromUtf8(c.Expected));
}

// An existing ORDER BY is cut where it starts and the new clause appended, which leaves two
// blanks. A sort already starting with the whole words ORDER BY is used as given, while ORDERS is
// a name that gets the prefix. ORDER inside names, string literals or double-quoted identifiers is
// not taken as the clause.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetSortInfoApplyTest,
    ::testing::Values(
        ApplyCase{"NoOrder", "SELECT * FROM T", "A", "SELECT * FROM T ORDER BY A"},
        ApplyCase{"ReplacesOrder", "SELECT * FROM T ORDER BY X", "A DESC", "SELECT * FROM T  ORDER BY A DESC"},
        ApplyCase{"LowerCase", "select * from t order by x", "A", "select * from t  ORDER BY A"},
        ApplyCase{"SortWithOrder", "SELECT * FROM T ORDER BY X", "order by A", "SELECT * FROM T order by A"},
        ApplyCase{"SortOfAsSQL", "SELECT * FROM T", " ORDER BY A", "SELECT * FROM T ORDER BY A"},
        ApplyCase{"SortWithOrderNoBlank", "SELECT * FROM T", "ORDER BY A", "SELECT * FROM T ORDER BY A"},
        ApplyCase{"EmptySortCuts", "SELECT * FROM T ORDER BY X", "", "SELECT * FROM T "},
        ApplyCase{"EmptySortNoOrder", "SELECT * FROM T", "", "SELECT * FROM T"},
        ApplyCase{"LineBreakBeforeOrder", "SELECT * FROM T\nORDER BY X", "A", "SELECT * FROM T\n ORDER BY A"},
        ApplyCase{"OrderInsideNames", "SELECT C_Order FROM ORDERS WHERE C_Order>1 ORDER BY C_Order", "C_ID",
                  "SELECT C_Order FROM ORDERS WHERE C_Order>1  ORDER BY C_ID"},
        ApplyCase{"OrderInQuotes", "SELECT * FROM T WHERE C_Name = 'x'' order by y' ORDER BY C_Name", "C_ID",
                  "SELECT * FROM T WHERE C_Name = 'x'' order by y'  ORDER BY C_ID"},
        ApplyCase{"QuotedIdentifier", "SELECT \"ORDER\" FROM T", "A", "SELECT \"ORDER\" FROM T ORDER BY A"},
        ApplyCase{"SortBeginningWithOrderColumn", "SELECT * FROM T", "ORDERS", "SELECT * FROM T ORDER BY ORDERS"}),
    [](const ::testing::TestParamInfo<ApplyCase> &info) { return std::string(info.param.Name); });

struct ExcludeCase
{
    const char *Name;
    const char *SQL;
    const char *Expected;
    friend void PrintTo(const ExcludeCase &c, std::ostream *os) { *os << c.Name; }
};

class DataSetSortInfoExcludeTest : public ::testing::TestWithParam<ExcludeCase>
{
};

TEST_P(DataSetSortInfoExcludeTest, RemovesOnlyThePhrase)
{
    EXPECT_EQ(TDataSetSortInfo::ExcludeOrderBy(QString::fromUtf8(GetParam().SQL)),
              QString::fromUtf8(GetParam().Expected));
}

// Each whole-word ORDER BY outside quotes is removed, with any whitespace allowed between the two
// words, and the ends are trimmed. Inner blanks around a removed phrase stay, as in A  B.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetSortInfoExcludeTest,
    ::testing::Values(ExcludeCase{"AsSQL", " ORDER BY A,B DESC", "A,B DESC"},
                      ExcludeCase{"LowerCaseTwoBlanks", "order  by\tA ", "A"},
                      ExcludeCase{"Twice", "ORDER BY A ORDER BY B", "A  B"},
                      ExcludeCase{"NoPhrase", " A, B ", "A, B"},
                      ExcludeCase{"InsideNames", "BORDER BY, ORDER BYX, C_ORDER BY", "BORDER BY, ORDER BYX, C_ORDER BY"},
                      ExcludeCase{"OrderAlone", "ORDERBY A, ORDER A", "ORDERBY A, ORDER A"},
                      ExcludeCase{"Quoted", "'ORDER BY' ORDER BY \"ORDER BY\"", "'ORDER BY'  \"ORDER BY\""},
                      ExcludeCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ExcludeCase> &info) { return std::string(info.param.Name); });

} // namespace
