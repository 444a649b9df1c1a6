/*
 * Checks the automatic backup of data files and the copying of data files, closed and open. Each
 * test gets a numbered backup folder, set as the options' auto-backup path, and a numbered data
 * folder holding one data file. Closed writes database-like bytes into that file for each
 * simulated close, so AutoBackup can run after each one and the generations in the backup folder
 * can be compared with what was written. The last test copies a database through its open
 * connection while a second thread keeps inserting rows, then opens the copy and counts them.
 */
#include "datafile/connection/KwFIBConnection.h"
#include "datafile/dbfile/VxDBFileBackup.h"
#include "foundation/options/Options.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/datafile/encryption/EncryptionTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileBackupTests {

using namespace EncryptionTestSupport;

namespace {

class VxDBFileBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counts SetUp calls over the whole run, so each test of this run gets folders with a
        // number of its own, and its file counts are not swollen by backups from earlier tests.
        static int folders = 0;
        FFolder = TTestEnvironment::HomeDir() + QStringLiteral("/autobackup-%1/").arg(++folders);
        QDir().mkpath(FFolder);
        // AutoBackup is expected to put its generations here, under the names that Backup()
        // builds.
        TOptions::Sole()->SetAutoBackupPath(FFolder);
        FDataFolder = TTestEnvironment::HomeDir() + QStringLiteral("/data-%1/").arg(folders);
        QDir().mkpath(FDataFolder);
        // The base name has a dot of its own, so Backup() expects the suffix to go just before the
        // last dot: 'My.Book' + suffix + '.vktw'.
        FFile = FDataFolder + QStringLiteral("My.Book.vktw");
    }

    // The data file as it is after its close number ARound.
    QByteArray Closed(int ARound)
    {
        // Makes 3 * 4096 = 12288 bytes in 4096-byte pages, with ARound passed on so that the bytes
        // of different rounds can be told apart when the generations are compared.
        const QByteArray bytes = FirebirdLikeBytes(3 * 4096, 4096, quint32(ARound));
        QFile file(FFile);
        // Truncate keeps a shorter write from leaving the tail of an earlier round behind.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return bytes;
    }
    // An empty suffix gives the newest generation, '-old' the one before it and '-old-2' the
    // oldest kept; for example, Backup("-old") gives FFolder + 'My.Book-old.vktw'.
    QString Backup(const QString &ASuffix = QString()) const
    {
        return FFolder + QStringLiteral("My.Book") + ASuffix + QStringLiteral(".vktw");
    }

    QString FFolder;
    QString FDataFolder;
    QString FFile;
};

} // namespace

// After four close-and-backup rounds, the newest copy holds round 4, '-old' holds round 3,
// '-old-2' holds round 2, and round 1 is gone, which leaves exactly three files.
TEST_F(VxDBFileBackupTest, ThreeGenerationsTheFourthDropsTheOldest)
{
    QList<QByteArray> closes;
    for (int round = 1; round <= 4; ++round) {
        closes << Closed(round);
        TVxDBFileBackup::AutoBackup(FFile);
    }
    EXPECT_EQ(ReadFile(Backup()), closes[3]);
    EXPECT_EQ(ReadFile(Backup(QStringLiteral("-old"))), closes[2]);
    EXPECT_EQ(ReadFile(Backup(QStringLiteral("-old-2"))), closes[1]);
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // OlderGeneration appends '-old-N' to a name that has no extension; the dot in the folder
    // 'b.c' must not be taken for one.
    EXPECT_EQ(TVxDBFileBackup::OlderGeneration(QStringLiteral("/a/b.c/Book"), 2), QStringLiteral("/a/b.c/Book-old-2"));
}

