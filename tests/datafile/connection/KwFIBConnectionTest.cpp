/*
 * Exercises the Firebird connection against a local data file: opening and closing, nested
 * transactions kept as save points, the call made when the outermost transaction ends,
 * auto-commit, the kinds of data set, statements and queries with parameters and how often they
 * are prepared, statements on selectable procedures, scripts, generators, re-sorting and
 * re-querying, and SQL literals. SetUp copies the schema template to a new file and opens it as
 * SYSDBA; TearDown closes the connection and deletes the file. Every test therefore starts from
 * the same three rows, which is why so many checks compare against "Ann,Bob,Cid". Scalar and Names
 * read through the fixture's own connection, so inside a write transaction they see its pending
 * work.
 */
#include "tests/datafile/connection/KwFIBConnectionTest.h"

#include "datafile/connection/KwFIBDatabase.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/DateTime.h"
#include "platform/core/PlatformSettings.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/fibplus/FIBDataSet.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/support/TestFifo.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <algorithm>
#include <clocale>

// The schema every connection test copies, the server tests included. SET TERM switches the
// statement terminator to ^ so that the semicolons inside the procedure bodies do not end the
// CREATE statements. COMMIT WORK makes the definitions durable before the rows are inserted. P_X
// returns T_X's rows ordered by C_ID. P_ADDX inserts one row, so a second call with the same id
// fails on the primary key. The three rows Ann, Bob and Cid, with ids 1 to 3, are the baseline
// that later checks count on.
const char *const ConnectionTestSchema = R"SQL(
CREATE TABLE T_X (
  C_ID INTEGER NOT NULL PRIMARY KEY,
  C_NAME VARCHAR(40),
  C_TEXT VARCHAR(100),
  C_STAMP TIMESTAMP
);
CREATE VIEW V_X AS SELECT C_ID, C_NAME, C_TEXT FROM T_X;
CREATE GENERATOR G_X;
SET TERM ^ ;
CREATE PROCEDURE P_X RETURNS (C_ID INTEGER, C_NAME VARCHAR(40)) AS
BEGIN
  FOR SELECT C_ID, C_NAME FROM T_X ORDER BY C_ID INTO :C_ID, :C_NAME DO SUSPEND;
END^
CREATE PROCEDURE P_ADDX (AID INTEGER, ANAME VARCHAR(40)) AS
BEGIN
  INSERT INTO T_X (C_ID, C_NAME) VALUES (:AID, :ANAME);
END^
SET TERM ; ^
COMMIT WORK;
INSERT INTO T_X (C_ID, C_NAME) VALUES (1, 'Ann');
INSERT INTO T_X (C_ID, C_NAME) VALUES (2, 'Bob');
INSERT INTO T_X (C_ID, C_NAME) VALUES (3, 'Cid');
)SQL";

// Each test gets its own copy of the template, so no test sees another test's changes.
void KwFIBConnectionTest::SetUp()
{
    FFile = TFirebirdTestSupport::CopyOfTemplate(ConnectionTestSchema);
    FConn = std::make_unique<TkwFIBConnection>(true);
    // The name holds no server part, so the file is opened locally as SYSDBA with an empty
    // password.
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
}

// Closes before the file is removed, so the connection no longer holds it and any open work is
// discarded rather than committed.
void KwFIBConnectionTest::TearDown()
{
    if (FConn)
        FConn->Close();
    FConn.reset();
    QFile::remove(FFile);
}

// Gives a null QVariant when the query returns no rows, so callers can test isNull; otherwise it
// gives the first field of the first row.
QVariant KwFIBConnectionTest::Scalar(const QString &ASQL)
{
    IDataSetSourcePtr source = FConn->ExecuteReader(ASQL);
    if (source->Eof())
        return QVariant();
    return source->DataSet()->Fields().Field(0)->Value();
}

// Loops from the reader's current row without calling First, so it relies on ExecuteReader leaving
// the reader on its first row. A NULL name becomes an empty string, which is why a NULL shows up
// as ",," in the joined text.
QString KwFIBConnectionTest::Names()
{
    IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT C_NAME FROM T_X ORDER BY C_ID"));
    QStringList names;
    for (; !source->Eof(); source->Next())
        names.append(source->Fields().Field(0)->AsString());
    return names.join(QLatin1Char(','));
}

// ---- Open and close ------------------------------------------------------

TEST_F(KwFIBConnectionTest, OpensAsTheUserGivenAndClosesDiscardingOpenWork)
{
    EXPECT_TRUE(FConn->Active());
    EXPECT_TRUE(FConn->Database()->Opened());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE")).toString(),
              QStringLiteral("SYSDBA"));
    // This work is never committed; Close must drop it, and the reopen below shows all three rows
    // again.
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X"));
    FConn->Close();
    EXPECT_FALSE(FConn->Active());
    EXPECT_FALSE(FConn->Database()->Opened());
    EXPECT_FALSE(FConn->InTransaction());

    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
}

