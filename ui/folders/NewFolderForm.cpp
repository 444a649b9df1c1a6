/*
 * Builds the new-group dialog: a name field, two radio buttons choosing a top-level group or a
 * sub-group, and a tree of the type's folders. The constructor fills and preselects the tree.
 * UpdateControls enables the tree only for a sub-group. OkClicked copies the name and parent into
 * the owned folder object, checks it, saves it and only then accepts. Execute runs the dialog
 * modally and reads the saved folder's key from the form before the form and its folder are
 * destroyed.
 */
#include "ui/folders/NewFolderForm.h"

#include "foundation/data/CtrlFieldMap.h"
#include "foundation/data/KwDataChecker.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

TNewFolderForm::TNewFolderForm(QWidget *AOwner, int AInfoTypeID, int ADefaultParentFolderID, bool AStartAsSubGroup)
    : TDataEditorBaseForm(AOwner)
    , FInfoTypeID(AInfoTypeID)
    , FDefaultParentFolderID(ADefaultParentFolderID)
    , FFolder(TDomainObject::New<TFolder>())
{
    // The folder object exists from the start with its record type fixed, so OkClicked only has to
    // fill in name and parent.
    FFolder->SetInfoTypeID(AInfoTypeID);
    setWindowTitle(QStringLiteral("New Group"));

    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    lblName = new QLabel(QStringLiteral("&Group name:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setBuddy(edtName);
    rbGeneralGroup = new QRadioButton(QStringLiteral("&This is a general group"), this);
    rbGeneralGroup->setObjectName(QStringLiteral("rbGeneralGroup"));
    rbSubGroup = new QRadioButton(QStringLiteral("This is a &subgroup"), this);
    rbSubGroup->setObjectName(QStringLiteral("rbSubGroup"));
    tvFolders = new QTreeWidget(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setMinimumSize(260, 200);
    lblFolders = new QLabel(QStringLiteral("&Please select a parent group for the new group to be created in:"), this);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    lblFolders->setWordWrap(true);
    lblFolders->setBuddy(tvFolders);
    btnExpandAll = new QPushButton(QStringLiteral("&Expand All"), this);
    btnExpandAll->setObjectName(QStringLiteral("btnExpandAll"));
    btnExpandAll->setAutoDefault(false);

    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(edtName);
    layout->addSpacing(6);
    layout->addWidget(rbGeneralGroup);
    layout->addWidget(rbSubGroup);
    layout->addWidget(lblFolders);
    layout->addWidget(tvFolders, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnExpandAll);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    TFolderUtils::PrepareDialogTree(tvFolders);
    // No all-records node, no folder-root node and no default folder, so the default folder can
    // never be chosen as a parent here.
    TFolderUtils::FillFolderList(AInfoTypeID, tvFolders, false, false, false);
    // Branch decorations only when some top-level node has children; for example three top-level
    // folders with no sub-folders give false, and the list shows without the indent of expand
    // markers.
    bool anyChildren = false;
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i)
        anyChildren = anyChildren || tvFolders->topLevelItem(i)->childCount() > 0;
    tvFolders->setRootIsDecorated(anyChildren);
    tvFolders->expandAll();

    if (tvFolders->topLevelItemCount() == 0) {
        // Nothing to file the group under: only the name is asked.
        rbGeneralGroup->setChecked(true);
        for (QWidget *widget : {static_cast<QWidget *>(rbGeneralGroup), static_cast<QWidget *>(rbSubGroup),
                                static_cast<QWidget *>(lblFolders), static_cast<QWidget *>(tvFolders),
                                static_cast<QWidget *>(btnExpandAll)})
            widget->hide();
        // With the choice widgets hidden, the fixed-size constraint shrinks the dialog to the
        // name-only layout.
        edtName->setMinimumWidth(300);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        // The suggested parent is looked up only when it is not the null ID; when no node carries
        // it (for example the default folder, which is left out of this tree), the first top-level
        // node is taken instead.
        QTreeWidgetItem *selected = ADefaultParentFolderID != NullID
                                        ? TFolderUtils::FindNode(tvFolders, ADefaultParentFolderID)
                                        : nullptr;
        if (!selected)
            selected = tvFolders->topLevelItem(0);
        tvFolders->setCurrentItem(selected);
        tvFolders->scrollToItem(selected);
        (AStartAsSubGroup ? rbSubGroup : rbGeneralGroup)->setChecked(true);
        resize(360, 400);
    }
    edtName->setFocus();

    connect(rbSubGroup, &QRadioButton::toggled, this, &TNewFolderForm::UpdateControls);
    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);
    connect(btnOk, &QPushButton::clicked, this, &TNewFolderForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The toggled signal is connected only after the radio button was checked above, so this
    // direct call sets the initial enabled state.
    UpdateControls();
}

TNewFolderForm::~TNewFolderForm() = default;

TFindCtrlOptions TNewFolderForm::GetFindCtrlOptions()
{
    return fcCtrlFieldMap;
}

void TNewFolderForm::InitCtrlFieldMap(TCtrlFieldMap &AMap)
{
    // The base form finds its controls through this map (see GetFindCtrlOptions), so the name edit
    // answers for the folder's C_Name field.
    AMap.Add(edtName, QStringLiteral("C_Name"));
}

void TNewFolderForm::UpdateControls()
{
    // The tree keeps its current node while disabled; OkClicked ignores it when the general-group
    // button is checked.
    const bool sub = rbSubGroup->isChecked();
    tvFolders->setEnabled(sub);
    lblFolders->setEnabled(sub);
}

void TNewFolderForm::OkClicked()
{
    // Surrounding spaces are dropped; a name of only spaces becomes empty and is left to
    // CheckForSave to judge.
    FFolder->SetName(edtName->text().trimmed());
    QTreeWidgetItem *selected = tvFolders->currentItem();
    // The parent is the null ID for a general group, when no node is current, or for the
    // folder-root node; otherwise it is the ID the current node carries.
    if (rbGeneralGroup->isChecked() || !selected || TFolderUtils::IsMyInfosNode(selected))
        FFolder->SetParentID(NullID);
    else
        FFolder->SetParentID(TFolderUtils::NodeID(selected));
    // A plain pointer is captured by the lambdas; the form keeps owning the folder through
    // FFolder.
    TFolder *folder = FFolder.get();
    // When the check fails, Save is not tried, focus goes back to the name and the dialog stays
    // open.
    if (!TkwDataChecker::Check([folder] { folder->CheckForSave(); }, this)) {
        edtName->setFocus();
        return;
    }
    // A failed save (the file gone read-only, the connection lost) is told
    // and the dialog stays open with the name.
    if (!TkwDataChecker::Check([folder] { folder->Save(); }, this))
        return;
    // Accepting only after a successful save means Execute reads the key of a stored folder.
    accept();
}

bool TNewFolderForm::Execute(int AInfoTypeID, int ADefaultParentFolderID, int &ANewFolderID, bool AStartAsSubGroup,
                             QWidget *AOwner)
{
    std::unique_ptr<TNewFolderForm> form(CreateForm<TNewFolderForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), AInfoTypeID, ADefaultParentFolderID, AStartAsSubGroup));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // On cancel ANewFolderID is left as the caller passed it.
    ANewFolderID = form->Folder()->GetKey();
    return true;
}
