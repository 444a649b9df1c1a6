#pragma once

#include "ui/forms/KwBaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Renames one category: the old name shown, the new name typed. OK with an
// empty name is refused with a message; a new name equal to the old one
// (letter case counts) closes the dialog as cancelled.
class TEditCategoryForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TEditCategoryForm(QWidget *AOwner, const QString &AOldName);
    ~TEditCategoryForm() override;

    // ACategoryName in: the old name; out on OK: the new, normalised name.
    static bool Execute(QString &ACategoryName, QWidget *AOwner = nullptr);

    QString NewName() const { return FNewName; }

private:
    void OkClicked();

    QString FOldName;
    QString FNewName;

    QLabel *lblOldName = nullptr;
    QLabel *stOldName = nullptr;
    QLabel *lblNewName = nullptr;
    QLineEdit *edtNewName = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
