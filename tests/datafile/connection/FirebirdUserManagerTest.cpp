#include "datafile/connection/FirebirdUserManager.h"
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/connection/KwFIBDatabase.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/dataset/Field.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <thread>

namespace {

QStringList NamesOf(const TDBUserInfoDynArray &AUsers)
{
    QStringList names;
    for (const TDBUserInfo &user : AUsers)
        names.append(user.Username);
    return names;
}

} // namespace

// A database made on a server of the tests' own, and a connection (FConn)
// to it as SYSDBA. The users live in that server's security database.
class FirebirdUserManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        FFile = TFirebirdTestSupport::NewFileName(QStringLiteral("users"));
        TFIBDatabase database;
        database.SetDatabaseName(FServer.DataSource(FFile));
        database.SetUserName(QStringLiteral("SYSDBA"));
        database.SetPassword(FServer.Password());
        database.CreateDatabase();
        database.Disconnect();
        FConn = Connect(QStringLiteral("SYSDBA"), FServer.Password());
    }

    void TearDown() override
    {
        TFirebirdUserManager::SetRequestTimeout(0);
        if (FConn)
            FConn->Close();
        FConn.reset();
        FServer.Stop();
        if (!FFile.isEmpty())
            QFile::remove(FFile);
    }

    std::unique_ptr<TkwFIBConnection> Connect(const QString &AUser, const QString &APassword)
    {
        auto connection = std::make_unique<TkwFIBConnection>(true);
        connection->Open(FServer.DataSource(FFile), AUser, APassword, false);
        return connection;
    }

    // Attachments to the database now (a transaction of its own: the
    // monitoring tables keep one picture per transaction).
    int AttachmentCount()
    {
        TFIBTransaction transaction(FConn->Database());
        transaction.StartTransaction();
        TFIBQuery query(FConn->Database(), &transaction);
        query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
        query.ExecQuery();
        const int count = query.AsString(0).toInt();
        query.Close();
        transaction.Commit();
        return count;
    }

    QString Scalar(const QString &ASQL)
    {
        IDataSetSourcePtr source = FConn->ExecuteReader(ASQL);
        return source->Eof() ? QString() : source->Fields().Field(0)->AsString();
    }

    TFirebirdTestServer FServer;
    QString FFile;
    std::unique_ptr<TkwFIBConnection> FConn;
};

TEST_F(FirebirdUserManagerTest, AddsFindsModifiesAndDeletesUsersByUpperCaseName)
{
    IDBUserManagerPtr users = FConn->UserManager();
    ASSERT_TRUE(users);
    EXPECT_EQ(FConn->UserManager(), users) << "one manager for the connection's life";

    users->AddUser(QStringLiteral("anna"), QStringLiteral("s3cret'\""), QStringLiteral("Anna"),
                   QStringLiteral("Maria"), QStringLiteral("O'Neil"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TRIM(SEC$USER_NAME) FROM SEC$USERS WHERE UPPER(SEC$USER_NAME) = 'ANNA'")),
              QStringLiteral("ANNA"));
    EXPECT_TRUE(users->UserExists(QStringLiteral("Anna")));
    EXPECT_TRUE(users->UserExists(QStringLiteral(" ANNA ")));
    TDBUserInfo info = users->GetUser(QStringLiteral("aNNa"));
    EXPECT_EQ(info.Username, QStringLiteral("ANNA"));
    EXPECT_EQ(info.FirstName, QStringLiteral("Anna"));
    EXPECT_EQ(info.MiddleName, QStringLiteral("Maria"));
    EXPECT_EQ(info.LastName, QStringLiteral("O'Neil"));

    // An existing name refuses, without showing the password.
    try {
        users->AddUser(QStringLiteral("ANNA"), QStringLiteral("TopSecretWord"), {}, {}, {});
        FAIL() << "added a user twice";
    } catch (const EFIBError &e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("TopSecretWord"), Qt::CaseInsensitive));
    }

    users->ModifyUser(QStringLiteral("Anna"), QStringLiteral("Ann"), QString(), QStringLiteral("Lee"));
    info = users->GetUser(QStringLiteral("anna"));
    EXPECT_EQ(info.FirstName, QStringLiteral("Ann"));
    EXPECT_EQ(info.MiddleName, QString());
    EXPECT_EQ(info.LastName, QStringLiteral("Lee"));

    // The password stayed; it changes; the user logs in with the new one.
    std::unique_ptr<TkwFIBConnection> anna = Connect(QStringLiteral("anna"), QStringLiteral("s3cret'\""));
    anna->Close();
    users->ChangePassword(QStringLiteral("anna"), QStringLiteral("n3w"));
    EXPECT_THROW(Connect(QStringLiteral("ANNA"), QStringLiteral("s3cret'\"")), EkwDBInvalidUserPassword);
    anna = Connect(QStringLiteral("Anna"), QStringLiteral("n3w"));

    // A user without the administrator's rights may not administer.
    EXPECT_THROW(anna->UserManager()->AddUser(QStringLiteral("bob"), QStringLiteral("x"), {}, {}, {}), EFIBError);

    const QStringList names = NamesOf(users->GetUsers());
    EXPECT_TRUE(names.contains(QStringLiteral("ANNA"))) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("SYSDBA"))) << names.join(',').toStdString();
    QStringList connected = users->GetConnectedUsers();
    connected.sort();
    EXPECT_EQ(connected, (QStringList{"ANNA", "SYSDBA"}));
    anna->Close();
    anna.reset();
    EXPECT_EQ(users->GetConnectedUsers(), QStringList{"SYSDBA"});

    users->DeleteUser(QStringLiteral("aNNa"));
    EXPECT_FALSE(users->UserExists(QStringLiteral("anna")));
    info = users->GetUser(QStringLiteral("anna"));
    EXPECT_TRUE(info.Username.isEmpty() && info.FirstName.isEmpty() && info.MiddleName.isEmpty() &&
                info.LastName.isEmpty());
    EXPECT_FALSE(NamesOf(users->GetUsers()).contains(QStringLiteral("ANNA")));
    EXPECT_THROW(users->DeleteUser(QStringLiteral("anna")), EFIBError);
    EXPECT_THROW(users->DeleteUser(QStringLiteral("  ")), EFIBComponentError);
    EXPECT_FALSE(users->UserExists(QString()));
}

