// The record-list page's record commands: the recycle bin, the tree's new
// records, copies to a folder, folders, categories and contacts, records
// dropped on a folder, attachments and links, comments imported from and
// exported to files, privacy and the modifying user, and the edit commands
// (cut, copy, paste, delete, select all).
#include "shell/infoview/InfoViewBaseForm.h"

#include "platform/treelist/TreeList.h"

#include "datafile/mappers/VxModificationTrackObjectBase.h"
#include "datafile/services/VxOpPrompts.h"
#include "foundation/app/AppInfo.h"
#include "foundation/files/FileUtils.h"
#include "foundation/i18n/KwMenuFont.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/RichViewUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DataSetSource.h"
#include "persistence/domain/DomainClipboard.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/DateTimeFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridView.h"
#include "records/types/Folder.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/core/InfoObjectMapper.h"
#include "records/core/PasteInfoObjectMgr.h"
#include "records/users/UserRights.h"
#include "records/users/VxOtherUserDeletedRecordMgr.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "ui/dialogs/DialogFactory.h"
#include "ui/dialogs/KwOpenDialog.h"
#include "ui/dialogs/KwSaveDialog.h"
#include "ui/dialogs/KwSelectDirectory.h"
#include "ui/folders/SelectCategoriesForm.h"
#include "ui/folders/SelectFolderForm.h"
#include "ui/folders/SelectFoldersForm.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>

// Each public command re-checks its Can… query and calls a Do… method. Most Do… methods first
// check whether another user deleted the selection, then save the current row through
// SaveCurrentRow, which throws EAbort when the row could not be saved. They then branch on
// SelectedFocusedRecordOnly. A lone focused record is handled through the list's row object or a
// copy read afresh. Several records are handed by ID to a dialog or the domain clipboard, or
// visited by locating each key in the list's data set inside a TInfoViewBatch. The helpers below
// hold that batch state, own fresh copies and compare or set the C_Private and C_Modifier fields.
Q_LOGGING_CATEGORY(lcInfoViewCommands, "qab.shell.infoviewpage.commands")

namespace {

// The list's rows and controls held still while a command works through
// several records: the busy cursor, the bound controls off and the data
// set's position and filters kept; all restored when the command ends, also
// after a failure.
class TInfoViewBatch
{
public:
    // FKeepState is forced false without a data set, so the destructor never restores through a
    // null pointer. The steps run busy, controls off, state backed up; the destructor undoes them
    // in reverse order.
    TInfoViewBatch(TInfoViewDataSet *ADataSet, bool AKeepState)
        : FDataSet(ADataSet), FKeepState(AKeepState && ADataSet)
    {
        TUIUtils::DoBusy(true);
        if (FDataSet && FDataSet->DataSet())
            FDataSet->DataSet()->DisableControls();
        if (FKeepState)
            FDataSet->BackupState();
    }
    ~TInfoViewBatch()
    {
        // A throw escaping a destructor would end the program, above all while a failed command is
        // already unwinding, so a failed restore is only logged.
        try {
            if (FKeepState)
                FDataSet->RestoreState();
        } catch (const std::exception &AError) {
            qCWarning(lcInfoViewCommands) << "The list's position was not restored:" << AError.what();
        }
        if (FDataSet && FDataSet->DataSet())
            FDataSet->DataSet()->EnableControls();
        TUIUtils::DoBusy(false);
    }
    // Copying is refused because each copy would restore the state, enable the controls and clear
    // the busy cursor a second time.
    TInfoViewBatch(const TInfoViewBatch &) = delete;
    TInfoViewBatch &operator=(const TInfoViewBatch &) = delete;

private:
    TInfoViewDataSet *FDataSet;
    bool FKeepState;
};

// A record object read afresh by its key; nullptr when it cannot be made.
std::unique_ptr<TInfoObject> InfoViewReadInfoObject(const TInfoObjectClass &AInfoClass, int AKey)
{
    std::unique_ptr<TDomainObject> object = AInfoClass.Create(AKey, false);
    // When the class makes a domain object that is not a TInfoObject, `object` still owns it and
    // frees it on return.
    auto *record = dynamic_cast<TInfoObject *>(object.get());
    if (!record)
        return nullptr;
    // Ownership is released before the same object is rewrapped under its derived type, so exactly
    // one smart pointer frees it.
    object.release();
    return std::unique_ptr<TInfoObject>(record);
}

// The record a single-record command acts on: the page's answer, freed
// afterwards when it is not the list's own row object.
class TActualFocusedInfoObject
{
public:
    // FOwned takes the object only when it differs from the list's focused row object. A copy made
    // for the command is freed with this wrapper; the row object itself, or nullptr, is never
    // freed here.
    TActualFocusedInfoObject(TInfoObject *AObject, TInfoObject *AFocused)
        : FObject(AObject), FOwned(AObject && AObject != AFocused ? AObject : nullptr)
    {
    }
    TInfoObject *Get() const { return FObject; }
    // True only for the list's own row object; SetInfoFieldValue uses this to change it through
    // the data set's Edit and Post rather than a direct Save.
    bool OnListRow() const { return FObject && !FOwned; }

private:
    TInfoObject *FObject;
    std::unique_ptr<TInfoObject> FOwned;
};

// A change of null-ness always counts as a difference. C_Private is compared as a bool and any
// other field as an int: a stored 1 against true is no change, while a null against false is one.
bool InfoViewFieldDiffers(TInfoObject *AObject, const QString &AFieldName, const Variant &AValue)
{
    const Variant current = AObject->FieldByName(AFieldName)->Value();
    if (current.isNull() != AValue.isNull())
        return true;
    if (AFieldName.compare(QLatin1String("C_Private"), Qt::CaseInsensitive) == 0)
        return current.toBool() != AValue.toBool();
    return current.toInt() != AValue.toInt();
}

// Only two fields are known: C_Private sets privacy, and every other name is taken as the
// modifying user's ID.
void InfoViewSetField(TInfoObject *AObject, const QString &AFieldName, const Variant &AValue)
{
    if (AFieldName.compare(QLatin1String("C_Private"), Qt::CaseInsensitive) == 0)
        AObject->SetIsPrivate(AValue.toBool());
    else
        AObject->SetModifier(AValue.toInt());
}

} // namespace

