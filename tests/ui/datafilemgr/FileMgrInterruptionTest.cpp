#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "datafile/dbfile/VxDBFileLeftovers.h"
#include "foundation/files/FileUtils.h"
#include "foundation/options/RecentFilesList.h"
#include "tests/support/firebird/FirebirdTestSupport.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace FileMgrInterruptionTests {

namespace {

constexpr int CRounds = 30;

// The data file, its backup folders and recent-files entry, and a temporary
// folder of the test's own, which the program it starts uses too (the common
// one is shared with other test programs).
class FileMgrInterruptionTest : public BackupRestoreTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        FHadTemp = qEnvironmentVariableIsSet("TMPDIR");
        FOldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(FTemp.path()));
        BackupRestoreTest::SetUp();
    }
    void TearDown() override
    {
        TRecentFilesList none;
        TOptions::Sole()->SaveRecentFiles(none);
        TOptions::Sole()->Save();
        BackupRestoreTest::TearDown();
        if (FHadTemp)
            qputenv("TMPDIR", FOldTemp);
        else
            qunsetenv("TMPDIR");
    }

    // The file heads the recent files; the options go to the options file,
    // where the program started next reads them.
    void MakeRecent(const QString &AFile)
    {
        TRecentFilesList recent;
        recent.Add(AFile);
        TOptions::Sole()->SaveRecentFiles(recent);
        TOptions::Sole()->Save();
    }

    // Starts the program with AArguments, kills it at a random moment after
    // it said "ready" and waits for its end.
    void RunAndKill(const QStringList &AArguments, int ALongestWaitMs)
    {
        QProcess child;
        child.setProcessEnvironment(TFirebirdTestSupport::EnvironmentToBeKilledIn());
        child.start(QStringLiteral(QAB_FILE_MGR_PROGRAM), AArguments);
        ASSERT_TRUE(child.waitForStarted(30000));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(1000);
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready")) << child.readAllStandardError().toStdString();
        QThread::msleep(FRandom.bounded(5, ALongestWaitMs));
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    // The files in the private temporary folder and the hidden files beside
    // the data file and in the automatic-backup folder.
    QStringList Copies(const QString &AFile) const
    {
        QStringList copies;
        const QString temp = TFileUtils::GetTempPath();
        for (const QString &name : QDir(temp).entryList(QDir::Files | QDir::Hidden))
            copies << temp + name;
        for (const QString &folder : {QFileInfo(AFile).path(), FAutoBackupPath})
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                if (name.startsWith(u'.'))
                    copies << QDir(folder).filePath(name);
        return copies;
    }

    // The marker of the data file as the next open finds it, after the
    // inspection and decryption that come before every open; empty when it
    // does not open with APassword.
    static QString MarkerOnOpen(const QString &AFile, const QString &APassword, QString &AState)
    {
        {
            const TToBeOpenedVxDBFile inspected(AFile);
            AState = inspected.IsEncryptedFile() ? QStringLiteral("encrypted") : QStringLiteral("plain");
            if (inspected.RequireRepair() || (inspected.IsEncryptedFile() && !inspected.IsValidPassword(APassword)))
                return QString();
        }
        try {
            TVxDBFileEncryptionFacade::Decrypt(AFile, APassword);
            TVx5FirebirdDBFile file;
            file.Open(AFile, APassword);
            const QString marker = MarkerOf(file.Conn());
            file.Close(nullptr, false, false);
            return marker;
        } catch (const std::exception &e) {
            AState += QStringLiteral(": ") + QString::fromUtf8(e.what());
            return QString();
        }
    }

    QRandomGenerator FRandom{20250214};

private:
    QTemporaryDir FTemp;
    bool FHadTemp = false;
    QByteArray FOldTemp;
};

} // namespace

// A program opening and closing a file with a password is killed at many
// points. The next start removes whatever copy the kill left (the encrypted
// original kept beside the file while it is decrypted and opened, the copies
// of the automatic backup); the file opens each time with its data.
TEST_F(FileMgrInterruptionTest, AKilledOpenLeavesNoCopyOnceTheProgramStartsAgain)
{
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QStringLiteral("pw"));
    TVxDBFileBase::Sole()->Open(file, QStringLiteral("pw"));
    SetMarker(TVxDBFileBase::Sole()->Conn(), QStringLiteral("kept"));
    TVxDBFileBase::Sole()->Close();
    MakeRecent(file);

    int roundsWithCopies = 0;
    for (int round = 0; round < CRounds; ++round) {
        RunAndKill({QStringLiteral("open"), file, QStringLiteral("pw")}, 400);
        roundsWithCopies += !Copies(file).isEmpty();

        TVxDBFileLeftovers::RemoveAtStartUp();
        const QStringList left = Copies(file);
        EXPECT_TRUE(left.isEmpty()) << "round " << round << ": " << left.join(u' ').toStdString();
        QString state;
        ASSERT_EQ(MarkerOnOpen(file, QStringLiteral("pw"), state), QStringLiteral("kept"))
            << "round " << round << ", " << state.toStdString();
        TVxDBFileEncryptionFacade::Encrypt(file, QStringLiteral("pw"), false);
    }
    RecordProperty("RoundsWithCopies", roundsWithCopies);
}

// A program restoring, over and over, a backup taken before the password was
// changed is killed at many points. Each time the file opens with the
// password it has now, with its own data or the backup's, and once the
// program starts again no copy of the backup (decrypted for the restore) is
// left in the temporary folder or anywhere else. The backup stays as it was.
TEST_F(FileMgrInterruptionTest, AKilledRestoreLeavesTheFileWithItsPasswordAndNoCopy)
{
    const QString file = NewDataFile(QStringLiteral("Book.vktw"), QStringLiteral("before"));
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    sole->Open(file, QStringLiteral("before"));
    SetMarker(sole->Conn(), QStringLiteral("backup"));
    sole->Close();
    const QString backup = FBackupPath + QStringLiteral("Book.vktwbak");
    ASSERT_TRUE(QFile::copy(file, backup));
    QFile backupFile(backup);
    ASSERT_TRUE(backupFile.open(QIODevice::ReadOnly));
    const QByteArray backupBytes = backupFile.readAll();
    backupFile.close();
    TVxDBFileEncryptionFacade::Decrypt(file, QStringLiteral("before"));
    sole->Open(file, QStringLiteral("before"));
    sole->ChangePassword(QStringLiteral("before"), QStringLiteral("after"));
    SetMarker(sole->Conn(), QStringLiteral("current"));
    sole->Close();
    MakeRecent(file);

    int restored = 0;
    int roundsWithCopies = 0;
    for (int round = 0; round < CRounds; ++round) {
        RunAndKill({QStringLiteral("restore"), file, QStringLiteral("after"), backup, QStringLiteral("before")}, 1500);
        roundsWithCopies += !Copies(file).isEmpty();

        TVxDBFileLeftovers::RemoveAtStartUp();
        const QStringList left = Copies(file);
        EXPECT_TRUE(left.isEmpty()) << "round " << round << ": " << left.join(u' ').toStdString();
        QString state;
        const QString marker = MarkerOnOpen(file, QStringLiteral("after"), state);
        ASSERT_TRUE(marker == QStringLiteral("current") || marker == QStringLiteral("backup"))
            << "round " << round << ", " << state.toStdString();
        restored += marker == QStringLiteral("backup");
    }
    RecordProperty("Restored", restored);
    RecordProperty("RoundsWithCopies", roundsWithCopies);
    ASSERT_TRUE(backupFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(backupFile.readAll(), backupBytes);
}

} // namespace FileMgrInterruptionTests