TEST_F(FirebirdUserManagerTest, ChangingTheOwnPasswordKeepsTheConnectionWorking)
{
    IDBUserManagerPtr users = FConn->UserManager();
    users->ChangePassword(QStringLiteral("sysdba"), QStringLiteral("changed"));
    EXPECT_EQ(FConn->Database()->Password(), QStringLiteral("changed"));
    EXPECT_TRUE(NamesOf(users->GetUsers()).contains(QStringLiteral("SYSDBA")));
    // The connection connects again with the new password.
    FConn->Database()->Disconnect();
    FConn->Database()->Connect();
    EXPECT_TRUE(users->UserExists(QStringLiteral("SYSDBA")));
    EXPECT_THROW(Connect(QStringLiteral("SYSDBA"), FServer.Password()), EkwDBInvalidUserPassword);
}

TEST_F(FirebirdUserManagerTest, ARequestThatTakesTooLongIsCancelledAndRaises)
{
    auto users = std::dynamic_pointer_cast<TFirebirdUserManager>(FConn->UserManager());
    ASSERT_TRUE(users);
    EXPECT_EQ(TFirebirdUserManager::RequestTimeout(), 10000);
    TFirebirdUserManager::SetRequestTimeout(300);

    // A request the server works on for far longer than the limit.
    auto slowRequest = [](int ALoops) {
        return [ALoops](TFIBDatabase *ADatabase) {
            TFIBTransaction transaction(ADatabase);
            transaction.StartTransaction();
            TFIBQuery query(ADatabase, &transaction);
            query.SetParamCheck(false);
            query.SetSQL(QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS DECLARE I INTEGER = 0; "
                                        "BEGIN WHILE (I < %1) DO I = I + 1; N = I; SUSPEND; END").arg(ALoops));
            query.ExecQuery();
            query.Close();
            transaction.Commit();
        };
    };
    try {
        users->RunRequest(slowRequest(100000000));
        FAIL() << "the request was not cut off";
    } catch (const EkwDBUserAdminTimeout &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("within 0.3 seconds"))) << e.Message().toStdString();
    }

    // A request within the limit, and the requests after it, are not touched.
    users->RunRequest(slowRequest(10));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1"));
    users->AddUser(QStringLiteral("anna"), QStringLiteral("pw"), {}, {}, {});
    EXPECT_TRUE(users->UserExists(QStringLiteral("anna")));
    // A request's own error is passed on as it is.
    EXPECT_THROW(users->RunRequest([](TFIBDatabase *) { throw EFIBComponentError(QStringLiteral("own")); }),
                 EFIBComponentError);

    TFirebirdUserManager::SetRequestTimeout(0);
    EXPECT_EQ(TFirebirdUserManager::RequestTimeout(), 10000);
}

