// The manager's commands that open a file: new, open, the open at start-up,
// connecting to a server file and closing with the start-up chooser.

#include "ui/datafilemgr/VxDBFileMgr.h"

#include "datafile/services/AppParamInfo.h"
#include "datafile/dbfile/DBFileExceptions.h"
#include "datafile/services/MainWindowServices.h"
#include "datafile/users/User.h"
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/services/VxDBFileMgrClient.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "datafile/VxUtils.h"
#include "foundation/app/AppInfo.h"
#include "foundation/data/DBUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/options/QMOptions.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/bars/BarMRUListItem.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformSettings.h"
#include "foundation/system/HelpUtils.h"
#include "ui/datafilemgr/ConnectToServerForm.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/datafilemgr/FileRepairForm.h"
#include "ui/login/LoginForm.h"
#include "ui/KwCreateForm.h"
#include "ui/login/LoginServerForm.h"
#include "ui/datafilemgr/QueryOpenReadOnlyFileForm.h"
#include "ui/datafilemgr/StartupForm.h"
#include "ui/datafilemgr/VxDBFileRepair.h"
#include "ui/datafilemgr/VxDBFileUpgrader.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

namespace {

// Turns the exception's what() text, read as UTF-8, into the QString that the message boxes below
// show.
QString ExceptionText(const std::exception &AError)
{
    return QString::fromUtf8(AError.what());
}

// Compares two paths after QDir::cleanPath and ignores case: "C:/a/../B.vkt" and "c:/b.vkt" both
// clean to the same name and so count as one file.
bool SameName(const QString &A, const QString &B)
{
    return QString::compare(QDir::cleanPath(A), QDir::cleanPath(B), Qt::CaseInsensitive) == 0;
}

// Keeps the encrypted bytes of a file while it is decrypted in place and
// opened: unless the open is confirmed, the file gets them back, so a
// cancelled log-in or a failed open leaves the file as encrypted as it was.
class TEncryptedOriginal
{
public:
    // Only the name is stored here; nothing is copied until Keep runs.
    explicit TEncryptedOriginal(const QString &AFile) : FFile(AFile) {}
    // Because the destructor puts the copy back, every early return or exception in OpenLocalFile
    // restores the encrypted bytes unless Confirm ran first.
    ~TEncryptedOriginal() { PutBack(); }
    TEncryptedOriginal(const TEncryptedOriginal &) = delete;
    TEncryptedOriginal &operator=(const TEncryptedOriginal &) = delete;

    // Keeps a copy of the file beside it.
    void Keep()
    {
        // The copy gets a new name beside the file, so it sits on the same volume as the file it
        // will replace.
        FCopy = TVxDBFileRewriter::NewNameBeside(FFile);
        TVxDBFileRewriter::Copy(FFile, FCopy);
    }
    // The file opened: the copy is no longer needed.
    void Confirm()
    {
        // Deletes the kept copy and clears its name, so the later PutBack from the destructor
        // finds nothing to do.
        if (!FCopy.isEmpty())
            QFile::remove(FCopy);
        FCopy.clear();
    }
    void PutBack()
    {
        if (FCopy.isEmpty())
            return;
        // If the copy cannot be moved back over the file, the copy is deleted so that no stray
        // file stays behind; clearing the name makes a second call do nothing.
        if (!TVxDBFileRewriter::MoveOver(FCopy, FFile))
            QFile::remove(FCopy);
        FCopy.clear();
    }

private:
    QString FFile;
    QString FCopy;
};

// The repair of a damaged file: the automatic repair, and when that fails
// the repair wizard. True when the file was repaired or replaced;
// APassword then holds the password that worked.
bool RepairDamagedFile(const QString &AFileName, QString &APassword, QWidget *AOwner)
{
    // A wrong password stops the repair without the wizard; only frrFailure goes on to the repair
    // wizard.
    switch (TVxDBFileRepair::Repair(AFileName, APassword, true)) {
    case frrSuccess: return true;
    case frrInvalidPassword: return false;
    case frrFailure: break;
    }
    return TFileRepairForm::Execute(AFileName, APassword, AOwner);
}
} // namespace

// --- Recent files --------------------------------------------------------------

