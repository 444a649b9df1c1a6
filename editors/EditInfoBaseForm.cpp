#include "editors/EditInfoBaseForm.h"

#include "datafile/RecordEditingServices.h"
#include "datafile/VxDBFileBase.h"
#include "editors/EditInfoAssociatedInfosFrame.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/SelectContactsForm.h"
#include "foundation/AppInfo.h"
#include "foundation/HelpUtils.h"
#include "foundation/KwDataChecker.h"
#include "foundation/MsgBoxUtils.h"
#include "foundation/Options.h"
#include "foundation/UIUtils.h"
#include "foundation/VxRSStore.h"
#include "persistence/DataSetUtils.h"
#include "platform/bars/BarAction.h"
#include "platform/bars/BarActionList.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Fields.h"
#include "platform/graphics/Font.h"
#include "records/Folder.h"
#include "records/InfoObject.h"
#include "records/InfoObjectLists.h"
#include "records/InfoTypeMgr.h"
#include "records/OtherUserDeletedRecordMgr.h"
#include "records/UserRights.h"
#include "records/VxOtherUserDeletedRecordMgr.h"
#include "persistence/DomainNotificationMgr.h"
#include "shell/InfoRecordNavigator.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/WorkPageShower.h"
#include "datafile/WorkPageKind.h"
#include "ui/EditInfoAllFieldsFrame.h"
#include "ui/FolderUtils.h"
#include "ui/KwDBRichViewEdit.h"
#include "ui/OnChangedEventManager.h"
#include "ui/priority/PriorityMenuManager.h"
#include "ui/SelectCategoriesForm.h"
#include "ui/SelectFolderForm.h"
#include "ui/SelectFoldersForm.h"

#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(lcEditInfoBaseForm, "qab.editors.editor")

// Editor classes by the class name of their record class (letter case counts).
QHash<QString, TEditInfoBaseFormClass> &EditInfoFormClasses()
{
    static QHash<QString, TEditInfoBaseFormClass> classes;
    return classes;
}

struct TRecordNavigatorOverride
{
    IInfoRecordNavigator *Navigator = nullptr;
    bool Active = false;
};

TRecordNavigatorOverride &RecordNavigatorOverride()
{
    static TRecordNavigatorOverride value;
    return value;
}

bool EditorNetworkMode()
{
    const TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    return file && file->NetworkMode();
}

// The folder a new record is filed in: AFolderID unless it is the null ID
// or another user deleted it meanwhile; then the type's default folder.
int ResolveEditorFolderID(const TInfoObjectClass &AInfoClass, int AFolderID)
{
    if (AFolderID == NullID
        || (EditorNetworkMode()
            && TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(TFolder::ClassType(), AFolderID, false)))
        return TInfoTypeMgr::Sole()->GetDefaultFolderID(AInfoClass.InfoTypeID());
    return AFolderID;
}

} // namespace

