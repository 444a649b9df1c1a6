#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The file-repair wizard for a data file that does not open because it is
// damaged. Its pages, one at a time under a title bar: the automatic repair
// with the password the user types; a choice between the other two ways;
// the restore from one of the automatic backups of the file; and an e-mail
// to support. Every way sets the damaged file aside before it is replaced;
// the automatic backups themselves are never changed, moved or deleted.
class TFileRepairForm : public TkwBaseForm
{
    Q_OBJECT

public:
    enum TPage { pgAutoRepair, pgSelectRestoreMethod, pgRestoreFromAutoBackupFile, pgContactAuthor };

    TFileRepairForm(const QString &AFile, const QString &APassword, QWidget *AOwner);
    ~TFileRepairForm() override;

    // True when the wizard closed with OK; APassword then holds the
    // password that worked.
    static bool Execute(const QString &AFile, QString &APassword, QWidget *AOwner);

    TPage CurrentPage() const;
    void ShowPage(TPage APage);
    const QString &Password() const { return FPassword; }
    // The listed backups' full paths, in the list's order.
    QStringList ListedBackups() const;

    // The buttons' actions.
    void StartRepair();
    void RestoreNow();
    void SendEmail();

private:
    QWidget *NewPage(QPlainTextEdit *&AMemo);
    void FillBackupList();
    void ApplyOnlyLastBackup();

    QString FFile;
    QString FPassword;
    QList<QStringList> FBackupRows;  // name, time, remark, full path
    // Backups that did not check out: left where they are, no longer offered.
    QStringList FSkippedBackups;

    QLabel *pnlTitle = nullptr;
    QStackedWidget *FPages = nullptr;
    QPlainTextEdit *mmAutoRepair = nullptr;
    QPlainTextEdit *mmSelectRestoreMethod = nullptr;
    QPlainTextEdit *mmRestoreFromAutoBackupFile = nullptr;
    QPlainTextEdit *mmContactAuthor = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLabel *lblPleaseWait = nullptr;
    QTreeWidget *lvAutoBackupFiles = nullptr;
    QCheckBox *cbOnlyLastBackup = nullptr;
    QPushButton *btnContactAnotherMethod = nullptr;
};
