#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// One account of the database server.
struct TDBUserInfo
{
    QString Username;
    QString FirstName;
    QString MiddleName;
    QString LastName;
};
using TDBUserInfoDynArray = QList<TDBUserInfo>;

// The database server's user administration, handed out by a connection.
class IDBUserManager
{
public:
    virtual ~IDBUserManager() = default;
    virtual void AddUser(const QString &AUserName, const QString &APassword, const QString &AFirstName,
                         const QString &AMiddleName, const QString &ALastName) = 0;
    virtual void ModifyUser(const QString &AUserName, const QString &AFirstName, const QString &AMiddleName,
                            const QString &ALastName) = 0;
    virtual void ChangePassword(const QString &AUserName, const QString &APassword) = 0;
    virtual void DeleteUser(const QString &AUserName) = 0;
    virtual TDBUserInfo GetUser(const QString &AUserName) = 0;
    virtual TDBUserInfoDynArray GetUsers() = 0;
    virtual bool UserExists(const QString &AUserName) = 0;
    virtual QStringList GetConnectedUsers() = 0;
};
using IDBUserManagerPtr = std::shared_ptr<IDBUserManager>;
