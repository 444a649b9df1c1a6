// The connection to the older Access data files, over a working copy that
// holds tables shaped as those files have them.
#include "persistence/connection/KwADOConnection.h"
#include "platform/ado/AdoWorkingCopy.h"
#include "platform/dataset/Field.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

namespace KwADOConnectionTest
{
// A connection whose "file" is a working copy with one settings table.
class TShapedConnection : public TkwADOConnection
{
public:
    // Writes date-time literals as the plain number, matching how the working copy stores
    // C_CreationTime.
    QString DateTimeToSQL(TDateTime AValue) const override { return QString::number(AValue); }

protected:
    // Ignores every open argument and builds a fresh working copy holding one table. Row 2 is
    // inserted before row 1, so an unordered query returns b first.
    void DoOpen(const QString &, const QString &, const QString &, bool) override
    {
        TAdoWorkingCopy *copy = NewWorkingCopy();
        copy->Execute(QStringLiteral("CREATE TABLE T_Folder (C_ID INT NOT NULL, C_Name VARCHAR(255), "
                                     "C_IsDefault YESNO NOT NULL, C_CreationTime DATETIME NOT NULL)"));
        copy->Insert(QStringLiteral("T_Folder"),
                     {{"C_ID", 2}, {"C_Name", QStringLiteral("b")}, {"C_IsDefault", -1}, {"C_CreationTime", 36526.5}});
        copy->Insert(QStringLiteral("T_Folder"),
                     {{"C_ID", 1}, {"C_Name", QStringLiteral("a")}, {"C_IsDefault", 0}, {"C_CreationTime", 36526.0}});
    }
};

class KwADOConnection : public ::testing::Test
{
protected:
    // Each test opens the connection again, so each starts from the two inserted rows.
    void SetUp() override { FConn.Open(QStringLiteral("shaped"), QString(), QString(), true); }
    // Reads the name through a separate reader query, so it shows what the copy holds, not what an
    // open result shows. It returns an empty string when no row has the key.
    QString NameOf(int AID)
    {
        IDataSetSourcePtr row = FConn.ExecuteReader(QStringLiteral("SELECT C_Name FROM T_Folder WHERE C_ID = %1").arg(AID));
        return row->Eof() ? QString() : row->Fields()[0]->AsString();
    }
    TShapedConnection FConn;
};

TEST_F(KwADOConnection, ReadsTypedRowsAndWritesOnlineChangesBack)
{
    // Only row 2 has C_IsDefault = -1, and the test expects AsBoolean to read it as true.
    IDataSetSourcePtr rows = FConn.ExecuteOnline(QStringLiteral("SELECT * FROM T_Folder WHERE C_IsDefault = -1"));
    ASSERT_FALSE(rows->Eof());
    EXPECT_TRUE(rows->FieldByName(u"C_IsDefault")->AsBoolean());
    // The field size comes from the column's declared VARCHAR(255).
    EXPECT_EQ(rows->FieldByName(u"C_Name")->Size(), 255);
    EXPECT_DOUBLE_EQ(rows->FieldByName(u"C_CreationTime")->AsDateTime(), 36526.5);
    EXPECT_TRUE(FConn.IsOnlineDataSet(rows));
    // Posting an online row writes it through to the copy, which NameOf then reads back.
    rows->Edit();
    rows->FieldByName(u"C_Name")->SetAsString(QStringLiteral("{GUID}"));
    rows->Post();
    EXPECT_EQ(NameOf(2), QStringLiteral("{GUID}"));
}

TEST_F(KwADOConnection, OfflineChangesStayInMemoryAndRequeryKeepsThemDetached)
{
    // Offline rows are detached. The post below changes only memory, so the copy still holds b.
    IDataSetSourcePtr rows = FConn.ExecuteOffline(QStringLiteral("SELECT * FROM T_Folder"));
    EXPECT_FALSE(FConn.IsOnlineDataSet(rows));
    rows->Edit();
    rows->FieldByName(u"C_Name")->SetAsString(QStringLiteral("changed"));
    rows->Post();
    EXPECT_EQ(NameOf(2), QStringLiteral("b"));
    // ReQuery runs the new statement but keeps the result offline. Ordered by C_ID, row 1 comes
    // first.
    FConn.ReQuery(rows, QStringLiteral("SELECT * FROM T_Folder ORDER BY C_ID"));
    EXPECT_FALSE(FConn.IsOnlineDataSet(rows));
    EXPECT_EQ(rows->FieldByName(u"C_ID")->AsInteger(), 1);
}

TEST_F(KwADOConnection, SortsInMemoryWithoutAskingTheCopy)
{
    IDataSetSourcePtr rows = FConn.ExecuteReader(QStringLiteral("SELECT * FROM T_Folder"));
    // All rows are deleted from the copy before the re-sort. ReSort with false still finds b
    // first, so it sorts the rows already loaded.
    FConn.ExecuteNonQuery(QStringLiteral("DELETE FROM T_Folder"));
    FConn.ReSort(rows, QStringLiteral("ORDER BY C_Name DESC"), false);
    rows->First();
    EXPECT_EQ(rows->FieldByName(u"C_Name")->AsString(), QStringLiteral("b"));
    // The test expects a stored-procedure call with an unknown name and no parameters not to
    // raise.
    EXPECT_NO_THROW(FConn.ExecuteStoredProc(QStringLiteral("P_Anything"), {}));
}

TEST_F(KwADOConnection, TransactionsRollBackOnTheCopy)
{
    // The update runs inside the transaction. After the rollback, row 1 is back to a in the copy.
    FConn.BeginTrans();
    FConn.ExecuteNonQuery(QStringLiteral("UPDATE T_Folder SET C_Name = 'x'"));
    EXPECT_TRUE(FConn.InTransaction());
    FConn.RollbackTrans();
    EXPECT_FALSE(FConn.InTransaction());
    EXPECT_EQ(NameOf(1), QStringLiteral("a"));
}
} // namespace KwADOConnectionTest
