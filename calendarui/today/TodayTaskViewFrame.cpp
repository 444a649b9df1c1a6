/*
 * Shows the Today page's tasks over a range of days from today, either as a grid or as a tree.
 * Both views can take the same source dsInfo, and SetGridViewType binds only the shown one. The
 * constructor builds the tree, the grid columns and the popup actions. AfterConstruction copies
 * the grid columns into the tree, attaches the task handlers and picks the view from the file
 * options. Refresh rebuilds the data set each time. In the tree, hovering selects a node like a
 * link, and a plain left click opens it for editing.
 */
#include "calendarui/today/TodayTaskViewFrame.h"

#include "calendar/tasks/Task.h"
#include "calendarui/daterange/DateRangeTaskViewDataSet.h"
#include "datafile/services/VxTimer.h"
#include "editors/EditInfoBaseForm.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/options/Options.h"
#include "foundation/widgets/UIUtils.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/graphics/Font.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/FileOptions.h"
#include "records/users/GeneralFileOptions.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/app/KwApplication.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/grid/PriorityGridUtils.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskTreeListEventHandler.h"
#include "shell/tasks/TaskViewEventHandler.h"

#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace {

// Returns null when there are no file options or they have no row. Callers then fall back to the
// tree view, the due-date column and an empty list.
TGeneralFileOptions *GeneralFileOptions()
{
    TFileOptions *options = TFileOptions::Sole(false);
    return options && options->HasRow() ? options->GeneralFileOptionsObj() : nullptr;
}

} // namespace

// The tree is built from C_ID/C_ParentID with a null root value, and its check boxes show
// C_CompletedFlag. Mouse tracking on the viewport delivers moves without a button held; the
// viewport's events go through eventFilter.
TTodayTaskViewFrame::TTodayTaskViewFrame(QWidget *AOwner)
    : TTodayEventTaskViewBaseFrame(AOwner)
{
    setObjectName(QStringLiteral("TTodayTaskViewFrame"));
    tlList = new TkwDBTreeList(this, QStringLiteral("tlList"));
    tlList->SetKeyField(QStringLiteral("C_ID"));
    tlList->SetParentField(QStringLiteral("C_ParentID"));
    tlList->SetRootValue(Variant());
    tlList->setExpandsOnDoubleClick(false);
    tlList->SetMultiSelect(true);
    tlList->SetEditing(false);
    tlList->SetShowCheckBox(true);
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tlList->setHeaderHidden(true);
    tlList->setRootIsDecorated(true);
    tlList->setFrameShape(QFrame::NoFrame);
    tlList->header()->setStretchLastSection(false);
    tlList->setMouseTracking(true);
    tlList->viewport()->setMouseTracking(true);
    tlList->viewport()->installEventFilter(this);
    layout()->addWidget(tlList);

    // False maps to image 0 and true to image 2 of the tree's check images, so the grid column
    // looks like the tree's check boxes.
    grdInfoMainViewC_CompletedFlag =
        NewColumn(QStringLiteral("C_CompletedFlag"), QStringLiteral("C_CompletedFlag"), true);
    grdInfoMainViewC_CompletedFlag->SetWidth(22);
    grdInfoMainViewC_CompletedFlag->SetMinWidth(22);
    grdInfoMainViewC_CompletedFlag->Options()->SetHorzSizing(false);
    auto check = std::make_unique<TcxImageComboBoxProperties>();
    check->SetShowDescriptions(false);
    check->SetImages(tlList->CheckImages());
    check->SetAlignment(TcxAlignmentHorz::taCenter);
    check->SetItems({{QString(), false, 0}, {QString(), true, 2}});
    check->SetDefaultImageIndex(0);
    grdInfoMainViewC_CompletedFlag->SetProperties(std::move(check));
    grdInfoMainViewC_Content = NewColumn(QStringLiteral("C_Content"), QStringLiteral("C_Subject"), true);
    grdInfoMainViewC_Content->SetCaption(QStringLiteral("Subject"));
    grdInfoMainViewC_Content->SetWidth(240);
    grdInfoMainViewC_StartTime = NewColumn(QStringLiteral("C_StartTime"), QStringLiteral("C_StartTime"), false);
    grdInfoMainViewC_StartTime->SetCaption(QStringLiteral("Start Date"));
    grdInfoMainViewC_StartTime->SetWidth(90);
    grdInfoMainViewC_EndTime = NewColumn(QStringLiteral("C_EndTime"), QStringLiteral("C_EndTime"), true);
    grdInfoMainViewC_EndTime->SetCaption(QStringLiteral("Due Date"));
    grdInfoMainViewC_EndTime->SetWidth(90);
    grdInfoMainViewC_Priority = NewColumn(QStringLiteral("C_Priority"), QStringLiteral("C_Priority"), true);
    grdInfoMainViewC_Priority->SetCaption(QStringLiteral("Priority"));
    grdInfoMainViewC_Priority->SetWidth(24);
    grdInfoMainViewC_Priority->Options()->SetHorzSizing(false);
    auto priorities = std::make_unique<TcxImageComboBoxProperties>();
    priorities->SetShowDescriptions(false);
    priorities->SetAlignment(TcxAlignmentHorz::taCenter);
    TPriorityGridUtils::FillPriorityList(*priorities);
    priorities->SetShowDescriptions(false);
    grdInfoMainViewC_Priority->SetProperties(std::move(priorities));
    // C_ID keys the records; C_Order later becomes the tree's order column.
    grdInfoMainViewC_ID = NewColumn(QStringLiteral("C_ID"), QStringLiteral("C_ID"), false);
    grdInfoMainViewC_State = NewColumn(QStringLiteral("C_State"), QStringLiteral("C_State"), false);
    grdInfoMainViewC_LabelID = NewColumn(QStringLiteral("C_LabelID"), QStringLiteral("C_LabelID"), false);
    grdInfoMainViewC_WholeDayFlag = NewColumn(QStringLiteral("C_WholeDayFlag"), QStringLiteral("C_AllDayFlag"), false);
    grdInfoMainViewC_Order = NewColumn(QStringLiteral("C_Order"), QStringLiteral("C_Order"), false);
    // The subject takes the width the pane has.
    grdInfoMainView->TableSite()->horizontalHeader()->setStretchLastSection(false);
    grdInfoMainView->TableSite()->horizontalHeader()->setSectionResizeMode(
        grdInfoMainView->Model()->ColumnOf(grdInfoMainViewC_Content), QHeaderView::Stretch);

    // The actions are also added to the frame itself, so their shortcuts work beyond the popup
    // menu.
    actMarkAsCompleted = new QAction(QStringLiteral("&Mark Complete"), this);
    actMarkAsCompleted->setObjectName(QStringLiteral("actMarkAsCompleted"));
    actExpandAll = new QAction(QStringLiteral("Expand &All"), this);
    actExpandAll->setObjectName(QStringLiteral("actExpandAll"));
    actCollapseAll = new QAction(QStringLiteral("&Collapse All"), this);
    actCollapseAll->setObjectName(QStringLiteral("actCollapseAll"));
    addActions({actMarkAsCompleted, actExpandAll, actCollapseAll});
    pmGrid->addAction(actMarkAsCompleted);
    pmGrid->addSeparator();
    pmGrid->addAction(actExpandAll);
    pmGrid->addAction(actCollapseAll);
    connect(actMarkAsCompleted, &QAction::triggered, this, [this] { actMarkAsCompletedExecute(); });
    connect(actExpandAll, &QAction::triggered, this, [this] { tlList->FullExpand(); });
    connect(actCollapseAll, &QAction::triggered, this, [this] { tlList->FullCollapse(); });
}