namespace {

// Work on the server for ALoops rounds, in a transaction of its own.
void BusyStatement(TFIBDatabase *ADatabase, int ALoops)
{
    TFIBTransaction transaction(ADatabase);
    transaction.StartTransaction();
    TFIBQuery query(ADatabase, &transaction);
    query.SetParamCheck(false);
    query.SetSQL(QStringLiteral("EXECUTE BLOCK RETURNS (N INTEGER) AS DECLARE I INTEGER = 0; "
                                "BEGIN WHILE (I < %1) DO I = I + 1; N = I; SUSPEND; END").arg(ALoops));
    query.ExecQuery();
    query.Close();
    transaction.Commit();
}

// The loops of BusyStatement that take about AMilliseconds on this machine.
int LoopsForMilliseconds(TFIBDatabase *ADatabase, int AMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    BusyStatement(ADatabase, 500000);
    const qint64 elapsed = std::max<qint64>(1, timer.elapsed());
    return static_cast<int>(std::min<qint64>(500000LL * AMilliseconds / elapsed, 2000000000LL));
}

} // namespace

// The cancel of a request that ran out of time reaches that request only,
// never what the connection itself is doing at that moment.
TEST_F(FirebirdUserManagerTest, ACancelledRequestLeavesTheConnectionsOwnWorkAlone)
{
    auto users = std::dynamic_pointer_cast<TFirebirdUserManager>(FConn->UserManager());
    ASSERT_TRUE(users);
    TFIBDatabase *database = FConn->Database();
    const int loops = LoopsForMilliseconds(database, 1500);
    TFirebirdUserManager::SetRequestTimeout(200);
    std::exception_ptr connectionError;
    std::thread connectionWork([&] {
        try {
            BusyStatement(database, loops);
        } catch (...) {
            connectionError = std::current_exception();
        }
    });
    // Past its limit while the connection's statement still runs.
    users->RunRequest([](TFIBDatabase *) { QThread::msleep(600); });
    connectionWork.join();
    EXPECT_FALSE(connectionError) << "the connection's own statement was cancelled";
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1"));
}

// Requests that end around their time limit, as the limit catches some of
// them and not others: the connection's next statement always runs. (How
// many the limit caught is printed only: it depends on the machine's load.
// A request cut off and one left alone are each checked by
// ARequestThatTakesTooLongIsCancelledAndRaises.)
TEST_F(FirebirdUserManagerTest, RequestsEndingAroundTheLimitNeverCancelTheNextStatement)
{
    auto users = std::dynamic_pointer_cast<TFirebirdUserManager>(FConn->UserManager());
    ASSERT_TRUE(users);
    int loops = LoopsForMilliseconds(FConn->Database(), 20);
    TFirebirdUserManager::SetRequestTimeout(20);
    int timedOut = 0;
    for (int i = 0; i < 100; ++i) {
        // Kept around the limit: shorter after a time-out, longer after a finish.
        try {
            users->RunRequest([loops](TFIBDatabase *ADatabase) { BusyStatement(ADatabase, loops); });
            loops += std::max(1, loops / 20);
        } catch (const EkwDBUserAdminTimeout &) {
            ++timedOut;
            loops -= std::max(1, loops / 20);
        }
        ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1")) << "round " << i;
    }
    std::printf("%d of 100 requests around the limit were cut off\n", timedOut);
    RecordProperty("timed_out", timedOut);
    // Between two server calls when the time runs out: the cancel finds no
    // statement of the request; the next statement still runs.
    users->RunRequest([](TFIBDatabase *) { QThread::msleep(100); });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")), QStringLiteral("1"));
    // The requests' own attachments are all gone.
    EXPECT_EQ(AttachmentCount(), 1);
}

// On a local file (the embedded engine takes a cancel at once, also between
// statements) the request's attachment goes as well and the connection works on.
TEST(FirebirdUserManagerLocal, ACancelBetweenStatementsEndsWithTheRequestsAttachment)
{
    const QString file = TFirebirdTestSupport::NewFileName(QStringLiteral("users-local"));
    {
        TFIBDatabase database;
        database.SetDatabaseName(file);
        database.CreateDatabase();
        database.Disconnect();
    }
    auto conn = std::make_unique<TkwFIBConnection>(true);
    conn->Open(file, QString(), QString(), false);
    auto users = std::dynamic_pointer_cast<TFirebirdUserManager>(conn->UserManager());
    ASSERT_TRUE(users);
    TFirebirdUserManager::SetRequestTimeout(50);
    for (int i = 0; i < 3; ++i)
        users->RunRequest([](TFIBDatabase *) { QThread::msleep(150); });
    TFirebirdUserManager::SetRequestTimeout(0);
    EXPECT_EQ(users->GetConnectedUsers(), QStringList{QStringLiteral("SYSDBA")});
    TFIBTransaction transaction(conn->Database());
    transaction.StartTransaction();
    TFIBQuery query(conn->Database(), &transaction);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0"));
    query.ExecQuery();
    EXPECT_EQ(query.AsString(0), QStringLiteral("1"));
    query.Close();
    transaction.Commit();
    conn->Close();
    QFile::remove(file);
}
