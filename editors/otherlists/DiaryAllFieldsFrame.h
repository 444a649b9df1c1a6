#pragma once

#include "shell/infoview/InfoAllFieldsFrame.h"

// The all-fields pane of a diary entry: importance, title and the two
// times (the content shows in the page's own pane). Registered as the record type's details frame; create it through
// CreateForm.
class TDiaryAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TDiaryAllFieldsFrame(QWidget *AOwner = nullptr);

    // Registers the pane as the details frame of its record class.
    static void Register();

    const TDomainClass &GetInfoClass() const override;
};
