/*
 * Runs every user administration call through RunRequest. RunRequest makes a fresh attachment with
 * the connection's settings and starts a watchdog thread that cancels the attachment's running
 * request once the timeout passes. It runs the request and holds back any exception, stops the
 * watchdog and disconnects, and only then rethrows. A cancellation error becomes
 * EkwDBUserAdminTimeout. Each public operation first normalizes the user name. The timeout is one
 * process-wide static shared by all managers.
 */
#include "datafile/connection/FirebirdUserManager.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBDatabase.h"
#include "platform/fibplus/FIBError.h"
#include "platform/fibplus/FIBUserManager.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

constexpr int DefaultRequestTimeout = 10000;
// isc_cancelled: the request was cancelled.
constexpr qint64 CancelledCode = 335544794;

int &RequestTimeoutValue()
{
    // A function-local static, so every manager in the process reads and writes the same value
    // without any locking.
    static int value = DefaultRequestTimeout;
    return value;
}

// Cancels the attachment's running request when the time is up before Stop.
class TRequestWatchdog
{
public:
    TRequestWatchdog(Firebird::IAttachment *AAttachment, int AMilliseconds)
    {
        // With no attachment no thread starts, so Stop finds nothing to join and reports false.
        if (!AAttachment)
            return;
        FThread = std::thread([this, AAttachment, AMilliseconds] {
            std::unique_lock<std::mutex> lock(FMutex);
            // The predicate makes the wait return true as soon as Stop has set FDone, even after a
            // spurious wakeup; only a real timeout goes on to cancel.
            if (FCondition.wait_for(lock, std::chrono::milliseconds(AMilliseconds), [this] { return FDone; }))
                return;
            // FFired is set under the lock, and the lock is released before cancelOperation so
            // that Stop is not held on the mutex while the cancel call runs.
            FFired = true;
            lock.unlock();
            TFIBStatus status;
            AAttachment->cancelOperation(status.Get(), fb_cancel_raise);
        });
    }

    ~TRequestWatchdog() { Stop(); }

    TRequestWatchdog(const TRequestWatchdog &) = delete;
    TRequestWatchdog &operator=(const TRequestWatchdog &) = delete;

    // Ends the watch; true when the request was cancelled.
    bool Stop()
    {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FDone = true;
        }
        FCondition.notify_all();
        // Joining makes sure any cancel has finished before the attachment is disconnected. A
        // second Stop from the destructor finds the thread already joined and returns the stored
        // FFired.
        if (FThread.joinable())
            FThread.join();
        return FFired;
    }

private:
    std::mutex FMutex;
    std::condition_variable FCondition;
    bool FDone = false;
    bool FFired = false;
    std::thread FThread;
};

TDBUserInfo ToUserInfo(const TFIBUserInfo &AInfo)
{
    return {TFirebirdUserManager::NormalUserName(AInfo.UserName), AInfo.FirstName, AInfo.MiddleName, AInfo.LastName};
}

} // namespace

// The limit is shown in seconds, e.g. 10000 ms as "10" and 1500 ms as "1.5".
EkwDBUserAdminTimeout::EkwDBUserAdminTimeout(int AMilliseconds)
    : EkwDBException(
          Format(TVxRSStore::Sole()->UserAdministrationTimeoutFmt(), {QString::number(AMilliseconds / 1000.0)}))
{
}

TFirebirdUserManager::TFirebirdUserManager(TFIBDatabase *ADatabase) : FDatabase(ADatabase)
{
}

TFirebirdUserManager::~TFirebirdUserManager() = default;

void TFirebirdUserManager::SetRequestTimeout(int AMilliseconds)
{
    // For example 0 or -5 both store 10000.
    RequestTimeoutValue() = AMilliseconds > 0 ? AMilliseconds : DefaultRequestTimeout;
}

int TFirebirdUserManager::RequestTimeout()
{
    return RequestTimeoutValue();
}

QString TFirebirdUserManager::NormalUserName(const QString &AUserName)
{
    return AUserName.trimmed().toUpper();
}

std::unique_ptr<TFIBDatabase> TFirebirdUserManager::ConnectRequestDatabase() const
{
    if (!FDatabase || !FDatabase->Connected())
        throw EFIBComponentError(QStringLiteral("Database not connected"));
    // A separate attachment keeps the request and any cancel off the connection's own attachment.
    // Connect errors, such as a wrong password, reach the caller before any watchdog exists.
    auto database = std::make_unique<TFIBDatabase>();
    database->SetDatabaseName(FDatabase->DatabaseName());
    database->SetUserName(FDatabase->UserName());
    database->SetPassword(FDatabase->Password());
    database->SetCharSet(FDatabase->CharSet());
    database->SetRoleName(FDatabase->RoleName());
    database->SetConnectTimeout(FDatabase->ConnectTimeout());
    database->Connect();
    return database;
}

