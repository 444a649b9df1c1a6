/*
 * Runs the Backup dialog. The constructor builds the widgets and proposes a file in the backup
 * folder, named after the open data file. If that name already exists, it ticks the date box and
 * adds today's date to the name. The two date boxes exclude each other, and toggling either one
 * rebuilds the name from ExcludeDateTimeInfo's result. Browse picks a file through a save dialog
 * and stores its folder as the backup path. Confirm gets a name (through Browse if the edit is
 * empty), asks before overwriting, and creates the folder only when it is the option's backup
 * folder. It then backs up through the file manager, reports the outcome and closes with OK.
 */
#include "ui/datafilemgr/BackupForm.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "datafile/VxUtils.h"
#include "foundation/files/FileUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDBFileMgr.h"
#include "ui/datafilemgr/VxDialogFactory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The backup file of a data file: its name with the backup extension.
QString BackupFileNameOf(const QString &AFile)
{
    // Only the file name is used; the folder of the data file is dropped.
    const QString name = QFileInfo(AFile).fileName();
    // Example: "Shop.vx" gives "Shop" plus the backup extension. A name without a dot, or whose
    // only dot is its first character (dot is 0), keeps the whole name and gets the extension
    // appended. With no open file the name is empty and only the extension comes back.
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot <= 0 ? name : name.left(dot)) + TVxUtils::GetDefaultBackupFileExt();
}

} // namespace

