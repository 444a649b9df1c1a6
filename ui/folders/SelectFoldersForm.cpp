/*
 * Lets the user pick the folders of one record or of a batch of records, in a tree that shows
 * either a single selection or check boxes. The constructor fills the tree, checks the start
 * folders and registers for insert, update and delete notices of folders, so that the Domain
 * handlers keep the tree in step while the dialog shows; the destructor, and the batch Execute
 * after OK, unregister again. OkClicked accepts only when ChosenCount is above zero. ApplyTo then
 * writes the choice into a record's folder list: in single mode it replaces the list, in multiple
 * mode it adds or removes one folder at a time.
 */
#include "ui/folders/SelectFoldersForm.h"

#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/NullValues.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "records/users/UserRights.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwCheckTree.h"
#include "ui/KwCreateForm.h"
#include "ui/folders/NewFolderForm.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidgetItemIterator>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// FInfoClass is a reference kept for the form's whole life, so the class passed in must outlive
// the form. FDefaultFolderID is read once here; it orders the tree when sorting and is passed to
// Add when a checked folder joins a record.
TSelectFoldersForm::TSelectFoldersForm(QWidget *AOwner, const TInfoObjectClass &AInfoClass,
                                       const QList<int> &ADefaultFolderIDs)
    : TkwBaseForm(AOwner)
    , FInfoClass(AInfoClass)
    , FInfoTypeID(AInfoClass.InfoTypeID())
    , FDefaultFolderID(TInfoTypeMgr::Sole()->GetDefaultFolderID(AInfoClass.InfoTypeID()))
{
    setWindowTitle(QStringLiteral("Select Groups"));
    tvFolders = new TkwCheckTree(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setMinimumSize(260, 220);
    lblFolders = new QLabel(QStringLiteral("&Item(s) belong to:"), this);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    lblFolders->setBuddy(tvFolders);
    cbMultipleSelect = new QCheckBox(QStringLiteral("The item(s) belong to &multiple groups"), this);
    cbMultipleSelect->setObjectName(QStringLiteral("cbMultipleSelect"));
    btnNewFolder = new QPushButton(QStringLiteral("&New Group..."), this);
    btnNewFolder->setObjectName(QStringLiteral("btnNewFolder"));
    btnNewFolder->setAutoDefault(false);
    btnNewFolder->setVisible(TUserRights::CanEditGroup());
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
    layout->addWidget(lblFolders);
    auto *middle = new QHBoxLayout;
    middle->addWidget(tvFolders, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(btnNewFolder);
    side->addWidget(btnExpandAll);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);
    layout->addWidget(cbMultipleSelect);
    layout->addWidget(buttons);
    resize(400, 380);

    // The notices begin before the tree is filled; folders that change after this point reach the
    // tree through DomainInserted, DomainUpdated and DomainDeleted.
    RegisterNotifications(true);
    TFolderUtils::PrepareDialogTree(tvFolders);
    tvFolders->setSelectionMode(QAbstractItemView::SingleSelection);
    // Multiple mode starts on only when the record already has two or more folders; with one
    // folder or none, the tree starts in single selection with no check boxes shown.
    const bool multiple = ADefaultFolderIDs.size() > 1;
    cbMultipleSelect->setChecked(multiple);
    tvFolders->SetShowCheck(multiple);
    TFolderUtils::FillFolderList(FInfoTypeID, tvFolders, false, false, true);
    // Every node gets a check box, and MakeCheckable resets each one to unchecked before the start
    // folders are checked, even in single mode, so switching to multiple mode shows the start
    // folders checked. The first start folder in the iterator's pre-order becomes the current
    // item, which in the single-selection tree also selects it.
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        MakeCheckable(*it);
        if (ADefaultFolderIDs.contains(TFolderUtils::NodeID(*it))) {
            tvFolders->SetCheckState(*it, Qt::Checked);
            // One selection in the single-selection tree: the first folder.
            if (!tvFolders->currentItem())
                tvFolders->setCurrentItem(*it);
        }
    }
    tvFolders->expandAll();
    if (QTreeWidgetItem *current = tvFolders->currentItem())
        tvFolders->scrollToItem(current);
    // This runs after the tree is filled, because root decorations depend on whether any top-level
    // folder has children.
    UpdateRootLines();
    UpdateMultipleEnabled();
    tvFolders->setFocus();

    connect(cbMultipleSelect, &QCheckBox::toggled, this, &TSelectFoldersForm::MultipleToggled);
    connect(btnNewFolder, &QPushButton::clicked, this, &TSelectFoldersForm::NewFolderClicked);
    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);
    connect(btnOk, &QPushButton::clicked, this, &TSelectFoldersForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectFoldersForm::~TSelectFoldersForm()
{
    RegisterNotifications(false);
}

// The early return makes repeated calls with the same value harmless, so the destructor's call
// does nothing after the batch Execute has already unregistered. All three notice kinds for the
// folder class are switched on or off together.
void TSelectFoldersForm::RegisterNotifications(bool ARegister)
{
    if (FRegistered == ARegister)
        return;
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    mgr.InsertNotification(this, TFolder::ClassType(), ARegister);
    mgr.UpdateNotification(this, TFolder::ClassType(), ARegister);
    mgr.DeleteNotification(this, TFolder::ClassType(), ARegister);
    FRegistered = ARegister;
}

void TSelectFoldersForm::MakeCheckable(QTreeWidgetItem *ANode)
{
    ANode->setFlags(ANode->flags() | Qt::ItemIsUserCheckable);
    tvFolders->SetCheckState(ANode, Qt::Unchecked);
}

// A flat list, with no top-level folder that has children, shows no root lines; one nested folder
// anywhere at the top level turns them on for the whole tree.
void TSelectFoldersForm::UpdateRootLines()
{
    bool anyChildren = false;
    for (int i = 0; i < tvFolders->topLevelItemCount(); ++i)
        anyChildren = anyChildren || tvFolders->topLevelItem(i)->childCount() > 0;
    tvFolders->setRootIsDecorated(anyChildren);
}

// The loop stops counting at two, so the cost stays the same for a large tree. The multiple check
// box is enabled only when the tree shows at least two folders. Disabling it does not uncheck it.
void TSelectFoldersForm::UpdateMultipleEnabled()
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tvFolders); *it && count < 2; ++it)
        ++count;
    cbMultipleSelect->setEnabled(count > 1);
}

