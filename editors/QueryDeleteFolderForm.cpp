/*
 * Deletes a record-type folder after deciding what becomes of its records. Execute collects the
 * keys of the folder's records. With none, it asks a plain question; otherwise it runs the dialog.
 * OkClicked checks the choice and, for a delete, lets the open editors object. It then works
 * through FInfoIDs with MoveRecord or DeleteRecord and deletes the folder last. FWorking is shared
 * by SetWorking, UpdateControls, closeEvent and reject, and keeps the dialog from being used or
 * closed while the loop runs.
 */
#include "editors/QueryDeleteFolderForm.h"

#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/Field.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "ui/folders/FolderUtils.h"
#include "ui/KwCreateForm.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The keys of the live records of the type filed in the folder.
QList<int> QueryDeleteFolderInfoIDs(const TInfoObjectClass &AInfoClass, int AFolderID)
{
    QList<int> result;
    // Only the C_ID column is asked for, in reader mode; the loop collects the keys until the rows
    // run out.
    const IDataSetSourcePtr rows = TInfoObjectGateway::FindByFolderID(
        AInfoClass.GetTableName(), AInfoClass.InfoTypeID(), QStringLiteral("C_ID"), dstReader, AFolderID);
    while (!rows->Eof()) {
        result.append(rows->FieldByName(u"C_ID")->AsInteger());
        rows->Next();
    }
    return result;
}

// The record of the key; nullptr when another user deleted it meanwhile
// (saving it then would bring it back).
std::unique_ptr<TInfoObject> QueryDeleteFolderLoadInfo(const TInfoObjectClass &AInfoClass, int AInfoID)
{
    // Ownership passes from the domain-object pointer to the info-object pointer only after the
    // cast succeeds. On the throw, the first pointer still frees the object.
    std::unique_ptr<TDomainObject> object = AInfoClass.Create(AInfoID, false);
    auto *info = dynamic_cast<TInfoObject *>(object.get());
    if (!info)
        throw Exception(QStringLiteral("The record %1 is not of the group's record type.").arg(AInfoID));
    object.release();
    std::unique_ptr<TInfoObject> result(info);
    if (result->IsNew())
        return nullptr;
    return result;
}

// Whether the record is filed in a folder besides AFolderID: it then only
// leaves that folder when the folder goes with its records.
bool QueryDeleteFolderFiledElsewhere(TInfoObject &AInfo, int AFolderID)
{
    // Any ID other than AFolderID counts. A record filed only in AFolderID, or in no folder at
    // all, gives false.
    for (int id : AInfo.Folders().IDs())
        if (id != AFolderID)
            return true;
    return false;
}

} // namespace

// FInfoClass is nullptr for an unknown type. The prompt then names no type, and OkClicked does
// nothing.
TQueryDeleteFolderForm::TQueryDeleteFolderForm(QWidget *AOwner, int AInfoTypeID, int AFolderID,
                                               const QList<int> &AInfoIDs)
    : TkwBaseForm(AOwner), FInfoTypeID(AInfoTypeID), FInfoClass(TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID)),
      FFolderID(AFolderID), FInfoIDs(AInfoIDs)
{
    setWindowTitle(QStringLiteral("Delete Group"));
    setSizeGripEnabled(true);

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    // Plain text, so that a folder name is never read as markup.
    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setFont(TkwMenuFont::Font());
    rbMoveRecordsToOtherFolder =
        new QRadioButton(QStringLiteral("&Move the records in this group to another group:"), this);
    rbMoveRecordsToOtherFolder->setObjectName(QStringLiteral("rbMoveRecordsToOtherFolder"));
    // Moving is the preselected choice.
    rbMoveRecordsToOtherFolder->setChecked(true);
    tvFolderList = new QTreeWidget(this);
    tvFolderList->setObjectName(QStringLiteral("tvFolderList"));
    tvFolderList->setMinimumSize(280, 200);
    tvFolderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rbDeleteRecordsOfFolder = new QRadioButton(QStringLiteral("&Delete all records in this group"), this);
    rbDeleteRecordsOfFolder->setObjectName(QStringLiteral("rbDeleteRecordsOfFolder"));
    lblProgressPrompt = new QLabel(this);
    lblProgressPrompt->setObjectName(QStringLiteral("lblProgressPrompt"));
    lblProgressPrompt->setWordWrap(true);
    lblProgressPrompt->hide();
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(false);
    pbProgress->hide();

    // OK is the default button, so Enter accepts; Cancel runs reject, which is blocked while the
    // work runs.
    auto *buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addSpacing(4);
    layout->addWidget(rbMoveRecordsToOtherFolder);
    // The tree is indented 20 pixels under its radio button and takes the spare height.
    auto *treeRow = new QHBoxLayout;
    treeRow->addSpacing(20);
    treeRow->addWidget(tvFolderList, 1);
    layout->addLayout(treeRow, 1);
    layout->addWidget(rbDeleteRecordsOfFolder);
    layout->addSpacing(4);
    layout->addWidget(lblProgressPrompt);
    layout->addWidget(pbProgress);
    layout->addWidget(buttons);
    resize(400, 420);

    auto folder = TDomainObject::New<TFolder>(AFolderID);
    const QString typeName = FInfoClass ? FInfoClass->InfoTypeName().toLower() : QString();
    lblPrompt->setText(Format(TVxRSStore::Sole()->QueryDeleteFolderPromptFmt(),
                              {folder->GetDisplayName(), typeName}));
    // The tree is filled before UpdateControls so that its enabled state applies to the filled
    // list.
    FillFolderList();
    UpdateControls();

    // The two radio buttons share a parent and are auto-exclusive, so checking either one toggles
    // this button and updates the tree.
    connect(rbMoveRecordsToOtherFolder, &QRadioButton::toggled, this, &TQueryDeleteFolderForm::UpdateControls);
    connect(btnOk, &QPushButton::clicked, this, &TQueryDeleteFolderForm::OkClicked);
    connect(btnCancel, &QPushButton::clicked, this, &TQueryDeleteFolderForm::reject);
}

