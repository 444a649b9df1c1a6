/*
 * Runs a four-page repair wizard for a data file that will not open normally, with the pages held
 * in a stacked widget and a title label that names the current step. The first page calls
 * TVxDBFileRepair::Repair with the typed password. If that repair fails, the wizard moves to
 * choosing a restore method, restoring from a listed automatic backup, or e-mailing support.
 * FBackupRows holds the backups found for the file, minus those in FSkippedBackups, and
 * ApplyOnlyLastBackup copies these rows into the tree whenever the list is refilled or the
 * checkbox changes. A successful repair or restore ends with accept(), and Cancel or Send Email
 * ends with reject().
 */
#include "ui/datafilemgr/FileRepairForm.h"

#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "foundation/app/AppInfo.h"
#include "foundation/app/Local.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/system/ShellUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/DateTime.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Format.h"
#include "ui/datafilemgr/AutoBackupFileList.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDBFileChecker.h"
#include "ui/datafilemgr/VxDBFileRepair.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace
{
// Two line breaks, so each memo shows one empty line between the paragraphs joined with this
// constant.
const QString CRepairBlankLine = QStringLiteral("\n\n");

// Each button gets an object name from the Latin-1 literal, so it can be found by name (for
// example with findChild) even when no member keeps the pointer.
QPushButton *RepairButton(const QString &AText, const char *AName, QWidget *AParent)
{
    auto *button = new QPushButton(AText, AParent);
    button->setObjectName(QString::fromLatin1(AName));
    return button;
}

// Maps a page to the step text shown in the title bar; a value outside the four TPage values falls
// through the switch and gives an empty string.
QString RepairStepText(TFileRepairForm::TPage APage)
{
    TVxRSStore *s = TVxRSStore::Sole();
    switch (APage) {
    case TFileRepairForm::pgAutoRepair: return s->FileRepairStep_AutoRepair();
    case TFileRepairForm::pgSelectRestoreMethod: return s->FileRepairStep_SelectRestoreMethod();
    case TFileRepairForm::pgRestoreFromAutoBackupFile: return s->FileRepairStep_RestoreFromAutoBackupFile();
    case TFileRepairForm::pgContactAuthor: return s->FileRepairStep_ContactAuthor();
    }
    return QString();
}
} // namespace