void TSelectFoldersForm::MultipleToggled(bool AChecked)
{
    tvFolders->SetShowCheck(AChecked);
}

bool TSelectFoldersForm::MultipleSelect() const
{
    return cbMultipleSelect->isChecked();
}

// The current node, if there is one, is offered as the parent of the new folder.
void TSelectFoldersForm::NewFolderClicked()
{
    int newFolderID = NullID;
    const int parentID = TFolderUtils::NodeID(tvFolders->currentItem());
    // The new folder comes back through the insert notice.
    TNewFolderForm::Execute(FInfoTypeID, parentID, newFolderID, false, this);
}

// The dynamic_cast rejects objects that are not folders, and the type check rejects folders that
// belong to other record types.
bool TSelectFoldersForm::IsOwnFolder(TDomainObject *AObject) const
{
    const auto *folder = dynamic_cast<const TFolder *>(AObject);
    return folder && folder->InfoTypeID() == FInfoTypeID;
}

// A folder that is already in the tree is skipped, so a repeated notice adds nothing. A folder
// whose parent is not shown is also skipped: a new folder under parent 7, with no node 7 in the
// tree, is dropped. After a node is added, only its own sibling level is sorted again, and the
// root lines and the multiple check box are updated, because the tree may now have its first child
// or its second folder.
void TSelectFoldersForm::DomainInserted(TDomainObject *AObject)
{
    if (!IsOwnFolder(AObject))
        return;
    const auto *folder = static_cast<const TFolder *>(AObject);
    if (TFolderUtils::FindNode(tvFolders, folder->GetKey()))
        return;
    QTreeWidgetItem *parent = nullptr;
    if (folder->ParentID() != NullID) {
        parent = TFolderUtils::FindNode(tvFolders, folder->ParentID());
        if (!parent)
            return;  // under a folder this tree does not show
    }
    QTreeWidgetItem *node = TFolderUtils::AddFolderToList(FInfoClass, *folder, tvFolders, parent);
    MakeCheckable(node);
    if (parent) {
        parent->setExpanded(true);
        TFolderUtils::SortFolderList(parent, FDefaultFolderID, false);
    } else {
        TFolderUtils::SortFolderList(tvFolders, FDefaultFolderID, false);
    }
    UpdateRootLines();
    tvFolders->scrollToItem(node);
    UpdateMultipleEnabled();
}

// Only the node's text and its place among its siblings change; the node stays under its current
// parent.
void TSelectFoldersForm::DomainUpdated(TDomainObject *AObject)
{
    if (!IsOwnFolder(AObject))
        return;
    QTreeWidgetItem *node = TFolderUtils::FindNode(tvFolders, AObject->GetKey());
    if (!node)
        return;
    node->setText(0, AObject->GetName());
    if (QTreeWidgetItem *parent = node->parent())
        TFolderUtils::SortFolderList(parent, FDefaultFolderID, false);
    else
        TFolderUtils::SortFolderList(tvFolders, FDefaultFolderID, false);
}

