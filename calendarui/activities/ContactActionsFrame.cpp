/*
 * Lists the records linked to one contact, either all together in a simple list or one record type
 * at a time in that type's grid or task tree. Construction only builds the controls. For a
 * contact, AfterConstruction registers for record and option notifications, wires the type chooser
 * to a queued re-show and shows the current choice. ShowInfoType always unbinds every view first,
 * then shows the simple list, which is loaded once per contact, or a per-type list that
 * CreateTypeList builds on first use and FTypeLists keeps. Changing the contact frees every kept
 * list, and the destructor unregisters and unbinds before it frees them.
 */
#include "calendarui/activities/ContactActionsFrame.h"

#include "calendar/events/Event.h"
#include "calendar/tasks/Task.h"
#include "calendarui/activities/ContactActionsFrameFactory.h"
#include "calendarui/eventlist/EventViewDataSet.h"
#include "calendarui/eventlist/EventViewEventHandler.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/connection/KwConnectionBase.h"
#include "persistence/gateway/VxDataGateway.h"
#include "platform/core/Format.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/mapping/DomainNotificationMgr.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSource.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/contacts/Contact.h"
#include "records/notes/Diary.h"
#include "records/secrets/EmailAccount.h"
#include "records/secrets/FTPAccount.h"
#include "records/secrets/FavoriteURL.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObjectGateway.h"
#include "records/core/InfoObjectLists.h"
#include "records/notes/Note.h"
#include "records/secrets/Password.h"
#include "records/secrets/SoftRegCode.h"
#include "records/notes/StickyNote.h"
#include "records/users/UserRights.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/infoview/InfoViewEventHandler.h"
#include "shell/grid/KwCxGridTableViewExtender.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/workpage/WorkPageClass.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskTreeListEventHandler.h"
#include "shell/tasks/TaskViewDataSet.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>

Q_LOGGING_CATEGORY(lcContactActions, "qab.calendarui.activities")

// The frame's life: registrations, the contact, and which list shows.

namespace {

// Every record class a contact's linked records may belong to.
QList<const TInfoObjectClass *> AllRecordClasses()
{
    // Eleven classes, more than the chooser's six types: RegisterObservers subscribes to each of
    // them, so records outside the per-type lists are followed too.
    return {InfoClassOf<TContact>(),      InfoClassOf<TEvent>(),       InfoClassOf<TTask>(),
            InfoClassOf<TDiary>(),        InfoClassOf<TNote>(),        InfoClassOf<TStickyNote>(),
            InfoClassOf<TPassword>(),     InfoClassOf<TSoftRegCode>(), InfoClassOf<TEmailAccount>(),
            InfoClassOf<TFTPAccount>(),   InfoClassOf<TFavoriteURL>()};
}

TGeneralFileOptions *ActivitiesFileOptions()
{
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    // Null when there is no file options object or it holds no row; TasksAsTree then falls back to
    // the tree.
    return fileOptions && fileOptions->HasRow() ? fileOptions->GeneralFileOptionsObj() : nullptr;
}

} // namespace

// FForContact stays false here, so AfterConstruction registers nothing and shows nothing.
TContactActionsFrame::TContactActionsFrame(QWidget *AOwner)
    : TkwBaseFrame(AOwner)
{
    CreateControls();
}

TContactActionsFrame::TContactActionsFrame(QWidget *AOwner, int AContactID, QWidget *AParent)
    : TkwBaseFrame(AOwner, AParent)
    , FContactID(AContactID)
    , FForContact(true)
{
    CreateControls();
}

// The plain frame stops after the base class; only a frame made for a contact goes on to register
// and show.
void TContactActionsFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    if (!FForContact)
        return;
    // Observers are registered before the first show, so no change made while the list loads is
    // missed.
    RegisterObservers(true);
    FSortColumnIndex = sciInfoType;
    FSortDirection = Qt::AscendingOrder;
    ApplyFonts();
    // Chooser changes go through PostShowInfoType, so several changes within one event pass lead
    // to a single show.
    connect(cboInfoType, &QComboBox::currentIndexChanged, this, &TContactActionsFrame::PostShowInfoType);
    ShowInfoType();
    ApplyRights();
}