void TFirebirdUserManager::RunRequest(const std::function<void(TFIBDatabase *ADatabase)> &ARequest)
{
    std::unique_ptr<TFIBDatabase> database = ConnectRequestDatabase();
    const int timeout = RequestTimeout();
    std::exception_ptr error;
    bool cancelled = false;
    {
        // The watchdog lives in this block, so its thread has ended before Disconnect below.
        TRequestWatchdog watchdog(database->Attachment(), timeout);
        try {
            ARequest(database.get());
        } catch (...) {
            error = std::current_exception();
        }
        // Stopped only after the request ends, so `cancelled` tells whether the cancel fired
        // during it.
        cancelled = watchdog.Stop();
    }
    // Whatever a late cancel would still hit goes with this attachment.
    database->Disconnect();
    // Only an engine error carrying the cancelled code turns into the timeout. Any other error,
    // even one raised after a cancel, falls through unchanged to the rethrow below.
    if (cancelled && error) {
        try {
            std::rethrow_exception(error);
        } catch (const EFIBError &e) {
            if (e.HasGDSCode(CancelledCode))
                throw EkwDBUserAdminTimeout(timeout);
        } catch (...) {
        }
    }
    if (error)
        std::rethrow_exception(error);
}

void TFirebirdUserManager::AddUser(const QString &AUserName, const QString &APassword, const QString &AFirstName,
                                   const QString &AMiddleName, const QString &ALastName)
{
    const QString name = NormalUserName(AUserName);
    RunRequest([&](TFIBDatabase *ADatabase) {
        // The lambda's references stay valid because RunRequest calls it before returning.
        TFIBUserManager(ADatabase).AddUser(name, APassword, AFirstName, AMiddleName, ALastName);
    });
}

void TFirebirdUserManager::ModifyUser(const QString &AUserName, const QString &AFirstName,
                                      const QString &AMiddleName, const QString &ALastName)
{
    const QString name = NormalUserName(AUserName);
    RunRequest([&](TFIBDatabase *ADatabase) {
        TFIBUserManager(ADatabase).ModifyUser(name, AFirstName, AMiddleName, ALastName);
    });
}

void TFirebirdUserManager::ChangePassword(const QString &AUserName, const QString &APassword)
{
    const QString name = NormalUserName(AUserName);
    RunRequest([&](TFIBDatabase *ADatabase) { TFIBUserManager(ADatabase).ChangePassword(name, APassword); });
    // The connection connects again with the new password.
    if (name == NormalUserName(FDatabase->UserName()))
        FDatabase->SetPassword(APassword);
}

void TFirebirdUserManager::DeleteUser(const QString &AUserName)
{
    const QString name = NormalUserName(AUserName);
    RunRequest([&](TFIBDatabase *ADatabase) { TFIBUserManager(ADatabase).DeleteUser(name); });
}

TDBUserInfo TFirebirdUserManager::GetUser(const QString &AUserName)
{
    const QString name = NormalUserName(AUserName);
    // A blank name returns the empty info without contacting the server.
    if (name.isEmpty())
        return {};
    TFIBUserInfo info;
    RunRequest([&](TFIBDatabase *ADatabase) { info = TFIBUserManager(ADatabase).GetUser(name); });
    // An info whose name differs from the one asked, including the empty info for a missing user,
    // counts as no such user.
    if (NormalUserName(info.UserName) != name)
        return {};
    return ToUserInfo(info);
}

TDBUserInfoDynArray TFirebirdUserManager::GetUsers()
{
    QList<TFIBUserInfo> users;
    RunRequest([&](TFIBDatabase *ADatabase) { users = TFIBUserManager(ADatabase).GetUsers(); });
    TDBUserInfoDynArray result;
    result.reserve(users.size());
    for (const TFIBUserInfo &user : users)
        result.append(ToUserInfo(user));
    return result;
}

bool TFirebirdUserManager::UserExists(const QString &AUserName)
{
    // Relies on GetUser giving an empty user name for any user it does not find.
    return !GetUser(AUserName).Username.isEmpty();
}

QStringList TFirebirdUserManager::GetConnectedUsers()
{
    QStringList users;
    RunRequest([&](TFIBDatabase *ADatabase) { users = TFIBUserManager(ADatabase).GetConnectedUsers(); });
    QStringList result;
    for (const QString &user : users) {
        const QString name = NormalUserName(user);
        // For example "alice" and " ALICE " from two attachments yield a single "ALICE"; blank
        // names are dropped.
        if (!name.isEmpty() && !result.contains(name))
            result.append(name);
    }
    return result;
}
