/*
 * Keeps a single instance per user with a QLockFile in the runtime folder, plus a QLocalServer on
 * which the lock holder listens. Existed makes the process-wide guard on its first call. The
 * process that takes the lock listens. A process that finds the lock taken connects, sends a
 * one-line "focus" or "quit" command and reports the instance as existing. The holder accepts only
 * peers of its own user, reads one newline-ended command and runs BringToFront or QuitNormally
 * from the event loop. FreeGuard deletes the guard, which closes the server and unlocks the file.
 */
#include "shell/app/UniqueAppInstance.h"

#include "foundation/files/FileUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "shell/app/KwApplication.h"
#include "shell/app/RestoreRequestEvent.h"
#include "ui/forms/ModalFormMonitor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
Q_LOGGING_CATEGORY(lcInstance, "qab.shell.instance")

TUniqueAppInstance *g_guard = nullptr;

const QByteArray CFocusCommand = QByteArrayLiteral("focus\n");
const QByteArray CQuitCommand = QByteArrayLiteral("quit\n");
constexpr int CMaxCommandLength = 16;
// Each accepted connection gets a single-shot timer that aborts it when no complete command has
// ended it within this time.
constexpr int CConnectionTimeout = 5000;  // an idle peer is dropped after it
constexpr int CSendDeadline = 5000;       // a second instance waits at most this long

QString RuntimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// The braces are dropped and the rest lower-cased: for example "{Ab-Cd}" becomes the prefix
// followed by "ab-cd".
QString BaseName(const QString &AUniqueAppStr)
{
    QString name = AUniqueAppStr;
    name.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return QStringLiteral("quelmarin-addressbook-") + name.toLower();
}

// A local socket's address holds a path of at most this many bytes.
constexpr int CMaxSocketPathLength = int(sizeof(sockaddr_un::sun_path)) - 1;

// QFile::encodeName gives the bytes the kernel receives; sun_path must also hold a terminating
// NUL, hence the one byte less.
bool FitsSocketAddress(const QString &APath)
{
    return QFile::encodeName(APath).size() <= CMaxSocketPathLength;
}

// The short socket name used where the full one does not fit.
QString ShortSocketName(const QString &AUniqueAppStr)
{
    QString name = AUniqueAppStr;
    name.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    // For example "{AB12CD34-...}" gives "qab-ab12cd34.socket": the first eight characters after
    // the brace.
    return QStringLiteral("qab-") + name.left(8).toLower() + QStringLiteral(".socket");
}

// Hidden counts as minimised, because a main window in the tray is not visible.
bool IsMinimized(const QWidget *AWindow)
{
    return AWindow->isMinimized() || !AWindow->isVisible();
}
} // namespace

QString TUniqueAppInstance::UniqueAppStr()
{
    return QStringLiteral("{4F0C8E27-9B1D-4A63-B5E2-7D93C1A0F5B8}");
}

QString TUniqueAppInstance::LockFileName(const QString &AUniqueAppStr)
{
    const QString folder = RuntimeFolder();
    // An empty runtime folder gives an empty name, and the constructor then runs without the
    // guard.
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + BaseName(AUniqueAppStr) + QStringLiteral(".lock");
}

QString TUniqueAppInstance::ServerName(const QString &AUniqueAppStr)
{
    const QString folder = RuntimeFolder();
    if (folder.isEmpty())
        return QString();
    const QString full = folder + QLatin1Char('/') + BaseName(AUniqueAppStr) + QStringLiteral(".socket");
    if (FitsSocketAddress(full))
        return full;
    // A deep runtime folder leaves no room for the full name: a short name
    // there, else in a folder of this user only under the temporary folder.
    // Every instance of the user works the path out the same way.
    const QString shortName = ShortSocketName(AUniqueAppStr);
    const QString inRuntime = folder + QLatin1Char('/') + shortName;
    if (FitsSocketAddress(inRuntime))
        return inRuntime;
    const QString ownFolder = QStringLiteral("/quelmarin-addressbook-") + QString::number(::geteuid())
                              + QStringLiteral(".run");
    for (const QString &base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        const QString path = base + ownFolder + QLatin1Char('/') + shortName;
        // The user-private folder is made only for a path that fits; the temporary folder is tried
        // first, then /tmp.
        if (FitsSocketAddress(path) && TFileUtils::MakeUserPrivateFolder(base + ownFolder))
            return path;
    }
    qCWarning(lcInstance, "No socket path of this user fits a local socket address");
    // The full name is returned anyway, so the holder and a second instance still work out the
    // same name.
    return full;
}