// When no node matches, FindNode's null result is deleted, which does nothing. Deleting a
// QTreeWidgetItem removes it from the tree together with its children.
void TSelectFoldersForm::DomainDeleted(TDomainObject *AObject)
{
    if (!IsOwnFolder(AObject))
        return;
    delete TFolderUtils::FindNode(tvFolders, AObject->GetKey());
    UpdateRootLines();
    UpdateMultipleEnabled();
}

// In single mode the result is the size of the selection, 0 or 1. In multiple mode every checked
// node counts, including nodes inside collapsed branches.
int TSelectFoldersForm::ChosenCount() const
{
    if (!MultipleSelect())
        return tvFolders->selectedItems().size();
    int count = 0;
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it)
        if (tvFolders->CheckState(*it) == Qt::Checked)
            ++count;
    return count;
}

// With nothing chosen the dialog stays open after the message, and the user can choose again.
void TSelectFoldersForm::OkClicked()
{
    if (ChosenCount() == 0) {
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->MustSelectAtLeastOneFolder(), this);
        return;
    }
    accept();
}

// In single mode, an empty selection leaves the record's folders unchanged. In multiple mode the
// list is merged rather than rebuilt, and folders the tree does not show are kept. Example: a
// record in folders {3, 5}, with 5 and 8 checked in the tree, loses 3, gains 8 and keeps 5.
void TSelectFoldersForm::ApplyTo(TInfoObject &AInfoObject) const
{
    TInfoFolders &folders = AInfoObject.Folders();
    if (!MultipleSelect()) {
        const QList<QTreeWidgetItem *> selected = tvFolders->selectedItems();
        if (selected.isEmpty())
            return;
        folders.Clear();
        folders.Add(TFolderUtils::NodeID(selected.first()));
        return;
    }
    for (QTreeWidgetItemIterator it(tvFolders); *it; ++it) {
        const int id = TFolderUtils::NodeID(*it);
        const bool checked = tvFolders->CheckState(*it) == Qt::Checked;
        if (checked && !folders.ContainsID(id))
            folders.Add(id, (*it)->text(0), id == FDefaultFolderID);
        else if (!checked && folders.ContainsID(id))
            folders.DeleteByID(id);
    }
}

// For a null record, or one the user may not edit, this returns false before any form is made. On
// OK only the folder list in memory changes; saving is left to the caller.
bool TSelectFoldersForm::Execute(TInfoObject *AInfoObject, QWidget *AOwner)
{
    if (!AInfoObject || !TUserRights::CanEditInfoObject(AInfoObject, true))
        return false;
    // The static_cast relies on the record's domain class being a TInfoObjectClass.
    const auto &infoClass = static_cast<const TInfoObjectClass &>(AInfoObject->DomainClassType());
    std::unique_ptr<TSelectFoldersForm> form(CreateForm<TSelectFoldersForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), infoClass, AInfoObject->Folders().IDs()));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    form->ApplyTo(*AInfoObject);
    return true;
}

// The tree starts from the folders of the first record only. When that record does not load as a
// TInfoObject, the tree starts with nothing checked.
bool TSelectFoldersForm::Execute(const TInfoObjectClass &AInfoClass, const QList<int> &AInfoIDs, QWidget *AOwner)
{
    if (AInfoIDs.isEmpty())
        return false;
    QList<int> startFolders;
    {
        std::unique_ptr<TDomainObject> first = AInfoClass.Create(AInfoIDs.first(), false);
        if (auto *info = dynamic_cast<TInfoObject *>(first.get()))
            startFolders = info->Folders().IDs();
    }
    std::unique_ptr<TSelectFoldersForm> form(
        CreateForm<TSelectFoldersForm>(TUIUtils::GetOwner(AOwner, aoActiveForm), AInfoClass, startFolders));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    // From here on the form gets no folder notices, so the tree that ApplyTo reads in the loop
    // stays as it was when the user clicked OK.
    form->RegisterNotifications(false);
    TUIUtils::DoBusy([&] {
        // A record that does not load as a TInfoObject, or that the user may not edit, is skipped
        // without a message; the result is still true even when every record is skipped.
        for (const int id : AInfoIDs) {
            std::unique_ptr<TDomainObject> object = AInfoClass.Create(id, false);
            auto *info = dynamic_cast<TInfoObject *>(object.get());
            if (!info || !TUserRights::CanEditInfoObject(info, false))
                continue;
            form->ApplyTo(*info);
            info->Save();
        }
    });
    return true;
}
