#pragma once

#include "foundation/options/RecentFilesList.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class EVxDBFileNotEncrypted;
class IVxDBFileMgrClient;
class QWidget;
class TToBeOpenedVxDBFile;

// The outcome of a restore.
enum TRestoreResult : int {
    rrSuccess,
    rrInvalidFileFormat,   // the backup is no data file (the user was told)
    rrInvalidPassword,     // the user cancelled the password prompt
    rrCopyFileFail         // the backup could not be put in the open file's place
};

// The file commands of the program on the one open data file
// (TVxDBFileBase::Sole): new, open (with conversion, decryption and password
// prompts), the open at start-up, connecting to a file on a server, closing;
// backing the file up, restoring it from a backup, and the automatic backup
// that every close of a local file runs. The main window creates one
// manager with itself as the client. Every command tells the user of its
// failures itself and returns whether a file was opened its way.
class TVxDBFileMgr
{
public:
    explicit TVxDBFileMgr(IVxDBFileMgrClient *AClient);
    ~TVxDBFileMgr();
    TVxDBFileMgr(const TVxDBFileMgr &) = delete;
    TVxDBFileMgr &operator=(const TVxDBFileMgr &) = delete;

    IVxDBFileMgrClient *Client() const { return FClient; }

    // Creates AFileName (the new-file dialog asks for a name when empty)
    // and opens it; a new file has no password.
    bool New(const QString &AFileName = QString());
    // Opens a local file (the open dialog asks when the name is empty or the
    // file does not exist) or, for a data source with a server, connects to
    // that file.
    bool Open(const QString &AFileName = QString());
    // Whether that file (a local path or a data source) is the one open.
    bool FileOpening(const QString &AFileName) const;
    bool IsConnectingToServer(const QString &AServer, const QString &AFilePathName,
                              const QString &AUsername) const;
    // Start-up: the command line's file, else the most recent one, else a
    // copy of the sample, else the default new file; the start-up chooser
    // while none of them opens. Whether a file is open.
    bool OpenLastFile(bool AAllowRememberFilePassword);
    // Connects to a file on a database server; an empty server asks for it.
    bool ConnectToServer(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                         const QString &AUserPassword);
    // Closes the open file and shows the start-up chooser until a file is
    // open; false (and the application ends) when the user leaves it. A file
    // that cannot be encrypted as it closes is closed all the same, and the
    // user told.
    bool CloseOpenedFile(bool AConnectToServer);

    // Copies the open file (as it is at rest) to a name the user chooses and
    // works on the copy from then on. A file on a server of this computer is
    // copied through the engine; one on another computer's server is no file
    // of this one (false, nothing done). A local file that cannot be
    // encrypted as it closes is not copied: the user is told, and it opens
    // again as it was (false).
    bool SaveAs();
    // Copies the open file to a file of the product family's mobile program
    // (".qlnw") and goes on working on the open file.
    bool SaveAsQuelmarinPIMFile();
    // Compacts the local file: closed without its automatic backup,
    // compacted and opened again.
    void Compact();
    // Asks for a new password of the open file and sets it; refused while
    // other users are connected to a server file.
    void ChangePassword();

    bool ExecuteOpenDialog(QString &AFileName);
    bool ExecuteNewDialog(QString &AFileName);

    // The file that opens when nothing else is at hand: "Documents" of the
    // program folder in portable mode, else the user's documents folder, with
    // the default file name (an older-format file of that name when only it
    // exists). ACreateWhenMissing: the file is to be created.
    static QString DefaultNewFile();
    // The name of a file in the automatic-backup folder with the suffix of an
    // automatic backup or a dated copy removed ("-old", "-old-2", "-" and six
    // digits).
    static QString RemoveAutoBackupSuffix(const QString &AFileName);

    // Backs the open file up into ABackupToFile (replaced when it exists):
    // a file on a server of this computer through the engine's consistent
    // copy while it stays open; a local file is closed (encrypted at rest
    // and backed up automatically, as on every close), copied and opened
    // again. Whether the copy was made; the target is the open file itself:
    // true at once. A local file that cannot be encrypted as it closes is
    // not copied (the copy would be unencrypted): the user is told, and it
    // opens again as it was (false).
    bool Backup(const QString &ABackupToFile);
    // Replaces the data of the open file with those of a backup (of any
    // format; converted on a temporary copy, the backup itself untouched).
    // The restored file keeps the password the open file had. When the open
    // file cannot be encrypted (nor so backed up) as it closes, nothing is
    // restored: the user is told, and it opens again as it was
    // (rrCopyFileFail).
    TRestoreResult Restore(const QString &ABackupFile);
    // The automatic backup of a data file that has just been closed.
    static void AutoBackup(const QString &AFileName);

private:
    // The choice of the start-up chooser.
    struct TStartupChoice
    {
        QString Server;
        QString FilePathName;
        QString Username;
        QString UserPassword;
        bool CreateNewFile = false;
    };

    QWidget *DialogOwner() const;
    bool OpenLocalFile(const QString &AFileName);
    bool OpenChosenFile(const TStartupChoice &AChoice);
    bool ExecuteStartupChooser(QWidget *AOwner, bool AConnectToServer, TStartupChoice &AChoice);
    bool CopyOutOfAutoBackupDir(QString &AFileName);
    bool ExecuteSaveDialog(QString &AFileName, const QString &ATitle, const QString &AInitialDir,
                           const QString &AFilter = QString(), const QString &ADefaultExt = QString());
    bool ExecuteSaveAsDialog(bool AQuelmarinPIMFile, QString &AFileName);
    bool CopyOpenFileTo(const QString &AFileName);
    bool ReopenFile(const QString &AFileName, const QString &APassword);
    bool QueryOpenReadOnlyFile(QString &AFileName);
    void AddRecentFile(const QString &AFileName, bool ASetMaxCount);
    void RemoveRecentFile(const QString &AFileName);
    void SaveRecentFiles();
    void LoadRecentFiles();
    void BeforeCloseFile();
    void AfterOpenFile();
    // Tells the user that a file was closed but could not be encrypted;
    // AWhatIsNotDone, when given, adds what the command therefore left undone.
    void TellNotEncrypted(const EVxDBFileNotEncrypted &AError, const QString &AWhatIsNotDone = QString()) const;
    // Runs AOpen, which opens a file in place of the open one. A previous
    // file that was closed but could not be encrypted is told, the new file
    // being open all the same; any other failure passes on.
    void SwitchFile(const std::function<void()> &AOpen) const;
    // Closes the open local file before it is copied or replaced: encrypted
    // at rest and backed up automatically, as on every close. False when it
    // could not be encrypted: nothing is to be copied from it or put in its
    // place, and the user is told so with AWhatIsNotDone.
    bool CloseForCopy(const QString &AWhatIsNotDone);

    IVxDBFileMgrClient *FClient;
    // The inspection of the file being opened or restored (its password test).
    std::unique_ptr<TToBeOpenedVxDBFile> FToBeOpenedVxDBFile;
    bool FAllowRememberFilePassword = false;
    // The recently used files as stored; the client's menu shows them.
    TRecentFilesList FRecentFiles;
};