// The handlers, which hold the grid and tree, go first. Then the controller, the tree and dsInfo
// drop their links before the data set member is destroyed.
TTodayTaskViewFrame::~TTodayTaskViewFrame()
{
    FTaskTreeListEventHandler.reset();
    FTaskViewEventHandler.reset();
    if (FInfoViewController)
        FInfoViewController->SetInfoViewDataSet(nullptr);
    tlList->SetDataSource(nullptr);
    dsInfo.SetDataSet(nullptr);
}

// The completion column is excluded before the copy, so the tree gets no such column. Refresh must
// follow the copy, because ArrangeTreeListColumns finds the tree columns by field name.
void TTodayTaskViewFrame::AfterConstruction()
{
    TTodayEventTaskViewBaseFrame::AfterConstruction();
    // The tree shows the completion as its check boxes, not as a column.
    TkwCxGridManager::GetTableViewWrapper(grdInfoMainView)->SetAvailableInTreeList(grdInfoMainViewC_CompletedFlag,
                                                                                   false);
    TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(grdInfoMainView, tlList);
    if (TcxTreeListColumn *order = TkwCxGridUtils::GetColumnByFieldName(tlList, QStringLiteral("C_Order")))
        tlList->SetOrderColumnIndex(order->ItemIndex());
    if (TcxTreeListColumn *subject = TkwCxGridUtils::GetColumnByFieldName(tlList, QStringLiteral("C_Content")))
        tlList->header()->setSectionResizeMode(subject->ItemIndex(), QHeaderView::Stretch);
    Refresh();
    // The hot node's selected cells show underlined; the task handler's
    // look (colours, struck-out completed tasks) comes on top.
    tlList->OnCustomDrawDataCell = [this](TkwDBTreeList *, QPainter *, QStyleOptionViewItem &AOption,
                                          TcxTreeListNode *ANode, TcxTreeListColumn *) {
        tlListCustomDrawDataCell(AOption, ANode);
        return false;
    };
    FTaskViewEventHandler = std::make_unique<TTaskViewEventHandler>(grdInfoMainView);
    FTaskTreeListEventHandler = std::make_unique<TTaskTreeListEventHandler>(tlList, FInfoViewController.get());
    const TGeneralFileOptions *options = GeneralFileOptions();
    SetGridViewType(options ? options->TodayTaskGridViewType() : gvtTree);
    ApplyFonts();
}

