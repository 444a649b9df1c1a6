// The file commands that close a local file with a password when its
// encryption at rest fails (its disk is full: here the writes of this
// process are limited below the file's size, which fails for any user): the
// user is told which file was not encrypted and why, that its data are safe
// and that its automatic backup was not made, and each command then goes on
// or stops cleanly.
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/dbfile/VxDBFileBackup.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/firebird/FirebirdTestServer.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <functional>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileMgrNotEncryptedTests {

namespace {

class VxDBFileMgrNotEncryptedTest : public BackupRestoreTest
{
protected:
    TVxDBFileBase *Sole() { return TVxDBFileBase::Sole(); }

    // A file with the password "pw" and the marker "book", larger than a
    // new file (so that a new file, or a copy of one, is still written under
    // the limit of FullDisk), open.
    QString OpenBook(const QString &AName)
    {
        const QString file = NewDataFile(AName, QStringLiteral("pw"));
        Sole()->Open(file, QStringLiteral("pw"));
        SetMarker(Sole()->Conn(), QStringLiteral("book"));
        AddPadding(Sole()->Conn(), 1600);
        return file;
    }

    // No whole copy of AFile can be written while it lives.
    static std::unique_ptr<TFileSizeLimit> FullDisk(const QString &AFile)
    {
        return std::make_unique<TFileSizeLimit>(QFileInfo(AFile).size() - 65536);
    }

    // The file lies in the clear, without an automatic backup.
    void ExpectLeftInTheClear(const QString &AFile)
    {
        EXPECT_EQ(TToBeOpenedVxDBFile(AFile).Version(), TToBeOpenedVxDBFile::vfFirebird);
        EXPECT_FALSE(QFileInfo::exists(TVxDBFileBackup::AutoBackupFileOf(AFile)));
    }

    TVxDBFileMgr FMgr{nullptr};
};

} // namespace

// Each command: what it leaves open, and what it tells.
TEST_F(VxDBFileMgrNotEncryptedTest, EachCommandTellsAndGoesOnOrStopsCleanly)
{
    const QString other = NewDataFile(QStringLiteral("Other.vktw"), QString());
    const QString backupOfOther = FBackupPath + QStringLiteral("Other.vktwbak");
    ASSERT_TRUE(TVxDBFileBackup::CopyDataFile(other, backupOfOther));
    const QString made = FHome + QStringLiteral("Made.vktw");
    const QString target = FBackupPath + QStringLiteral("Book.vktwbak");
    const QString copy = FHome + QStringLiteral("Copy.vktw");
    const QString mobile = FHome + QStringLiteral("Copy.qlnw");

    struct TCase
    {
        const char *Name;
        // Runs the command; its answer.
        std::function<bool(TBackupDialogs &)> Run;
        bool Done;
        // The file open afterwards: empty for none, "book" for the file
        // that could not be encrypted.
        QString Opened;
        // What the message adds, given the book's name.
        std::function<QString()> NotDone;
        // A file that must not exist afterwards.
        QString NotMade;
    };
    const TCase cases[] = {
        {"File > Close", [&](TBackupDialogs &) { return FMgr.CloseOpenedFile(false); }, false, QString(), nullptr,
         QString()},
        {"File > Open", [&](TBackupDialogs &) { return FMgr.Open(other); }, true, other, nullptr, QString()},
        {"File > New", [&](TBackupDialogs &) { return FMgr.New(made); }, true, made, nullptr, QString()},
        {"Backup", [&](TBackupDialogs &) { return FMgr.Backup(target); }, false, QStringLiteral("book"),
         [&] { return Format(TVxRSStore::Sole()->BackupNotMadeOfUnencryptedFileFmt(), {target}); }, target},
        {"Save As",
         [&](TBackupDialogs &ADialogs) {
             ADialogs.Files << copy;
             return FMgr.SaveAs();
         },
         false, QStringLiteral("book"),
         [&] { return Format(TVxRSStore::Sole()->SaveAsNotDoneOfUnencryptedFileFmt(), {copy}); }, copy},
        {"Save As a file of the mobile program",
         [&](TBackupDialogs &ADialogs) {
             ADialogs.Files << mobile;
             return FMgr.SaveAsQuelmarinPIMFile();
         },
         false, QStringLiteral("book"),
         [&] { return Format(TVxRSStore::Sole()->SaveAsNotDoneOfUnencryptedFileFmt(), {mobile}); }, mobile},
        {"Restore", [&](TBackupDialogs &) { return FMgr.Restore(backupOfOther) == rrSuccess; }, false,
         QStringLiteral("book"),
         [&] { return Format(TVxRSStore::Sole()->RestoreNotDoneOfUnencryptedFileFmt(), {backupOfOther}); },
         QString()},
    };
    int round = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString book = OpenBook(QStringLiteral("Book%1.vktw").arg(++round));
        TBackupDialogs dialogs;
        bool done = false;
        {
            const auto full = FullDisk(book);
            done = c.Run(dialogs);
        }
        EXPECT_EQ(done, c.Done);
        ExpectToldNotEncrypted(dialogs.Messages, book, c.NotDone ? c.NotDone() : QString());
        // The book lies in the clear without its automatic backup, open
        // again or not.
        ExpectLeftInTheClear(book);
        const QString opened = c.Opened == QLatin1String("book") ? book : c.Opened;
        EXPECT_EQ(Sole()->Active(), !opened.isEmpty());
        if (Sole()->Active()) {
            EXPECT_EQ(Sole()->FilePathName(), opened);
            if (opened == book) {
                EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));
                EXPECT_EQ(Sole()->Password(), QStringLiteral("pw"));
            }
            Sole()->Close(nullptr, true, false);
        }
        // Open again as it was, it is encrypted by its next close with room.
        if (opened == book)
            EXPECT_EQ(TToBeOpenedVxDBFile(book).Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
        if (!c.NotMade.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.NotMade));
    }
}

