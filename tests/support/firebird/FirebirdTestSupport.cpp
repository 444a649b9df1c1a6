/*
 * Prepares the embedded Firebird engine for tests and manages their database files. PrepareEngine
 * sets the engine's lock and temporary folders once per process, and every other entry point calls
 * it first. New database names are numbered files under the test home, or the system temporary
 * folder when there is none. A schema script is built into a template database once, cached in the
 * build folder by the script's digest, and copied for each test. TFileHeldByAnotherProcess starts
 * the separate holding program and talks to it only through its standard streams.
 */
#include "tests/support/firebird/FirebirdTestSupport.h"

#include "platform/fibplus/FIBQuery.h"
#include "platform/fibplus/FIBScript.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {



// Shared by NewFileName and EnvironmentToBeKilledIn so that numbers never repeat within one
// process, for example test-1.fdb, then template-2.fdb.
std::atomic<int> g_counter{0};

} // namespace

void TFirebirdTestSupport::PrepareEngine()
{
    // Only the first call changes the environment; later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString base = TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir();
    const QString lock = base + QStringLiteral("/firebird-lock");
    const QString tmp = base + QStringLiteral("/firebird-tmp");
    QDir().mkpath(lock);
    QDir().mkpath(tmp);
    // Overwrite flag 1: values inherited from the parent process are replaced.
    setenv("FIREBIRD_LOCK", QFile::encodeName(lock).constData(), 1);
    setenv("FIREBIRD_TMP", QFile::encodeName(tmp).constData(), 1);
    unsetenv("ISC_USER");
    unsetenv("ISC_PASSWORD");
}

QString TFirebirdTestSupport::NewFileName(const QString &ABase)
{
    PrepareEngine();
    const QString base = TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir();
    QDir().mkpath(base + QStringLiteral("/databases"));
    return base + QStringLiteral("/databases/%1-%2.fdb").arg(ABase).arg(++g_counter);
}

QProcessEnvironment TFirebirdTestSupport::EnvironmentToBeKilledIn()
{
    PrepareEngine();
    const QString base = TTestEnvironment::HomeDir().isEmpty() ? QDir::tempPath() : TTestEnvironment::HomeDir();
    // A new numbered lock folder on each call, so two processes started from two calls never share
    // lock files.
    const QString lock = base + QStringLiteral("/firebird-lock-killed-%1").arg(++g_counter);
    QDir().mkpath(lock);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lock);
    return environment;
}

QString TFirebirdTestSupport::TemplateFile(const char *AScript)
{
    // Keyed by the pointer AScript, not its text, so the same script passed from two places is
    // looked up twice in-process; the digest-named cache file below still serves the second
    // lookup.
    static QHash<const char *, QString> files;
    QString &file = files[AScript];
    if (!file.isEmpty())
        return file;
    // Every test runs in a process of its own, so the prepared database is
    // kept in the build folder, named by its script's digest, and made only
    // by the first process that needs it (made under a private name, then
    // renamed into place, so no process copies a half-made file).
    const QString script = QString::fromUtf8(AScript);
    // The first 16 hex characters of the SHA-1 of the script's UTF-8 bytes name the cached file.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(script.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    const QString cacheDir = QStringLiteral(QAB_TEST_CACHE_DIR);
    QDir().mkpath(cacheDir);
    const QString cached = cacheDir + QStringLiteral("/template-") + digest + QStringLiteral(".fdb");
    if (QFileInfo::exists(cached)) {
        file = cached;
        return file;
    }
    const QString name = NewFileName(QStringLiteral("template"));
    TFIBDatabase database;
    database.SetDatabaseName(name);
    database.SetUserName(QStringLiteral("SYSDBA"));
    database.CreateDatabase();
    {
        TFIBTransaction transaction(&database);
        TFIBScript runner(&database, &transaction);
        runner.SetScript(script);
        runner.ExecuteScript();
    }
    database.Disconnect();
    // The pending name carries the process id, so two processes building the same template copy
    // into different files before renaming.
    const QString pending = cacheDir + QStringLiteral("/template-") + digest + QStringLiteral("-%1.part")
                                                                                   .arg(QCoreApplication::applicationPid());
    // std::rename replaces any file already at the cached name; if two processes race, the last
    // complete copy wins and both end up with a finished file.
    if (QFile::copy(name, pending) && std::rename(QFile::encodeName(pending).constData(),
                                                  QFile::encodeName(cached).constData()) == 0)
        file = cached;
    else
        file = name;  // the cache folder is not writable: this process keeps its own
    // After a successful rename the pending file is already gone; this removes a leftover copy
    // when the rename failed.
    QFile::remove(pending);
    return file;
}

QString TFirebirdTestSupport::CopyOfTemplate(const char *AScript)
{
    const QString source = TemplateFile(AScript);
    const QString target = NewFileName(QStringLiteral("test"));
    if (!QFile::copy(source, target))
        throw Exception(QStringLiteral("Cannot copy the test database to %1").arg(target));
    // QFile::copy carries over the source's permissions, so owner read and write are set to make
    // the copy writable.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

std::unique_ptr<TFIBDatabase> TFirebirdTestSupport::Connect(const QString &AFile)
{
    auto database = std::make_unique<TFIBDatabase>();
    database->SetDatabaseName(AFile);
    database->SetUserName(QStringLiteral("SYSDBA"));
    database->Connect();
    return database;
}


// Waits up to 30 s for the program to start, then up to 120 s for its first output line, polling
// in 1 s steps. It holds only if that line is exactly ready; otherwise the error text gets the
// program's standard error and the program is released.
TFileHeldByAnotherProcess::TFileHeldByAnotherProcess(const QString &AFile, const QString &AStatement)
    : FProcess(std::make_unique<QProcess>())
{
    TFirebirdTestSupport::PrepareEngine();
    QStringList arguments{AFile};
    if (!AStatement.isEmpty())
        arguments.append(AStatement);
    FProcess->start(QStringLiteral(QAB_HOLD_DATABASE_PROGRAM), arguments);
    if (!FProcess->waitForStarted(30000)) {
        FErrorText = QStringLiteral("The holding program did not start.");
        return;
    }
    // Generous: the engine may take a while to start in a busy test run.
    QElapsedTimer waited;
    waited.start();
    while (!FProcess->canReadLine() && FProcess->state() == QProcess::Running && waited.elapsed() < 120000)
        FProcess->waitForReadyRead(1000);
    FHolding = FProcess->canReadLine() && FProcess->readLine().trimmed() == "ready";
    if (!FHolding) {
        FErrorText = QStringLiteral("The holding program did not open the file: ")
                     + QString::fromLocal8Bit(FProcess->readAllStandardError());
        Release();
    }
}

TFileHeldByAnotherProcess::~TFileHeldByAnotherProcess()
{
    Release();
}

// Closing standard input ends the holding program's read loop, so it disconnects and exits. If it
// has not exited after 60 s it is killed. Calling Release again, or after a failed start, returns
// at once.
void TFileHeldByAnotherProcess::Release()
{
    FHolding = false;
    if (FProcess->state() == QProcess::NotRunning)
        return;
    FProcess->closeWriteChannel();
    if (!FProcess->waitForFinished(60000)) {
        FProcess->kill();
        FProcess->waitForFinished(60000);
    }
}
