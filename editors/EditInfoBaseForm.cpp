/*
 * Opens record editors by record class and carries the start-up, tear-down and follow-up work
 * shared by every editor window. ExecuteForNew and ExecuteForEdit first ask the editor registry
 * for an editor of the record type. When it gives one, only the folder and stored window bounds
 * are applied; otherwise CreateForNew or CreateForEdit builds one from the class registered in a
 * map keyed by record class name. A built editor runs InitializeEditor, which wires notifications,
 * actions, the record, the registry and the navigator in that order, and the destructor undoes
 * these only once FInitialized is set. DomainUpdated and DomainDeleted react when another object
 * with the edited record's key changes or goes.
 */
#include "editors/EditInfoBaseForm.h"

#include "editors/EditInfoBaseFormPrivate.h"
#include "editors/EditInfoFormRegistry.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/DataSetUtils.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "platform/core/Format.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/infoview/InfoRecordNavigator.h"
#include "ui/dataedit/OnChangedEventManager.h"
#include "ui/priority/PriorityMenuManager.h"

#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolBar>

using EditInfoBaseFormPrivate::ResolveEditorFolderID;

namespace {
// Editor classes by the class name of their record class (letter case counts).
QHash<QString, TEditInfoBaseFormClass> &EditInfoFormClasses()
{
    // A function-local static is built on first use, so registrations made while the program
    // starts find the map ready whatever the order of start-up code.
    static QHash<QString, TEditInfoBaseFormClass> classes;
    return classes;
}

} // namespace

// --- opening by record class ----------------------------------------------------

