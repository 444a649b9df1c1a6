/*
 * Checks module passwords by comparing SHA-1 digest texts: StoredDigest picks the digest a module
 * is checked against, IsValidPassword, HasPassword and NeedsLogIn are built on it, and the digest
 * recorded at each module's last log-in is compared with it, so a changed password asks for a new
 * log-in.
 */
#include "datafile/passwords/VxModulePasswords.h"

#include "foundation/crypto/SHA1Utils.h"

namespace {

// The three module kinds that ChangePassword fills when it rewrites an unreadable set.
constexpr TVxModuleKind CModules[] = {mkDiary, mkNotes, mkPasswordManager};

// Guards FLastLoginPasswords, which is indexed by the kind itself.
bool IsModule(TVxModuleKind AModule)
{
    return AModule >= mkDiary && AModule <= mkPasswordManager;
}

} // namespace

QString TVxModulePasswords::StoredDigest(TVxModuleKind AModule) const
{
    if (Unreadable())
        return GetSHA1HexStr(MainPassword());
    return GetPassword(AModule);
}

bool TVxModulePasswords::IsValidPassword(TVxModuleKind AModule, const QString &APassword) const
{
    const QString stored = StoredDigest(AModule);
    // No stored digest: only the empty password passes.
    if (stored.isEmpty())
        return APassword.isEmpty();
    return GetSHA1HexStr(APassword) == stored;
}

bool TVxModulePasswords::HasPassword(TVxModuleKind AModule) const
{
    // A stored digest of the empty text, as ChangePassword(module, "") writes, also counts as no
    // password, because the empty text's digest matches it.
    return !IsValidPassword(AModule, QString());
}

bool TVxModulePasswords::AlreadyLoggedIn(TVxModuleKind AModule) const
{
    // After ChangePassword the stored digest no longer equals the one recorded at log-in, so the
    // module needs a log-in again.
    return IsModule(AModule) && FLastLoginPasswords[AModule] == StoredDigest(AModule);
}

bool TVxModulePasswords::NeedsLogIn(TVxModuleKind AModule) const
{
    return HasPassword(AModule) && !AlreadyLoggedIn(AModule);
}

void TVxModulePasswords::SetLastLoginPassword(TVxModuleKind AModule, const QString &APassword)
{
    if (IsModule(AModule))
        FLastLoginPasswords[AModule] = GetSHA1HexStr(APassword);
}

void TVxModulePasswords::ChangePassword(TVxModuleKind AModule, const QString &ANewPassword)
{
    // Example: with an unreadable set, setting a notes password gives diary and password manager
    // the file password's digest, then notes the new one.
    if (Unreadable()) {
        // The file password keeps the other modules locked once the set is
        // written again under it.
        const QString filePassword = GetSHA1HexStr(MainPassword());
        Clear();
        for (TVxModuleKind module : CModules)
            SetPassword(module, filePassword);
        MarkReadable();
    }
    SetPassword(AModule, GetSHA1HexStr(ANewPassword));
}

void TVxModulePasswords::ClearLastLoginPasswords()
{
    for (QString &digest : FLastLoginPasswords)
        digest.clear();
}
