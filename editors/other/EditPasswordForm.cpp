/*
 * Builds the password editor on the shared general page: title, a location with an open button,
 * user name, account ID and the password with its hide box. FinishGeneralPage then adds the
 * comment and the frame below them. The hide state is the open file's setting. ApplyHidePassword
 * loads it into the box and the field without firing the box. A user toggle saves the box to the
 * setting and sets the field again, so the file's password editors share one choice.
 */
#include "editors/other/EditPasswordForm.h"

#include "editors/KwDBEdit.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "records/secrets/Password.h"

#include <QtWidgets/QCheckBox>

TEditPasswordForm::TEditPasswordForm(QWidget *AOwner)
    : TEditOtherInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditPasswordForm"));
    setWindowTitle(QStringLiteral("Password"));
    edtTitle = AddEdit(QStringLiteral("T&itle:"), "edtTitle", "C_Title");
    // The location field carries a button that opens its typed text as a web address.
    edtLocation = AddButtonEdit(QStringLiteral("&Location:"), "edtLocation", "C_Location",
                                [this] { edtLocationPropertiesButtonClick(); });
    edtUserName = AddEdit(QStringLiteral("&User name:"), "edtUserName", "C_UserName");
    edtAccountID = AddEdit(QStringLiteral("&Account ID:"), "edtAccountID", "C_AccountID");
    // This call sets cbHidePassword, so it must come before the connect below.
    edtPassword = AddPasswordEdit(QStringLiteral("&Password:"), "edtPassword", "C_Password", QStringLiteral("&Hide password"),
                                  "cbHidePassword", cbHidePassword);
    FinishGeneralPage();
    connect(cbHidePassword, &QCheckBox::toggled, this, [this] { cbHidePasswordPropertiesEditValueChanged(); });
    resize(560, 520);
}

TEditPasswordForm::~TEditPasswordForm() = default;

const TInfoObjectClass &TEditPasswordForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TPassword::ClassType());
}

void TEditPasswordForm::Register()
{
    RegisterEditInfoForm<TEditPasswordForm>();
}

void TEditPasswordForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

QWidget *TEditPasswordForm::GetFirstFocusControl() const
{
    // Focus starts on the title for every record.
    return edtTitle;
}

void TEditPasswordForm::ApplyHidePassword()
{
    // The blocker stops setChecked from running the slot and saving the value it just read.
    const QSignalBlocker blocker(cbHidePassword);
    cbHidePassword->setChecked(HidePasswordInEdit());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}

void TEditPasswordForm::cbHidePasswordPropertiesEditValueChanged()
{
    // The setting is saved first and the field then follows the box.
    SetHidePasswordInEdit(cbHidePassword->isChecked());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}

void TEditPasswordForm::edtLocationPropertiesButtonClick()
{
    // OpenWebAddress ignores blank text.
    OpenWebAddress(edtLocation->text());
}
