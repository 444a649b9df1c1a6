/*
 * A dialog that asks twice for one user's new password and hands it to TUserManager. OK stays
 * disabled until the first field is non-empty and both fields match; this is checked again on
 * every edit of either field. Pressing OK tries the change and closes the dialog only when no
 * exception came. Otherwise it shows the cannot-modify message and stays open. Execute creates the
 * form under the owner that TUIUtils::GetOwner picks, shows it modally and frees it on return.
 */
#include "ui/users/ChangeUserPasswordForm.h"

#include "datafile/users/UserManager.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TChangeUserPasswordForm::TChangeUserPasswordForm(QWidget *AOwner, const QString &AUsername)
    : TkwBaseForm(AOwner)
    , FUsername(AUsername)
{
    setWindowTitle(QStringLiteral("Change Password"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setMinimumWidth(220);
    lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setBuddy(edtPassword);
    edtConfirm = new QLineEdit(this);
    edtConfirm->setObjectName(QStringLiteral("edtConfirm"));
    edtConfirm->setEchoMode(QLineEdit::Password);
    lblConfirm = new QLabel(QStringLiteral("&Confirm:"), this);
    lblConfirm->setObjectName(QStringLiteral("lblConfirm"));
    lblConfirm->setBuddy(edtConfirm);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *rows = new QFormLayout;
    rows->addRow(lblPassword, edtPassword);
    rows->addRow(lblConfirm, edtConfirm);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(edtPassword, &QLineEdit::textChanged, this, &TChangeUserPasswordForm::UpdateOkEnabled);
    connect(edtConfirm, &QLineEdit::textChanged, this, &TChangeUserPasswordForm::UpdateOkEnabled);
    connect(btnOk, &QPushButton::clicked, this, &TChangeUserPasswordForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once here so that OK starts disabled while both fields are empty.
    UpdateOkEnabled();
    edtPassword->setFocus();
}

TChangeUserPasswordForm::~TChangeUserPasswordForm() = default;

void TChangeUserPasswordForm::UpdateOkEnabled()
{
    // The comparison is exact: "abc" against "abc " or "ABC" keeps OK disabled.
    btnOk->setEnabled(!edtPassword->text().isEmpty() && edtPassword->text() == edtConfirm->text());
}

void TChangeUserPasswordForm::OkClicked()
{
    try {
        TUserManager::ChangeUserPassword(FUsername, edtPassword->text());
    } catch (const std::exception &) {
        TMsgBoxUtils::ShowInfo(Format(TVxRSStore::Sole()->CannotModifyUserFmt(), {FUsername}), this);
        return;
    }
    accept();
}

bool TChangeUserPasswordForm::Execute(const QString &AUsername, QWidget *AOwner)
{
    // The unique_ptr deletes the form when Execute returns, whatever ShowModal answered.
    std::unique_ptr<TChangeUserPasswordForm> form(
        CreateForm<TChangeUserPasswordForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AUsername));
    return form->ShowModal() == QDialog::Accepted;
}