// The widgets are built first and the signals connected next; only then are the backup list filled
// and the first page shown. FillBackupList relies on this order, because it touches
// cbOnlyLastBackup and btnContactAnotherMethod.
TFileRepairForm::TFileRepairForm(const QString &AFile, const QString &APassword, QWidget *AOwner)
    : TkwBaseForm(AOwner), FFile(AFile), FPassword(APassword)
{
    setWindowTitle(QStringLiteral("Repair File"));
    TVxRSStore *s = TVxRSStore::Sole();

    pnlTitle = new QLabel(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    QFont bold = font();
    bold.setBold(true);
    pnlTitle->setFont(bold);
    pnlTitle->setAutoFillBackground(true);
    pnlTitle->setContentsMargins(8, 6, 8, 6);
    pnlTitle->setStyleSheet(QStringLiteral(
        "QLabel#pnlTitle { color: palette(highlighted-text); background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 palette(highlight), stop:1 palette(button)); }"));
    FPages = new QStackedWidget(this);

    // Page 0: the automatic repair.
    QWidget *autoRepair = NewPage(mmAutoRepair);
    autoRepair->setObjectName(QStringLiteral("pnlAutoRepair"));
    mmAutoRepair->setPlainText(Format(s->CannotNormallyOpenFileFmt(), {FFile}) + CRepairBlankLine +
                               s->FileRepairInfo_AutoRepair());
    auto *passwordLabel = new QLabel(QStringLiteral("File &password:"), autoRepair);
    passwordLabel->setObjectName(QStringLiteral("lblPassword"));
    edtPassword = new QLineEdit(FPassword, autoRepair);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(edtPassword);
    lblPleaseWait = new QLabel(QStringLiteral("Please wait while the application repairs file..."), autoRepair);
    lblPleaseWait->setObjectName(QStringLiteral("lblPleaseWait"));
    lblPleaseWait->setVisible(false);
    QPushButton *btnStartRepair = RepairButton(QStringLiteral("Start &Repair"), "btnStartRepair", autoRepair);
    QPushButton *btnCancel0 = RepairButton(QStringLiteral("&Cancel"), "btnCancel0", autoRepair);
    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(passwordLabel);
    passwordRow->addWidget(edtPassword, 1);
    auto *buttons0 = new QHBoxLayout;
    buttons0->addWidget(lblPleaseWait);
    buttons0->addStretch();
    buttons0->addWidget(btnStartRepair);
    buttons0->addWidget(btnCancel0);
    // This cast holds because NewPage installs a QVBoxLayout on every page, with the memo already
    // at the top.
    auto *layout0 = static_cast<QVBoxLayout *>(autoRepair->layout());
    layout0->addLayout(passwordRow);
    layout0->addLayout(buttons0);

    // Page 1: the choice of another way.
    QWidget *select = NewPage(mmSelectRestoreMethod);
    select->setObjectName(QStringLiteral("pnlSelectRestoreMethod"));
    mmSelectRestoreMethod->setPlainText(
        Format(s->CannotAutoRepairFileFmt(), {FFile}) + CRepairBlankLine +
        Format(s->FileRepairInfo_SelectRestoreMethodFmt(),
               {s->FileRepairInfo_RestoreFromAutoBackupFile(), s->FileRepairInfo_ContactAuthor()}));
    QPushButton *btnRestoreMethod = RepairButton(QStringLiteral("&Restore Data from an Automatic Backup File"),
                                                 "btnRestoreFromAutoBackupFile", select);
    QPushButton *btnContactMethod =
        RepairButton(QStringLiteral("&Contact Quelmarin Software to Repair the File"), "btnContactAuthor", select);
    QPushButton *btnCancel1 = RepairButton(QStringLiteral("&Cancel"), "btnCancel1", select);
    auto *layout1 = static_cast<QVBoxLayout *>(select->layout());
    layout1->addWidget(btnRestoreMethod);
    layout1->addWidget(btnContactMethod);
    auto *buttons1 = new QHBoxLayout;
    buttons1->addStretch();
    buttons1->addWidget(btnCancel1);
    layout1->addLayout(buttons1);

    // Page 2: the restore from an automatic backup.
    QWidget *restore = NewPage(mmRestoreFromAutoBackupFile);
    restore->setObjectName(QStringLiteral("pnlRestoreFromAutoBackupFile"));
    mmRestoreFromAutoBackupFile->setPlainText(Format(s->CannotAutoRepairFileFmt(), {FFile}) + CRepairBlankLine +
                                              s->FileRepairInfo_RestoreFromAutoBackupFile());
    lvAutoBackupFiles = new QTreeWidget(restore);
    lvAutoBackupFiles->setObjectName(QStringLiteral("lvAutoBackupFiles"));
    lvAutoBackupFiles->setColumnCount(4);
    lvAutoBackupFiles->setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Modified"),
                                        QStringLiteral("Remark"), QString()});
    // Column 3 is hidden and holds each backup's full path; RestoreNow and ListedBackups read the
    // path from there, while the visible columns show only name, time and remark.
    lvAutoBackupFiles->setColumnHidden(3, true);
    lvAutoBackupFiles->setRootIsDecorated(false);
    lvAutoBackupFiles->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvAutoBackupFiles->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lvAutoBackupFiles->header()->setStretchLastSection(false);
    lvAutoBackupFiles->setMinimumHeight(120);
    cbOnlyLastBackup = new QCheckBox(QStringLiteral("&Only display the last backup file"), restore);
    cbOnlyLastBackup->setObjectName(QStringLiteral("cbOnlyLastBackup"));
    // Starts checked, so only the newest backup is listed; FillBackupList unchecks and hides it
    // when the first entry does not belong to the file.
    cbOnlyLastBackup->setChecked(true);
    QPushButton *btnRestoreNow = RepairButton(QStringLiteral("&Restore Now"), "btnRestoreNow", restore);
    QPushButton *btnAnother2 =
        RepairButton(QStringLiteral("Select &Another Data Restore Method"), "btnAnotherMethod2", restore);
    QPushButton *btnCancel2 = RepairButton(QStringLiteral("&Cancel"), "btnCancel2", restore);
    auto *layout2 = static_cast<QVBoxLayout *>(restore->layout());
    layout2->addWidget(lvAutoBackupFiles, 1);
    layout2->addWidget(cbOnlyLastBackup);
    auto *buttons2 = new QHBoxLayout;
    buttons2->addWidget(btnAnother2);
    buttons2->addStretch();
    buttons2->addWidget(btnRestoreNow);
    buttons2->addWidget(btnCancel2);
    layout2->addLayout(buttons2);

    // Page 3: support.
    QWidget *contact = NewPage(mmContactAuthor);
    contact->setObjectName(QStringLiteral("pnlContactAuthor"));
    mmContactAuthor->setPlainText(Format(s->CannotAutoRepairFileFmt(), {FFile}) + CRepairBlankLine +
                                  s->FileRepairInfo_ContactAuthor() + CRepairBlankLine +
                                  s->FileRepairInfo2_ContactAuthor());
    QPushButton *btnSendEmail = RepairButton(QStringLiteral("&Send Email"), "btnSendEmail", contact);
    // This is the only button kept as a member, because FillBackupList shows or hides it each time
    // the list is refilled.
    btnContactAnotherMethod =
        RepairButton(QStringLiteral("Select &Another Data Restore Method"), "btnAnotherMethod3", contact);
    QPushButton *btnCancel3 = RepairButton(QStringLiteral("&Cancel"), "btnCancel3", contact);
    auto *buttons3 = new QHBoxLayout;
    buttons3->addWidget(btnContactAnotherMethod);
    buttons3->addStretch();
    buttons3->addWidget(btnSendEmail);
    buttons3->addWidget(btnCancel3);
    static_cast<QVBoxLayout *>(contact->layout())->addLayout(buttons3);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(pnlTitle);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(FPages, 1);
    layout->addLayout(body, 1);
    resize(560, 400);

    connect(btnStartRepair, &QPushButton::clicked, this, &TFileRepairForm::StartRepair);
    // Both method buttons only switch pages; no file work happens until Restore Now or Send Email
    // is pressed.
    connect(btnRestoreMethod, &QPushButton::clicked, this, [this] { ShowPage(pgRestoreFromAutoBackupFile); });
    connect(btnContactMethod, &QPushButton::clicked, this, [this] { ShowPage(pgContactAuthor); });
    connect(btnRestoreNow, &QPushButton::clicked, this, &TFileRepairForm::RestoreNow);
    connect(btnSendEmail, &QPushButton::clicked, this, &TFileRepairForm::SendEmail);
    // From the backup and support pages, the user can return to the choice of method; the support
    // page's button is hidden when no backups exist.
    for (QPushButton *another : {btnAnother2, btnContactAnotherMethod})
        connect(another, &QPushButton::clicked, this, [this] { ShowPage(pgSelectRestoreMethod); });
    // All four Cancel buttons reject the dialog, so Execute returns false and leaves the caller's
    // password unchanged.
    for (QPushButton *cancel : {btnCancel0, btnCancel1, btnCancel2, btnCancel3})
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before FillBackupList runs, so an uncheck made there already refills the tree
    // through this slot.
    connect(cbOnlyLastBackup, &QCheckBox::toggled, this, &TFileRepairForm::ApplyOnlyLastBackup);

    // Must come after every widget and connection above; ShowPage then sets page 0 and its title,
    // because the stacked widget otherwise shows whichever page it holds as current.
    FillBackupList();
    ShowPage(pgAutoRepair);
    btnStartRepair->setDefault(true);
    edtPassword->setFocus();
}

