#include "persistence/views/DataSetSortInfo.h"
#include "tests/persistence/PersistenceTest.h"

#include <gtest/gtest.h>

namespace {

class ConnectionBaseFirebirdTest : public PersistenceTest
{
};

TEST_F(ConnectionBaseFirebirdTest, TableColumnsOfARealTable)
{
    EXPECT_EQ(FConn->GetTableColumns(QStringLiteral("T_Person"), gtckAll),
              QLatin1String("C_ID,C_NAME,C_CODE,C_EMAIL,C_BIRTHDAY,C_PARENTID,C_AGE,C_NOTE,C_PRIVATE"));
    EXPECT_EQ(FConn->GetTableColumns(QStringLiteral("t_person"), gtckAllTextColumns),
              QLatin1String("C_NAME,C_CODE,C_EMAIL,C_NOTE"));
    EXPECT_EQ(FConn->GetTableColumns(QStringLiteral("T_Person"), gtckAllTextColumnsExcludeMemo),
              QLatin1String("C_NAME,C_CODE,C_EMAIL"));
}

TEST_F(ConnectionBaseFirebirdTest, AStoredSortRunsWithItsRealColumnsOnly)
{
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (1, 'B', 30)"));
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (2, 'A', 30)"));
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Age) VALUES (3, 'C', 20)"));
    TDataSetSortInfo sort;
    sort.AddField(QStringLiteral("C_Age"), sdDescending);
    sort.AddField(QStringLiteral("C_Gone"), sdAscending);
    sort.AddField(QStringLiteral("c_name"), sdAscending);
    const QString sql = TDataSetSortInfo::ApplyToSQL(QStringLiteral("SELECT C_ID FROM T_Person ORDER BY C_ID"),
                                                     sort.AsSQLForTable(*FConn, QStringLiteral("T_Person")));
    const IDataSetSourcePtr rows = FConn->ExecuteQuery(sql, dstReader);
    QList<int> keys;
    for (rows->First(); !rows->Eof(); rows->Next())
        keys.append(rows->FieldByName(u"C_ID")->AsInteger());
    EXPECT_EQ(keys, QList<int>({2, 1, 3})) << sql.toStdString();
}

// A text holding a NUL character travels whole as a literal: the statement
// is handed to the engine with its length, not cut at the NUL.
TEST_F(ConnectionBaseFirebirdTest, ALiteralHoldingANulCharacterIsStoredWhole)
{
    const QString name = QStringLiteral("a") + QChar(0) + QStringLiteral("b'c");
    Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name) VALUES (1, %1)").arg(FConn->StrToSQL(name)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Name FROM T_Person WHERE C_ID = 1")).toString(), name);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_ID FROM T_Person WHERE C_Name = %1").arg(FConn->StrToSQL(name))).toInt(),
              1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CHAR_LENGTH(C_Name) FROM T_Person WHERE C_ID = 1")).toInt(), 5);
}

} // namespace
