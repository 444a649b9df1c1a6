/*
 * Owns the password sets of the open data file, one per index, each created on its first request
 * on the sole file's connection and loaded at once; the named getters map to indexes 0 to 6. All
 * sets are dropped when that file closes, so the next request reads the file opened then. A file
 * password change reaches only the sets already created; later ones take the file's password in
 * their constructor.
 */
#include "datafile/passwords/VxSerializedPasswordsManager.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/passwords/VxModulePasswords.h"
#include "platform/core/Sole.h"

namespace {
constexpr int CModulePasswordsIndex = 6;
} // namespace

TVxSerializedPasswordsManager::TVxSerializedPasswordsManager() = default;

TVxSerializedPasswordsManager::~TVxSerializedPasswordsManager()
{
    TVxDBFileBase::UnregisterObserver(this);
}

TVxSerializedPasswordsManager *TVxSerializedPasswordsManager::Sole(bool ACreate)
{
    return TSole<TVxSerializedPasswordsManager>::Get(ACreate);
}

TVxSerializedPasswords *TVxSerializedPasswordsManager::Get(int AIndex)
{
    std::unique_ptr<TVxSerializedPasswords> &set = FSets.at(AIndex);
    if (!set) {
        TVxDBFileBase *file = TVxDBFileBase::Sole(false);
        TkwConnectionBase *conn = file ? file->Conn() : nullptr;
        // Column from index: 0 gives C_P1, the module passwords at 6 give C_P7.
        const QString field = QStringLiteral("C_P%1").arg(AIndex + 1);
        if (AIndex == CModulePasswordsIndex)
            set = std::make_unique<TVxModulePasswords>(conn, field);
        else
            set = std::make_unique<TVxSerializedPasswords>(conn, field);
        // Without an open file the set stays empty with no connection, and Get does not load it
        // later.
        if (conn)
            set->Load(conn, field);
    }
    return set.get();
}

TVxSerializedPasswords *TVxSerializedPasswordsManager::GetPasswordSerializedPasswords() { return Get(0); }
TVxSerializedPasswords *TVxSerializedPasswordsManager::GetSoftRegSerializedRegCodes() { return Get(1); }
TVxSerializedPasswords *TVxSerializedPasswordsManager::GetEmailAccountSerializedIncomingPasswords() { return Get(2); }
TVxSerializedPasswords *TVxSerializedPasswordsManager::GetEmailAccountSerializedOutgoingPasswords() { return Get(3); }
TVxSerializedPasswords *TVxSerializedPasswordsManager::GetFTPAccountSerializedPasswords() { return Get(4); }
TVxSerializedPasswords *TVxSerializedPasswordsManager::GetFavoriteURLSerializedPasswords() { return Get(5); }

TVxModulePasswords *TVxSerializedPasswordsManager::GetModulePasswords()
{
    // The cast holds because Get always creates index 6 as TVxModulePasswords.
    return static_cast<TVxModulePasswords *>(Get(CModulePasswordsIndex));
}

void TVxSerializedPasswordsManager::DBFilePasswordChanged(const QString &ANewPassword)
{
    for (const std::unique_ptr<TVxSerializedPasswords> &set : FSets)
        if (set)
            set->SetMainPassword(ANewPassword);
}

void TVxSerializedPasswordsManager::DBFileOpened(TVxDBFileBase *ADBFile)
{
    (void)ADBFile;
}

void TVxSerializedPasswordsManager::DBFileClosed(TVxDBFileBase *ADBFile)
{
    // Only the sole data file's close drops the sets.
    if (ADBFile != TVxDBFileBase::Sole(false))
        return;
    for (std::unique_ptr<TVxSerializedPasswords> &set : FSets)
        set.reset();
}
