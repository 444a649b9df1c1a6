#pragma once

#include "datafile/VxUtils.h"
#include "ui/login/LoginForm.h"

// Asks for the password of a protected module (diary, notes, password
// manager) of the open file, once per program run and opening of the file.
// When the module passwords cannot be read, the dialog says so and the file
// password opens the module.
class TLoginModuleForm : public TLoginForm
{
    Q_OBJECT

public:
    TLoginModuleForm(QWidget *AOwner, TVxModuleKind AModule);

    void AfterConstruction() override;

    // True at once when the module has no password or was unlocked already;
    // otherwise asks, and on OK records the password as the module's last
    // log-in.
    static bool Execute(TVxModuleKind AModule, QWidget *AOwner = nullptr);

protected:
    bool CheckPassword() override;
    QString PromptText() const override;

private:
    TVxModuleKind FModule;
};
