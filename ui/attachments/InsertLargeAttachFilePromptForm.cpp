/*
 * Builds the large-file prompt once per call. Execute creates the form under the given owner or
 * the active form, and Init fills in the title, the message and the preselected choice. After a
 * modal OK, the state of the attachment radio button goes back to the caller. The form is freed
 * when Execute returns.
 */
#include "ui/attachments/InsertLargeAttachFilePromptForm.h"

#include "foundation/attachments/KwAttachmentUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/KwUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TInsertLargeAttachFilePromptForm::TInsertLargeAttachFilePromptForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("InsertLargeAttachFilePromptForm"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    // Plain text, so characters in the file name are shown as typed rather than read as markup.
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setMinimumWidth(360);
    rbFileLink = new QRadioButton(QStringLiteral("Add as a file &link (recommended)"), this);
    rbFileLink->setObjectName(QStringLiteral("rbFileLink"));
    // Both radio buttons share this parent and so exclude each other; Init sets the choice again
    // from the caller's flag.
    rbFileLink->setChecked(true);
    rbAttach = new QRadioButton(QStringLiteral("Still add as an &attachment (not recommended)"), this);
    rbAttach->setObjectName(QStringLiteral("rbAttach"));

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // OK and Cancel reach the dialog only through the box's accepted and rejected signals, which
    // Execute tells apart by the modal result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addSpacing(6);
    layout->addWidget(rbFileLink);
    layout->addWidget(rbAttach);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized by the user, so the label's minimum
    // width of 360 sets the width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(rbFileLink, rbAttach);
    setTabOrder(rbAttach, btnOK);
    setTabOrder(btnOK, btnCancel);
}

void TInsertLargeAttachFilePromptForm::Init(const QString &AAttachFile, int ALargeAttachFileMinSizeMBytes,
                                            bool AInsertAsAttach)
{
    FAttachFile = AAttachFile;
    FLargeAttachFileMinSizeMBytes = ALargeAttachFileMinSizeMBytes;
    FInsertAsAttach = AInsertAsAttach;
    setWindowTitle(TkwUtils::GetProductNameFromAppTitle());
    // The format gets the bare file name and the limit in megabytes, in that order.
    lblInfo->setText(Format(TkwRSStore::Sole()->InsertLargeAttachFilePromptFmt(),
                            {TkwAttachmentUtils::ExtractBareFileName(AAttachFile), ALargeAttachFileMinSizeMBytes}));
    if (AInsertAsAttach)
        rbAttach->setChecked(true);
    else
        rbFileLink->setChecked(true);
}

bool TInsertLargeAttachFilePromptForm::Execute(const QString &AAttachFile, int ALargeAttachFileMinSizeMBytes,
                                               QWidget *AOwner, bool &AInsertAsAttach)
{
    // The unique_ptr frees the form on every return path, including Cancel.
    std::unique_ptr<TInsertLargeAttachFilePromptForm> form(
        CreateForm<TInsertLargeAttachFilePromptForm>(TUIUtils::GetOwner(AOwner, aoActiveForm)));
    form->Init(AAttachFile, ALargeAttachFileMinSizeMBytes, AInsertAsAttach);
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AInsertAsAttach = form->rbAttach->isChecked();
    return true;
}
