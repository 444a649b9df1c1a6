/*
 * Declares an adapter that implements IDBFileMgrCommands over a data-file manager, so code holding
 * only the interface reaches the main window's manager.
 */
#pragma once

#include "shell/mainform/DBFileMgrCommands.h"

class TVxDBFileMgr;

// The File menu's commands carried out by the main window's data-file
// manager.
class TMainFormFileCommands : public IDBFileMgrCommands
{
public:
    explicit TMainFormFileCommands(TVxDBFileMgr *AFileMgr) : FFileMgr(AFileMgr) {}

    void New() override;
    void Open(const QString &AFileName) override;
    void SaveAs() override;
    void SaveAsQuelmarinPIMFile() override;
    void Close() override;
    void ChangePassword() override;
    void Backup(QWidget *AOwner) override;
    void Restore(QWidget *AOwner) override;
    QString FileName() override;

private:
    // Never deleted by this class, so it must outlive it, since every command dereferences it.
    TVxDBFileMgr *FFileMgr;
};
