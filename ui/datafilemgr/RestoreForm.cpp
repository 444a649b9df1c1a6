/*
 * Lets the user pick a backup to restore over the open data file, either from the default backup
 * folder or from any file chosen by path. The list is filled with the folder's backup files,
 * newest first, and each item keeps its full path in its user data. The radio buttons decide which
 * control is live and which source BackupFile reads. Confirm takes that path, asks for
 * confirmation and hands it to TVxDBFileMgr::Restore, then closes the dialog or keeps it open
 * depending on the result.
 */
#include "ui/datafilemgr/RestoreForm.h"

#include "datafile/VxUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"
#include "ui/datafilemgr/VxDialogFactory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The user's short date and short time.
QString BackupTimeText(const QString &AFile)
{
    // Reads the file's last-modified time and formats it the same way the repair wizard formats
    // backup times.
    return FormatDateTime(QStringLiteral("ddddd t"), TDateTimeConv::FromQDateTime(QFileInfo(AFile).lastModified()));
}

} // namespace

TRestoreForm::TRestoreForm(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner)
    : TkwBaseForm(AOwner), FVxDBFileMgr(AVxDBFileMgr)
{
    setWindowTitle(QStringLiteral("Restore"));
    rbFromDefaultFolder = new QRadioButton(QStringLiteral("Restore data from the &default backup folder:"), this);
    rbFromDefaultFolder->setObjectName(QStringLiteral("rbFromDefaultFolder"));
    lvDefaultBackupFiles = new QTreeWidget(this);
    lvDefaultBackupFiles->setObjectName(QStringLiteral("lvDefaultBackupFiles"));
    lvDefaultBackupFiles->setColumnCount(2);
    lvDefaultBackupFiles->setHeaderHidden(true);
    lvDefaultBackupFiles->setRootIsDecorated(false);
    lvDefaultBackupFiles->header()->setStretchLastSection(false);
    lvDefaultBackupFiles->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvDefaultBackupFiles->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lvDefaultBackupFiles->setMinimumSize(440, 150);
    rbFromOtherFile = new QRadioButton(QStringLiteral("Restore data from &other backup folder:"), this);
    rbFromOtherFile->setObjectName(QStringLiteral("rbFromOtherFile"));
    edtRestoreFromFile = new QLineEdit(this);
    edtRestoreFromFile->setObjectName(QStringLiteral("edtRestoreFromFile"));
    btnBrowse = new QPushButton(QStringLiteral("&..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    lblBackupTimeTitle = new QLabel(QStringLiteral("Backup time:"), this);
    lblBackupTimeTitle->setObjectName(QStringLiteral("lblBackupTimeTitle"));
    lblBackupTime = new QLabel(this);
    lblBackupTime->setObjectName(QStringLiteral("lblBackupTime"));
    lblTip = new QLabel(this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);
    lblPleaseWait = new QLabel(QStringLiteral("Please wait while the application restores data..."), this);
    lblPleaseWait->setObjectName(QStringLiteral("lblPleaseWait"));
    lblPleaseWait->setVisible(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edtRestoreFromFile, 1);
    fileRow->addWidget(btnBrowse);
    auto *timeRow = new QHBoxLayout;
    timeRow->addWidget(lblBackupTimeTitle);
    timeRow->addWidget(lblBackupTime, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblPleaseWait);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rbFromDefaultFolder);
    layout->addWidget(lvDefaultBackupFiles, 1);
    layout->addSpacing(4);
    layout->addWidget(rbFromOtherFile);
    layout->addLayout(fileRow);
    layout->addLayout(timeRow);
    layout->addSpacing(4);
    layout->addWidget(lblTip);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTabOrder(rbFromDefaultFolder, lvDefaultBackupFiles);
    setTabOrder(lvDefaultBackupFiles, rbFromOtherFile);
    setTabOrder(rbFromOtherFile, edtRestoreFromFile);
    setTabOrder(edtRestoreFromFile, btnBrowse);
    setTabOrder(btnBrowse, btnOK);
    setTabOrder(btnOK, btnCancel);

    // The list is filled before the radio buttons are set, because an empty folder disables the
    // default-folder option and starts on the other-file choice.
    FillDefaultBackupFiles();
    lblTip->setText(Format(TVxRSStore::Sole()->RestoreTipFmt(), {TOptions::Sole()->GetBackupPath()}));
    if (lvDefaultBackupFiles->topLevelItemCount() == 0) {
        rbFromDefaultFolder->setEnabled(false);
        rbFromOtherFile->setChecked(true);
    } else {
        rbFromDefaultFolder->setChecked(true);
    }
    // Both updates are called by hand before the connections below, so the initial state is right
    // without any signal firing.
    ShowBackupTime();
    ChoiceChanged();
    connect(rbFromDefaultFolder, &QRadioButton::toggled, this, &TRestoreForm::ChoiceChanged);
    connect(rbFromOtherFile, &QRadioButton::clicked, this, [this] {
        if (edtRestoreFromFile->text().trimmed().isEmpty())
            Browse();
    });
    // Any edit refreshes the backup time; a row whose path is not an existing file hides the time
    // and its title.
    connect(edtRestoreFromFile, &QLineEdit::textChanged, this, &TRestoreForm::ShowBackupTime);
    connect(btnBrowse, &QPushButton::clicked, this, &TRestoreForm::Browse);
    connect(btnOK, &QPushButton::clicked, this, &TRestoreForm::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(sizeHint());
}

TRestoreForm::~TRestoreForm() = default;

bool TRestoreForm::Execute(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner)
{
    std::unique_ptr<TRestoreForm> form(CreateForm<TRestoreForm>(AVxDBFileMgr, AOwner));
    return form->ShowModal() == QDialog::Accepted;
}

void TRestoreForm::FillDefaultBackupFiles()
{
    const QString folder = TOptions::Sole()->GetBackupPath();
    // Matches every file with the default backup extension, hidden ones included, in the backup
    // folder from the options.
    QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*") + TVxUtils::GetDefaultBackupFileExt()},
                                                     QDir::Files | QDir::Hidden);
    // Sorts newest first; stable_sort keeps files with equal times in the order the directory
    // listing gave them.
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo &A, const QFileInfo &B) {
        return A.lastModified() > B.lastModified();
    });
    for (const QFileInfo &file : std::as_const(files)) {
        auto *item = new QTreeWidgetItem(lvDefaultBackupFiles,
                                         QStringList{file.fileName(), BackupTimeText(file.absoluteFilePath())});
        // The full path goes into the user data of column 0, because the visible columns hold only
        // the name and the time.
        item->setData(0, Qt::UserRole, file.absoluteFilePath());
    }
    if (lvDefaultBackupFiles->topLevelItemCount() > 0)
        lvDefaultBackupFiles->setCurrentItem(lvDefaultBackupFiles->topLevelItem(0));
}