TEST_F(KwFIBConnectionTest, EmptyUserNameConnectsAsSysdbaWithTheSettingsPassword)
{
    FConn->Close();
    // Locally, an empty user name logs in as SYSDBA with the password from the settings. Through a
    // server the same call raises EkwDBLoginNeeded, as the server tests show.
    FConn->Open(FFile, QString(), QString(), false);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE")).toString(),
              QStringLiteral("SYSDBA"));
    EXPECT_EQ(FConn->Database()->UserName(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(FConn->Database()->Password(), TPlatformSettings::Instance().SysdbaPassword());
}

TEST(PlatformSettingsSysdba, DefaultsToTheBuiltInPasswordAndResetRestoresIt)
{
    // The settings object is a single instance shared by every test, so any test that changes the
    // password must call Reset, as this one does.
    TPlatformSettings &settings = TPlatformSettings::Instance();
    EXPECT_EQ(settings.SysdbaPassword(), QStringLiteral("rivetlamp"));
    settings.SetSysdbaPassword(QStringLiteral("other"));
    EXPECT_EQ(settings.SysdbaPassword(), QStringLiteral("other"));
    settings.Reset();
    EXPECT_EQ(settings.SysdbaPassword(), QStringLiteral("rivetlamp"));
}

TEST_F(KwFIBConnectionTest, OpenFailuresBecomeTheConnectionExceptionKinds)
{
    FConn->Close();
    // NewFileName gives a path with nothing at it. The message must name that path.
    const QString missing = TFirebirdTestSupport::NewFileName(QStringLiteral("missing"));
    try {
        FConn->Open(missing, QStringLiteral("SYSDBA"), QString(), false);
        FAIL() << "opened a missing file";
    } catch (const EkwDBFileNotExists &e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.Message().toStdString();
    }
    EXPECT_FALSE(FConn->Active());
    EXPECT_FALSE(FConn->Database()->Opened());

    // 20000 bytes of 'x' cannot be a database header, so the open is refused as a wrong file
    // format.
    const QString garbage = TFirebirdTestSupport::NewFileName(QStringLiteral("garbage"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(20000, 'x'));
    }
    EXPECT_THROW(FConn->Open(garbage, QStringLiteral("SYSDBA"), QString(), false), EkwDBInvalidFileFormat);
    // An empty file name counts as a wrong format as well, not as a missing file.
    EXPECT_THROW(FConn->Open(QString(), QStringLiteral("SYSDBA"), QString(), false), EkwDBInvalidFileFormat);
    QFile::remove(garbage);

    // A FIFO is no data file: refused at once, neither the engine nor the
    // check of a cut file waits on it for a writer.
    const QString fifoName = TFirebirdTestSupport::NewFileName(QStringLiteral("fifo"));
    {
        // A FIFO opened for reading blocks until a writer appears. ReadersSeen staying at 0 shows
        // that nothing opened it, which is what keeps the test from hanging.
        TTestFifo fifo(fifoName);
        ASSERT_TRUE(fifo.Made());
        try {
            FConn->Open(fifoName, QStringLiteral("SYSDBA"), QString(), false);
            ADD_FAILURE() << "opened a FIFO";
        } catch (const EkwDBFileDamaged &e) {
            EXPECT_TRUE(e.Message().contains(fifoName)) << e.Message().toStdString();
        }
        EXPECT_FALSE(FConn->Active());
        EXPECT_EQ(fifo.ReadersSeen(), 0) << "the FIFO was opened";
    }
    QFile::remove(fifoName);

    // Still usable after failures.
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    // A connection that failed to open several times can still open a good file.
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
}

// ---- Transactions --------------------------------------------------------

TEST_F(KwFIBConnectionTest, NestedTransactionsUseSavePoints)
{
    // BeginTrans returns the nesting depth after the call. Depth 1 is the real transaction; every
    // deeper level adds one save point, named sp0, sp1 and so on.
    EXPECT_EQ(FConn->BeginTrans(), 1);
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'Outer' WHERE C_ID = 1"));
    EXPECT_EQ(FConn->BeginTrans(), 2);
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'Middle' WHERE C_ID = 2"));
    EXPECT_EQ(FConn->BeginTrans(), 3);
    EXPECT_EQ(FConn->SavePoints(), QStringList({QStringLiteral("sp0"), QStringLiteral("sp1")}));
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'Inner' WHERE C_ID = 3"));

    // At depth 3 a rollback goes back to the newest save point, sp1. Only C_ID 3's change is
    // undone, and the depth drops to 2.
    FConn->RollbackTrans();   // to sp1: only the inner work goes
    EXPECT_EQ(FConn->SavePoints(), QStringList({QStringLiteral("sp0")}));
    EXPECT_TRUE(FConn->InTransaction());
    // At depth 2 a commit only releases sp0. The outermost transaction stays open, so nothing is
    // durable yet.
    FConn->CommitTrans();     // releases sp0
    EXPECT_TRUE(FConn->SavePoints().isEmpty());
    EXPECT_TRUE(FConn->InTransaction());
    // Not yet durable: a second connection does not see it.
    {
        // A second connection still reads the committed name of row 1, which proves that inner
        // commits publish nothing.
        TkwFIBConnection other;
        other.Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
        IDataSetSourcePtr source = other.ExecuteReader(QStringLiteral("SELECT C_NAME FROM T_X WHERE C_ID = 1"));
        EXPECT_EQ(source->Fields().Field(0)->AsString(), QStringLiteral("Ann"));
        other.Close();
    }
    FConn->CommitTrans();
    EXPECT_FALSE(FConn->InTransaction());
    FConn->Close();
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    // Row 3 lost its 'Inner' name to the rollback to sp1; the other two updates survive the
    // outermost commit.
    EXPECT_EQ(Names(), QStringLiteral("Outer,Middle,Cid"));
}

TEST_F(KwFIBConnectionTest, OutermostRollbackUndoesEverythingAndAStatementNeedsATransaction)
{
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 1"));
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 2"));
    // The inner commit only releases its save point, so the outermost rollback on the next line
    // undoes both deletes.
    FConn->CommitTrans();
    FConn->RollbackTrans();
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
    // No transaction of its own without SetAutoCommit.
    EXPECT_ANY_THROW(FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X")));
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
    // A rollback with nothing open does nothing.
    EXPECT_NO_THROW(FConn->RollbackTrans());
}

// What is told when the outermost transaction ends, by the steps taken after
// the procedure was registered at the nesting level given: "B" begin, "C"
// commit, "R" roll back.
TEST_F(KwFIBConnectionTest, TheEndOfTheOutermostTransactionIsToldOnceWithWhetherWorkWasUndone)
{
    // Worked case {2, "RC"}: two transactions are open when the procedure is registered. R rolls
    // back the nested level to its save point and C commits the outermost one, yet the report is
    // "rolled back" because registered work was undone. {1, "BRC"} shows the same for a level
    // opened after registration.
    struct TCase
    {
        int Level;           // transactions open when the procedure is registered
        const char *Steps;   // until every transaction has ended
        const char *Told;    // "committed", "rolled back" or "" (never told)
    };
    const TCase cases[] = {
        {1, "C", "committed"},
        {1, "R", "rolled back"},
        {2, "CC", "committed"},
        {2, "CR", "rolled back"},
        // A nested level undone after the work was told of: the rest commits,
        // but what the nested level wrote is gone.
        {2, "RC", "rolled back"},
        {1, "BRC", "rolled back"},
        {1, "BCC", "committed"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Steps);
        // Opens Level transactions before registering, since registering with none open is
        // refused, as checked below.
        for (int i = 0; i < c.Level; ++i)
            FConn->BeginTrans();
        QStringList told;
        ASSERT_TRUE(FConn->CallWhenTransactionEnds([&told, this](bool ARolledBack) {
            told << (ARolledBack ? QStringLiteral("rolled back") : QStringLiteral("committed"));
            // The transaction is over when the procedure runs.
            EXPECT_FALSE(FConn->InTransaction());
        }));
        // Nothing may be reported before the last step ends the outermost transaction.
        for (const char *step = c.Steps; *step; ++step) {
            EXPECT_TRUE(told.isEmpty()) << "told before the end";
            if (*step == 'B')
                FConn->BeginTrans();
            else if (*step == 'C')
                FConn->CommitTrans();
            else
                FConn->RollbackTrans();
        }
        EXPECT_FALSE(FConn->InTransaction());
        EXPECT_EQ(told.join(u',').toStdString(), c.Told);
        // Told once: the next transaction does not tell again.
        FConn->BeginTrans();
        FConn->RollbackTrans();
        EXPECT_EQ(told.size(), 1);
    }

    // Without a transaction nothing is kept; a connection closed meanwhile
    // drops what it kept.
    bool called = false;
    // With no transaction open, the call returns false and keeps nothing.
    EXPECT_FALSE(FConn->CallWhenTransactionEnds([&called](bool) { called = true; }));
    FConn->BeginTrans();
    EXPECT_TRUE(FConn->CallWhenTransactionEnds([&called](bool) { called = true; }));
    // Close drops the kept procedure, so the rollback after the reopen never calls it.
    FConn->Close();
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    FConn->BeginTrans();
    FConn->RollbackTrans();
    EXPECT_FALSE(called);
}

TEST_F(KwFIBConnectionTest, AutoCommitMakesEachStatementDurable)
{
    FConn->SetAutoCommit();
    // The result is the number of rows affected: ids 2 and 3.
    EXPECT_EQ(FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'Auto' WHERE C_ID > 1")), 2);
    // Each statement commits by itself, so no transaction is left open; the reopen then shows that
    // the change is durable.
    EXPECT_FALSE(FConn->InTransaction());
    FConn->Close();
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    EXPECT_EQ(Names(), QStringLiteral("Ann,Auto,Auto"));
}

// ---- Data sets -----------------------------------------------------------

// Values as parameters: one text for every value, prepared once; NULL,
// texts with quotes and the view redirection as for a text of literals.
TEST_F(KwFIBConnectionTest, StatementsWithParametersArePreparedOnceForAllValues)
{
    // The UPDATE names P_X, yet it changes T_X, because statements on selectable procedures are
    // redirected. It does so here even with parameters.
    TFIBDatabase *database = FConn->Database();
    const QString update = QStringLiteral("UPDATE P_X SET C_NAME = ? WHERE C_ID = ?");
    FConn->BeginTrans();
    database->ResetStatementCounts();
    // The quote and the question mark travel as a bound value, not as SQL text, so the ? inside
    // the value is no placeholder.
    EXPECT_EQ(FConn->ExecuteNonQuery(update, {QStringLiteral("O'Hara ?"), 1}), 1);
    // An empty Variant binds NULL, which leaves row 2's name NULL. Names shows it as an empty
    // slot.
    EXPECT_EQ(FConn->ExecuteNonQuery(update, {Variant(), 2}), 1);
    // No row has id 4, so the update affects 0 rows but still counts as an execution.
    EXPECT_EQ(FConn->ExecuteNonQuery(update, {QStringLiteral("Cy"), 4}), 0);
    EXPECT_EQ(database->StatementCounts().Executed, 3);
    // Three executions of one text need a single prepare.
    EXPECT_EQ(database->StatementCounts().Prepared, 1);
    // Binding fewer values than the text has placeholders raises EDatabaseError. The call comes
    // after the counts were read, so it does not disturb them.
    EXPECT_THROW(FConn->ExecuteNonQuery(update, {QStringLiteral("Too few")}), EDatabaseError);
    FConn->CommitTrans();
    EXPECT_EQ(Names(), QStringLiteral("O'Hara ?,,Cid"));
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT C_NAME FROM T_X WHERE C_ID = 2")).isNull());
}

// Statements that take turns (a save's row and its links) are each prepared
// once, in a caller's transaction and in transactions of their own; a
// connection closed and opened again prepares them anew.
TEST_F(KwFIBConnectionTest, StatementsTakingTurnsArePreparedOnceUntilTheConnectionReopens)
{
    TFIBDatabase *database = FConn->Database();
    const QString rename = QStringLiteral("UPDATE P_X SET C_NAME = ? WHERE C_ID = ?");
    const QString add = QStringLiteral("INSERT INTO T_X (C_ID, C_NAME) VALUES (?, ?)");
    const QString remove = QStringLiteral("DELETE FROM T_X WHERE C_ID = ?");
    // Three different texts used in turn, as a save writes a row and then its links. Every one of
    // them must stay prepared while the others run.
    const auto takeTurns = [&](int AKey) {
        EXPECT_EQ(FConn->ExecuteNonQuery(add, {AKey, QStringLiteral("New")}), 1);
        EXPECT_EQ(FConn->ExecuteNonQuery(rename, {QStringLiteral("Renamed"), AKey}), 1);
        EXPECT_EQ(FConn->ExecuteNonQuery(remove, {AKey}), 1);
    };
    database->ResetStatementCounts();
    for (int key = 100; key < 103; ++key) {
        FConn->BeginTrans();
        takeTurns(key);
        FConn->CommitTrans();
    }
    // Three keys times three statements make 9 executions, but only one prepare per text.
    EXPECT_EQ(database->StatementCounts().Executed, 9);
    EXPECT_EQ(database->StatementCounts().Prepared, 3);

    // A rolled back transaction takes its rows along, not the statements.
    FConn->BeginTrans();
    EXPECT_EQ(FConn->ExecuteNonQuery(add, {200, QStringLiteral("Undone")}), 1);
    // The rollback removes row 200 but keeps the prepared statements.
    FConn->RollbackTrans();
    FConn->SetAutoCommit();
    // Under auto-commit each statement runs in a transaction of its own and still reuses the
    // statements prepared earlier.
    takeTurns(201);
    EXPECT_EQ(database->StatementCounts().Prepared, 3);
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));

    // After a reopen the counts are reset and every text is prepared again: 3 prepares for the 6
    // executions of keys 300 and 301.
    FConn->Close();
    FConn->Open(FFile, QStringLiteral("SYSDBA"), QString(), false);
    database = FConn->Database();
    database->ResetStatementCounts();
    FConn->BeginTrans();
    takeTurns(300);
    takeTurns(301);
    FConn->CommitTrans();
    EXPECT_EQ(database->StatementCounts().Prepared, 3);
}

// Queries with parameters: one text for every value, prepared once for
// every kind of data set; the values stay with a data set that is read
// again on its own text, and go when it takes another.
TEST_F(KwFIBConnectionTest, DataSetsWithParametersArePreparedOnceAndKeepTheirValues)
{
    TFIBDatabase *database = FConn->Database();
    const QString byNameOrKey = QStringLiteral("SELECT C_ID, C_NAME FROM T_X WHERE C_NAME = ? OR C_ID = ?");
    // Sorts the ids because the query has no ORDER BY, so the rows come back in no fixed order.
    const auto keys = [](const IDataSetSourcePtr &ARows) {
        QList<int> result;
        for (ARows->First(); !ARows->Eof(); ARows->Next())
            result.append(ARows->FieldByName(u"C_ID")->AsInteger());
        std::sort(result.begin(), result.end());
        return result;
    };
    FConn->SetAutoCommit();
    // The doubled quote in the literal stores a single quote, so row 3's name becomes O'Hara ?.
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'O''Hara ?' WHERE C_ID = 3"));
    database->ResetStatementCounts();
    // Name Bob or a NULL id: NULL matches no id, so only row 2 is found.
    EXPECT_EQ(keys(FConn->ExecuteQuery(byNameOrKey, {QStringLiteral("Bob"), Variant()}, dstReader)), QList<int>{2});
    EXPECT_EQ(keys(FConn->ExecuteQuery(byNameOrKey, {QStringLiteral("O'Hara ?"), 1}, dstOffline)),
              QList<int>({1, 3}));
    // A qint64 id binds to the same prepared statement as an int. Across the reader and offline
    // kinds, the text is still prepared only once.
    EXPECT_EQ(keys(FConn->ExecuteQuery(byNameOrKey, {QStringLiteral("Nobody"), qint64(2)}, dstReader)),
              QList<int>{2});
    EXPECT_EQ(database->StatementCounts().Prepared, 1);
    // A value count that differs from the placeholder count, one too few or one too many, raises
    // EDatabaseError.
    EXPECT_THROW(FConn->ExecuteQuery(byNameOrKey, {QStringLiteral("Bob")}, dstReader), EDatabaseError);
    EXPECT_THROW(FConn->ExecuteQuery(byNameOrKey, {QStringLiteral("Bob"), 1, 2}, dstReader), EDatabaseError);

    // Rows that came since are read with the same values.
    const IDataSetSourcePtr kept = FConn->ExecuteQuery(byNameOrKey, {QStringLiteral("Bob"), 1}, dstOffline);
    EXPECT_EQ(keys(kept), QList<int>({1, 2}));
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_X (C_ID, C_NAME) VALUES (4, 'Bob')"));
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_X (C_ID, C_NAME) VALUES (5, 'Dan')"));
    // Refresh reruns the query with the kept values, Bob and 1. It picks up the new row 4 (Bob)
    // but not row 5 (Dan).
    kept->DataSet()->Refresh();
    EXPECT_EQ(keys(kept), QList<int>({1, 2, 4}));
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X WHERE C_ID = 2"));
    // Passing true makes the re-sort read the rows again, so the deleted row 2 drops out and {1,
    // 4} is left.
    FConn->ReSort(kept, QStringLiteral("C_ID DESC"), true);
    EXPECT_EQ(keys(kept), QList<int>({1, 4}));
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'Bob' WHERE C_ID = 5"));
    // Querying the same text again keeps the values, so row 5, renamed Bob, now matches.
    FConn->ReQuery(kept, byNameOrKey);
    EXPECT_EQ(keys(kept), QList<int>({1, 4, 5}));
    FConn->ReQuery(kept, QStringLiteral("SELECT C_ID, C_NAME FROM T_X WHERE C_ID > 4"));
    EXPECT_EQ(keys(kept), QList<int>{5});
    // Another text's parameters start empty.
    FConn->ReQuery(kept, byNameOrKey);
    EXPECT_TRUE(kept->Eof());
}

TEST_F(KwFIBConnectionTest, ReaderRefusesUpdates)
{
    IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT * FROM T_X ORDER BY C_ID"));
    EXPECT_FALSE(source->Eof());
    // A reader cannot be changed: Edit and Insert both throw.
    EXPECT_FALSE(source->DataSet()->CanModify());
    EXPECT_ANY_THROW(source->Edit());
    EXPECT_ANY_THROW(source->Insert());
}

TEST_F(KwFIBConnectionTest, OnlineDataSetPostsToTheTableAndOfflineKeepsChangesInMemory)
{
    IDataSetSourcePtr online = FConn->ExecuteOnline(QStringLiteral("select * from t_x where C_ID = 2"));
    EXPECT_TRUE(FConn->IsOnlineDataSet(online));
    // The update table is the word after FROM, spelled as written, here in lower case.
    EXPECT_EQ(static_cast<TFIBDataSet *>(online->DataSet())->UpdateTableName(), QStringLiteral("t_x"));
    online->Edit();
    online->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Bea"));
    // Posting on an online data set writes to T_X at once, so Names sees both the edit and the
    // insert.
    online->Post();
    online->Insert();
    online->FieldByName(u"C_ID")->SetAsInteger(4);
    online->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Dan"));
    online->Post();
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bea,Cid,Dan"));

    IDataSetSourcePtr offline = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_X ORDER BY C_ID"));
    EXPECT_FALSE(FConn->IsOnlineDataSet(offline));
    offline->Edit();
    offline->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Memory"));
    offline->Post();
    offline->Last();
    offline->Delete();
    // The offline delete removes the last of 4 rows in memory only, leaving 3. The table itself
    // keeps all four, as Names shows.
    EXPECT_EQ(offline->DataSet()->RecordCount(), 3);
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bea,Cid,Dan"));
}

TEST_F(KwFIBConnectionTest, DataSetsReadInTheWriteTransactionWhileItRuns)
{
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_X (C_ID, C_NAME) VALUES (9, 'Pending')"));
    // A query run during a write transaction reads inside it and sees the pending row, so the
    // count is 4 before the rollback and 3 after it.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_X")).toInt(), 4);
    FConn->RollbackTrans();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_X")).toInt(), 3);
}

TEST_F(KwFIBConnectionTest, SelectableProcedureGivesAnOfflineDataSetEvenWhenOnlineIsAsked)
{
    // Rows from a selectable procedure cannot be posted back, so an offline data set is given even
    // though online was asked for. Its edits never reach T_X.
    IDataSetSourcePtr source = FConn->ExecuteOnline(QStringLiteral("SELECT * FROM P_X ORDER BY C_ID"));
    EXPECT_FALSE(FConn->IsOnlineDataSet(source));
    EXPECT_EQ(source->DataSet()->RecordCount(), 3);
    source->Edit();
    source->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Changed"));
    source->Post();
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
}

TEST_F(KwFIBConnectionTest, TableDataSetIsEmptyWithTheTablesFields)
{
    // The table data set is open but holds no rows; it is used for its four fields and for
    // appending.
    std::unique_ptr<TDataSet> online = FConn->CreateTableDataSet(QStringLiteral("T_X"), true);
    EXPECT_TRUE(online->Active());
    EXPECT_TRUE(online->Eof());
    EXPECT_EQ(online->FieldCount(), 4);
    EXPECT_TRUE(FConn->IsOnlineDataSet(online.get()));
    online->Append();
    online->FieldByName(u"C_ID")->SetAsInteger(7);
    online->FieldByName(u"C_NAME")->SetAsString(QStringLiteral("Eve"));
    online->Post();
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid,Eve"));

    std::unique_ptr<TDataSet> offline = FConn->CreateTableDataSet(QStringLiteral("T_X"), false);
    EXPECT_FALSE(FConn->IsOnlineDataSet(offline.get()));
    // Table data sets cannot be cloned, so every data holder is a separate result, as the check
    // below confirms.
    EXPECT_FALSE(FConn->CanCloneTableDataSet());
    // Every holder is a fresh result of its own.
    IDataSetSourcePtr a = FConn->CreateDataHolder(QStringLiteral("T_X"), false);
    IDataSetSourcePtr b = FConn->CreateDataHolder(QStringLiteral("T_X"), false);
    EXPECT_NE(a->DataSet(), b->DataSet());
    // Gives the columns in table order, joined by commas with no spaces.
    EXPECT_EQ(FConn->GetTableColumns(QStringLiteral("T_X"), gtckAll), QStringLiteral("C_ID,C_NAME,C_TEXT,C_STAMP"));
}

TEST_F(KwFIBConnectionTest, KeyFieldsComeFromTheConnectionsHandler)
{
    QString asked;
    // The handler is asked with the table taken from the query text, and whatever it returns
    // becomes the data set's key fields.
    FConn->SetOnGetKeyFields([&asked](const QString &ATable) {
        asked = ATable;
        return QStringLiteral("C_NAME");
    });
    IDataSetSourcePtr source = FConn->ExecuteOnline(QStringLiteral("SELECT C_ID, C_NAME FROM T_X WHERE C_ID = 3"));
    EXPECT_EQ(asked, QStringLiteral("T_X"));
    EXPECT_EQ(static_cast<TFIBDataSet *>(source->DataSet())->KeyFields(), QStringLiteral("C_NAME"));
}

TEST_F(KwFIBConnectionTest, BrokenQueryRaisesTheEngineError)
{
    // The engine's error goes to the caller unchanged, and the connection stays usable afterwards.
    EXPECT_THROW(FConn->ExecuteReader(QStringLiteral("SELECT NOPE FROM T_X")), EFIBError);
    // The connection goes on.
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid"));
}

// One case for UpdateTableOf: the query text and the table name expected from it.
struct UpdateTableCase
{
    const char *Name;
    const char *SQL;
    const char *Table;
    friend void PrintTo(const UpdateTableCase &c, std::ostream *os) { *os << c.Name; }
};

class KwFIBConnectionUpdateTable : public ::testing::TestWithParam<UpdateTableCase>
{
};

TEST_P(KwFIBConnectionUpdateTable, IsTheWordAfterFromSpelledAsGiven)
{
    EXPECT_EQ(TkwFIBConnection::UpdateTableOf(QString::fromUtf8(GetParam().SQL)),
              QString::fromUtf8(GetParam().Table));
}

// The first FROM decides, even when a subquery follows it. The name ends at a space, a line break
// or an opening parenthesis; with no FROM the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, KwFIBConnectionUpdateTable,
    ::testing::Values(UpdateTableCase{"Upper", "SELECT * FROM T_X WHERE C_ID = 1", "T_X"},
                      UpdateTableCase{"MixedCase", "select a From T_Person p", "T_Person"},
                      UpdateTableCase{"AtEnd", "SELECT * FROM T_X", "T_X"},
                      UpdateTableCase{"Procedure", "SELECT * FROM P_X(1) ORDER BY C_ID", "P_X"},
                      UpdateTableCase{"LineBreak", "SELECT * FROM T_X\nWHERE 1=1", "T_X"},
                      UpdateTableCase{"FirstFromOnly", "SELECT * FROM T_A WHERE C_ID IN (SELECT C_ID FROM T_B)", "T_A"},
                      UpdateTableCase{"None", "SELECT 1", ""}),
    [](const ::testing::TestParamInfo<UpdateTableCase> &info) { return std::string(info.param.Name); });

