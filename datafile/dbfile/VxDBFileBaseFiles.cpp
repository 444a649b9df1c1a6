// Files that are not open (check, password, compaction, repair) and the
// open file's password and attachment folder.
#include "datafile/dbfile/VxDBFileBase.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "persistence/connection/DBExceptions.h"
#include "persistence/connection/KwConnectionBase.h"

#include <QtCore/QFileInfo>

#include <exception>
#include <memory>

// --- files that are not open ----------------------------------------------

void TVxDBFileBase::Check(const QString &AFilePathName, const QString &APassword)
{
    // The connection runs the full CheckFile, so Check reports any problem by throwing; the
    // connection is closed only when the check succeeds.
    std::unique_ptr<TkwConnectionBase> conn = OpenConnection(AFilePathName, APassword);
    conn->Close();
}

// Tries with no password. A wrong password or a file not closed OK still means the file was
// recognised (NotCloseOK is raised only after the version checks pass), so both give false; any
// other std::exception gives true.
bool TVxDBFileBase::InvalidFileFormat(const QString &AFilePathName)
{
    try {
        Check(AFilePathName, QString());
        return false;
    } catch (const EkwDBInvalidPassword &) {
        return false;
    } catch (const EVxDBFileNotCloseOK &) {
        return false;
    } catch (const std::exception &) {
        return true;
    }
}

// Only an invalid-password exception means a password is needed; every other failure, including an
// invalid format, gives false.
bool TVxDBFileBase::RequirePassword(const QString &AFilePathName)
{
    try {
        Check(AFilePathName, QString());
        return false;
    } catch (const EkwDBInvalidPassword &) {
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TVxDBFileBase::ChangePassword(const QString &AFilePathName, const QString &AOldPassword,
                                   const QString &ANewPassword)
{
    // Both the user's passwords and the real ones derived from them are passed, so the step may
    // use either.
    DoChangePasswordOfFile(AFilePathName, AOldPassword, ANewPassword, GetRealPassword(AOldPassword),
                           GetRealPassword(ANewPassword));
}

void TVxDBFileBase::Compact(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword)
{
    DoCompact(AFilePathName, AOldPassword, ANewPassword, GetRealPassword(AOldPassword),
              GetRealPassword(ANewPassword));
}

void TVxDBFileBase::Repair(const QString &AFilePathName, const QString &AOldPassword, const QString &ANewPassword)
{
    DoRepair(AFilePathName, AOldPassword, ANewPassword, GetRealPassword(AOldPassword),
             GetRealPassword(ANewPassword));
}

// --- the open file --------------------------------------------------------

void TVxDBFileBase::ChangePassword(const QString &AOldPassword, const QString &ANewPassword)
{
    // Changed first, so FPassword and the saved history change only if the file's password changed
    // without an exception.
    DoChangePassword(AOldPassword, ANewPassword);
    FPassword = ANewPassword;
    SavePasswordInfoOfCurrFile();
}

void TVxDBFileBase::SavePasswordInfoOfCurrFile()
{
    Services().SavePasswordForHistoryFile(FFilePathName, FPassword);
}

bool TVxDBFileBase::AttachFileDirExists() const
{
    // Passes false so checking never creates the folder; an empty path counts as no folder.
    const QString path = GetDefaultAttachFilePath(FFilePathName, false);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString TVxDBFileBase::GetAttachFilePath(bool ACreateDir) const
{
    return GetDefaultAttachFilePath(FFilePathName, ACreateDir);
}
