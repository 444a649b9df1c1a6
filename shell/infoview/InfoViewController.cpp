/*
 * Runs a list page's record commands (insert, edit, delete, and indent or move in a tree) for one
 * record class. A static registry maps record class names to controller classes, and
 * CreateInfoViewController builds the registered class or falls back to the base class. Questions
 * about focus and selection go to a helper chosen by SetGridView or SetTreeList. When no view is
 * attached, a null helper answers instead, so FHelper is never null, and each helper is given the
 * current data set. The Can* checks combine user rights, whether an editor service is registered,
 * the recycle-bin state and the helper's answers. Commands check the selected records for deletion
 * by other users first, then save, confirm and act.
 */
#include "shell/infoview/InfoViewController.h"

#include "datafile/services/RecordEditingServices.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/infoview/InfoGridViewControllerHelper.h"
#include "shell/infoview/InfoTreeListControllerHelper.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/infoview/NullInfoViewControllerHelper.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>

namespace {

QHash<QString, TInfoViewControllerClass> &InfoViewControllerRegistry()
{
    // The function-local static is built on first use, so registrations from other files' static
    // initializers do not depend on initialisation order. Entries are keyed by class name, so
    // registering the same class again replaces the earlier entry.
    static QHash<QString, TInfoViewControllerClass> registry;
    return registry;
}

} // namespace

// Starts with a null helper, so calls made before a view is attached are answered by it.
TInfoViewController::TInfoViewController(TInfoViewDataSet *AInfoViewDataSet)
    : FHelper(std::make_shared<TNullInfoViewControllerHelper>())
{
    SetInfoViewDataSet(AInfoViewDataSet);
}

TInfoViewController::~TInfoViewController() = default;

std::unique_ptr<TInfoViewController> TInfoViewController::CreateInfoViewController(
    const TInfoObjectClass &AInfoClass, TInfoViewDataSet *AInfoViewDataSet)
{
    // The class reference returned here is called as a factory with the data set.
    return GetInfoViewController(AInfoClass)(AInfoViewDataSet);
}

void TInfoViewController::RegisterInfoViewController(const TInfoViewControllerClass &AInfoViewController,
                                                     const TInfoObjectClass &AInfoClass)
{
    InfoViewControllerRegistry().insert(AInfoClass.ClassName(), AInfoViewController);
}

void TInfoViewController::UnRegisterInfoViewController(const TInfoObjectClass &AInfoClass)
{
    InfoViewControllerRegistry().remove(AInfoClass.ClassName());
}

TInfoViewControllerClass TInfoViewController::GetInfoViewController(const TInfoObjectClass &AInfoClass)
{
    const auto it = InfoViewControllerRegistry().constFind(AInfoClass.ClassName());
    // An unregistered name, or an entry holding an empty class, falls back to the base controller.
    if (it != InfoViewControllerRegistry().cend() && it.value())
        return it.value();
    return ClassOf<TInfoViewController>();
}

void TInfoViewController::SetInfoViewDataSet(TInfoViewDataSet *AValue)
{
    FInfoViewDataSet = AValue;
    FHelper->SetInfoViewDataSet(AValue);
}

void TInfoViewController::SetGridView(TcxCustomGridTableView *AGridView)
{
    if (AGridView)
        SetHelper(std::make_shared<TInfoGridViewControllerHelper>(AGridView));
    else
        SetHelper(nullptr);
}

void TInfoViewController::SetTreeList(TcxTreeList *ATreeList)
{
    if (ATreeList)
        SetHelper(std::make_shared<TInfoTreeListControllerHelper>(ATreeList));
    else
        SetHelper(nullptr);
}

void TInfoViewController::SetHelper(const IInfoViewControllerHelperPtr &AHelper)
{
    // Passing null restores the null helper. The new helper gets the current data set, so
    // SetInfoViewDataSet and SetGridView or SetTreeList may be called in either order.
    FHelper = AHelper ? AHelper : std::make_shared<TNullInfoViewControllerHelper>();
    FHelper->SetInfoViewDataSet(FInfoViewDataSet);
}

TInfoObject *TInfoViewController::FocusedInfoObject() const
{
    return FInfoViewDataSet ? FInfoViewDataSet->InfoObject() : nullptr;
}

// --- the helper's answers ------------------------------------------------------

