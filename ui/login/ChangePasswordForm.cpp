/*
 * A dialog asks for the old password, a new one and a confirmation, and yields the new one when OK
 * passes the checks. The constructor only builds the widgets with English texts. AfterConstruction
 * then fills the title, enables the old box and settles the shared-file choice through virtual
 * calls, which is where subclasses change the form. OkClicked checks the old password and the
 * match before accepting, and Execute hands the new text back.
 */
#include "ui/login/ChangePasswordForm.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

QLineEdit *NewPasswordEdit(QWidget *AParent, const QString &AName)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(AName);
    edit->setEchoMode(QLineEdit::Password);
    // The length is limited only while a data file exists; otherwise the edit keeps Qt's default
    // limit.
    if (const TVxDBFileBase *file = TVxDBFileBase::Sole(false))
        edit->setMaxLength(file->GetMaxPasswordLen());
    return edit;
}

QLabel *NewLabel(QWidget *AParent, const QString &AName, const QString &AText, QWidget *ABuddy)
{
    auto *label = new QLabel(AText, AParent);
    label->setObjectName(AName);
    // The buddy lets the label's "&" shortcut move focus to its edit.
    label->setBuddy(ABuddy);
    return label;
}

} // namespace

TChangePasswordForm::TChangePasswordForm(QWidget *AOwner, const QString &AOldPassword)
    : TkwBaseForm(AOwner)
    , FOldPassword(AOldPassword)
{
    setWindowTitle(QStringLiteral("Set Password"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setWordWrap(true);
    lblTitle->setFont(TkwMenuFont::Font());
    // Gives the wrapped title a width to wrap at, so it does not shrink to a narrow column.
    lblTitle->setMinimumWidth(360);

    edtOldPassword = NewPasswordEdit(this, QStringLiteral("edtOldPassword"));
    lblOldPasswordTitle = NewLabel(this, QStringLiteral("lblOldPasswordTitle"), QStringLiteral("&Old password:"),
                                   edtOldPassword);
    edtNewPassword = NewPasswordEdit(this, QStringLiteral("edtNewPassword"));
    lblNewPasswordTitle = NewLabel(this, QStringLiteral("lblNewPasswordTitle"), QStringLiteral("&New password:"),
                                   edtNewPassword);
    edtConfireNewPassword = NewPasswordEdit(this, QStringLiteral("edtConfireNewPassword"));
    lblConfireNewPasswordTitle = NewLabel(this, QStringLiteral("lblConfireNewPasswordTitle"),
                                          QStringLiteral("&Confirm:"), edtConfireNewPassword);
    lblTip = new QLabel(QStringLiteral("Tip: To cancel password protection, please clear the new password box and "
                                       "the confirmation password box."),
                        this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);

    // A panel of its own, so one hide removes both the text and the check box.
    pnlIsPureFirebirdFile = new QWidget(this);
    pnlIsPureFirebirdFile->setObjectName(QStringLiteral("pnlIsPureFirebirdFile"));
    lblIsPureFirebirdFile = new QLabel(
        QStringLiteral("If the file is on a database server, please check the following option first, then press "
                       "OK."),
        pnlIsPureFirebirdFile);
    lblIsPureFirebirdFile->setObjectName(QStringLiteral("lblIsPureFirebirdFile"));
    lblIsPureFirebirdFile->setWordWrap(true);
    cbIsPureFirebirdFile =
        new QCheckBox(QStringLiteral("It may be accessed simultaneously by &multiple users"), pnlIsPureFirebirdFile);
    cbIsPureFirebirdFile->setObjectName(QStringLiteral("cbIsPureFirebirdFile"));
    auto *panelLayout = new QVBoxLayout(pnlIsPureFirebirdFile);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(lblIsPureFirebirdFile);
    panelLayout->addWidget(cbIsPureFirebirdFile);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TChangePasswordForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *rows = new QFormLayout;
    rows->addRow(lblOldPasswordTitle, edtOldPassword);
    rows->addRow(lblNewPasswordTitle, edtNewPassword);
    rows->addRow(lblConfireNewPasswordTitle, edtConfireNewPassword);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addSpacing(6);
    layout->addLayout(rows);
    layout->addWidget(lblTip);
    layout->addWidget(pnlIsPureFirebirdFile);
    layout->addStretch();
    layout->addWidget(buttons);
    // The dialog's size follows the layout's size hint, so hiding the panel shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TChangePasswordForm::~TChangePasswordForm() = default;

// These steps call virtuals, so they run here: a virtual called from a constructor does not reach
// a subclass's override.
void TChangePasswordForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    lblTitle->setText(TitleText());
    // With no old password known there is nothing to check, so the box is greyed and focus starts
    // in the new box.
    SetOldPasswordEnabled(!FOldPassword.isEmpty());
    SetupPureFirebirdFileChoice();
}

QString TChangePasswordForm::TitleText() const
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    // Only the file name without folders goes into the prompt; with no file open it is empty.
    return Format(TVxRSStore::Sole()->ChangePasswordForFilePromptFmt(),
                  {QFileInfo(file ? file->FilePathName() : QString()).fileName()});
}

void TChangePasswordForm::SetOldPasswordEnabled(bool AEnabled)
{
    edtOldPassword->setEnabled(AEnabled);
    lblOldPasswordTitle->setEnabled(AEnabled);
    (AEnabled ? edtOldPassword : edtNewPassword)->setFocus();
}

void TChangePasswordForm::SetupPureFirebirdFileChoice()
{
    // Only a file that stays a plain Firebird file can be shared; a local
    // file is encrypted at rest. This edition sets the choice by itself.
    if (TVxDBFileBase *file = TVxDBFileBase::Sole(false); file && file->Active())
        TVxDBFileBase::Services().SetIsPureFirebirdFile(file, file->NetworkMode());
    HidePureFirebirdFilePanel();
}

void TChangePasswordForm::HidePureFirebirdFilePanel()
{
    pnlIsPureFirebirdFile->hide();
}

bool TChangePasswordForm::IsValidOldPassword()
{
    // With no old password the greyed box stays empty, and "" equals "", so the check passes.
    return edtOldPassword->text() == FOldPassword;
}

QString TChangePasswordForm::GetNewPassword() const
{
    return edtNewPassword->text();
}

void TChangePasswordForm::OkClicked()
{
    if (!IsValidOldPassword()) {
        edtOldPassword->setFocus();
        // Selected so that typing replaces the wrong entry.
        edtOldPassword->selectAll();
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->InvalidPassword(), this);
        return;
    }
    // Two empty boxes pass this check, which is how a cleared password is entered, as the tip
    // says.
    if (edtNewPassword->text() != edtConfireNewPassword->text()) {
        edtConfireNewPassword->setFocus();
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->PasswordNotSame(), this);
        return;
    }
    accept();
}

bool TChangePasswordForm::Execute(const QString &AOldPassword, QString &ANewPassword, QWidget *AOwner)
{
    // Cleared first, so it is empty whenever false is returned.
    ANewPassword.clear();
    // TUIUtils::GetOwner picks the owner from AOwner with the aoActiveForm rule; the unique_ptr
    // deletes the form on every return.
    std::unique_ptr<TChangePasswordForm> form(
        CreateForm<TChangePasswordForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AOldPassword));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    ANewPassword = form->GetNewPassword();
    return true;
}
