// Closing: encryption at rest and the automatic backup of the closed file,
// the temporary close, the close-OK flag and telling the observers.
#include "datafile/dbfile/VxDBFileBase.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/services/AppStatusShower.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/users/User.h"
#include "datafile/dbfile/VxDBFileBasePrivate.h"
#include "datafile/dbfile/VxDBFileObserver.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "datafile/services/VxTimer.h"
#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>

#include <exception>

namespace {

Q_LOGGING_CATEGORY(lcDBFileClose, "qab.datafile.close")

constexpr qint64 CEncryptConfirmationLimit = 52428800;   // 50 MiB
// A whole-content encryption of a file larger than this shows the encrypting prompt on the status
// line.
constexpr qint64 CEncryptingPromptSize = 10485760;       // 10 MiB
// A backup of a file of at least this size shows the backing-up prompt.
constexpr qint64 CBackingUpPromptSize = 20971520;        // 20 MiB

// -1 when the file cannot be opened, which passes the under-50-MiB test and fails both prompt-size
// tests.
qint64 FileSizeOrMinusOne(const QString &AFile)
{
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

// Shows a text on the application's status line while it lives.
class TStatusPrompt
{
public:
    // A null shower shows and hides nothing, so callers pass nullptr to suppress the prompt.
    TStatusPrompt(IAppStatusShower *AShower, const QString &AText) : FShower(AShower)
    {
        if (FShower)
            FShower->ShowAppStatus(AText);
    }
    ~TStatusPrompt()
    {
        if (FShower)
            FShower->HideAppStatus();
    }
    TStatusPrompt(const TStatusPrompt &) = delete;
    TStatusPrompt &operator=(const TStatusPrompt &) = delete;

private:
    IAppStatusShower *FShower;
};

} // namespace

// --- closing --------------------------------------------------------------

void TVxDBFileBase::Close(const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn, bool AEncryptFile,
                          bool AEndSession)
{
    // Taken before anything changes: being sole decides the encryption question, the local steps
    // and the title update.
    const bool sole = IsSole();
    const bool hadConnection = FConn != nullptr;
    bool encrypt = false;
    if (FConn && FConn->Active()) {
        if (sole) {
            try {
                // Asked while the connection is still open; if the question fails the file is
                // encrypted.
                encrypt = !Services().IsPureFirebirdFile(this);
            } catch (const std::exception &) {
                encrypt = true;
            }
        }
        // Runs before the observers are told and close-OK is written, all while the connection
        // still works.
        if (ACallProcBeforeClosePrevConn)
            ACallProcBeforeClosePrevConn();
        BeforeCloseConnection();
        // A file on a server of this computer stays open for its other
        // users: its automatic backup is the engine's consistent copy, taken
        // through this connection before it closes, whichever file object
        // holds it.
        if (ConnectedToLocalServer() && Options().GetAutoBackup())
            RunAutoBackup(FFilePathName, FConn.get());
        FConn->Close();
    }
    // Reset even for an inactive connection, so a second Close finds nothing to close.
    FConn.reset();

    // The file is closed from here on, whatever its encryption and backup
    // meet: nothing is left for a later close to do again.
    const bool local = sole && FServer.isEmpty() && !FFilePathName.isEmpty();
    // Copied because the fields are cleared before the warning and the exception name the file.
    const QString path = FFilePathName;
    bool leftInClear = false;
    QString notEncryptedReason;
    std::exception_ptr backupFailure;
    if (local && AEncryptFile) {
        // Skipped for an empty password, a plain-Firebird file or an ending session; the backup
        // below still runs in those cases.
        if (!FPassword.isEmpty() && encrypt && !AEndSession) {
            try {
                EncryptOnClose(FFilePathName, FPassword);
            } catch (const std::exception &e) {
                leftInClear = true;
                notEncryptedReason = QString::fromUtf8(e.what());
            }
        }
        // No copy is made of a file left in the clear.
        if (!leftInClear && Options().GetAutoBackup()) {
            try {
                RunAutoBackup(FFilePathName, nullptr);
            } catch (const std::exception &) {
                // Kept and rethrown only after the fields are cleared, so a failed backup still
                // leaves the object fully closed.
                backupFailure = std::current_exception();
            }
        }
    }

    FServer.clear();
    FFilePathName.clear();
    FPassword.clear();
    FUserID = 1;
    FLoginUser.reset();
    // Only when a connection existed, so closing an already closed file leaves the title alone.
    if (sole && hadConnection)
        UpdateApplicationTitle();

    if (leftInClear) {
        qCWarning(lcDBFileClose).noquote() << "the data file" << path
                                           << "was closed but could not be encrypted; it is left unencrypted and "
                                              "its automatic backup was not made:"
                                           << notEncryptedReason;
        // Thrown after the reset; no backup was tried, so only this failure is reported.
        throw EVxDBFileNotEncrypted(path, notEncryptedReason);
    }
    if (backupFailure)
        std::rethrow_exception(backupFailure);
}

void TVxDBFileBase::EncryptOnClose(const QString &AFilePathName, const QString &APassword)
{
    const qint64 size = FileSizeOrMinusOne(AFilePathName);
    bool content = false;
    // For a size under 50 MiB (or -1) with the confirmation option on, the user decides on the
    // whole content; otherwise content stays false.
    if (size < CEncryptConfirmationLimit && Options().GetEncryptFileConfirmation())
        content = TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryEncryptFileFmt(), {AFilePathName}),
                                          mbrYes);
    // A 30 MiB file whose user answered Yes shows the prompt (content set, above 10 MiB); a
    // declined or 5 MiB file shows none.
    TStatusPrompt prompt(content && size > CEncryptingPromptSize ? GetAppStatusShower() : nullptr,
                         TVxRSStore::Sole()->EncryptingFilePrompt());
    // On a removable drive the whole content is encrypted in a temporary copy and only the
    // finished result is written back.
    if (content && TFileUtils::FileInRemovableDrive(AFilePathName)) {
        const QString temp = TFileUtils::GetTempFileName();
        if (temp.isEmpty())
            throw EFCreateError(TVxRSStore::Sole()->CannotCreateTempFile());
        try {
            VxDBFileBasePrivate::CopyFileOver(AFilePathName, temp);
            Services().EncryptFile(temp, APassword, content);
            // The file is replaced only by the whole encrypted copy.
            TVxDBFileRewriter::Copy(temp, AFilePathName);
        } catch (...) {
            // The temporary copy goes on any failure, then the error passes on, so Close leaves
            // the file in the clear.
            QFile::remove(temp);
            throw;
        }
        QFile::remove(temp);
    } else {
        Services().EncryptFile(AFilePathName, APassword, content);
    }
}