TFileRepairForm::~TFileRepairForm() = default;

// The form is owned by the unique_ptr and freed on return; APassword is overwritten only after
// accept, with FPassword, which only a successful repair changes.
bool TFileRepairForm::Execute(const QString &AFile, QString &APassword, QWidget *AOwner)
{
    std::unique_ptr<TFileRepairForm> form(CreateForm<TFileRepairForm>(AFile, APassword, AOwner));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    APassword = form->Password();
    return true;
}

// Pages are added in call order, so the constructor's order of NewPage calls must match the TPage
// values: pgRestoreFromAutoBackupFile, which is 2, is the third page made. The memo is read-only,
// takes no focus and has a transparent background, so it reads as a label.
QWidget *TFileRepairForm::NewPage(QPlainTextEdit *&AMemo)
{
    auto *page = new QWidget(FPages);
    AMemo = new QPlainTextEdit(page);
    AMemo->setReadOnly(true);
    AMemo->setFrameShape(QFrame::NoFrame);
    AMemo->setFocusPolicy(Qt::NoFocus);
    AMemo->viewport()->setCursor(Qt::ArrowCursor);
    AMemo->setTextInteractionFlags(Qt::NoTextInteraction);
    AMemo->setBackgroundVisible(false);
    AMemo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(AMemo, 1);
    FPages->addWidget(page);
    return page;
}

