// A conversion killed at any moment: a second program converts an encrypted
// file of the previous format through the driver, its dialog and the real
// converter, and is killed at random moments; each time the original is the
// same bytes, and the next start either opens the complete conversion or
// converts again, never a file that is empty or half made.
#include "calendar/events/EventsRegistration.h"
#include "calendar/tasks/TasksRegistration.h"
#include "converters/ConvertersLayer.h"
#include "datafile/services/AppParamInfo.h"
#include "datafile/dbfile/ConversionWorkFile.h"
#include "datafile/dbfile/DBFileUpgraderRegistry.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "records/RecordsLayer.h"
#include "tests/converters/Vx3FileTestSupport.h"
#include "tests/support/firebird/FirebirdTestSupport.h"
#include "tests/ui/datafilemgr/BackupRestoreTestSupport.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace ConversionInterruptionTests {

namespace {

using namespace Vx3FileTestSupport;

constexpr int CContacts = 40;
constexpr int CRounds = 30;


QByteArray DigestOf(const QString &AFile)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

int CountOf(TkwConnectionBase *AConn, const char *ATable)
{
    IDataSetSourcePtr rows = AConn->ExecuteReader(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(ATable));
    return rows->Fields()[0]->AsInteger();
}

// The real converters for the time of one test.
class TScopedConverters
{
public:
    TScopedConverters()
    {
        RegisterRecordsLayer();
        RegisterEvents();
        RegisterTasks();
        RegisterConvertersLayer();
    }
    ~TScopedConverters()
    {
        for (const int format : {2, 3, 5})
            TDBFileUpgraderRegistry::Register(format, nullptr);
    }
};

class ConversionInterruption : public BackupRestoreTest
{
protected:
    // The previous-format file with every kind of row and CContacts
    // contacts, encrypted at rest as the program leaves it.
    QString MakeOriginal()
    {
        const QString file = FHome + QStringLiteral("Book.vktx");
        EXPECT_TRUE(QFile::rename(EmptyPreviousFormatFile(), file));
        FillPreviousFormatFile(file, CContacts);
        TVxDBFileEncryptionFacade::Encrypt(file, CPassword, true);
        return file;
    }

    // Runs the conversion program and kills it after AKillAfterMs (it may
    // have ended by then); the milliseconds it ran.
    qint64 RunConversion(const QString &AFile, int AKillAfterMs, bool &AFinished)
    {
        QProcess child;
        child.setProcessEnvironment(TFirebirdTestSupport::EnvironmentToBeKilledIn());
        child.start(QStringLiteral(QAB_CONVERT_FILE_PROGRAM), {AFile, CPassword});
        EXPECT_TRUE(child.waitForStarted(30000));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(1000);
        EXPECT_EQ(child.readLine().trimmed(), QByteArray("ready"));
        QElapsedTimer timer;
        timer.start();
        AFinished = child.waitForFinished(AKillAfterMs);
        if (!AFinished) {
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            EXPECT_TRUE(child.waitForFinished(60000));
        } else {
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        }
        return timer.elapsed();
    }

    // What the next start does with the original on its command line: the
    // file it opens must be the whole conversion.
    void CheckNextStart(const QString &AOriginal, int ARound)
    {
        const QString converted = FHome + QStringLiteral("Book.vktw");
        const bool wasConverted = QFileInfo::exists(converted);
        TAppParamInfo::SetParameters({AOriginal});
        TBackupDialogs dialogs;
        for (int i = 0; i < 4; ++i)
            dialogs.Passwords << CPassword;
        {
            TVxDBFileMgr mgr(nullptr);
            ASSERT_TRUE(mgr.OpenLastFile(false))
                << "round " << ARound << ": " << dialogs.Messages.join(u'|').toStdString();
            TVxDBFileBase *sole = TVxDBFileBase::Sole();
            EXPECT_EQ(sole->FilePathName(), converted) << "round " << ARound;
            // Opened as it stood, or converted again.
            EXPECT_EQ(dialogs.UpgradeDialogs, wasConverted ? 0 : 1) << "round " << ARound;
            TkwConnectionBase *c = sole->Conn();
            EXPECT_EQ(CountOf(c, "T_Contact"), CContacts) << "round " << ARound;
            EXPECT_EQ(CountOf(c, "T_User"), 2) << "round " << ARound;
            EXPECT_EQ(CountOf(c, "T_InfoContact"), 1) << "round " << ARound;
            EXPECT_EQ(CountOf(c, "T_GlobalFileOptions"), 1) << "round " << ARound;
            EXPECT_EQ(sole->Password(), CPassword) << "round " << ARound;
            sole->Close(nullptr, false, false);
        }
        TAppParamInfo::SetParameters({});
        QFile::remove(converted);
    }
};

} // namespace

TEST_F(ConversionInterruption, AKilledConversionNeverLeavesAFileThatOpens)
{
    TScopedConverters converters;
    const QString original = MakeOriginal();
    const QByteArray digest = DigestOf(original);

    // One conversion to its end: how long one takes.
    bool finished = false;
    const qint64 whole = RunConversion(original, 600000, finished);
    ASSERT_TRUE(finished);
    EXPECT_EQ(DigestOf(original), digest);
    CheckNextStart(original, -1);

    QRandomGenerator random(20240612);
    const QString converted = FHome + QStringLiteral("Book.vktw");
    int completed = 0;
    int interrupted = 0;
    for (int round = 0; round < CRounds; ++round) {
        const int killAfter = random.bounded(static_cast<int>(whole * 6 / 5) + 1);
        RunConversion(original, killAfter, finished);
        ASSERT_EQ(DigestOf(original), digest) << "round " << round;
        // A complete conversion opens as it is. Without one, the next start
        // converts the original again: followed through to the open file
        // every few rounds (the next round's conversion does the same).
        if (QFileInfo::exists(converted)) {
            ++completed;
            CheckNextStart(original, round);
        } else if (interrupted++ % 4 == 0) {
            CheckNextStart(original, round);
        }
        ASSERT_EQ(DigestOf(original), digest) << "round " << round;
    }
    RecordProperty("CompletedBeforeTheKill", completed);
    RecordProperty("Interrupted", interrupted);

    // Beside the original only hidden working files of the last killed run
    // may stand; the next conversion of the file removes them.
    for (const QString &name : QDir(FHome).entryList(QDir::Files | QDir::Hidden)) {
        if (name == QStringLiteral("Book.vktx"))
            continue;
        EXPECT_TRUE(TConversionWorkFile::IsWorkingName(name)) << name.toStdString();
        EXPECT_TRUE(TConversionWorkFile::IsStale(name)) << name.toStdString();
    }
}

} // namespace ConversionInterruptionTests
