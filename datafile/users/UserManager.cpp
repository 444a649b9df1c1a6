/*
 * For each user of the open data file three things are kept in step: the server login, the grants
 * it holds on the file, and the user's T_User row. Every operation first reaches the open file's
 * connection and its server user manager, throwing when either is missing. SaveUser and
 * ChangeUserPassword make or update the login and its grants first and write the row afterwards;
 * when that later step fails, a login made in the same call is dropped again. Grants are revoked
 * before they are given, and SYSDBA receives none.
 */
#include "datafile/users/UserManager.h"

#include "datafile/users/User.h"
#include "datafile/users/UserGateway.h"
#include "datafile/users/UserRightsRecord.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/schema/VxDBFileSQLProvider.h"
#include "foundation/options/QMOptions.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/DBUserManager.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"

namespace {

TVxDBFileBase &OpenFile()
{
    // Sole(false) makes no file object; with no file, or one that is not open, every caller gets
    // EInvalidOperation.
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || !file->Active())
        throw EInvalidOperation(QStringLiteral("No data file is open."));
    return *file;
}

TkwConnectionBase &Conn()
{
    return *OpenFile().Conn();
}

IDBUserManagerPtr ServerUsers()
{
    IDBUserManagerPtr users = Conn().UserManager();
    if (!users)
        throw EkwDBException(QStringLiteral("The data file has no server users."));
    return users;
}

QString NormalName(const QString &AUsername)
{
    // Example: " guest " becomes "GUEST", the form under which names are compared and stored.
    return AUsername.trimmed().toUpper();
}

// The rights value of a row allows changing records. A value that is no
// valid rights value stands for the default of the role, which does.
bool RightsAllowEditing(quint32 ARights)
{
    // An invalid value counts as allowing edits, because it stands for the role's default.
    return !TUserRightsRecord::IsValidUserRightsValue(ARights) || TUserRightsRecord(ARights).CanEditData();
}

// The user's row allows him to change records; a user without a row is new
// and starts with the default rights of his role.
bool UserMayEditRecords(const QString &AUsername)
{
    const int id = TUserGateway::GetUserIDByName(AUsername);
    // An unknown name gives true, so a new user is given edit grants.
    return id == NullID || RightsAllowEditing(TDomainObject::New<TUser>(id)->Rights());
}

// The grants of a role, or of a user of either role who may change no record.
QStringList GrantStatements(const QString &AUsername, bool ASuper, bool AMayEditRecords)
{
    // Without record editing the read-only grants are used whatever the role.
    if (!AMayEditRecords)
        return TVxDBFileSQLProvider::GetGrantPrivilegesToReadOnlyUsersStatements(AUsername);
    return ASuper ? TVxDBFileSQLProvider::GetGrantPrivilegesToSuperUsersStatements(AUsername)
                  : TVxDBFileSQLProvider::GetGrantPrivilegesToStandardUsersStatements(AUsername);
}

} // namespace

bool TUserManager::ServerUserExists(const QString &AUsername)
{
    return ServerUsers()->UserExists(NormalName(AUsername));
}

namespace {

QStringList ConnectedUsers()
{
    QStringList names;
    // Names are upper-cased so they match C_Name, which is compared upper-cased as well.
    for (const QString &name : ServerUsers()->GetConnectedUsers())
        names.append(name.toUpper());
    return names;
}

const QString UserManagerInfoColumns = QStringLiteral("C_ID, C_Name, C_FullName, C_Active, C_Super");

// The users of the rows, in their order.
TVxUserInfoDynArray UserManagerReadInfos(const IDataSetSourcePtr &ARows)
{
    const QStringList connected = ConnectedUsers();
    TVxUserInfoDynArray result;
    // A null result set gives an empty list.
    for (; ARows && !ARows->Eof(); ARows->Next()) {
        TVxUserInfo info;
        info.Key = ARows->FieldByName(u"C_ID")->AsInteger();
        info.Username = ARows->FieldByName(u"C_Name")->AsString();
        info.FullName = ARows->FieldByName(u"C_FullName")->AsString();
        info.Active = ARows->FieldByName(u"C_Active")->AsBoolean();
        info.Super = ARows->FieldByName(u"C_Super")->AsBoolean();
        info.Connected = connected.contains(info.Username.toUpper());
        result.append(info);
    }
    return result;
}

} // namespace

