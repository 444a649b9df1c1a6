#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "datafile/dbfile/VxFirebirdDBFile.h"
#include "datafile/users/UserManager.h"
#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "foundation/files/OwnTempFiles.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "persistence/connection/DBUserManager.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QFileInfo>

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileMgrTests {

namespace {

class VxDBFileMgrTest : public BackupRestoreTest
{
protected:
    TVxDBFileBase *Sole() { return TVxDBFileBase::Sole(); }

    // Opens AFile (password "before"), writes the marker "old data" and backs
    // it up; then the file gets the password "after" and the marker "new
    // data" and stays open. The backup's name.
    QString BackupBeforeThePasswordChanged(const QString &AFile)
    {
        Sole()->Open(AFile, QStringLiteral("before"));
        SetMarker(Sole()->Conn(), QStringLiteral("old data"));
        const QString backup = FBackupPath + QStringLiteral("Book.vktwbak");
        EXPECT_TRUE(FMgr.Backup(backup));
        Sole()->ChangePassword(QStringLiteral("before"), QStringLiteral("after"));
        SetMarker(Sole()->Conn(), QStringLiteral("new data"));
        return backup;
    }

    TVxDBFileMgr FMgr{nullptr};
};

QByteArray Bytes(const QString &AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A data file whose password cannot be changed while Refuse is set.
class TPasswordRefusingFile : public TVx5FirebirdDBFile
{
public:
    static inline bool Refuse = false;

protected:
    void DoChangePassword(const QString &AOldPassword, const QString &ANewPassword) override
    {
        if (Refuse)
            throw EVxDBFileException(QStringLiteral("The password cannot be changed now."));
        TVx5FirebirdDBFile::DoChangePassword(AOldPassword, ANewPassword);
    }
};

} // namespace

// A local file is closed (encrypted at rest and backed up automatically),
// copied and opened again.
TEST_F(VxDBFileMgrTest, BacksUpALocalFileAsItIsAtRest)
{
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QStringLiteral("pw"));
    Sole()->Open(file, QStringLiteral("pw"));
    SetMarker(Sole()->Conn(), QStringLiteral("kept"));
    const QString target = FBackupPath + QStringLiteral("Book.vktwbak");

    EXPECT_TRUE(FMgr.Backup(target));
    EXPECT_TRUE(Sole()->Active());
    EXPECT_EQ(Sole()->FilePathName(), file);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("kept"));
    EXPECT_EQ(TToBeOpenedVxDBFile(target).Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
    EXPECT_EQ(Bytes(FAutoBackupPath + QStringLiteral("Book.vktw")), Bytes(target));

    // The open file itself: nothing to do.
    const QStringList backups = QDir(FBackupPath).entryList(QDir::Files);
    EXPECT_TRUE(FMgr.Backup(file));
    EXPECT_EQ(QDir(FBackupPath).entryList(QDir::Files), backups);
    EXPECT_TRUE(Sole()->Active());
}

// The data of a backup taken before the password was changed come back; the
// file keeps its present password. A backup encrypted at rest still asks
// for the password it was taken with.
TEST_F(VxDBFileMgrTest, RestoreKeepsThePasswordTheFileHas)
{
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QStringLiteral("before"));
    const QString backup = BackupBeforeThePasswordChanged(file);
    const QByteArray backupBytes = Bytes(backup);

    TBackupDialogs dialogs;
    EXPECT_EQ(FMgr.Restore(backup), rrInvalidPassword);
    EXPECT_TRUE(Sole()->Active());
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("new data"));

    dialogs.Passwords << QStringLiteral("after") << QStringLiteral("before");
    EXPECT_EQ(FMgr.Restore(backup), rrSuccess);
    EXPECT_EQ(dialogs.LoginPrompts.last(),
              Format(TVxRSStore::Sole()->InputPasswordPromptFmt(), {QStringLiteral("Book.vktwbak")}));
    EXPECT_EQ(dialogs.RefusedPasswords, 1);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("old data"));
    EXPECT_EQ(Sole()->Password(), QStringLiteral("after"));
    EXPECT_EQ(Bytes(backup), backupBytes);
    Sole()->Close();
    TVxDBFileEncryptionFacade::Decrypt(file, QStringLiteral("after"));
    EXPECT_NO_THROW(Sole()->Open(file, QStringLiteral("after")));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// The restored data get the file's password before they take the file's
