/*
 * Checks that TVxSchemaColumnSizes, built from a SQL creation script, reports the declared sizes
 * of VARCHAR and CHAR columns for each table and for each view that selects all of a table's
 * columns. The first test feeds a small script and checks which relations are listed, the order of
 * their columns, lookups in any letter case, and a size of 0 for unsized columns. The second test
 * reads the data file's own creation script and spot-checks text columns of several record views
 * and of T_User.
 */
#include "datafile/schema/VxSchemaColumnSizes.h"

#include "datafile/schema/VxDBFileSQLProvider.h"

#include <gtest/gtest.h>

namespace VxSchemaColumnSizesTests {

// Each line is a case the reader must tell apart: a CREATE TABLE inside a comment, a CHAR column
// typed through a domain, a CHAR with blanks inside its brackets, a blob, a table without text
// columns, a view of all columns and a view of chosen columns.
const char *const CScript = R"(
-- A comment naming CREATE TABLE T_Comment (C_X VARCHAR(9));
CREATE DOMAIN D_GUID AS CHAR(38);
CREATE TABLE T_Note (
  C_ID INT NOT NULL,
  C_GUID D_GUID NOT NULL,
  C_Title VARCHAR(256) CHARACTER SET UTF8,
  C_Code char( 12 ),
  C_Categories VARCHAR(512),
  C_Content BLOB SUB_TYPE BINARY,
  CONSTRAINT PK_Note PRIMARY KEY (C_ID)
);
CREATE TABLE T_Numbers (
  C_ID INT NOT NULL
);
CREATE VIEW V_Note AS
SELECT * FROM T_Note r
WHERE r.C_ID > 0;
CREATE VIEW V_Some AS
SELECT r.C_ID, r.C_Title FROM T_Note r;
)";

// Tables and the views that select all of a table's columns carry the sizes
// of the VARCHAR and CHAR columns; domains, blobs, numbers, comments and
// views of chosen columns carry none.
TEST(VxSchemaColumnSizes, ReadsTheSizedTextColumnsOfTablesAndTheirViews)
{
    const TVxSchemaColumnSizes sizes{QString::fromLatin1(CScript)};
    // T_Numbers has no sized text column and V_Some names its columns, so only T_Note and V_Note
    // are listed, in script order.
    EXPECT_EQ(sizes.TableNames(), (QStringList{QStringLiteral("T_Note"), QStringLiteral("V_Note")}));
    // The lower-case "v_note" checks that lookups ignore case; both names must give the same three
    // columns in declaration order.
    for (const char *table : {"T_Note", "v_note"}) {
        const QList<TVxColumnSize> columns = sizes.ColumnsOf(QLatin1String(table));
        ASSERT_EQ(columns.size(), 3) << table;
        EXPECT_EQ(columns[0].Column, QStringLiteral("C_Title"));
        EXPECT_EQ(columns[0].Size, 256);
        EXPECT_EQ(columns[1].Column, QStringLiteral("C_Code"));
        EXPECT_EQ(columns[1].Size, 12);
        EXPECT_EQ(columns[2].Size, 512);
    }
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("V_NOTE"), QStringLiteral("c_title")), 256);
    // C_GUID gets its CHAR(38) through the domain D_GUID, and that size is not carried over, so
    // the answer is 0.
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("T_Note"), QStringLiteral("C_GUID")), 0);
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("T_Note"), QStringLiteral("C_Content")), 0);
    // The table named only inside the comment line is not read.
    EXPECT_TRUE(sizes.ColumnsOf(QStringLiteral("T_Comment")).isEmpty());
    EXPECT_TRUE(sizes.ColumnsOf(QStringLiteral("V_Some")).isEmpty());
}

// The data file's own script: every record table has its text columns.
TEST(VxSchemaColumnSizes, KnowsTheColumnsOfTheCurrentFormat)
{
    const TVxSchemaColumnSizes sizes(TVxDBFileSQLProvider::GetCreateTablesSQL());
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("V_Note"), QStringLiteral("C_Title")), 256);
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("V_Diary"), QStringLiteral("C_Title")), 256);
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("V_Contact"), QStringLiteral("C_Mobile2")), 64);
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("V_Password"), QStringLiteral("C_Password")), 256);
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("T_User"), QStringLiteral("C_Name")), 64);
    EXPECT_EQ(sizes.SizeOf(QStringLiteral("V_EventItem"), QStringLiteral("C_Subject")), 256);
}

} // namespace VxSchemaColumnSizesTests
