/*
 * Turns the password dialog into one for a module of the open file. It keeps the module kind,
 * takes its prompt and its check from the module password store, and Execute records the accepted
 * password there.
 */
#include "ui/login/LoginModuleForm.h"

#include "datafile/passwords/VxModulePasswords3X.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>

// "-" is a non-empty path, so FReLogin stays false. No file object is passed, so the base uses the
// sole file, and remembering is off.
TLoginModuleForm::TLoginModuleForm(QWidget *AOwner, TVxModuleKind AModule)
    : TLoginForm(AOwner, QStringLiteral("-"), QString(), nullptr, nullptr, false)
    , FModule(AModule)
{
}

void TLoginModuleForm::AfterConstruction()
{
    TLoginForm::AfterConstruction();
    // The base form's translations apply under its name. The prompt is set after localizing, so it
    // is the last text the label receives.
    TkwMultiLang::Sole()->Localize(this, false, QStringLiteral("TLoginForm"));
    lblPrompt->setText(PromptText());
}

QString TLoginModuleForm::PromptText() const
{
    QString text = Format(TVxRSStore::Sole()->InputModulePasswordPromptFmt(), {TVxUtils::GetModuleName(FModule)});
    // A notice is added below a blank line when the module passwords cannot be read.
    if (TVxModulePasswords3X::Sole()->Unreadable())
        text += QStringLiteral("\n\n") + TVxRSStore::Sole()->ModulePasswordsUnreadable();
    return text;
}

bool TLoginModuleForm::CheckPassword()
{
    return TVxModulePasswords3X::Sole()->IsValidPassword(FModule, edtPassword->text());
}

bool TLoginModuleForm::Execute(TVxModuleKind AModule, QWidget *AOwner)
{
    TVxModulePasswords3X *modules = TVxModulePasswords3X::Sole();
    if (!modules->NeedsLogIn(AModule))
        return true;
    std::unique_ptr<TLoginModuleForm> form(
        CreateForm<TLoginModuleForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AModule));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    modules->SetLastLoginPassword(AModule, form->Password());
    return true;
}