// place: when that cannot be done, the file stays as it was, with its data
// and its password.
TEST_F(VxDBFileMgrTest, ARestoreThatCannotKeepThePasswordLeavesTheFileAsItWas)
{
    TVxDBFileBase::FreeSole();
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TPasswordRefusingFile>());
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QStringLiteral("before"));
    const QString backup = BackupBeforeThePasswordChanged(file);

    TPasswordRefusingFile::Refuse = true;
    TBackupDialogs dialogs;
    dialogs.Passwords << QStringLiteral("before");
    const TRestoreResult result = FMgr.Restore(backup);
    TPasswordRefusingFile::Refuse = false;
    EXPECT_NE(result, rrSuccess);
    EXPECT_EQ(dialogs.Messages.size(), 1);
    ASSERT_TRUE(Sole()->Active());
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("new data"));
    Sole()->Close();
    TVxDBFileEncryptionFacade::Decrypt(file, QStringLiteral("after"));
    ASSERT_NO_THROW(Sole()->Open(file, QStringLiteral("after")));
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("new data"));
    // Nothing of the backup is left in the temporary folder.
    for (const QString &name : QDir(TFileUtils::GetTempPath()).entryList(QDir::Files))
        EXPECT_NE(TOwnTempFiles::CreatorOf(name), qint64(::getpid())) << name.toStdString();
}

TEST_F(VxDBFileMgrTest, ABackupThatIsNoDataFileChangesNothing)
{
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QString());
    Sole()->Open(file, QString());
    SetMarker(Sole()->Conn(), QStringLiteral("mine"));
    const QString bad = FBackupPath + QStringLiteral("Bad.vktwbak");
    QFile text(bad);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(5000, 'x'));
    text.close();

    TBackupDialogs dialogs;
    EXPECT_EQ(FMgr.Restore(bad), rrInvalidFileFormat);
    EXPECT_EQ(dialogs.Messages, QStringList{Format(TVxRSStore::Sole()->InvalidBackupFileFormatFmt(),
                                                   {bad, TAppInfo::ProductName()})});
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("mine"));
    EXPECT_EQ(FMgr.Restore(FBackupPath + QStringLiteral("Missing.vktwbak")), rrCopyFileFail);
    EXPECT_TRUE(Sole()->Active());
}

// A backup of the previous format is converted on a copy before it replaces
// the data; the backup itself stays as it was.
TEST_F(VxDBFileMgrTest, AnOlderBackupIsConvertedOnACopy)
{
    TVxDBFileBase::RegisterSoleClass(DBFileClassOf<TConvertingDBFile>());
    const QString backup = FBackupPath + QStringLiteral("Old.vktxbak");
    {
        TVxFirebirdDBFile previous;
        previous.NewForPrevVer(backup, QString(), [](TkwConnectionBase *AConn, const QString &) {
            AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_Common VALUES(1, %1, 3, 0, 0, 0)")
                                       .arg(AConn->StrToSQL(TVxFirebirdDBFile::FileFlag())));
            AConn->ExecuteNonQuery(QStringLiteral("INSERT INTO T_GlobalFileOptions (C_ID) VALUES(1)"));
        });
        SetMarker(previous.Conn(), QStringLiteral("from the old backup"));
        previous.Close(nullptr, false, false);
    }
    const QByteArray backupBytes = Bytes(backup);
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QString());
    Sole()->Open(file, QString());

    TBackupDialogs dialogs;
    EXPECT_EQ(FMgr.Restore(backup), rrSuccess);
    EXPECT_EQ(dialogs.UpgradeDialogs, 1);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("from the old backup"));
    EXPECT_EQ(Bytes(backup), backupBytes);
    EXPECT_EQ(QDir(FBackupPath).entryList(QDir::Files), QStringList{QStringLiteral("Old.vktxbak")});
}

