/*
 * Forwards each File-menu command to the data-file manager given at construction, or to a backup
 * or restore dialog that receives that manager. FileName alone bypasses the manager and reads the
 * shared data-file object.
 */
#include "shell/mainform/MainFormFileCommands.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "ui/datafilemgr/BackupForm.h"
#include "ui/datafilemgr/RestoreForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"

void TMainFormFileCommands::New()
{
    FFileMgr->New();
}

void TMainFormFileCommands::Open(const QString &AFileName)
{
    FFileMgr->Open(AFileName);
}

void TMainFormFileCommands::SaveAs()
{
    FFileMgr->SaveAs();
}

void TMainFormFileCommands::SaveAsQuelmarinPIMFile()
{
    FFileMgr->SaveAsQuelmarinPIMFile();
}

void TMainFormFileCommands::Close()
{
    FFileMgr->CloseOpenedFile(false);
}

void TMainFormFileCommands::ChangePassword()
{
    FFileMgr->ChangePassword();
}

void TMainFormFileCommands::Backup(QWidget *AOwner)
{
    TBackupForm::Execute(FFileMgr, AOwner);
}

void TMainFormFileCommands::Restore(QWidget *AOwner)
{
    TRestoreForm::Execute(FFileMgr, AOwner);
}

// Returns an empty string when no data-file object exists or it is not active, so an empty result
// means no file is open.
QString TMainFormFileCommands::FileName()
{
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->Active() ? file->FilePathName() : QString();
}