// Suspends the data-set controls and the field handlers of a record object
// while the editor changes it, and restores them also when loading raises.
struct TEditInfoBaseForm::TLoadGuard
{
    explicit TLoadGuard(TInfoObject *AObject)
        : Object(AObject)
    {
        if (!Object)
            return;
        if (TDataSet *dataSet = Object->DataHolder() ? Object->DataHolder()->DataSet() : nullptr)
            dataSet->DisableControls();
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

// --- opening by record class ----------------------------------------------------

TEditInfoBaseForm *TEditInfoBaseForm::ExecuteForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass,
                                                    int AFolderID,
                                                    const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                                    const QVariant &AExtData)
{
    if (!TUserRights::CanEditData())
        return nullptr;
    TEditInfoBaseForm *form = TEditInfoFormRegistry::Sole()->EditInfo(AInfoClass.InfoTypeID(), AFolderID, NullID,
                                                                      AExtData, AInitNewInfoObjectProc);
    if (form) {
        form->FFolderID = ResolveEditorFolderID(AInfoClass, AFolderID);
        TOptions::Sole()->LoadFormBoundsByOptions(form);
    } else {
        form = CreateForNew(AOwner, AInfoClass, AFolderID, AInitNewInfoObjectProc, AExtData);
    }
    if (form)
        TUIUtils::ShowForm(form);
    return form;
}

TEditInfoBaseForm *TEditInfoBaseForm::ExecuteForEdit(QWidget *AOwner, const TInfoObjectClass &AInfoClass,
                                                     int AInfoID, int AFolderID, const QVariant &AExtData)
{
    TEditInfoBaseForm *form =
        TEditInfoFormRegistry::Sole()->EditInfo(AInfoClass.InfoTypeID(), AFolderID, AInfoID, AExtData, nullptr);
    if (form) {
        form->FFolderID = ResolveEditorFolderID(AInfoClass, AFolderID);
        TOptions::Sole()->LoadFormBoundsByOptions(form);
    } else {
        form = CreateForEdit(AOwner, AInfoClass, AInfoID, AExtData);
        if (form)
            form->FFolderID = ResolveEditorFolderID(AInfoClass, AFolderID);
    }
    if (form)
        TUIUtils::ShowForm(form);
    return form;
}

void TEditInfoBaseForm::RegisterEditInfoForm(const TEditInfoBaseFormClass &AFormClass)
{
    EditInfoFormClasses().insert(AFormClass.GetInfoClass().ClassName(), AFormClass);
}

void TEditInfoBaseForm::UnRegisterEditInfoForm(const TInfoObjectClass &AInfoClass)
{
    EditInfoFormClasses().remove(AInfoClass.ClassName());
}

const TEditInfoBaseFormClass *TEditInfoBaseForm::FindEditInfoFormClass(const TInfoObjectClass &AInfoClass)
{
    const auto it = EditInfoFormClasses().constFind(AInfoClass.ClassName());
    return it == EditInfoFormClasses().constEnd() ? nullptr : &*it;
}

TEditInfoBaseForm *TEditInfoBaseForm::CreateForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass,
                                                   int AFolderID,
                                                   const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                                   const QVariant &AExtData)
{
    const TEditInfoBaseFormClass *formClass = FindEditInfoFormClass(AInfoClass);
    if (!formClass) {
        qWarning("No record editor is registered for %s; nothing opens", qPrintable(AInfoClass.ClassName()));
        return nullptr;
    }
    std::unique_ptr<TEditInfoBaseForm> form(formClass->New(AOwner));
    form->InitializeEditor(AFolderID, NullID, AInitNewInfoObjectProc, AExtData);
    return form.release();
}

TEditInfoBaseForm *TEditInfoBaseForm::CreateForEdit(QWidget *AOwner, const TInfoObjectClass &AInfoClass,
                                                    int AInfoID, const QVariant &AExtData)
{
    const TEditInfoBaseFormClass *formClass = FindEditInfoFormClass(AInfoClass);
    if (!formClass) {
        qWarning("No record editor is registered for %s; nothing opens", qPrintable(AInfoClass.ClassName()));
        return nullptr;
    }
    std::unique_ptr<TEditInfoBaseForm> form(formClass->New(AOwner));
    form->InitializeEditor(NullID, AInfoID, nullptr, AExtData);
    return form.release();
}

// --- construction ---------------------------------------------------------------

TEditInfoBaseForm::TEditInfoBaseForm(QWidget *AOwner)
    : TkwBaseMainForm(AOwner, Qt::Window)
    , FDataSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("EditInfoBaseForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    CreateActions();
    CreateBars();
    ConnectActions();
    // Wide enough for the whole toolbar.
    FitToolBar();
    FToolBar->installEventFilter(this);
}

TEditInfoBaseForm::~TEditInfoBaseForm()
{
    // The controls go first: data-aware ones unlink from dsInfo, which goes
    // with this object's members before the base class would free them.
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children)
        delete child;
    if (FInitialized) {
        TOptions::Sole()->SaveFormBoundsToOptions(this);
        if (TEditInfoFormRegistry *registry = TEditInfoFormRegistry::Sole(false))
            registry->UnRegister(this);
        if (FNavigator)
            FNavigator->RemoveInfoRecordOnChangedListener(
                TInfoRecordOnChangedEvent(this, &TEditInfoBaseForm::InfoRecordChanged));
        TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
        notifications.InsertNotification(this, *FRegisteredInfoClass, false);
        notifications.UpdateNotification(this, *FRegisteredInfoClass, false);
        notifications.DeleteNotification(this, *FRegisteredInfoClass, false);
    }
    FDataSource->SetDataSet(nullptr);
    FInfoObject.reset();
}

