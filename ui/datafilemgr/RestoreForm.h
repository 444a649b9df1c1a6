#pragma once

#include "ui/forms/KwBaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TVxDBFileMgr;

// The Restore dialog: a backup of the backup folder (newest first) or any
// other backup file; OK asks once more, then replaces the data of the open
// file with those of the backup.
class TRestoreForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TRestoreForm(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner);
    ~TRestoreForm() override;

    // True when the dialog closed with OK.
    static bool Execute(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner);

    // The backup the dialog would restore (empty: none chosen).
    QString BackupFile() const;
    // The Browse button.
    void Browse();
    // The OK button.
    void Confirm();

private:
    void FillDefaultBackupFiles();
    void ChoiceChanged();
    void ShowBackupTime();

    TVxDBFileMgr *FVxDBFileMgr;

    QRadioButton *rbFromDefaultFolder = nullptr;
    QTreeWidget *lvDefaultBackupFiles = nullptr;
    QRadioButton *rbFromOtherFile = nullptr;
    QLineEdit *edtRestoreFromFile = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLabel *lblBackupTimeTitle = nullptr;
    QLabel *lblBackupTime = nullptr;
    QLabel *lblTip = nullptr;
    QLabel *lblPleaseWait = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
