#pragma once

#include "ui/dataedit/DataEditorBaseForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TFolder;

// Creates a folder ("group") of a record type: a top-level group or a
// sub-group of the folder chosen in the tree. The name goes through the
// folder's record check; a failure keeps the dialog open on the name.
class TNewFolderForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    TNewFolderForm(QWidget *AOwner, int AInfoTypeID, int ADefaultParentFolderID, bool AStartAsSubGroup);
    ~TNewFolderForm() override;

    // On OK true, with the saved folder's key in ANewFolderID.
    static bool Execute(int AInfoTypeID, int ADefaultParentFolderID, int &ANewFolderID,
                        bool AStartAsSubGroup = false, QWidget *AOwner = nullptr);

    TFindCtrlOptions GetFindCtrlOptions() override;
    void InitCtrlFieldMap(TCtrlFieldMap &AMap) override;

    TFolder *Folder() const { return FFolder.get(); }

private:
    void UpdateControls();
    void OkClicked();

    int FInfoTypeID;
    int FDefaultParentFolderID;
    std::unique_ptr<TFolder> FFolder;

    QRadioButton *rbGeneralGroup = nullptr;
    QRadioButton *rbSubGroup = nullptr;
    QLabel *lblFolders = nullptr;
    QTreeWidget *tvFolders = nullptr;
    QPushButton *btnExpandAll = nullptr;
    QLabel *lblName = nullptr;
    QLineEdit *edtName = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