// ---- Statements ----------------------------------------------------------

TEST_F(KwFIBConnectionTest, StatementsOnSelectableProceduresGoToTheirViews)
{
    FConn->BeginTrans();
    // Redirection matches P_X in any case, as the lower and mixed spellings on the next lines
    // show.
    EXPECT_EQ(FConn->ExecuteNonQuery(QStringLiteral("UPDATE P_X SET C_NAME = 'Via view' WHERE C_ID = 1")), 1);
    EXPECT_EQ(FConn->ExecuteNonQuery(QStringLiteral("delete from p_X WHERE C_ID = 2")), 1);
    // Rows 1 and 3 are left after the delete, so the update without WHERE affects 2 rows.
    EXPECT_EQ(FConn->ExecuteNonQuery(QStringLiteral("Update p_x SET C_TEXT = 'x'")), 2);
    FConn->CommitTrans();
    EXPECT_EQ(Names(), QStringLiteral("Via view,Cid"));
    // An INSERT is not redirected: its text comes back unchanged.
    EXPECT_EQ(TkwFIBConnection::RedirectToView(QStringLiteral("INSERT INTO P_X VALUES (1)")),
              QStringLiteral("INSERT INTO P_X VALUES (1)"));
}

TEST_F(KwFIBConnectionTest, StoredProcedureRunsInANestedTransactionAndRollsBackOnFailure)
{
    // Called outside a transaction, the procedure commits on its own, so no transaction stays open
    // and the new row is durable.
    FConn->ExecuteStoredProc(QStringLiteral("P_ADDX"), {QVariant(5), QVariant(QStringLiteral("Fay"))});
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(Names(), QStringLiteral("Ann,Bob,Cid,Fay"));

    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_NAME = 'Kept' WHERE C_ID = 1"));
    // Duplicate key: the procedure's own work goes, the caller's stays.
    EXPECT_THROW(FConn->ExecuteStoredProc(QStringLiteral("P_ADDX"), {QVariant(5), QVariant(QStringLiteral("Dup"))}),
                 EFIBError);
    EXPECT_TRUE(FConn->InTransaction());
    EXPECT_TRUE(FConn->SavePoints().isEmpty());
    FConn->CommitTrans();
    EXPECT_EQ(Names(), QStringLiteral("Kept,Bob,Cid,Fay"));
}

