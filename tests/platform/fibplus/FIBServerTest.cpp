#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/support/firebird/FirebirdTestProxy.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/platform/fibplus/FirebirdTest.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <memory>

class FIBServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        FFile = TFirebirdTestSupport::CopyOfTemplate(FibplusTestSchema);
    }

    std::unique_ptr<TFIBDatabase> Open(const QString &APassword)
    {
        auto database = std::make_unique<TFIBDatabase>();
        database->SetDatabaseName(FServer.DataSource(FFile));
        database->SetUserName(QStringLiteral("SYSDBA"));
        database->SetPassword(APassword);
        database->Connect();
        return database;
    }

    TFirebirdTestServer FServer;
    QString FFile;
};

TEST_F(FIBServerTest, ConnectsThroughTheServerAndRefusesAWrongPassword)
{
    auto database = Open(FServer.Password());
    TFIBTransaction transaction(database.get());
    transaction.StartTransaction();
    TFIBQuery query(database.get(), &transaction);
    query.SetSQL(QStringLiteral("SELECT TRIM(MON$REMOTE_PROTOCOL) FROM MON$ATTACHMENTS "
                                "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    query.ExecQuery();
    EXPECT_EQ(query.AsString(0), QStringLiteral("TCPv4"));
    query.Close();
    transaction.Commit();
    database->Disconnect();

    try {
        Open(QStringLiteral("wrong"));
        FAIL() << "connected with a wrong password";
    } catch (const EFIBError &e) {
        EXPECT_EQ(e.SQLCode(), -902);
        EXPECT_EQ(e.IBErrorCode(), 335544472);   // login refused
        EXPECT_FALSE(e.IsLostConnection());
    }
}

TEST_F(FIBServerTest, ServerGoneIsALostConnection)
{
    auto database = Open(FServer.Password());
    TFIBTransaction transaction(database.get());
    transaction.StartTransaction();
    TFIBQuery query(database.get(), &transaction);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_ITEM"));
    query.ExecQuery();
    query.Close();
    FServer.Kill();
    try {
        query.ExecQuery();
        FAIL() << "query ran without a server";
    } catch (const EFIBError &e) {
        EXPECT_TRUE(e.IsLostConnection()) << e.Message().toStdString();
    }
    // Dropping the dead connection does not raise.
    transaction.SafeRollback();
    database->Disconnect();
    EXPECT_FALSE(database->Connected());
}

// The link goes once a change ran, at the request for the rows it changed:
// the statement raises the lost connection, never a count of 0 (the row it
// changed taken for gone). The change went with the uncommitted transaction.
TEST(FIBServerCutTest, ALostCountOfChangedRowsIsALostConnection)
{
    TFirebirdTestServer server;
    server.SetWireCrypt(false);
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TFirebirdTestProxy proxy(server.Port());
    ASSERT_TRUE(proxy.Start());
    const QString file = TFirebirdTestSupport::CopyOfTemplate(FibplusTestSchema);
    const auto connect = [&](const QString &ADataSource) {
        auto database = std::make_unique<TFIBDatabase>();
        database->SetDatabaseName(ADataSource);
        database->SetUserName(QStringLiteral("SYSDBA"));
        database->SetPassword(server.Password());
        database->Connect();
        return database;
    };
    const auto run = [](TFIBDatabase *ADatabase, const QString &ASQL) {
        TFIBTransaction transaction(ADatabase);
        transaction.SetMode(TFIBTransactionMode::tmReadWrite);
        transaction.StartTransaction();
        TFIBQuery query(ADatabase, &transaction);
        query.SetSQL(ASQL);
        query.ExecQuery();
        const QString first = query.Eof() ? QString() : query.AsString(0);
        query.Close();
        transaction.Commit();
        return first;
    };
    auto direct = connect(server.DataSource(file));
    run(direct.get(), QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (1, 'Before')"));

    auto relayed = connect(proxy.DataSource(file));
    TFIBTransaction transaction(relayed.get());
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TFIBQuery query(relayed.get(), &transaction);
    query.SetSQL(QStringLiteral("UPDATE T_ITEM SET C_NAME = 'After' WHERE C_ID = 1"));
    query.Prepare();
    proxy.CutAtNextRowsAffectedRead();
    try {
        query.ExecQuery();
        FAIL() << "the statement ran with " << query.RowsAffected() << " rows changed";
    } catch (const EFIBError &e) {
        EXPECT_TRUE(e.IsLostConnection()) << e.Message().toStdString();
    }
    EXPECT_EQ(proxy.Cuts(), 1);
    query.Close();
    transaction.SafeRollback();
    relayed->Disconnect();

    EXPECT_EQ(run(direct.get(), QStringLiteral("SELECT C_NAME FROM T_ITEM WHERE C_ID = 1")), QStringLiteral("Before"));
    direct->Disconnect();
    QFile::remove(file);
}