TContactActionsFrame::~TContactActionsFrame()
{
    // Unregistering first keeps notifications from reaching a frame that is half torn down.
    RegisterObservers(false);
    for (TcxGridTableView *view : {grdListEventView, grdListTaskView, grdListDiaryView, grdListNoteView,
                                   grdListStickyNoteView, grdListContactView})
        view->disconnect(this);
    // The lists go with the frame's widgets: they tell this frame nothing
    // more.
    lvList->disconnect(this);
    lvList->header()->disconnect(this);
    cboInfoType->disconnect(this);
    // The tree's focused-node callback is cleared as well, because it is not a Qt connection and
    // disconnect does not reach it.
    tlList->OnFocusedNodeChanged = nullptr;
    // The views are unbound before FreeTypeLists destroys the data sources they point at.
    UnbindViews();
    FreeTypeLists();
    FInfoContactDataSet.reset();
}

void TContactActionsFrame::Register()
{
    TContactActionsFrameFactory::Register();
}

void TContactActionsFrame::UnRegister()
{
    TContactActionsFrameFactory::UnRegister();
}

// Maps chooser values 1 to 6 to their classes; 0 (all types) and any other value give nullptr.
// CreateTypeList and EditOrDeleteInTypeList dereference the result, so they must only ever get 1
// to 6.
const TInfoObjectClass *TContactActionsFrame::InfoClassOfValue(int AValue)
{
    switch (AValue) {
    case itvEvent:
        return InfoClassOf<TEvent>();
    case itvTask:
        return InfoClassOf<TTask>();
    case itvDiary:
        return InfoClassOf<TDiary>();
    case itvNote:
        return InfoClassOf<TNote>();
    case itvStickyNote:
        return InfoClassOf<TStickyNote>();
    case itvContact:
        return InfoClassOf<TContact>();
    default:
        return nullptr;
    }
}

// --- registrations -----------------------------------------------------------------

void TContactActionsFrame::RegisterObservers(bool ARegister)
{
    // The flag makes both directions idempotent. For example, the plain frame never registered, so
    // the destructor's RegisterObservers(false) returns at once.
    if (ARegister == FRegistered)
        return;
    FRegistered = ARegister;
    TDomainNotificationMgr &mgr = TDomainNotificationMgr::Sole();
    // Five notification kinds for each of the eleven classes, which makes 55 subscriptions in each
    // direction.
    for (const TInfoObjectClass *infoClass : AllRecordClasses()) {
        mgr.InsertNotification(this, *infoClass, ARegister);
        mgr.UpdateNotification(this, *infoClass, ARegister);
        mgr.DeleteNotification(this, *infoClass, ARegister);
        mgr.DeletedFlagChangedNotification(this, *infoClass, ARegister);
        mgr.RecordDeletedNotification(this, *infoClass, ARegister);
    }
    // The options manager may be absent, in which case only the record notifications change.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(ARegister)) {
        if (ARegister)
            options->AttachObserver(this);
        else
            options->DetachObserver(this);
    }
}

void TContactActionsFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only font changes matter to this frame; any other option kind is ignored.
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyFonts();
}

void TContactActionsFrame::ApplyFonts()
{
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return;
    // The grid and the task tree get the record-list font from the options; without an options
    // object the fonts stay as they are.
    TFont font;
    options->GetRecordListFont(font);
    grdList->setFont(font.ToQFont());
    tlList->setFont(font.ToQFont());
}

void TContactActionsFrame::ApplyRights()
{
    // Shows or hides the New and Delete commands by edit rights; Edit is not part of the list, so
    // it stays.
    TUserRights::SetActionsVisible({actNewEvent, actNewTask, actNewDiary, actNewNote, actDelete},
                                   TUserRights::CanEditData(), false);
    // Visibility is set above, while enabled state comes from the selection and the contact key.
    UpdateActions();
}

// --- the contact -------------------------------------------------------------------

void TContactActionsFrame::SetContactID(int AValue)
{
    // The same key keeps every built list and only shows it again. A new key frees all per-type
    // lists, the contact data set and the simple list's items, and marks the simple list for
    // reloading.
    if (AValue != FContactID) {
        UnbindViews();
        FreeTypeLists();
        FInfoContactDataSet.reset();
        FSimpleListLoaded = false;
        lvList->clear();
        FContactID = AValue;
    }
    ShowInfoType();
}

int TContactActionsFrame::InfoTypeValue() const
{
    // The combo's index is taken directly as a TInfoTypeValue, so the items must follow the enum's
    // order, starting with All at 0.
    return cboInfoType->currentIndex();
}

void TContactActionsFrame::SetInfoTypeValue(int AValue)
{
    // Blocking the signal stops PostShowInfoType from queuing a second show, because this one runs
    // at once.
    const QSignalBlocker quiet(cboInfoType);
    cboInfoType->setCurrentIndex(AValue);
    ShowInfoType();
}

// --- which list shows --------------------------------------------------------------

