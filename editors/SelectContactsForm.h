#pragma once

#include "persistence/views/FindTypes.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class TDataSet;
class TInfoObject;
class TInfoObjectClass;
class TInfoViewDataSet;

// "Related Contacts": the user picks the contacts linked to one record, or
// to several records of one class at once, from the contacts of a folder,
// optionally filtered by a text in a group of fields. Chosen contacts are
// listed once; a contact is never linked to itself.
class TSelectContactsForm : public TkwBaseForm
{
    Q_OBJECT

public:
    // One chosen contact as the dialog lists it.
    struct TChosenContact
    {
        int ID = 0;
        QString FullName;
        QString Company;
        QString JobTitle;
    };

    TSelectContactsForm(QWidget *AOwner, const QList<int> &ASelectedContactIDs, const TInfoObjectClass &AInfoClass);
    ~TSelectContactsForm() override;

    // The dialog for one record; true on OK. The record is not saved: its
    // contact list changes and the caller saves it.
    static bool Execute(TInfoObject *AInfoObject, QWidget *AOwner = nullptr);
    // The dialog for several records of one class (at least one key); on OK
    // every record the user may edit gets the chosen contacts and is saved.
    static bool Execute(const TInfoObjectClass &AInfoClass, const QList<int> &ARecordIDs, QWidget *AOwner = nullptr);

    // The chosen contacts in the order of their grid.
    QList<TChosenContact> ChosenContacts() const;
    // Replaces the record's contact list by the chosen contacts (the record
    // itself left out when it is a contact).
    void ApplyTo(TInfoObject &AInfoObject) const;

    // --- the steps of the dialog (also its buttons) ----------------------
    void SelectFolderNode(int AIndex);
    void RunFilter();
    void CancelFilter();
    void SelectOffered();
    void UnselectChosen();

    QTreeWidget *tvFolders = nullptr;
    QTableWidget *grdContacts = nullptr;
    QTableWidget *grdSelectedContacts = nullptr;
    QComboBox *cbFieldGroupKind = nullptr;
    QComboBox *cbTextConditionKind = nullptr;
    QLineEdit *edtTextConditionText = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnCancelFilter = nullptr;
    QPushButton *btnSelect = nullptr;
    QPushButton *btnUnSelect = nullptr;
    QPushButton *btnExpandAll = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void BuildControls();
    void FillFolders();
    void FillFilterLists();
    void FolderChanged();
    void FillOfferedGrid();
    void AddChosen(const TChosenContact &AContact);
    void UpdateButtons();
    static QList<TChosenContact> ReadContacts(const QList<int> &AIDs);

    const TInfoObjectClass *FInfoClass;
    std::unique_ptr<TInfoViewDataSet> FContactViewDataSet;
    TFindFieldInfoDynArray FFindFieldGroups;
    QString FFilterText;
};