void TVxDBFileMgr::LoadRecentFiles()
{
    // Without an options object the list stays as it is; the menu item is synced only when a
    // client supplies one.
    if (TOptions *options = TOptions::Sole(false))
        options->LoadRecentFiles(FRecentFiles);
    if (TBarMRUListItem *item = FClient ? FClient->GetRecentFilesItem() : nullptr) {
        item->SetMaxItemCount(FRecentFiles.MaxCount());
        item->SetItems(FRecentFiles.Files());
    }
}

void TVxDBFileMgr::SaveRecentFiles()
{
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return;
    // The list is handed to the options first, so the Save below writes it along with everything
    // else.
    options->SaveRecentFiles(FRecentFiles);
    // A failed write is ignored, so adding a recent file never fails a command.
    try {
        options->Save();
    } catch (const std::exception &) {
        // The options file cannot be written now; the list is written with
        // the next save.
    }
}

void TVxDBFileMgr::AddRecentFile(const QString &AFileName, bool ASetMaxCount)
{
    // With ASetMaxCount the limit is read again from the options before the add, so the list is
    // cut to the current setting.
    if (ASetMaxCount) {
        if (TOptions *options = TOptions::Sole(false))
            FRecentFiles.SetMaxCount(options->GetRecentFilesMaxCount());
    }
    FRecentFiles.Add(AFileName);
    if (TBarMRUListItem *item = FClient ? FClient->GetRecentFilesItem() : nullptr) {
        item->SetMaxItemCount(FRecentFiles.MaxCount());
        item->SetItems(FRecentFiles.Files());
    }
    // Every add is written at once, so the list survives a crash of the program.
    SaveRecentFiles();
}

void TVxDBFileMgr::RemoveRecentFile(const QString &AFileName)
{
    // A removal is not saved on its own; it reaches the options file with the next AddRecentFile.
    FRecentFiles.Remove(AFileName);
    if (TBarMRUListItem *item = FClient ? FClient->GetRecentFilesItem() : nullptr)
        item->Remove(AFileName);
}

// --- Dialogs -------------------------------------------------------------------

bool TVxDBFileMgr::ExecuteOpenDialog(QString &AFileName)
{
    // The dialog starts in the folder of the given name, or in its own default folder when the
    // name is empty.
    const QString folder = AFileName.isEmpty() ? QString() : QFileInfo(AFileName).absolutePath();
    auto dialog = TDialogFactory::CreateOpenDialog<TkwOpenDialog>(
        DialogOwner(), folder, TVxDBFileUpgrader::GetVxDBFileFilter(false));
    // The extension is added when the user types a name without one.
    dialog->SetDefaultExt(TVxDBFileBase::Sole()->GetDefaultFileExtWithoutDot());
    if (!dialog->Execute())
        return false;
    AFileName = dialog->FileName();
    // An accepted dialog with an empty name counts as a cancel.
    return !AFileName.isEmpty();
}

bool TVxDBFileMgr::ExecuteSaveDialog(QString &AFileName, const QString &ATitle, const QString &AInitialDir,
                                     const QString &AFilter, const QString &ADefaultExt)
{
    auto dialog = TDialogFactory::CreateSaveDialog<TkwSaveDialog>(
        DialogOwner(), AInitialDir, AFilter.isEmpty() ? TVxDBFileUpgrader::GetVxDBFileFilter(true) : AFilter);
    dialog->setWindowTitle(ATitle);
    dialog->SetDefaultExt(ADefaultExt.isEmpty() ? TVxDBFileBase::Sole()->GetDefaultFileExtWithoutDot() : ADefaultExt);
    // A name is proposed only where it can be taken.
    if (!AFileName.isEmpty() && QFileInfo(AFileName).absoluteDir().exists() && !QFileInfo::exists(AFileName))
        dialog->selectFile(AFileName);
    if (!dialog->Execute())
        return false;
    AFileName = dialog->FileName();
    return !AFileName.isEmpty();
}

bool TVxDBFileMgr::ExecuteNewDialog(QString &AFileName)
{
    // It starts where a new file goes when nothing else is chosen.
    QString name;
    // The name starts empty, so no file name is proposed; the dialog opens in the folder where
    // DefaultNewFile would go.
    if (!ExecuteSaveDialog(name, TVxRSStore::Sole()->DialogTitleForNewFile(),
                           QFileInfo(DefaultNewFile()).absolutePath()))
        return false;
    // The chosen name is passed through the upgrader's adjustment before it is used for the new
    // file.
    AFileName = TVxDBFileUpgrader::AdjustNewFileName(name);
    return true;
}

