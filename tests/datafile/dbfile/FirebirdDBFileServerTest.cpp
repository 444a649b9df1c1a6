// A current-format file reached through the private test server as a local
// server: the data source takes the shared options' port, and the
// administrator's password is never replaced by a default one.
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/KwRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformSettings.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/firebird/FirebirdTestServer.h"

#include <gtest/gtest.h>

namespace
{
class FirebirdDBFileServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!FServer.Start())
            GTEST_SKIP() << FServer.ErrorText().toStdString();
        FFile = NewCurrentFormatFile(QStringLiteral("server"), CFilePassword);
        FSysdbaPassword = TPlatformSettings::Instance().SysdbaPassword();
        FSharedSysdbaPassword = TQMOptions::Sole()->SYSDBAPassword();
        FPrepared = true;
        // The local server's data source reads the port from the shared options file.
        TQMOptions::Sole()->SetDBPort(FServer.Port());
    }
    void TearDown() override
    {
        FServer.Stop();
        if (!FPrepared)
            return;
        TQMOptions::Sole()->SetDBPort(3050);
        TQMOptions::Sole()->SetSYSDBAPassword(FSharedSysdbaPassword);
        TPlatformSettings::Instance().SetSysdbaPassword(FSysdbaPassword);
    }

    const QString CFilePassword = QStringLiteral("file-pw");
    TFirebirdTestServer FServer;
    QString FFile;
    QString FSysdbaPassword;
    QString FSharedSysdbaPassword;
    bool FPrepared = false;
};
} // namespace

TEST_F(FirebirdDBFileServerTest, OpensAndClosesThroughTheLocalServerOnTheSharedPort)
{
    TVx5FirebirdDBFile dbFile;
    dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("sysdba"), FServer.Password(),
                           CFilePassword);
    EXPECT_TRUE(dbFile.Active());
    EXPECT_EQ(dbFile.Server(), QStringLiteral("127.0.0.1/%1").arg(FServer.Port()));
    EXPECT_EQ(dbFile.FilePathName(), FFile);
    EXPECT_EQ(dbFile.UserID(), 1);
    EXPECT_TRUE(dbFile.NetworkMode());
    EXPECT_TRUE(dbFile.ConnectedToLocalServer());
    IDataSetSourcePtr types = dbFile.Conn()->ExecuteReader(QStringLiteral("SELECT COUNT(*) AS N FROM T_InfoType"));
    EXPECT_EQ(types->FieldByName(u"N")->AsInteger(), 11);
    dbFile.Close(nullptr, false, false);
    EXPECT_FALSE(dbFile.Active());
    EXPECT_TRUE(dbFile.Server().isEmpty());
}

TEST_F(FirebirdDBFileServerTest, WrongAdministratorPasswordFailsWithoutFallback)
{
    // Even when the configured and the engine's default password are what the
    // caller gives, a wrong password stays wrong and the server keeps its own.
    TPlatformSettings::Instance().SetSysdbaPassword(QStringLiteral("rivetlamp"));
    TQMOptions::Sole()->SetSYSDBAPassword(QStringLiteral("rivetlamp"));
    TVx5FirebirdDBFile dbFile;
    for (const QString &wrong : {QStringLiteral("rivetlamp"), QStringLiteral("wrong"), QString()}) {
        SCOPED_TRACE(wrong.toStdString());
        EXPECT_THROW(dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"), wrong,
                                            CFilePassword),
                     EkwDBInvalidUserPassword);
        EXPECT_FALSE(dbFile.Active());
    }
    EXPECT_THROW(dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QString(), FServer.Password(), CFilePassword),
                 EkwDBInvalidUserPassword);

    // The right password still logs in: nothing reset it.
    dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"), FServer.Password(),
                           CFilePassword);
    EXPECT_TRUE(dbFile.Active());
    dbFile.Close(nullptr, false, false);
}

TEST_F(FirebirdDBFileServerTest, WrongFilePasswordIsRefusedOnTheServerToo)
{
    TVx5FirebirdDBFile dbFile;
    EXPECT_THROW(dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"), FServer.Password(),
                                        QStringLiteral("other")),
                 EkwDBInvalidPassword);
    EXPECT_FALSE(dbFile.Active());
}

// Opening or checking a file by its server data source gives no user name:
// the user has to log in; the administrator is never used on the user's
// behalf, not even when the configured password is the server's.
TEST_F(FirebirdDBFileServerTest, ServerDataSourceWithoutAUserNeedsALogIn)
{
    TPlatformSettings::Instance().SetSysdbaPassword(FServer.Password());
    const QString dataSource = FServer.DataSource(FFile);
    TVx5FirebirdDBFile dbFile;
    EXPECT_THROW(dbFile.Open(dataSource, CFilePassword), EkwDBLoginNeeded);
    EXPECT_FALSE(dbFile.Active());
    EXPECT_THROW(dbFile.Check(dataSource, CFilePassword), EkwDBLoginNeeded);
    EXPECT_FALSE(dbFile.RequirePassword(dataSource));
    EXPECT_THROW(dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QString(), FServer.Password(), CFilePassword),
                 EkwDBLoginNeeded);
    EXPECT_FALSE(dbFile.Active());
}

// The server of this computer is refused a file that an engine of its own
// holds: the program that has it open is told to close it first, another
// holder is named as one (never "the file does not exist").
TEST_F(FirebirdDBFileServerTest, TheFileOpenHereIsToBeClosedBeforeTheServerOpensIt)
{
    TVx5FirebirdDBFile dbFile;
    dbFile.Open(FFile, CFilePassword);
    try {
        dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"), FServer.Password(),
                               CFilePassword);
        FAIL() << "the server opened the file this program holds";
    } catch (const EkwDBFileOpenHere &e) {
        EXPECT_EQ(e.Message(), Format(TkwRSStore::Sole()->FileOpenHereCloseFirstFmt(), {FFile}));
    }
    // The file stays open here, as it was.
    EXPECT_TRUE(dbFile.Active());
    EXPECT_FALSE(dbFile.NetworkMode());
    EXPECT_EQ(dbFile.FilePathName(), FFile);
    dbFile.Close(nullptr, false, false);

    // Held by another engine (another program that opened it itself).
    TkwFIBConnection holder(true);
    holder.Open(FFile, QString(), QString(), false);
    EXPECT_THROW(dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"),
                                        FServer.Password(), CFilePassword),
                 EkwDBFileInUse);
    holder.Close();
    // Closed there, the server opens it.
    dbFile.ConnectToServer(QStringLiteral("127.0.0.1"), FFile, QStringLiteral("SYSDBA"), FServer.Password(),
                           CFilePassword);
    EXPECT_TRUE(dbFile.NetworkMode());
    dbFile.Close(nullptr, false, false);
}
