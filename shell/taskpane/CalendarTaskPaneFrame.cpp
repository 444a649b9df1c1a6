/*
 * Runs the calendar page's task pane, a list of tasks shown either as a table or as a tree over
 * one data set. The list is filtered by the view kind kept in the file's settings and by the days
 * the calendar shows. Initialize wires up the views, the info-view controller and the handlers,
 * applies the stored layout, and builds the data set through Refresh. A later change of view kind
 * only swaps the condition. On destruction the layout, the last selected task and the settings are
 * saved before the views let go of the data set.
 */
#include "shell/taskpane/CalendarTaskPaneFrame.h"

#include "calendar/tasks/Task.h"
#include "datafile/options/OptionsNotificationMgr.h"
#include "datafile/services/VxTimer.h"
#include "datafile/VxUtils.h"
#include "foundation/i18n/KwMultiLang.h"
#include "foundation/options/Options.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/views/DataSetSortInfo.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/users/UserRights.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/taskpane/CalendarTaskPaneFilter.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskTreeListEventHandler.h"
#include "shell/tasks/TaskViewDataSet.h"
#include "shell/tasks/TaskViewEventHandler.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopeGuard>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

Q_LOGGING_CATEGORY(lcCalendarTaskPane, "qab.shell.taskpane")

// The pane's life: creation in the order the calendar page relies on, the
// list made anew for each view kind, the switch between table and tree, and
// the state kept in the file's settings when the pane closes.

namespace {

const TInfoObjectClass &TaskClass()
{
    return static_cast<const TInfoObjectClass &>(TTask::ClassType());
}

} // namespace

// A bare frame only has its controls. AfterConstruction skips Initialize, so no observers, data
// set or handlers exist, and the destructor stores nothing.
TCalendarTaskPaneFrame::TCalendarTaskPaneFrame(QWidget *AOwner, TBare)
    : TkwBaseFrame(AOwner)
    , FBare(true)
{
    CreateControls();
}

TCalendarTaskPaneFrame::TCalendarTaskPaneFrame(QWidget *AOwner, ICalendarViewAction *ACalendarViewAction,
                                               TGetCalendarViewDateRange AOnGetCalendarViewDateRange)
    : TkwBaseFrame(AOwner)
    , FCalendarViewAction(ACalendarViewAction)
    , FOnGetCalendarViewDateRange(std::move(AOnGetCalendarViewDateRange))
{
    // Initialize waits for AfterConstruction, which the creator must call.
    CreateControls();
}

std::unique_ptr<TCalendarTaskPaneFrame> TCalendarTaskPaneFrame::CreateForGetDefaultGridViewSetting(QWidget *AOwner)
{
    std::unique_ptr<TCalendarTaskPaneFrame> frame(new TCalendarTaskPaneFrame(AOwner, TBare()));
    frame->AfterConstruction();
    return frame;
}

QString TCalendarTaskPaneFrame::GetDefaultGridViewSetting()
{
    // The temporary bare frame is destroyed at the end of this statement, after its layout has
    // been read.
    return CreateForGetDefaultGridViewSetting()->GetGridViewSetting();
}

QString TCalendarTaskPaneFrame::GetGridViewSetting() const
{
    return TcxGridViewCustomizer::GetGridViewSetting(grdList);
}

void TCalendarTaskPaneFrame::AfterConstruction()
{
    TkwBaseFrame::AfterConstruction();
    if (!FBare)
        Initialize();
}