// --- Names ---------------------------------------------------------------------

QString TVxDBFileMgr::RemoveAutoBackupSuffix(const QString &AFileName)
{
    // Only the base name and the last extension are kept, so the result has no folder. For example
    // ".../Data-123456.vkt" gives "Data.vkt".
    const QFileInfo info(AFileName);
    QString base = info.completeBaseName();
    static const QRegularExpression dated(QStringLiteral("-\\d{6}$"));
    // At most one suffix is removed. "Data-old-2" does not end in "-old", so it reaches the second
    // test and loses six characters, giving "Data".
    if (base.endsWith(QLatin1String("-old"), Qt::CaseInsensitive))
        base.chop(4);
    else if (base.endsWith(QLatin1String("-old-2"), Qt::CaseInsensitive))
        base.chop(6);
    else if (const QRegularExpressionMatch match = dated.match(base); match.hasMatch())
        base.chop(7);
    // A name without an extension comes back without a trailing dot.
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? base : base + u'.' + suffix;
}

QString TVxDBFileMgr::DefaultNewFile()
{
    // The current extension, without its first character, is appended directly to the base name.
    const QString ext = TVxDBFileUpgrader::GetVxDBFileExt().mid(1);
    const QString base = TAppInfo::DefaultDocumentsPath() + TAppInfo::DefaultVxDBFileName();
    // In portable mode the current-format name is returned even when the file does not exist, and
    // older-format files are never looked for.
    if (TAppInfo::IsPortableEdition())
        return base + ext;
    // Older names are tried only when the current one is missing; ".vktx" is checked before
    // ".vkt", so the first one found wins.
    if (!QFileInfo::exists(base + ext)) {
        for (const QString &older : {QStringLiteral(".vktx"), QStringLiteral(".vkt")}) {
            if (QFileInfo::exists(base + older))
                return base + older;
        }
    }
    return base + ext;
}

// A file of the automatic-backup folder is opened only as a copy saved
// elsewhere.
bool TVxDBFileMgr::CopyOutOfAutoBackupDir(QString &AFileName)
{
    // Without options or without an automatic-backup path, no file counts as being in that folder,
    // and the name is left as it is.
    TOptions *options = TOptions::Sole(false);
    const QString backupDir = options ? options->GetAutoBackupPath() : QString();
    if (backupDir.isEmpty() || !SameName(QFileInfo(AFileName).absolutePath(), backupDir))
        return true;

    // A trailing slash is added, so the proposed name can be appended directly.
    QString documents = TFileUtils::GetMyDocumentsPath();
    if (!documents.endsWith(u'/'))
        documents += u'/';
    // The proposal drops the backup suffix. For example, "Data-old.vkt" from the backup folder is
    // proposed as "<documents>/Data.vkt".
    const QFileInfo proposed(documents + RemoveAutoBackupSuffix(QFileInfo(AFileName).fileName()));
    QString target = proposed.filePath();
    // A number is appended to the base name until the name is free: Data1.vkt, then Data2.vkt, and
    // so on.
    for (int number = 1; QFileInfo::exists(target); ++number) {
        target = proposed.absolutePath() + u'/' + proposed.completeBaseName() + QString::number(number)
                 + (proposed.suffix().isEmpty() ? QString() : u'.' + proposed.suffix());
    }
    // The notice and the save dialog repeat for as long as the user picks the backup folder again;
    // a cancel ends the open with false.
    do {
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->CannotOpenFileInAutoBackupDir(), DialogOwner());
        if (!ExecuteSaveDialog(target, TVxRSStore::Sole()->DialogTitleForSaveAsFile(), documents))
            return false;
    } while (SameName(QFileInfo(target).absolutePath(), backupDir));

    QString error;
    // Any file at the target is removed first, because QFile::copy does not overwrite an existing
    // file; the user already agreed to the name in the save dialog.
    QFile::remove(target);
    QFile source(AFileName);
    if (!source.copy(target)) {
        TMsgBoxUtils::ShowInfo(
            Format(TVxRSStore::Sole()->CannotCopyFileFmt(), {AFileName, target, source.errorString()}),
            DialogOwner());
        return false;
    }
    // The caller goes on with the copy, so the file in the backup folder is never opened.
    AFileName = target;
    return true;
}