// A file on the server of this computer is backed up while another client
// keeps writing to it: the backup holds every row committed before it and
// restores into a local file. The server's file itself is never restored
// over.
TEST_F(VxDBFileMgrTest, ABackupOfAFileOpenAndWrittenOnTheServerRestoresEveryRow)
{
    TFirebirdTestServer server;
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TQMOptions::Sole()->SetDBPort(server.Port());
    struct TPortBack
    {
        ~TPortBack() { TQMOptions::Sole()->SetDBPort(3050); }
    } portBack;

    const QString shared = NewDataFile(QStringLiteral("Shared.vktw"), QString());
    {
        auto database = TFirebirdTestSupport::Connect(shared);
        TFIBTransaction transaction(database.get());
        transaction.StartTransaction();
        TFIBQuery query(database.get(), &transaction);
        query.SetSQL(QStringLiteral("CREATE TABLE T_Rows (C_ID INTEGER NOT NULL PRIMARY KEY)"));
        query.ExecQuery();
        transaction.Commit();
        transaction.StartTransaction();
        for (int key = 1; key <= 300; ++key) {
            query.SetSQL(QStringLiteral("INSERT INTO T_Rows VALUES (%1)").arg(key));
            query.ExecQuery();
        }
        transaction.Commit();
    }
    Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), shared, QStringLiteral("SYSDBA"), server.Password(), QString());
    ASSERT_TRUE(Sole()->ConnectedToLocalServer());

    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    QString writerError;
    std::thread writer([&] {
        try {
            TFIBDatabase database;
            database.SetDatabaseName(server.DataSource(shared));
            database.SetUserName(QStringLiteral("SYSDBA"));
            database.SetPassword(server.Password());
            database.Connect();
            for (int key = 1000; !stop; ++key) {
                TFIBTransaction transaction(&database);
                transaction.SetMode(TFIBTransactionMode::tmReadWrite);
                transaction.StartTransaction();
                TFIBQuery query(&database, &transaction);
                query.SetSQL(QStringLiteral("INSERT INTO T_Rows VALUES (%1)").arg(key));
                query.ExecQuery();
                transaction.Commit();
                ++written;
            }
        } catch (const std::exception &e) {
            writerError = QString::fromUtf8(e.what());
        }
    });
    while (written < 20 && writerError.isEmpty())
        std::this_thread::yield();
    const QString backup = FBackupPath + QStringLiteral("Shared.vktwbak");
    const bool backedUp = FMgr.Backup(backup);
    stop = true;
    writer.join();
    ASSERT_TRUE(writerError.isEmpty()) << writerError.toStdString();
    ASSERT_TRUE(backedUp);
    EXPECT_TRUE(Sole()->Active());

    // Never restored over under the server's users.
    EXPECT_EQ(FMgr.Restore(backup), rrCopyFileFail);
    EXPECT_TRUE(Sole()->Active());
    // Closing backs the file up through the server too.
    Sole()->Close();
    EXPECT_EQ(TToBeOpenedVxDBFile(FAutoBackupPath + QStringLiteral("Shared.vktw")).Version(),
              TToBeOpenedVxDBFile::vfFirebird);

    const QString local = NewDataFile(QStringLiteral("Local.vktw"), QString());
    Sole()->Open(local, QString());
    TBackupDialogs dialogs;
    ASSERT_EQ(FMgr.Restore(backup), rrSuccess);
    IDataSetSourcePtr rows = Sole()->Conn()->ExecuteReader(
        QStringLiteral("SELECT COUNT(*) AS N, MAX(C_ID) AS M FROM T_Rows WHERE C_ID <= 300"));
    EXPECT_EQ(rows->FieldByName(u"N")->AsInteger(), 300);
    IDataSetSourcePtr busy = Sole()->Conn()->ExecuteReader(
        QStringLiteral("SELECT COUNT(*) AS N, MAX(C_ID) AS M FROM T_Rows WHERE C_ID >= 1000"));
    const int count = busy->FieldByName(u"N")->AsInteger();
    EXPECT_GE(count, 20);
    EXPECT_LE(count, written.load());
    EXPECT_EQ(busy->FieldByName(u"M")->AsInteger(), 999 + count);
    EXPECT_EQ(Sole()->FilePathName(), local);
}

