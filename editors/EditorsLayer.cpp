/*
 * Adapts the static entry points of the editor forms and dialogs to the shell's service interfaces
 * and publishes them. One TEditorsLayerServices bundle holds an adapter of each kind plus the
 * pre-creation of the hidden contact editor; it is made on the first RegisterEditorsLayer call and
 * kept afterwards. The registry itself comes from TEditInfoFormRegistry::Sole.
 * RegisterEditorsLayer publishes the services, then registers the comment frames, editor forms and
 * other record views. UnregisterEditorsLayer stops pending pre-creation, frees the desktop note
 * manager, withdraws every service, frees the registry and unregisters the same classes.
 */
#include "editors/EditorsLayer.h"

#include "editors/EditContactForm.h"
#include "editors/EditFolderForm.h"
#include "editors/diary/EditDiaryForm.h"
#include "editors/diary/EditDiaryFrame.h"
#include "editors/other/EditEmailAccountForm.h"
#include "editors/other/EditFTPAccountForm.h"
#include "editors/other/EditFavoriteURLForm.h"
#include "editors/other/EditNoteForm.h"
#include "editors/other/EditPasswordForm.h"
#include "editors/other/EditSoftRegCodeForm.h"
#include "editors/other/EditStickyNoteForm.h"
#include "editors/passwordgen/KwPasswordGeneratorForm.h"
#include "editors/stickynotes/DesktopStickyNoteManager.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditInfoFormsCreatorThread.h"
#include "editors/InfoMemoCommentFrame.h"
#include "editors/InfoRichViewEditCommentFrame.h"
#include "editors/otherlists/OtherRecordViews.h"
#include "editors/QueryDeleteFolderForm.h"
#include "editors/SelectContactsForm.h"
#include "records/contacts/Contact.h"
#include "shell/RecordEditingServices.h"
#include "shell/FolderDialogs.h"
#include "shell/Service.h"

#include <memory>

namespace {

// Opening editors by record class for the main window and the list pages.
class TEditInfoBaseFormService : public IEditInfoBaseForm
{
public:
    QWidget *ExecuteForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AFolderID,
                           const TInitNewInfoObjectProc &AInitNewInfoObjectProc) override
    {
        return TEditInfoBaseForm::ExecuteForNew(AOwner, AInfoClass, AFolderID, AInitNewInfoObjectProc);
    }
    void ExecuteForEdit(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AInfoID, int AFolderID) override
    {
        TEditInfoBaseForm::ExecuteForEdit(AOwner, AInfoClass, AInfoID, AFolderID);
    }
    void SetEditorModified(QWidget *AEditor) override
    {
        // A widget that is not a record editor, or an editor without a record object, is left
        // unchanged.
        auto *editor = qobject_cast<TEditInfoBaseForm *>(AEditor);
        if (editor && editor->InfoObject())
            editor->InfoObject()->SetModified(true);
    }
};

// The related-contacts dialog for the list pages.
class TSelectContactsFormService : public ISelectContactsForm
{
public:
    bool Execute(TInfoObject *AInfoObject, QWidget *AOwner) override
    {
        return TSelectContactsForm::Execute(AInfoObject, AOwner);
    }
    // This overload works on records given by class and ID list instead of on a loaded object.
    bool Execute(const TInfoObjectClass &AInfoClass, const QList<int> &ARecordIDs, QWidget *AOwner) override
    {
        return TSelectContactsForm::Execute(AInfoClass, ARecordIDs, AOwner);
    }
};

// The folder dialogs for the navigator panes' folder trees.
class TFolderDialogsService : public IFolderDialogs
{
public:
    bool EditFolder(int AFolderID, QWidget *AOwner) override { return TEditFolderForm::Execute(AFolderID, AOwner); }
    bool QueryDeleteFolder(int AInfoTypeID, int AFolderID, QWidget *AOwner) override
    {
        return TQueryDeleteFolderForm::Execute(AInfoTypeID, AFolderID, AOwner);
    }
};

// The Tools command's password generator: it hands its options back
// whenever it closes.
class TkwPasswordGeneratorFormService : public IkwPasswordGeneratorForm
{
public:
    bool Execute(TkwPasswordGeneratorOptions &AOptions) override
    {
        // The dialog gets no owner and its result is not passed on: the caller always sees true
        // and reads the options back from AOptions.
        TkwPasswordGeneratorForm::Execute(AOptions, nullptr);
        return true;
    }
};

