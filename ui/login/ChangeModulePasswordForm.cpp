/*
 * Reuses the file-password dialog for a module's password. The base gets an empty old password,
 * and the overrides take the title and the old-password check from the module passwords and leave
 * the file's shared mode alone.
 */
#include "ui/login/ChangeModulePasswordForm.h"

#include "datafile/passwords/VxModulePasswords3X.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>

TChangeModulePasswordForm::TChangeModulePasswordForm(QWidget *AOwner, TVxModuleKind AModule)
    : TChangePasswordForm(AOwner, QString())
    , FModule(AModule)
{
}

void TChangeModulePasswordForm::AfterConstruction()
{
    TChangePasswordForm::AfterConstruction();
    // Runs after the base and under the base form's section, so both dialogs share translations.
    // The title is set again afterwards so the module prompt replaces whatever localizing put
    // there.
    TkwMultiLang::Sole()->Localize(this, false, QStringLiteral("TChangePasswordForm"));
    lblTitle->setText(TitleText());
    // Replaces the base's choice, which is always off here because the base was given an empty old
    // password.
    SetOldPasswordEnabled(TVxModulePasswords3X::Sole()->HasPassword(FModule));
}

QString TChangeModulePasswordForm::TitleText() const
{
    QString text = Format(TVxRSStore::Sole()->ChangeModulePasswordPromptFmt(), {TVxUtils::GetModuleName(FModule)});
    // A note is added when the stored module passwords could not be read.
    if (TVxModulePasswords3X::Sole()->Unreadable())
        text += QStringLiteral("\n\n") + TVxRSStore::Sole()->ModulePasswordsUnreadable();
    return text;
}

void TChangeModulePasswordForm::SetupPureFirebirdFileChoice()
{
    // Unlike the base, this does not set the file's shared mode; it only hides the panel.
    HidePureFirebirdFilePanel();
}

bool TChangeModulePasswordForm::IsValidOldPassword()
{
    return TVxModulePasswords3X::Sole()->IsValidPassword(FModule, edtOldPassword->text());
}

bool TChangeModulePasswordForm::Execute(TVxModuleKind AModule, QWidget *AOwner)
{
    std::unique_ptr<TChangeModulePasswordForm> form(
        CreateForm<TChangeModulePasswordForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AModule));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    TVxModulePasswords3X *modules = TVxModulePasswords3X::Sole();
    modules->ChangePassword(AModule, form->GetNewPassword());
    // A failed save shows the error's text and reports failure.
    try {
        modules->Save();
    } catch (const std::exception &e) {
        TMsgBoxUtils::ShowWarning(QString::fromUtf8(e.what()), AOwner);
        return false;
    }
    return true;
}
