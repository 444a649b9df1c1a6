// Loading a record into the record editor: the record object, its binding
// to the controls, the all-fields page and the user's rights.
#include "editors/EditInfoBaseForm.h"

#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/EditInfoBaseFormPrivate.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "platform/graphics/Font.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectLists.h"
#include "records/types/InfoTypeMgr.h"
#include "records/users/UserRights.h"
#include "ui/dataedit/EditInfoAllFieldsFrame.h"
#include "ui/folders/FolderUtils.h"
#include "ui/richedit/KwDBRichViewEdit.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

using EditInfoBaseFormPrivate::EditorNetworkMode;
using EditInfoBaseFormPrivate::ResolveEditorFolderID;
// Suspends the data-set controls and the field handlers of a record object
// while the editor changes it, and restores them also when loading raises.
struct TEditInfoBaseForm::TLoadGuard
{
    // A null object makes the guard do nothing. Release clears Object, so calling it more than
    // once restores only once, and the destructor restores the state even when loading throws.
    explicit TLoadGuard(TInfoObject *AObject)
        : Object(AObject)
    {
        if (!Object)
            return;
        if (TDataSet *dataSet = Object->DataHolder() ? Object->DataHolder()->DataSet() : nullptr)
            dataSet->DisableControls();
        // Controls are disabled before the field handlers; Release re-enables them in the reverse
        // order.
        Object->DisableFieldOnChange();
    }
    ~TLoadGuard() { Release(); }
    void Release()
    {
        if (!Object)
            return;
        Object->EnableFieldOnChange();
        if (TDataSet *dataSet = Object->DataHolder() ? Object->DataHolder()->DataSet() : nullptr)
            dataSet->EnableControls();
        Object = nullptr;
    }
    TInfoObject *Object;
};

// --- loading --------------------------------------------------------------------

void TEditInfoBaseForm::NewInfo(int AFolderID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                const QVariant &AExtData)
{
    // A null record ID asks LoadInfo to create a new record in the given folder.
    LoadInfo(AFolderID, NullID, AInitNewInfoObjectProc, AExtData);
}

void TEditInfoBaseForm::EditInfo(int AInfoID, const QVariant &AExtData)
{
    // A null folder ID makes ResolveEditorFolderID fall back to the type's default folder.
    LoadInfo(NullID, AInfoID, nullptr, AExtData);
}