TQueryDeleteFolderForm::~TQueryDeleteFolderForm() = default;

void TQueryDeleteFolderForm::FillFolderList()
{
    TFolderUtils::PrepareDialogTree(tvFolderList);
    TFolderUtils::FillFolderList(FInfoTypeID, tvFolderList, false, false, true);
    tvFolderList->expandAll();
    // The folder being deleted and its sub-folders are no target.
    if (QTreeWidgetItem *own = TFolderUtils::FindNode(tvFolderList, FFolderID)) {
        QTreeWidgetItem *parent = own->parent();
        delete own;
        if (parent)
            tvFolderList->setCurrentItem(parent);
    }
    // Expand marks are shown only when some top-level folder has sub-folders.
    bool anyChildren = false;
    for (int i = 0; i < tvFolderList->topLevelItemCount(); ++i)
        anyChildren = anyChildren || tvFolderList->topLevelItem(i)->childCount() > 0;
    tvFolderList->setRootIsDecorated(anyChildren);
    // The type's default folder is the fallback. When it is not in the tree, for example because
    // it was the removed folder, no item is current and OK asks for a target.
    if (!tvFolderList->currentItem()) {
        const int defaultFolderID = TInfoTypeMgr::Sole()->GetDefaultFolderID(FInfoTypeID);
        if (QTreeWidgetItem *node = TFolderUtils::FindNode(tvFolderList, defaultFolderID))
            tvFolderList->setCurrentItem(node);
    }
    if (QTreeWidgetItem *current = tvFolderList->currentItem())
        tvFolderList->scrollToItem(current);
}

int TQueryDeleteFolderForm::TargetFolderID() const
{
    QTreeWidgetItem *current = tvFolderList->currentItem();
    return current ? TFolderUtils::NodeID(current) : NullID;
}

void TQueryDeleteFolderForm::UpdateControls()
{
    // The tree is usable only when the move option is checked and no work is running.
    tvFolderList->setEnabled(!FWorking && rbMoveRecordsToOtherFolder->isChecked());
}

void TQueryDeleteFolderForm::SetWorking(bool AWorking)
{
    FWorking = AWorking;
    for (QWidget *widget : {static_cast<QWidget *>(btnOk), static_cast<QWidget *>(btnCancel),
                            static_cast<QWidget *>(rbMoveRecordsToOtherFolder),
                            static_cast<QWidget *>(rbDeleteRecordsOfFolder)})
        widget->setEnabled(!AWorking);
    UpdateControls();
    // The progress widgets are only ever shown here; they stay visible after the work.
    if (AWorking) {
        lblProgressPrompt->show();
        pbProgress->show();
    }
}

void TQueryDeleteFolderForm::MoveRecord(int AInfoID, int ATargetFolderID)
{
    std::unique_ptr<TInfoObject> info = QueryDeleteFolderLoadInfo(*FInfoClass, AInfoID);
    if (!info)
        return;
    TInfoFolders &folders = info->Folders();
    // For example, folders {5, 7} with folder 5 deleted become {7} when moving to 7 and {7, 9}
    // when moving to 9; no duplicate is added.
    folders.DeleteByID(FFolderID);
    if (!folders.ContainsID(ATargetFolderID))
        folders.Add(ATargetFolderID);
    info->Save();
}

void TQueryDeleteFolderForm::DeleteRecord(int AInfoID)
{
    std::unique_ptr<TInfoObject> info = QueryDeleteFolderLoadInfo(*FInfoClass, AInfoID);
    if (!info)
        return;
    // A record filed only here is deleted; otherwise it just leaves this folder and is saved.
    if (!QueryDeleteFolderFiledElsewhere(*info, FFolderID)) {
        info->Delete();
        return;
    }
    info->Folders().DeleteByID(FFolderID);
    info->Save();
}

