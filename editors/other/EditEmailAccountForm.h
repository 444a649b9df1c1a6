#pragma once

#include "editors/other/EditOtherInfoBaseForm.h"

class QCheckBox;
class TkwDBCheckBox;
class TkwDBImageComboBox;

// The editor of an e-mail account ("Email Account"): the address, the
// webmail address, the incoming and outgoing servers with their log-ins,
// and on the "Advanced" page the ports and security options. The two hide
// boxes move together and keep the file's hide-password setting.
class TEditEmailAccountForm : public TEditOtherInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditEmailAccountForm(QWidget *AOwner);
    ~TEditEmailAccountForm() override;

    static const TInfoObjectClass &InfoClass();
    const TInfoObjectClass &GetInfoClass() const override { return InfoClass(); }
    static void Register();
    static void UnRegister();

    QWidget *GetFirstFocusControl() const override;
    void ConfigActions() override;
    // After a language change too: the authentication types anew.
    void RefreshCaptionAndActions() override;

    void cbHideIncomingPasswordPropertiesEditValueChanged();
    void cbHideOutgoingPasswordPropertiesEditValueChanged();
    void edtEmailAddressPropertiesButtonClick();
    void edtWebmailURLPropertiesButtonClick();

    QWidget *tsAdvanced = nullptr;
    TkwDBEdit *edtEmailAddress = nullptr;
    TkwDBEdit *edtWebmailURL = nullptr;
    TkwDBEdit *edtIncomingHost = nullptr;
    TkwDBEdit *edtIncomingUserName = nullptr;
    TkwDBPasswordEdit *edtIncomingPassword = nullptr;
    QCheckBox *cbHideIncomingPassword = nullptr;
    TkwDBEdit *edtOutgoingHost = nullptr;
    TkwDBImageComboBox *cbOutgoingAuthenticationType = nullptr;
    TkwDBCheckBox *cbOutgoingSameAsIncoming = nullptr;
    TkwDBEdit *edtOutgoingUserName = nullptr;
    TkwDBPasswordEdit *edtOutgoingPassword = nullptr;
    QCheckBox *cbHideOutgoingPassword = nullptr;
    TkwDBEdit *edtIncomingPort = nullptr;
    TkwDBCheckBox *cbIncomingUseSecurePasswordAuth = nullptr;
    TkwDBCheckBox *cbIncomingRequireSSL = nullptr;
    TkwDBEdit *edtOutgoingPort = nullptr;
    TkwDBCheckBox *cbOutgoingUseSecurePasswordAuth = nullptr;
    TkwDBCheckBox *cbOutgoingRequireSSL = nullptr;

protected:
    void ApplyHidePassword() override;

private:
    QWidget *CreateAdvancedPage();
    // The items in the current language; the choice is kept, and refilling
    // never counts as an edit of the record.
    void FillAuthenticationTypeList();
    // Both boxes show AHide, the setting keeps it, both fields follow.
    void SetBothHideBoxes(bool AHide);
};
