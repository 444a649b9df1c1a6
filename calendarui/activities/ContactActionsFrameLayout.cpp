/*
 * Builds the frame's controls in a margin-less vertical layout: the toolbar, then the simple list,
 * grid and tree list, each with stretch 1. The grid and tree start hidden, so only the simple list
 * shows at first. The actions are made first because the toolbar and the menu reuse them. The menu
 * is made last because it hands itself to the grid and the tree. One pop-up menu serves all three
 * lists, and each list refreshes the action states through UpdateActions.
 */
#include "calendarui/activities/ContactActionsFrame.h"

#include "platform/grid/Grid.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "shell/tasks/KwDBTreeList.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

// The frame's designed controls: the toolbar with the type chooser and the
// commands, the simple list, the grid with one table view per type, the
// task tree and the pop-up menu the lists share.

void TContactActionsFrame::CreateControls()
{
    setObjectName(QStringLiteral("TContactActionsFrame"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The toolbar and menu add these actions, so they must exist first.
    CreateActions();

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setWindowTitle(QStringLiteral("Toolbar"));
    tbMain->setMovable(false);
    tbMain->setFloatable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    cboInfoType = new QComboBox(tbMain);
    cboInfoType->setObjectName(QStringLiteral("cboInfoType"));
    cboInfoType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QStringList choices = {QStringLiteral("All Items"), QStringLiteral("Events"),
                                 QStringLiteral("Tasks"),     QStringLiteral("Diary Entries"),
                                 QStringLiteral("Notes"),     QStringLiteral("Desktop Notes"),
                                 QStringLiteral("Contacts")};
    // Each choice stores its own position as item data.
    for (int i = 0; i < choices.size(); ++i)
        cboInfoType->addItem(choices.at(i), i);
    cboInfoType->setCurrentIndex(itvAll);
    tbMain->addWidget(cboInfoType);
    tbMain->addSeparator();
    tbMain->addAction(actEdit);
    tbMain->addAction(actDelete);
    tbMain->addSeparator();
    tbMain->addAction(actNewEvent);
    tbMain->addAction(actNewTask);
    tbMain->addAction(actNewDiary);
    tbMain->addAction(actNewNote);
    box->addWidget(tbMain);

    CreateSimpleList();
    CreateGrid();
    CreateTreeList();
    // CreateMenu passes pmList to grdList and tlList, so both must already exist.
    CreateMenu();
    box->addWidget(lvList, 1);
    box->addWidget(grdList, 1);
    box->addWidget(tlList, 1);
}

// The action belongs to the frame. It gets a tooltip and a status tip only when a hint is given.
QAction *TContactActionsFrame::NewAction(const char *AName, const QString &ACaption, const QString &AHint)
{
    auto *action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    if (!AHint.isEmpty()) {
        action->setToolTip(AHint);
        action->setStatusTip(AHint);
    }
    // The page's keys act while the focus is inside it: elsewhere in the
    // editor the same keys belong to the editor.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the frame is what makes its shortcut live under the WidgetWithChildren
    // context.
    addAction(action);
    return action;
}

void TContactActionsFrame::CreateActions()
{
    // Edit answers Ctrl+O and Delete answers the Delete key, while the focus is inside the frame.
    actEdit = NewAction("actEdit", QStringLiteral("Ed&it"), QString());
    actEdit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actDelete = NewAction("actDelete", QStringLiteral("&Delete"), QString());
    actDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    actNewEvent = NewAction("actNewEvent", QStringLiteral("Ne&w Event"), QStringLiteral("New Event Related to Contact"));
    actNewTask = NewAction("actNewTask", QStringLiteral("New Tas&k"), QStringLiteral("New Task Related to Contact"));
    actNewDiary = NewAction("actNewDiary", QStringLiteral("New Di&ary Entry"),
                            QStringLiteral("New Diary Entry Related to Contact"));
    actNewNote = NewAction("actNewNote", QStringLiteral("New N&ote"), QStringLiteral("New Note Related to Contact"));
    connect(actEdit, &QAction::triggered, this, &TContactActionsFrame::actEditExecute);
    connect(actDelete, &QAction::triggered, this, &TContactActionsFrame::actDeleteExecute);
    connect(actNewEvent, &QAction::triggered, this, &TContactActionsFrame::actNewEventExecute);
    connect(actNewTask, &QAction::triggered, this, &TContactActionsFrame::actNewTaskExecute);
    connect(actNewDiary, &QAction::triggered, this, &TContactActionsFrame::actNewDiaryExecute);
    connect(actNewNote, &QAction::triggered, this, &TContactActionsFrame::actNewNoteExecute);
}

void TContactActionsFrame::CreateSimpleList()
{
    lvList = new QTreeWidget(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    // Three columns: title, type, and the hidden type-ID column (index 2) that FindItem reads.
    lvList->setColumnCount(3);
    lvList->setHeaderLabels({QStringLiteral("Title"), QStringLiteral("Type"), QString()});
    lvList->setRootIsDecorated(false);
    lvList->setUniformRowHeights(true);
    lvList->setSelectionMode(QAbstractItemView::SingleSelection);
    lvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvList->setColumnWidth(sciTitle, 400);
    lvList->setColumnWidth(sciInfoType, 150);
    lvList->setColumnHidden(2, true);
    // Header clicks go to ColumnClick. Qt's own sort indicator stays off because SortSimpleList
    // does the ordering.
    lvList->header()->setSectionsClickable(true);
    lvList->header()->setSortIndicatorShown(false);
    lvList->header()->setStretchLastSection(false);
    lvList->setIconSize(QSize(16, 16));
    connect(lvList->header(), &QHeaderView::sectionClicked, this, &TContactActionsFrame::ColumnClick);
    connect(lvList, &QTreeWidget::itemDoubleClicked, this, [this] { actEditExecute(); });
    connect(lvList, &QTreeWidget::itemSelectionChanged, this, &TContactActionsFrame::UpdateActions);
    // The frame's eventFilter sees the list's events.
    lvList->installEventFilter(this);
    lvList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click position is in viewport coordinates, so it is mapped to global before popping up
    // the menu.
    connect(lvList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &APos) { pmList->popup(lvList->viewport()->mapToGlobal(APos)); });
}

// One grid level holds six table views, one per record type. Each view is keyed on C_ID, read-only
// and row multi-select. Focus and selection changes refresh the actions, and a left double-click
// edits.
void TContactActionsFrame::CreateGrid()
{
    grdList = new TcxGrid(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdListLevel = grdList->CreateLevel(QStringLiteral("grdListLevel"));
    // Every view gets the same settings and connections from this lambda.
    const auto newView = [this](const char *AName) {
        auto *view = new TcxGridTableView(grdList, QString::fromLatin1(AName));
        view->SetKeyFieldNames(QStringLiteral("C_ID"));
        view->SetEditing(false);
        view->SetMultiSelect(true);
        view->SetCellSelect(false);
        connect(view, &TcxCustomGridTableView::FocusedRecordChanged, this, &TContactActionsFrame::UpdateActions);
        connect(view, &TcxCustomGridTableView::SelectionChanged, this, &TContactActionsFrame::UpdateActions);
        view->Site()->installEventFilter(this);
        connect(view, &TcxCustomGridTableView::CellDblClick, this,
                [this](int, TcxCustomGridTableItem *, Qt::MouseButton AButton, Qt::KeyboardModifiers) {
                    if (AButton == Qt::LeftButton)
                        actEditExecute();
                });
        return view;
    };
    grdListEventView = newView("grdListEventView");
    grdListTaskView = newView("grdListTaskView");
    grdListDiaryView = newView("grdListDiaryView");
    grdListNoteView = newView("grdListNoteView");
    grdListStickyNoteView = newView("grdListStickyNoteView");
    grdListContactView = newView("grdListContactView");
    grdList->hide();
}

// A tree of rows keyed on C_ID under C_ParentID, with -1 as the root value. The check boxes show
// C_CompletedFlag, and double-click does not expand a node.
void TContactActionsFrame::CreateTreeList()
{
    tlList = new TkwDBTreeList(this, QStringLiteral("tlList"));
    tlList->SetKeyField(QStringLiteral("C_ID"));
    tlList->SetParentField(QStringLiteral("C_ParentID"));
    tlList->SetRootValue(-1);
    tlList->setExpandsOnDoubleClick(false);
    tlList->SetMultiSelect(true);
    tlList->SetEditing(false);
    tlList->SetShowCheckBox(true);
    tlList->SetCheckBoxFieldName(QStringLiteral("C_CompletedFlag"));
    tlList->OnFocusedNodeChanged = [this](TcxTreeList *, TcxTreeListNode *, TcxTreeListNode *) { UpdateActions(); };
    tlList->installEventFilter(this);
    tlList->hide();
}

void TContactActionsFrame::CreateMenu()
{
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    pmList->addAction(actEdit);
    pmList->addAction(actDelete);
    pmList->addSeparator();
    pmList->addAction(actNewEvent);
    pmList->addAction(actNewTask);
    pmList->addAction(actNewDiary);
    pmList->addAction(actNewNote);
    // Refreshes the action states just before the menu becomes visible.
    connect(pmList, &QMenu::aboutToShow, this, &TContactActionsFrame::UpdateActions);
    grdList->SetPopupMenu(pmList);
    tlList->SetPopupMenu(pmList);
}
