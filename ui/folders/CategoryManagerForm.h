#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The file-wide category list: names are added, renamed and deleted while
// the dialog is open and written to the file's settings row together on OK;
// Cancel discards them.
class TCategoryManagerForm : public TkwBaseForm
{
    Q_OBJECT

public:
    explicit TCategoryManagerForm(QWidget *AOwner = nullptr);
    ~TCategoryManagerForm() override;

    static bool Execute(QWidget *AOwner = nullptr);

    const QStringList &AddedNames() const { return FAddedNames; }
    const QStringList &DeletedNames() const { return FDeletedNames; }

private:
    void UpdateActions();
    void AddExecute();
    void EditExecute();
    void DeleteExecute();
    void OkClicked();
    // Lists the name when missing and selects its item.
    void ShowName(const QString &AName);
    void RecordAdded(const QString &AName);
    void RecordDeleted(const QString &AName);

    QStringList FAddedNames;
    QStringList FDeletedNames;

    QListWidget *lbCategories = nullptr;
    QLabel *lblNewCategory = nullptr;
    QLineEdit *edtNewCategory = nullptr;
    QAction *actAdd = nullptr;
    QAction *actEdit = nullptr;
    QAction *actDelete = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
