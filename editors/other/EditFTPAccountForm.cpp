/*
 * Builds the FTP account editor on the shared general page of TEditOtherInfoBaseForm. The
 * constructor adds its rows in order, closes the page and then ties the hide box to the password
 * field. The hide state moves both ways: ApplyHidePassword loads the file setting into the box and
 * the field, and a user toggle writes the box back to that setting.
 */
#include "editors/other/EditFTPAccountForm.h"

#include "editors/KwDBEdit.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "records/secrets/FTPAccount.h"

#include <QtWidgets/QCheckBox>

TEditFTPAccountForm::TEditFTPAccountForm(QWidget *AOwner)
    : TEditOtherInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditFTPAccountForm"));
    setWindowTitle(QStringLiteral("FTP Account"));
    edtName = AddEdit(QStringLiteral("N&ame:"), "edtName", "C_Name");
    edtHost = AddEdit(QStringLiteral("&Host:"), "edtHost", "C_Host");
    // AddPortEdit's validator lets this row take digits only, up to nine of them.
    edtPort = AddPortEdit(QStringLiteral("&Port:"), "edtPort", "C_Port");
    edtUserName = AddEdit(QStringLiteral("&User name:"), "edtUserName", "C_UserName");
    // AddPasswordEdit creates cbHidePassword through its reference parameter, so the connect below
    // only works after this call.
    edtPassword = AddPasswordEdit(QStringLiteral("Pass&word:"), "edtPassword", "C_Password", QStringLiteral("Hi&de password"),
                                  "cbHidePassword", cbHidePassword);
    FinishGeneralPage();
    connect(cbHidePassword, &QCheckBox::toggled, this, [this] { cbHidePasswordPropertiesEditValueChanged(); });
    resize(560, 520);
}

TEditFTPAccountForm::~TEditFTPAccountForm() = default;

const TInfoObjectClass &TEditFTPAccountForm::InfoClass()
{
    return static_cast<const TInfoObjectClass &>(TFTPAccount::ClassType());
}

void TEditFTPAccountForm::Register()
{
    RegisterEditInfoForm<TEditFTPAccountForm>();
}

void TEditFTPAccountForm::UnRegister()
{
    UnRegisterEditInfoForm(InfoClass());
}

QWidget *TEditFTPAccountForm::GetFirstFocusControl() const
{
    // Focus goes to the name first, whatever the record holds.
    return edtName;
}

void TEditFTPAccountForm::ApplyHidePassword()
{
    // The blocker keeps setChecked from firing toggled, which would run the slot and write the
    // same value back into the file setting.
    const QSignalBlocker blocker(cbHidePassword);
    cbHidePassword->setChecked(HidePasswordInEdit());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}

void TEditFTPAccountForm::cbHidePasswordPropertiesEditValueChanged()
{
    // The box is stored before the field is set, so other password editors of the file pick up the
    // change the next time they apply the setting.
    SetHidePasswordInEdit(cbHidePassword->isChecked());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}