void TUserManager::RunPrivilegesScript(const QStringList &AStatements)
{
    TkwConnectionBase &conn = Conn();
    conn.BeginTrans();
    try {
        for (const QString &statement : AStatements)
            conn.ExecuteNonQuery(statement);
        conn.CommitTrans();
    } catch (...) {
        // The rollback is only attempted while a transaction is still open; the original exception
        // is rethrown either way.
        if (conn.InTransaction())
            conn.RollbackTrans();
        throw;
    }
}

bool TUserManager::SetServerUserAndPrivileges(const QString &AUsername, bool ASuper, bool AMayEditRecords,
                                              const QString &APassword, bool AChangePassword)
{
    const IDBUserManagerPtr users = ServerUsers();
    bool created = false;
    // SYSDBA counts as existing even when UserExists says otherwise, so it is never created here.
    if (users->UserExists(AUsername) || TUser::IsSYSDBA(AUsername)) {
        if (AChangePassword)
            users->ChangePassword(AUsername, APassword);
    } else {
        // A new login needs a password; ModifyUser passes an empty one, so modifying a user who
        // has no login throws here.
        if (APassword.isEmpty())
            throw EkwDBException(Format(TVxRSStore::Sole()->CannotCreateUserFmt(), {AUsername}));
        users->AddUser(AUsername, APassword, QString(), QString(), QString());
        created = true;
    }
    // The administrator owns the database: nothing to take or give.
    if (TUser::IsSYSDBA(AUsername))
        return created;
    try {
        // Revoking first makes the grants match the role exactly: a user moved from super to
        // standard loses the super grants instead of keeping both sets.
        RunPrivilegesScript(TVxDBFileSQLProvider::GetRevokePrivilegesStatements(AUsername) +
                            GrantStatements(AUsername, ASuper, AMayEditRecords));
    } catch (...) {
        // Only a login made by this call is dropped; an existing one keeps its changed password.
        if (created)
            DropCreatedLogin(AUsername);
        throw;
    }
    return created;
}

void TUserManager::DropCreatedLogin(const QString &AUsername) noexcept
{
    // Runs while a failure is on its way to the caller: each step on its
    // own, none of them may replace that failure.
    try {
        // Grants are revoked before the login is deleted; each step swallows its own failure.
        RunPrivilegesScript(TVxDBFileSQLProvider::GetRevokePrivilegesStatements(AUsername));
    } catch (...) {
    }
    try {
        ServerUsers()->DeleteUser(AUsername);
    } catch (...) {
    }
}

int TUserManager::SaveUser(const QString &AUsername, const QString &AFullName, const QString &APassword,
                           bool AChangePassword, bool ASuper, bool AActive)
{
    const QString name = NormalName(AUsername);
    // Login and grants come first: if the server refuses, no row is written. UserMayEditRecords
    // reads an existing row's rights, so a user whose rights forbid editing keeps read-only grants
    // across saves.
    const bool created = SetServerUserAndPrivileges(name, ASuper, UserMayEditRecords(name), APassword,
                                                    AChangePassword);
    try {
        const int id = TUserGateway::GetUserIDByName(name);
        std::unique_ptr<TUser> user = TDomainObject::New<TUser>(id);
        // An unknown name gives a new object, which gets the normalised name and its role's
        // default rights.
        if (id == NullID) {
            user->SetName(name);
            // A new user starts with the default rights of his role.
            user->SetRights(TUserRightsRecord::DefaultRights(TUser::IsSYSDBA(name), ASuper));
        }
        // The server keeps the password; the row, readable by every user, keeps
        // none (an older file's value is dropped).
        user->ClearStoredPassword();
        user->SetFullName(AFullName);
        user->SetActive(AActive);
        user->SetSuper(ASuper);
        // Every save resets these flags: not read-only, folders editable, label types editable
        // only by super users.
        user->SetReadOnly(false);
        user->SetCanEditFolder(true);
        user->SetCanEditLabelType(ASuper);
        user->Save();
        // The key of the saved row, also for a row just inserted.
        return user->GetKey();
    } catch (...) {
        // A log-in made for this user without his row would let nobody in.
        if (created)
            DropCreatedLogin(name);
        throw;
    }
}

