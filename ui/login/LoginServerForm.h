#pragma once

#include "ui/login/LoginForm.h"

// Asks for the file password of a data file on a database server; the
// password is checked by connecting to the file with it.
class TLoginServerForm : public TLoginForm
{
    Q_OBJECT

public:
    TLoginServerForm(QWidget *AOwner, const QString &AServer, const QString &AFilePathName,
                     const QString &AUsername, const QString &AUserPassword);

    void AfterConstruction() override;

    // AFilePassword receives the typed password on OK.
    static bool Execute(const QString &AServer, const QString &AFilePathName, const QString &AUsername,
                        const QString &AUserPassword, QString &AFilePassword, QWidget *AOwner = nullptr);

protected:
    bool CheckPassword() override;

private:
    QString FServer;
    QString FUsername;
    QString FUserPassword;
};