void TContactActionsFrame::PostShowInfoType()
{
    // At most one show is pending at a time. The flag is cleared before ShowInfoType runs, so a
    // change made during the show posts another one.
    if (FShowPosted)
        return;
    FShowPosted = true;
    // The functor is queued with this frame as context, so Qt drops it if the frame is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FShowPosted = false;
            ShowInfoType();
        },
        Qt::QueuedConnection);
}

void TContactActionsFrame::ShowInfoType()
{
    // Every view is unbound first, so only the list chosen below is bound to data.
    UnbindViews();
    const int value = InfoTypeValue();
    try {
        // Any value up to 0 shows the simple list, including -1 when the combo has no current
        // item.
        if (value <= itvAll)
            ShowSimpleList();
        else
            ShowTypeList(value);
    } catch (const Exception &AError) {
        // A list that cannot be read leaves the page empty; the editor
        // around it stays usable.
        qCWarning(lcContactActions) << "The contact's activities could not be listed:" << AError.Message();
    }
    // The enabled commands follow whichever list is now shown.
    UpdateActions();
}

bool TContactActionsFrame::ShowsSimpleList() const
{
    return InfoTypeValue() <= itvAll;
}

void TContactActionsFrame::UnbindViews()
{
    for (int value = itvEvent; value <= itvContact; ++value)
        if (TcxGridTableView *view = ViewOfValue(value))
            view->SetDataSource(nullptr);
    // The tree and the task controller are unbound as well, so no task list stays bound while
    // another type shows.
    tlList->SetDataSource(nullptr);
    if (FTaskViewController)
        FTaskViewController->SetInfoViewDataSet(nullptr);
    // The grid level drops its view; ShowTypeList sets it again when a grid type shows.
    grdListLevel->SetGridView(nullptr);
}

void TContactActionsFrame::FreeTypeLists()
{
    for (int value = itvEvent; value <= itvContact; ++value)
        FreeTypeList(value);
}

void TContactActionsFrame::FreeTypeList(int AValue)
{
    // The task tree's handler and controller hold the task list's data set, so they are freed
    // before it.
    if (AValue == itvTask) {
        // The tree's handler and controller go before the list they work on.
        FTaskTreeListEventHandler.reset();
        FTaskViewController.reset();
    }
    TTypeList &list = FTypeLists[AValue];
    // Freed in dependency order: the handler and extender that use the view and data set go first,
    // then the data set and its source.
    list.EventHandler.reset();
    list.GridExtender.reset();
    // The data source is detached first, so it never points at a data set that has been destroyed.
    if (list.DataSource)
        list.DataSource->SetDataSet(nullptr);
    list.InfoViewDataSet.reset();
    list.DataSource.reset();
    list.GridViewSetting.reset();
}

void TContactActionsFrame::DropTypeList(int AValue)
{
    // When the dropped type is the one showing, it is unbound before being freed. ShowInfoType
    // then rebuilds it, because a null InfoViewDataSet makes ShowTypeList call CreateTypeList.
    const bool shown = InfoTypeValue() == AValue;
    if (shown)
        UnbindViews();
    FreeTypeList(AValue);
    if (shown)
        ShowInfoType();
}

TcxGridTableView *TContactActionsFrame::ViewOfValue(int AValue) const
{
    // UnbindViews relies on every value from 1 to 6 having a view here.
    switch (AValue) {
    case itvEvent:
        return grdListEventView;
    case itvTask:
        return grdListTaskView;
    case itvDiary:
        return grdListDiaryView;
    case itvNote:
        return grdListNoteView;
    case itvStickyNote:
        return grdListStickyNoteView;
    case itvContact:
        return grdListContactView;
    default:
        return nullptr;
    }
}

TInfoViewDataSet *TContactActionsFrame::InfoViewDataSet(int AValue) const
{
    // The range check guards the array index. FTypeLists has seven entries, and entry 0 (All) is
    // never used.
    return AValue >= itvEvent && AValue <= itvContact ? FTypeLists[AValue].InfoViewDataSet.get() : nullptr;
}

TcxGridTableView *TContactActionsFrame::GridView(int AValue) const
{
    return ViewOfValue(AValue);
}

TInfoViewEventHandler *TContactActionsFrame::EventHandler(int AValue) const
{
    return AValue >= itvEvent && AValue <= itvContact ? FTypeLists[AValue].EventHandler.get() : nullptr;
}

bool TContactActionsFrame::TasksAsTree() const
{
    const TGeneralFileOptions *options = ActivitiesFileOptions();
    // With no readable file options the tasks show as a tree; otherwise the setting must name
    // gvtTree.
    return !options || options->ContactActionsTaskGridViewType() == gvtTree;
}