void TEditInfoBaseForm::InitializeEditor(int AFolderID, int AInfoID,
                                         const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                         const QVariant &AExtData)
{
    // Until bounds of the window are stored: centred on the main window's
    // screen at the size the content asks for.
    PlaceByContent();
    TOptions::Sole()->LoadFormBoundsByOptions(this);
    FOnChangedEventManager = std::make_unique<TOnChangedEventManager>();
    RegisterCtrlsToOnChangedEventManager(*FOnChangedEventManager);
    FRegisteredInfoClass = &GetInfoClass();
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    notifications.InsertNotification(this, GetInfoClass(), true);
    notifications.UpdateNotification(this, GetInfoClass(), true);
    notifications.DeleteNotification(this, GetInfoClass(), true);
    FInitialized = true;
    CreatePriorityMenuManager();
    ConfigActions();
    LoadInfo(AFolderID, AInfoID, AInitNewInfoObjectProc, AExtData);
    TEditInfoFormRegistry::Sole()->Register(this);
    FNavigator = GetRecordNavigator();
    if (FNavigator)
        FNavigator->AddInfoRecordOnChangedListener(
            TInfoRecordOnChangedEvent(this, &TEditInfoBaseForm::InfoRecordChanged));
    RefreshNavigationActions();
}

void TEditInfoBaseForm::PlaceByContent()
{
    QWidget *mainForm = TUIUtils::MainForm();
    QScreen *screen = mainForm && mainForm != this ? mainForm->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    ensurePolished();
    if (layout())
        layout()->activate();
    // Room for the whole content, never more than most of the screen.
    QSize wanted = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
    // A size the editor's class gave itself is the least it opens at.
    if (testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(this->size());
    const QSize size(qMin(wanted.width(), work.width() * 9 / 10), qMin(wanted.height(), work.height() * 9 / 10));
    QRect client(QPoint(), size);
    client.moveCenter(work.center());
    setGeometry(client);
}

void TEditInfoBaseForm::SetEditorWidget(QWidget *AWidget)
{
    setCentralWidget(AWidget);
}

// --- actions and bars -----------------------------------------------------------

void TEditInfoBaseForm::CreateActions()
{
    FActions = new TBarActionList(this, QStringLiteral("alMain"));
    struct TActionDef
    {
        const char *Name;
        const char *Caption;
        QKeySequence Shortcut;
    };
    const TActionDef defs[] = {
        {"actFileSaveAndClose", "&Save and Close", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"actFileSaveAndNew", "Save and &New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"actFileSave", "S&ave", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"actFileDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"actEditCopyTo", "&Copy to Group...", QKeySequence()},
        {"actFileClose", "&Close", QKeySequence()},
        {"actEditFolder", "&Owning Groups...", QKeySequence()},
        {"actEditCategory", "&Belong to Categories...", QKeySequence()},
        {"actEditContact", "&Related Contacts...", QKeySequence()},
        {"actViewFirstRecord", "&First", QKeySequence()},
        {"actViewPriorRecord", "&Previous", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {"actViewNextRecord", "&Next", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
        {"actViewLastRecord", "&Last", QKeySequence()},
        {"actEditAttachFile", "Add &Attachment...", QKeySequence()},
        {"actToolsOptions", "&Options...", QKeySequence()},
        {"actEditAddLinkToFile", "Add File &Link...", QKeySequence()},
        {"actHelpContents", "Help", QKeySequence(Qt::Key_F1)},
    };
    for (const TActionDef &def : defs) {
        auto *action = new TBarAction(FActions, QString::fromLatin1(def.Name));
        action->setText(QString::fromUtf8(def.Caption));
        if (!def.Shortcut.isEmpty())
            action->setShortcut(def.Shortcut);
        addAction(action);
    }
}

TBarAction *TEditInfoBaseForm::Act(const char *AName) const
{
    return FActions->ActionByName(QString::fromLatin1(AName));
}

void TEditInfoBaseForm::CreateBars()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("tbMainMenu"));
    auto addMenu = [this, bar](const char *AName, const char *ATitle, std::initializer_list<const char *> AItems) {
        QMenu *menu = bar->addMenu(QString::fromUtf8(ATitle));
        menu->setObjectName(QString::fromLatin1(AName));
        for (const char *item : AItems) {
            if (item[0] == '|')
                menu->addSeparator();
            else if (TBarAction *action = Act(item))
                menu->addAction(action);
        }
        return menu;
    };
    addMenu("siFile", "&File",
            {"actFileSaveAndClose", "actFileSaveAndNew", "|", "actFileSave", "actFileDelete", "|", "actFileClose"});
    QMenu *edit = addMenu("siEdit", "&Edit",
                          {"actEditAttachFile", "actEditAddLinkToFile", "|", "actEditContact", "actEditFolder",
                           "actEditCategory", "|", "actEditCopyTo", "|"});
    FPriorityMenu = edit->addMenu(QStringLiteral("&Importance"));
    FPriorityMenu->setObjectName(QStringLiteral("siEditPriority"));
    addMenu("siView", "&View", {"actViewFirstRecord", "actViewPriorRecord", "actViewNextRecord", "actViewLastRecord"});
    addMenu("siTools", "&Tools", {"actToolsOptions"});

    FToolBar = addToolBar(QStringLiteral("Toolbar"));
    FToolBar->setObjectName(QStringLiteral("tbMain"));
    FToolBar->setMovable(false);
    FToolBar->setFloatable(false);
    FToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const char *item : {"actFileSaveAndClose", "actFileSaveAndNew", "|", "actViewFirstRecord",
                             "actViewPriorRecord", "actViewNextRecord", "actViewLastRecord", "|",
                             "actEditAttachFile", "|", "actHelpContents", "|", "actFileClose"}) {
        if (item[0] == '|')
            FToolBar->addSeparator();
        else
            FToolBar->addAction(Act(item));
    }
}

