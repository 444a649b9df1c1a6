#pragma once

#include "shell/infoview/InfoViewBaseForm.h"

// The record list of software registration codes: software, version, user
// name, code, web address and categories. Registration codes always show
// in clear. Registered as the record type's list page.
class TSoftRegCodeViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TSoftRegCodeViewForm(QWidget *AOwner = nullptr);
    void AfterConstruction() override;

    // Registers the page class for its record class.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;

protected:
    void CreateDesignedColumns() override;
};
