#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/platform/fibplus/FirebirdTest.h"

#include <gtest/gtest.h>

namespace {

QVariant RunScalar(TFIBDatabase *ADatabase, TFIBTransaction *ATransaction, const QString &ASQL)
{
    TFIBQuery query(ADatabase, ATransaction);
    query.SetSQL(ASQL);
    query.ExecQuery();
    return query.Open() && !query.Eof() ? query.FieldValue(0) : QVariant();
}

// One row (C_ID, C_NAME) through "INSERT INTO <table> (C_ID, C_NAME) VALUES (?, ?)"; the rows inserted.
qint64 InsertRow(TFIBDatabase *ADatabase, TFIBTransaction *ATransaction, const QString &ATable, int AID,
                 const QString &AName)
{
    TFIBQuery query(ADatabase, ATransaction);
    query.SetSQL(QStringLiteral("INSERT INTO %1 (C_ID, C_NAME) VALUES (?, ?)").arg(ATable));
    query.Prepare();
    query.Param(0).SetValue(AID);
    query.Param(1).SetValue(AName);
    query.ExecQuery();
    return query.RowsAffected();
}

} // namespace

using FIBStatementCache = FirebirdTest;

TEST_F(FIBStatementCache, AFinishedQueryLeavesItsStatementForTheNextOfTheSameText)
{
    const QString select = QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE C_ID > ?");
    EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
    {
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetSQL(select);
        query.Param(0).SetValue(0);
        query.ExecQuery();
        EXPECT_EQ(query.AsInt64(0), 0);
    }
    EXPECT_EQ(FDatabase->CachedStatementCount(), 1);
    // Taken while in use, given back afterwards; a query of another text prepares its own.
    {
        TFIBQuery again(FDatabase.get(), FWrite.get());
        again.SetSQL(select);
        again.Prepare();
        EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
        TFIBQuery other(FDatabase.get(), FWrite.get());
        other.SetSQL(select + QStringLiteral(" AND 1 = 1"));
        other.Prepare();
        EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
    }
    EXPECT_EQ(FDatabase->CachedStatementCount(), 2);
    FDatabase->FreeStatementCache();
    EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
}

TEST_F(FIBStatementCache, AKeptStatementRunsInLaterTransactionsWithItsOwnParameters)
{
    const QString insert = QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (:ID, :NAME)");
    for (int id = 1; id <= 3; ++id) {
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetSQL(insert);
        query.ParamByName(QStringLiteral("ID")).SetValue(id);
        query.ParamByName(QStringLiteral("NAME")).SetValue(QStringLiteral("name %1").arg(id));
        query.ExecQuery();
        EXPECT_EQ(query.RowsAffected(), 1);
        FWrite->Commit();
        FWrite->StartTransaction();
    }
    EXPECT_EQ(RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT LIST(C_NAME, '|') FROM "
                                                                       "(SELECT C_NAME FROM T_ITEM ORDER BY C_ID)")),
              QStringLiteral("name 1|name 2|name 3"));
    // The same text read in a read-only transaction, before and after a commit.
    Exec(QStringLiteral("INSERT INTO T_ITEM (C_ID) VALUES (4)"));
    FRead->StartTransaction();
    EXPECT_EQ(RunScalar(FDatabase.get(), FRead.get(), QStringLiteral("SELECT COUNT(*) FROM T_ITEM")), 3);
    FWrite->Commit();
    EXPECT_EQ(RunScalar(FDatabase.get(), FRead.get(), QStringLiteral("SELECT COUNT(*) FROM T_ITEM")), 4);
}

TEST_F(FIBStatementCache, KeepsOnlyTheNewestStatements)
{
    for (int i = 0; i < TFIBDatabase::StatementCacheSize + 10; ++i)
        RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
    EXPECT_EQ(FDatabase->CachedStatementCount(), TFIBDatabase::StatementCacheSize);
    // Statements that change nothing are kept, and so are the save points of
    // every nested write; generator settings are not.
    FDatabase->FreeStatementCache();
    RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SET GENERATOR G_ITEM TO 5"));
    EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
    for (int round = 0; round < 2; ++round) {
        FWrite->SetSavePoint(QStringLiteral("S1"));
        FWrite->ReleaseSavePoint(QStringLiteral("S1"));
    }
    EXPECT_EQ(FDatabase->CachedStatementCount(), 2);
}

// Texts with their values written in run once; a statement that served
// again stays while any number of them come and go.
TEST_F(FIBStatementCache, AStatementThatServedAgainOutlivesOneOffTexts)
{
    const QString count = QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE C_ID > ?");
    auto runCount = [&] {
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetSQL(count);
        query.Param(0).SetValue(0);
        query.ExecQuery();
        return query.AsInt64(0);
    };
    runCount();
    runCount();
    for (int i = 0; i < 2 * TFIBDatabase::StatementCacheSize; ++i)
        RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i));
    EXPECT_EQ(FDatabase->CachedStatementCount(), TFIBDatabase::StatementCacheSize);
    FDatabase->ResetStatementCounts();
    EXPECT_EQ(runCount(), 0);
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 0);
    // The newest one-off text is still there, the oldest ones are gone.
    RunScalar(FDatabase.get(), FWrite.get(),
              QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(2 * TFIBDatabase::StatementCacheSize - 1));
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 0);
    RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT 0 FROM RDB$DATABASE"));
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 1);
}

