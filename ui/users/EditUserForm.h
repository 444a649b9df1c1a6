#pragma once

#include "ui/forms/KwBaseForm.h"

class TUserRightsRecord;

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Adds a user to the open shared data file or edits one: user name (in
// capitals), full name, password for a new user, department, job title,
// whether the user is active, the role (private data only, or all users'
// data) and, behind "Advanced", the rights. A user whose server account
// exists is edited without the password rows; "SYSDBA" keeps its role and
// rights. Failures are shown and the dialog stays open.
class TEditUserForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // AUserID: the row key, the null ID for a new user.
    TEditUserForm(QWidget *AOwner, int AUserID);
    ~TEditUserForm() override;

    void AfterConstruction() override;

    // On OK true, with the saved row's key in AUserID.
    static bool Execute(int &AUserID, QWidget *AOwner = nullptr);

    int UserID() const { return FUserID; }
    bool EditMode() const { return FEditMode; }
    // The rights value the list and the read-only box stand for.
    quint32 RightsValue() const;

private:
    void LoadUser();
    void FillRights(const TUserRightsRecord &ARights, bool AWithOtherUsersData);
    void UpdateOkEnabled();
    void AccessChanged();
    void AdvancedClicked();
    void OkClicked();
    QString Username() const;
    void FocusUsername();

    int FUserID;
    bool FEditMode = false;

    QLabel *lblUsername = nullptr;
    QLineEdit *edtUsername = nullptr;
    // Which characters a server user name may hold; shown once the name box
    // refused a typed or pasted character.
    QLabel *lblUsernameHint = nullptr;
    QLabel *lblFullName = nullptr;
    QLineEdit *edtFullName = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLabel *lblConfirm = nullptr;
    QLineEdit *edtConfirm = nullptr;
    QLabel *lblDepartment = nullptr;
    QLineEdit *edtDepartment = nullptr;
    QLabel *lblJobTitle = nullptr;
    QLineEdit *edtJobTitle = nullptr;
    QCheckBox *cbActive = nullptr;
    QGroupBox *gbAccessRights = nullptr;
    QRadioButton *rbStandardAccess = nullptr;
    QRadioButton *rbSuperAccess = nullptr;
    QPushButton *btnAdvanced = nullptr;
    QCheckBox *cbReadOnly = nullptr;
    QLabel *lblUserRights = nullptr;
    QListWidget *lbUserRights = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
