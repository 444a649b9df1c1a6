#pragma once

#include "ui/forms/KwBaseForm.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TVxDBFileBase;

// Checks a typed password; true when it is right.
using TCheckPasswordFunc = std::function<bool(const QString &APassword)>;

// Asks for the password of a data file: to open it, or again for the open
// file (to unlock the program restored from the tray). The password is
// checked before the dialog closes; a wrong one shows "InvalidPassword" and
// the user stays in the dialog. Cancel changes nothing.
class TLoginForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // AFilePathName empty: the open file (re-login). ADBFile: the file object
    // whose class checks the password (nullptr: the sole file).
    TLoginForm(QWidget *AOwner, const QString &AFilePathName, const QString &ADisplayFilePathName,
               TVxDBFileBase *ADBFile, const TCheckPasswordFunc &ACheckPasswordFunc, bool AAllowRememberPassword);
    ~TLoginForm() override;

    void AfterConstruction() override;

    // APassword is cleared first and receives the typed password on OK. A
    // file on a database server (a data source with a server) is asked for
    // through TLoginServerForm as the user remembered for it; with no user
    // remembered EkwDBLoginNeeded is raised, and the caller has the user log
    // in to the server first.
    static bool Execute(const QString &AFilePathName, QString &APassword, TVxDBFileBase *ADBFile = nullptr,
                        const QString &ADisplayFilePathName = QString(),
                        const TCheckPasswordFunc &ACheckPasswordFunc = nullptr, QWidget *AOwner = nullptr,
                        bool AAllowRememberPassword = false);
    // Asks for the password of the open file (no remember box).
    static bool ExecuteForReLogin(QWidget *AOwner = nullptr);

    QString Password() const;

protected:
    // Whether the typed password is right (see the .cpp for the order).
    virtual bool CheckPassword();
    // The text above the password box.
    virtual QString PromptText() const;

    const QString &FilePathName() const { return FFilePathName; }
    const QString &DisplayFilePathName() const { return FDisplayFilePathName; }
    QLabel *lblPrompt = nullptr;
    QLineEdit *edtPassword = nullptr;

private:
    void OkClicked();

    QString FFilePathName;
    QString FDisplayFilePathName;
    TVxDBFileBase *FDBFile;
    TCheckPasswordFunc FCheckPasswordFunc;
    bool FReLogin;
    bool FAllowRememberPassword;

    QLabel *lblPasswordTitle = nullptr;
    QCheckBox *cbRememberPassword = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