// --- Whether a file is open -----------------------------------------------------

bool TVxDBFileMgr::IsConnectingToServer(const QString &AServer, const QString &AFilePathName,
                                        const QString &AUsername) const
{
    // True only for an active network file whose server, path and login user all match, ignoring
    // case; a file with no login user matches an empty user name.
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    return file->Active() && file->NetworkMode() && QString::compare(file->Server(), AServer, Qt::CaseInsensitive) == 0
           && QString::compare(file->FilePathName(), AFilePathName, Qt::CaseInsensitive) == 0
           && QString::compare(file->LoginUser() ? file->LoginUser()->GetName() : QString(), AUsername,
                               Qt::CaseInsensitive) == 0;
}

bool TVxDBFileMgr::FileOpening(const QString &AFileName) const
{
    // A data source that carries server information is split into its parts and compared as a
    // connection; its password part plays no role.
    if (TDBUtils::DataSourceContainsServerInfo(AFileName)) {
        QString server, file, user, password;
        TVxUtils::ExtractDataSource(AFileName, server, file, user, password);
        return IsConnectingToServer(server, file, user);
    }
    TVxDBFileBase *file = TVxDBFileBase::Sole();
    // A local name matches only an active file that is not in network mode.
    return file->Active() && !file->NetworkMode() && SameName(file->FilePathName(), AFileName);
}

// --- New and open -----------------------------------------------------------------

bool TVxDBFileMgr::New(const QString &AFileName)
{
    // The client may refuse to give up the current file, in which case nothing is created.
    if (FClient && !FClient->CanCloseFile())
        return false;
    QString name = AFileName;
    if (name.isEmpty() && !ExecuteNewDialog(name))
        return false;
    try {
        // The new file is created with an empty password under the busy cursor; SwitchFile reports
        // a previous file that could not be encrypted.
        SwitchFile([&] {
            TUIUtils::DoBusy([&] { TVxDBFileBase::Sole()->New(name, QString(), [this] { BeforeCloseFile(); }); });
        });
    } catch (const std::exception &e) {
        // Any failure is reported with the file name, and the name is not added to the recent
        // list.
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotCreateVxDBFileFmt(), {name, ExceptionText(e)}),
                               DialogOwner());
        return false;
    }
    // The count limit is not read again here, unlike after an open.
    AfterOpenFile();
    AddRecentFile(name, false);
    return true;
}

bool TVxDBFileMgr::Open(const QString &AFileName)
{
    // A plain path, without server information, goes to the local open.
    if (!TDBUtils::DataSourceContainsServerInfo(AFileName))
        return OpenLocalFile(AFileName);

    QString server, file, user, password;
    TVxUtils::ExtractDataSource(AFileName, server, file, user, password);
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    // A connection to the same file on this computer's server is closed first, once the client
    // agrees, so the connect below starts anew.
    if (TDBUtils::IsLocalHostServer(server) && sole->Active() && sole->NetworkMode()
        && SameName(sole->FilePathName(), file)) {
        if (FClient && !FClient->CanCloseFile())
            return false;
        BeforeCloseFile();
        sole->Close(nullptr, true, false);
    }
    return ConnectToServer(server, file, user, password);
}