void TEditInfoBaseForm::ConnectActions()
{
    auto on = [this](const char *AName, void (TEditInfoBaseForm::*AHandler)()) {
        connect(Act(AName), &QAction::triggered, this, [this, AHandler] { (this->*AHandler)(); });
    };
    on("actFileSaveAndClose", &TEditInfoBaseForm::SaveAndClose);
    on("actFileSaveAndNew", &TEditInfoBaseForm::SaveAndNew);
    on("actFileSave", &TEditInfoBaseForm::SaveInfo);
    on("actFileDelete", &TEditInfoBaseForm::DeleteRecord);
    on("actEditCopyTo", &TEditInfoBaseForm::CopyTo);
    connect(Act("actFileClose"), &QAction::triggered, this, [this] { close(); });
    on("actEditFolder", &TEditInfoBaseForm::OpenFolders);
    on("actEditCategory", &TEditInfoBaseForm::OpenCategories);
    on("actEditContact", &TEditInfoBaseForm::OpenContacts);
    on("actViewFirstRecord", &TEditInfoBaseForm::GoToFirstRecord);
    on("actViewPriorRecord", &TEditInfoBaseForm::GoToPriorRecord);
    on("actViewNextRecord", &TEditInfoBaseForm::GoToNextRecord);
    on("actViewLastRecord", &TEditInfoBaseForm::GoToLastRecord);
    connect(Act("actEditAttachFile"), &QAction::triggered, this, [this] {
        if (FInfoObject)
            FInfoObject->InsertAttachFile();
    });
    connect(Act("actEditAddLinkToFile"), &QAction::triggered, this, [this] {
        if (FInfoObject)
            FInfoObject->InsertLinkToFile();
    });
    on("actToolsOptions", &TEditInfoBaseForm::ShowOptions);
    on("actHelpContents", &TEditInfoBaseForm::ShowHelp);
}

void TEditInfoBaseForm::FitToolBar()
{
    int width = FToolBar->sizeHint().width() + 16;
    if (const QScreen *screen = this->screen())
        width = qMin(width, screen->availableGeometry().width());
    if (minimumWidth() != width)
        setMinimumWidth(width);
}

bool TEditInfoBaseForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FToolBar && AEvent->type() == QEvent::LayoutRequest)
        FitToolBar();
    return TkwBaseMainForm::eventFilter(AWatched, AEvent);
}

void TEditInfoBaseForm::CreatePriorityMenuManager()
{
    // The editor's own record; the priority chosen is saved with it.
    FPriorityMenuManager = std::make_unique<TPriorityMenuManager>(
        QList<QMenu *>{FPriorityMenu},
        [this](TPrioritySelection &ASelection, bool) {
            ASelection.AreObjects = true;
            ASelection.InfoClass = &GetInfoClass();
            if (FInfoObject)
                ASelection.Objects.append(FInfoObject.get());
        },
        false);
}