bool TInfoViewController::HasFocusedRecord() { return FHelper->HasFocusedRecord(); }
bool TInfoViewController::HasSelectedRecord() { return FHelper->HasSelectedRecord(); }
int TInfoViewController::GetSelectedRecordCount() { return FHelper->GetSelectedRecordCount(); }
QList<int> TInfoViewController::GetSelectedRecordIDs() { return FHelper->GetSelectedRecordIDs(); }
QList<int> TInfoViewController::GetSelectedRecordIDsForDelete() { return FHelper->GetSelectedRecordIDsForDelete(); }
bool TInfoViewController::FocusedRecordSelected() { return FHelper->FocusedRecordSelected(); }
bool TInfoViewController::SelectedFocusedRecordOnly() { return FHelper->SelectedFocusedRecordOnly(); }
void TInfoViewController::OnlySelectFocusedRecord() { FHelper->OnlySelectFocusedRecord(); }
void TInfoViewController::GetSortInfo(TDataSetSortInfo &ASortInfo) { FHelper->GetSortInfo(ASortInfo); }
Variant TInfoViewController::GetValueOfSelectedRecord(const QString &AFieldName)
{
    return FHelper->GetValueOfSelectedRecord(AFieldName);
}
bool TInfoViewController::SupportsMultiSelect() { return FHelper->SupportsMultiSelect(); }
int TInfoViewController::GetRowCount() { return FHelper->GetRowCount(); }

// --- what may be done now ------------------------------------------------------

bool TInfoViewController::EditorRegistered() const
{
    return TService<IEditInfoBaseForm>::Registered();
}

bool TInfoViewController::InRecycleBin() const
{
    return FInfoViewDataSet && FInfoViewDataSet->ShowDeletedInfos();
}

bool TInfoViewController::CanInsertInfo()
{
    return EditorRegistered() && TUserRights::CanEditData();
}

bool TInfoViewController::CanOpenEditForms()
{
    if (!EditorRegistered() || !FInfoViewDataSet || InRecycleBin())
        return false;
    const int count = FHelper->GetSelectedRecordCount();
    // A count of 0, or one above MaxEditFormsAtOnce, returns false.
    return count >= 1 && count <= MaxEditFormsAtOnce;
}

bool TInfoViewController::CanEditInfo()
{
    return EditorRegistered() && FInfoViewDataSet && !InRecycleBin() && FHelper->HasSelectedRecord();
}

bool TInfoViewController::CanDeleteInfo()
{
    if (!TUserRights::CanEditData() || !FHelper->HasSelectedRecord())
        return false;
    // Inside the recycle bin, deleting also needs the right to delete recycle-bin data.
    return !InRecycleBin() || TUserRights::CanDeleteRecycleBinData();
}

// Tree-structure commands need edit rights and the helper's agreement; a grid or null helper
// decides for itself.
bool TInfoViewController::CanInsertChildInfo() { return TUserRights::CanEditData() && FHelper->CanInsertChildInfo(); }
bool TInfoViewController::CanInsertSameLevelInfo()
{
    return TUserRights::CanEditData() && FHelper->CanInsertSameLevelInfo();
}
bool TInfoViewController::CanIndent() { return TUserRights::CanEditData() && FHelper->CanIndent(); }
bool TInfoViewController::CanOutdent() { return TUserRights::CanEditData() && FHelper->CanOutdent(); }
bool TInfoViewController::CanMoveUp() { return TUserRights::CanEditData() && FHelper->CanMoveUp(); }
bool TInfoViewController::CanMoveDown() { return TUserRights::CanEditData() && FHelper->CanMoveDown(); }

// --- commands ------------------------------------------------------------------

void TInfoViewController::InsertInfo()
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    if (!editors || !FInfoViewDataSet)
        return;
    // The new record goes into the data set's current folder, with an empty initialiser.
    editors->ExecuteForNew(nullptr, FInfoViewDataSet->InfoClass(), FInfoViewDataSet->FolderID(),
                           TInitNewInfoObjectProc());
}

void TInfoViewController::EditInfo(int AFolderID)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    if (!editors || !FInfoViewDataSet)
        return;
    // Deletions by others are checked before saving. A lone focused selection opens the focused
    // record; otherwise one editor opens for each selected ID.
    CheckIfSelectedRecordsDeletedByOtherUser();
    FInfoViewDataSet->Save();
    const TInfoObjectClass &infoClass = FInfoViewDataSet->InfoClass();
    if (FHelper->SelectedFocusedRecordOnly()) {
        if (TInfoObject *focused = FocusedInfoObject())
            editors->ExecuteForEdit(nullptr, infoClass, focused->GetKey(), AFolderID);
        return;
    }
    for (int id : FHelper->GetSelectedRecordIDs())
        editors->ExecuteForEdit(nullptr, infoClass, id, AFolderID);
}

