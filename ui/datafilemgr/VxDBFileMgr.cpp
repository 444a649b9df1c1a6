#include "ui/datafilemgr/VxDBFileMgr.h"

#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/VxDBFileBackup.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "datafile/services/VxDBFileMgrClient.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/Format.h"
#include "ui/login/LoginForm.h"
#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QWidget>

namespace {

// A temporary file that goes when the restore ends, whatever happens.
class TRestoreCopy
{
public:
    TRestoreCopy() : Name(TFileUtils::GetTempFileName()) {}
    ~TRestoreCopy()
    {
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
    TRestoreCopy(const TRestoreCopy &) = delete;
    TRestoreCopy &operator=(const TRestoreCopy &) = delete;
    QString Name;
};

// The password opens the file (a check that fails for another reason shows
// when the file is opened).
bool PasswordOpens(TVxDBFileBase &AChecker, const QString &AFile, const QString &APassword)
{
    try {
        AChecker.Check(AFile, APassword);
    } catch (const EkwDBInvalidPassword &) {
        return false;
    } catch (const std::exception &) {
    }
    return true;
}

} // namespace

TVxDBFileMgr::TVxDBFileMgr(IVxDBFileMgrClient *AClient) : FClient(AClient)
{
    LoadRecentFiles();
}

TVxDBFileMgr::~TVxDBFileMgr()
{
    SaveRecentFiles();
}

QWidget *TVxDBFileMgr::DialogOwner() const
{
    QObject *client = FClient ? FClient->GetClientObject() : nullptr;
    if (client && client->isWidgetType())
        return static_cast<QWidget *>(client);
    return TUIUtils::GetOwner(nullptr, aoActiveForm);
}

void TVxDBFileMgr::BeforeCloseFile()
{
    if (FClient)
        FClient->BeforeCloseFile();
}

void TVxDBFileMgr::AfterOpenFile()
{
    if (FClient)
        FClient->AfterOpenFile();
}

void TVxDBFileMgr::TellNotEncrypted(const EVxDBFileNotEncrypted &AError, const QString &AWhatIsNotDone) const
{
    QString text = AError.Message();
    if (!AWhatIsNotDone.isEmpty())
        text += QStringLiteral("\r\n\r\n") + AWhatIsNotDone;
    TMsgBoxUtils::ShowInfo(text, DialogOwner());
}

void TVxDBFileMgr::SwitchFile(const std::function<void()> &AOpen) const
{
    try {
        AOpen();
    } catch (const EVxDBFileNotEncrypted &e) {
        TellNotEncrypted(e);
    }
}

bool TVxDBFileMgr::CloseForCopy(const QString &AWhatIsNotDone)
{
    BeforeCloseFile();
    try {
        TVxDBFileBase::Sole()->Close(nullptr, true, false);
    } catch (const EVxDBFileNotEncrypted &e) {
        TellNotEncrypted(e, AWhatIsNotDone);
        return false;
    }
    return true;
}

void TVxDBFileMgr::AutoBackup(const QString &AFileName)
{
    TVxDBFileBackup::AutoBackup(AFileName);
}

bool TVxDBFileMgr::Backup(const QString &ABackupToFile)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    if (!file || !file->Active() || ABackupToFile.isEmpty())
        return false;
    if (file->ConnectedToLocalServer()) {
        try {
            TUIUtils::DoBusy([&] { TVxDBFileBackup::CopyOpenDatabase(file->Conn(), ABackupToFile); });
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    // A file on another computer's server is not a file of this one.
    if (file->NetworkMode())
        return false;
    const QString path = file->FilePathName();
    if (TVxDBFileRewriter::SameFile(ABackupToFile, path))
        return true;

    const QString password = file->Password();
    // A file left in the clear is not copied: the copy would be an
    // unencrypted copy of a file protected by its password.
    const bool copied = CloseForCopy(Format(TVxRSStore::Sole()->BackupNotMadeOfUnencryptedFileFmt(), {ABackupToFile}))
                        && TVxDBFileBackup::CopyDataFile(path, ABackupToFile);
    try {
        TVxDBFileEncryptionFacade::Decrypt(path, password);
        file->Open(path, password, nullptr);
        AfterOpenFile();
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowInfo(
            Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {path, QString::fromUtf8(e.what())}), DialogOwner());
    }
    return copied;
}

TRestoreResult TVxDBFileMgr::Restore(const QString &ABackupFile)
{
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    // The database of a server is never replaced under its other users.
    if (!file || !file->Active() || file->NetworkMode())
        return rrCopyFileFail;
    const QString invalidBackup
        = Format(TVxRSStore::Sole()->InvalidBackupFileFormatFmt(), {ABackupFile, TAppInfo::ProductName()});

    // The backup itself is never changed: everything happens on a copy.
    TRestoreCopy copy;
    if (copy.Name.isEmpty() || !TVxDBFileBackup::CopyDataFile(ABackupFile, copy.Name))
        return rrCopyFileFail;

    QString password;
    bool encrypted = false;
    try {
        FToBeOpenedVxDBFile = std::make_unique<TToBeOpenedVxDBFile>(copy.Name);
        encrypted = FToBeOpenedVxDBFile->IsEncryptedFile();
        if (encrypted) {
            if (FToBeOpenedVxDBFile->RequirePassword()) {
                TToBeOpenedVxDBFile *inspection = FToBeOpenedVxDBFile.get();
                if (!TLoginForm::Execute(
                        copy.Name, password, nullptr, ABackupFile,
                        [inspection](const QString &APassword) { return inspection->IsValidPassword(APassword); },
                        DialogOwner(), false)) {
                    FToBeOpenedVxDBFile.reset();
                    return rrInvalidPassword;
                }
            }
            FToBeOpenedVxDBFile->Decrypt(password);
            if (FToBeOpenedVxDBFile->IsEncryptedFile())
                throw EkwDBInvalidFileFormat();
        }
        FToBeOpenedVxDBFile.reset();
    } catch (const std::exception &) {
        FToBeOpenedVxDBFile.reset();
        TMsgBoxUtils::ShowInfo(invalidBackup, DialogOwner());
        return rrInvalidFileFormat;
    }

    const int format = TVxDBFileUpgrader::AutoDetectFileType(ABackupFile);
    if (format != TVxDBFileUpgrader::CurrentFormat) {
        const QString converted = TVxDBFileUpgrader::Upgrade(copy.Name, format, ABackupFile, false);
        if (converted != copy.Name) {
            QFile::remove(copy.Name);
            copy.Name = converted;
        }
    }

    std::unique_ptr<TVxDBFileBase> checker = TVxDBFileBase::NewOfSoleClass();
    // A backup protected by a password is asked for it unless the password
    // already given opens it (a file encrypted with the built-in key needed
    // none to be decrypted, but still has its password).
    if (!copy.Name.isEmpty() && checker->RequirePassword(copy.Name)
        && (!encrypted || !PasswordOpens(*checker, copy.Name, password))) {
        if (!TLoginForm::Execute(copy.Name, password, nullptr, ABackupFile, nullptr, DialogOwner(), false))
            return rrInvalidPassword;
    }
    if (copy.Name.isEmpty() || checker->InvalidFileFormat(copy.Name)) {
        TMsgBoxUtils::ShowInfo(invalidBackup, DialogOwner());
        return rrInvalidFileFormat;
    }

    // The copy takes the password the file has before it takes the file's
    // place, so the file opens with that password whenever the restore
    // stops: as it was, or restored.
    const QString path = file->FilePathName();
    const QString previousPassword = file->Password();
    if (password != previousPassword) {
        try {
            checker->Open(copy.Name, password);
            checker->ChangePassword(password, previousPassword);
            checker->Close(nullptr, false, false);
        } catch (const std::exception &e) {
            checker.reset();
            TMsgBoxUtils::ShowInfo(
                Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {ABackupFile, QString::fromUtf8(e.what())}),
                DialogOwner());
            return dynamic_cast<const EkwDBInvalidPassword *>(&e) ? rrInvalidPassword : rrInvalidFileFormat;
        }
    }
    checker.reset();

    // A file that could not be encrypted (nor so backed up) keeps its data
    // and opens again as it was.
    const bool closed = CloseForCopy(Format(TVxRSStore::Sole()->RestoreNotDoneOfUnencryptedFileFmt(), {ABackupFile}));
    if (closed && !TVxDBFileBackup::CopyDataFile(copy.Name, path))
        return rrCopyFileFail;
    // Nothing decrypted outlives the restore.
    QFile::remove(copy.Name);
    try {
        file->Open(path, previousPassword, nullptr);
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowInfo(
            Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {path, QString::fromUtf8(e.what())}), DialogOwner());
        return rrCopyFileFail;
    }
    AfterOpenFile();
    return closed ? rrSuccess : rrCopyFileFail;
}