void TEditInfoBaseForm::AppLanguageChanged()
{
    RefreshCaptionAndActions();
}

void TEditInfoBaseForm::ConfigActions()
{
    const TInfoObjectClass &infoClass = GetInfoClass();
    Act("actEditContact")->setVisible(infoClass.AllowSetContacts());
    FPriorityMenu->menuAction()->setVisible(infoClass.AllowSetPriority());
    ApplyDefaultCommentFont();
    // Help and options are there when the program has them.
    Act("actToolsOptions")->setVisible(TService<IOptionsForm>::Registered());
}

// --- properties -----------------------------------------------------------------

int TEditInfoBaseForm::InfoID() const
{
    return FInfoObject ? FInfoObject->GetKey() : NullID;
}

void TEditInfoBaseForm::UpdateCaption()
{
    if (!FInfoObject)
        return;
    setWindowTitle(Format(TVxRSStore::Sole()->EditInfoCaptionFmt(),
                          {GetInfoDisplayName(), GetInfoClass().InfoTypeName()}));
}

void TEditInfoBaseForm::RefreshCaptionAndActions()
{
    UpdateCaption();
}

void TEditInfoBaseForm::DisableOnChangedEvents()
{
    if (FOnChangedEventManager)
        FOnChangedEventManager->DisableEvents();
}

void TEditInfoBaseForm::EnableOnChangedEvents()
{
    if (FOnChangedEventManager)
        FOnChangedEventManager->EnableEvents();
}

void TEditInfoBaseForm::BeginLocalize()
{
    setUpdatesEnabled(false);
}

void TEditInfoBaseForm::EndLocalize()
{
    setUpdatesEnabled(true);
}

void TEditInfoBaseForm::DoMouseWheelRouted(QWidget *AControl)
{
    if (AControl && QString::fromLatin1(AControl->metaObject()->className()).contains(QLatin1String("Combo"),
                                                                                      Qt::CaseInsensitive))
        TUIUtils::PostEditValue(AControl);
}

TFindCtrlOptions TEditInfoBaseForm::GetFindCtrlOptions()
{
    return TFindCtrlOptions(fcDataField);
}

void TEditInfoBaseForm::GetDefaultTableName(QString &ATableName)
{
    ATableName = GetInfoClass().GetTableName();
}

// --- loading --------------------------------------------------------------------

void TEditInfoBaseForm::NewInfo(int AFolderID, const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                const QVariant &AExtData)
{
    LoadInfo(AFolderID, NullID, AInitNewInfoObjectProc, AExtData);
}

void TEditInfoBaseForm::EditInfo(int AInfoID, const QVariant &AExtData)
{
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
    auto *newObject = dynamic_cast<TInfoObject *>(created.get());
    if (!newObject)
        throw Exception(QStringLiteral("The record class %1 makes no record").arg(infoClass.ClassName()));
    created.release();
    std::unique_ptr<TInfoObject> previous = std::move(FInfoObject);
    FInfoObject.reset(newObject);

    TLoadGuard previousGuard(previous.get());
    TLoadGuard newGuard(newObject);
    DisableOnChangedEvents();
    try {
        const bool isNew = newObject->IsNew();
        if (isNew) {
            TInfoFolders &folders = newObject->Folders();
            folders.Clear();
            if (TFolderUtils::IsDefaultFolder(infoClass.InfoTypeID(), FFolderID))
                folders.Add(FFolderID, TInfoTypeMgr::GetDefaultFolderName(infoClass), true);
            else
                folders.Add(FFolderID);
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
            if (AInitNewInfoObjectProc)
                AInitNewInfoObjectProc(newObject);
        }
        const QString nameField = newObject->GetNameFieldName();
        if (!nameField.isEmpty())
            newObject->RegisterFieldOnChange(nameField, TFieldOnChangeProc(this, &TEditInfoBaseForm::NameChanged));
        BindInfoObject(isNew);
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
    if (ANew) {
        ApplyDefaultCommentFont();
        ApplyDefaultParaAttributes();
    }
    RefreshAllFieldsFrame();
    if (TEditInfoAssociatedInfosFrame *frame = AssociatedInfosFrame()) {
        frame->OnEditFolders = [this] { OpenFolders(); };
        frame->SetInfoObject(FInfoObject.get());
    }
    UpdateCaption();
    RefreshNavigationActions();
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
    if (!FEditInfoAllFieldsFrame) {
        FEditInfoAllFieldsFrame = TEditInfoAllFieldsFrame::ShowEditInfoAllFieldsFrame(page, FInfoObject.get());
        // The frame comes hidden on the window: it fills the page.
        QLayout *layout = page->layout();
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
    if (FInfoObject && !canEdit && FInfoObject->DataHolder())
        if (TDataSet *dataSet = FInfoObject->DataHolder()->DataSet()) {
            TFields &fields = dataSet->Fields();
            for (int i = 0; i < fields.Count(); ++i)
                fields.Field(i)->SetReadOnly(true);
            FDataSource->SetDataSet(nullptr);
            FDataSource->SetDataSet(dataSet);
        }
}

// --- saving ---------------------------------------------------------------------

void TEditInfoBaseForm::CheckData()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false))
        return;
    PostEditorValues();
    if (FInfoObject->IsNew() && FInfoObject->GetModified()) {
        if (FInfoObject->Folders().Count() > 0)
            FInfoObject->Folders().SetModified(true);
        if (FInfoObject->Contacts().Count() > 0)
            FInfoObject->Contacts().SetModified(true);
    }
    if (FInfoObject->GetModified()) {
        TInfoObject *object = FInfoObject.get();
        if (!TkwDataChecker::Check([object] { object->CheckForSave(); }, this))
            throw EAbort();
    }
    DoAfterCheckData();
}

