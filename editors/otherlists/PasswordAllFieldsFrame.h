#pragma once

#include "editors/otherlists/PasswordObjectAllFieldsFrame.h"

// The all-fields pane of a password record; the password masked while
// passwords are hidden in lists. Registered as the record type's details frame; create it through
// CreateForm.
class TPasswordAllFieldsFrame : public TPasswordObjectAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TPasswordAllFieldsFrame(QWidget *AOwner = nullptr);

    // Registers the pane as the details frame of its record class.
    static void Register();

    const TDomainClass &GetInfoClass() const override;

protected:
    QStringList PasswordFields() const override;
};
