#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/NullValues.h"
#include "ui/forms/KwBaseForm.h"

class QPushButton;
class TkwDateEdit;

// "Select a Date": asks for one date, optionally within a lowest and a
// highest date (the null date-time leaves that side open).
class TInputDateForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TInputDateForm(QWidget *AOwner, TDateTime ADefaultDate, TDateTime AMinDate = NullDateTime,
                   TDateTime AMaxDate = NullDateTime);
    ~TInputDateForm() override;

    // Shows the dialog owned by AOwner (else the active form). True on OK
    // with the chosen day (midnight) in AResult; AResult stays as it was
    // otherwise.
    static bool Execute(TDateTime ADefaultDate, TDateTime &AResult, QWidget *AOwner = nullptr,
                        TDateTime AMinDate = NullDateTime, TDateTime AMaxDate = NullDateTime);

    // The day the edit holds (midnight).
    TDateTime GetDate() const;

private:
    void OkClicked();

    TkwDateEdit *edtDate = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