TDateTime TContactActionsFrame::EventListCurrentTime() const
{
    // The cast fails while the event list has not been built, and the clock is then used.
    if (const auto *events = dynamic_cast<const TEventViewDataSet *>(FTypeLists[itvEvent].InfoViewDataSet.get()))
        return events->CurrentTime();
    return TVxTimer::Now();
}

void TContactActionsFrame::ShowSimpleList()
{
    grdList->hide();
    tlList->hide();
    lvList->show();
    // The flag is set before loading. If LoadSimpleList throws, ShowInfoType logs the error and
    // later shows do not load again until the contact changes.
    if (!FSimpleListLoaded) {
        FSimpleListLoaded = true;
        LoadSimpleList();
    }
}

void TContactActionsFrame::ShowTypeList(int AValue)
{
    lvList->hide();
    // Without a contact key or a connection both lists stay hidden, and no type list is built.
    if (FContactID == NullID || !GetCurrConnection()) {
        // Nothing is linked to a contact without a key.
        grdList->hide();
        tlList->hide();
        return;
    }
    TTypeList &list = FTypeLists[AValue];
    // Each type's list is built on first show and then reused until it is freed.
    if (!list.InfoViewDataSet)
        CreateTypeList(AValue);
    if (AValue == itvTask && TasksAsTree()) {
        grdList->hide();
        ShowTaskTree(list);
        tlList->show();
        return;
    }
    tlList->hide();
    TcxGridTableView *view = ViewOfValue(AValue);
    // The level takes the type's view before that view is bound to the list's data source.
    grdListLevel->SetGridView(view);
    view->SetDataSource(list.DataSource.get());
    grdList->show();
}

void TContactActionsFrame::CreateTypeList(int AValue)
{
    // The dereference requires AValue to be from 1 to 6.
    const TInfoObjectClass &infoClass = *InfoClassOfValue(AValue);
    TTypeList &list = FTypeLists[AValue];
    TcxGridTableView *view = ViewOfValue(AValue);
    // The view's own sort is no change of the user's while it is set up.
    disconnect(view, &TcxCustomGridTableView::SortingChanged, this, nullptr);
    const auto reconnect = qScopeGuard([this, view, AValue] {
        connect(view, &TcxCustomGridTableView::SortingChanged, this, [this, AValue] { GridSortingChanged(AValue); });
    });

    // Columns are copied from the type's form only while the view has none, so later rebuilds keep
    // them.
    if (view->ColumnCount() == 0)
        if (const TWorkPageClass *page = TInfoViewBaseForm::GetInfoViewForm(infoClass))
            TInfoViewBaseForm::CopyTableViewFieldsTo(*page, view);
    list.GridViewSetting = std::make_unique<TGridViewSetting>();
    TDataSetSortInfo *sortInfo = list.GridViewSetting->SortInfo();
    // The initial sort takes the view's sorted items, and only those bound to a database field
    // with a name.
    for (TcxCustomGridTableItem *item : view->SortedItems())
        if (TkwCxGridUtils::HasDBDataBinding(item) && !item->FieldName().isEmpty())
            sortInfo->AddField(item->FieldName(), TcxGridViewCustomizer::GetSortDirection(item->SortOrder()));

    const int contactID = FContactID;
    IDataSetSourcePtr rows;
    // Events come from two sources: those linked through V_InfoContact with the event type ID, and
    // the contact's own events in V_ContactEvent, both limited to rows not flagged deleted. The
    // four format arguments fill, in order, the false flag, the type ID and the contact key twice.
    if (AValue == itvEvent) {
        TkwConnectionBase *conn = GetCurrConnection();
        // Through the views: standard users have no rights on the tables.
        rows = TVxDataGateway::FindByWhere(
            infoClass.GetTableName(),
            Format(QStringLiteral("C_DeletedFlag = %s AND (EXISTS (SELECT C_InfoID FROM V_InfoContact WHERE "
                                  "V_InfoContact.C_InfoTypeID = %d AND V_InfoContact.C_InfoID = C_ID AND "
                                  "V_InfoContact.C_ContactID = %d) OR EXISTS (SELECT C_EventID FROM V_ContactEvent "
                                  "WHERE V_ContactEvent.C_EventID = C_ID AND V_ContactEvent.C_ContactID = %d))"),
                   {conn->BoolToSQL(false), infoClass.InfoTypeID(), contactID, contactID}),
            dstOffline);
    } else {
        rows = TInfoObjectGateway::FindByContactID(infoClass.GetTableName(), infoClass.InfoTypeID(), QString(),
                                                   dstOffline, contactID);
    }
    // A record stays while it is linked to this contact.
    const TAcceptObj accept = [this](TDomainObject *AObject) {
        auto *info = dynamic_cast<TInfoObject *>(AObject);
        return info && LinksThisContact(info);
    };
    // The data set class is chosen per record class and starts sorted by the view's own sort.
    list.InfoViewDataSet = TInfoViewDataSet::GetInfoViewDataSetClass(infoClass)
                               .CreateForSource(rows, infoClass, sortInfo->AsSQL(), accept, false);
    list.DataSource = std::make_unique<TDataSource>(list.InfoViewDataSet->DataSet());
    list.GridExtender = std::make_unique<TkwCxGridTableViewExtender>(view, list.InfoViewDataSet.get());
    if (const TInfoViewEventHandlerClass handlerClass = TInfoViewEventHandler::GetInfoViewEventHandler(infoClass))
        list.EventHandler = handlerClass(view);
    // The event handler reads this view's columns itself; "Days Left" counts
    // from the list's reference time.
    if (auto *events = dynamic_cast<TEventViewEventHandler *>(list.EventHandler.get()))
        events->SetGetCurrentTimeFunc([this] { return EventListCurrentTime(); });
}