bool TUniqueAppInstance::Existed(const QString &AUniqueAppStr, bool ACheckOnly, bool AQuitApp)
{
    // Only the first call checks. Later calls answer false, whatever the first call found, until
    // FreeGuard.
    if (g_guard)
        return false;  // this process holds it already
    bool existed = false;
    // The guard is kept even when another instance was found, so FreeGuard frees it in either
    // case.
    g_guard = new TUniqueAppInstance(AUniqueAppStr, existed, ACheckOnly, AQuitApp);
    return existed;
}

TUniqueAppInstance *TUniqueAppInstance::Guard()
{
    return g_guard;
}

void TUniqueAppInstance::FreeGuard()
{
    delete g_guard;
    g_guard = nullptr;
}

TUniqueAppInstance::TUniqueAppInstance(const QString &AUniqueAppStr, bool &AExisted, bool ACheckOnly, bool AQuitApp)
    : FUniqueAppStr(AUniqueAppStr)
{
    AExisted = false;
    const QString lockName = LockFileName(AUniqueAppStr);
    if (lockName.isEmpty()) {
        qCWarning(lcInstance, "No runtime folder: the program runs without the single-instance guard");
        return;
    }
    auto lock = std::make_unique<QLockFile>(lockName);
    // Age alone never makes the lock stale.
    lock->setStaleLockTime(0);  // held as long as its process lives
    // A timeout of 0 tries once and returns at once.
    if (!lock->tryLock(0)) {
        // Only LockFailedError means another process holds the lock; any other error lets this
        // instance run unguarded with AExisted false.
        if (lock->error() != QLockFile::LockFailedError) {
            qCWarning(lcInstance, "The lock file %s cannot be made: the program runs unguarded", qUtf8Printable(lockName));
            return;
        }
        AExisted = true;
        if (!ACheckOnly)
            BroadcastFocusMessage(AQuitApp);
        return;
    }
    // A check-only run releases the lock when the local QLockFile is destroyed on return.
    if (ACheckOnly)
        return;  // only a test: the lock goes with this object
    FLock = std::move(lock);
    Listen();
}

TUniqueAppInstance::~TUniqueAppInstance()
{
    if (FServer)
        FServer->close();
    FServer.reset();
    if (FLock)
        FLock->unlock();
}

bool TUniqueAppInstance::Holding() const
{
    // True only while both halves are up: the lock is held and the server is listening.
    return FLock && FLock->isLocked() && FServer && FServer->isListening();
}

void TUniqueAppInstance::Listen()
{
    const QString name = ServerName(FUniqueAppStr);
    // The lock is ours: a socket left by a crashed instance is stale.
    QLocalServer::removeServer(name);
    FServer = std::make_unique<QLocalServer>();
    // UserAccessOption limits the socket file to this user; Accept also checks each peer's user
    // id.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(name)) {
        qCWarning(lcInstance, "Cannot listen on %s (%s): a second start will not find this instance",
                  qUtf8Printable(name), qUtf8Printable(FServer->errorString()));
        FServer.reset();
        return;
    }
    connect(FServer.get(), &QLocalServer::newConnection, this, &TUniqueAppInstance::Accept);
}

void TUniqueAppInstance::Accept()
{
    while (QLocalSocket *socket = FServer->nextPendingConnection()) {
        if (!SameUser(socket)) {
            qCWarning(lcInstance, "A connection of another user was refused");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Parented to the guard so it is freed with the guard if it never disconnects; a
        // disconnect frees it earlier through deleteLater.
        socket->setParent(this);
        auto *timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
        timeout->start(CConnectionTimeout);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Handle(socket); });
        // Data may have arrived before readyRead was connected, so it is handled now.
        if (socket->bytesAvailable() > 0)
            Handle(socket);
    }
}