void TEditInfoBaseForm::SaveStep()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false))
        return;
    if (IsModified()) {
        if (!FInfoObject->IsNew() && EditorNetworkMode()
            && TVxOtherUserDeletedRecordMgr::RecordHasDeletedByOtherUser(*FInfoObject, false)) {
            TOtherUserDeletedRecordMgr::ShowInfoOfRecordHasDeletedByOtherUser();
            return;
        }
        TDataSet *dataSet = FInfoObject->DataHolder() ? FInfoObject->DataHolder()->DataSet() : nullptr;
        if (dataSet)
            dataSet->DisableControls();
        try {
            FInfoObject->Save();
        } catch (...) {
            if (dataSet)
                dataSet->EnableControls();
            throw;
        }
        if (dataSet)
            dataSet->EnableControls();
        Act("actEditCopyTo")->setEnabled(true);
        UpdateCaption();
        // A new record is stored now: it has a place in the list.
        RefreshNavigationActions();
    }
    DoAfterSaveInfo();
    DoAfterSaveData();
}

void TEditInfoBaseForm::SaveInfo()
{
    CheckData();
    SaveStep();
}

bool TEditInfoBaseForm::SaveInfoQuietly()
{
    try {
        SaveInfo();
        return true;
    } catch (const EAbort &) {
        return false;
    }
}

void TEditInfoBaseForm::SaveAndClose()
{
    if (SaveInfoQuietly())
        close();
}

void TEditInfoBaseForm::SaveAndNew()
{
    if (!SaveInfoQuietly())
        return;
    LoadInfo(FFolderID, NullID, nullptr, FExtData);
}

// --- leaving, closing, deleting -------------------------------------------------

bool TEditInfoBaseForm::CanLeaveInfo()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false))
        return true;
    if (!IsModified())
        return true;
    TUIUtils::BringToFront(this);
    const QString question = Format(TVxRSStore::Sole()->QuerySaveDataChangesFmt(), {GetInfoDisplayName()});
    TMsgBoxResult answer;
    if (qApp && qApp->isSavingSession())
        answer = TMsgBoxUtils::ShowYesNo(question, mbrYes, this) ? mbrYes : mbrNo;
    else
        answer = TMsgBoxUtils::ShowYesNoCancel(question, mbrYes, this);
    switch (answer) {
    case mbrYes:
        try {
            SaveInfo();
            return true;
        } catch (const Exception &AError) {
            if (!dynamic_cast<const EAbort *>(&AError))
                TMsgBoxUtils::ShowWarning(AError.Message(), this);
            return false;
        }
    case mbrNo:
        return true;
    default:
        return false;
    }
}

