/*
 * Asks how to open a read-only data file: clear its read-only attribute, or copy it to a writable
 * file and open the copy. The constructor probes whether the attribute can be cleared and, if not,
 * disables that choice. AfterConstruction fills in the prompt. OkClicked carries out the chosen
 * action, storing the path in FFileToBeOpened before accepting. Execute hands that path back
 * through its argument.
 */
#include "ui/datafilemgr/QueryOpenReadOnlyFileForm.h"

#include "datafile/dbfile/VxDBFileBackup.h"
#include "foundation/files/FileUtils.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"
#include "ui/datafilemgr/VxDialogFactory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// Whether the read-only attribute of the file can be cleared: tried, and
// set again when it could.
bool ReadOnlyAttributeCanBeCleared(const QString &AFile)
{
    // The probe clears the attribute and checks whether it stuck. When it did, the attribute is
    // set again, so the file ends read-only and OkClicked clears it for real only if the user
    // picks that option.
    TFileUtils::SetFileReadOnly(AFile, false);
    if (TFileUtils::IsReadOnlyFile(AFile))
        return false;
    TFileUtils::SetFileReadOnly(AFile, true);
    return true;
}

} // namespace

TQueryOpenReadOnlyFileForm::TQueryOpenReadOnlyFileForm(QWidget *AOwner, const QString &AFile)
    : TkwBaseForm(AOwner), FFile(AFile)
{
    setObjectName(QStringLiteral("QueryOpenReadOnlyFileForm"));
    setWindowTitle(QStringLiteral("Open Read Only File"));

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setFont(TkwMenuFont::Font());
    lblPrompt->setWordWrap(true);
    lblPrompt->setTextFormat(Qt::PlainText);
    lblSelect = new QLabel(QStringLiteral("Please select:"), this);
    lblSelect->setObjectName(QStringLiteral("lblSelect"));
    rbClearReadOnly
        = new QRadioButton(QStringLiteral("&Clear the read-only attribute of the file and reopen it"), this);
    rbClearReadOnly->setObjectName(QStringLiteral("rbClearReadOnly"));
    rbMakeCopy = new QRadioButton(QStringLiteral("&Make a writable copy of the file and open that file"), this);
    rbMakeCopy->setObjectName(QStringLiteral("rbMakeCopy"));
    edtCopiedFile = new QLineEdit(this);
    edtCopiedFile->setObjectName(QStringLiteral("edtCopiedFile"));
    edtCopiedFile->setMinimumWidth(320);
    btnBrowse = new QToolButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("&..."));

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *choices = new QGridLayout;
    choices->addWidget(rbClearReadOnly, 0, 0, 1, 3);
    choices->addWidget(rbMakeCopy, 1, 0, 1, 3);
    choices->addItem(new QSpacerItem(20, 0, QSizePolicy::Fixed), 2, 0);
    choices->addWidget(edtCopiedFile, 2, 1);
    choices->addWidget(btnBrowse, 2, 2);
    choices->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addSpacing(6);
    layout->addWidget(lblSelect);
    layout->addLayout(choices);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(rbClearReadOnly, rbMakeCopy);
    setTabOrder(rbMakeCopy, edtCopiedFile);
    setTabOrder(edtCopiedFile, btnBrowse);

    // The file is probed once, before the signals are connected, so the checks below call no slot;
    // UpdateControls is called by hand at the end.
    if (ReadOnlyAttributeCanBeCleared(AFile)) {
        rbClearReadOnly->setChecked(true);
    } else {
        rbMakeCopy->setChecked(true);
        rbClearReadOnly->setEnabled(false);
    }

    // The two radio buttons are exclusive, so this one toggled signal fires on every change of
    // choice and is enough to keep the copy controls enabled to match.
    connect(rbClearReadOnly, &QRadioButton::toggled, this, &TQueryOpenReadOnlyFileForm::UpdateControls);
    // clicked fires only on a user click, not on the setChecked above, so Browse never opens while
    // the form is being built.
    connect(rbMakeCopy, &QRadioButton::clicked, this, &TQueryOpenReadOnlyFileForm::MakeCopyClicked);
    connect(btnBrowse, &QToolButton::clicked, this, &TQueryOpenReadOnlyFileForm::Browse);
    connect(btnOk, &QPushButton::clicked, this, &TQueryOpenReadOnlyFileForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateControls();
}