// Casts the stacked widget's index straight back to TPage, which relies on the page order matching
// the enum.
TFileRepairForm::TPage TFileRepairForm::CurrentPage() const
{
    return static_cast<TPage>(FPages->currentIndex());
}

void TFileRepairForm::ShowPage(TPage APage)
{
    // Uses the enum value as the page index, then rebuilds the title from CurrentStepFmt with the
    // step text; the leading space keeps the text clear of the gradient's left edge.
    FPages->setCurrentIndex(APage);
    pnlTitle->setText(u' ' + Format(TVxRSStore::Sole()->CurrentStepFmt(), {RepairStepText(APage)}));
}

// Reads the hidden path column of the rows shown now, so with "only last" checked it returns at
// most one path.
QStringList TFileRepairForm::ListedBackups() const
{
    QStringList paths;
    for (int i = 0; i < lvAutoBackupFiles->topLevelItemCount(); ++i)
        paths << lvAutoBackupFiles->topLevelItem(i)->text(3);
    return paths;
}

void TFileRepairForm::FillBackupList()
{
    // Rebuilds the rows from scratch each time, so a backup added to FSkippedBackups disappears on
    // the next call. Each row is name, formatted last-write time, an empty remark and the full
    // path, in the order Collect returns the entries.
    FBackupRows.clear();
    QList<TAutoBackupFileList::TEntry> entries =
        TAutoBackupFileList::Collect(FFile, TAutoBackupFileList::SourceFolders());
    entries.removeIf([this](const TAutoBackupFileList::TEntry &AEntry) {
        return FSkippedBackups.contains(AEntry.FullPath);
    });
    for (const TAutoBackupFileList::TEntry &entry : entries) {
        FBackupRows.append({entry.FileName,
                            FormatDateTime(QStringLiteral("ddddd t"), TDateTimeConv::FromQDateTime(entry.LastWrite)),
                            QString(), entry.FullPath});
    }
    // False on an empty list as well as when the first entry does not belong to the file.
    const bool firstBelongs = !entries.isEmpty() && entries.first().BelongsToFile;
    // The recommendation remark goes only on row 0, and only when there is a choice: with 3
    // entries and the first belonging to the file, row 0 gets it; a single entry gets no remark.
    if (entries.size() > 1 && firstBelongs)
        FBackupRows[0][2] = TVxRSStore::Sole()->Recommendation();
    // With no entry of the file's own at the top, showing only one row would offer a backup that
    // may not be this file's, so every row is listed and the checkbox is hidden. setChecked(false)
    // refills the tree only if the state changes.
    if (!firstBelongs) {
        cbOnlyLastBackup->setChecked(false);
        cbOnlyLastBackup->setVisible(false);
    }
    // With no backups, the support page cannot lead back to the method choice, since the restore
    // page would have nothing to offer.
    btnContactAnotherMethod->setVisible(!entries.isEmpty());
    // Called again so the tree is refilled even when the checkbox state did not change and no
    // toggled signal fired.
    ApplyOnlyLastBackup();
}

