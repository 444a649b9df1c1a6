#pragma once

#include "ui/forms/KwBaseForm.h"

class QLabel;
class QPushButton;
class QSpinBox;

// "New Table": the numbers of columns and rows (1 to 100, 3 to start with).
class TkwTableSizeForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TkwTableSizeForm(QWidget *AOwner = nullptr);

    int GetColCount() const;
    int GetRowCount() const;

    QLabel *lblColCount = nullptr;
    QLabel *lblRowCount = nullptr;
    QSpinBox *edtColCount = nullptr;
    QSpinBox *edtRowCount = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
