#pragma once

#include "foundation/i18n/AppLanguageChangedListener.h"
#include "foundation/data/DataEditor.h"
#include "persistence/mapping/DomainObserver.h"
#include "platform/core/NullValues.h"
#include "shell/RecordEditingServices.h"
#include "ui/forms/KwBaseMainForm.h"

#include <QtCore/QList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QMenu;
class QToolBar;
class TBarAction;
class TBarActionList;
class TDataSource;
class TEditInfoAllFieldsFrame;
class TEditInfoAssociatedInfosFrame;
class TEditInfoBaseForm;
class TInfoObject;
class TInfoObjectClass;
class TkwDBRichViewEdit;
class TOnChangedEventManager;
class TPriorityMenuManager;
class IInfoRecordNavigator;

// The class of an editor: the record class it edits and how one is made.
// The registration map holds one per record class.
struct TEditInfoBaseFormClass
{
    // The record class the editor class edits.
    std::function<const TInfoObjectClass &()> GetInfoClass;
    // A new editor of the class, built and translated, with no record yet.
    std::function<TEditInfoBaseForm *(QWidget *AOwner)> New;

    template <class T>
    static TEditInfoBaseFormClass Of()
    {
        return {[]() -> const TInfoObjectClass & { return T::InfoClass(); },
                [](QWidget *AOwner) -> TEditInfoBaseForm * { return CreateEditInfoForm<T>(AOwner); }};
    }

private:
    template <class T>
    static TEditInfoBaseForm *CreateEditInfoForm(QWidget *AOwner);
};