void TUniqueAppInstance::Handle(QLocalSocket *ASocket)
{
    const qint64 available = ASocket->bytesAvailable();
    // At most 17 bytes are looked at without being consumed. With no newline among them, more than
    // 16 bytes waiting means no command can be meant and the peer is dropped; fewer means the rest
    // of the line may still come.
    const QByteArray pending = ASocket->peek(CMaxCommandLength + 1);
    const qsizetype end = pending.indexOf('\n');
    if (end < 0) {
        if (available > CMaxCommandLength)
            ASocket->abort();  // no command is that long
        return;
    }
    // The read includes the newline, so the comparison is with "focus\n" or "quit\n" exactly.
    const QByteArray command = ASocket->read(end + 1);
    ASocket->disconnectFromServer();
    // Deferred with a zero timer, so the window work runs from the event loop after this socket's
    // handling has returned.
    if (command == CFocusCommand)
        QTimer::singleShot(0, this, [] { BringToFront(); });
    else if (command == CQuitCommand)
        QTimer::singleShot(0, this, [] { QuitNormally(); });
    else
        qCWarning(lcInstance, "An unknown command was ignored");
}

bool TUniqueAppInstance::SameUser(QLocalSocket *ASocket)
{
    // SO_PEERCRED gives the credentials of the connecting process; when the call fails the peer
    // counts as another user and is refused.
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    const auto fd = static_cast<int>(ASocket->socketDescriptor());
    if (fd < 0 || getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

bool TUniqueAppInstance::BroadcastFocusMessage(bool AQuitApp)
{
    // The second instance shows no window of its own.
    TkwApplication::SetShowMainForm(false);
    const QString name = ServerName(FUniqueAppStr);
    // The first instance may still be starting: try again until it listens.
    QDeadlineTimer deadline(CSendDeadline);
    // Each attempt waits up to 500 ms to connect and then 100 ms more, so several attempts fit
    // before the 5-second deadline.
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(AQuitApp ? CQuitCommand : CFocusCommand);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(1000);
            // Reports whether the command was written within a second.
            return written;
        }
        QThread::msleep(100);
    }
    qCWarning(lcInstance, "The running instance did not answer");
    return false;
}

void TUniqueAppInstance::BringToFront()
{
    // Without a main window, every minimised top-level window is shown normally and the active one
    // is raised.
    QWidget *mainForm = TUIUtils::MainForm();
    if (!mainForm) {
        // No main window: the program's own windows come back.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window->isMinimized())
                window->showNormal();
        }
        if (QWidget *active = QApplication::activeWindow())
            TUIUtils::BringToFront(active);
        return;
    }
    if (IsMinimized(mainForm)) {
        // Sent synchronously: the main window may restore itself and set Handled; otherwise
        // ShowForm shows it.
        TRestoreRequestEvent request;
        QCoreApplication::sendEvent(mainForm, &request);
        if (!request.Handled)
            TUIUtils::ShowForm(mainForm);
    }
    TUIUtils::BringToFront(mainForm);
    // A current modal dialog is raised above the main window, so it stays the window the user
    // sees.
    if (TModalFormMonitor *monitor = TModalFormMonitor::Sole(false); monitor && monitor->HasCurrDialogWindow())
        monitor->BringCurrDialogWindowToFront();
}

void TUniqueAppInstance::QuitNormally()
{
    // The way the user closes the program: the main window's close asks the
    // open file and the editors; it ends the program when it closes.
    if (QWidget *mainForm = TUIUtils::MainForm()) {
        // The close may be refused (for example by the open file or an editor); the program then
        // keeps running.
        mainForm->close();
        return;
    }
    // Any window still visible after closeAllWindows refused to close, and the program keeps
    // running.
    QApplication::closeAllWindows();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows)
        if (window->isVisible())
            return;  // a window refused to close
    QCoreApplication::quit();
}