bool TEditInfoBaseForm::SaveUnattended()
{
    if (!FInfoObject || !TUserRights::CanEditInfoObject(FInfoObject.get(), false) || !IsModified())
        return true;
    const QString name = GetInfoDisplayName();
    const QString kind = GetInfoClass().ClassName();
    QString reason;
    try {
        SaveInfo();
        // A save that stopped short without raising (the record was deleted
        // by another user) leaves the changes where they were.
        if (!IsModified()) {
            qCInfo(lcEditInfoBaseForm).noquote() << "The program ends: the changes of" << kind << name << "were saved";
            return true;
        }
    } catch (const EAbort &) {
        reason = QStringLiteral("they did not pass the record check");
    } catch (const Exception &AError) {
        reason = AError.Message();
    }
    qCWarning(lcEditInfoBaseForm).noquote() << "The program ends: the changes of" << kind << name
                                            << "were dropped:" << (reason.isEmpty() ? QStringLiteral("not saved") : reason);
    return false;
}

bool TEditInfoBaseForm::FormCloseQuery()
{
    if (FToBeClosed)
        return true;
    FToBeClosed = CanLeaveInfo();
    return FToBeClosed;
}

void TEditInfoBaseForm::keyPressEvent(QKeyEvent *AEvent)
{
    // Esc reaches the window when no control took it: it closes the editor
    // as the Close command does, asking about unsaved changes.
    if (AEvent->matches(QKeySequence::Cancel)) {
        Act("actFileClose")->trigger();
        return;
    }
    TkwBaseMainForm::keyPressEvent(AEvent);
}

void TEditInfoBaseForm::closeEvent(QCloseEvent *AEvent)
{
    AEvent->ignore();
    if (FClosing)
        return;
    if (!FCloseQueryDetached && !FormCloseQuery())
        return;
    FormClose();
}

void TEditInfoBaseForm::FormClose()
{
    TEditInfoFormRegistry *registry = TEditInfoFormRegistry::Sole();
    if (registry->GetFormCountInPool(typeid(*this)) < GetMaxFormCountInPool()) {
        TOptions::Sole()->SaveFormBoundsToOptions(this);
        CloseRichViewDialogs();
        FToBeClosed = false;
        hide();
        ReleaseInfoObject();
    } else {
        ReleaseInfoObject();
        FClosing = true;
        registry->UnRegister(this);
        hide();
        deleteLater();
    }
}

void TEditInfoBaseForm::CloseAfterRelease()
{
    ReleaseInfoObject();
    close();
}

void TEditInfoBaseForm::DeleteInfo()
{
    FInfoObject->Delete();
}

void TEditInfoBaseForm::DeleteRecord()
{
    if (!FInfoObject)
        return;
    if (!IsNewInfo() || IsModified()) {
        if (!TVxOpPrompts::ConfirmDeleteRecordInEditForm(GetInfoDisplayName(), this))
            return;
        if (!IsNewInfo())
            DeleteInfo();
    }
    CloseAfterRelease();
}

// --- navigation -----------------------------------------------------------------

IInfoRecordNavigator *TEditInfoBaseForm::GetRecordNavigator()
{
    if (RecordNavigatorOverride().Active)
        return RecordNavigatorOverride().Navigator;
    return dynamic_cast<IInfoRecordNavigator *>(GetWorkPageShower());
}

void TEditInfoBaseForm::SetRecordNavigatorOverride(IInfoRecordNavigator *ANavigator, bool AActive)
{
    RecordNavigatorOverride() = {ANavigator, AActive};
}

void TEditInfoBaseForm::InfoRecordChanged(IInfoRecordNavigator * /*ASender*/)
{
    RefreshNavigationActions();
}

void TEditInfoBaseForm::RefreshNavigationActions()
{
    const int key = InfoID();
    const bool usable = FInfoObject && FNavigator && FNavigator->GetInfoTypeID() == GetInfoClass().InfoTypeID();
    // A new record is not in the list yet: it stands after its end, so
    // there is no next or last record to go on to.
    const bool stored = usable && !IsNewInfo();
    Act("actViewFirstRecord")->setEnabled(usable && FNavigator->CanGoToFirstRecord(key));
    Act("actViewPriorRecord")->setEnabled(usable && FNavigator->CanGoToPriorRecord(key));
    Act("actViewNextRecord")->setEnabled(stored && FNavigator->CanGoToNextRecord(key));
    Act("actViewLastRecord")->setEnabled(stored && FNavigator->CanGoToLastRecord(key));
}

