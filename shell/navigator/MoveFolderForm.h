#pragma once

#include "ui/forms/KwBaseForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFolder;

// "Move Group": chooses a new parent for a folder among the other folders of
// its record type (its own sub-tree left out), or the top level through the
// "Groups" node. OK stays disabled while the chosen parent already holds a
// folder of the same name (letter case ignored); choosing the current parent
// saves nothing.
class TMoveFolderForm : public TkwBaseForm
{
    Q_OBJECT

public:
    TMoveFolderForm(QWidget *AOwner, int AFolderID);
    ~TMoveFolderForm() override;

    // On OK true, with the folder saved under ANewParentID (the null ID for
    // the top level).
    static bool Execute(int AFolderID, int &ANewParentID, QWidget *AOwner = nullptr);

    // The parent the chosen node stands for: the null ID for the "Groups"
    // node (and for no choice).
    int ChosenParentID() const;
    TFolder *Folder() const { return FFolder.get(); }

    QLabel *lblFolders = nullptr;
    QTreeWidget *tvFolders = nullptr;
    QPushButton *btnExpandAll = nullptr;
    QLabel *lblNote = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void UpdateOKButton();
    void ExpandAll();
    void OKClicked();

    std::unique_ptr<TFolder> FFolder;
    // The parent the folder had when the dialog opened.
    int FOldParentID;
};