// Until AfterConstruction copies the columns the tree has none, and there is nothing to sync.
void TTodayTaskViewFrame::AppLanguageChanged()
{
    if (tlList->ColumnCount() > 0)
        TkwCxGridUtils::SyncCaptionsFromTableViewToTreeList(grdInfoMainView, tlList);
}

const TInfoObjectClass &TTodayTaskViewFrame::InfoClass() const
{
    return *InfoClassOf<TTask>();
}

TInfoViewDataSet *TTodayTaskViewFrame::InfoViewDataSet() const
{
    return FTaskViewDataSet.get();
}

// Shows either the start date or the due date, following the option, and hides and unsorts the
// other. C_Order is cleared first and made ascending only after the shown date column. This
// returns silently if the tree columns are not copied yet.
void TTodayTaskViewFrame::ArrangeTreeListColumns()
{
    const auto column = [this](const char *AKey) {
        return TkwCxGridUtils::GetColumnByFieldName(tlList, QLatin1String(AKey));
    };
    TcxTreeListColumn *order = column("C_Order");
    TcxTreeListColumn *start = column("C_StartTime");
    TcxTreeListColumn *end = column("C_EndTime");
    if (!order || !start || !end)
        return;
    order->SetSortOrder(TcxDataSortOrder::soNone);
    const TGeneralFileOptions *options = GeneralFileOptions();
    const bool byStart = options && options->ShowStartTimeInTodayTaskList();
    TcxTreeListColumn *shown = byStart ? start : end;
    TcxTreeListColumn *hidden = byStart ? end : start;
    hidden->SetSortOrder(TcxDataSortOrder::soNone);
    hidden->SetVisible(false);
    shown->SetVisible(true);
    shown->SetSortOrder(TcxDataSortOrder::soAscending);
    order->SetSortOrder(TcxDataSortOrder::soAscending);
    // The grid shows the same date column.
    grdInfoMainViewC_StartTime->SetVisible(byStart);
    grdInfoMainViewC_EndTime->SetVisible(!byStart);
}

// Everything that points at the old data set is unlinked before it is freed. The hot node is
// dropped because the nodes are rebuilt. The day count is at least 1: 3 gives today to today + 2,
// and 0 gives today only. Without file options no data set is made, and the list stays empty.
void TTodayTaskViewFrame::Refresh()
{
    tlList->BeginUpdate();
    FToday = TDateUtils::DateOf(TVxTimer::Now());
    FSelectedTreeListNode = nullptr;
    if (FInfoViewController)
        FInfoViewController->SetInfoViewDataSet(nullptr);
    dsInfo.SetDataSet(nullptr);
    FTaskViewDataSet.reset();
    if (const TGeneralFileOptions *options = GeneralFileOptions()) {
        FTaskViewDataSet = TDateRangeTaskViewDataSet::Create(
            FToday, FToday + std::max(options->ShowDaysInToday(), 1) - 1, options->ShowNoEndTimeTaskInTodayTaskView(),
            options->HideCompletedTaskInTodayTaskView());
        FTaskViewDataSet->SetTreeList(tlList);
        ArrangeTreeListColumns();
        dsInfo.SetDataSet(FTaskViewDataSet->DataSet());
        if (FInfoViewController)
            FInfoViewController->SetInfoViewDataSet(FTaskViewDataSet.get());
    }
    tlList->EndUpdate();
}

// The check is relative to the frame, so it still answers while the page itself is hidden.
TGridViewType TTodayTaskViewFrame::GetGridViewType() const
{
    return tlList->isVisibleTo(this) ? gvtTree : gvtTable;
}

