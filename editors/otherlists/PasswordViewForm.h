#pragma once

#include "editors/otherlists/PasswordObjectViewBaseForm.h"

// The record list of passwords: title, user name, account, password (masked
// while passwords are hidden in lists), location and categories. Registered as the record type's list page.
class TPasswordViewForm : public TPasswordObjectViewBaseForm
{
    Q_OBJECT

public:
    explicit TPasswordViewForm(QWidget *AOwner = nullptr);
    void AfterConstruction() override;

    // Registers the page class for its record class.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;

protected:
    void CreateDesignedColumns() override;
};
