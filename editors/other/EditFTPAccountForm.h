#pragma once

#include "editors/other/EditOtherInfoBaseForm.h"

class QCheckBox;

// The editor of an FTP account ("FTP Account"): name, host, port, user name
// and the password, hidden as the file's setting says.
class TEditFTPAccountForm : public TEditOtherInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditFTPAccountForm(QWidget *AOwner);
    ~TEditFTPAccountForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    QWidget *GetFirstFocusControl() const override;

    void cbHidePasswordPropertiesEditValueChanged();

    TkwDBEdit *edtName = nullptr;
    TkwDBEdit *edtHost = nullptr;
    TkwDBEdit *edtPort = nullptr;
    TkwDBEdit *edtUserName = nullptr;
    TkwDBPasswordEdit *edtPassword = nullptr;
    QCheckBox *cbHidePassword = nullptr;

protected:
    void ApplyHidePassword() override;
};
