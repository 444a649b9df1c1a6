#pragma once

#include "editors/other/EditOtherInfoBaseForm.h"

class QCheckBox;

// The editor of a password ("Password"): title, location, user name,
// account ID and the password, which shows as "*" while the file's "hide
// password" setting is on.
class TEditPasswordForm : public TEditOtherInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditPasswordForm(QWidget *AOwner);
    ~TEditPasswordForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    QWidget *GetFirstFocusControl() const override;

    void cbHidePasswordPropertiesEditValueChanged();
    void edtLocationPropertiesButtonClick();

    TkwDBEdit *edtTitle = nullptr;
    TkwDBEdit *edtLocation = nullptr;
    TkwDBEdit *edtUserName = nullptr;
    TkwDBEdit *edtAccountID = nullptr;
    TkwDBPasswordEdit *edtPassword = nullptr;
    QCheckBox *cbHidePassword = nullptr;

protected:
    void ApplyHidePassword() override;
};
