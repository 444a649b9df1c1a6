/*
 * Runs a Firebird server process of its own for tests. Start checks that the installed programs
 * exist and makes a fresh numbered root folder under the test home, with links to the installed
 * plugins, intl folder and messages. It then picks a free loopback port, writes the server and
 * alias configuration and a security script, and runs isql to create the security database with
 * SYSDBA. Next it starts the server with an environment aimed at that root and waits until the
 * port accepts a connection. Stop asks the process to end and kills it only if it lingers; Kill
 * ends it at once; the destructor calls Stop.
 */
#include "tests/support/firebird/FirebirdTestServer.h"

#include "tests/support/firebird/FirebirdTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString InstallDir = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString ServerProgram = QStringLiteral("/usr/sbin/firebird");
const QString IsqlProgram = QStringLiteral("/usr/bin/isql-fb");

// Binding to port 0 lets the kernel choose a free port, and getsockname reads back which one it
// chose. The function returns 0 when the socket cannot be made or bound.
int UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Truncates any earlier content; false when the file cannot be opened or the write fails.
bool WriteText(const QString &AFile, const QString &AText)
{
    QFile file(AFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(AText.toUtf8()) >= 0;
}

} // namespace

TFirebirdTestServer::TFirebirdTestServer() = default;

TFirebirdTestServer::~TFirebirdTestServer()
{
    Stop();
}

// FIREBIRD points the server and isql at the root, where the written firebird.conf and
// databases.conf are read. Lock and temporary files share the root's lock folder. ISC_USER and
// ISC_PASSWORD are dropped so that credentials in the caller's environment are not used as
// defaults.
static QProcessEnvironment ServerEnvironment(const QString &ARoot)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), ARoot);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), ARoot + QStringLiteral("/lock"));
    environment.insert(QStringLiteral("FIREBIRD_TMP"), ARoot + QStringLiteral("/lock"));
    environment.remove(QStringLiteral("ISC_USER"));
    environment.remove(QStringLiteral("ISC_PASSWORD"));
    return environment;
}

bool TFirebirdTestServer::Start()
{
    // A second Start on a running server keeps the one already running.
    if (Running())
        return true;
    if (!QFile::exists(ServerProgram) || !QFile::exists(IsqlProgram) || !QFile::exists(InstallDir + QStringLiteral("/plugins"))) {
        FErrorText = QStringLiteral("Firebird server program not installed");
        return false;
    }
    TFirebirdTestSupport::PrepareEngine();
    // The counter makes each Start in this process use its own root folder, for example fbserver1
    // and then fbserver2.
    static int serial = 0;
    FRoot = TTestEnvironment::HomeDir() + QStringLiteral("/fbserver%1").arg(++serial);
    QDir().mkpath(FRoot + QStringLiteral("/lock"));
    for (const char *name : {"plugins", "intl", "firebird.msg"})
        QFile::link(InstallDir + QLatin1Char('/') + QLatin1String(name), FRoot + QLatin1Char('/') + QLatin1String(name));
    // The port must be known before firebird.conf is written, because the configuration names it.
    FPort = UnusedPort();
    const QString security = FRoot + QStringLiteral("/security3.fdb");
    WriteText(FRoot + QStringLiteral("/firebird.conf"),
              QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nAuthServer = Srp\n"
                             "UserManager = Srp\nIpcName = qabtest%2\nSecurityDatabase = %3\n")
                  .arg(FPort)
                  .arg(QCoreApplication::applicationPid())
                  .arg(security)
                  + (FWireCrypt ? QString() : QStringLiteral("WireCrypt = Disabled\n")));
    WriteText(FRoot + QStringLiteral("/databases.conf"), QStringLiteral("security.db = %1\n").arg(security));
    WriteText(FRoot + QStringLiteral("/security.sql"),
              QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n"
                             "CREATE OR ALTER USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\nCOMMIT;\n")
                  .arg(security, FPassword));
    // The security database is judged made only if its file exists afterwards; a timeout or a
    // missing file both end Start with isql's error output.
    QProcess isql;
    isql.setProcessEnvironment(ServerEnvironment(FRoot));
    isql.start(IsqlProgram, {QStringLiteral("-q"), QStringLiteral("-i"), FRoot + QStringLiteral("/security.sql")});
    if (!isql.waitForFinished(30000) || !QFile::exists(security)) {
        FErrorText = QStringLiteral("Security database not made: ") + QString::fromUtf8(isql.readAllStandardError());
        return false;
    }
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessEnvironment(ServerEnvironment(FRoot));
    // Merged channels let readAll below also collect what the server wrote to standard error when
    // it fails to start.
    FProcess->setProcessChannelMode(QProcess::MergedChannels);
    FProcess->start(ServerProgram, {});
    if (!FProcess->waitForStarted(10000) || !WaitForPort(10000)) {
        FErrorText = QStringLiteral("Server did not start: ") + QString::fromUtf8(FProcess->readAll());
        // Kill rather than Stop: a server that never opened its port gets no chance to shut down
        // cleanly.
        Kill();
        return false;
    }
    return true;
}

bool TFirebirdTestServer::WaitForPort(int AMilliseconds) const
{
    // The loop polls every 50 ms, so a 10000 ms budget allows up to 200 connection attempts.
    for (int waited = 0; waited < AMilliseconds; waited += 50) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(FPort));
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        ::close(fd);
        if (ok)
            return true;
        // If the server process has already exited, the port will never open, so the wait stops at
        // once.
        if (FProcess && FProcess->state() == QProcess::NotRunning)
            return false;
        QThread::msleep(50);
    }
    return false;
}

void TFirebirdTestServer::Stop()
{
    if (!FProcess)
        return;
    // terminate first so the server can shut down cleanly; if it is still running after 5 s, kill
    // it.
    if (FProcess->state() != QProcess::NotRunning) {
        FProcess->terminate();
        if (!FProcess->waitForFinished(5000)) {
            FProcess->kill();
            FProcess->waitForFinished(5000);
        }
    }
    // Resetting the pointer makes Running false and turns later Stop or Kill calls into no-ops.
    FProcess.reset();
}

void TFirebirdTestServer::Kill()
{
    if (!FProcess)
        return;
    if (FProcess->state() != QProcess::NotRunning) {
        FProcess->kill();
        FProcess->waitForFinished(5000);
    }
    FProcess.reset();
}

bool TFirebirdTestServer::Running() const
{
    return FProcess && FProcess->state() != QProcess::NotRunning;
}

int TFirebirdTestServer::FreePort()
{
    return UnusedPort();
}

QString TFirebirdTestServer::DataSource(const QString &APath) const
{
    // Before Start, FPort is 0 and so is the port in this string.
    return QStringLiteral("127.0.0.1/%1:%2").arg(FPort).arg(APath);
}