void TRestoreForm::ChoiceChanged()
{
    // Only the live source stays enabled: the list for the default folder, or the field and browse
    // button for another file.
    const bool other = rbFromOtherFile->isChecked();
    lvDefaultBackupFiles->setEnabled(!other);
    edtRestoreFromFile->setEnabled(other);
    btnBrowse->setEnabled(other);
}

void TRestoreForm::ShowBackupTime()
{
    const QString file = edtRestoreFromFile->text().trimmed();
    const bool exists = !file.isEmpty() && QFileInfo(file).isFile();
    lblBackupTime->setText(exists ? BackupTimeText(file) : QString());
    lblBackupTimeTitle->setVisible(exists);
    lblBackupTime->setVisible(exists);
}

QString TRestoreForm::BackupFile() const
{
    // The typed path is returned trimmed and is not checked to exist here; the default-folder
    // choice gives an empty string when no row is current.
    if (rbFromOtherFile->isChecked())
        return edtRestoreFromFile->text().trimmed();
    const QTreeWidgetItem *item = lvDefaultBackupFiles->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TRestoreForm::Browse()
{
    const QString current = edtRestoreFromFile->text().trimmed();
    // The open dialog starts in the typed file's folder, or in the default backup folder when the
    // field is empty.
    const QString folder = current.isEmpty() ? TOptions::Sole()->GetBackupPath() : QFileInfo(current).absolutePath();
    auto dialog = TVxDialogFactory::CreateOpenVxBackupFileDialog(this, folder);
    if (!dialog->Execute())
        return;
    edtRestoreFromFile->setText(dialog->FileName());
    // Called explicitly because setting the same text again emits no textChanged signal.
    ShowBackupTime();
}

void TRestoreForm::Confirm()
{
    // For the other-file choice, an empty field opens the file dialog first; if nothing is chosen,
    // BackupFile returns empty and the dialog stays open.
    if (rbFromOtherFile->isChecked() && edtRestoreFromFile->text().trimmed().isEmpty())
        Browse();
    const QString backup = BackupFile();
    if (backup.isEmpty())
        return;
    if (!TMsgBoxUtils::ShowYesNo(TVxRSStore::Sole()->RestoreWarning(), mbrNo, this))
        return;
    lblPleaseWait->setVisible(true);
    // Lets the wait label paint before Restore blocks the event loop.
    QCoreApplication::processEvents();
    TRestoreResult result = rrCopyFileFail;
    result = FVxDBFileMgr->Restore(backup);
    lblPleaseWait->setVisible(false);
    switch (result) {
    // A success and a copy failure both show a message and then fall through to accept().
    case rrSuccess:
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->RestoreSuccessPromptFmt(), {backup}), this);
        break;
    case rrCopyFileFail:
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->RestoreFailPromptFmt(), {backup}), this);
        break;
    default:
        // Its message, if any, was shown already; the user may choose again.
        return;
    }
    accept();
}