// --- capability queries -------------------------------------------------------------

bool TInfoViewBaseForm::CanUndeleteInfo()
{
    // Undelete is offered only while the page shows the recycle bin and a record is selected.
    return FInfoViewDataSet && FShowDeletedInfos && HasSelectedRecord();
}

bool TInfoViewBaseForm::ShowUndeleteInfoAction()
{
    return FShowDeletedInfos;
}

// Copying, folders, categories and contacts all share the edit query.
bool TInfoViewBaseForm::CanCopyInfoTo() { return CanEditInfo(); }
bool TInfoViewBaseForm::CanSetInfoFolders() { return CanEditInfo(); }
bool TInfoViewBaseForm::CanSetInfoCategories() { return CanEditInfo(); }
bool TInfoViewBaseForm::CanSetInfoContacts() { return CanEditInfo(); }

bool TInfoViewBaseForm::CanInsertAttachFile()
{
    // An attachment needs exactly one selected record outside the bin, plus edit rights on that
    // record's ID; the empty check guards ids.first().
    if (!FInfoViewDataSet || FShowDeletedInfos || GetSelectedRecordCount() != 1)
        return false;
    const QList<int> ids = GetSelectedRecordIDs();
    return !ids.isEmpty() && TUserRights::CanEditInfoObject(*FInfoClass, ids.first(), false);
}

// The two folder IDs are ignored; moving needs the same rights as setting folders.
bool TInfoViewBaseForm::CanMoveSelectedInfoObjectToFolder(int /*ACurrFolderID*/, int /*AMoveToFolderID*/)
{
    return CanSetInfoFolders();
}

QString TInfoViewBaseForm::GetImportFromFileCaption()
{
    // With no record class the type name in the caption is empty.
    return Format(TVxRSStore::Sole()->ImportFileToNewInfoCaptionFmt(),
                  {FInfoClass ? FInfoClass->InfoTypeName() : QString()});
}

QString TInfoViewBaseForm::GetExportToFileCaption()
{
    return Format(TVxRSStore::Sole()->ExportInfoToFileCaptionFmt(),
                  {FInfoClass ? FInfoClass->InfoTypeName() : QString()});
}

int TInfoViewBaseForm::GetSelectedRecordCount()
{
    return FInfoViewController->GetSelectedRecordCount();
}

