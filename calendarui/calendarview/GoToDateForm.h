#pragma once

#include "platform/core/DateTime.h"
#include "records/users/GeneralFileOptionsTypes.h"
#include "ui/forms/KwBaseForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class TkwDateEdit;

// "Go to Date": the calendar page asks for a date (1 January 100 to
// 31 December 9999, in any active calendar, with a Today button) and the
// view to show it in (day or month).
class TCalendarGotoDateForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TCalendarGotoDateForm(QWidget *AOwner, TCalendarViewKind ADefaultViewKind, TDateTime ADefaultDate);
    ~TCalendarGotoDateForm() override;

    // Shows the dialog owned by AOwner (else the active form) with ADate and
    // AViewKind proposed. True on OK with the chosen day and kind written
    // back; both stay as they were otherwise. A kind the list does not offer
    // (week, work week, year, time grid) is kept when the user picks none.
    static bool Execute(TDateTime &ADate, TCalendarViewKind &AViewKind, QWidget *AOwner = nullptr);

    // The day the editor holds (midnight) and the kind of the chosen item
    // (the default kind while none is chosen).
    TDateTime GetDate() const;
    TCalendarViewKind GetViewKind() const;

    TkwDateEdit *edtDate = nullptr;
    QComboBox *cbCalendarViewKind = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblCalendarViewKind = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void btnOKClick();
    void FillViewKindList();

    TCalendarViewKind FDefaultViewKind;
};
