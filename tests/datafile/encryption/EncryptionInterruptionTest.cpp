#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/Vx5FirebirdDBFile.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBTransaction.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace EncryptionInterruptionTests {

namespace {

const QString CPassword = QStringLiteral("pw");
constexpr int CRows = 3000;

// A data file with a password and CRows rows of its own, in a folder of its own.
QString MakeDataFile()
{
    RegisterTestCalendars();
    const QString made = NewCurrentFormatFile(QStringLiteral("interrupted"), CPassword);
    const QString folder = TTestEnvironment::HomeDir() + QStringLiteral("/interrupted");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/Book.vktw");
    EXPECT_TRUE(QFile::rename(made, file));
    auto database = TFirebirdTestSupport::Connect(file);
    TFIBTransaction transaction(database.get());
    transaction.StartTransaction();
    TFIBQuery query(database.get(), &transaction);
    query.SetSQL(QStringLiteral("CREATE TABLE T_KeptRows (C_ID INTEGER NOT NULL PRIMARY KEY, C_Text VARCHAR(200))"));
    query.ExecQuery();
    transaction.Commit();
    transaction.StartTransaction();
    query.SetSQL(QStringLiteral("INSERT INTO T_KeptRows VALUES (:ID, :TEXT)"));
    for (int key = 1; key <= CRows; ++key) {
        query.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        query.ParamByName(QStringLiteral("TEXT")).SetAsString(QStringLiteral("row %1 ").arg(key).repeated(12));
        query.ExecQuery();
    }
    transaction.Commit();
    return file;
}

// What opening the file finds: its rows, after the inspection and decryption
// that come before every open; -1 when it cannot be opened.
int RowsFoundOnOpen(const QString &AFile, QString &AState)
{
    {
        TToBeOpenedVxDBFile inspected(AFile);
        AState = inspected.IsEncryptedFile() ? QStringLiteral("encrypted") : QStringLiteral("plain");
        if (inspected.RequireRepair() || inspected.Version() < TToBeOpenedVxDBFile::vfFirebird)
            return -1;
        if (inspected.IsEncryptedFile() && !inspected.IsValidPassword(CPassword))
            return -1;
    }
    try {
        TVxDBFileEncryptionFacade::Decrypt(AFile, CPassword);
        TVx5FirebirdDBFile file;
        file.Open(AFile, CPassword);
        IDataSetSourcePtr rows = file.Conn()->ExecuteReader(
            QStringLiteral("SELECT COUNT(*) AS N, COUNT(DISTINCT C_Text) AS T FROM T_KeptRows"));
        const int count = rows->FieldByName(u"N")->AsInteger();
        const int texts = rows->FieldByName(u"T")->AsInteger();
        file.Close(nullptr, false, false);
        return count == texts ? count : -1;
    } catch (const std::exception &e) {
        AState += QStringLiteral(": ") + QString::fromUtf8(e.what());
        return -1;
    }
}

} // namespace

// A program encrypting and decrypting the file is killed at many points; each
// time the file opens through the normal open path with every row.
TEST(EncryptionInterruption, AKilledEncryptionNeverLosesTheFile)
{
    const QString file = MakeDataFile();
    QRandomGenerator random(20240611);
    int encrypted = 0;
    for (int round = 0; round < 30; ++round) {
        QProcess child;
        child.setProcessEnvironment(TFirebirdTestSupport::EnvironmentToBeKilledIn());
        child.start(QStringLiteral(QAB_CRYPT_FILE_PROGRAM), {file, CPassword});
        ASSERT_TRUE(child.waitForStarted(30000));
        while (!child.canReadLine() && child.state() == QProcess::Running)
            child.waitForReadyRead(1000);
        ASSERT_EQ(child.readLine().trimmed(), QByteArray("ready"));
        QThread::msleep(random.bounded(5, 200));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        QString state;
        ASSERT_EQ(RowsFoundOnOpen(file, state), CRows) << "round " << round << ", " << state.toStdString();
        encrypted += state == QStringLiteral("encrypted");
    }
    RecordProperty("FoundEncrypted", encrypted);
    // The data file keeps its name. A kill while the new copy is being written
    // may leave that unfinished copy under a temporary name beside it; it is
    // never taken for the data file.
    const QStringList left = QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.contains(QStringLiteral("Book.vktw"))) << left.join(u' ').toStdString();
    for (const QString &name : left)
        EXPECT_TRUE(name == QStringLiteral("Book.vktw") || name.startsWith(QStringLiteral("Book.vktw."))
                    || name.startsWith(QStringLiteral(".Book.vktw.new-")))
            << name.toStdString();
}

} // namespace EncryptionInterruptionTests