// The base of every record editor window: one top-level window edits one
// record of one record class. It owns the record object, binds it to its
// controls through dsInfo, checks and saves it, asks before unsaved changes
// are lost, deletes it, moves through the main window's current record
// list, follows other writers' changes to the same record and applies the
// user's rights. A closed editor is hidden into the pool (no record) while
// the pool has room for its class, and the registry
// (TEditInfoFormRegistry) hands it the next record of its type.
//
// Callers never name an editor class: they open a record class through
// ExecuteForNew / ExecuteForEdit, and each record type registers its
// editor class with RegisterEditInfoForm while the program starts.
//
// A subclass declares Q_OBJECT, builds its controls in its constructor
// (binding data-aware controls to dsInfo()), and gives the class-level
// function `static const TInfoObjectClass &InfoClass()` besides the virtual
// GetInfoClass.
class TEditInfoBaseForm : public TkwBaseMainForm,
                          public IDataEditor,
                          public IDomainObserver,
                          public IAppLanguageChangedListener
{
    Q_OBJECT

public:
    ~TEditInfoBaseForm() override;

    // --- opening by record class ---------------------------------------
    // The editor for a new record of AInfoClass filed in AFolderID (the null
    // ID: the type's default folder); nullptr when the user may not edit
    // data or the class has no editor.
    static TEditInfoBaseForm *ExecuteForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AFolderID,
                                            const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                            const QVariant &AExtData = QVariant());
    // The editor of the stored record AInfoID (AFolderID: the folder of the
    // list it was opened from); nullptr when the class has no editor.
    static TEditInfoBaseForm *ExecuteForEdit(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AInfoID,
                                             int AFolderID, const QVariant &AExtData = QVariant());
    // Registers an editor class under the class name of its record class; a
    // later registration for the same name replaces the earlier one.
    static void RegisterEditInfoForm(const TEditInfoBaseFormClass &AFormClass);
    template <class T>
    static void RegisterEditInfoForm()
    {
        RegisterEditInfoForm(TEditInfoBaseFormClass::Of<T>());
    }
    // Withdraws the registration of a record class (tests, shut-down).
    static void UnRegisterEditInfoForm(const TInfoObjectClass &AInfoClass);
    // The registered class; nullptr when none.
    static const TEditInfoBaseFormClass *FindEditInfoFormClass(const TInfoObjectClass &AInfoClass);

    // --- constructors ---------------------------------------------------
    // A registered editor made for a new or a stored record; nullptr when
    // the class has no editor. Loading failures free the editor and pass on.
    static TEditInfoBaseForm *CreateForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AFolderID,
                                           const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                           const QVariant &AExtData = QVariant());
    static TEditInfoBaseForm *CreateForEdit(QWidget *AOwner, const TInfoObjectClass &AInfoClass, int AInfoID,
                                            const QVariant &AExtData = QVariant());

    // --- properties -----------------------------------------------------
    int InfoID() const;
    QVariant ExtData() const { return FExtData; }
    TInfoObject *InfoObject() const { return FInfoObject.get(); }
    int FolderID() const { return FFolderID; }
    // No record: the editor sits in the pool.
    bool Hided() const { return !FInfoObject; }
    bool ToBeClosed() const { return FToBeClosed; }
    TDataSource *dsInfo() const { return FDataSource.get(); }
    TBarActionList *alMain() const { return FActions; }

    // --- used by the registry and the subclasses ------------------------
    void NewInfo(int AFolderID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                 const QVariant &AExtData = QVariant());
    void EditInfo(int AInfoID, const QVariant &AExtData = QVariant());
    // The check step of a save: raises (EAbort after a failed record check,
    // which has shown its message) when the record may not be saved.
    void CheckData();
    void UpdateCaption();
    void DisableOnChangedEvents();
    void EnableOnChangedEvents();
    // Whether the editor may leave its record, asking about unsaved changes.
    bool CanLeaveInfo();
    // The close query of the window (also asked by the registry).
    bool FormCloseQuery();
    // The program ends with nobody to answer (a termination signal): the
    // record's changes are saved when they pass the record check and dropped
    // when they do not, without asking; the log says which. False when
    // changes were dropped.
    bool SaveUnattended();

    // --- virtual operations ---------------------------------------------
    virtual const TInfoObjectClass &GetInfoClass() const = 0;
    virtual void RefreshCaptionAndActions();
    virtual void CloseRichViewDialogs();
    virtual QList<TkwDBRichViewEdit *> GetRichViewEdits() const { return {}; }
    virtual int GetMaxFormCountInPool() const { return 1; }
    virtual void ConfigActions();
    virtual void RegisterCtrlsToOnChangedEventManager(TOnChangedEventManager &AManager) { (void)AManager; }
    virtual QWidget *GetAllFieldsPage() const { return nullptr; }
    virtual void ReleaseInfoObject();
    virtual void SaveInfo();
    virtual void RefreshAllFieldsFrame();
    virtual void DoAfterCheckData() {}
    virtual void DoAfterSaveInfo() {}
    virtual void DoAfterSaveData() {}
    virtual void DeleteInfo();
    // Whether DeleteInfo deletes the record itself (an occurrence's editor
    // deletes only that occurrence).
    virtual bool DeleteTakesTheRecord() const { return true; }
    virtual void PostEditorValues();
    virtual void DoAfterInfoObjectRefreshed() {}
    // The folders-and-contacts frame reads its lists again (the registry's Refresh).
    virtual void RefreshAssociatedInfos();
    // The editor's folders-and-contacts frame ("fraContactsCategories"), when
    // it places one; the base shows the edited record in it.
    TEditInfoAssociatedInfosFrame *AssociatedInfosFrame() const;
    virtual QWidget *GetFirstFocusControl() const;
    virtual QString GetInfoDisplayName() const;
    virtual bool IsNewInfo() const;
    virtual bool IsModified();
    virtual bool IsOwnDataModified() const { return false; }
    virtual void ApplyDefaultCommentFont();
    virtual void ApplyDefaultParaAttributes();
    virtual void ApplyUserRights();
    virtual void LoadInfo(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                          const QVariant &AExtData);

    // --- commands (also the handlers of the actions) --------------------
    // Check and save; false when the save was refused or failed.
    bool SaveInfoQuietly();
    void SaveAndClose();
    void SaveAndNew();
    void DeleteRecord();
    void GoToFirstRecord();
    void GoToPriorRecord();
    void GoToNextRecord();
    void GoToLastRecord();
    void RefreshNavigationActions();

    // --- interfaces -----------------------------------------------------
    TFindCtrlOptions GetFindCtrlOptions() override;
    QWidget *GetEditorControl() override { return this; }
    void InitCtrlFieldMap(TCtrlFieldMap &AMap) override { (void)AMap; }
    void GetDefaultTableName(QString &ATableName) override;
    void DomainInserted(TDomainObject *AObject) override { (void)AObject; }
    void DomainUpdated(TDomainObject *AObject) override;
    void DomainDeleted(TDomainObject *AObject) override;
    // After a language switch: the Importance items in the new language, the
    // caption and the actions.
    void AppLanguageChanged() override;
    void BeginLocalize() override;
    void EndLocalize() override;
    void DoMouseWheelRouted(QWidget *AControl) override;

    // The main window's record navigator; nullptr when it has none.
    static IInfoRecordNavigator *GetRecordNavigator();
    // A test may stand in for the main window's navigator (nullptr: none).
    static void SetRecordNavigatorOverride(IInfoRecordNavigator *ANavigator, bool AActive);

