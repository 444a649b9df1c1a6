/*
 * Turns QtKeychain read, write and delete jobs into blocking calls that give up after a timeout.
 * Every call first checks availability. That check covers the process-wide setting and being on
 * the application's main thread. Once per process, it also checks whether a session bus is
 * configured and the Secret Service name is owned or activatable on it. Each operation then
 * creates a job, runs it through a nested event loop in RunJob and turns the shared result into a
 * bool.
 */
#include "foundation/crypto/SecretStore.h"

#include "platform/core/PlatformSettings.h"

#include <qt6keychain/keychain.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <memory>

namespace {

// Each query to the bus daemon waits at most one second, and a keychain job at most five.
constexpr int BusTimeoutMs = 1000;
constexpr int JobTimeoutMs = 5000;
const QString SecretServiceName = QStringLiteral("org.freedesktop.secrets");

bool OnMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no main thread, and the call counts as off it.
    return app && QThread::currentThread() == app->thread();
}

// A session bus only where the environment names one or the runtime folder
// holds its socket: the bus library is never left to start one itself.
bool SessionBusConfigured()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Only the socket named "bus" in the runtime folder counts.
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QDBusMessage CallBus(const QDBusConnection &ABus, const QString &AMethod, const QVariantList &AArguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), AMethod);
    message.setArguments(AArguments);
    // The call blocks; an error or a timeout comes back as an error message, which the callers
    // detect by checking the reply type.
    return ABus.call(message, QDBus::Block, BusTimeoutMs);
}

bool SecretServiceOnBus()
{
    if (!SessionBusConfigured())
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage owner = CallBus(bus, QStringLiteral("NameHasOwner"), {SecretServiceName});
    // A running owner settles it at once. Otherwise the service counts as present when the bus can
    // start it on demand.
    if (owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty()
        && owner.arguments().constFirst().toBool())
        return true;
    const QDBusMessage activatable = CallBus(bus, QStringLiteral("ListActivatableNames"), {});
    return activatable.type() == QDBusMessage::ReplyMessage && !activatable.arguments().isEmpty()
           && activatable.arguments().constFirst().toStringList().contains(SecretServiceName);
}

// Finished tells a timeout apart from a failure, and Text is set only by a successful read.
struct TJobResult
{
    bool Finished = false;
    bool Ok = false;
    QKeychain::Error Error = QKeychain::NoError;
    QString Text;
};

// Starts the job and waits for it. The job deletes itself when it ends, also
// after the wait gave up; its result is shared with the handler so that a
// late end touches nothing of the caller.
std::shared_ptr<TJobResult> RunJob(QKeychain::Job *AJob)
{
    auto result = std::make_shared<TJobResult>();
    AJob->setAutoDelete(true);
    // No fallback store outside the secret service is used when the service is missing.
    AJob->setInsecureFallback(false);
    // The job is the handler's context object, and the result is captured by shared pointer, so a
    // job that ends after RunJob returned still writes into a live result.
    QObject::connect(AJob, &QKeychain::Job::finished, AJob, [result](QKeychain::Job *AFinished) {
        result->Finished = true;
        result->Error = AFinished->error();
        result->Ok = result->Error == QKeychain::NoError;
        if (auto *read = dynamic_cast<QKeychain::ReadPasswordJob *>(AFinished); read && result->Ok)
            result->Text = read->textData();
    });
    QEventLoop loop;
    QObject::connect(AJob, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The timer is tied to the loop, so it is dropped with the loop and cannot quit a later one.
    QTimer::singleShot(JobTimeoutMs, &loop, &QEventLoop::quit);
    AJob->start();
    // A job that already finished inside start would never quit a loop started afterwards, and the
    // wait would last the full timeout, so exec is skipped. User input is excluded while waiting.
    if (!result->Finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace

bool TSecretStore::Available()
{
    if (!TPlatformSettings::Instance().UseSecretService() || !OnMainThread())
        return false;
    // Only the bus query is cached; the setting and the thread are checked on every call.
    static const bool onBus = SecretServiceOnBus();
    return onBus;
}

bool TSecretStore::Read(const QString &AService, const QString &AKey, QString &APassword)
{
    if (!Available())
        return false;
    auto *job = new QKeychain::ReadPasswordJob(AService);
    job->setKey(AKey);
    const std::shared_ptr<TJobResult> result = RunJob(job);
    // On a timeout or an error, APassword is left untouched.
    if (!result->Finished || !result->Ok)
        return false;
    APassword = result->Text;
    return true;
}

bool TSecretStore::Write(const QString &AService, const QString &AKey, const QString &APassword)
{
    if (!Available())
        return false;
    auto *job = new QKeychain::WritePasswordJob(AService);
    job->setKey(AKey);
    job->setTextData(APassword);
    const std::shared_ptr<TJobResult> result = RunJob(job);
    return result->Finished && result->Ok;
}

bool TSecretStore::Remove(const QString &AService, const QString &AKey)
{
    if (!Available())
        return false;
    auto *job = new QKeychain::DeletePasswordJob(AService);
    job->setKey(AKey);
    const std::shared_ptr<TJobResult> result = RunJob(job);
    // A missing entry counts as removed, since none is stored afterwards.
    return result->Finished && (result->Ok || result->Error == QKeychain::EntryNotFound);
}
