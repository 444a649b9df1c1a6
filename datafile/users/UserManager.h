#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// One user of the open data file as the user list shows it.
struct TVxUserInfo
{
    int Key = 0;           // the row key of T_User
    QString Username;
    QString FullName;
    bool Active = false;
    bool Connected = false; // attached to the database now
    bool Super = false;
};
using TVxUserInfoDynArray = QList<TVxUserInfo>;

// Keeps the users of a shared data file in step in three places: the row of
// T_User (full name, role, rights), the database server's account, and the
// server privileges of the account on this database. Everything runs on the
// open data file (TVxDBFileBase::Sole) and its connection's user
// administration. User names are in capitals.
//
// A server account is server-wide and may serve other files: removing a user
// removes his row and his privileges on this database, never the account.
// Passwords live on the server only; the row keeps none.
//
// Failures raise: a server account that cannot be made, a refused grant or
// revoke (rolled back, so the privileges stay as they were), a row that
// cannot be written. An account made by a save that fails later is removed
// again, so that no log-in is left without its row. Any name the server
// takes works: the statements naming a user are run one at a time with the
// name quoted, never cut apart at a character of the name.
class TUserManager
{
public:
    TUserManager() = delete;

    // Creates or finds the server account (setting APassword), grants the
    // privileges of the role and writes the row; the row's key.
    static int AddUser(const QString &AUsername, const QString &AFullName, const QString &APassword, bool AActive,
                       bool ASuper);
    // The same without touching the password; an account that is missing on
    // the server cannot be made without one (EkwDBException).
    static int ModifyUser(const QString &AUsername, const QString &AFullName, bool AActive, bool ASuper);
    // The server account's new password; for "SYSDBA" the shared options
    // keep it as the administrator's password too.
    static void ChangeUserPassword(const QString &AUsername, const QString &APassword);
    // Writes the rights value of the user's row and gives his server account
    // the grants that go with it: a user whose rights allow no change of
    // records (CanEditData clear) gets the read-only grants, which let him
    // read and write only his own options, view settings, reminders and
    // sticky-note desktop state; otherwise the grants of his role. Row and
    // grants change in one transaction. Add and Modify keep to what the row
    // holds as well.
    static void SetUserRights(int AKey, quint32 ARights);
    // Removes the user's sticky-note desktop rows and his row, then takes his
    // privileges on this database; the server account stays.
    static void DeleteUser(int AKey);

    // The user of the row; Key is the null ID when there is no such row.
    static TVxUserInfo GetUser(int AKey);
    // Every row of T_User.
    static TVxUserInfoDynArray GetUsers();

    // The database server has an account of that name.
    static bool ServerUserExists(const QString &AUsername);

    // Runs the statements one at a time, in order, in a transaction of their
    // own; a failure is rolled back and passed on.
    static void RunPrivilegesScript(const QStringList &AStatements);

private:
    // Finds or makes the server account and gives it the privileges of its
    // role, or the read-only ones when AMayEditRecords is false; true when
    // the account was made here. A failure after the account was made
    // removes it again.
    static bool SetServerUserAndPrivileges(const QString &AUsername, bool ASuper, bool AMayEditRecords,
                                           const QString &APassword, bool AChangePassword);
    // Takes the privileges of an account made by a save that then failed,
    // and removes the account; never raises.
    static void DropCreatedLogin(const QString &AUsername) noexcept;
    static int SaveUser(const QString &AUsername, const QString &AFullName, const QString &APassword,
                        bool AChangePassword, bool ASuper, bool AActive);
};
