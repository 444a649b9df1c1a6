#pragma once

#include "datafile/VxUtils.h"
#include "ui/login/ChangePasswordForm.h"

// Sets the password of a protected module of the open file; the old box is
// greyed while the module has no password. On OK the module password set is
// saved in the file.
class TChangeModulePasswordForm : public TChangePasswordForm
{
    Q_OBJECT

public:
    TChangeModulePasswordForm(QWidget *AOwner, TVxModuleKind AModule);

    void AfterConstruction() override;

    static bool Execute(TVxModuleKind AModule, QWidget *AOwner = nullptr);

protected:
    bool IsValidOldPassword() override;
    QString TitleText() const override;
    void SetupPureFirebirdFileChoice() override;

private:
    TVxModuleKind FModule;
};