TEST_F(KwFIBConnectionTest, ScriptWithSetTermRunsAndCommits)
{
    // The script splits on the terminator set by SET TERM and runs its own COMMIT WORK. P_FILLY
    // then inserts 10, 20 and 30, which sum to 60.
    FConn->ExecuteScript(QStringLiteral(
        "CREATE TABLE T_Y (C_ID INTEGER NOT NULL PRIMARY KEY, C_N INTEGER);\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P_FILLY AS\n"
        "DECLARE I INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (I < 3) DO BEGIN I = I + 1; INSERT INTO T_Y VALUES (:I, :I * 10); END\n"
        "END^\n"
        "SET TERM ; ^\n"
        "COMMIT WORK;\n"
        "EXECUTE PROCEDURE P_FILLY;\n"));
    EXPECT_FALSE(FConn->InTransaction());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(C_N) FROM T_Y")).toInt(), 60);

    // A failing statement: the error names it, nothing of the script stays.
    EXPECT_THROW(FConn->ExecuteScript(QStringLiteral("DELETE FROM T_Y;\nINSERT INTO T_NONE VALUES (1);\n")),
                 EFIBError);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Y")).toInt(), 3);
}

TEST_F(KwFIBConnectionTest, GeneratorGivesSuccessiveValues)
{
    // Each call draws a new value from the generator, one more than the last. An unknown generator
    // throws.
    const qint64 first = FConn->Gen_ID(QStringLiteral("G_X"));
    EXPECT_EQ(FConn->Gen_ID(QStringLiteral("G_X")), first + 1);
    EXPECT_ANY_THROW(FConn->Gen_ID(QStringLiteral("G_NONE")));
}