TEditInfoBaseForm *TEditInfoBaseForm::ExecuteForNew(QWidget *AOwner, const TInfoObjectClass &AInfoClass,
                                                    int AFolderID,
                                                    const TInitNewInfoObjectProc &AInitNewInfoObjectProc,
                                                    const QVariant &AExtData)
{
    // Only new records are refused here; ExecuteForEdit has no such check.
    if (!TUserRights::CanEditData())
        return nullptr;
    // A null result means the registry gave no editor, and a fresh one is built whose
    // InitializeEditor loads the record and the bounds itself.
    TEditInfoBaseForm *form = TEditInfoFormRegistry::Sole()->EditInfo(AInfoClass.InfoTypeID(), AFolderID, NullID,
                                                                      AExtData, AInitNewInfoObjectProc);
    if (form) {
        form->FFolderID = ResolveEditorFolderID(AInfoClass, AFolderID);
        TOptions::Sole()->LoadFormBoundsByOptions(form);
    } else {
        // Still nullptr when no editor class is registered, and then nothing is shown.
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
        // CreateForEdit passes the null ID as folder to InitializeEditor, so the folder is set
        // once the editor exists.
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
    // QHash::insert replaces an existing entry, so the last registration for a class name wins.
    EditInfoFormClasses().insert(AFormClass.GetInfoClass().ClassName(), AFormClass);
}

void TEditInfoBaseForm::UnRegisterEditInfoForm(const TInfoObjectClass &AInfoClass)
{
    EditInfoFormClasses().remove(AInfoClass.ClassName());
}

const TEditInfoBaseFormClass *TEditInfoBaseForm::FindEditInfoFormClass(const TInfoObjectClass &AInfoClass)
{
    const auto it = EditInfoFormClasses().constFind(AInfoClass.ClassName());
    // The pointer points into the hash and may be invalidated by a later register or unregister,
    // so callers use it at once.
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
    // The unique_ptr frees the editor if InitializeEditor throws; ownership passes to the caller
    // only after loading succeeded.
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
    // A stored record is loaded with the null folder; new records get the null record ID instead.
    form->InitializeEditor(NullID, AInfoID, nullptr, AExtData);
    return form.release();
}

// --- construction ---------------------------------------------------------------

TEditInfoBaseForm::TEditInfoBaseForm(QWidget *AOwner)
    : TkwBaseMainForm(AOwner, Qt::Window)
    , FDataSource(std::make_unique<TDataSource>())
{
    // Closing does not delete the window; FormClose decides whether it is hidden into the pool or
    // freed.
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
    // FInitialized is set only after the notifications are registered, so an editor that failed
    // earlier in construction skips this unregistering and bound saving.
    if (FInitialized) {
        TOptions::Sole()->SaveFormBoundsToOptions(this);
        if (TEditInfoFormRegistry *registry = TEditInfoFormRegistry::Sole(false))
            registry->UnRegister(this);
        if (FNavigator)
            FNavigator->RemoveInfoRecordOnChangedListener(
                TInfoRecordOnChangedEvent(this, &TEditInfoBaseForm::InfoRecordChanged));
        TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
        // False withdraws each of the three registrations InitializeEditor made with true.
        notifications.InsertNotification(this, *FRegisteredInfoClass, false);
        notifications.UpdateNotification(this, *FRegisteredInfoClass, false);
        notifications.DeleteNotification(this, *FRegisteredInfoClass, false);
    }
    // The data source drops its dataset before the record object that holds it is freed.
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
    // Set before FInitialized, since the destructor reads it whenever that flag is true.
    FRegisteredInfoClass = &GetInfoClass();
    TDomainNotificationMgr &notifications = TDomainNotificationMgr::Sole();
    notifications.InsertNotification(this, GetInfoClass(), true);
    notifications.UpdateNotification(this, GetInfoClass(), true);
    notifications.DeleteNotification(this, GetInfoClass(), true);
    // From here on the destructor undoes the registrations, so a failure in LoadInfo still removes
    // them.
    FInitialized = true;
    CreatePriorityMenuManager();
    ConfigActions();
    LoadInfo(AFolderID, AInfoID, AInitNewInfoObjectProc, AExtData);
    // The registry sees the editor only after LoadInfo returned with its record.
    TEditInfoFormRegistry::Sole()->Register(this);
    // Kept so the destructor removes the listener from the same navigator it was added to.
    FNavigator = GetRecordNavigator();
    if (FNavigator)
        FNavigator->AddInfoRecordOnChangedListener(
            TInfoRecordOnChangedEvent(this, &TEditInfoBaseForm::InfoRecordChanged));
    RefreshNavigationActions();
}

void TEditInfoBaseForm::PlaceByContent()
{
    QWidget *mainForm = TUIUtils::MainForm();
    // The editor itself is never taken as the main window; without one, the primary screen is
    // used, and with no screen at all the geometry stays as it is.
    QScreen *screen = mainForm && mainForm != this ? mainForm->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    // Polishing and activating the layout first lets sizeHint include the style and the children's
    // layout.
    ensurePolished();
    if (layout())
        layout()->activate();
    // Room for the whole content, never more than most of the screen.
    QSize wanted = sizeHint().expandedTo(minimumSizeHint()).expandedTo(minimumSize());
    // A size the editor's class gave itself is the least it opens at.
    if (testAttribute(Qt::WA_Resized))
        wanted = wanted.expandedTo(this->size());
    // With a 1920x1040 work area the cap is 1728x936: content asking 1200x900 opens at 1200x900,
    // content asking 1200x1000 opens at 1200x936.
    const QSize size(qMin(wanted.width(), work.width() * 9 / 10), qMin(wanted.height(), work.height() * 9 / 10));
    QRect client(QPoint(), size);
    // availableGeometry excludes taskbars and docks, so the window is centred in the usable area.
    client.moveCenter(work.center());
    setGeometry(client);
}

void TEditInfoBaseForm::SetEditorWidget(QWidget *AWidget)
{
    setCentralWidget(AWidget);
}

// --- properties -----------------------------------------------------------------

int TEditInfoBaseForm::InfoID() const
{
    // NullID while the editor has no record, as in the pool.
    return FInfoObject ? FInfoObject->GetKey() : NullID;
}

void TEditInfoBaseForm::UpdateCaption()
{
    // A pooled editor keeps whatever caption it last had.
    if (!FInfoObject)
        return;
    setWindowTitle(Format(TVxRSStore::Sole()->EditInfoCaptionFmt(),
                          {GetInfoDisplayName(), GetInfoClass().InfoTypeName()}));
}

void TEditInfoBaseForm::RefreshCaptionAndActions()
{
    // The base refreshes only the caption; subclasses that override add their actions.
    UpdateCaption();
}

void TEditInfoBaseForm::DisableOnChangedEvents()
{
    // Before InitializeEditor the manager does not exist and these calls do nothing.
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
    // Repainting stays off until EndLocalize, so the window is not drawn half translated; the two
    // calls must be paired.
    setUpdatesEnabled(false);
}

void TEditInfoBaseForm::EndLocalize()
{
    setUpdatesEnabled(true);
}

void TEditInfoBaseForm::DoMouseWheelRouted(QWidget *AControl)
{
    // Matches any class whose name contains "Combo" in any letter case, such as QComboBox, and
    // posts the value the wheel changed.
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

// --- changes made elsewhere -----------------------------------------------------

void TEditInfoBaseForm::DomainUpdated(TDomainObject *AObject)
{
    // Only another object carrying the same key as the edited record, not the editor's own object,
    // triggers the copy.
    if (!FInfoObject || !AObject || AObject == FInfoObject.get() || AObject->GetKey() != FInfoObject->GetKey())
        return;
    TDataSet *from = AObject->DataHolder() ? AObject->DataHolder()->DataSet() : nullptr;
    TDataSet *to = FInfoObject->DataHolder() ? FInfoObject->DataHolder()->DataSet() : nullptr;
    if (!from || !to)
        return;
    // The flag is restored after the copy, so a record the user had not touched does not ask about
    // saving on close; one already changed keeps its flag.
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
    // Same filter as DomainUpdated: only another copy of the edited record counts.
    if (!FInfoObject || !AObject || AObject == FInfoObject.get() || AObject->GetKey() != FInfoObject->GetKey())
        return;
    // The record goes after this notice; the window closes once it is over.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the editor may have released its record into the pool before the
        // timer fires.
        if (FInfoObject)
            CloseAfterRelease();
    });
    // Set at once, so ToBeClosed reports the pending close before the deferred call runs.
    FToBeClosed = true;
}
