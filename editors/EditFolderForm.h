#pragma once

#include "ui/dataedit/DataEditorBaseForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TFolder;

// "Rename Group": gives a folder a new name. The name is saved trimmed,
// after the folder's record check; a failing check keeps the dialog open
// with its message shown and the name selected.
class TEditFolderForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    TEditFolderForm(QWidget *AOwner, int AFolderID);
    ~TEditFolderForm() override;

    // True when the new name was saved with OK. The owner is AOwner, or the
    // active window when nullptr.
    static bool Execute(int AFolderID, QWidget *AOwner = nullptr);

    TFindCtrlOptions GetFindCtrlOptions() override;
    void InitCtrlFieldMap(TCtrlFieldMap &AMap) override;

    QLabel *stOldName = nullptr;
    QLineEdit *edtNewName = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void OkClicked();

    std::unique_ptr<TFolder> FFolder;
};
