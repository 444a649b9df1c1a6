#include "editors/other/EditFTPAccountForm.h"

#include "editors/KwDBEdit.h"
#include "editors/passwordgen/KwDBPasswordEdit.h"
#include "records/FTPAccount.h"

#include <QtWidgets/QCheckBox>

TEditFTPAccountForm::TEditFTPAccountForm(QWidget *AOwner)
    : TEditOtherInfoBaseForm(AOwner)
{
    setObjectName(QStringLiteral("EditFTPAccountForm"));
    setWindowTitle(tr("FTP Account"));
    edtName = AddEdit(tr("N&ame:"), "edtName", "C_Name");
    edtHost = AddEdit(tr("&Host:"), "edtHost", "C_Host");
    edtPort = AddPortEdit(tr("&Port:"), "edtPort", "C_Port");
    edtUserName = AddEdit(tr("&User name:"), "edtUserName", "C_UserName");
    edtPassword = AddPasswordEdit(tr("Pass&word:"), "edtPassword", "C_Password", tr("Hi&de password"),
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
    return edtName;
}

void TEditFTPAccountForm::ApplyHidePassword()
{
    const QSignalBlocker blocker(cbHidePassword);
    cbHidePassword->setChecked(HidePasswordInEdit());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}

void TEditFTPAccountForm::cbHidePasswordPropertiesEditValueChanged()
{
    SetHidePasswordInEdit(cbHidePassword->isChecked());
    ConfigPasswordCtrl(edtPassword, cbHidePassword->isChecked());
}
