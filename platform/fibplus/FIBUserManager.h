#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TFIBDatabase;

struct TFIBUserInfo
{
    QString UserName;
    QString FirstName;
    QString MiddleName;
    QString LastName;
};

// The server's users, through the SQL user statements (CREATE, ALTER, DROP
// USER and the SEC$USERS table) on a connection of a user with the rights
// for it. Each operation runs in a transaction of its own that it commits.
// User names are stored upper-case, as unquoted names are; any character is
// allowed in names and passwords.
class TFIBUserManager : public TObject
{
public:
    explicit TFIBUserManager(TFIBDatabase *ADatabase);

    void AddUser(const QString &AUserName, const QString &APassword, const QString &AFirstName,
                 const QString &AMiddleName, const QString &ALastName);
    // The password stays.
    void ModifyUser(const QString &AUserName, const QString &AFirstName, const QString &AMiddleName,
                    const QString &ALastName);
    // For the connection's own user, the database's Password follows.
    void ChangePassword(const QString &AUserName, const QString &APassword);
    void DeleteUser(const QString &AUserName);
    // All four texts empty when there is no such user.
    TFIBUserInfo GetUser(const QString &AUserName);
    QList<TFIBUserInfo> GetUsers();
    bool UserExists(const QString &AUserName);
    // The users attached to the database now, each once.
    QStringList GetConnectedUsers();

private:
    void Run(const QString &ASQL);
    QList<TFIBUserInfo> Select(const QString &AUserName, bool AOne);

    TFIBDatabase *FDatabase;
};
