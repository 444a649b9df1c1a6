/*
 * Shows a modal dialog that asks for a date and the calendar view kind to show it in. The
 * constructor builds the date editor and a combo filled from the calendar utilities' kind list,
 * with each item's data holding its kind as an int. OK is refused while the editor holds no date.
 * Execute creates the form under its owner, shows it modally and reads the day and kind back only
 * on acceptance; the unique_ptr deletes the form on both returns.
 */
#include "calendarui/calendarview/GoToDateForm.h"

#include "calendar/VxCalendarUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/StringList.h"
#include "ui/KwCreateForm.h"
#include "ui/dates/KwDateEdit.h"
#include "ui/dates/KwDateEditTypes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TCalendarGotoDateForm::TCalendarGotoDateForm(QWidget *AOwner, TCalendarViewKind ADefaultViewKind,
                                             TDateTime ADefaultDate)
    : TkwBaseForm(AOwner)
    , FDefaultViewKind(ADefaultViewKind)
{
    setWindowTitle(QStringLiteral("Go to Date"));

    lblDate = new QLabel(QStringLiteral("&Date:"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    edtDate = new TkwDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    // A date is always needed: no way to clear it, Today to come back.
    edtDate->SetDateButtons(TkwDateButtons(dbToday));
    edtDate->SetAllowSelectCalendar(true);
    edtDate->setMinimumWidth(240);
    // DayOf trims the proposed date to its day before it is put in the editor.
    edtDate->SetDate(TkwDateEditUtils::DayOf(ADefaultDate));
    lblDate->setBuddy(edtDate);

    lblCalendarViewKind = new QLabel(QStringLiteral("&Show in:"), this);
    lblCalendarViewKind->setObjectName(QStringLiteral("lblCalendarViewKind"));
    cbCalendarViewKind = new QComboBox(this);
    cbCalendarViewKind->setObjectName(QStringLiteral("cbCalendarViewKind"));
    cbCalendarViewKind->setEditable(false);
    lblCalendarViewKind->setBuddy(cbCalendarViewKind);
    // Filled only after the combo exists, since FillViewKindList writes into it.
    FillViewKindList();

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // OK goes through btnOKClick rather than straight to accept, so an empty date can be refused.
    // Cancel rejects directly.
    connect(btnOK, &QPushButton::clicked, this, &TCalendarGotoDateForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(lblDate, 0, 0);
    fields->addWidget(edtDate, 0, 1);
    fields->addWidget(lblCalendarViewKind, 1, 0);
    fields->addWidget(cbCalendarViewKind, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edtDate->setFocus();
}

TCalendarGotoDateForm::~TCalendarGotoDateForm() = default;

// Each item's data holds its kind as an int. The default kind's index becomes the current item; an
// index of -1 leaves no item chosen, and GetViewKind then falls back to the default kind.
void TCalendarGotoDateForm::FillViewKindList()
{
    TStringList kinds;
    TVxCalendarUtils::FillCalendarViewKindList(kinds);
    cbCalendarViewKind->clear();
    for (int i = 0; i < kinds.Count(); ++i)
        cbCalendarViewKind->addItem(kinds.Get(i),
                                    static_cast<int>(TVxCalendarUtils::GetCalendarViewKindInList(kinds, i)));
    cbCalendarViewKind->setCurrentIndex(TVxCalendarUtils::IndexOfCalendarViewKindInList(kinds, FDefaultViewKind));
}

TDateTime TCalendarGotoDateForm::GetDate() const
{
    // Whatever time the editor holds is trimmed to midnight of its day.
    return TkwDateEditUtils::DayOf(edtDate->Date());
}

TCalendarViewKind TCalendarGotoDateForm::GetViewKind() const
{
    // Opened from a view the list does not offer and left without a choice:
    // the view it was opened from.
    const int index = cbCalendarViewKind->currentIndex();
    if (index < 0)
        return FDefaultViewKind;
    return static_cast<TCalendarViewKind>(cbCalendarViewKind->itemData(index).toInt());
}

void TCalendarGotoDateForm::btnOKClick()
{
    // A date typed away to nothing is no answer.
    if (edtDate->DateIsNull()) {
        // Beeps and returns focus to the editor, leaving the dialog open.
        QApplication::beep();
        edtDate->setFocus();
        return;
    }
    accept();
}

bool TCalendarGotoDateForm::Execute(TDateTime &ADate, TCalendarViewKind &AViewKind, QWidget *AOwner)
{
    std::unique_ptr<TCalendarGotoDateForm> form(
        CreateForm<TCalendarGotoDateForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AViewKind, ADate));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    ADate = form->GetDate();
    AViewKind = form->GetViewKind();
    return true;
}
