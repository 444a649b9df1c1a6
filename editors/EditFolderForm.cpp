/*
 * Builds and runs a modal dialog that renames one folder loaded by its ID. It shows the current
 * name as fixed text above an editable copy. On OK it trims the new name, runs the folder's save
 * check and then saves it, closing only when both succeed. Cancel rejects without saving. Execute
 * creates the form, shows it modally and reports whether it ended accepted, and the edit is mapped
 * to the "C_Name" field for the data-editor base.
 */
#include "editors/EditFolderForm.h"

#include "foundation/data/CtrlFieldMap.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/widgets/UIUtils.h"
#include "records/types/Folder.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TEditFolderForm::TEditFolderForm(QWidget *AOwner, int AFolderID)
    : TDataEditorBaseForm(AOwner), FFolder(TDomainObject::New<TFolder>(AFolderID))
{
    setWindowTitle(QStringLiteral("Rename Group"));

    auto *lblOldName = new QLabel(QStringLiteral("Old name:"), this);
    lblOldName->setObjectName(QStringLiteral("lblOldName"));
    stOldName = new QLabel(this);
    stOldName->setObjectName(QStringLiteral("stOldName"));
    // The name as it stands: an ampersand in it is no hot key.
    stOldName->setTextFormat(Qt::PlainText);
    stOldName->setFont(TkwMenuFont::Font());
    edtNewName = new QLineEdit(this);
    edtNewName->setObjectName(QStringLiteral("edtNewName"));
    edtNewName->setMinimumWidth(280);
    auto *lblNewName = new QLabel(QStringLiteral("&New name:"), this);
    lblNewName->setObjectName(QStringLiteral("lblNewName"));
    // The buddy makes the label's Alt+N hot key move focus to the edit.
    lblNewName->setBuddy(edtNewName);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // As the default button, OK is pressed by Enter from the name edit.
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(lblOldName, 0, 0);
    grid->addWidget(stOldName, 0, 1);
    grid->addWidget(lblNewName, 1, 0);
    grid->addWidget(edtNewName, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    stOldName->setText(FFolder->GetName());
    edtNewName->setText(FFolder->GetName());
    // The whole name is selected and focused, so typing replaces it at once.
    edtNewName->selectAll();
    edtNewName->setFocus();

    connect(btnOK, &QPushButton::clicked, this, &TEditFolderForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TEditFolderForm::~TEditFolderForm() = default;

TFindCtrlOptions TEditFolderForm::GetFindCtrlOptions()
{
    return fcCtrlFieldMap;
}

void TEditFolderForm::InitCtrlFieldMap(TCtrlFieldMap &AMap)
{
    AMap.Add(edtNewName, QStringLiteral("C_Name"));
}

void TEditFolderForm::OkClicked()
{
    // The name is set on the folder before any check, so a failing check leaves the new name on
    // the folder object while nothing is saved.
    FFolder->SetName(edtNewName->text().trimmed());
    TFolder *folder = FFolder.get();
    // A failing record check keeps the dialog open and hands focus back to the name, fully
    // selected, so the user can retype it.
    if (!TkwDataChecker::Check([folder] { folder->CheckForSave(); }, this)) {
        edtNewName->setFocus();
        edtNewName->selectAll();
        return;
    }
    // A failing save also keeps the dialog open, but does not move the focus.
    if (!TkwDataChecker::Check([folder] { folder->Save(); }, this))
        return;
    accept();
}

bool TEditFolderForm::Execute(int AFolderID, QWidget *AOwner)
{
    std::unique_ptr<TEditFolderForm> form(
        CreateForm<TEditFolderForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AFolderID));
    return form->ShowModal() == QDialog::Accepted;
}