bool TQueryDeleteFolderForm::EditorsLetRecordsGo()
{
    // Only the records filed nowhere else go, and only their editors close.
    TEditInfoFormRegistry *editors = TEditInfoFormRegistry::Sole();
    QList<int> going;
    const QList<TEditInfoBaseForm *> forms = editors->Forms();
    // Hidden editors, editors of other record types, records not in this folder and keys already
    // listed are skipped.
    for (TEditInfoBaseForm *form : forms) {
        if (form->Hided() || form->GetInfoClass().InfoTypeID() != FInfoTypeID)
            continue;
        const int id = form->InfoID();
        if (!FInfoIDs.contains(id) || going.contains(id))
            continue;
        // A record deleted meanwhile loads as nullptr and is not listed.
        std::unique_ptr<TInfoObject> info = QueryDeleteFolderLoadInfo(*FInfoClass, id);
        if (info && !QueryDeleteFolderFiledElsewhere(*info, FFolderID))
            going.append(id);
    }
    if (editors->CloseInfosQuery(FInfoTypeID, going))
        return true;
    // An editor refused, so nothing is done and the dialog is brought back to the front.
    TUIUtils::BringToFront(this);
    return false;
}

void TQueryDeleteFolderForm::OkClicked()
{
    if (!FInfoClass)
        return;
    const bool moving = rbMoveRecordsToOtherFolder->isChecked();
    const int target = TargetFolderID();
    // The target must be a real folder; the deleted folder is removed from the tree, but it is
    // checked here as well.
    if (moving && (target == NullID || target == FFolderID)) {
        TMsgBoxUtils::ShowInfo(TVxRSStore::Sole()->SelectTargetFolderPrompt(), this);
        tvFolderList->setFocus();
        return;
    }
    // Editors are asked only for a delete, since moving keeps every record.
    if (!moving && !EditorsLetRecordsGo())
        return;
    SetWorking(true);
    lblProgressPrompt->setText(moving ? TVxRSStore::Sole()->MovingRecordsOfFolderPrompt()
                                      : TVxRSStore::Sole()->DeletingRecordsOfFolderPrompt());
    // One step per record, from 0 to the number of keys.
    pbProgress->setRange(0, FInfoIDs.size());
    pbProgress->setValue(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int done = 0;
    QString error;
    try {
        // std::as_const keeps the loop from detaching the shared list.
        for (int id : std::as_const(FInfoIDs)) {
            if (moving)
                MoveRecord(id, target);
            else
                DeleteRecord(id);
            ++done;
            pbProgress->setValue(done);
            // The repaint and the event processing, with user input left out, keep the progress
            // visible without letting clicks reach the dialog.
            repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // The folder is deleted only after every record was handled without an error.
        auto folder = TDomainObject::New<TFolder>(FFolderID);
        folder->Delete();
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    QApplication::restoreOverrideCursor();
    if (error.isEmpty()) {
        // FWorking is cleared before accept, because reject and closeEvent refuse while it is set.
        FWorking = false;
        accept();
        return;
    }
    // The work stopped: what was done stays, the folder stays, and the
    // dialog can only be closed.
    FWorking = false;
    // Only the renamed Cancel button is enabled again; OK and both radio buttons stay disabled.
    btnCancel->setEnabled(true);
    btnCancel->setText(TVxRSStore::Sole()->CloseButtonCaption());
    btnCancel->setFocus();
    // For example, a failure on the third of ten records gives the counts 2 and 10.
    lblProgressPrompt->setText(Format(moving ? TVxRSStore::Sole()->FolderRecordsMovedBeforeStopFmt()
                                             : TVxRSStore::Sole()->FolderRecordsDeletedBeforeStopFmt(),
                                      {done, int(FInfoIDs.size())}));
    TMsgBoxUtils::ShowWarning(lblProgressPrompt->text() + QStringLiteral("\n\n") + error, this);
}

void TQueryDeleteFolderForm::closeEvent(QCloseEvent *AEvent)
{
    // Closing is refused while the records are worked through.
    if (FWorking) {
        AEvent->ignore();
        return;
    }
    TkwBaseForm::closeEvent(AEvent);
}

void TQueryDeleteFolderForm::reject()
{
    // Neither Escape nor the window's close button interrupt the work.
    if (FWorking)
        return;
    TkwBaseForm::reject();
}

bool TQueryDeleteFolderForm::Execute(int AInfoTypeID, int AFolderID, QWidget *AOwner)
{
    const TInfoObjectClass *infoClass = TInfoTypeMgr::Sole()->GetInfoClass(AInfoTypeID);
    // An unknown record type deletes nothing.
    if (!infoClass)
        return false;
    const QList<int> infoIDs = QueryDeleteFolderInfoIDs(*infoClass, AFolderID);
    QWidget *owner = TUIUtils::GetOwner(AOwner, aoActiveForm);
    // A folder without live records needs no dialog: it is deleted once the user agrees.
    if (infoIDs.isEmpty()) {
        auto folder = TDomainObject::New<TFolder>(AFolderID);
        if (!TMsgBoxUtils::ShowYesNo(Format(TVxRSStore::Sole()->QueryDeleteFmt(), {folder->GetDisplayName()}),
                                     mbrYes, owner))
            return false;
        folder->Delete();
        return true;
    }
    std::unique_ptr<TQueryDeleteFolderForm> form(
        CreateForm<TQueryDeleteFolderForm>(owner, AInfoTypeID, AFolderID, infoIDs));
    return form->ShowModal() == QDialog::Accepted;
}