QList<int> TInfoViewBaseForm::GetSelectedRecordIDs()
{
    return FInfoViewController->GetSelectedRecordIDs();
}

// The first selected ID is read afresh from the store; nullptr when there is no class, no
// selection or no record object.
std::unique_ptr<TInfoObject> TInfoViewBaseForm::CreateSelectedInfoObject()
{
    const QList<int> ids = GetSelectedRecordIDs();
    if (!FInfoClass || ids.isEmpty())
        return nullptr;
    return InfoViewReadInfoObject(*FInfoClass, ids.first());
}

void TInfoViewBaseForm::CheckIfSelectedRecordsDeletedByOtherUser()
{
    if (FInfoViewController)
        FInfoViewController->CheckIfSelectedRecordsDeletedByOtherUser();
}

// As written here it returns the list's row object itself, so a TActualFocusedInfoObject built
// from it owns nothing.
TInfoObject *TInfoViewBaseForm::GetActualFocusedInfoObject()
{
    return FocusedInfoObject();
}

void TInfoViewBaseForm::SaveCurrentRow()
{
    if (!FInfoViewDataSet)
        return;
    // A value still in an in-place editor belongs to the edit.
    PostEditingData();
    // Save posts the row; if the record is still modified afterwards, the post was refused.
    FInfoViewDataSet->Save();
    // The record check refused the edit and said why: the edit stays
    // pending, and the command acts on nothing.
    const TInfoObject *record = FInfoViewDataSet->InfoObject();
    // Every command that calls SaveCurrentRow stops at this throw, before any dialog opens or any
    // record changes.
    if (record && record->IsEffective() && record->GetModified())
        throw EAbort();
}

// --- public commands ----------------------------------------------------------------

void TInfoViewBaseForm::UndeleteInfo()
{
    // Each command repeats its query, so a menu or key state gone stale cannot run the Do… method;
    // import and export have no query and check inside their Do… methods.
    if (CanUndeleteInfo())
        DoUndeleteInfo();
}

void TInfoViewBaseForm::InsertChildInfo()
{
    if (CanInsertChildInfo())
        DoInsertChildInfo();
}

void TInfoViewBaseForm::InsertSameLevelInfo()
{
    if (CanInsertSameLevelInfo())
        DoInsertSameLevelInfo();
}

void TInfoViewBaseForm::CopyInfoTo()
{
    if (CanCopyInfoTo())
        DoCopyInfoTo();
}

void TInfoViewBaseForm::SetInfoFolders()
{
    if (CanSetInfoFolders())
        DoSetInfoFolders();
}

void TInfoViewBaseForm::SetInfoCategories()
{
    if (CanSetInfoCategories())
        DoSetInfoCategories();
}

void TInfoViewBaseForm::SetInfoContacts()
{
    if (CanSetInfoContacts())
        DoSetInfoContacts();
}

void TInfoViewBaseForm::ImportFromFile()
{
    DoImportFromFile();
}

void TInfoViewBaseForm::ExportToFile()
{
    DoExportToFile();
}

// --- the recycle bin and the tree -----------------------------------------------------

void TInfoViewBaseForm::DoUndeleteInfo()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    // Undeleting writes to the list's records, so the always-read-only flag is lifted until the
    // block ends.
    TDataSet *dataSet = FInfoViewDataSet->DataSet();
    {
        if (dataSet)
            dataSet->DisableControls();
        FInfoViewDataSet->SetAlwaysReadOnly(false);
        // The guard re-checks FInfoViewDataSet before putting read-only back and enabling the
        // controls.
        const auto restore = qScopeGuard([this, dataSet] {
            if (FInfoViewDataSet) {
                FInfoViewDataSet->SetAlwaysReadOnly(true);
                if (dataSet)
                    dataSet->EnableControls();
            }
        });
        if (SelectedFocusedRecordOnly()) {
            TInfoObjectMapper::ExecuteUnDelete(FocusedInfoObject());
        } else {
            const QList<int> ids = GetSelectedRecordIDs();
            TUIUtils::DoBusy(true);
            const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
            FInfoViewDataSet->BackupState();
            // Declared after the busy guard, so on leaving the block the position comes back
            // first, then the cursor, then read-only and the controls.
            const auto back = qScopeGuard([this] {
                if (FInfoViewDataSet)
                    FInfoViewDataSet->RestoreState();
            });
            // Each key is located so the current row's object is that record; keys no longer in
            // the list are skipped.
            for (int id : ids)
                if (FInfoViewDataSet->LocateKey(id))
                    TInfoObjectMapper::ExecuteUnDelete(FInfoViewDataSet->InfoObject());
        }
    }
    // Undeleted rows may leave the bin view, so the selection shrinks to the focused row.
    FInfoViewController->OnlySelectFocusedRecord();
}