int TUserManager::AddUser(const QString &AUsername, const QString &AFullName, const QString &APassword, bool AActive,
                          bool ASuper)
{
    // A new password is always set, or required when the login must be made.
    return SaveUser(AUsername, AFullName, APassword, true, ASuper, AActive);
}

int TUserManager::ModifyUser(const QString &AUsername, const QString &AFullName, bool AActive, bool ASuper)
{
    // An empty password with no change: an existing login keeps its password.
    return SaveUser(AUsername, AFullName, QString(), false, ASuper, AActive);
}

void TUserManager::ChangeUserPassword(const QString &AUsername, const QString &APassword)
{
    const QString name = NormalName(AUsername);
    // The role comes from the row: a name without a row counts as a standard user.
    const bool created =
        SetServerUserAndPrivileges(name, TUserGateway::IsSuperUser(name), UserMayEditRecords(name), APassword, true);
    try {
        // The administrator's new password is also written to the options.
        if (TUser::IsSYSDBA(name))
            TQMOptions::Sole()->SetSYSDBAPassword(APassword);
        const int id = TUserGateway::GetUserIDByName(name);
        // With no row only the login changes.
        if (id == NullID)
            return;
        std::unique_ptr<TUser> user = TDomainObject::New<TUser>(id);
        // The row is saved only when there is an old password to clear.
        if (!user->StoredPassword().isEmpty()) {
            user->ClearStoredPassword();
            user->Save();
        }
    } catch (...) {
        if (created)
            DropCreatedLogin(name);
        throw;
    }
}

void TUserManager::SetUserRights(int AKey, quint32 ARights)
{
    std::unique_ptr<TUser> user = TDomainObject::New<TUser>(AKey);
    // An unknown key throws before anything changes.
    if (user->IsNew())
        throw EkwDBException(Format(TVxRSStore::Sole()->UserKeyNotFoundFmt(), {AKey}));
    const QString name = user->GetName();
    // The row and the grants change together or not at all.
    TkwConnectionBase &conn = Conn();
    conn.BeginTrans();
    try {
        // The new value also chooses the grants: rights that forbid editing give read-only grants,
        // and an invalid value counts as the role's default.
        user->SetRights(ARights);
        user->Save();
        // SYSDBA and users without a login get no grant changes; only their row is saved.
        if (!TUser::IsSYSDBA(name) && ServerUsers()->UserExists(name))
            RunPrivilegesScript(TVxDBFileSQLProvider::GetRevokePrivilegesStatements(name) +
                                GrantStatements(name, user->Super(), RightsAllowEditing(ARights)));
        conn.CommitTrans();
    } catch (...) {
        if (conn.InTransaction())
            conn.RollbackTrans();
        throw;
    }
}

void TUserManager::DeleteUser(int AKey)
{
    // The sticky notes of the key are removed first, even when no user row has that key.
    RunPrivilegesScript({Format(QStringLiteral("DELETE FROM T_UserStickyNote WHERE C_UserID=%d"), {AKey})});
    std::unique_ptr<TUser> user = TDomainObject::New<TUser>(AKey);
    if (user->IsNew())
        return;
    const QString name = user->GetName();
    user->Delete();
    // The server login is kept; only its grants on this file are revoked.
    if (!TUser::IsSYSDBA(name) && ServerUsers()->UserExists(name))
        RunPrivilegesScript(TVxDBFileSQLProvider::GetRevokePrivilegesStatements(name));
}

TVxUserInfo TUserManager::GetUser(int AKey)
{
    // Reads the one row through the same column list and connected-user check as GetUsers.
    const TVxUserInfoDynArray users = UserManagerReadInfos(TUserGateway::FindUser(AKey, dstReader, UserManagerInfoColumns));
    if (!users.isEmpty())
        return users.first();
    TVxUserInfo none;
    // No row of that key: an info whose key is the null ID.
    none.Key = NullID;
    return none;
}

TVxUserInfoDynArray TUserManager::GetUsers()
{
    return UserManagerReadInfos(TUserGateway::FindAllUsers(dstReader, UserManagerInfoColumns));
}
