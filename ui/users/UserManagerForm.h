#pragma once

#include "ui/forms/KwBaseForm.h"

struct TVxUserInfo;
class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Lists the users of the open shared data file and lets the administrator add,
// edit and delete them and change their passwords. Beside the list, what the
// selected user needs to connect to the file from another computer, ready to
// be copied.
class TUserManagerForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TUserManagerForm(QWidget *AOwner);
    ~TUserManagerForm() override;

    void AfterConstruction() override;

    static void Execute(QWidget *AOwner = nullptr);

    // The connection text for a user of the open file.
    static QString InfoForConnectToServer(const QString &AUsername);

private:
    void FillUsers();
    void SetItem(QTreeWidgetItem *AItem, const TVxUserInfo &AUser);
    QTreeWidgetItem *SelectedItem() const;
    void UpdateActions();
    void AddUser();
    void EditUser();
    void DeleteUser();
    void ChangePassword();
    void CopyToClipboard();
    QAction *NewAction(const QString &AName, const QString &AText, void (TUserManagerForm::*ASlot)());

    QLabel *lblUsers = nullptr;
    QTreeWidget *lvUsers = nullptr;
    QPlainTextEdit *mmInfoForConnectToServer = nullptr;
    QAction *actAdd = nullptr;
    QAction *actEdit = nullptr;
    QAction *actChangePassword = nullptr;
    QAction *actDelete = nullptr;
    QAction *actClose = nullptr;
    QAction *actCopyToClipboard = nullptr;
};
