#pragma once

#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DBUserManager.h"

#include <functional>
#include <memory>

class TFIBDatabase;

// A user administration request that did not finish in time; it was
// cancelled on the server.
class EkwDBUserAdminTimeout : public EkwDBException
{
public:
    explicit EkwDBUserAdminTimeout(int AMilliseconds);
};

// The accounts of the database server of a Firebird connection, administered
// over the connection itself (the SQL user statements and the server's user
// table), so the connection's user needs the administrator's rights for
// anything but reading its own entry. User names are upper case wherever
// they are stored, compared, sent or returned; passwords are sent to the
// server and nowhere else.
//
// Each request runs on an attachment of its own to the connection's database
// (same user and password), made for the request and closed after it, in a
// transaction of its own, and must finish within RequestTimeout(): a request
// still running then is cancelled on the server and raises
// EkwDBUserAdminTimeout. A cancel that reaches the server only after the
// request ended thus finds its attachment gone and never touches the
// connection's own work. The server's own errors (no rights, an unknown or
// existing user, a lost connection) reach the caller unchanged.
class TFirebirdUserManager : public IDBUserManager
{
public:
    // ADatabase is not owned and must outlive the manager.
    explicit TFirebirdUserManager(TFIBDatabase *ADatabase);
    ~TFirebirdUserManager() override;
    TFirebirdUserManager(const TFirebirdUserManager &) = delete;
    TFirebirdUserManager &operator=(const TFirebirdUserManager &) = delete;

    void AddUser(const QString &AUserName, const QString &APassword, const QString &AFirstName,
                 const QString &AMiddleName, const QString &ALastName) override;
    // The password stays.
    void ModifyUser(const QString &AUserName, const QString &AFirstName, const QString &AMiddleName,
                    const QString &ALastName) override;
    // For the connection's own user, the connection's password follows, so
    // that it connects again with the new one.
    void ChangePassword(const QString &AUserName, const QString &APassword) override;
    void DeleteUser(const QString &AUserName) override;
    // All four texts empty when there is no such user.
    TDBUserInfo GetUser(const QString &AUserName) override;
    // Ordered by user name.
    TDBUserInfoDynArray GetUsers() override;
    bool UserExists(const QString &AUserName) override;
    // The users attached to the database now, each once (the server shows a
    // user without administrator's rights only its own attachments).
    QStringList GetConnectedUsers() override;

    // The time a request may take, 10 000 ms unless set; 0 or less restores
    // the default.
    static void SetRequestTimeout(int AMilliseconds);
    static int RequestTimeout();

    // The form user names take: trimmed, upper case.
    static QString NormalUserName(const QString &AUserName);

    // Runs ARequest, work on the request's own attachment (ADatabase, made
    // like the connection's and closed afterwards), under the time limit:
    // when it is still running then, the server cancels it and
    // EkwDBUserAdminTimeout is raised; otherwise ARequest's own error, if any,
    // reaches the caller. Every operation above runs this way.
    void RunRequest(const std::function<void(TFIBDatabase *ADatabase)> &ARequest);

private:
    // A new attachment to the connection's database as its user.
    std::unique_ptr<TFIBDatabase> ConnectRequestDatabase() const;

    TFIBDatabase *FDatabase;
};
