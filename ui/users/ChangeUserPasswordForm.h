#pragma once

#include "ui/forms/KwBaseForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Gives a user of the open shared file a new server password (typed twice).
class TChangeUserPasswordForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TChangeUserPasswordForm(QWidget *AOwner, const QString &AUsername);
    ~TChangeUserPasswordForm() override;

    // True when the password was changed.
    static bool Execute(const QString &AUsername, QWidget *AOwner = nullptr);

private:
    void UpdateOkEnabled();
    void OkClicked();

    QString FUsername;
    QLabel *lblPassword = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLabel *lblConfirm = nullptr;
    QLineEdit *edtConfirm = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