protected:
    explicit TEditInfoBaseForm(QWidget *AOwner);

    // Steps of construction that need the finished object: the change-event
    // manager, notifications, actions, the first record, the registry and
    // the navigator's listener.
    void InitializeEditor(int AFolderID, int AInfoID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                          const QVariant &AExtData);
    // Places the subclass's page area below the bars.
    void SetEditorWidget(QWidget *AWidget);
    // Centres the window on the main window's screen (the primary one
    // without a main window) at the size its content asks for, within
    // nine tenths of the screen's work area: where an editor opens until
    // bounds of its class are stored.
    void PlaceByContent();

    // Esc closes the editor through the Close command.
    void keyPressEvent(QKeyEvent *AEvent) override;
    // The one way an editor closes (the Close command, Esc, the window's
    // close button, the registry): FormCloseQuery asks about unsaved
    // changes (save, discard or stay), FormClose hides or frees it.
    void closeEvent(QCloseEvent *AEvent) override;
    void customEvent(QEvent *AEvent) override;
    // The toolbar's buttons came, went or took other texts (a subclass's
    // commands, another language): the window stays wide enough for it.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    // Shows the stored record AKey: in the window that edits it already
    // (this one closes), else in this one; the null ID closes this one.
    // The caller has asked about unsaved changes.
    void NavigateTo(int AKey);

    // The action of a name ("actFileSave").
    TBarAction *Act(const char *AName) const;
    QMenu *PriorityMenu() const { return FPriorityMenu; }

private:
    friend class TEditInfoFormRegistry;
    struct TLoadGuard;

    void CreateActions();
    void CreateBars();
    void ConnectActions();
    void BindInfoObject(bool ANew);
    void SaveStep();
    void CloseAfterRelease();
    void InfoRecordChanged(IInfoRecordNavigator *ASender);
    void CreatePriorityMenuManager();
    // The least width of the window: the whole toolbar without its overflow
    // button, within the work area of its screen.
    void FitToolBar();
    void OpenFolders();
    void OpenCategories();
    void OpenContacts();
    void CopyTo();
    void ShowOptions();
    void ShowHelp();
    void NameChanged();
    // Frees the editor without asking (the registry's CloseAll).
    void DetachCloseQuery() { FCloseQueryDetached = true; }
    // Hides or frees the closing editor (the window's close).
    void FormClose();

    std::unique_ptr<TOnChangedEventManager> FOnChangedEventManager;
    bool FToBeClosed = false;
    bool FCloseQueryDetached = false;
    bool FInitialized = false;
    bool FClosing = false;
    std::unique_ptr<TInfoObject> FInfoObject;
    int FFolderID = NullID;
    QVariant FExtData;
    TEditInfoAllFieldsFrame *FEditInfoAllFieldsFrame = nullptr;
    std::unique_ptr<TDataSource> FDataSource;
    TBarActionList *FActions = nullptr;
    QMenu *FPriorityMenu = nullptr;
    std::unique_ptr<TPriorityMenuManager> FPriorityMenuManager;
    QToolBar *FToolBar = nullptr;
    IInfoRecordNavigator *FNavigator = nullptr;
    // The record class as registered (the destructor cannot ask GetInfoClass).
    const TInfoObjectClass *FRegisteredInfoClass = nullptr;
};

template <class T>
TEditInfoBaseForm *TEditInfoBaseFormClass::CreateEditInfoForm(QWidget *AOwner)
{
    std::unique_ptr<T> form(new T(AOwner));
    form->AfterConstruction();
    return form.release();
}
