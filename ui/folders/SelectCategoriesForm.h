#pragma once

#include "ui/forms/KwBaseForm.h"

#include <QtCore/QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TInfoObject;

// The categories of one record: the file's categories and the record's own
// in a check list; the checked names show joined below. OK sets them on the
// record (the caller saves it).
class TSelectCategoriesForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TSelectCategoriesForm(QWidget *AOwner, TInfoObject *AInfoObject);
    ~TSelectCategoriesForm() override;

    // False without showing when the user may not edit the record.
    static bool Execute(TInfoObject *AInfoObject, QWidget *AOwner = nullptr);

    // The checked names in list order.
    QStringList CheckedNames() const;

private:
    QListWidgetItem *AddName(const QString &AName);
    QListWidgetItem *FindName(const QString &AName) const;
    void UpdateSelectedCategories();
    void CategoryManagerClicked();
    void OkClicked();

    TInfoObject *FInfoObject;
    QStringList FFileCategories;

    QLabel *lblCategories = nullptr;
    QListWidget *lbCategories = nullptr;
    QLabel *lblSelectedCategories = nullptr;
    QPlainTextEdit *mmSelectedCategories = nullptr;
    QPushButton *btnCategoryManager = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