bool TVxDBFileMgr::OpenLocalFile(const QString &AFileName)
{
    QString name = AFileName;
    // A file that is already open, or the client's refusal, ends the command before any dialog is
    // shown.
    if ((!name.isEmpty() && FileOpening(name)) || (FClient && !FClient->CanCloseFile()))
        return false;
    // The dialog is shown when there is no name or no such file, and its answer is checked again
    // against the open file.
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        if (!ExecuteOpenDialog(name) || FileOpening(name))
            return false;
    }
    // The file is first copied out of the backup folder, then checked for read-only; either step
    // may change the name, and a cancel in either ends the open.
    if (!CopyOutOfAutoBackupDir(name) || !QueryOpenReadOnlyFile(name))
        return false;

    QString password;
    // A remembered password is used only while OpenLastFile has set the flag, that is, only at
    // start-up.
    if (FAllowRememberFilePassword)
        password = TVxRememberedPasswordManager::GetPasswordForOpenFile(name);

    // A file of the current format is decrypted in place; it gets its
    // encrypted bytes back unless it opens. One of an older format is never
    // changed: the conversion decrypts a private copy of it.
    const bool older = TVxDBFileUpgrader::AutoDetectFileType(name) != TVxDBFileUpgrader::CurrentFormat;
    // Declared before the try, so its destructor restores the file on every return below,
    // including the cancelled log-in and failures after the conversion.
    TEncryptedOriginal original(name);
    bool needsRepair = false;
    try {
        // The inspection lives in the member only while the file is checked; every path out of
        // this try resets it.
        FToBeOpenedVxDBFile = std::make_unique<TToBeOpenedVxDBFile>(name);
        // An encryption of the older generation that stopped half-way is
        // repaired before anything else.
        needsRepair = FToBeOpenedVxDBFile->RequireRepair()
                      && (FToBeOpenedVxDBFile->IsEncryptedFile() || TVxUtils::VxDBFileExtMatches(name));
        if (FToBeOpenedVxDBFile->IsEncryptedFile() && !FToBeOpenedVxDBFile->RequireRepair()) {
            TToBeOpenedVxDBFile *inspection = FToBeOpenedVxDBFile.get();
            // The log-in form checks each typed password against the inspection, through the
            // captured raw pointer, without opening the file; a cancel drops the inspection and
            // ends the open.
            if (FToBeOpenedVxDBFile->RequirePassword() && !inspection->IsValidPassword(password)) {
                if (!TLoginForm::Execute(
                        name, password, nullptr, QString(),
                        [inspection](const QString &APassword) { return inspection->IsValidPassword(APassword); },
                        DialogOwner(), FAllowRememberFilePassword)) {
                    FToBeOpenedVxDBFile.reset();
                    return false;
                }
            }
            // The damage is thrown as an exception so that the catch below reports it like any
            // other failure.
            if (FToBeOpenedVxDBFile->IsDamaged(password))
                throw EkwDBFileDamaged(name);
            // Only a current-format file is decrypted in place, and only after Keep has saved its
            // encrypted bytes.
            if (!older) {
                original.Keep();
                FToBeOpenedVxDBFile->Decrypt(password);
            }
        }
        FToBeOpenedVxDBFile.reset();
    } catch (const std::exception &e) {
        FToBeOpenedVxDBFile.reset();
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {name, ExceptionText(e)}),
                               DialogOwner());
        return false;
    }

    // The repair runs after the inspection is released; if it fails, the open ends and the
    // destructor puts the encrypted bytes back.
    if (needsRepair && !RepairDamagedFile(name, password, DialogOwner()))
        return false;

    // The upgrader returns the name of the file to open, which may differ from the chosen one; an
    // empty result ends the open.
    const QString converted =
        TVxDBFileUpgrader::Upgrade(name, TVxDBFileUpgrader::DetectFormat, QString(), true, password);
    if (converted.isEmpty())
        return false;
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    // If the conversion leads to the local file that is already open, nothing is opened.
    if (sole->Active() && !sole->NetworkMode() && SameName(converted, sole->FilePathName()))
        return false;

    // Each round opens the file. A wrong password brings the log-in form into the next round, and
    // a file of the Access generation gets one repair before giving up.
    bool ask = false;
    bool repaired = false;
    for (;;) {
        if (ask) {
            if (!TLoginForm::Execute(converted, password, nullptr, QString(), nullptr, DialogOwner(),
                                     FAllowRememberFilePassword))
                return false;
        }
        try {
            // SwitchFile tells the user when the previous file could not be encrypted, while the
            // new one is open all the same.
            SwitchFile([&] { sole->Open(converted, password, [this] { BeforeCloseFile(); }); });
            break;
        } catch (const EkwDBInvalidPassword &) {
            // The next round shows the log-in form without a password test; a cancel ends the
            // open.
            ask = true;
        } catch (const EVxDBFileNotCloseOK &) {
            // A file that was not closed properly is repaired in place with its own password as
            // both the old and the new one, then opened, all under the busy cursor.
            try {
                SwitchFile([&] {
                    TUIUtils::DoBusy([&] {
                        sole->Repair(converted, password, password);
                        sole->Open(converted, password, [this] { BeforeCloseFile(); });
                    });
                });
                break;
            } catch (const std::exception &e) {
                TMsgBoxUtils::ShowInfo(
                    Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {converted, ExceptionText(e)}),
                    DialogOwner());
                return false;
            }
        } catch (const EkwDBCannotOpenRemoteFile &e) {
            TMsgBoxUtils::ShowInfo(ExceptionText(e), DialogOwner());
            return false;
        } catch (const std::exception &e) {
            // A file of the Access generation that does not open is
            // repaired, or replaced by one of its automatic backups, once;
            // the damaged file is kept aside.
            if (!repaired && TVxUtils::VxDBFileExtMatches(converted)) {
                repaired = true;
                if (!RepairDamagedFile(converted, password, DialogOwner()))
                    return false;
                // The repair leaves the password that worked in password, so the next round tries
                // it without asking.
                ask = false;
                continue;
            }
            // Any other failure: the user learns why the file does not
            // open, and nothing of it is deleted.
            const QString reason = dynamic_cast<const EkwDBException *>(&e) || dynamic_cast<const EVxDBFileException *>(&e)
                                       ? Format(TVxRSStore::Sole()->CannotOpenVxDBFileFmt(), {converted, ExceptionText(e)})
                                       : Format(TVxRSStore::Sole()->InvalidFileFormatFmt(),
                                                {converted, TAppInfo::ProductName()});
            TMsgBoxUtils::ShowInfo(reason, DialogOwner());
            return false;
        }
    }
    // Only now does the file keep its decrypted state; the kept copy is deleted.
    original.Confirm();

    AfterOpenFile();
    if (TOptions *options = TOptions::Sole(false))
        FRecentFiles.SetMaxCount(options->GetRecentFilesMaxCount());
    // When the chosen name led to a different file, for example an older file opened through its
    // converted copy, the chosen name leaves the recent list and the converted name takes its
    // place.
    if (!AFileName.isEmpty() && !SameName(AFileName, converted))
        RemoveRecentFile(AFileName);
    AddRecentFile(converted, true);
    return true;
}