void TCalendarTaskPaneFrame::Initialize()
{
    RegisterOptionsObserver(true);
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->RegisterAppLanguageChangedListener(this);

    // The tree gets the table view's columns but the completed flag, which
    // it shows as its check boxes; it keeps stored order while unsorted.
    TkwCxGridManager::GetTableViewWrapper(grdListMainView)->SetAvailableInTreeList(grdListMainViewC_CompletedFlag,
                                                                                   false);
    // The completed-flag column is excluded before the copy, so the tree does not receive it as a
    // column.
    TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(grdListMainView, tlList);
    if (TcxTreeListColumn *order = TkwCxGridUtils::GetColumnByFieldName(tlList, TaskClass().GetOrderFieldName()))
        tlList->SetOrderColumnIndex(order->ItemIndex());

    // The tree's handler takes the controller, so the controller is made first.
    FInfoViewController = TInfoViewController::CreateInfoViewController(TaskClass(), nullptr);
    FTaskViewEventHandler = std::make_unique<TTaskViewEventHandler>(grdListMainView);
    FTaskTreeListEventHandler = std::make_unique<TTaskTreeListEventHandler>(tlList, FInfoViewController.get());

    // A stored setting with no columns is not applied, so the designed layout stays.
    if (TGridViewSetting *stored = StoredGridViewSetting(); stored && stored->ColumnCount() > 0) {
        // While this flag is set, GridSortingChanged ignores sort changes. The guard clears the
        // flag even when applying the layout throws.
        FApplyingLayout = true;
        const auto applied = qScopeGuard([this] { FApplyingLayout = false; });
        TcxGridViewCustomizer::ApplyToGrid(grdList, *stored);
    }
    // The tree takes whatever layout the table now has, stored or designed.
    TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(grdListMainView, tlList);
    // The subject takes the room the other columns leave.
    tlList->SetStretchColumn(tlList->ColumnByFieldName(TaskClass().GetNameFieldName()));
    ApplyFonts();

    connect(grdListMainView, &TcxCustomGridTableView::SortingChanged, this, [this] { GridSortingChanged(); });
    connect(grdListMainView, &TcxCustomGridTableView::CellDblClick, this,
            [this](int, TcxCustomGridTableItem *, Qt::MouseButton AButton, Qt::KeyboardModifiers) {
                grdListMainViewCellDblClick(AButton);
            });
    connect(grdListMainView, &TcxCustomGridTableView::MouseDown, this,
            [this](QMouseEvent *AEvent, bool AHitRecord) { grdListMainViewMouseDown(AEvent, AHitRecord); });
    tlList->installEventFilter(this);
    grdListMainView->Site()->installEventFilter(this);

    // Refresh builds the data set before SetGridViewType binds a view to dsInfo.
    Refresh();

    const TGeneralFileOptions *options = GeneralFileOptions();
    // Without file options, the tree is shown.
    SetGridViewType(options ? options->CalendarTaskGridViewType() : gvtTree);
    // The pane needs at least one node, because Items(0) is read when the stored record cannot be
    // found.
    if (GetGridViewType() == gvtTree && tlList->AbsoluteCount() > 0 && FTaskViewDataSet) {
        tlList->FullCollapse();
        const int last = options ? options->CalendarTaskPaneLastSelectedRecordID() : NullID;
        // The stored record may be gone or filtered out by the view kind. LocateKey then fails,
        // and the first node's record is focused instead.
        if (last == NullID || !FTaskViewDataSet->LocateKey(last))
            FTaskViewDataSet->LocateKey(TkwCxGridUtils::GetRecordIDOfNode(tlList->Items(0)));
        FInfoViewController->OnlySelectFocusedRecord();
        if (TcxTreeListNode *focused = tlList->FocusedNode())
            tlList->MakeNodeVisible(focused);
    }
    SetEditActionsVisible();
}

TCalendarTaskPaneFrame::~TCalendarTaskPaneFrame()
{
    RegisterOptionsObserver(false);
    if (TkwMultiLang *lang = TkwMultiLang::Sole(false))
        lang->UnRegisterAppLanguageChangedListener(this);
    // Copying the tree's sort back to the table is no sort to apply.
    grdListMainView->disconnect(this);
    // Bare frames, a closed file, or a frame that never built its data set keep nothing. Errors
    // are logged rather than thrown, because an exception leaving a destructor would end the
    // program.
    if (!FBare && GetCurrConnection() && FTaskViewDataSet) {
        try {
            StoreState();
        } catch (const Exception &AError) {
            qCWarning(lcCalendarTaskPane) << "The task pane's state was not kept:" << AError.Message();
        }
    }
    // Teardown runs from the views inward. The handlers go before the data sources are cleared,
    // and the controller and dsInfo let go of the data set before it is freed.
    tlList->removeEventFilter(this);
    grdListMainView->Site()->removeEventFilter(this);
    grdListMainView->Site()->viewport()->removeEventFilter(this);
    FCalendarViewAction = nullptr;
    FTaskTreeListEventHandler.reset();
    FTaskViewEventHandler.reset();
    grdListMainView->SetDataSource(nullptr);
    tlList->SetDataSource(nullptr);
    if (FInfoViewController)
        FInfoViewController->SetInfoViewDataSet(nullptr);
    FInfoViewController.reset();
    dsInfo.SetDataSet(nullptr);
    FTaskViewDataSet.reset();
}

void TCalendarTaskPaneFrame::StoreState()
{
    // In tree view, the tree's layout is first copied to the table, because the stored setting is
    // read from the grid.
    if (GetGridViewType() == gvtTree)
        TkwCxGridUtils::SyncLayoutFromTreeListToTableView(tlList, grdListMainView);
    if (TGridViewSetting *stored = StoredGridViewSetting())
        TcxGridViewCustomizer::LoadFromGrid(grdList, *stored);
    if (TGeneralFileOptions *options = GeneralFileOptions()) {
        // A new, unsaved record has no key to keep, so the previously stored ID stays.
        if (const TInfoObject *current = FTaskViewDataSet->InfoObject(); current && !current->IsNew())
            options->SetCalendarTaskPaneLastSelectedRecordID(current->GetKey());
    }
    SaveFileOptions();
}

