#pragma once

#include "editors/other/EditOtherInfoBaseForm.h"

class QCheckBox;

// The editor of a favourite web address ("Favorite URL"): title, address,
// user name and the password, hidden as the file's setting says.
class TEditFavoriteURLForm : public TEditOtherInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditFavoriteURLForm(QWidget *AOwner);
    ~TEditFavoriteURLForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    QWidget *GetFirstFocusControl() const override;

    void cbHidePasswordPropertiesEditValueChanged();
    void edtURLPropertiesButtonClick();

    TkwDBEdit *edtTitle = nullptr;
    TkwDBEdit *edtURL = nullptr;
    TkwDBEdit *edtUserName = nullptr;
    TkwDBPasswordEdit *edtPassword = nullptr;
    QCheckBox *cbHidePassword = nullptr;

protected:
    void ApplyHidePassword() override;
};
