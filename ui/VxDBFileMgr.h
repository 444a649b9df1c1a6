#pragma once

#include <QtCore/QString>

#include <memory>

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
// (TVxDBFileBase::Sole): backing the file up, restoring it from a backup,
// and the automatic backup that every close of a local file runs. The main
// window creates one manager with itself as the client.
class TVxDBFileMgr
{
public:
    explicit TVxDBFileMgr(IVxDBFileMgrClient *AClient);
    ~TVxDBFileMgr();
    TVxDBFileMgr(const TVxDBFileMgr &) = delete;
    TVxDBFileMgr &operator=(const TVxDBFileMgr &) = delete;

    IVxDBFileMgrClient *Client() const { return FClient; }

    // Backs the open file up into ABackupToFile (replaced when it exists):
    // a file on a server of this computer through the engine's consistent
    // copy while it stays open; a local file is closed (encrypted at rest
    // and backed up automatically, as on every close), copied and opened
    // again. Whether the copy was made; the target is the open file itself:
    // true at once.
    bool Backup(const QString &ABackupToFile);
    // Replaces the data of the open file with those of a backup (of any
    // format; converted on a temporary copy, the backup itself untouched).
    // The restored file keeps the password the open file had.
    TRestoreResult Restore(const QString &ABackupFile);
    // The automatic backup of a data file that has just been closed.
    static void AutoBackup(const QString &AFileName);

private:
    QWidget *DialogOwner() const;
    void BeforeCloseFile();
    void AfterOpenFile();

    IVxDBFileMgrClient *FClient;
    // The inspection of the file being opened or restored (its password test).
    std::unique_ptr<TToBeOpenedVxDBFile> FToBeOpenedVxDBFile;
    bool FAllowRememberFilePassword = false;
};