// On a server of this computer: a file object other than the open file is
// backed up through its own connection when it closes, and Save As makes a
// local copy of the server file through the engine and goes on with it.
TEST_F(VxDBFileMgrTest, AFileOnThisComputersServer)
{
    TFirebirdTestServer server;
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TQMOptions::Sole()->SetDBPort(server.Port());
    struct TPortBack
    {
        ~TPortBack() { TQMOptions::Sole()->SetDBPort(3050); }
    } portBack;

    const QString shared = NewDataFile(QStringLiteral("Shared.vktw"), QString());
    const QString other = NewDataFile(QStringLiteral("Other.vktw"), QString());
    Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), shared, QStringLiteral("SYSDBA"), server.Password(), QString());
    SetMarker(Sole()->Conn(), QStringLiteral("shared"));
    {
        TVx5FirebirdDBFile second;
        second.ConnectToServer(QStringLiteral("127.0.0.1"), other, QStringLiteral("SYSDBA"), server.Password(),
                               QString());
        SetMarker(second.Conn(), QStringLiteral("other"));
        second.Close();
    }
    const QString backup = FAutoBackupPath + QStringLiteral("Other.vktw");
    ASSERT_EQ(TToBeOpenedVxDBFile(backup).Version(), TToBeOpenedVxDBFile::vfFirebird);
    EXPECT_EQ(Sole()->FilePathName(), shared);
    {
        TVx5FirebirdDBFile copy;
        copy.Open(backup, QString());
        EXPECT_EQ(MarkerOf(copy.Conn()), QStringLiteral("other"));
        copy.Close(nullptr, false, false);
    }

    // The password is not changed under another user of the file.
    TBackupDialogs dialogs;
    {
        IDBUserManagerPtr users = Sole()->Conn()->UserManager();
        ASSERT_TRUE(users);
        if (users->UserExists(QStringLiteral("CLERK")))
            users->DeleteUser(QStringLiteral("CLERK"));
        users->AddUser(QStringLiteral("CLERK"), QStringLiteral("clerk-pw"), QString(), QString(), QString());
        TFIBDatabase clerk;
        clerk.SetDatabaseName(server.DataSource(shared));
        clerk.SetUserName(QStringLiteral("CLERK"));
        clerk.SetPassword(QStringLiteral("clerk-pw"));
        clerk.Connect();
        int passwordDialogs = 0;
        dialogs.OnDialog = [&](QDialog *) {
            ++passwordDialogs;
            return int(QDialog::Rejected);
        };
        FMgr.ChangePassword();
        clerk.Disconnect();
        EXPECT_EQ(passwordDialogs, 0);
        EXPECT_EQ(dialogs.Messages,
                  QStringList{Format(TVxRSStore::Sole()->CannotChangePasswordBecauseAnotherUserConnectedFmt(),
                                     {QStringLiteral("Shared.vktw")})});
        dialogs.Messages.clear();
        dialogs.OnDialog = nullptr;
    }

    const QString local = FHome + QStringLiteral("Local.vktw");
    dialogs.Files << local;
    ASSERT_TRUE(FMgr.SaveAs());
    EXPECT_FALSE(Sole()->NetworkMode());
    EXPECT_EQ(Sole()->FilePathName(), local);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("shared"));
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

// Who may back up a file of this computer's server: the server runs the
// backup only for its administrator (or the database's owner, which is the
// administrator for the files the program makes), not for a super user nor a
// standard one. The main window offers the command accordingly.
TEST_F(VxDBFileMgrTest, ABackupThroughThisComputersServerByEachKindOfUser)
{
    TFirebirdTestServer server;
    if (!server.Start())
        GTEST_SKIP() << server.ErrorText().toStdString();
    TQMOptions::Sole()->SetDBPort(server.Port());
    struct TPortBack
    {
        ~TPortBack() { TQMOptions::Sole()->SetDBPort(3050); }
    } portBack;
    const QString shared = NewDataFile(QStringLiteral("Office.vktw"), QString());
    Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), shared, QStringLiteral("SYSDBA"), server.Password(), QString());
    TUserManager::AddUser(QStringLiteral("sue"), QString(), QStringLiteral("sue-pw"), true, true);
    TUserManager::AddUser(QStringLiteral("sam"), QString(), QStringLiteral("sam-pw"), true, false);

    struct TUserCase
    {
        const char *User;
        bool BacksUp;
    };
    for (const TUserCase &row : {TUserCase{"SUE", false}, TUserCase{"SAM", false}, TUserCase{"SYSDBA", true}}) {
        const QString user = QString::fromLatin1(row.User);
        SCOPED_TRACE(row.User);
        const QString password = user == QLatin1String("SYSDBA") ? server.Password() : user.toLower() + "-pw";
        Sole()->ConnectToServer(QStringLiteral("127.0.0.1"), shared, user, password, QString());
        const QString backup = FBackupPath + user + QStringLiteral(".vktwbak");
        EXPECT_EQ(FMgr.Backup(backup), row.BacksUp);
        EXPECT_EQ(QFileInfo::exists(backup), row.BacksUp);
        EXPECT_TRUE(Sole()->Active());
    }
    Sole()->Close();
}

} // namespace VxDBFileMgrTests
