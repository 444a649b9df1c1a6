/*
 * Lets the user pick one folder of a record type, and copies records into the picked folder. The
 * tree holds the default folder but neither the all-records nor the folder-root node; it is fully
 * expanded with the initial folder selected when present. Double-click or OK accepts, and
 * SelectedFolderID reads the first selected node. Both ExecuteForCopyInfoTo overloads show the
 * dialog and, on acceptance, pass each record to SaveCopyInFolder with the chosen folder.
 */
#include "ui/folders/SelectFolderForm.h"

#include "foundation/widgets/UIUtils.h"
#include "platform/core/NullValues.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

TSelectFolderForm::TSelectFolderForm(QWidget *AOwner, int AInfoTypeID, int AInitialFolderID)
    : TkwBaseForm(AOwner)
{
    setWindowTitle(QStringLiteral("Select Group"));
    tvFolders = new QTreeWidget(this);
    tvFolders->setObjectName(QStringLiteral("tvFolders"));
    tvFolders->setMinimumSize(260, 220);
    lblFolders = new QLabel(QStringLiteral("&Please select group:"), this);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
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
    layout->addWidget(lblFolders);
    layout->addWidget(tvFolders, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnExpandAll);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(340, 380);

    TFolderUtils::PrepareDialogTree(tvFolders);
    // Unlike the new-group dialog, the default folder is included here, so copies may go into it.
    TFolderUtils::FillFolderList(AInfoTypeID, tvFolders, false, false, true);
    tvFolders->expandAll();
    // When no node carries the initial ID nothing is preselected, and unless the user picks a node
    // the result is the null ID.
    if (QTreeWidgetItem *initial = TFolderUtils::FindNode(tvFolders, AInitialFolderID)) {
        tvFolders->setCurrentItem(initial);
        tvFolders->scrollToItem(initial);
    }
    tvFolders->setFocus();

    connect(btnExpandAll, &QPushButton::clicked, tvFolders, &QTreeWidget::expandAll);
    connect(tvFolders, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectFolderForm::~TSelectFolderForm() = default;

int TSelectFolderForm::SelectedFolderID() const
{
    const QList<QTreeWidgetItem *> selected = tvFolders->selectedItems();
    // The null ID when no node is selected; the copy is then saved in no folder.
    return selected.isEmpty() ? NullID : TFolderUtils::NodeID(selected.first());
}

void TSelectFolderForm::SaveCopyInFolder(TInfoObject &ASource, int AFolderID)
{
    // When the clone is not a record object, nothing is saved and the caller still sees success.
    std::unique_ptr<TDomainObject> clone = ASource.Clone(false);
    auto *copy = dynamic_cast<TInfoObject *>(clone.get());
    if (!copy)
        return;
    // The copy is marked new and renamed as a copy, and its folder list is replaced by the target
    // alone (or left empty for the null ID) before it is saved.
    copy->SetAsNew();
    copy->SetNameAsCopy();
    copy->Folders().Clear();
    if (AFolderID != NullID)
        copy->Folders().Add(AFolderID);
    copy->Save();
}

bool TSelectFolderForm::ExecuteForCopyInfoTo(TInfoObject *AInfoObject, int ADefaultTargetFolderID, QWidget *AOwner)
{
    if (!AInfoObject)
        return false;
    // The record's class gives the record type whose folders fill the tree.
    const auto &infoClass = static_cast<const TInfoObjectClass &>(AInfoObject->DomainClassType());
    std::unique_ptr<TSelectFolderForm> form(CreateForm<TSelectFolderForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), infoClass.InfoTypeID(), ADefaultTargetFolderID));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    SaveCopyInFolder(*AInfoObject, form->SelectedFolderID());
    return true;
}

bool TSelectFolderForm::ExecuteForCopyInfoTo(const TInfoObjectClass &AInfoClass, const QList<int> &AInfoIDs,
                                             int ADefaultTargetFolderID, QWidget *AOwner)
{
    if (AInfoIDs.isEmpty())
        return false;
    // Without a suggested target, the first record's first folder is proposed; the record is
    // loaded only for this lookup.
    int target = ADefaultTargetFolderID;
    if (target == NullID) {
        std::unique_ptr<TDomainObject> first = AInfoClass.Create(AInfoIDs.first(), false);
        if (auto *info = dynamic_cast<TInfoObject *>(first.get()); info && info->Folders().Count() > 0)
            target = info->Folders().IDs().first();
    }
    std::unique_ptr<TSelectFolderForm> form(CreateForm<TSelectFolderForm>(
        TUIUtils::GetOwner(AOwner, aoActiveForm), AInfoClass.InfoTypeID(), target));
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    const int folderID = form->SelectedFolderID();
    // Records are loaded and copied one by one under the busy indicator; an ID whose object is not
    // a record object is skipped, and the result is still true.
    TUIUtils::DoBusy([&] {
        for (const int id : AInfoIDs) {
            std::unique_ptr<TDomainObject> object = AInfoClass.Create(id, false);
            if (auto *info = dynamic_cast<TInfoObject *>(object.get()))
                SaveCopyInFolder(*info, folderID);
        }
    });
    return true;
}