TEST_F(KwFIBConnectionTest, ReSortSortsInMemoryAndReQueryReopens)
{
    FConn->SetAutoCommit();
    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_X (C_ID, C_NAME) VALUES (4, 'Bob')"));
    IDataSetSourcePtr source = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_X ORDER BY C_ID"));
    // False sorts in memory without reading again. A leading ORDER BY and any letter case are
    // accepted. Names descending, then ids: Cid 3, Bob 2, Bob 4, Ann 1.
    FConn->ReSort(source, QStringLiteral("ORDER BY c_name desc, C_ID"), false);
    QStringList order;
    for (source->First(); !source->Eof(); source->Next())
        order.append(source->FieldByName(u"C_ID")->AsString());
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("3,2,4,1"));

    FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_X (C_ID, C_NAME) VALUES (5, 'Zed')"));
    // True reads the rows again, so Zed appears and there are 5 rows, Ann first and Zed last.
    FConn->ReSort(source, QStringLiteral("C_NAME ASC"), true);
    source->First();
    EXPECT_EQ(source->DataSet()->RecordCount(), 5);
    EXPECT_EQ(source->FieldByName(u"C_NAME")->AsString(), QStringLiteral("Ann"));
    source->Last();
    EXPECT_EQ(source->FieldByName(u"C_NAME")->AsString(), QStringLiteral("Zed"));

    // ReQuery replaces the text and reopens: ids below 3 give 2 rows.
    FConn->ReQuery(source, QStringLiteral("SELECT * FROM T_X WHERE C_ID < 3"));
    EXPECT_EQ(source->DataSet()->RecordCount(), 2);

    // Read inside a write transaction that has ended since: reread in the read one.
    FConn->BeginTrans();
    // Read inside a write transaction that is committed next. Reading again after that goes
    // through the read transaction: the highest id, 5, comes first.
    IDataSetSourcePtr inTransaction = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_X"));
    FConn->CommitTrans();
    FConn->ReSort(inTransaction, QStringLiteral("C_ID DESC"), true);
    inTransaction->First();
    EXPECT_EQ(inTransaction->FieldByName(u"C_ID")->AsInteger(), 5);
    FConn->ReQuery(inTransaction, QStringLiteral("SELECT * FROM T_X WHERE C_ID = 4"));
    EXPECT_EQ(inTransaction->DataSet()->RecordCount(), 1);
    // An unknown sort column throws, and so does a null data set.
    EXPECT_ANY_THROW(FConn->ReSort(source, QStringLiteral("C_NOPE"), false));
    EXPECT_ANY_THROW(FConn->ReQuery(nullptr, QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
}

// ---- Literals ------------------------------------------------------------

TEST_F(KwFIBConnectionTest, LiteralsOfThisEngine)
{
    EXPECT_EQ(FConn->BoolToSQL(true), QStringLiteral("1"));
    EXPECT_EQ(FConn->BoolToSQL(false), QStringLiteral("0"));
    EXPECT_EQ(FConn->VarToSQL(QVariant(true)), QStringLiteral("1"));
    EXPECT_EQ(FConn->GetTopClause(), QStringLiteral("FIRST"));
    // FIRST 1 together with ORDER BY C_ID DESC returns the last row, Cid.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 1 C_NAME FROM T_X ORDER BY C_ID DESC").arg(FConn->GetTopClause()))
                  .toString(),
              QStringLiteral("Cid"));
}

