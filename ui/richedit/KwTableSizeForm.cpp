/*
 * Builds the fixed-size "New Table" dialog: two spin boxes for the column and row counts, with OK
 * and Cancel wired to accept and reject. After the caller runs the dialog and it is accepted,
 * GetColCount and GetRowCount return the spin boxes' current values.
 */
#include "ui/richedit/KwTableSizeForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

QSpinBox *NewTableSizeSpin(QWidget *AParent, const QString &AName)
{
    auto *spin = new QSpinBox(AParent);
    spin->setObjectName(AName);
    // The spin box clamps typed values to this range, so the getters never return 0 or more than
    // 100.
    spin->setRange(1, 100);
    spin->setValue(3);
    return spin;
}

} // namespace

TkwTableSizeForm::TkwTableSizeForm(QWidget *AOwner)
    : TkwBaseForm(AOwner)
{
    setObjectName(QStringLiteral("kwTableSizeForm"));
    setWindowTitle(QStringLiteral("New Table"));
    edtColCount = NewTableSizeSpin(this, QStringLiteral("edtColCount"));
    edtRowCount = NewTableSizeSpin(this, QStringLiteral("edtRowCount"));
    lblColCount = new QLabel(QStringLiteral("Number of &columns:"), this);
    lblColCount->setObjectName(QStringLiteral("lblColCount"));
    lblColCount->setBuddy(edtColCount);
    lblRowCount = new QLabel(QStringLiteral("Number of &rows:"), this);
    lblRowCount->setObjectName(QStringLiteral("lblRowCount"));
    lblRowCount->setBuddy(edtRowCount);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(lblColCount, edtColCount);
    form->addRow(lblRowCount, edtRowCount);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Locks the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(edtColCount, edtRowCount);
}

int TkwTableSizeForm::GetColCount() const
{
    return edtColCount->value();
}

int TkwTableSizeForm::GetRowCount() const
{
    return edtRowCount->value();
}