// A copy that is not a data file (the file was damaged) moves no generation.
TEST_F(VxDBFileBackupTest, ABadCopyKeepsTheGenerations)
{
    const QByteArray first = Closed(1);
    TVxDBFileBackup::AutoBackup(FFile);
    const QByteArray second = Closed(2);
    TVxDBFileBackup::AutoBackup(FFile);
    QFile damaged(FFile);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 5000 random bytes, seed 7, that no data-file check accepts.
    damaged.write(RandomBytes(5000, 7));
    damaged.close();
    // If the generations had moved, 'second' would now be in '-old' and '-old-2' would exist; the
    // checks below catch both.
    TVxDBFileBackup::AutoBackup(FFile);
    EXPECT_EQ(ReadFile(Backup()), second);
    EXPECT_EQ(ReadFile(Backup(QStringLiteral("-old"))), first);
    EXPECT_FALSE(QFileInfo::exists(Backup(QStringLiteral("-old-2"))));
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // A missing file is no backup either.
    TVxDBFileBackup::AutoBackup(FDataFolder + QStringLiteral("missing.vktw"));
    // Still two files: the missing source neither added a generation nor removed one.
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(VxDBFileBackupTest, AFileInTheBackupFolderIsNotBackedUpOverItself)
{
    Closed(1);
    const QString inFolder = FFolder + QStringLiteral("Inside.vktw");
    // The source already lies in the backup folder, and its newest backup would carry the same
    // name there; afterward the folder must hold only the file itself.
    ASSERT_TRUE(QFile::copy(FFile, inFolder));
    TVxDBFileBackup::AutoBackup(inFolder);
    EXPECT_EQ(QDir(FFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Inside.vktw")});
}

// A byte copy keeps an encrypted file encrypted and its last-write time.
TEST_F(VxDBFileBackupTest, CopyOfAClosedFile)
{
    // The database-like bytes are wrapped with the legacy encryption under 'pw'; the copy must
    // equal these encrypted bytes.
    const QByteArray bytes = LegacyEncrypted(FirebirdLikeBytes(3 * 4096, 4096), QStringLiteral("pw"), false);
    const QString source = WriteFile(QStringLiteral("source"), bytes);
    const QString target = FDataFolder + QStringLiteral("copy.vktwbak");
    QString error;
    ASSERT_TRUE(TVxDBFileBackup::CopyDataFile(source, target, &error)) << error.toStdString();
    EXPECT_EQ(ReadFile(target), bytes);
    // The copy also takes the source's last-write time.
    EXPECT_EQ(QFileInfo(target).lastModified(), QFileInfo(source).lastModified());
    // A missing source returns false with an error text, and the copy already at the target stays
    // unchanged.
    EXPECT_FALSE(TVxDBFileBackup::CopyDataFile(source + QStringLiteral(".missing"), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFile(target), bytes);
}

// The consistent copy of a database that another attachment keeps writing
// holds every row committed before it, and is a data file of its own.
TEST_F(VxDBFileBackupTest, CopyOfAnOpenDatabaseBeingWritten)
{
    // The primary key on T_Rows makes every key inserted by either connection distinct, so
    // counting ranges of keys counts rows.
    const QString file = TFirebirdTestSupport::CopyOfTemplate(
        "CREATE TABLE T_Common (C_ID INTEGER);\nCREATE TABLE T_Rows (C_ID INTEGER NOT NULL PRIMARY KEY);\n");
    TkwFIBConnection conn;
    conn.Open(file, QString(), QString(), false);
    conn.BeginTrans();
    for (int key = 1; key <= 100; ++key)
        conn.ExecuteNonQuery(QStringLiteral("INSERT INTO T_Rows VALUES (%1)").arg(key));
    // Keys 1 to 100 are committed before the writer starts, so the copy must hold all 100 of them.
    conn.CommitTrans();

    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    // The writer uses an attachment of its own and commits each row in its own transaction, from
    // key 1000 upward, until stop is set; written counts the commits.
    std::thread writer([&] {
        auto database = TFirebirdTestSupport::Connect(file);
        for (int key = 1000; !stop; ++key) {
            TFIBTransaction transaction(database.get());
            transaction.SetMode(TFIBTransactionMode::tmReadWrite);
            transaction.StartTransaction();
            TFIBQuery query(database.get(), &transaction);
            query.SetSQL(QStringLiteral("INSERT INTO T_Rows VALUES (%1)").arg(key));
            query.ExecQuery();
            transaction.Commit();
            ++written;
        }
    });
    // Waits for at least ten committed writer rows, so the copy starts while writes go on and must
    // contain at least those ten.
    while (written < 10)
        std::this_thread::yield();
    const QString target = FDataFolder + QStringLiteral("live.vktw");
    // The copy is taken through conn, which is still open while the writer keeps committing.
    TVxDBFileBackup::CopyOpenDatabase(&conn, target);
    stop = true;
    writer.join();
    conn.Close();

    EXPECT_TRUE(TVxDBFileBackup::IsDataFileCopy(target));
    // Neither the group nor others may read the copy.
    EXPECT_EQ(QFileInfo(target).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    auto copy = TFirebirdTestSupport::Connect(target);
    TFIBTransaction transaction(copy.get());
    transaction.StartTransaction();
    TFIBQuery query(copy.get(), &transaction);
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_Rows WHERE C_ID <= 100"));
    query.ExecQuery();
    EXPECT_EQ(query.FieldValue(0).toInt(), 100);
    query.Close();
    query.SetSQL(QStringLiteral("SELECT COUNT(*) FROM T_Rows WHERE C_ID >= 1000"));
    query.ExecQuery();
    // The writer rows found in the copy are at least the ten committed before the copy began and
    // at most the number committed by the time the writer stopped.
    EXPECT_GE(query.FieldValue(0).toInt(), 10);
    EXPECT_LE(query.FieldValue(0).toInt(), written.load());
}

} // namespace VxDBFileBackupTests