// --- the file's settings --------------------------------------------------------------

TGeneralFileOptions *TCalendarTaskPaneFrame::GeneralFileOptions() const
{
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    return fileOptions ? fileOptions->GeneralFileOptionsObj() : nullptr;
}

TGridViewSetting *TCalendarTaskPaneFrame::StoredGridViewSetting() const
{
    TFileOptions *fileOptions = TFileOptions::Sole(false);
    // Without a row in the file's options, there is nothing to read the layout from or write it
    // into.
    return fileOptions && fileOptions->HasRow() ? fileOptions->CalendarTaskPaneGridViewSettingObj() : nullptr;
}

void TCalendarTaskPaneFrame::SaveFileOptions()
{
    if (TFileOptions *fileOptions = TFileOptions::Sole(false))
        fileOptions->Save();
}

int TCalendarTaskPaneFrame::ViewKind() const
{
    // As stored: the typed reader would turn a value outside the kinds into
    // the default kind, where the pane lists every task.
    const TGeneralFileOptions *options = GeneralFileOptions();
    // Without file options, the kind that follows the shown days is used.
    return options ? options->property("CalendarTaskPaneViewKind").toInt() : ctpvkTasksOfSelectedDays;
}

bool TCalendarTaskPaneFrame::DependsOnSelectedDays() const
{
    return TCalendarTaskPaneFilter::DependsOnSelectedDays(ViewKind());
}

// --- the list -------------------------------------------------------------------------

QString TCalendarTaskPaneFrame::ViewKindFilter() const
{
    const TkwConnectionBase *conn = GetCurrConnection();
    if (!conn)
        return QString();
    const TGeneralFileOptions *options = GeneralFileOptions();
    TCalendarTaskPaneFilter::TInput input;
    input.ViewKind = ViewKind();
    input.HideCompleted = options && options->HideCompletedTaskInCalendarTaskPane();
    input.IncludeNoDueDate = options && options->ShowNoEndTimeTaskInCalendarTaskPane();
    input.Today = TVxTimer::Now();
    // The shown days default to today, which applies when no range callback is set or the callback
    // returns an invalid date.
    input.FirstShownDay = input.Today;
    input.LastShownDay = input.Today;
    if (FOnGetCalendarViewDateRange) {
        QDate start, end;
        FOnGetCalendarViewDateRange(start, end);
        if (start.isValid() && end.isValid()) {
            input.FirstShownDay = TDateTimeConv::FromQDate(start);
            input.LastShownDay = TDateTimeConv::FromQDate(end);
        }
    }
    return TCalendarTaskPaneFilter::GetFilter(input, *conn);
}

std::unique_ptr<TInfoViewDataSet> TCalendarTaskPaneFrame::CreateTaskViewDataSet(const QString &ASort)
{
    return TInfoViewDataSet::GetInfoViewDataSetClass(TaskClass())
        .CreateForSelection(TaskClass(), NullID, true, false, ASort, false, {});
}

void TCalendarTaskPaneFrame::Refresh()
{
    // A bare frame, or one whose controller Initialize has not made yet, builds no list.
    if (FBare || !FInfoViewController)
        return;
    // The old data set is released by the controller and dsInfo before it is freed, so neither is
    // left pointing at a freed data set.
    FInfoViewController->SetInfoViewDataSet(nullptr);
    dsInfo.SetDataSet(nullptr);
    FTaskViewDataSet.reset();
    // Without a connection, the pane stays empty until the next Refresh.
    if (!GetCurrConnection())
        return;

    TGridViewSetting *stored = StoredGridViewSetting();
    // The list is created already sorted by the stored sort.
    const QString sort = stored ? stored->SortInfo()->AsSQL() : QString();
    if (sort.isEmpty()) {
        FTaskViewDataSet = CreateTaskViewDataSet(QString());
    } else {
        try {
            FTaskViewDataSet = CreateTaskViewDataSet(sort);
        } catch (const Exception &AError) {
            // A stored sort on a column the file no longer has: the list is
            // built unsorted rather than not at all.
            qCInfo(lcCalendarTaskPane) << "The task pane lists unsorted:" << AError.Message();
            // The stored sort is cleared along with both views' sorting, so the same failure does
            // not repeat on the next Refresh.
            stored->SortInfo()->Clear();
            grdListMainView->ClearSorting();
            tlList->ClearSorting();
            FTaskViewDataSet = CreateTaskViewDataSet(QString());
        }
    }
    // Only a task view data set takes the tree list; any other data set runs without it.
    if (auto *tasks = dynamic_cast<TTaskViewDataSet *>(FTaskViewDataSet.get()))
        tasks->SetTreeList(tlList);
    // The condition before the controls see the rows: they are built once.
    FTaskViewDataSet->SetBaseFilter(TVxUtils::ApplyHideOtherUsersTasksFilter(ViewKindFilter()));
    dsInfo.SetDataSet(FTaskViewDataSet->DataSet());
    FInfoViewController->SetInfoViewDataSet(FTaskViewDataSet.get());
}

