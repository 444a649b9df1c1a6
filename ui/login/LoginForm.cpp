/*
 * Collects a data file's password in a modal dialog and checks it before the dialog may close.
 * Execute sends a data source with a server to TLoginServerForm and builds this form otherwise.
 * The constructor lays out the widgets, AfterConstruction fills the prompt and shows the remember
 * box, and OkClicked runs the virtual CheckPassword, so a subclass changes only the prompt and the
 * check. An empty file path marks a re-login, checked against the password held by the file object
 * in memory. The remember choice is written to the options and the remembered-password store only
 * after a right password.
 */
#include "ui/login/LoginForm.h"

#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/passwords/VxRememberedPasswordManager.h"
#include "datafile/VxUtils.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DBExceptions.h"
#include "platform/core/Format.h"
#include "ui/KwCreateForm.h"
#include "ui/login/LoginServerForm.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TLoginForm::TLoginForm(QWidget *AOwner, const QString &AFilePathName, const QString &ADisplayFilePathName,
                       TVxDBFileBase *ADBFile, const TCheckPasswordFunc &ACheckPasswordFunc,
                       bool AAllowRememberPassword)
    : TkwBaseForm(AOwner)
    , FFilePathName(AFilePathName)
    , FDisplayFilePathName(ADisplayFilePathName.isEmpty() ? AFilePathName : ADisplayFilePathName)
    , FDBFile(ADBFile ? ADBFile : TVxDBFileBase::Sole(false))
    , FCheckPasswordFunc(ACheckPasswordFunc)
    , FReLogin(AFilePathName.isEmpty())
    , FAllowRememberPassword(AAllowRememberPassword)
{
    // In a re-login the path is empty, so the name shown in the prompt comes from the open file
    // object; with no file object it stays empty.
    if (FReLogin && FDBFile)
        FDisplayFilePathName = FDBFile->FilePathName();
    setWindowTitle(QStringLiteral("Password"));

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setFont(TkwMenuFont::Font());
    lblPrompt->setMinimumWidth(340);

    lblPasswordTitle = new QLabel(QStringLiteral("&Password:"), this);
    lblPasswordTitle->setObjectName(QStringLiteral("lblPasswordTitle"));
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    // The box takes no more characters than the file class accepts.
    if (FDBFile)
        edtPassword->setMaxLength(FDBFile->GetMaxPasswordLen());
    lblPasswordTitle->setBuddy(edtPassword);

    cbRememberPassword = new QCheckBox(QStringLiteral("&Remember password"), this);
    cbRememberPassword->setObjectName(QStringLiteral("cbRememberPassword"));
    // Hidden until AfterConstruction, which shows it only when remembering is allowed; OkClicked
    // uses this visibility to decide whether to save anything.
    cbRememberPassword->setVisible(false);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TLoginForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QFormLayout;
    row->addRow(lblPasswordTitle, edtPassword);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addSpacing(6);
    layout->addLayout(row);
    layout->addWidget(cbRememberPassword);
    layout->addStretch();
    layout->addWidget(buttons);
    // The dialog keeps the layout's size hint, so the word-wrapped prompt and its minimum width of
    // 340 set its size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edtPassword->setFocus();
}

TLoginForm::~TLoginForm() = default;

void TLoginForm::AfterConstruction()
{
    TkwBaseForm::AfterConstruction();
    // A virtual call from the constructor would reach only TLoginForm's PromptText and never a
    // subclass override, so the prompt is set here instead.
    lblPrompt->setText(PromptText());
    if (FAllowRememberPassword) {
        cbRememberPassword->setVisible(true);
        // The box starts from the choice last kept in the options.
        cbRememberPassword->setChecked(TOptions::Sole()->GetRememberFilePassword());
    }
}

QString TLoginForm::PromptText() const
{
    // Only the last path segment is shown: a display path "/data/family.db" gives "family.db".
    return Format(TVxRSStore::Sole()->InputPasswordPromptFmt(), {QFileInfo(FDisplayFilePathName).fileName()});
}

QString TLoginForm::Password() const
{
    return edtPassword->text();
}

bool TLoginForm::CheckPassword()
{
    // A caller's check function comes first, then the re-login comparison, then the file class's
    // own Check on the path; with no file object, nothing passes.
    const QString password = edtPassword->text();
    if (FCheckPasswordFunc)
        return FCheckPasswordFunc(password);
    if (FReLogin)
        return FDBFile && password == FDBFile->Password();
    if (!FDBFile)
        return false;
    // Only EkwDBInvalidPassword counts as a wrong password; any other std::exception lets the
    // dialog accept what was typed.
    try {
        FDBFile->Check(FFilePathName, password);
    } catch (const EkwDBInvalidPassword &) {
        return false;
    } catch (const std::exception &) {
        // Any other fault shows when the file is opened.
    }
    return true;
}

void TLoginForm::OkClicked()
{
    if (!CheckPassword()) {
        // Focus and selection go back to the box so the user can retype at once.
        edtPassword->setFocus();
        edtPassword->selectAll();
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->InvalidPassword(), this);
        return;
    }
    // The box is visible only when remembering was allowed, so the options and the store are left
    // alone otherwise.
    if (cbRememberPassword->isVisible()) {
        TOptions::Sole()->SetRememberFilePassword(cbRememberPassword->isChecked());
        // When unchecked, an empty string goes to the store in place of the password.
        TVxRememberedPasswordManager::SavePasswordForOpenFile(
            FFilePathName, cbRememberPassword->isChecked() ? edtPassword->text() : QString());
    }
    accept();
}

bool TLoginForm::Execute(const QString &AFilePathName, QString &APassword, TVxDBFileBase *ADBFile,
                         const QString &ADisplayFilePathName, const TCheckPasswordFunc &ACheckPasswordFunc,
                         QWidget *AOwner, bool AAllowRememberPassword)
{
    // Cleared first, so a cancel or a thrown EkwDBLoginNeeded leaves no earlier value in
    // APassword.
    APassword.clear();
    // A file on a database server is checked by connecting to it as the
    // user remembered for it; without one the caller asks for the server
    // log-in first.
    QString server;
    QString databaseFile;
    QString username;
    QString userPassword;
    TVxUtils::ExtractDataSource(AFilePathName, server, databaseFile, username, userPassword);
    // A caller's check function takes precedence: with one, even a server data source uses this
    // local dialog.
    if (!server.isEmpty() && !ACheckPasswordFunc) {
        if (username.isEmpty())
            throw EkwDBLoginNeeded(server);
        return TLoginServerForm::Execute(server, databaseFile, username, userPassword, APassword, AOwner);
    }
    // The form is owned here and destroyed when Execute returns.
    std::unique_ptr<TLoginForm> form(CreateForm<TLoginForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AFilePathName,
                                                            ADisplayFilePathName, ADBFile, ACheckPasswordFunc,
                                                            AAllowRememberPassword));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    APassword = form->Password();
    return true;
}

bool TLoginForm::ExecuteForReLogin(QWidget *AOwner)
{
    QString password;
    // The empty path sets FReLogin, and the null file object falls back to the sole file. The
    // typed password is dropped, so the caller gets only the result.
    return Execute(QString(), password, nullptr, QString(), nullptr, AOwner, false);
}