// --- Start-up ----------------------------------------------------------------------

bool TVxDBFileMgr::OpenLastFile(bool AAllowRememberFilePassword)
{
    // The flag holds only for this call; the guard below clears it on every return.
    FAllowRememberFilePassword = AAllowRememberFilePassword;
    struct TResetRemember
    {
        bool &Flag;
        ~TResetRemember() { Flag = false; }
    } resetRemember{FAllowRememberFilePassword};

    bool createWhenMissing = false;
    // The candidates, in order: the command line's file, then the first entry of the recent list.
    QString candidate = TAppParamInfo::ToBeOpenedFilePathName();
    if (candidate.isEmpty() && FRecentFiles.Count() > 0)
        candidate = FRecentFiles.Item(0);
    if (candidate.isEmpty()) {
        const QString demo = TAppInfo::DemoFile();
        if (!demo.isEmpty() && QFileInfo(demo).isFile()) {
            // The copy goes into the user's data folder: the program folder
            // of an installed program cannot be written.
            QString folder = TAppInfo::AppDataPath();
            if (!folder.endsWith(u'/'))
                folder += u'/';
            // The copy of the sample is made only when no file of that name exists, so a copy from
            // an earlier start-up, edits included, is reused; its read-only flag is cleared.
            candidate = folder + Format(TVxRSStore::Sole()->CopiedNameFmt(), {QFileInfo(demo).fileName()});
            if (!QFileInfo::exists(candidate) && QFile::copy(demo, candidate))
                TFileUtils::SetFileReadOnly(candidate, false);
        } else {
            // Only the default file may be created when it is missing; a missing recent or
            // command-line file leads to the chooser instead.
            candidate = DefaultNewFile();
            createWhenMissing = true;
        }
    }

    QString server, file, user, password;
    TVxUtils::ExtractDataSource(candidate, server, file, user, password);
    // For a local candidate of an older format, a current-format file with the same base name in
    // the same folder is opened in its place when one exists.
    if (server.isEmpty() && TVxDBFileUpgrader::AutoDetectFileType(file) != TVxDBFileUpgrader::CurrentFormat) {
        const QFileInfo info(file);
        const QString current = info.absolutePath() + u'/' + info.completeBaseName() + TVxDBFileUpgrader::GetVxDBFileExt().mid(1);
        if (QFileInfo(current).isFile())
            file = current;
    }

    // A server entry connects; an existing file opens only when it can be written; a missing
    // default file is created; otherwise nothing is opened yet.
    bool opened = false;
    if (!server.isEmpty())
        opened = ConnectToServer(server, file, user, password);
    else if (QFileInfo(file).isFile())
        opened = TFileUtils::CanWriteFile(file) && Open(file);
    else if (createWhenMissing)
        opened = New(file);

    // The chooser repeats until a file is open; leaving it ends the start-up with false.
    while (!TVxDBFileBase::Sole()->Active()) {
        TStartupChoice choice;
        // At start-up the chooser belongs to no window.
        if (!ExecuteStartupChooser(nullptr, false, choice))
            return false;
        opened = OpenChosenFile(choice);
    }
    return opened || TVxDBFileBase::Sole()->Active();
}