TQueryOpenReadOnlyFileForm::~TQueryOpenReadOnlyFileForm() = default;

void TQueryOpenReadOnlyFileForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // The prompt is set here rather than in the constructor, from the format string with the file
    // path in native separators.
    lblPrompt->setText(Format(TVxRSStore::Sole()->OpenReadOnlyFilePromptFmt(), {QDir::toNativeSeparators(FFile)}));
}

void TQueryOpenReadOnlyFileForm::UpdateControls()
{
    const bool copy = rbMakeCopy->isChecked();
    edtCopiedFile->setEnabled(copy);
    btnBrowse->setEnabled(copy);
}

void TQueryOpenReadOnlyFileForm::MakeCopyClicked()
{
    UpdateControls();
    // Picking the copy option with an empty name opens the save dialog at once.
    if (edtCopiedFile->text().trimmed().isEmpty())
        Browse();
}

void TQueryOpenReadOnlyFileForm::Browse()
{
    // With no name typed, Browse proposes one in the source file's folder, built from
    // CopiedNameFmt around the source file name.
    QString name = edtCopiedFile->text().trimmed();
    if (name.isEmpty()) {
        const QFileInfo file(FFile);
        name = file.absolutePath() + u'/' + Format(TVxRSStore::Sole()->CopiedNameFmt(), {file.fileName()});
    }
    std::unique_ptr<TkwSaveDialog> dialog
        = TVxDialogFactory::CreateSaveVxFileDialog(this, QFileInfo(name).absolutePath());
    dialog->selectFile(name);
    // Cancelling or an empty result leaves the field as it was.
    if (dialog->Execute() && !dialog->FileName().isEmpty())
        edtCopiedFile->setText(QDir::toNativeSeparators(dialog->FileName()));
}

void TQueryOpenReadOnlyFileForm::OkClicked()
{
    if (rbClearReadOnly->isChecked()) {
        // The result of clearing the attribute is not checked here; the constructor's probe is
        // what decides whether this option can be picked.
        TFileUtils::SetFileReadOnly(FFile, false);
        FFileToBeOpened = FFile;
        accept();
        return;
    }
    // An empty name opens the save dialog first; if the name is still empty afterwards, OK does
    // nothing and the dialog stays open.
    if (edtCopiedFile->text().trimmed().isEmpty())
        Browse();
    QString copy = QDir::fromNativeSeparators(edtCopiedFile->text().trimmed());
    if (copy.isEmpty())
        return;
    // A bare name lies beside the file.
    if (QFileInfo(copy).isRelative())
        copy = QFileInfo(FFile).absoluteDir().absoluteFilePath(copy);
    QString error;
    bool copied = false;
    // The copy runs inside DoBusy and reports through the captured flag and error text; on
    // failure, the message names source, target and error, and the dialog stays open.
    TUIUtils::DoBusy([&] { copied = TVxDBFileBackup::CopyDataFile(FFile, copy, &error); });
    if (!copied) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotCopyFileFmt(), {FFile, copy, error}), this);
        return;
    }
    // Clears the attribute on the copy, so the file opened next is writable whatever attribute the
    // copy received.
    TFileUtils::SetFileReadOnly(copy, false);
    FFileToBeOpened = copy;
    accept();
}

bool TQueryOpenReadOnlyFileForm::Execute(QString &AFile, QWidget *AOwner)
{
    // The owner is resolved through TUIUtils::GetOwner. AFile is passed in as the file to ask
    // about and is replaced only when the dialog is accepted.
    std::unique_ptr<TQueryOpenReadOnlyFileForm> form(
        CreateForm<TQueryOpenReadOnlyFileForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AFile));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AFile = form->GetFileToBeOpened();
    return true;
}
