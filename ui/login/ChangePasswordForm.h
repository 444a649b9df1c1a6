#pragma once

#include "ui/forms/KwBaseForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Sets the password of the open data file: the old password, the new one
// twice. A wrong old password shows "InvalidPassword", a confirmation that
// differs "PasswordNotSame"; the user stays in the dialog. Clearing both new
// boxes removes the password.
class TChangePasswordForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TChangePasswordForm(QWidget *AOwner, const QString &AOldPassword);
    ~TChangePasswordForm() override;

    void AfterConstruction() override;

    // ANewPassword receives the new password on OK.
    static bool Execute(const QString &AOldPassword, QString &ANewPassword, QWidget *AOwner = nullptr);

    QString GetNewPassword() const;

protected:
    // The old-password box equals the old password exactly.
    virtual bool IsValidOldPassword();
    virtual QString TitleText() const;
    // Sets the plain-Firebird choice of the open file and hides its panel.
    virtual void SetupPureFirebirdFileChoice();
    void HidePureFirebirdFilePanel();
    void SetOldPasswordEnabled(bool AEnabled);

    QLabel *lblTitle = nullptr;
    QLineEdit *edtOldPassword = nullptr;

private:
    void OkClicked();

    QString FOldPassword;
    QLabel *lblOldPasswordTitle = nullptr;
    QLabel *lblNewPasswordTitle = nullptr;
    QLineEdit *edtNewPassword = nullptr;
    QLabel *lblConfireNewPasswordTitle = nullptr;
    QLineEdit *edtConfireNewPassword = nullptr;
    QLabel *lblTip = nullptr;
    QWidget *pnlIsPureFirebirdFile = nullptr;
    QLabel *lblIsPureFirebirdFile = nullptr;
    QCheckBox *cbIsPureFirebirdFile = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