void TEditInfoBaseForm::LoadInfo(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                 const QVariant &AExtData)
{
    const TInfoObjectClass &infoClass = GetInfoClass();
    FFolderID = ResolveEditorFolderID(infoClass, AFolderID);
    FExtData = AExtData;

    const bool networkMode = EditorNetworkMode();
    std::unique_ptr<TDomainObject> created = infoClass.Create(AInfoID, !networkMode);
    // Ownership is released only after the cast succeeds, so if the object is the wrong type,
    // created still deletes it when the exception is thrown.
    auto *newObject = dynamic_cast<TInfoObject *>(created.get());
    if (!newObject)
        throw Exception(QStringLiteral("The record class %1 makes no record").arg(infoClass.ClassName()));
    created.release();
    // The previous record is kept alive until the end, so the new record can copy settings from it
    // and the data source can move over before it goes.
    std::unique_ptr<TInfoObject> previous = std::move(FInfoObject);
    FInfoObject.reset(newObject);

    // The guards are destroyed in reverse order, so the new record's guard is released before the
    // previous record's.
    TLoadGuard previousGuard(previous.get());
    TLoadGuard newGuard(newObject);
    DisableOnChangedEvents();
    try {
        const bool isNew = newObject->IsNew();
        if (isNew) {
            TInfoFolders &folders = newObject->Folders();
            folders.Clear();
            // A default folder is added with its type's default folder name and the default flag;
            // any other folder is added by ID only.
            if (TFolderUtils::IsDefaultFolder(infoClass.InfoTypeID(), FFolderID))
                folders.Add(FFolderID, TInfoTypeMgr::GetDefaultFolderName(infoClass), true);
            else
                folders.Add(FFolderID);
            // Settings carry over from the record shown before, as with Save and New. In network
            // mode, that means privacy and modifier. For tree-view classes, it means the parent
            // and a copy of the old folder list, which replaces the folder set just above.
            if (previous) {
                if (networkMode) {
                    newObject->SetIsPrivate(previous->IsPrivate());
                    newObject->SetModifier(previous->Modifier());
                }
                if (infoClass.CanShowAsTreeView()) {
                    newObject->SetParentID(previous->ParentID());
                    folders.Clear();
                    const TInfoFolders &oldFolders = previous->Folders();
                    for (int i = 0; i < oldFolders.Count(); ++i) {
                        const TInfoFolder *folder = oldFolders.GetInfoFolder(i);
                        folders.Add(folder->ID(), folder->Name(), folder->IsDefault());
                    }
                }
            }
            // The caller's initialiser runs after the defaults, so it can override them.
            if (AInitNewInfoObjectProc)
                AInitNewInfoObjectProc(newObject);
        }
        const QString nameField = newObject->GetNameFieldName();
        if (!nameField.isEmpty())
            newObject->RegisterFieldOnChange(nameField, TFieldOnChangeProc(this, &TEditInfoBaseForm::NameChanged));
        BindInfoObject(isNew);
        // The modified flag is cleared after binding and initialisation, so defaults do not count
        // as user changes and CanLeaveInfo does not ask on a fresh record.
        newObject->SetModified(false);
        ApplyUserRights();
    } catch (...) {
        EnableOnChangedEvents();
        previousGuard.Release();
        previous.reset();
        newGuard.Release();
        throw;
    }
    previousGuard.Release();
    // After a previous record, the data source is pointed at the new record's data set before the
    // old record is destroyed.
    if (previous)
        FDataSource->SetDataSet(FInfoObject->DataHolder() ? FInfoObject->DataHolder()->DataSet() : nullptr);
    previous.reset();
    newGuard.Release();
    EnableOnChangedEvents();
}

void TEditInfoBaseForm::NameChanged()
{
    UpdateCaption();
}

void TEditInfoBaseForm::BindInfoObject(bool ANew)
{
    FInfoObject->BindToDataSource(FDataSource.get());
    // Default comment font and paragraph attributes apply only to a new record.
    if (ANew) {
        ApplyDefaultCommentFont();
        ApplyDefaultParaAttributes();
    }
    RefreshAllFieldsFrame();
    if (TEditInfoAssociatedInfosFrame *frame = AssociatedInfosFrame()) {
        // The frame's folder button opens the same folder dialog as the Owning Groups command.
        frame->OnEditFolders = [this] { OpenFolders(); };
        frame->SetInfoObject(FInfoObject.get());
    }
    UpdateCaption();
    RefreshNavigationActions();
    // A new record cannot be copied yet; SaveStep turns Copy to Group on after the first save.
    Act("actEditCopyTo")->setEnabled(!IsNewInfo());
    // After the window shows.
    QTimer::singleShot(0, this, [this] {
        if (FInfoObject && isVisible())
            if (QWidget *control = GetFirstFocusControl())
                TUIUtils::Focus(control);
    });
}

void TEditInfoBaseForm::customEvent(QEvent *AEvent)
{
    TkwBaseMainForm::customEvent(AEvent);
}

// The frames and the data source are detached before the record is destroyed, so no widget keeps a
// pointer into it.
void TEditInfoBaseForm::ReleaseInfoObject()
{
    if (FEditInfoAllFieldsFrame)
        FEditInfoAllFieldsFrame->SetInfoObject(nullptr);
    if (TEditInfoAssociatedInfosFrame *frame = AssociatedInfosFrame())
        frame->SetInfoObject(nullptr);
    FDataSource->SetDataSet(nullptr);
    FInfoObject.reset();
}

