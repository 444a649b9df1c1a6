/*
 * Asks for the password of a file on a database server. CheckPassword tries a real connection with
 * the user and user password given to the constructor and the typed file password. Execute hands
 * back what was typed only after that connection succeeded.
 */
#include "ui/login/LoginServerForm.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>

TLoginServerForm::TLoginServerForm(QWidget *AOwner, const QString &AServer, const QString &AFilePathName,
                                   const QString &AUsername, const QString &AUserPassword)
    : TLoginForm(AOwner, AFilePathName, QString(), nullptr, nullptr, false)
    , FServer(AServer)
    , FUsername(AUsername)
    , FUserPassword(AUserPassword)
{
}

void TLoginServerForm::AfterConstruction()
{
    TLoginForm::AfterConstruction();
    TkwMultiLang::Sole()->Localize(this, false, QStringLiteral("TLoginForm"));
    lblPrompt->setText(PromptText());
}

bool TLoginServerForm::CheckPassword()
{
    // A file object of its own; freeing it closes its connection.
    std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
    // With no file class, no password can pass, so the dialog stays open.
    if (!file)
        return false;
    try {
        file->ConnectToServer(FServer, FilePathName(), FUsername, FUserPassword, edtPassword->text());
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool TLoginServerForm::Execute(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                               const QString &AUserPassword, QString &AFilePassword, QWidget *AOwner)
{
    // Cleared first, so a cancelled dialog leaves AFilePassword empty.
    AFilePassword.clear();
    std::unique_ptr<TLoginServerForm> form(CreateForm<TLoginServerForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), AServer, AFilePathName, AUsername, AUserPassword));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AFilePassword = form->Password();
    return true;
}
