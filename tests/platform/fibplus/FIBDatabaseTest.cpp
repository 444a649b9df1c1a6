#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/platform/fibplus/FirebirdTest.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

TEST(FIBDatabase, CreatesConnectsAndDropsADatabaseFile)
{
    const QString file = TFirebirdTestSupport::NewFileName(QStringLiteral("create"));
    {
        TFIBDatabase database;
        database.SetDatabaseName(file);
        database.CreateDatabase(4096);
        EXPECT_TRUE(database.Connected());
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(database.ServerVersion().contains(QLatin1String("3.")));
        TFIBTransaction transaction(&database);
        transaction.StartTransaction();
        TFIBQuery query(&database, &transaction);
        // Dialect 3, UTF8 by default, the page size asked for.
        query.SetSQL(QStringLiteral("SELECT MON$SQL_DIALECT, MON$PAGE_SIZE, "
                                    "(SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE) FROM MON$DATABASE"));
        query.ExecQuery();
        EXPECT_EQ(query.AsInt64(0), 3);
        EXPECT_EQ(query.AsInt64(1), 4096);
        EXPECT_EQ(query.AsString(2), QStringLiteral("UTF8"));
        query.Close();
        transaction.Commit();
        database.Disconnect();
        EXPECT_FALSE(database.Connected());

        database.Connect();
        EXPECT_THROW(database.Connect(), EFIBComponentError);
        database.DropDatabase();
        EXPECT_FALSE(database.Connected());
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST(FIBDatabase, MissingFileRaisesTheEngineErrorWithItsCodes)
{
    TFirebirdTestSupport::PrepareEngine();
    TFIBDatabase database;
    database.SetDatabaseName(TFirebirdTestSupport::NewFileName(QStringLiteral("missing")));
    try {
        database.Connect();
        FAIL() << "connected to a missing file";
    } catch (const EFIBError &e) {
        EXPECT_EQ(e.SQLCode(), -902);
        EXPECT_EQ(e.IBErrorCode(), 335544344);   // I/O error
        EXPECT_TRUE(e.Message().contains(QLatin1String("missing")));
        EXPECT_FALSE(e.IsLostConnection());
    }
    EXPECT_FALSE(database.Connected());
    TFIBDatabase unnamed;
    EXPECT_THROW(unnamed.Connect(), EFIBComponentError);
}

TEST(FIBDatabase, DisconnectWithARunningTransactionRollsItBack)
{
    const QString file = TFirebirdTestSupport::CopyOfTemplate(FibplusTestSchema);
    {
        auto database = TFirebirdTestSupport::Connect(file);
        TFIBTransaction transaction(database.get());
        transaction.StartTransaction();
        TFIBQuery query(database.get(), &transaction);
        query.SetSQL(QStringLiteral("INSERT INTO T_ITEM (C_ID) VALUES (1)"));
        query.ExecQuery();
        database->Disconnect();
        EXPECT_FALSE(transaction.InTransaction());
        EXPECT_FALSE(database->Connected());
    }
    auto database = TFirebirdTestSupport::Connect(file);
    TFIBTransaction transaction(database.get());
    transaction.StartTransaction();
    TFIBQuery query(database.get(), &transaction);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_ITEM"));
    query.ExecQuery();
    EXPECT_EQ(query.AsInt64(0), 0);
}

TEST_F(FirebirdTest, GenIDAnswersTheNextValuesOfAGenerator)
{
    EXPECT_EQ(FDatabase->GenID(QStringLiteral("G_ITEM")), 1);
    EXPECT_EQ(FDatabase->GenID(QStringLiteral("g_item")), 2);
    EXPECT_EQ(FDatabase->GenID(QStringLiteral("G_ITEM"), 10), 12);
    EXPECT_THROW(FDatabase->GenID(QStringLiteral("G_ITEM; DROP TABLE T_ITEM")), EFIBComponentError);
    EXPECT_THROW(FDatabase->GenID(QStringLiteral("G_NONE")), EFIBError);
}

TEST_F(FirebirdTest, GenIDInsideARunningTransactionKeepsItsValueAfterARollback)
{
    FRead->StartTransaction();
    EXPECT_EQ(FDatabase->GenID(QStringLiteral("G_ITEM"), 1, FRead.get()), 1);   // read-only is enough
    EXPECT_EQ(FDatabase->GenID(QStringLiteral("G_ITEM"), 1, FWrite.get()), 2);
    FWrite->Rollback();
    EXPECT_EQ(FDatabase->GenID(QStringLiteral("G_ITEM")), 3);
    EXPECT_THROW(FDatabase->GenID(QStringLiteral("G_ITEM"), 1, FWrite.get()), EFIBComponentError);   // not running
    EXPECT_THROW(FDatabase->GenID(QStringLiteral("G_ITEM"), 1, nullptr), EFIBComponentError);
}

TEST(FIBDatabase, UnreachableServerIsANetworkError)
{
    TFirebirdTestSupport::PrepareEngine();
    TFIBDatabase database;
    // A port nobody listens on: refused at once.
    database.SetDatabaseName(QStringLiteral("127.0.0.1/1:/nowhere/x.fdb"));
    database.SetPassword(QStringLiteral("secret"));
    database.SetConnectTimeout(3);
    try {
        database.Connect();
        FAIL() << "connected";
    } catch (const EFIBError &e) {
        EXPECT_EQ(e.SQLCode(), -902);
        EXPECT_TRUE(e.HasGDSCode(335544721)) << e.Message().toStdString();   // network request failed
    }
    EXPECT_FALSE(database.Connected());
}