// The desktop-note windows' manager, made by the program when it starts.
class TDesktopStickyNotesService : public IDesktopStickyNotes
{
public:
    void CreateManager() override
    {
        // A second call keeps the existing manager.
        if (!FManager)
            FManager = std::make_unique<TDesktopStickyNoteManager>();
    }
    void FreeManager() override { FManager.reset(); }

private:
    std::unique_ptr<TDesktopStickyNoteManager> FManager;
};

TEditInfoBaseForm *CreateHiddenContactEditor(QWidget *AOwner)
{
    const auto &contactClass = static_cast<const TInfoObjectClass &>(TContact::ClassType());
    // Without a registered contact editor class nothing is made, and the queued pre-creation then
    // has nothing to release.
    if (!TEditInfoBaseForm::FindEditInfoFormClass(contactClass))
        return nullptr;
    // Made for a new record, with the NullID folder and no init procedure.
    return TEditInfoBaseForm::CreateForNew(AOwner, contactClass, NullID, nullptr);
}

struct TEditorsLayerServices
{
    TEditInfoBaseFormService Opener;
    TSelectContactsFormService Contacts;
    TFolderDialogsService FolderDialogs;
    TkwPasswordGeneratorFormService PasswordGenerator;
    TDesktopStickyNotesService DesktopStickyNotes;
    // Its creator callback is CreateHiddenContactEditor, which the queued work calls with the main
    // form as owner.
    TEditInfoFormsCreatorThread Creator{&CreateHiddenContactEditor};
};

std::unique_ptr<TEditorsLayerServices> &EditorsLayerServices()
{
    // Owns the bundle for the rest of the program; the published services are pointers into it.
    static std::unique_ptr<TEditorsLayerServices> services;
    return services;
}

} // namespace

void RegisterEditorsLayer()
{
    auto &services = EditorsLayerServices();
    // Made only once, so pointers already given to TService stay valid across repeated calls.
    if (!services)
        services = std::make_unique<TEditorsLayerServices>();
    TService<IEditInfoBaseForm>::Register(&services->Opener);
    TService<IEditInfoFormsCreatorThread>::Register(&services->Creator);
    TService<IFolderDialogs>::Register(&services->FolderDialogs);
    // Sole() makes the registry if it does not exist yet.
    TService<IEditInfoFormRegistry>::Register(TEditInfoFormRegistry::Sole());
    TService<ISelectContactsForm>::Register(&services->Contacts);
    TService<IkwPasswordGeneratorForm>::Register(&services->PasswordGenerator);
    TService<IDesktopStickyNotes>::Register(&services->DesktopStickyNotes);
    // Comment frame classes register under the names that list pages ask for.
    TInfoRichViewEditCommentFrame::RegisterClass();
    TInfoMemoCommentFrame::RegisterClass();
    TEditContactForm::Register();
    TEditDiaryFrame::RegisterClass();
    TEditDiaryForm::Register();
    TEditNoteForm::Register();
    TEditPasswordForm::Register();
    TEditSoftRegCodeForm::Register();
    TEditEmailAccountForm::Register();
    TEditFTPAccountForm::Register();
    TEditFavoriteURLForm::Register();
    TEditStickyNoteForm::Register();
    RegisterOtherRecordViews();
}

void UnregisterEditorsLayer()
{
    auto &services = EditorsLayerServices();
    if (services) {
        // Terminate comes first, so a pre-creation still queued does nothing when it runs.
        services->Creator.Terminate();
        services->DesktopStickyNotes.FreeManager();
    }
    // Publishing nullptr withdraws each service; the bundle itself stays allocated.
    TService<IEditInfoBaseForm>::Register(nullptr);
    TService<IEditInfoFormsCreatorThread>::Register(nullptr);
    TService<IFolderDialogs>::Register(nullptr);
    TService<IEditInfoFormRegistry>::Register(nullptr);
    TService<ISelectContactsForm>::Register(nullptr);
    TService<IkwPasswordGeneratorForm>::Register(nullptr);
    TService<IDesktopStickyNotes>::Register(nullptr);
    // Freed only after its service was withdrawn, so TService never points at a freed registry.
    TEditInfoFormRegistry::FreeSole();
    TInfoRichViewEditCommentFrame::UnRegisterClass();
    TInfoMemoCommentFrame::UnRegisterClass();
    TEditContactForm::UnRegister();
    TEditDiaryFrame::UnRegisterClass();
    TEditDiaryForm::UnRegister();
    TEditNoteForm::UnRegister();
    TEditPasswordForm::UnRegister();
    TEditSoftRegCodeForm::UnRegister();
    TEditEmailAccountForm::UnRegister();
    TEditFTPAccountForm::UnRegister();
    TEditFavoriteURLForm::UnRegister();
    TEditStickyNoteForm::UnRegister();
    UnregisterOtherRecordViews();
}
