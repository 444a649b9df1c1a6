#pragma once

#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TVxDBFileMgr;

// The Backup dialog: the backup file of the open data file, with today's
// date (or date and time) in its name on request; OK backs the file up and
// says how it went.
class TBackupForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TBackupForm(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner);
    ~TBackupForm() override;

    // True when the dialog closed with OK (a backup was tried).
    static bool Execute(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner);

    QString BackupToFile() const;
    // The Browse button: a save dialog starting at the edit's name.
    void Browse();
    // The OK button.
    void Confirm();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void AppendDateChanged(QCheckBox *AChanged);
    void PlaceCaretAtEnd();

    TVxDBFileMgr *FVxDBFileMgr;

    QLabel *lblBackupToFile = nullptr;
    QLineEdit *edtBackupToFile = nullptr;
    QPushButton *btnBrowse = nullptr;
    QCheckBox *cbAppendDate = nullptr;
    QCheckBox *cbAppendDateTime = nullptr;
    QLabel *lblPleaseWait = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
