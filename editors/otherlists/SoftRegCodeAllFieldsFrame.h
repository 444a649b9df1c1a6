#pragma once

#include "shell/infoview/InfoAllFieldsFrame.h"

// The all-fields pane of a software registration code. Registration codes
// always show in clear. Registered as the record type's details frame; create it through
// CreateForm.
class TSoftRegCodeAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TSoftRegCodeAllFieldsFrame(QWidget *AOwner = nullptr);

    // Registers the pane as the details frame of its record class.
    static void Register();

    const TDomainClass &GetInfoClass() const override;
};