// Only the shown view is bound to dsInfo and the controller. The tree starts collapsed with
// nothing selected. Values other than the two types change nothing.
void TTodayTaskViewFrame::SetGridViewType(TGridViewType AValue)
{
    if (AValue == gvtTable) {
        grdInfo->show();
        tlList->hide();
        tlList->SetDataSource(nullptr);
        grdInfoMainView->SetDataSource(&dsInfo);
        if (FInfoViewController)
            FInfoViewController->SetGridView(grdInfoMainView);
    } else if (AValue == gvtTree) {
        tlList->show();
        grdInfo->hide();
        grdInfoMainView->SetDataSource(nullptr);
        tlList->SetDataSource(&dsInfo);
        if (FInfoViewController)
            FInfoViewController->SetTreeList(tlList);
        tlList->ClearSelection();
        tlList->FullCollapse();
    }
}

// Without options the default TFont is used.
void TTodayTaskViewFrame::ApplyFonts()
{
    TTodayEventTaskViewBaseFrame::ApplyFonts();
    if (!tlList)
        return;
    TFont font;
    if (TOptions *options = TOptions::Sole(false))
        options->GetRecordListFont(font);
    tlList->setFont(font.ToQFont());
}

bool TTodayTaskViewFrame::IsCheckBoxItem(const TcxCustomGridTableItem *AItem) const
{
    return AItem && AItem == grdInfoMainViewC_CompletedFlag;
}

// Rows without a record ID do nothing.
void TTodayTaskViewFrame::CheckBoxCellClick(int ARecordIndex)
{
    const int id = RecordIDOfRow(ARecordIndex);
    if (id != NullID)
        ToggleTaskCompleted(id);
}

// Completed goes back to not started; any other state becomes completed. LocateKey positions the
// data set so that InfoObject is this task, and Edit then Save writes the change.
void TTodayTaskViewFrame::ToggleTaskCompleted(int ATaskID)
{
    // As Mark Complete: the deletion check and the right to edit this task
    // come first.
    if (!FTaskViewDataSet || !CheckRecordNotDeleted(ATaskID) || !FTaskViewDataSet->LocateKey(ATaskID))
        return;
    auto *task = dynamic_cast<TTask *>(FTaskViewDataSet->InfoObject());
    if (!task || !TUserRights::CanEditInfoObject(task, true))
        return;
    FTaskViewDataSet->Edit();
    task->SetState(task->GetState() == tsCompleted ? tsNotStarted : tsCompleted);
    FTaskViewDataSet->Save();
}

// An already completed task is skipped and not saved again.
void TTodayTaskViewFrame::MarkTaskCompleted(int ATaskID)
{
    if (!FTaskViewDataSet || !CheckRecordNotDeleted(ATaskID) || !FTaskViewDataSet->LocateKey(ATaskID))
        return;
    auto *task = dynamic_cast<TTask *>(FTaskViewDataSet->InfoObject());
    if (!task || task->GetState() == tsCompleted || !TUserRights::CanEditInfoObject(task, true))
        return;
    FTaskViewDataSet->Edit();
    task->SetState(tsCompleted);
    FTaskViewDataSet->Save();
}

// IDs come from whichever view is shown; rows without an ID are dropped.
QList<int> TTodayTaskViewFrame::SelectedTaskIDs() const
{
    QList<int> ids;
    if (GetGridViewType() == gvtTree) {
        for (TcxTreeListNode *node : tlList->SelectedNodes())
            ids.append(TkwCxGridUtils::GetRecordIDOfNode(node));
    } else {
        for (int record : grdInfoMainView->SelectedRecordIndexes())
            ids.append(RecordIDOfRow(record));
    }
    ids.removeAll(NullID);
    return ids;
}

// If nothing is selected, the record noted when the popup opened is used. One try covers the whole
// loop, so an exception stops the remaining tasks.
void TTodayTaskViewFrame::actMarkAsCompletedExecute()
{
    QList<int> ids = SelectedTaskIDs();
    if (ids.isEmpty() && FRecordIDForAction != NullID)
        ids.append(FRecordIDForAction);
    try {
        for (int id : std::as_const(ids))
            MarkTaskCompleted(id);
    } catch (...) {
        TkwApplication::HandleException(std::current_exception());
    }
}

// The tree offers a menu for a selection, a hot node, or child nodes, the last so that Expand and
// Collapse are reachable.
bool TTodayTaskViewFrame::CanPopupMenu()
{
    if (GetGridViewType() == gvtTree)
        return !SelectedTaskIDs().isEmpty() || FSelectedTreeListNode || tlList->HasChildren();
    return TTodayEventTaskViewBaseFrame::CanPopupMenu();
}