void TVxDBFileBase::RunAutoBackup(const QString &AFilePathName, TkwConnectionBase *AOpenConn)
{
    IAppStatusShower *shower = GetAppStatusShower();
    // The size is read only when a shower exists; at 20 MiB or more the prompt shows until the
    // backup returns or throws.
    const bool large = shower && FileSizeOrMinusOne(AFilePathName) >= CBackingUpPromptSize;
    TStatusPrompt prompt(large ? shower : nullptr, TVxRSStore::Sole()->AutoBackingUpFilePrompt());
    Services().AutoBackup(AFilePathName, AOpenConn);
}

void TVxDBFileBase::TempClose(const TCallProcBeforeClosePrevConn &ACallProcBeforeClosePrevConn)
{
    // No encryption and no backup, so compaction and repair work on the plain file; observers are
    // still told and close-OK set.
    Close(ACallProcBeforeClosePrevConn, false, false);
}

void TVxDBFileBase::TempSetCloseOK(bool ACloseOK)
{
    if (FConn)
        SetCloseOK(FConn.get(), ACloseOK);
}

void TVxDBFileBase::SetCloseOK(TkwConnectionBase *AConn, bool AValue)
{
    // Formats without the close-OK flag write nothing.
    if (!AConn || !HasCloseOKFlag())
        return;
    try {
        AConn->BeginTrans();
        // The UPDATE has no WHERE, so it sets every T_Common row, not only row 1.
        AConn->ExecuteNonQuery(QStringLiteral("UPDATE T_Common SET C_CloseOK = ") + AConn->BoolToSQL(AValue));
        AConn->CommitTrans();
    } catch (const std::exception &) {
        // A failed write is rolled back and not reported, so closing or checking goes on.
        VxDBFileBasePrivate::SafeRollback(AConn);
    }
}

void TVxDBFileBase::NotifyOpened()
{
    // Only the sole file runs AfterOpened, times its session, tells the observers and updates the
    // title.
    if (!IsSole())
        return;
    // Runs before the observers, so they are told after the subclass's own opened steps.
    AfterOpened();
    TVxTimer::Sole()->SetFileOpenedTime(TVxTimer::Now());
    VxDBFileBasePrivate::ForEachObserver([this](IVxDBFileObserver *AObserver) { AObserver->DBFileOpened(this); });
    UpdateApplicationTitle();
}

void TVxDBFileBase::NotifyClosed()
{
    if (!IsSole())
        return;
    TVxTimer::Sole()->SetFileOpenedTime(NullDateTime);
    VxDBFileBasePrivate::ForEachObserver([this](IVxDBFileObserver *AObserver) { AObserver->DBFileClosed(this); });
    // The cached user is dropped here while the connection still exists; Close clears it again
    // afterwards.
    FLoginUser.reset();
}

void TVxDBFileBase::BeforeCloseConnection()
{
    // Observers are told before close-OK is written, both while the connection is still open.
    NotifyClosed();
    SetCloseOK(FConn.get(), true);
}