TEST_F(KwFIBConnectionTest, DateTimeLiteralIgnoresTheLocaleAndTheEngineReadsIt)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // setlocale returns null when the German locale is not installed, and then nothing needs
    // restoring.
    const char *cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8");
    const TDateTime value = TDateTimeConv::EncodeDate(2024, 3, 5) + TDateTimeConv::EncodeTime(14, 7, 9, 0);
    const QString literal = FConn->DateTimeToSQL(value);
    // The locales are restored before the checks, so a failing check cannot leave them set.
    QLocale::setDefault(saved);
    if (cLocale)
        std::setlocale(LC_ALL, "C");
    // The literal is always ISO with seconds, whatever the locale's date format.
    EXPECT_EQ(literal, QStringLiteral("'2024-03-05 14:07:09'"));
    EXPECT_EQ(FConn->DateTimeToFilterSQL(value), literal);
    // A year below 1000 is padded to four digits, and a date without a time gives 00:00:00.
    EXPECT_EQ(FConn->DateTimeToSQL(TDateTimeConv::EncodeDate(987, 12, 31)), QStringLiteral("'0987-12-31 00:00:00'"));

    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("UPDATE T_X SET C_STAMP = %1 WHERE C_ID = 1").arg(literal));
    FConn->CommitTrans();
    IDataSetSourcePtr source = FConn->ExecuteReader(QStringLiteral("SELECT C_STAMP FROM T_X WHERE C_ID = 1"));
    // The round trip through the column may differ by rounding, hence the 1e-8 tolerance.
    EXPECT_NEAR(source->Fields().Field(0)->AsDateTime(), value, 1e-8);
}