struct TSchemaChangeCase
{
    const char *Name;
    const char *Statement;
    friend void PrintTo(const TSchemaChangeCase &c, std::ostream *os) { *os << c.Name; }
};

class FIBStatementCacheSchemaChange : public FirebirdTest, public ::testing::WithParamInterface<TSchemaChangeCase>
{
};

// A kept statement would hold the table: the change must free it first
// instead of failing with "object in use".
TEST_P(FIBStatementCacheSchemaChange, FreesKeptStatementsBeforeTheChange)
{
    const TSchemaChangeCase &c = GetParam();
    Exec(QStringLiteral("CREATE TABLE T_TEMP (C_ID INTEGER NOT NULL PRIMARY KEY, C_NAME VARCHAR(10))"));
    FWrite->Commit();
    FWrite->StartTransaction();
    Exec(QStringLiteral("INSERT INTO T_TEMP (C_ID, C_NAME) VALUES (1, 'one')"));
    EXPECT_EQ(RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT C_NAME FROM T_TEMP")),
              QStringLiteral("one"));
    FWrite->Commit();
    EXPECT_GT(FDatabase->CachedStatementCount(), 0);
    FWrite->StartTransaction();
    {
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetSQL(QString::fromUtf8(c.Statement));
        query.ExecQuery();
    }
    EXPECT_NO_THROW(FWrite->Commit());
    EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
    FWrite->StartTransaction();
    EXPECT_EQ(RunScalar(FDatabase.get(), FWrite.get(),
                        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_TEMP'")),
              QString::fromUtf8(c.Name).startsWith(QLatin1String("Drop")) ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, FIBStatementCacheSchemaChange,
    ::testing::Values(TSchemaChangeCase{"DropTable", "DROP TABLE T_TEMP"},
                      TSchemaChangeCase{"AlterTable", "ALTER TABLE T_TEMP DROP C_NAME"},
                      TSchemaChangeCase{"CreateView", "CREATE VIEW V_TEMP AS SELECT C_NAME FROM T_TEMP"}),
    [](const ::testing::TestParamInfo<TSchemaChangeCase> &info) { return std::string(info.param.Name); });

TEST_F(FIBStatementCache, DisconnectFreesKeptStatementsAndAReconnectPreparesAnew)
{
    RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT COUNT(*) FROM T_ITEM"));
    FWrite->Commit();
    EXPECT_EQ(FDatabase->CachedStatementCount(), 1);
    FDatabase->Disconnect();
    EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
    FDatabase->Connect();
    FWrite->StartTransaction();
    EXPECT_EQ(RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT COUNT(*) FROM T_ITEM")), 0);
}

TEST_F(FIBStatementCache, AStatementThatFailedToPrepareIsNotKept)
{
    TFIBQuery query(FDatabase.get(), FWrite.get());
    query.SetSQL(QStringLiteral("SELECT C_NONE FROM T_ITEM"));
    EXPECT_THROW(query.ExecQuery(), EFIBError);
    EXPECT_EQ(FDatabase->CachedStatementCount(), 0);
}

// What the connection counts: every run, and the prepares the cache saved.
TEST_F(FIBStatementCache, ARunOfAKeptStatementPreparesNothing)
{
    FDatabase->ResetStatementCounts();
    QStringList trace;
    FDatabase->SetStatementTrace([&trace](const QString &ASQL, TFIBDatabase::TStatementEvent AEvent) {
        trace.append((AEvent == TFIBDatabase::TStatementEvent::sePrepared ? QStringLiteral("prepared ")
                                                                          : QStringLiteral("run "))
                     + ASQL);
    });
    const QString insert = QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (?, ?)");
    for (int id = 1; id <= 3; ++id)
        InsertRow(FDatabase.get(), FWrite.get(), QStringLiteral("T_ITEM"), id, QStringLiteral("name %1").arg(id));
    FDatabase->SetStatementTrace({});
    EXPECT_EQ(FDatabase->StatementCounts().Executed, 3);
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 1);
    EXPECT_EQ(trace, QStringList({QStringLiteral("prepared ") + insert, QStringLiteral("run ") + insert,
                                  QStringLiteral("run ") + insert, QStringLiteral("run ") + insert}));
    FDatabase->ResetStatementCounts();
    EXPECT_EQ(FDatabase->StatementCounts().Executed, 0);
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 0);
}

// A kept statement serves the next transaction whether the last one was
// committed or rolled back, and after a reconnect it is prepared once again.
TEST_F(FIBStatementCache, AKeptStatementOutlivesRollbacksAndIsPreparedAgainAfterAReconnect)
{
    auto insertRow = [&](int AID) {
        return InsertRow(FDatabase.get(), FWrite.get(), QStringLiteral("T_ITEM"), AID, QStringLiteral("row %1").arg(AID));
    };
    FDatabase->ResetStatementCounts();
    EXPECT_EQ(insertRow(1), 1);
    FWrite->Rollback();
    FWrite->StartTransaction();
    EXPECT_EQ(insertRow(2), 1);
    FWrite->Commit();
    FWrite->StartTransaction();
    // A failed run (the key exists) leaves the statement usable.
    EXPECT_THROW(insertRow(2), EFIBError);
    EXPECT_EQ(insertRow(3), 1);
    FWrite->Commit();
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 1);
    EXPECT_EQ(FDatabase->StatementCounts().Executed, 4);

    FDatabase->Disconnect();
    FDatabase->Connect();
    FWrite->StartTransaction();
    EXPECT_EQ(insertRow(4), 1);
    EXPECT_EQ(insertRow(5), 1);
    EXPECT_EQ(FDatabase->StatementCounts().Prepared, 2);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(C_ID, ',') FROM (SELECT C_ID FROM T_ITEM ORDER BY C_ID)")),
              QStringLiteral("2,3,4,5"));
}

