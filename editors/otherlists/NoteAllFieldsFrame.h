#pragma once

#include "shell/infoview/InfoAllFieldsFrame.h"

// The all-fields pane of a note: title, importance, categories and the two
// times. Registered as the record type's details frame; create it through
// CreateForm.
class TNoteAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TNoteAllFieldsFrame(QWidget *AOwner = nullptr);

    // Registers the pane as the details frame of its record class.
    static void Register();

    const TDomainClass &GetInfoClass() const override;
};
