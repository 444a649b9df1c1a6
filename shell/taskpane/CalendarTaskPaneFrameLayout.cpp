/*
 * Builds the calendar task pane's widgets in code: a grid whose table view lists task rows, a tree
 * list of the same tasks with parent links, the pane's actions and one pop-up menu for both lists.
 * The grid and the tree are stacked in a vertical layout with no margins or spacing, and the grid
 * starts hidden. CreateControls fixes the order of the steps: the tree list must exist before the
 * completed column borrows its check images, and the actions must exist before the menu collects
 * them. Eight view-kind actions carry their stored kind value as data and share one handler. The
 * other actions each have their own handler.
 */
#include "shell/taskpane/CalendarTaskPaneFrame.h"

#include "platform/grid/Grid.h"
#include "platform/grid/GridHeaderView.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "records/users/GeneralFileOptionsTypes.h"
#include "shell/tasks/KwDBTreeList.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

// The pane's designed controls: the grid with its hidden table view, the
// tree list, the actions and the pop-up menu.

void TCalendarTaskPaneFrame::CreateControls()
{
    setObjectName(QStringLiteral("TCalendarTaskPaneFrame"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The order matters here: CreateCompletedColumn reads both grdListMainViewC_CompletedFlag and
    // tlList->CheckImages(), so it must follow CreateGrid and CreateTreeList.
    CreateGrid();
    CreateTreeList();
    CreateCompletedColumn();
    CreateActions();
    CreateMenu();
    // A hidden widget takes no room in a QVBoxLayout, so while the grid is hidden the tree list
    // fills the pane.
    box->addWidget(grdList);
    box->addWidget(tlList);
}

void TCalendarTaskPaneFrame::CreateGrid()
{
    grdList = new TcxGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdListMainView = new TcxGridTableView(grdList, QStringLiteral("grdListMainView"));
    grdListMainLevel = grdList->CreateLevel(QStringLiteral("grdListMainLevel"));
    grdListMainLevel->SetGridView(grdListMainView);
    // Rows are keyed by C_ID and selected whole, several at a time. Editing is enabled on the
    // view, but each column turns it off again (see newColumn).
    grdListMainView->SetGridMode(true);
    grdListMainView->SetKeyFieldNames(QStringLiteral("C_ID"));
    grdListMainView->SetMultiSelect(true);
    grdListMainView->SetCellSelect(false);
    grdListMainView->SetEditing(true);

    // Every column is named "grdListMainView" plus its key and starts read-only. The key and the
    // field can differ: C_Content shows C_Subject and C_WholeDayFlag reads C_AllDayFlag.
    const auto newColumn = [this](const QString &AKey, const QString &AFieldName, int AWidth) {
        TcxGridColumn *column = grdListMainView->CreateColumn(QStringLiteral("grdListMainView") + AKey);
        column->SetFieldName(AFieldName);
        column->SetWidth(AWidth);
        column->Options()->SetEditing(false);
        return column;
    };
    // Loads a field into the view without showing the column or offering it in the column
    // customization.
    const auto hidden = [](TcxGridColumn *AColumn) {
        AColumn->SetVisible(false);
        AColumn->SetVisibleForCustomization(false);
        return AColumn;
    };
    // The completion column stays 22 pixels wide and cannot be resized. It is the only column with
    // editing turned back on.
    grdListMainViewC_CompletedFlag = newColumn(QStringLiteral("C_CompletedFlag"), QStringLiteral("C_CompletedFlag"), 22);
    grdListMainViewC_CompletedFlag->SetMinWidth(22);
    grdListMainViewC_CompletedFlag->Options()->SetHorzSizing(false);
    grdListMainViewC_CompletedFlag->Options()->SetEditing(true);
    grdListMainViewC_Content = newColumn(QStringLiteral("C_Content"), QStringLiteral("C_Subject"), 290);
    grdListMainViewC_Content->SetCaption(QStringLiteral("Tasks"));
    grdListMainViewC_EndTime = hidden(newColumn(QStringLiteral("C_EndTime"), QStringLiteral("C_EndTime"), 80));
    grdListMainViewC_State = hidden(newColumn(QStringLiteral("C_State"), QStringLiteral("C_State"), 80));
    grdListMainViewC_LabelID = hidden(newColumn(QStringLiteral("C_LabelID"), QStringLiteral("C_LabelID"), 40));
    grdListMainViewC_WholeDayFlag =
        hidden(newColumn(QStringLiteral("C_WholeDayFlag"), QStringLiteral("C_AllDayFlag"), 40));
    grdListMainViewC_Order = hidden(newColumn(QStringLiteral("C_Order"), QStringLiteral("C_Order"), 40));
    // The task names take the width the pane has.
    grdListMainView->Header()->setStretchLastSection(true);
    // The grid is built but hidden.
    grdList->hide();
}

// Precondition: tlList must exist with ShowCheckBox on; otherwise CheckImages() is nullptr and the
// column gets no images.
void TCalendarTaskPaneFrame::CreateCompletedColumn()
{
    // The table's check box: the tree's check images; a click ticks the task.
    auto properties = std::make_unique<TcxImageComboBoxProperties>();
    properties->SetShowDescriptions(false);
    properties->SetImages(tlList->CheckImages());
    properties->SetAlignment(TcxAlignmentHorz::taCenter);
    // False maps to image 0 (unchecked) and true to image 2 (checked), the indices of the tree's
    // check image list. Any other value, such as null, falls back to the default image 0.
    properties->SetItems({{QString(), false, 0}, {QString(), true, 2}});
    properties->SetDefaultImageIndex(0);
    grdListMainViewC_CompletedFlag->SetProperties(std::move(properties));
    // Installing the filter on the table's viewport routes its mouse events through the frame's
    // eventFilter before the table sees them.
    grdListMainView->Site()->viewport()->installEventFilter(this);
}

void TCalendarTaskPaneFrame::CreateTreeList()
{
    tlList = new TkwDBTreeList(this, QStringLiteral("tlList"));
    // Nodes are linked by C_ID and C_ParentID, and an empty Variant is given as the root value.
    tlList->SetKeyField(QStringLiteral("C_ID"));
    tlList->SetParentField(QStringLiteral("C_ParentID"));
    tlList->SetRootValue(Variant());
    tlList->SetDragMode(TcxDragMode::dmAutomatic);
    // Double-clicking does not expand a node, so the double click reaches the tree's own handling
    // and OnMouseDown.
    tlList->setExpandsOnDoubleClick(false);
    tlList->SetMultiSelect(true);
    tlList->SetEditing(false);
    // Turning check boxes on makes the check images at once, which is what CreateCompletedColumn
    // relies on. The check column is then looked up as "tlList" plus "C_CompletedFlag".
    tlList->SetShowCheckBox(true);
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    // The subject, not the last column, takes the room left (Initialize).
    tlList->header()->setStretchLastSection(false);
}

// The frame owns the action. Adding it to the frame is what makes its shortcut live, within the
// context the shortcut is given.
QAction *TCalendarTaskPaneFrame::NewAction(const QString &AName, const QString &ACaption)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(AName);
    addAction(action);
    return action;
}

void TCalendarTaskPaneFrame::CreateActions()
{
    // The pane's own keys act only while the focus is inside it: elsewhere
    // the same keys belong to the page around it.
    const auto focusOnlyKey = [](QAction *AAction, const QKeySequence &AKey) {
        AAction->setShortcut(AKey);
        AAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    };
    actInsert = NewAction(QStringLiteral("actInsert"), QStringLiteral("&New Task"));
    focusOnlyKey(actInsert, QKeySequence(Qt::CTRL | Qt::Key_N));
    actEdit = NewAction(QStringLiteral("actEdit"), QStringLiteral("&Edit"));
    focusOnlyKey(actEdit, QKeySequence(Qt::CTRL | Qt::Key_O));
    actDelete = NewAction(QStringLiteral("actDelete"), QStringLiteral("&Delete"));
    focusOnlyKey(actDelete, QKeySequence(Qt::CTRL | Qt::Key_D));
    // Mark Complete has no key of its own; it is reached from the menu.
    actMarkAsCompleted = NewAction(QStringLiteral("actMarkAsCompleted"), QStringLiteral("&Mark Complete"));

    actViewAll = NewAction(QStringLiteral("actViewAll"), QStringLiteral("&All Tasks"));
    actViewToday = NewAction(QStringLiteral("actViewToday"), QStringLiteral("&Today's Tasks"));
    actViewSelectedDays = NewAction(QStringLiteral("actViewSelectedDays"),
                                    QStringLiteral("Active Tasks for &Dates Displayed in the Calendar View"));
    actViewNext7Days = NewAction(QStringLiteral("actViewNext7Days"), QStringLiteral("Tasks for Next &7 Days"));
    actViewNext30Days = NewAction(QStringLiteral("actViewNext30Days"), QStringLiteral("Tasks for Next &30 Days"));
    actViewOverdue = NewAction(QStringLiteral("actViewOverdue"), QStringLiteral("&Overdue Tasks"));
    actViewCompletedOnSelectedDays =
        NewAction(QStringLiteral("actViewCompletedOnSelectedDays"),
                  QStringLiteral("Tasks &Completed on Dates Displayed in the Calendar View"));
    actViewNoDueDate = NewAction(QStringLiteral("actViewNoDueDate"), QStringLiteral("Tasks With &No Due Date"));
    actViewIncludeWithNoDueDate =
        NewAction(QStringLiteral("actViewIncludeWithNoDueDate"), QStringLiteral("&Include Tasks With No Due Date"));
    // A toggle kept apart from the view kinds; it appears after the separator in the View submenu.
    actViewIncludeWithNoDueDate->setCheckable(true);

    actInsertChild = NewAction(QStringLiteral("actInsertChild"), QStringLiteral("New &Subtask"));
    actInsertSameLevel = NewAction(QStringLiteral("actInsertSameLevel"), QStringLiteral("New Sibling &Task"));
    actIndent = NewAction(QStringLiteral("actIndent"), QStringLiteral("&Indent"));
    actOutdent = NewAction(QStringLiteral("actOutdent"), QStringLiteral("&Outdent"));
    actViewHideCompleted = NewAction(QStringLiteral("actViewHideCompleted"), QStringLiteral("&Hide Completed Tasks"));
    actViewHideCompleted->setCheckable(true);
    actViewExpandAll = NewAction(QStringLiteral("actViewExpandAll"), QStringLiteral("Expand &All"));
    actViewCollapseAll = NewAction(QStringLiteral("actViewCollapseAll"), QStringLiteral("&Collapse All"));

    // The tags are the view kinds' stored values.
    const QList<QPair<QAction *, int>> kinds = {
        {actViewAll, ctpvkAllTasks},
        {actViewToday, ctpvkTasksOfToday},
        {actViewSelectedDays, ctpvkTasksOfSelectedDays},
        {actViewNext7Days, ctpvkTaskOfNext7Days},
        {actViewNext30Days, ctpvkTaskOfNext30Days},
        {actViewOverdue, ctpvkOverdueTasks},
        {actViewCompletedOnSelectedDays, ctpvkCompletedTasksOfSelectedDays},
        {actViewNoDueDate, ctpvkNoDueDate},
    };
    // Each view-kind action carries its kind value, is checkable, and calls actViewKindExecute
    // with itself as the argument. Because the frame is the connection's context, the connection
    // ends when the frame does.
    for (const auto &kind : kinds) {
        kind.first->setData(kind.second);
        kind.first->setCheckable(true);
        connect(kind.first, &QAction::triggered, this, [this, action = kind.first] { actViewKindExecute(action); });
    }

    connect(actInsert, &QAction::triggered, this, &TCalendarTaskPaneFrame::actInsertExecute);
    connect(actEdit, &QAction::triggered, this, &TCalendarTaskPaneFrame::actEditExecute);
    connect(actDelete, &QAction::triggered, this, &TCalendarTaskPaneFrame::actDeleteExecute);
    connect(actMarkAsCompleted, &QAction::triggered, this, &TCalendarTaskPaneFrame::actMarkAsCompletedExecute);
    connect(actViewIncludeWithNoDueDate, &QAction::triggered, this,
            &TCalendarTaskPaneFrame::actViewIncludeWithNoDueDateExecute);
    connect(actViewHideCompleted, &QAction::triggered, this, &TCalendarTaskPaneFrame::actViewHideCompletedExecute);
    connect(actInsertChild, &QAction::triggered, this, &TCalendarTaskPaneFrame::actInsertChildExecute);
    connect(actInsertSameLevel, &QAction::triggered, this, &TCalendarTaskPaneFrame::actInsertSameLevelExecute);
    connect(actIndent, &QAction::triggered, this, &TCalendarTaskPaneFrame::actIndentExecute);
    connect(actOutdent, &QAction::triggered, this, &TCalendarTaskPaneFrame::actOutdentExecute);
    connect(actViewExpandAll, &QAction::triggered, this, &TCalendarTaskPaneFrame::actViewExpandAllExecute);
    connect(actViewCollapseAll, &QAction::triggered, this, &TCalendarTaskPaneFrame::actViewCollapseAllExecute);
}

// The same eight actions in the same order as the kinds table in CreateActions. It fills the View
// submenu, so the two lists must be kept in step.
QList<QAction *> TCalendarTaskPaneFrame::ViewKindActions() const
{
    return {actViewAll,      actViewToday,   actViewSelectedDays,
            actViewNext7Days, actViewNext30Days, actViewOverdue,
            actViewCompletedOnSelectedDays, actViewNoDueDate};
}

void TCalendarTaskPaneFrame::CreateMenu()
{
    // A single menu serves both lists: the tree takes it through SetPopupMenu, and the grid's item
    // view opens it on a custom context-menu request.
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    pmList->addAction(actEdit);
    pmList->addAction(actInsert);
    pmList->addAction(actDelete);
    pmList->addSeparator();
    pmList->addAction(actInsertChild);
    pmList->addAction(actInsertSameLevel);
    pmList->addAction(actIndent);
    pmList->addAction(actOutdent);
    pmList->addSeparator();
    pmList->addAction(actMarkAsCompleted);
    pmList->addSeparator();
    pmList->addAction(actViewHideCompleted);
    pmList->addSeparator();
    pmList->addAction(actViewExpandAll);
    pmList->addAction(actViewCollapseAll);
    pmList->addSeparator();
    siView = pmList->addMenu(QStringLiteral("&View"));
    siView->setObjectName(QStringLiteral("siView"));
    for (QAction *action : ViewKindActions())
        siView->addAction(action);
    siView->addSeparator();
    siView->addAction(actViewIncludeWithNoDueDate);
    // aboutToShow lets pmListPopup and siViewPopup bring the actions' states up to date each time
    // just before a menu opens.
    connect(pmList, &QMenu::aboutToShow, this, &TCalendarTaskPaneFrame::pmListPopup);
    connect(siView, &QMenu::aboutToShow, this, &TCalendarTaskPaneFrame::siViewPopup);

    tlList->SetPopupMenu(pmList);
    QAbstractItemView *site = grdListMainView->Site();
    site->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the requested position in its viewport's coordinates, so it is mapped
    // to global through the viewport.
    connect(site, &QWidget::customContextMenuRequested, this,
            [this, site](const QPoint &APos) { pmList->popup(site->viewport()->mapToGlobal(APos)); });
}