void TInfoViewBaseForm::DoInsertChildInfo()
{
    InsertRelatedInfo(true);
}

void TInfoViewBaseForm::DoInsertSameLevelInfo()
{
    InsertRelatedInfo(false);
}

void TInfoViewBaseForm::InsertRelatedInfo(bool AChild)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    if (!editors || !FInfoClass)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    // The record the new one is placed by, read now: the editor may show
    // after the list moved on.
    int parentID = NullID;
    QList<int> folderIDs;
    {
        std::unique_ptr<TInfoObject> owned;
        TInfoObject *selected = nullptr;
        if (SelectedFocusedRecordOnly()) {
            selected = FocusedInfoObject();
        } else {
            owned = CreateSelectedInfoObject();
            selected = owned.get();
        }
        if (!selected)
            return;
        // A child hangs under the selected record, and a sibling under that record's parent. With
        // key 12 and parent 5, the child's parent is 12 and the sibling's parent is 5.
        parentID = AChild ? selected->GetKey() : selected->ParentID();
        if (AChild)
            folderIDs = selected->Folders().IDs();
    }
    // Everything is captured by value because `owned` is already freed when the editor calls back.
    editors->ExecuteForNew(nullptr, *FInfoClass, FFolderID, [AChild, parentID, folderIDs](TInfoObject *ANew) {
        ANew->SetParentID(parentID);
        if (AChild) {
            // A child's folders are replaced by those of the record it is placed under; a
            // same-level record keeps the folders it starts with.
            ANew->Folders().Clear();
            for (int folderID : folderIDs)
                ANew->Folders().Add(folderID);
        }
    });
}

// --- copies, folders, categories, contacts ----------------------------------------------

void TInfoViewBaseForm::DoCopyInfoTo()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    if (SelectedFocusedRecordOnly()) {
        TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
        if (!record.Get())
            return;
        // The page's folder is used first. Without one, the record's first folder is used; a
        // record with no folders gives NullID.
        int target = FFolderID;
        if (target == NullID) {
            const QList<int> folders = record.Get()->Folders().IDs();
            target = folders.isEmpty() ? NullID : folders.first();
        }
        TSelectFolderForm::ExecuteForCopyInfoTo(record.Get(), target, window());
        return;
    }
    // With several records selected the dialog gets the class, the IDs and the page's folder
    // unchanged.
    TSelectFolderForm::ExecuteForCopyInfoTo(*FInfoClass, GetSelectedRecordIDs(), FFolderID, window());
}

void TInfoViewBaseForm::DoSetInfoFolders()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    if (SelectedFocusedRecordOnly()) {
        TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
        // The record is saved only when the dialog reports a change.
        if (record.Get() && TSelectFoldersForm::Execute(record.Get(), window()))
            record.Get()->Save();
        return;
    }
    // For several records the dialog gets the class and the IDs; this method saves nothing itself.
    TSelectFoldersForm::Execute(*FInfoClass, GetSelectedRecordIDs(), window());
}

void TInfoViewBaseForm::DoSetInfoCategories()
{
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    // Categories are set for a lone focused record only; with several selected the command does
    // nothing after saving the row.
    if (!SelectedFocusedRecordOnly())
        return;
    TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
    if (record.Get() && TSelectCategoriesForm::Execute(record.Get(), window()))
        record.Get()->Save();
}

