#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBServices.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/platform/fibplus/FirebirdTest.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace FIBServicesTests {

namespace {

void Exec(TFIBDatabase *ADatabase, const QString &ASQL)
{
    TFIBTransaction transaction(ADatabase);
    transaction.SetMode(TFIBTransactionMode::tmReadWrite);
    transaction.StartTransaction();
    TFIBQuery query(ADatabase, &transaction);
    query.SetSQL(ASQL);
    query.ExecQuery();
    query.Close();
    transaction.Commit();
}

int Count(TFIBDatabase *ADatabase, const QString &AWhere)
{
    TFIBTransaction transaction(ADatabase);
    transaction.StartTransaction();
    TFIBQuery query(ADatabase, &transaction);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE ") + AWhere);
    query.ExecQuery();
    const int result = query.FieldValue(0).toInt();
    query.Close();
    transaction.Commit();
    return result;
}

// Another attachment that keeps inserting and committing rows (keys from
// 100000 up) until it is stopped.
class TBusyWriter
{
public:
    explicit TBusyWriter(std::function<std::unique_ptr<TFIBDatabase>()> AConnect)
    {
        FThread = std::thread([this, AConnect] {
            try {
                std::unique_ptr<TFIBDatabase> database = AConnect();
                for (int key = 100000; !FStop; ++key) {
                    Exec(database.get(), QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (%1, 'busy')").arg(key));
                    ++Written;
                }
            } catch (const std::exception &e) {
                Error = QString::fromUtf8(e.what());
            }
        });
    }
    ~TBusyWriter() { Stop(); }
    void Stop()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }
    void WaitForRows(int ACount)
    {
        while (Written < ACount && Error.isEmpty() && FThread.joinable())
            std::this_thread::yield();
    }

    std::atomic<int> Written{0};
    QString Error;

private:
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

class FIBServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFile = TFirebirdTestSupport::CopyOfTemplate(FibplusTestSchema);
        auto database = TFirebirdTestSupport::Connect(FFile);
        for (int key = 1; key <= 200; ++key)
            Exec(database.get(), QStringLiteral("INSERT INTO T_ITEM (C_ID, C_NAME) VALUES (%1, 'kept')").arg(key));
    }

    // Backs up through AServices while another attachment writes, restores
    // the backup with the embedded engine and checks the restored rows.
    void BackUpWhileWritten(TFIBServices &AServices, const QString &ADatabaseName,
                            const std::function<std::unique_ptr<TFIBDatabase>()> &AConnect)
    {
        const QString backup = TFirebirdTestSupport::NewFileName(QStringLiteral("backup")) + QStringLiteral(".fbk");
        const QString restored = TFirebirdTestSupport::NewFileName(QStringLiteral("restored"));
        TBusyWriter writer(AConnect);
        writer.WaitForRows(20);
        AServices.BackupToFile(ADatabaseName, backup);
        writer.Stop();
        ASSERT_TRUE(writer.Error.isEmpty()) << writer.Error.toStdString();

        TFIBServices embedded(QString(), QStringLiteral("SYSDBA"), QString());
        embedded.RestoreFromFile(backup, restored);
        auto copy = TFirebirdTestSupport::Connect(restored);
        EXPECT_EQ(Count(copy.get(), QStringLiteral("C_ID <= 200 AND C_NAME = 'kept'")), 200);
        const int busy = Count(copy.get(), QStringLiteral("C_ID >= 100000"));
        EXPECT_GE(busy, 20);
        EXPECT_LE(busy, writer.Written.load());
        // Rows of the snapshot come without gaps: the backup is one moment.
        EXPECT_EQ(Count(copy.get(), QStringLiteral("C_ID >= 100000 AND C_ID < %1").arg(100000 + busy)), busy);
    }

    QString FFile;
};

} // namespace

TEST_F(FIBServicesTest, BackupOfADatabaseBeingWrittenRestoresEveryCommittedRow)
{
    TFIBServices services(QString(), QStringLiteral("SYSDBA"), QString());
    BackUpWhileWritten(services, FFile, [this] { return TFirebirdTestSupport::Connect(FFile); });
}

TEST_F(FIBServicesTest, BackupThroughAServerStreamsToThisProcess)
{
    TFirebirdTestServer server;
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TFIBServices services(QStringLiteral("127.0.0.1/%1").arg(server.Port()), QStringLiteral("SYSDBA"),
                          server.Password());
    BackUpWhileWritten(services, FFile, [this, &server] {
        auto database = std::make_unique<TFIBDatabase>();
        database->SetDatabaseName(server.DataSource(FFile));
        database->SetUserName(QStringLiteral("SYSDBA"));
        database->SetPassword(server.Password());
        database->Connect();
        return database;
    });
}

TEST_F(FIBServicesTest, FailuresRaiseAndLeaveNoFile)
{
    TFIBServices services(QString(), QStringLiteral("SYSDBA"), QString());
    const QString backup = TFirebirdTestSupport::NewFileName(QStringLiteral("backup")) + QStringLiteral(".fbk");
    EXPECT_THROW(services.BackupToFile(FFile + QStringLiteral(".missing"), backup), EFIBError);
    EXPECT_FALSE(QFileInfo::exists(backup));

    // A restore never replaces an existing database.
    services.BackupToFile(FFile, backup);
    const QString other = TFirebirdTestSupport::CopyOfTemplate(FibplusTestSchema);
    const qint64 size = QFileInfo(other).size();
    EXPECT_THROW(services.RestoreFromFile(backup, other), EFIBError);
    EXPECT_EQ(QFileInfo(other).size(), size);
}

} // namespace FIBServicesTests
