#pragma once

#include "datafile/passwords/VxSerializedPasswords.h"
#include "datafile/VxUtils.h"

#include <array>

// The passwords of the diary, notes and password-manager modules of a data
// file, kept as SHA-1 digests (a module password can be checked, not read
// back) under the module kinds as keys; and the digest each module was last
// unlocked with in this program run.
//
// A set that could not be read (a damaged column, or one written under
// another file password) keeps every module locked, and the file password
// opens each of them: the user is never locked out, and can then set a new
// module password. A set that was never written leaves every module open.
class TVxModulePasswords : public TVxSerializedPasswords
{
public:
    using TVxSerializedPasswords::TVxSerializedPasswords;

    // With a stored digest: whether APassword's digest equals it exactly;
    // without one: whether APassword is empty.
    bool IsValidPassword(TVxModuleKind AModule, const QString &APassword) const;
    // A digest is stored that is not that of the empty text.
    bool HasPassword(TVxModuleKind AModule) const;
    // The module was unlocked with its present password in this run.
    bool AlreadyLoggedIn(TVxModuleKind AModule) const;
    // HasPassword and not AlreadyLoggedIn.
    bool NeedsLogIn(TVxModuleKind AModule) const;
    void SetLastLoginPassword(TVxModuleKind AModule, const QString &APassword);
    // Stores the new password's digest (the empty text removes the
    // protection); the caller saves. After an unreadable set the other
    // modules keep the file password, so they stay locked.
    void ChangePassword(TVxModuleKind AModule, const QString &ANewPassword);

protected:
    // Forgets every module's last log-in.
    void ClearLastLoginPasswords();

private:
    // The digest the module is checked against: the stored one, or that of
    // the file password while the set is unreadable.
    QString StoredDigest(TVxModuleKind AModule) const;

    std::array<QString, 3> FLastLoginPasswords;
};
