#pragma once

#include "editors/otherlists/PasswordObjectViewBaseForm.h"

// The record list of FTP accounts: name, host, port, user name, password
// (masked while passwords are hidden in lists) and categories. Registered as the record type's list page.
class TFTPAccountViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TFTPAccountViewForm(QWidget *AOwner = nullptr);
    void AfterConstruction() override;

    // Registers the page class for its record class.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;

protected:
    void CreateDesignedColumns() override;
};
