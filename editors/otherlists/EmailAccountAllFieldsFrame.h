#pragma once

#include "editors/otherlists/PasswordObjectAllFieldsFrame.h"

// The all-fields pane of an e-mail account: the rows of the "General",
// "Incoming Server" and "Outgoing Server" categories, then the two times
// and the importance; both passwords masked while passwords are hidden in
// lists, the authentication type by its name. Registered as the record
// type's details frame; create it through CreateForm.
class TEmailAccountAllFieldsFrame : public TPasswordObjectAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TEmailAccountAllFieldsFrame(QWidget *AOwner = nullptr);

    static void Register();

    const TDomainClass &GetInfoClass() const override;
    // The base's, then the names of the authentication types again.
    void AppLanguageChanged() override;

protected:
    QStringList PasswordFields() const override;

private:
    void FillAuthenticationTypeList();
};
