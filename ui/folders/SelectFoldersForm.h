#pragma once

#include "persistence/mapping/DomainObserver.h"
#include "ui/forms/KwBaseForm.h"

#include <QtCore/QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TInfoObject;
class TInfoObjectClass;
class TkwCheckTree;

// Chooses the folders ("groups") one or several records belong to: one
// folder, or with "multiple" any number of checked folders. Folders created
// from here or elsewhere while it is open appear at once.
class TSelectFoldersForm : public TkwBaseForm, public IDomainObserver
{
    Q_OBJECT

public:
    TSelectFoldersForm(QWidget *AOwner, const TInfoObjectClass &AInfoClass, const QList<int> &ADefaultFolderIDs);
    ~TSelectFoldersForm() override;

    // Sets the record's folders on OK (the caller saves the record); false
    // without showing when the user may not edit the record.
    static bool Execute(TInfoObject *AInfoObject, QWidget *AOwner = nullptr);
    // Sets and saves the folders of every given record the user may edit
    // (the folders of the first record are checked at the start).
    static bool Execute(const TInfoObjectClass &AInfoClass, const QList<int> &AInfoIDs, QWidget *AOwner = nullptr);

    // The choice applied to one record's folder list.
    void ApplyTo(TInfoObject &AInfoObject) const;
    bool MultipleSelect() const;

    // IDomainObserver: the folders of this record type.
    void DomainInserted(TDomainObject *AObject) override;
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;

private:
    void RegisterNotifications(bool ARegister);
    void MakeCheckable(QTreeWidgetItem *ANode);
    void UpdateRootLines();
    void UpdateMultipleEnabled();
    void MultipleToggled(bool AChecked);
    void NewFolderClicked();
    int ChosenCount() const;
    void OkClicked();
    // The folder belongs to this dialog's record type.
    bool IsOwnFolder(TDomainObject *AObject) const;

    const TInfoObjectClass &FInfoClass;
    int FInfoTypeID;
    int FDefaultFolderID;
    bool FRegistered = false;

    QLabel *lblFolders = nullptr;
    TkwCheckTree *tvFolders = nullptr;
    QCheckBox *cbMultipleSelect = nullptr;
    QPushButton *btnNewFolder = nullptr;
    QPushButton *btnExpandAll = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