void TFileRepairForm::ApplyOnlyLastBackup()
{
    lvAutoBackupFiles->clear();
    // When checked: 5 rows give 1, and 0 rows give 0 through std::min. When unchecked, all rows
    // are shown.
    const int count = cbOnlyLastBackup->isChecked() ? std::min<int>(1, FBackupRows.size()) : FBackupRows.size();
    for (int i = 0; i < count; ++i)
        new QTreeWidgetItem(lvAutoBackupFiles, FBackupRows[i]);
    // Selecting the first row means Restore Now works without a click; an empty tree leaves no
    // current item, and RestoreNow then does nothing.
    if (lvAutoBackupFiles->topLevelItemCount() > 0)
        lvAutoBackupFiles->setCurrentItem(lvAutoBackupFiles->topLevelItem(0));
}

void TFileRepairForm::StartRepair()
{
    // repaint() draws the label at once, because Repair blocks the event loop until it returns.
    lblPleaseWait->setVisible(true);
    lblPleaseWait->repaint();
    QString password = edtPassword->text();
    // The repair works on a local copy of the typed password; on success that copy becomes
    // FPassword, which Execute hands back to the caller.
    const TFileRepairResult result = TVxDBFileRepair::Repair(FFile, password, true);
    lblPleaseWait->setVisible(false);
    switch (result) {
    case frrSuccess:
        edtPassword->setText(password);
        FPassword = password;
        accept();
        break;
    case frrInvalidPassword:
        reject();
        break;
    case frrFailure:
        // On failure, an empty backup list sends the user straight to the support page, skipping a
        // choice that would offer nothing to restore.
        ShowPage(FBackupRows.isEmpty() ? pgContactAuthor : pgSelectRestoreMethod);
        break;
    }
}

void TFileRepairForm::RestoreNow()
{
    // Uses the current row's hidden path; with no current row, for example an empty list, nothing
    // happens.
    QTreeWidgetItem *item = lvAutoBackupFiles->currentItem();
    if (!item)
        return;
    const QString backup = item->text(3);
    if (!TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryRestoreFromAutoBackupFileFmt(), {backup}), mbrYes,
                                 this))
        return;
    // The check uses FPassword, which on this path still holds the password passed to the
    // constructor, because any successful repair has already closed the dialog.
    switch (TVxDBFileChecker::Check(backup, FPassword)) {
    case frrFailure:
        TMsgBoxUtils::ShowInfo(
            Format(TVxRSStore::Sole()->InvalidBackupFileFormatFmt(), {backup, TAppInfo::ProductName()}), this);
        // A backup that does not check out leaves the list; the user's
        // file stays where it is, as it is.
        FSkippedBackups << backup;
        FillBackupList();
        break;
    case frrSuccess:
        // The damaged file is set aside first; because of &&, the copy is tried only if that step
        // reports success. Decrypting and accepting happen only when both steps succeed; otherwise
        // the dialog stays on this page.
        if (TVxDBFileRepair::BackupInvalidFile(FFile) && TVxDBFileRepair::CopyAndVerify(backup, FFile)) {
            TUIUtils::DoBusy([&] { TVxDBFileEncryptionFacade::Decrypt(FFile, FPassword); });
            accept();
        }
        break;
    case frrInvalidPassword:
        break;
    }
}

// Hands support address, subject and body to TShellUtils, then rejects, so Execute returns false
// and the file is still not open.
void TFileRepairForm::SendEmail()
{
    TShellUtils::SendMailToOrTell(TLocal::Sole()->SupportEmail(), TVxRSStore::Sole()->FileRepair_ContactAuthorSubject(),
                                  TVxRSStore::Sole()->FileRepair_ContactAuthorBody(), this);
    reject();
}