void TInfoViewController::DeleteInfo()
{
    if (!FInfoViewDataSet)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    const bool recycleBin = InRecycleBin();
    // Outside the recycle bin, pending edits are saved first.
    if (!recycleBin)
        FInfoViewDataSet->SafeSave();
    TVxRSStore *texts = TVxRSStore::Sole();
    if (FHelper->SelectedFocusedRecordOnly()) {
        // Any open editors of the record must close first. The record is then found again by key,
        // so the prompt shows its stored name.
        TInfoObject *focused = FocusedInfoObjectToRemove();
        if (!focused)
            return;
        const QString name = focused->GetDisplayName();
        const bool confirmed = recycleBin
                                   ? TMsgBoxUtils::ShowYesNo(Format(texts->QueryDeleteFmt(), {name}), mbrYes,
                                                             nullptr, MsgBoxStyles({mbsQuestionIcon}))
                                   : TVxOpPrompts::ConfirmDeleteRecord(name);
        if (!confirmed)
            return;
        focused->Delete();
        FHelper->OnlySelectFocusedRecord();
        return;
    }
    const QList<int> ids = FHelper->GetSelectedRecordIDsForDelete();
    // With several records, every open editor for those IDs must agree to close before the single
    // confirmation is asked.
    if (ids.isEmpty() || !CloseEditorsQuery(ids))
        return;
    const bool confirmed = recycleBin ? TMsgBoxUtils::ShowYesNo(texts->QueryDeleteSelectedRecords(), mbrYes, nullptr,
                                                                MsgBoxStyles({mbsQuestionIcon}))
                                      : TVxOpPrompts::ConfirmDeleteRecords();
    if (!confirmed)
        return;
    {
        // Shows the busy state and disables data controls while deleting. The scope guard undoes
        // both even if a Delete throws. IDs the data set can no longer locate are skipped.
        TUIUtils::DoBusy(true);
        TDataSet *dataSet = FInfoViewDataSet->DataSet();
        if (dataSet)
            dataSet->DisableControls();
        const auto restore = qScopeGuard([dataSet] {
            if (dataSet)
                dataSet->EnableControls();
            TUIUtils::DoBusy(false);
        });
        for (int id : ids) {
            if (FInfoViewDataSet->LocateKey(id))
                if (TInfoObject *record = FInfoViewDataSet->InfoObject())
                    record->Delete();
        }
    }
    // Afterwards the selection is narrowed to the focused record.
    FHelper->OnlySelectFocusedRecord();
}

void TInfoViewController::Indent()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    FHelper->Indent();
}

void TInfoViewController::Outdent()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    FHelper->Outdent();
}

void TInfoViewController::MoveUp()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    FHelper->MoveUp();
}

void TInfoViewController::MoveDown()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    FHelper->MoveDown();
}

bool TInfoViewController::CloseEditorsQuery(const QList<int> &AInfoIDs)
{
    IEditInfoFormRegistry *editors = TService<IEditInfoFormRegistry>::Get();
    // With no editor registry, no data set or no IDs, the answer counts as agreement.
    if (!editors || !FInfoViewDataSet || AInfoIDs.isEmpty())
        return true;
    return editors->CloseInfosQuery(FInfoViewDataSet->InfoClass().InfoTypeID(), AInfoIDs);
}

TInfoObject *TInfoViewController::InfoObjectOfKey(int AKey)
{
    TInfoObject *current = FocusedInfoObject();
    // When the focused record already has the key, the data set's cursor is not moved. Otherwise
    // LocateKey moves it, and null is returned if the key is not found.
    if (current && current->GetKey() == AKey)
        return current;
    return FInfoViewDataSet && FInfoViewDataSet->LocateKey(AKey) ? FInfoViewDataSet->InfoObject() : nullptr;
}

TInfoObject *TInfoViewController::FocusedInfoObjectToRemove()
{
    TInfoObject *focused = FocusedInfoObject();
    if (!focused)
        return nullptr;
    const int key = focused->GetKey();
    if (!CloseEditorsQuery({key}))
        return nullptr;
    // A change the record's editor saved has refreshed the list's row: the
    // next question names the record as it is stored now.
    return InfoObjectOfKey(key);
}

void TInfoViewController::CheckIfSelectedRecordsDeletedByOtherUser()
{
    if (!FInfoViewDataSet)
        return;
    // A lone focused selection checks just that key; otherwise every selected ID is checked in one
    // call.
    if (FHelper->SelectedFocusedRecordOnly()) {
        if (TInfoObject *focused = FocusedInfoObject())
            FInfoViewDataSet->CheckIfRecordDeletedByOtherUser(focused->GetKey(), true);
        return;
    }
    FInfoViewDataSet->CheckIfRecordsDeletedByOtherUser(FHelper->GetSelectedRecordIDs(), true);
}