// Mark Complete is enabled only when the first selected task is open. Its visibility follows Edit,
// and Expand and Collapse appear only in a tree with child nodes.
void TTodayTaskViewFrame::pmGridPopup()
{
    const QList<int> ids = SelectedTaskIDs();
    FRecordIDForAction = ids.isEmpty() ? NullID : ids.first();
    actEdit->setEnabled(!ids.isEmpty());
    bool open = false;
    if (FRecordIDForAction != NullID && FTaskViewDataSet && FTaskViewDataSet->LocateKey(FRecordIDForAction))
        if (auto *task = dynamic_cast<TTask *>(FTaskViewDataSet->InfoObject()))
            open = task->GetState() != tsCompleted;
    actMarkAsCompleted->setEnabled(!ids.isEmpty() && open);
    const bool tree = GetGridViewType() == gvtTree;
    actEdit->setVisible(!ids.isEmpty() || (tree && FSelectedTreeListNode));
    actMarkAsCompleted->setVisible(actEdit->isVisible());
    const bool nested = tree && tlList->HasChildren();
    actExpandAll->setVisible(nested);
    actCollapseAll->setVisible(nested);
}

// Returns null over the check box image, over the indent left of the tree column's text, and
// outside the node's line. Only the text area acts as a link.
TcxTreeListNode *TTodayTaskViewFrame::TaskNodeAt(const QPoint &APos) const
{
    TcxTreeListNode *node = tlList->NodeAt(APos);
    if (!node)
        return nullptr;
    if (tlList->NodeStateImageRect(node).contains(APos))
        return nullptr;
    // Left of the tree column's text lies the indent with the expand button.
    const QRect line = tlList->NodeLineRect(node);
    const QModelIndex index = tlList->indexAt(APos);
    const QRect cell = tlList->visualRect(index);
    if (index.column() == tlList->TreeColumn() && APos.x() < cell.left())
        return nullptr;
    return line.contains(APos) ? node : nullptr;
}

// Leaving all nodes clears the hover selection. Moving within the same selected node leaves the
// selection as it is, and it is rewritten only when the hot node changes.
void TTodayTaskViewFrame::tlListMouseMove(const QPoint &APos)
{
    TcxTreeListNode *node = TaskNodeAt(APos);
    if (!node) {
        tlList->viewport()->unsetCursor();
        if (FSelectedTreeListNode) {
            tlList->ClearSelection();
            FSelectedTreeListNode = nullptr;
        }
        return;
    }
    tlList->viewport()->setCursor(Qt::PointingHandCursor);
    if (node != FSelectedTreeListNode || !tlList->NodeSelected(node)) {
        tlList->ClearSelection();
        tlList->SetNodeSelected(node, true);
        FSelectedTreeListNode = node;
    }
    TakeFocusFromOtherList(tlList);
}

void TTodayTaskViewFrame::tlListMouseLeave()
{
    tlList->viewport()->unsetCursor();
    tlList->ClearSelection();
    FSelectedTreeListNode = nullptr;
}

// Only the hot node, and only while it is drawn selected, gets the underline.
void TTodayTaskViewFrame::tlListCustomDrawDataCell(QStyleOptionViewItem &AOption, const TcxTreeListNode *ANode) const
{
    if (ANode && ANode == FSelectedTreeListNode && (AOption.state & QStyle::State_Selected))
        AOption.font.setUnderline(true);
}

// The deletion check runs before the editor opens.
void TTodayTaskViewFrame::tlListClick(const QPoint &APos)
{
    TcxTreeListNode *node = TaskNodeAt(APos);
    if (!node)
        return;
    const int id = TkwCxGridUtils::GetRecordIDOfNode(node);
    if (id == NullID || !CheckRecordNotDeleted(id))
        return;
    OpenRecordForEdit(id);
}

// Only a plain left release opens a task, so modified clicks are not taken as link clicks. A
// context menu event is always consumed here, even when no menu is shown; other events go on to
// the base filter.
bool TTodayTaskViewFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (tlList && AWatched == tlList->viewport()) {
        switch (AEvent->type()) {
        case QEvent::MouseMove:
            tlListMouseMove(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
            break;
        case QEvent::Leave:
            tlListMouseLeave();
            break;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(AEvent);
            if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier) {
                try {
                    tlListClick(mouse->position().toPoint());
                } catch (...) {
                    TkwApplication::HandleException(std::current_exception());
                }
            }
            break;
        }
        case QEvent::ContextMenu:
            if (CanPopupMenu()) {
                pmGridPopup();
                pmGrid->popup(static_cast<QContextMenuEvent *>(AEvent)->globalPos());
            }
            return true;
        default:
            break;
        }
    }
    return TTodayEventTaskViewBaseFrame::eventFilter(AWatched, AEvent);
}
