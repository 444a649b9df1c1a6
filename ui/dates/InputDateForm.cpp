/*
 * A modal dialog with one date edit and OK/Cancel buttons. Execute builds it, runs it and copies
 * the day out only on acceptance. OkClicked refuses to accept while the edit is empty.
 */
#include "ui/dates/InputDateForm.h"

#include "foundation/data/DBUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditTypes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TInputDateForm::TInputDateForm(QWidget *AOwner, TDateTime ADefaultDate, TDateTime AMinDate, TDateTime AMaxDate)
    : TkwBaseForm(AOwner)
{
    setWindowTitle(QStringLiteral("Select a Date"));

    edtDate = new TkwDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    // A date is always needed: the drop-down offers no way to clear it.
    edtDate->SetDateButtons(TkwDateButtons(dbToday));
    // Fixes the edit's width; the fixed-size layout below then sizes the dialog around it.
    edtDate->setMinimumWidth(220);
    // The limits come after the date: a date outside them is brought
    // within.
    edtDate->SetDate(TkwDateEditUtils::DayOf(ADefaultDate));
    // A null date-time leaves that side of the range open. Each limit is cut to its day before it
    // is set.
    if (!TDBUtils::IsNullDateTime(AMinDate))
        edtDate->SetMinDate(TkwDateEditUtils::DayOf(AMinDate));
    if (!TDBUtils::IsNullDateTime(AMaxDate))
        edtDate->SetMaxDate(TkwDateEditUtils::DayOf(AMaxDate));

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &TInputDateForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(edtDate);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // The dialog takes its size from its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edtDate->setFocus();
}

TInputDateForm::~TInputDateForm() = default;

TDateTime TInputDateForm::GetDate() const
{
    // Drops any time of day, so the caller always gets midnight.
    return TkwDateEditUtils::DayOf(edtDate->Date());
}

void TInputDateForm::OkClicked()
{
    // A date typed away to nothing is no answer.
    if (edtDate->DateIsNull()) {
        // The dialog stays open, and focus returns to the edit so the user can type again.
        QApplication::beep();
        edtDate->setFocus();
        return;
    }
    accept();
}

bool TInputDateForm::Execute(TDateTime ADefaultDate, TDateTime &AResult, QWidget *AOwner, TDateTime AMinDate,
                             TDateTime AMaxDate)
{
    // The unique_ptr frees the form when Execute returns, on OK and on Cancel alike.
    std::unique_ptr<TInputDateForm> form(CreateForm<TInputDateForm>(TUIUtils::GetOwner(AOwner, aoActiveForm),
                                                                    ADefaultDate, AMinDate, AMaxDate));
    // On cancel or close, AResult is left as the caller passed it.
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    AResult = form->GetDate();
    return true;
}