void TInfoViewBaseForm::DoSetInfoContacts()
{
    // Without the contacts service the command ends before any check or save.
    ISelectContactsForm *contacts = TService<ISelectContactsForm>::Get();
    if (!contacts)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    if (SelectedFocusedRecordOnly()) {
        TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
        if (record.Get() && contacts->Execute(record.Get(), window()))
            record.Get()->Save();
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    // An empty selection opens no dialog.
    if (!ids.isEmpty())
        contacts->Execute(*FInfoClass, ids, window());
}

// --- records dropped on a folder -----------------------------------------------------

void TInfoViewBaseForm::MoveSelectedInfoObjectToFolder(int ACurrFolderID, int AMoveToFolderID, bool AMapTo)
{
    if (!FInfoViewDataSet || !CanMoveSelectedInfoObjectToFolder(ACurrFolderID, AMoveToFolderID))
        return;
    // NullID folders are left out, so a NullID source checks only the target folder.
    QList<int> folders;
    for (int folderID : {ACurrFolderID, AMoveToFolderID})
        if (folderID != NullID)
            folders.append(folderID);
    TVxOtherUserDeletedRecordMgr::CheckIfRecordsDeletedByOtherUser(TFolder::ClassType(), folders, true, true);
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    if (SelectedFocusedRecordOnly()) {
        TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
        if (record.Get())
            MoveInfoObjectToFolder(record.Get(), ACurrFolderID, AMoveToFolderID, AMapTo);
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    // LocateKey moves the list's current row, so the batch keeps the rows still and puts the old
    // position back once the loop ends.
    TInfoViewBatch batch(FInfoViewDataSet.get(), true);
    for (int id : ids) {
        if (!FInfoViewDataSet->LocateKey(id))
            continue;
        // After LocateKey the focused row object is the record with this ID.
        TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
        if (record.Get())
            MoveInfoObjectToFolder(record.Get(), ACurrFolderID, AMoveToFolderID, AMapTo);
    }
}

void TInfoViewBaseForm::MoveInfoObjectToFolder(TInfoObject *AInfoObject, int ACurrFolderID, int AMoveToFolderID,
                                               bool AMapTo)
{
    TInfoFolders &folders = AInfoObject->Folders();
    const bool inTarget = folders.ContainsID(AMoveToFolderID);
    // No change is made when the record is already in the target and it is mapping, moving within
    // one folder, or its only folder. With folders {3,7}, a move from 3 to 7 still goes on and
    // leaves {7}.
    if (inTarget && (AMapTo || ACurrFolderID == AMoveToFolderID || folders.Count() == 1))
        return;
    if (!TUserRights::CanEditInfoObject(AInfoObject, true))
        return;
    // A move drops the source folder. A record outside the source that has a single folder loses
    // it: {4} moved from 3 to 7 becomes {7}, while {4,5} becomes {4,5,7}. Mapping only adds the
    // target.
    if (!AMapTo) {
        if (folders.ContainsID(ACurrFolderID))
            folders.DeleteByID(ACurrFolderID);
        else if (folders.Count() == 1)
            folders.Clear();
    }
    if (!folders.ContainsID(AMoveToFolderID))
        folders.Add(AMoveToFolderID);
    AInfoObject->Save();
}

// --- attachments and links -----------------------------------------------------------

void TInfoViewBaseForm::InsertAttachFile()
{
    InsertAttachOrLink(false);
}

void TInfoViewBaseForm::InsertLinkToFile()
{
    InsertAttachOrLink(true);
}

void TInfoViewBaseForm::InsertAttachOrLink(bool ALink)
{
    if (!FInfoViewDataSet || !FInfoClass)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    // A link to a lone focused record goes straight onto the row object, without saving the row
    // first.
    if (ALink && SelectedFocusedRecordOnly()) {
        // The row stays in edit mode; leaving it or saving the page posts it.
        if (TInfoObject *focused = FocusedInfoObject())
            focused->InsertLinkToFile();
        return;
    }
    SaveCurrentRow();
    // Other cases work on a copy of the first selected record, read afresh after the row is saved.
    std::unique_ptr<TInfoObject> record = CreateSelectedInfoObject();
    if (!record)
        return;
    const bool modified = ALink ? record->InsertLinkToFile() : record->InsertAttachFile();
    // Nothing is saved when the insert reports no change.
    if (!modified)
        return;
    TInfoViewBatch batch(FInfoViewDataSet.get(), true);
    // Declared after the batch, so the grid's signals come back before the position and controls
    // do.
    const QSignalBlocker blocker(CurrGridView());
    record->Save();
}

// --- a file imported as a new record ---------------------------------------------------

QFont TInfoViewBaseForm::GetDefaultImportFont()
{
    return TkwMenuFont::Font();
}

void TInfoViewBaseForm::DoImportFromFile()
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    if (!editors || !FInfoClass)
        return;
    std::unique_ptr<TkwOpenDialog> dialog =
        TDialogFactory::CreateOpenRichViewSupportedFileDialog(window(), QString());
    // A cancelled dialog ends the command.
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    // The dialog is freed before the wait so it is gone while the file is awaited.
    dialog.reset();
    // A file that cannot be read ends the command without opening an editor.
    if (!TFileUtils::WaitForReadFile(fileName))
        return;
    FToBeImportedFile = fileName;
    const QString commentField = FInfoClass->GetCommentFieldName();
    const QFont font = GetDefaultImportFont();
    QWidget *editor =
        editors->ExecuteForNew(nullptr, *FInfoClass, FFolderID, [fileName, commentField, font](TInfoObject *ANew) {
            ANew->EnsureEditMode();
            TDataSet *dataSet = ANew->DataHolder() ? ANew->DataHolder()->DataSet() : nullptr;
            if (!dataSet)
                return;
            // The font passed is the lambda's own captured copy, taken from GetDefaultImportFont
            // when the command began.
            TRichViewUtils::ImportFromFile(fileName, dataSet, &font, commentField + QLatin1String("PlainText"),
                                           commentField + QLatin1String("Brief"), commentField);
        });
    // Closing the editor asks to save the imported record.
    if (editor)
        editors->SetEditorModified(editor);
}

// --- comments exported to files --------------------------------------------------------

QString TInfoViewBaseForm::GetExportFileName(TInfoObject *AInfoObject)
{
    // Records that track no modifications, or have a null creation time, get no date part.
    const auto *tracked = dynamic_cast<TVxModificationTrackObjectBase *>(AInfoObject);
    const TDateTime created = tracked ? tracked->CreationTime() : NullDateTime;
    const QString date = created == NullDateTime ? QString() : FormatDateTime(QStringLiteral("yymmdd"), created);
    // The class name loses its first character, and six digits of year, month and day follow:
    // TNote with no creation time gives Note.
    return AInfoObject->InfoClassType().ClassName().mid(1) + date;
}

void TInfoViewBaseForm::DoExportToFile()
{
    if (!FInfoViewDataSet || !FInfoClass)
        return;
    TVxRSStore *texts = TVxRSStore::Sole();
    const QString commentField = FInfoClass->GetCommentFieldName();
    // With exactly one record the user picks the file; with several the user picks a folder and
    // every name is made.
    if (GetSelectedRecordCount() == 1) {
        std::unique_ptr<TInfoObject> owned;
        TInfoObject *record = nullptr;
        // The focused row is exported from its own data holder without saving first; only the
        // fresh-copy path saves the row.
        if (SelectedFocusedRecordOnly()) {
            record = FocusedInfoObject();
        } else {
            SaveCurrentRow();
            owned = CreateSelectedInfoObject();
            record = owned.get();
        }
        if (!record || !record->DataHolder())
            return;
        std::unique_ptr<TkwSaveDialog> dialog =
            TDialogFactory::CreateSaveRichViewSupportedFileDialog(window(), QString());
        if (!dialog->Execute())
            return;
        const QString fileName = dialog->FileName();
        dialog.reset();
        if (TRichViewUtils::ExportToFile(record->DataHolder()->DataSet(), commentField, fileName))
            TMsgBoxUtils::ShowInfo(Format(texts->ExportToFileSuccessPromptFmt(), {fileName}), this);
        else
            TMsgBoxUtils::ShowWarning(Format(texts->ExportToFileFailPrompt(), {fileName}), this);
        return;
    }

    SaveCurrentRow();
    const QList<int> ids = GetSelectedRecordIDs();
    QString folder = TAppInfo::DefaultExportPath();
    // A default export path that is not an existing folder is cleared, so the folder dialog starts
    // from an empty path.
    if (!QFileInfo(folder).isDir())
        folder.clear();
    if (!KwSelectDirectory(QApplication::activeWindow(), QString(), QString(), folder))
        return;
    // Made absolute and given a trailing slash, so the file name can be appended directly.
    const QString prefix = QDir(folder).absolutePath() + QLatin1Char('/');
    int written = 0;
    QStringList failures;
    {
        TInfoViewBatch batch(FInfoViewDataSet.get(), true);
        for (int id : ids) {
            if (!FInfoViewDataSet->LocateKey(id))
                continue;
            TInfoObject *record = FInfoViewDataSet->InfoObject();
            if (!record)
                continue;
            // The name repeats for records of one class made the same day, so it goes through
            // GetUniqueFileName.
            const QString fileName =
                TFileUtils::GetUniqueFileName(prefix + GetExportFileName(record) + QLatin1String(".rtf"));
            // Each record is exported from the list's data set at the located row, not from a
            // separate copy.
            if (TRichViewUtils::ExportToFile(FInfoViewDataSet->DataSet(), commentField, fileName))
                ++written;
            else
                failures.append(Format(texts->ExportToFileFailPrompt(), {fileName}));
        }
    }
    // How many files were written, and each file that was not.
    if (written > 0 || failures.isEmpty())
        TMsgBoxUtils::ShowInfo(Format(texts->ExportSuccessPromptFmt(), {written}), this);
    // With 3 written and 1 failed both boxes show; with 0 written and 2 failed only this warning
    // shows; with no record located only the count of 0 shows.
    if (!failures.isEmpty())
        TMsgBoxUtils::ShowWarning(failures.join(QLatin1Char('\n')), this);
}

// --- privacy and the modifying user -------------------------------------------------

void TInfoViewBaseForm::SetInfoAccess(int AAccess)
{
    // Any non-zero access makes the record private; zero makes it public.
    SetInfoFieldValue(QStringLiteral("C_Private"), Variant(AAccess != 0));
}

void TInfoViewBaseForm::SetInfoModifier(int AUserID)
{
    SetInfoFieldValue(QStringLiteral("C_Modifier"), Variant(AUserID));
}

void TInfoViewBaseForm::SetInfoFieldValue(const QString &AFieldName, const Variant &AValue)
{
    if (!FInfoViewDataSet || !HasSelectedRecord())
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    // A lone record is skipped when the value is unchanged or the user may not edit it.
    if (SelectedFocusedRecordOnly()) {
        TActualFocusedInfoObject record(GetActualFocusedInfoObject(), FocusedInfoObject());
        if (!record.Get() || !InfoViewFieldDiffers(record.Get(), AFieldName, AValue)
            || !TUserRights::CanEditInfoObject(record.Get(), true))
            return;
        // The list's row object is changed through the data set's Edit and Post so the row shows
        // the value; a copy is saved directly.
        if (record.OnListRow()) {
            FInfoViewDataSet->Edit();
            InfoViewSetField(record.Get(), AFieldName, AValue);
            FInfoViewDataSet->Post();
        } else {
            InfoViewSetField(record.Get(), AFieldName, AValue);
            record.Get()->Save();
        }
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    TUIUtils::DoBusy(true);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    for (int id : ids) {
        // Each record is read afresh by ID rather than located in the list, so the current row
        // does not move. Unchanged records and records the user may not edit are skipped without a
        // message.
        std::unique_ptr<TInfoObject> record = InfoViewReadInfoObject(*FInfoClass, id);
        if (!record || !InfoViewFieldDiffers(record.get(), AFieldName, AValue)
            || !TUserRights::CanEditInfoObject(record.get(), true))
            continue;
        InfoViewSetField(record.get(), AFieldName, AValue);
        record->Save();
    }
}

bool TInfoViewBaseForm::CurrInfoIsPrivate()
{
    const QList<int> ids = GetSelectedRecordIDs();
    if (!FInfoClass || ids.isEmpty())
        return false;
    // The stored value is read from the table by the first selected ID, so an unsaved edit in the
    // row does not count; a null value means not private.
    const Variant value = TVxDataGateway::GetFieldValue(FInfoClass->GetTableName(), FInfoClass->GetKeyFieldName(),
                                                        ids.first(), QStringLiteral("C_Private"));
    return !value.isNull() && value.toBool();
}

bool TInfoViewBaseForm::ModifierOfCurrInfoIs(int AUserID)
{
    const QList<int> ids = GetSelectedRecordIDs();
    if (!FInfoClass || ids.isEmpty())
        return false;
    const Variant value = TVxDataGateway::GetFieldValue(FInfoClass->GetTableName(), FInfoClass->GetKeyFieldName(),
                                                        ids.first(), QStringLiteral("C_Modifier"));
    // A null or non-numeric stored value never matches any user ID.
    bool number = false;
    const int userID = value.toInt(&number);
    return !value.isNull() && number && userID == AUserID;
}

// --- edit commands -----------------------------------------------------------------

void TInfoViewBaseForm::GetEditState(bool &ACut, bool &ACopy, bool &APaste, bool &ADelete, bool &ASelectAll)
{
    // Without a list data set the base page's edit state applies.
    if (!FInfoViewDataSet) {
        TWorkPageBaseForm::GetEditState(ACut, ACopy, APaste, ADelete, ASelectAll);
        return;
    }
    const bool selected = HasSelectedRecord();
    const bool notBin = !FShowDeletedInfos;
    // In the recycle bin cut, copy and paste are off, while delete stays available for a selected
    // record.
    ACut = notBin && selected;
    ACopy = notBin && selected;
    // The clipboard can be null here, which turns paste off.
    TDomainClipboard *clipboard = TDomainClipboard::Sole(false);
    APaste = notBin && clipboard && clipboard->CanPaste(*FInfoClass);
    ADelete = selected;
    // Select all needs multi-select on the shown tree or grid and at least one row in it.
    if (TreeListShown()) {
        ASelectAll = FTreeList->MultiSelect() && FTreeList->AbsoluteCount() > 0;
        return;
    }
    TcxCustomGridTableView *view = CurrGridView();
    ASelectAll = view->MultiSelect() && view->RecordCount() > 0;
}

void TInfoViewBaseForm::DoCopy()
{
    if (!FInfoViewDataSet)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    // A lone focused record is copied from the row object; several are copied by class and IDs.
    if (SelectedFocusedRecordOnly()) {
        if (TInfoObject *focused = FocusedInfoObject())
            TDomainClipboard::Sole()->Copy(*focused);
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    TUIUtils::DoBusy(true);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    TDomainClipboard::Sole()->Copy(*FInfoClass, ids);
}

void TInfoViewBaseForm::DoCut()
{
    if (!FInfoViewDataSet)
        return;
    CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    if (SelectedFocusedRecordOnly()) {
        // The record to cut comes from the controller's removal query, and the user confirms by
        // its display name.
        TInfoObject *focused = FInfoViewController->FocusedInfoObjectToRemove();
        if (focused && TVxOpPrompts::ConfirmCutRecord(focused->GetDisplayName(), this))
            TDomainClipboard::Sole()->Cut(*focused);
        return;
    }
    const QList<int> ids = GetSelectedRecordIDs();
    // Nothing is cut when the selection is empty, an open editor of a selected record refuses to
    // close, or the user declines.
    if (ids.isEmpty() || !FInfoViewController->CloseEditorsQuery(ids) || !TVxOpPrompts::ConfirmCutRecords(this))
        return;
    TUIUtils::DoBusy(true);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    TDomainClipboard::Sole()->Cut(*FInfoClass, ids);
}

void TInfoViewBaseForm::DoPaste()
{
    if (!FInfoViewDataSet)
        return;
    SaveCurrentRow();
    TUIUtils::DoBusy(true);
    TPasteInfoObjectMgr *pasteMgr = TPasteInfoObjectMgr::Sole();
    // Pasted records get the page's folder by default through BeforePaste. The guard resets it to
    // NullID and clears the busy cursor even when the paste fails.
    pasteMgr->SetDefaultFolderID(FFolderID);
    const auto done = qScopeGuard([pasteMgr] {
        pasteMgr->SetDefaultFolderID(NullID);
        TUIUtils::DoBusy(false);
    });
    TDomainClipboard::Sole()->Paste(*FInfoClass, TBeforePasteDomainObjectProc(pasteMgr, &TPasteInfoObjectMgr::BeforePaste));
}

void TInfoViewBaseForm::DoDelete()
{
    // Delete goes through DeleteInfo, which holds the page's own delete rules.
    DeleteInfo();
}

void TInfoViewBaseForm::DoSelectAll()
{
    // Select all acts on the tree when it is shown, otherwise on the current grid view.
    if (TreeListShown()) {
        FTreeList->selectAll();
        return;
    }
    CurrGridView()->SelectAll();
}