void TCalendarTaskPaneFrame::ApplyViewKindFilter()
{
    // The list holds every task and follows every change of them: another
    // view kind needs only another condition.
    if (!FTaskViewDataSet) {
        Refresh();
        return;
    }
    FTaskViewDataSet->SetBaseFilter(TVxUtils::ApplyHideOtherUsersTasksFilter(ViewKindFilter()));
}

TGridViewType TCalendarTaskPaneFrame::GetGridViewType() const
{
    // isVisibleTo(this) reads the tree's shown state relative to the frame, so the answer holds
    // even while the frame itself is hidden.
    return tlList->isVisibleTo(this) ? gvtTree : gvtTable;
}

void TCalendarTaskPaneFrame::SetGridViewType(TGridViewType AValue)
{
    // Only the shown view is bound to dsInfo, and the hidden view loses its data source. Any other
    // value changes nothing.
    if (AValue == gvtTable) {
        grdList->show();
        tlList->hide();
        tlList->SetDataSource(nullptr);
        grdListMainView->SetDataSource(&dsInfo);
        if (FInfoViewController)
            FInfoViewController->SetGridView(grdListMainView);
    } else if (AValue == gvtTree) {
        tlList->show();
        grdList->hide();
        grdListMainView->SetDataSource(nullptr);
        tlList->SetDataSource(&dsInfo);
        if (FInfoViewController)
            FInfoViewController->SetTreeList(tlList);
    }
}

bool TCalendarTaskPaneFrame::GetIsFocused() const
{
    const QWidget *focused = QApplication::focusWidget();
    // Focus on the frame itself does not count; only focus on a widget inside it does.
    return focused && focused != this && isAncestorOf(focused);
}

void TCalendarTaskPaneFrame::GridSortingChanged()
{
    // Sort changes are ignored while a stored layout is being applied, and before the list and the
    // controller exist.
    if (FApplyingLayout || !FTaskViewDataSet || !FInfoViewController)
        return;
    TDataSetSortInfo sortInfo;
    // The sort comes from the controller and is copied field by field into the stored setting, so
    // the next Refresh builds the list in the same order.
    FInfoViewController->GetSortInfo(sortInfo);
    if (TGridViewSetting *stored = StoredGridViewSetting()) {
        TDataSetSortInfo *kept = stored->SortInfo();
        kept->Clear();
        for (int i = 0; i < sortInfo.FieldCount(); ++i)
            kept->AddField(sortInfo.GetFieldName(i), sortInfo.GetSortDirection(i));
    }
    grdListMainView->BeginUpdate();
    // The guard ends the update even when SetSort throws.
    const auto done = qScopeGuard([this] { grdListMainView->EndUpdate(); });
    FTaskViewDataSet->SetSort(sortInfo.AsSQL());
}

// --- options, fonts, language, rights -------------------------------------------------

void TCalendarTaskPaneFrame::RegisterOptionsObserver(bool ARegister)
{
    // Repeated calls with the same value do nothing, so the destructor may unregister a frame that
    // never registered.
    if (ARegister == FObservingOptions)
        return;
    FObservingOptions = ARegister;
    // The manager is created only when registering. Unregistering without a manager only clears
    // the flag.
    if (TOptionsNotificationMgr *options = TOptionsNotificationMgr::Sole(ARegister)) {
        if (ARegister)
            options->AttachObserver(this);
        else
            options->DetachObserver(this);
    }
}

void TCalendarTaskPaneFrame::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    // Only font changes matter here.
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyFonts();
}

void TCalendarTaskPaneFrame::ApplyFonts()
{
    TOptions *options = TOptions::Sole(false);
    if (!options)
        return;
    TFont font;
    options->GetRecordListFont(font);
    // Both views get the same record-list font, so switching between table and tree keeps the text
    // size.
    grdList->setFont(font.ToQFont());
    tlList->setFont(font.ToQFont());
}

void TCalendarTaskPaneFrame::AppLanguageChanged()
{
    // The tree's captions are copied from the table's columns, so both views show the same names.
    TkwCxGridUtils::SyncCaptionsFromTableViewToTreeList(grdListMainView, tlList);
}

void TCalendarTaskPaneFrame::SetEditActionsVisible()
{
    // The edit actions follow whether the user may edit data.
    TUserRights::SetActionsVisible(
        {actInsert, actDelete, actMarkAsCompleted, actInsertChild, actInsertSameLevel, actIndent, actOutdent},
        TUserRights::CanEditData(), false);
}