// The table of kept statements changed: through this connection they are
// prepared anew with the table's new columns; through another connection the
// engine keeps them working on the format they were prepared for.
TEST_F(FIBStatementCache, KeptStatementsAfterTheirTableChanged)
{
    Exec(QStringLiteral("CREATE TABLE T_TEMP (C_ID INTEGER NOT NULL PRIMARY KEY, C_NAME VARCHAR(10))"));
    FWrite->Commit();
    FWrite->StartTransaction();
    const QString select = QStringLiteral("SELECT * FROM T_TEMP ORDER BY C_ID");
    auto insertRow = [&](int AID) {
        InsertRow(FDatabase.get(), FWrite.get(), QStringLiteral("T_TEMP"), AID, QStringLiteral("n%1").arg(AID));
    };
    auto columns = [&] {
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetSQL(select);
        query.ExecQuery();
        return query.FieldCount();
    };
    insertRow(1);
    EXPECT_EQ(columns(), 2);
    FWrite->Commit();
    FWrite->StartTransaction();

    Exec(QStringLiteral("ALTER TABLE T_TEMP ADD C_MORE INTEGER"));
    FWrite->Commit();
    FWrite->StartTransaction();
    EXPECT_EQ(columns(), 3);
    insertRow(2);
    FWrite->Commit();
    FWrite->StartTransaction();

    TFIBDatabase other;
    other.SetDatabaseName(FDatabase->DatabaseName());
    other.SetUserName(FDatabase->UserName());
    other.SetPassword(FDatabase->Password());
    other.Connect();
    {
        TFIBTransaction transaction(&other);
        transaction.StartTransaction();
        TFIBQuery query(&other, &transaction);
        query.SetSQL(QStringLiteral("ALTER TABLE T_TEMP ADD C_LAST INTEGER"));
        query.ExecQuery();
        query.Close();
        transaction.Commit();
    }
    other.Disconnect();
    insertRow(3);
    FWrite->Commit();
    FWrite->StartTransaction();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT LIST(C_NAME, ',') FROM (SELECT C_NAME FROM T_TEMP ORDER BY C_ID)")),
              QStringLiteral("n1,n2,n3"));
}

// A schema change the statement cache cannot see coming (run inside
// procedural code) would find the table held by kept statements when it
// commits: the commit frees them and succeeds.
TEST_F(FIBStatementCache, ASchemaChangeInsideProceduralCodeCommitsDespiteKeptStatements)
{
    Exec(QStringLiteral("CREATE TABLE T_TEMP (C_ID INTEGER NOT NULL PRIMARY KEY)"));
    FWrite->Commit();
    FWrite->StartTransaction();
    EXPECT_EQ(RunScalar(FDatabase.get(), FWrite.get(), QStringLiteral("SELECT COUNT(*) FROM T_TEMP")), 0);
    FWrite->Commit();
    ASSERT_GT(FDatabase->CachedStatementCount(), 0);
    FWrite->StartTransaction();
    {
        TFIBQuery query(FDatabase.get(), FWrite.get());
        query.SetParamCheck(false);
        query.SetSQL(QStringLiteral("EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'DROP TABLE T_TEMP'; END"));
        query.ExecQuery();
    }
    EXPECT_NO_THROW(FWrite->Commit());
    FWrite->StartTransaction();
    EXPECT_EQ(RunScalar(FDatabase.get(), FWrite.get(),
                        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_TEMP'")),
              0);
}