void TContactActionsFrame::ShowTaskTree(TTypeList &AList)
{
    // The tree's columns are copied from the task grid view once for the frame's life, and the
    // order column is set when the task order field is present.
    if (!FTreeColumnsCopied) {
        FTreeColumnsCopied = true;
        TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(grdListTaskView, tlList);
        if (TcxTreeListColumn *order =
                TkwCxGridUtils::GetColumnByFieldName(tlList, InfoClassOf<TTask>()->GetOrderFieldName()))
            tlList->SetOrderColumnIndex(order->ItemIndex());
    }
    if (auto *tasks = dynamic_cast<TTaskViewDataSet *>(AList.InfoViewDataSet.get()))
        tasks->SetTreeList(tlList);
    // The controller and tree handler are made on the first tree show and kept;
    // FreeTypeList(itvTask) frees them.
    if (!FTaskViewController) {
        FTaskViewController = TInfoViewController::CreateInfoViewController(*InfoClassOf<TTask>(), nullptr);
        FTaskViewController->SetTreeList(tlList);
        FTaskTreeListEventHandler = std::make_unique<TTaskTreeListEventHandler>(tlList, FTaskViewController.get());
        // A double click on empty space makes a new task: here one linked to
        // the contact.
        const TkwTreeListMouseDownEvent handler = tlList->OnMouseDown;
        tlList->OnMouseDown = [this, handler](TkwDBTreeList *ATree, QMouseEvent *AEvent, bool ADoubleClick) {
            if (ADoubleClick && AEvent->button() == Qt::LeftButton && !ATree->NodeAt(AEvent->position().toPoint())) {
                actNewTaskExecute();
                return;
            }
            if (handler)
                handler(ATree, AEvent, ADoubleClick);
        };
    }
    // The controller is rebound on each show, because the task list may have been rebuilt since.
    FTaskViewController->SetInfoViewDataSet(AList.InfoViewDataSet.get());
    tlList->SetDataSource(AList.DataSource.get());
    // With nothing focused and at least one node present, the first node's record becomes current
    // and the only one selected.
    if (!tlList->FocusedNode() && tlList->AbsoluteCount() > 0) {
        AList.InfoViewDataSet->LocateKey(TkwCxGridUtils::GetRecordIDOfNode(tlList->Items(0)));
        FTaskViewController->OnlySelectFocusedRecord();
    }
}

void TContactActionsFrame::GridSortingChanged(int AValue)
{
    TTypeList &list = FTypeLists[AValue];
    // Sort changes for a list that is not fully built are ignored.
    if (!list.InfoViewDataSet || !list.GridExtender || !list.GridViewSetting)
        return;
    TDataSetSortInfo *kept = list.GridViewSetting->SortInfo();
    // The extender writes the view's sort into the kept setting. Only events and tasks pass it on
    // to their data set; the other types just keep it.
    list.GridExtender->GetSortInfo(*kept);
    if (AValue == itvEvent || AValue == itvTask)
        list.InfoViewDataSet->SetSort(kept->AsSQL());
}

bool TContactActionsFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Enter opens the selected record in every list.
    if (AEvent->type() == QEvent::KeyPress && AWatched->isWidgetType() && isAncestorOf(static_cast<QWidget *>(AWatched))) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            actEditExecute();
            return true;
        }
    }
    return TkwBaseFrame::eventFilter(AWatched, AEvent);
}