bool TVxDBFileMgr::OpenChosenFile(const TStartupChoice &AChoice)
{
    // A choice with a server connects; an existing file opens, unless a new file was asked for.
    if (!AChoice.Server.isEmpty())
        return ConnectToServer(AChoice.Server, AChoice.FilePathName, AChoice.Username, AChoice.UserPassword);
    if (!AChoice.CreateNewFile && QFileInfo(AChoice.FilePathName).isFile())
        return Open(AChoice.FilePathName);
    // A new file is created, or a missing one; an empty name brings up the new-file dialog.
    return New(AChoice.FilePathName);
}

bool TVxDBFileMgr::ExecuteStartupChooser(QWidget *AOwner, bool AConnectToServer, TStartupChoice &AChoice)
{
    // The form receives the manager and the server flag; its fields are copied out only when it is
    // accepted.
    std::unique_ptr<TStartupForm> form(CreateForm<TStartupForm>(AOwner, this, AConnectToServer));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AChoice.Server = form->FServer;
    AChoice.FilePathName = form->FFilePathName;
    AChoice.Username = form->FUsername;
    AChoice.UserPassword = form->FUserPassword;
    AChoice.CreateNewFile = form->FCreateNewFile;
    return true;
}

// A read-only data file of the current format opens only once the user
// chose how to make it writable.
bool TVxDBFileMgr::QueryOpenReadOnlyFile(QString &AFileName)
{
    // Older-format files are exempt: their conversion works on a copy, so the original file is
    // never written.
    if (!TFileUtils::IsReadOnlyFile(AFileName)
        || TVxDBFileUpgrader::AutoDetectFileType(AFileName) != TVxDBFileUpgrader::CurrentFormat)
        return true;
    return TQueryOpenReadOnlyFileForm::Execute(AFileName, DialogOwner());
}

bool TVxDBFileMgr::CloseOpenedFile(bool AConnectToServer)
{
    if (FClient && !FClient->CanCloseFile())
        return false;
    BeforeCloseFile();
    try {
        // Only the failure to encrypt is caught, after which the file counts as closed; any other
        // exception passes to the caller.
        TVxDBFileBase::Sole()->Close(nullptr, true, false);
    } catch (const EVxDBFileNotEncrypted &e) {
        // Closed all the same.
        TellNotEncrypted(e);
    }
    // The title is updated while no file is open.
    UpdateApplicationTitle();
    // The result of OpenChosenFile is not needed: the loop checks whether a file is active.
    // Leaving the chooser quits the application.
    while (!TVxDBFileBase::Sole()->Active()) {
        TStartupChoice choice;
        if (!ExecuteStartupChooser(DialogOwner(), AConnectToServer, choice)) {
            QApplication::quit();
            return false;
        }
        OpenChosenFile(choice);
    }
    return true;
}

// --- Server files ----------------------------------------------------------------