// A file left in the clear opens again -- asking for its password, as a
// file with a password in the clear does -- with its data, and its next
// close with room encrypts it and backs it up as usual.
TEST_F(VxDBFileMgrNotEncryptedTest, AFileLeftInTheClearOpensAgainAndIsEncryptedAtTheNextClose)
{
    const QString book = OpenBook(QStringLiteral("Book.vktw"));
    TBackupDialogs dialogs;
    {
        const auto full = FullDisk(book);
        EXPECT_FALSE(FMgr.CloseOpenedFile(false));
    }
    ExpectToldNotEncrypted(dialogs.Messages, book);
    ExpectLeftInTheClear(book);

    dialogs.Messages.clear();
    dialogs.Passwords << QStringLiteral("wrong") << QStringLiteral("pw");
    ASSERT_TRUE(FMgr.Open(book));
    EXPECT_EQ(dialogs.LoginPrompts.size(), 1);
    EXPECT_EQ(dialogs.RefusedPasswords, 1);
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(u'|').toStdString();
    EXPECT_EQ(Sole()->FilePathName(), book);
    EXPECT_EQ(MarkerOf(Sole()->Conn()), QStringLiteral("book"));

    EXPECT_FALSE(FMgr.CloseOpenedFile(false));
    EXPECT_TRUE(dialogs.Messages.isEmpty()) << dialogs.Messages.join(u'|').toStdString();
    EXPECT_EQ(TToBeOpenedVxDBFile(book).Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
    const QString autoBackup = TVxDBFileBackup::AutoBackupFileOf(book);
    ASSERT_TRUE(QFileInfo::exists(autoBackup));
    QFile a(book);
    QFile b(autoBackup);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.readAll() == b.readAll()) << "the automatic backup is the file as it is at rest";
}

// Connect to Server closes the local file, which may not be encrypted then:
// the user is told, and the server's file opens all the same.
TEST_F(VxDBFileMgrNotEncryptedTest, ConnectToServerGoesOnToTheServersFile)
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
    const QString book = OpenBook(QStringLiteral("Book.vktw"));
    TBackupDialogs dialogs;
    {
        const auto full = FullDisk(book);
        EXPECT_TRUE(FMgr.ConnectToServer(QStringLiteral("127.0.0.1"), shared, QStringLiteral("SYSDBA"),
                                         server.Password()));
    }
    ExpectToldNotEncrypted(dialogs.Messages, book);
    EXPECT_TRUE(Sole()->Active());
    EXPECT_TRUE(Sole()->NetworkMode());
    EXPECT_EQ(Sole()->FilePathName(), shared);
    Sole()->Close();
    ExpectLeftInTheClear(book);
}

} // namespace VxDBFileMgrNotEncryptedTests