void TEditInfoBaseForm::RefreshAllFieldsFrame()
{
    QWidget *page = GetAllFieldsPage();
    if (!page)
        return;
    // The all-fields frame is created on the first load and reused for later records.
    if (!FEditInfoAllFieldsFrame) {
        FEditInfoAllFieldsFrame = TEditInfoAllFieldsFrame::ShowEditInfoAllFieldsFrame(page, FInfoObject.get());
        // The frame comes hidden on the window: it fills the page.
        QLayout *layout = page->layout();
        // A page without a layout gets a margin-free vertical layout so the frame fills it.
        if (!layout) {
            layout = new QVBoxLayout(page);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        FEditInfoAllFieldsFrame->setParent(page);
        layout->addWidget(FEditInfoAllFieldsFrame);
        FEditInfoAllFieldsFrame->show();
    } else {
        FEditInfoAllFieldsFrame->SetInfoObject(FInfoObject.get());
    }
}

QWidget *TEditInfoBaseForm::GetFirstFocusControl() const
{
    return focusWidget();
}

QString TEditInfoBaseForm::GetInfoDisplayName() const
{
    return FInfoObject ? FInfoObject->GetDisplayName() : QString();
}

bool TEditInfoBaseForm::IsNewInfo() const
{
    return !FInfoObject || FInfoObject->IsNew();
}

bool TEditInfoBaseForm::IsModified()
{
    if (!FInfoObject)
        return false;
    // The focused control's pending value is committed first, so text typed but not yet posted
    // counts as a change.
    PostEditorValues();
    return FInfoObject->GetModified() || IsOwnDataModified();
}

void TEditInfoBaseForm::PostEditorValues()
{
    if (QWidget *control = focusWidget())
        TUIUtils::PostEditValue(control);
}

void TEditInfoBaseForm::CloseRichViewDialogs()
{
    for (TkwDBRichViewEdit *edit : GetRichViewEdits())
        edit->CloseDialogs();
}

void TEditInfoBaseForm::ApplyDefaultCommentFont()
{
    const QList<TkwDBRichViewEdit *> edits = GetRichViewEdits();
    if (edits.isEmpty())
        return;
    TFont font;
    TOptions::Sole()->GetDefaultCommentFont(font);
    for (TkwDBRichViewEdit *edit : edits)
        edit->SetDefaultFont(font.ToQFont(), font.ToQColor());
}

void TEditInfoBaseForm::ApplyDefaultParaAttributes()
{
    for (TkwDBRichViewEdit *edit : GetRichViewEdits())
        edit->SetDefaultParaAttributes();
}

void TEditInfoBaseForm::ApplyUserRights()
{
    // Copy to Group needs only the general right to edit data, while every other editing command
    // needs the right to edit this record. Delete is checked separately.
    const bool canEdit = FInfoObject && TUserRights::CanEditInfoObject(FInfoObject.get(), false);
    Act("actEditCopyTo")->setVisible(TUserRights::CanEditData());
    for (const char *name : {"actFileSaveAndClose", "actFileSaveAndNew", "actFileSave", "actEditFolder",
                             "actEditCategory", "actEditAttachFile", "actEditAddLinkToFile"})
        Act(name)->setVisible(canEdit);
    Act("actEditContact")->setVisible(canEdit && GetInfoClass().AllowSetContacts());
    Act("actFileDelete")->setVisible(FInfoObject && TUserRights::CanDeleteInfoObject(FInfoObject.get(), false));
    FPriorityMenu->menuAction()->setVisible(canEdit && GetInfoClass().AllowSetPriority());
    for (TkwDBRichViewEdit *edit : GetRichViewEdits())
        edit->SetReadOnly(!canEdit);
    if (TEditInfoAssociatedInfosFrame *frame = AssociatedInfosFrame())
        frame->SetReadOnly(!canEdit);
    // For a read-only record every field is made read-only. The data source is then detached and
    // attached again to the same data set, re-linking the bound controls after the change.
    if (FInfoObject && !canEdit && FInfoObject->DataHolder())
        if (TDataSet *dataSet = FInfoObject->DataHolder()->DataSet()) {
            TFields &fields = dataSet->Fields();
            for (int i = 0; i < fields.Count(); ++i)
                fields.Field(i)->SetReadOnly(true);
            FDataSource->SetDataSet(nullptr);
            FDataSource->SetDataSet(dataSet);
        }
}
