// The manager's commands on the open file itself: save as, save as a file
// of the mobile program, compact and change the password.

#include "ui/datafilemgr/VxDBFileMgr.h"

#include "datafile/dbfile/VxDBFileBackup.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "datafile/services/VxDBFileMgrClient.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBUserManager.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Format.h"
#include "ui/login/ChangePasswordForm.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

const QString CQuelmarinPIMFileExt = QStringLiteral("qlnw");

QString SaveErrorText(const std::exception &AError)
{
    return QString::fromUtf8(AError.what());
}

} // namespace

bool TVxDBFileMgr::ExecuteSaveAsDialog(bool AQuelmarinPIMFile, QString &AFileName)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    // The copy goes beside the open file unless that lies on a server.
    const QString folder = file->NetworkMode() ? TFileUtils::GetMyDocumentsPath()
                                               : QFileInfo(file->FilePathName()).absolutePath();
    if (!AQuelmarinPIMFile)
        return ExecuteSaveDialog(AFileName, TVxRSStore::Sole()->DialogTitleForSaveAsFile(), folder);
    const QString filter = Format(TVxRSStore::Sole()->VxDBFileFilterFmt(),
                                  {TVxRSStore::Sole()->QuelmarinPIMProductName(), QStringLiteral("*.") + CQuelmarinPIMFileExt});
    return ExecuteSaveDialog(AFileName, TVxRSStore::Sole()->DialogTitleForSaveAsFile(), folder, filter,
                             CQuelmarinPIMFileExt);
}

// Copies the open file to AFileName, telling the user when it cannot. A
// file on a server of this computer stays open for its other users and is
// copied through the engine; a local file is closed first (encrypted at rest
// and backed up as on every close) and copied as it lies, unless it could
// not be encrypted: no unencrypted copy of it is made.
bool TVxDBFileMgr::CopyOpenFileTo(const QString &AFileName)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    const QString path = file->FilePathName();
    QString error;
    bool copied = false;
    if (file->NetworkMode()) {
        try {
            TUIUtils::DoBusy([&] { TVxDBFileBackup::CopyOpenDatabase(file->Conn(), AFileName); });
            copied = true;
        } catch (const std::exception &e) {
            error = SaveErrorText(e);
        }
    } else {
        if (!CloseForCopy(Format(TVxRSStore::Sole()->SaveAsNotDoneOfUnencryptedFileFmt(), {AFileName})))
            return false;
        TUIUtils::DoBusy([&] { copied = TVxDBFileBackup::CopyDataFile(path, AFileName, &error); });
    }
    if (!copied)
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotCopyFileFmt(), {path, AFileName, error}),
                               DialogOwner());
    return copied;
}

// Decrypts and opens a local file with the password it had; tells the user
// when it does not open (no file is open then).
bool TVxDBFileMgr::ReopenFile(const QString &AFileName, const QString &APassword)
{
    try {
        TUIUtils::DoBusy([&] {
            TVxDBFileEncryptionFacade::Decrypt(AFileName, APassword);
            TVxDBFileBase::Sole()->Open(AFileName, APassword, nullptr);
        });
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {AFileName, SaveErrorText(e)}),
                               DialogOwner());
        return false;
    }
    AfterOpenFile();
    return true;
}

bool TVxDBFileMgr::SaveAs()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    if (!file->Active() || (file->NetworkMode() && !file->ConnectedToLocalServer()))
        return false;
    if (FClient && !FClient->CanCloseFile())
        return false;
    QString name;
    if (!ExecuteSaveAsDialog(false, name))
        return false;
    const QString path = file->FilePathName();
    if (TVxDBFileRewriter::SameFile(name, path))
        return false;

    const QString password = file->Password();
    const bool networkMode = file->NetworkMode();
    const bool copied = CopyOpenFileTo(name);
    if (networkMode) {
        // Without a copy the server file simply stays open.
        if (!copied)
            return false;
        BeforeCloseFile();
        file->Close(nullptr, true, false);
    }
    // Without a copy the user goes on with the file he had.
    const QString opened = copied ? name : path;
    if (!ReopenFile(opened, password))
        return false;
    AddRecentFile(opened, false);
    return copied;
}

bool TVxDBFileMgr::SaveAsQuelmarinPIMFile()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    if (!file->Active() || (file->NetworkMode() && !file->ConnectedToLocalServer()))
        return false;
    if (FClient && !FClient->CanCloseFile())
        return false;
    QString name;
    if (!ExecuteSaveAsDialog(true, name))
        return false;
    const QString path = file->FilePathName();
    if (TVxDBFileRewriter::SameFile(name, path))
        return false;
    const QString password = file->Password();
    const bool networkMode = file->NetworkMode();
    const bool copied = CopyOpenFileTo(name);
    // The open file goes on; a server file was never closed.
    if (networkMode)
        return copied;
    return ReopenFile(path, password) && copied;
}

void TVxDBFileMgr::Compact()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    // The database of a server is compacted by its administrator, not under
    // its other users.
    if (!file->Active() || file->NetworkMode())
        return;
    if (FClient && !FClient->CanCloseFile())
        return;
    const QString path = file->FilePathName();
    const QString password = file->Password();
    BeforeCloseFile();
    file->TempClose();
    try {
        TUIUtils::DoBusy([&] { file->Compact(path, password, password); });
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CompactSuccessPromptFmt(), {path}), DialogOwner());
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotCompactFileFmt(), {path, SaveErrorText(e)}),
                               DialogOwner());
    }
    try {
        file->Open(path, password, nullptr);
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {path, SaveErrorText(e)}),
                               DialogOwner());
        return;
    }
    AfterOpenFile();
}

void TVxDBFileMgr::ChangePassword()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    if (!file->Active())
        return;
    if (file->NetworkMode()) {
        IDBUserManagerPtr users = file->Conn()->UserManager();
        if (users && users->GetConnectedUsers().size() > 1) {
            TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotChangePasswordBecauseAnotherUserConnectedFmt(),
                                          {QFileInfo(file->FilePathName()).fileName()}),
                                   DialogOwner());
            return;
        }
    }
    const QString oldPassword = file->Password();
    QString newPassword;
    if (!TChangePasswordForm::Execute(oldPassword, newPassword, DialogOwner()) || newPassword == oldPassword)
        return;
    try {
        TUIUtils::DoBusy([&] { file->ChangePassword(oldPassword, newPassword); });
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowInfo(SaveErrorText(e), DialogOwner());
    }
}