bool TVxDBFileMgr::ConnectToServer(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                                   const QString &AUserPassword)
{
    // A request for the connection that is already open does nothing and shows no dialog.
    if (IsConnectingToServer(AServer, AFilePathName, AUsername))
        return false;
    if (FClient && !FClient->CanCloseFile())
        return false;
    QString server = AServer;
    QString file = AFilePathName;
    QString user = AUsername;
    QString userPassword = AUserPassword;
    // An empty server first brings up the connect form, and its answer is checked again against
    // the open connection.
    if (server.isEmpty()) {
        if (!TConnectToServerForm::Execute(server, file, user, userPassword, DialogOwner()))
            return false;
        if (IsConnectingToServer(server, file, user))
            return false;
    }
    QString filePassword;
    bool askPassword = false;
    bool needsConversion = false;
    // Without a user password, the first round shows the connect form, filled in with the values
    // known so far.
    bool showDialog = userPassword.isEmpty();
    TVxDBFileBase *sole = TVxDBFileBase::Sole();
    // Each round shows at most one prompt, or runs the conversion; all the flags are cleared
    // before each attempt.
    for (;;) {
        if (showDialog) {
            if (!TConnectToServerForm::Execute(server, file, user, userPassword, DialogOwner()))
                return false;
        } else if (askPassword) {
            if (!TLoginServerForm::Execute(server, file, user, userPassword, filePassword, DialogOwner()))
                return false;
        } else if (needsConversion) {
            // The conversion works on the server's data source; only the file part of its result
            // is kept, and the server stays as it was.
            const QString converted = TVxDBFileUpgrader::Upgrade(
                TDBUtils::GenerateDataSource(server, file), TVxDBFileUpgrader::DetectFormat, QString(), true);
            if (converted.isEmpty())
                return false;
            QString convertedServer;
            TDBUtils::ExtractDataSource(converted, convertedServer, file);
        }
        showDialog = false;
        askPassword = false;
        needsConversion = false;
        // The port is determined from the name as written, before the name is replaced with this
        // computer's real server name, so the message below can still cite it.
        const int unusedPort = TDBUtils::UnusedLocalHostServerPort(server);
        server = TDBUtils::GetRealLocalHostServer(server);
        try {
            SwitchFile([&] {
                sole->ConnectToServer(server, file, user, userPassword, filePassword, [this] { BeforeCloseFile(); });
            });
            // The server name is read back from the file, so the recent list stores the name the
            // open file reports.
            server = sole->Server();
            break;
        } catch (const EkwDBCannotConnectToServer &e) {
            // This computer's server was tried on DBPort's port, not on the
            // port written with it: the message says so.
            if (unusedPort != 0)
                TMsgBoxUtils::ShowInfo(ExceptionText(EkwDBLocalServerPortNotUsed(
                                           server, TPlatformSettings::Instance().DBPort(), unusedPort,
                                           TQMOptions::Sole()->DBPortSet())),
                                       DialogOwner());
            else
                TMsgBoxUtils::ShowInfo(ExceptionText(e), DialogOwner());
            // After a failed connection the connect form comes again, so the user can correct the
            // server.
            showDialog = true;
        } catch (const EkwDBInvalidPassword &) {
            askPassword = true;
        } catch (const EkwDBInvalidFileFormat &e) {
            TMsgBoxUtils::ShowInfo(ExceptionText(e), DialogOwner());
            // A file of the wrong format also opens the help topic on connecting before the form
            // comes again.
            THelpUtils::ShowHtmlHelp(TAppInfo::HelpFile(), THelpManager::GetConnectToServerHelpTopic());
            showDialog = true;
        } catch (const EVxDBFileCannotUpgrade &e) {
            TMsgBoxUtils::ShowInfo(ExceptionText(e), DialogOwner());
            return false;
        } catch (const EVxDBFileNeedUpgrade &) {
            // The next round converts the file on the server, then tries again.
            needsConversion = true;
        } catch (const EkwDBException &e) {
            TMsgBoxUtils::ShowInfo(ExceptionText(e), DialogOwner());
            showDialog = true;
        } catch (const std::exception &) {
            // Any other failure ends the command with a general message naming the server.
            TMsgBoxUtils::ShowInfo(Format(TkwRSStore::Sole()->CannotConnectToServerFmt(), {server}), DialogOwner());
            return false;
        }
    }
    AfterOpenFile();
    // The recent entry is built from the server and the file only; the user name and the passwords
    // are not stored in it.
    AddRecentFile(TDBUtils::GenerateDataSource(server, file), true);
    return true;
}