struct LikeCase
{
    const char *Name;
    const char *Search;
    friend void PrintTo(const LikeCase &c, std::ostream *os) { *os << c.Name; }
};

class KwFIBConnectionLike : public KwFIBConnectionTest, public ::testing::WithParamInterface<LikeCase>
{
};

// The stored texts; each search must find exactly the rows containing it.
static const char *const LikeTexts[] = {
    "50% off",   "50 off",     "5000 off",  "a_b",       "axb",        "back\\slash", "back/slash",
    "it's",      "its",        "Zoë",       "Zoe",       "张三",       "张三丰",      "two '' quotes",
    "end\\",     "100%",       "under_",    "under",     "\\%",        "%",           "_"};

// Each case stores every text in LikeTexts and checks that one LIKE condition finds exactly the
// rows whose text contains the search.
TEST_P(KwFIBConnectionLike, ConditionFindsExactlyTheRowsContainingTheText)
{
    FConn->BeginTrans();
    FConn->ExecuteNonQuery(QStringLiteral("DELETE FROM T_X"));
    int id = 0;
    // Each text is written as a literal made by StrToSQL, so quotes, backslashes and non-Latin
    // letters must survive the escaping.
    for (const char *text : LikeTexts)
        FConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_X (C_ID, C_TEXT) VALUES (%1, %2)")
                                   .arg(++id)
                                   .arg(FConn->StrToSQL(QString::fromUtf8(text))));
    FConn->CommitTrans();

    // Every text reads back as stored.
    id = 0;
    // Reading every text back first proves that StrToSQL stored it unchanged, before any search
    // runs.
    for (const char *text : LikeTexts)
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_TEXT FROM T_X WHERE C_ID = %1").arg(++id)).toString(),
                  QString::fromUtf8(text));

    const QString search = QString::fromUtf8(GetParam().Search);
    QStringList expected;
    id = 0;
    // The expected ids come from a plain substring test in C++. For "%" these are 50% off, 100%,
    // \% and %.
    for (const char *text : LikeTexts) {
        ++id;
        if (QString::fromUtf8(text).contains(search))
            expected.append(QString::number(id));
    }
    // StrToLikeCondition escapes wildcards with the backslash that the ESCAPE clause names, and
    // StrToSQL then quotes the result. A bare % therefore matches only a literal percent sign.
    const QString condition = QStringLiteral("C_TEXT LIKE '%' || %1 || '%' ESCAPE '\\'")
                                  .arg(FConn->StrToSQL(FConn->StrToLikeCondition(search, cpSQLOfDB)));
    IDataSetSourcePtr source =
        FConn->ExecuteReader(QStringLiteral("SELECT C_ID FROM T_X WHERE %1 ORDER BY C_ID").arg(condition));
    QStringList found;
    for (; !source->Eof(); source->Next())
        found.append(source->Fields().Field(0)->AsString());
    EXPECT_EQ(found, expected) << condition.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KwFIBConnectionLike,
    ::testing::Values(LikeCase{"Percent", "50%"}, LikeCase{"PercentAlone", "%"}, LikeCase{"Underscore", "a_b"},
                      LikeCase{"UnderscoreAlone", "_"}, LikeCase{"Backslash", "k\\s"},
                      LikeCase{"BackslashAtEnd", "d\\"}, LikeCase{"BackslashPercent", "\\%"},
                      LikeCase{"Quote", "t's"}, LikeCase{"TwoQuotes", "''"}, LikeCase{"Diaeresis", "oë"},
                      LikeCase{"Chinese", "张三"}, LikeCase{"Plain", "off"}),
    [](const ::testing::TestParamInfo<LikeCase> &info) { return std::string(info.param.Name); });
