/*
 * Builds the "Move Group" dialog in code, fills its tree with the folders of the folder's record
 * type, and takes out the folder's own node. It preselects the current parent, or the root node
 * when there is none. OK is enabled only while a node is current and TDragDropManager reports no
 * name clash at the chosen level. OKClicked saves the new parent and order inside
 * TkwDataChecker::Check and accepts only when that succeeds. Execute runs the dialog modally and
 * reads the new parent back from the saved folder.
 */
#include "shell/navigator/MoveFolderForm.h"

#include "foundation/data/KwDataChecker.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "foundation/strings/VxRSStore.h"
#include "records/types/Folder.h"
#include "records/types/FolderGateway.h"
#include "shell/navigator/DragDropManager.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

TMoveFolderForm::TMoveFolderForm(QWidget *AOwner, int AFolderID)
    : TkwBaseForm(AOwner), FFolder(TDomainObject::New<TFolder>(AFolderID)), FOldParentID(FFolder->ParentID())
{
    setObjectName(QStringLiteral("MoveFolderForm"));
    setWindowTitle(QStringLiteral("Move Group"));

    tvFolders = new QTreeWidget(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setMinimumSize(300, 240);
    lblFolders = new QLabel(QStringLiteral("&Please select a new parent group to move the selected group into:"), this);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    lblFolders->setWordWrap(true);
    // The buddy lets the label's mnemonic move focus to the tree.
    lblFolders->setBuddy(tvFolders);
    btnExpandAll = new QPushButton(QStringLiteral("&Expand All"), this);
    btnExpandAll->setObjectName(QStringLiteral("btnExpandAll"));
    // Auto-default is off so Enter triggers OK, the default button, rather than Expand All.
    btnExpandAll->setAutoDefault(false);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    // The prompt stands beside the button, centred on it.
    top->addWidget(lblFolders, 1, Qt::AlignVCenter);
    top->addWidget(btnExpandAll, 0, Qt::AlignVCenter);
    layout->addLayout(top);
    layout->addWidget(tvFolders, 1);
    layout->addWidget(lblNote);
    layout->addWidget(buttons);
    resize(400, 420);

    TFolderUtils::PrepareDialogTree(tvFolders);
    TFolderUtils::FillFolderList(FFolder->InfoTypeID(), tvFolders, false, true, false);
    // The folder cannot go into itself or its own sub-folders.
    delete TFolderUtils::FindNode(tvFolders, FFolder->GetKey());
    tvFolders->expandAll();
    QTreeWidgetItem *current =
        FOldParentID == NullID ? nullptr : TFolderUtils::FindNode(tvFolders, FOldParentID);
    if (!current)
        current = TFolderUtils::FindNode(tvFolders, TFolderUtils::FolderRootNodeID);
    if (current) {
        tvFolders->setCurrentItem(current);
        tvFolders->scrollToItem(current);
    }
    // The note names the first top-level node's text.
    if (QTreeWidgetItem *first = tvFolders->topLevelItem(0))
        lblNote->setText(Format(TVxRSStore::Sole()->MoveFolderToTipFmt(), {first->text(0)}));
    tvFolders->setFocus();

    connect(tvFolders, &QTreeWidget::currentItemChanged, this, &TMoveFolderForm::UpdateOKButton);
    // Nodes without a parent stay open.
    connect(tvFolders, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *ANode) {
        // Re-expands at once, so a top-level node can never stay collapsed.
        if (!ANode->parent())
            ANode->setExpanded(true);
    });
    connect(btnExpandAll, &QPushButton::clicked, this, &TMoveFolderForm::ExpandAll);
    connect(btnOK, &QPushButton::clicked, this, &TMoveFolderForm::OKClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets OK's initial state; after this it is re-evaluated on each current-item change.
    UpdateOKButton();
}

TMoveFolderForm::~TMoveFolderForm() = default;

int TMoveFolderForm::ChosenParentID() const
{
    QTreeWidgetItem *node = tvFolders->currentItem();
    // No current node, or the "Groups" node, maps to NullID; any other node gives its folder ID.
    return !node || TFolderUtils::IsMyInfosNode(node) ? NullID : TFolderUtils::NodeID(node);
}

void TMoveFolderForm::UpdateOKButton()
{
    btnOK->setEnabled(tvFolders->currentItem()
                      && !TDragDropManager::FolderLevelHoldsName(FFolder->InfoTypeID(), ChosenParentID(),
                                                                 FFolder->GetName(), FFolder->GetKey()));
}

void TMoveFolderForm::ExpandAll()
{
    tvFolders->expandAll();
    if (QTreeWidgetItem *node = tvFolders->currentItem())
        tvFolders->scrollToItem(node);
}

void TMoveFolderForm::OKClicked()
{
    // Activation while OK is disabled has no effect.
    if (!btnOK->isEnabled())
        return;
    const int parentID = ChosenParentID();
    if (parentID == FOldParentID) {
        // The same parent closes the dialog as rejected and saves nothing, so Execute returns
        // false.
        reject();
        return;
    }
    TFolder *folder = FFolder.get();
    const bool saved = TkwDataChecker::Check([folder, parentID] {
        folder->SetParentID(parentID);
        // The moved folder takes the next order value from the gateway.
        folder->SetOrder(TFolderGateway::GetNextOrder());
        folder->Save();
    });
    // If Check reports failure, the dialog stays open.
    if (saved)
        accept();
}

bool TMoveFolderForm::Execute(int AFolderID, int &ANewParentID, QWidget *AOwner)
{
    // The unique_ptr deletes the form when Execute returns.
    std::unique_ptr<TMoveFolderForm> form(
        CreateForm<TMoveFolderForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AFolderID));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // The parent is read from the saved folder object, not from the tree.
    ANewParentID = form->Folder()->ParentID();
    return true;
}