TBackupForm::TBackupForm(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner)
    : TkwBaseForm(AOwner), FVxDBFileMgr(AVxDBFileMgr)
{
    setWindowTitle(QStringLiteral("Backup"));
    lblBackupToFile = new QLabel(QStringLiteral("&Backup to:"), this);
    lblBackupToFile->setObjectName(QStringLiteral("lblBackupToFile"));
    edtBackupToFile = new QLineEdit(this);
    edtBackupToFile->setObjectName(QStringLiteral("edtBackupToFile"));
    edtBackupToFile->setMinimumWidth(380);
    lblBackupToFile->setBuddy(edtBackupToFile);
    btnBrowse = new QPushButton(QStringLiteral("&..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    // The button is as wide as the text "...." plus 16 pixels.
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    cbAppendDate = new QCheckBox(QStringLiteral("Append the current &date to file name"), this);
    cbAppendDate->setObjectName(QStringLiteral("cbAppendDate"));
    cbAppendDateTime = new QCheckBox(QStringLiteral("Append the current date and &time to file name"), this);
    cbAppendDateTime->setObjectName(QStringLiteral("cbAppendDateTime"));
    lblPleaseWait = new QLabel(QStringLiteral("Please wait while the application backs up data..."), this);
    lblPleaseWait->setObjectName(QStringLiteral("lblPleaseWait"));
    lblPleaseWait->setVisible(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    connect(btnBrowse, &QPushButton::clicked, this, &TBackupForm::Browse);
    connect(btnOK, &QPushButton::clicked, this, &TBackupForm::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Both boxes go to one handler, which is told which box changed so it can clear the other.
    connect(cbAppendDate, &QCheckBox::toggled, this, [this] { AppendDateChanged(cbAppendDate); });
    connect(cbAppendDateTime, &QCheckBox::toggled, this, [this] { AppendDateChanged(cbAppendDateTime); });

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edtBackupToFile, 1);
    fileRow->addWidget(btnBrowse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblPleaseWait);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBackupToFile);
    layout->addLayout(fileRow);
    layout->addSpacing(4);
    layout->addWidget(cbAppendDate);
    layout->addWidget(cbAppendDateTime);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(edtBackupToFile, btnBrowse);
    setTabOrder(btnBrowse, cbAppendDate);
    setTabOrder(cbAppendDate, cbAppendDateTime);
    setTabOrder(cbAppendDateTime, btnOK);
    setTabOrder(btnOK, btnCancel);

    // Only proposed: the backup folder is made when a backup goes into it.
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // With no open data file, Sole(false) gives null and the proposed name is the folder followed
    // by the bare backup extension.
    QString name = TOptions::Sole()->GetBackupPath(false) + BackupFileNameOf(file ? file->FilePathName() : QString());
    if (QFileInfo::exists(name)) {
        // Without the blocker, the toggled handler would run now against the still empty edit; the
        // dated name is built here and set below instead.
        const QSignalBlocker blocker(cbAppendDate);
        cbAppendDate->setChecked(true);
        name = TFileUtils::AppendCurrentDateInfoToFileName(name);
    }
    edtBackupToFile->setText(name);
    edtBackupToFile->setFocus();
    PlaceCaretAtEnd();
}

void TBackupForm::PlaceCaretAtEnd()
{
    edtBackupToFile->deselect();
    // The caret goes after the last character so typing extends the name; showEvent repeats this
    // once the dialog is visible.
    edtBackupToFile->setCursorPosition(static_cast<int>(edtBackupToFile->text().size()));
}

void TBackupForm::showEvent(QShowEvent *AEvent)
{
    TkwBaseForm::showEvent(AEvent);
    // Focusing the edit selects its text: the caret goes to the end instead.
    QTimer::singleShot(0, this, &TBackupForm::PlaceCaretAtEnd);
}

TBackupForm::~TBackupForm() = default;

bool TBackupForm::Execute(TVxDBFileMgr *AVxDBFileMgr, QWidget *AOwner)
{
    // The form is owned here and deleted when Execute returns, whatever the dialog's result.
    std::unique_ptr<TBackupForm> form(CreateForm<TBackupForm>(AVxDBFileMgr, AOwner));
    return form->ShowModal() == QDialog::Accepted;
}

QString TBackupForm::BackupToFile() const
{
    // Blanks at either end are ignored wherever the name is read, so a name of blanks counts as
    // empty in Confirm.
    return edtBackupToFile->text().trimmed();
}

void TBackupForm::AppendDateChanged(QCheckBox *AChanged)
{
    QCheckBox *other = AChanged == cbAppendDate ? cbAppendDateTime : cbAppendDate;
    // Unchecking a box leaves both off, and the name then loses its date. Checking a box clears
    // the other with signals blocked, so this handler runs once per click.
    if (AChanged->isChecked()) {
        const QSignalBlocker blocker(other);
        other->setChecked(false);
    }
    // The name is rebuilt from ExcludeDateTimeInfo's result on each toggle. Switching from date to
    // date and time therefore swaps the suffix rather than adding a second one.
    QString name = TFileUtils::ExcludeDateTimeInfo(BackupToFile());
    if (cbAppendDate->isChecked())
        name = TFileUtils::AppendCurrentDateInfoToFileName(name);
    else if (cbAppendDateTime->isChecked())
        name = TFileUtils::AppendCurrentDateTimeInfoToFileName(name);
    edtBackupToFile->setText(name);
}

void TBackupForm::Browse()
{
    const QString current = BackupToFile();
    auto dialog = TVxDialogFactory::CreateSaveVxBackupFileDialog(this, QFileInfo(current).absolutePath());
    // The overwrite question is turned off here because Confirm asks it, so the user is not asked
    // twice.
    dialog->SetOptions(dialog->Options() & ~ofOverwritePrompt);
    if (!current.isEmpty())
        dialog->selectFile(current);
    // Cancelling leaves both the edit and the stored backup path unchanged.
    if (!dialog->Execute())
        return;
    const QString chosen = dialog->FileName();
    edtBackupToFile->setText(chosen);
    // The chosen folder becomes the backup path, which is what Confirm compares a missing target
    // folder against.
    TOptions::Sole()->SetBackupPath(QFileInfo(chosen).absolutePath());
}

void TBackupForm::Confirm()
{
    // If Browse is cancelled, the name stays empty and the check below returns with the dialog
    // still open.
    if (BackupToFile().isEmpty())
        Browse();
    const QString target = BackupToFile();
    if (target.isEmpty())
        return;
    // Answering No returns to the dialog without backing up.
    if (QFileInfo::exists(target)
        && !TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->OverwriteFilePromptFmt(), {target}), mbrYes, this))
        return;
    const QString folder = QFileInfo(target).absolutePath();
    // Only the option's backup folder is created here; a missing folder elsewhere is passed to the
    // backup as it is.
    if (!QFileInfo(folder).isDir() && TVxDBFileRewriter::SameFile(folder, TOptions::Sole()->GetBackupPath(false)))
        QDir().mkpath(folder);
    lblPleaseWait->setVisible(true);
    // Lets the "please wait" label paint before the backup blocks the event loop.
    QCoreApplication::processEvents();
    bool done = false;
    TUIUtils::DoBusy([&] { done = FVxDBFileMgr->Backup(target); });
    lblPleaseWait->setVisible(false);
    TMsgBoxUtils::ShowInfo(
        Format(done ? TVxRSStore::Sole()->BackupSuccessPromptFmt() : TVxRSStore::Sole()->BackupFailPromptFmt(), {target}),
        this);
    // The dialog closes with OK whether the backup worked or not, once the message has been shown.
    accept();
}