void TEditInfoBaseForm::GoToFirstRecord()
{
    if (FNavigator && CanLeaveInfo())
        NavigateTo(FNavigator->GoToFirstRecord());
}

void TEditInfoBaseForm::GoToPriorRecord()
{
    if (FNavigator && CanLeaveInfo())
        NavigateTo(FNavigator->GoToPriorRecord(InfoID()));
}

void TEditInfoBaseForm::GoToNextRecord()
{
    if (FNavigator && !IsNewInfo() && CanLeaveInfo())
        NavigateTo(FNavigator->GoToNextRecord(InfoID()));
}

void TEditInfoBaseForm::GoToLastRecord()
{
    if (FNavigator && !IsNewInfo() && CanLeaveInfo())
        NavigateTo(FNavigator->GoToLastRecord());
}

void TEditInfoBaseForm::NavigateTo(int AKey)
{
    if (AKey == NullID) {
        FToBeClosed = true;
        close();
        return;
    }
    if (AKey == InfoID())
        return;
    if (TEditInfoBaseForm *other =
            TEditInfoFormRegistry::Sole()->FindEditingForm(GetInfoClass().InfoTypeID(), AKey, QVariant())) {
        TUIUtils::ShowForm(other);
        FToBeClosed = true;
        close();
        return;
    }
    EditInfo(AKey);
}

// --- changes made elsewhere -----------------------------------------------------

void TEditInfoBaseForm::DomainUpdated(TDomainObject *AObject)
{
    if (!FInfoObject || !AObject || AObject == FInfoObject.get() || AObject->GetKey() != FInfoObject->GetKey())
        return;
    TDataSet *from = AObject->DataHolder() ? AObject->DataHolder()->DataSet() : nullptr;
    TDataSet *to = FInfoObject->DataHolder() ? FInfoObject->DataHolder()->DataSet() : nullptr;
    if (!from || !to)
        return;
    const bool wasModified = FInfoObject->GetModified();
    FInfoObject->EnsureEditMode();
    TDataSetUtils::SyncUnChangedFieldValues(from, to);
    DoAfterInfoObjectRefreshed();
    UpdateCaption();
    if (!wasModified)
        FInfoObject->SetModified(false);
}

void TEditInfoBaseForm::DomainDeleted(TDomainObject *AObject)
{
    if (!FInfoObject || !AObject || AObject == FInfoObject.get() || AObject->GetKey() != FInfoObject->GetKey())
        return;
    // The record goes after this notice; the window closes once it is over.
    QTimer::singleShot(0, this, [this] {
        if (FInfoObject)
            CloseAfterRelease();
    });
    FToBeClosed = true;
}

// --- companions -----------------------------------------------------------------

void TEditInfoBaseForm::CopyTo()
{
    if (FInfoObject && !IsNewInfo())
        TSelectFolderForm::ExecuteForCopyInfoTo(FInfoObject.get(), FFolderID, this);
}

void TEditInfoBaseForm::OpenFolders()
{
    if (FInfoObject)
        TSelectFoldersForm::Execute(FInfoObject.get(), this);
}

void TEditInfoBaseForm::OpenCategories()
{
    if (FInfoObject)
        TSelectCategoriesForm::Execute(FInfoObject.get(), this);
}

void TEditInfoBaseForm::OpenContacts()
{
    if (FInfoObject)
        TSelectContactsForm::Execute(FInfoObject.get(), this);
}

void TEditInfoBaseForm::ShowOptions()
{
    if (IOptionsForm *options = TService<IOptionsForm>::Get())
        options->Execute(wpkInfo, GetInfoClass().InfoTypeID(), this);
}

TEditInfoAssociatedInfosFrame *TEditInfoBaseForm::AssociatedInfosFrame() const
{
    return findChild<TEditInfoAssociatedInfosFrame *>(QStringLiteral("fraContactsCategories"));
}

void TEditInfoBaseForm::RefreshAssociatedInfos()
{
    if (TEditInfoAssociatedInfosFrame *frame = AssociatedInfosFrame())
        frame->Refresh();
}

void TEditInfoBaseForm::ShowHelp()
{
    THelpUtils::ShowHtmlHelpOrTell(TAppInfo::HelpFile(), QString(), this);
}
