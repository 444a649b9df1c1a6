#pragma once

#include "datafile/options/OptionsObserver.h"
#include "foundation/i18n/AppLanguageChangedListener.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/dataset/DataSource.h"
#include "ui/forms/KwBaseFrame.h"

#include <QtCore/QDate>
#include <QtCore/QList>

#include <functional>
#include <memory>

class ICalendarViewAction;
class QAction;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class TcxGrid;
class TcxGridColumn;
class TcxGridLevel;
class TcxGridTableView;
class TGeneralFileOptions;
class TInfoViewController;
class TInfoViewDataSet;
class TkwDBTreeList;
class TTaskTreeListEventHandler;
class TTaskViewEventHandler;

// The list of tasks beside the calendar: every task of the open file as a
// tree of tasks and subtasks (or a flat table), narrowed by one of eight
// view kinds and two switches kept in the file's settings. The pane's own
// keys (Ctrl+N, Ctrl+O, Ctrl+D) work only while the focus is inside it.
//
// The calendar page makes it (CreateForm) with its action interface and a
// call-back that answers the first and last day the calendar shows, and
// frees it when it closes; the pane then keeps its layout, the tree's state
// and the selected task in the file's settings.
class TCalendarTaskPaneFrame : public TkwBaseFrame, public IAppLanguageChangedListener, private IOptionsObserver
{
    Q_OBJECT

public:
    // The first and last day the calendar shows.
    using TGetCalendarViewDateRange = std::function<void(QDate &AStartDate, QDate &AEndDate)>;

    // ACalendarViewAction is not owned (nullptr: New Task does nothing).
    TCalendarTaskPaneFrame(QWidget *AOwner, ICalendarViewAction *ACalendarViewAction,
                           TGetCalendarViewDateRange AOnGetCalendarViewDateRange);
    ~TCalendarTaskPaneFrame() override;

    // The frame with its designed controls only (for the default layout).
    static std::unique_ptr<TCalendarTaskPaneFrame> CreateForGetDefaultGridViewSetting(QWidget *AOwner = nullptr);
    // The layout of a bare frame's grid as XML text: the default layout of
    // the pane in a new file's settings.
    static QString GetDefaultGridViewSetting();
    // The current layout of the frame's grid as XML text.
    QString GetGridViewSetting() const;

    // Runs the set-up (see the class comment) after the translation.
    void AfterConstruction() override;

    // Lists the tasks again with the current view kind.
    void Refresh();
    // The view kind follows the days the calendar shows: the calendar page
    // refreshes the pane when they change.
    bool DependsOnSelectedDays() const;
    // The view kind as stored (a value outside the kinds lists every task).
    int ViewKind() const;

    // gvtTree while the tree shows, else gvtTable.
    TGridViewType GetGridViewType() const;
    // gvtTable or gvtTree; other values change nothing.
    void SetGridViewType(TGridViewType AValue);

    // The focus lies on a control inside the pane (not the pane itself).
    bool GetIsFocused() const;
    // The current list (owned by the pane, made anew by every Refresh).
    TInfoViewDataSet *TaskViewDataSet() const { return FTaskViewDataSet.get(); }
    TInfoViewController *InfoViewController() const { return FInfoViewController.get(); }

    // --- edit commands of the calendar page
    void CanEdit(bool &ACut, bool &ACopy, bool &ASelectAll, bool &ADelete, bool &APaste);
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void SelectAll();
    QList<int> GetSelectedRecordIDs();

    // --- IAppLanguageChangedListener
    void AppLanguageChanged() override;

    // --- Designed controls
    TcxGrid *grdList = nullptr;
    TcxGridLevel *grdListMainLevel = nullptr;
    TcxGridTableView *grdListMainView = nullptr;
    TcxGridColumn *grdListMainViewC_CompletedFlag = nullptr;
    TcxGridColumn *grdListMainViewC_Content = nullptr;
    TcxGridColumn *grdListMainViewC_EndTime = nullptr;
    TcxGridColumn *grdListMainViewC_State = nullptr;
    TcxGridColumn *grdListMainViewC_LabelID = nullptr;
    TcxGridColumn *grdListMainViewC_WholeDayFlag = nullptr;
    TcxGridColumn *grdListMainViewC_Order = nullptr;
    TkwDBTreeList *tlList = nullptr;
    TDataSource dsInfo;

    QAction *actInsert = nullptr;
    QAction *actEdit = nullptr;
    QAction *actDelete = nullptr;
    QAction *actMarkAsCompleted = nullptr;
    QAction *actViewAll = nullptr;
    QAction *actViewToday = nullptr;
    QAction *actViewSelectedDays = nullptr;
    QAction *actViewNext7Days = nullptr;
    QAction *actViewNext30Days = nullptr;
    QAction *actViewOverdue = nullptr;
    QAction *actViewCompletedOnSelectedDays = nullptr;
    QAction *actViewNoDueDate = nullptr;
    QAction *actViewIncludeWithNoDueDate = nullptr;
    QAction *actInsertChild = nullptr;
    QAction *actInsertSameLevel = nullptr;
    QAction *actIndent = nullptr;
    QAction *actOutdent = nullptr;
    QAction *actViewHideCompleted = nullptr;
    QAction *actViewExpandAll = nullptr;
    QAction *actViewCollapseAll = nullptr;
    QMenu *pmList = nullptr;
    QMenu *siView = nullptr;

    // The eight view-kind actions in menu order.
    QList<QAction *> ViewKindActions() const;

    // The menu brought up to date as it is about to open (also for tests).
    void pmListPopup();
    void siViewPopup();

private:
    struct TBare
    {
    };
    TCalendarTaskPaneFrame(QWidget *AOwner, TBare);

    // --- designed controls (CalendarTaskPaneFrameLayout.cpp)
    void CreateControls();
    void CreateGrid();
    void CreateTreeList();
    void CreateCompletedColumn();
    void CreateActions();
    void CreateMenu();
    QAction *NewAction(const QString &AName, const QString &ACaption);

    // --- set-up and state (CalendarTaskPaneFrame.cpp)
    void Initialize();
    void StoreState();
    void ApplyFonts();
    void RegisterOptionsObserver(bool ARegister);
    void OptionsModified(TOptionsKinds AModifiedOptionsKinds) override;
    TGeneralFileOptions *GeneralFileOptions() const;
    TGridViewSetting *StoredGridViewSetting() const;
    void SaveFileOptions();
    std::unique_ptr<TInfoViewDataSet> CreateTaskViewDataSet(const QString &ASort);
    QString ViewKindFilter() const;
    // The list shows the current view kind and switches.
    void ApplyViewKindFilter();
    void GridSortingChanged();
    void SetEditActionsVisible();

    // --- commands (CalendarTaskPaneFrameCommands.cpp)
    void actInsertExecute();
    void actEditExecute();
    void actDeleteExecute();
    void actMarkAsCompletedExecute();
    void actViewKindExecute(QAction *AAction);
    void actViewIncludeWithNoDueDateExecute();
    void actViewHideCompletedExecute();
    void actInsertChildExecute();
    void actInsertSameLevelExecute();
    void actIndentExecute();
    void actOutdentExecute();
    void actViewExpandAllExecute();
    void actViewCollapseAllExecute();
    void InsertRelatedTask(bool AChild);
    // Completes the task of the key (rights checked with a message); the
    // focused one through the list, others through their mapper.
    void MarkTaskCompleted(int ATaskID);
    void SaveCurrentRow();
    void grdListMainViewCellDblClick(Qt::MouseButton AButton);
    void grdListMainViewMouseDown(QMouseEvent *AEvent, bool AHitRecord);
    bool TreeListKeyDown(QKeyEvent *AEvent);
    // The pane's action of a key (Ctrl+N, Ctrl+O, Ctrl+D) while it applies.
    QAction *OwnShortcutAction(const QKeyEvent *AEvent) const;
    // A left click on the table's completed column: the task of that row
    // becomes the focused one and its completed flag is inverted and saved
    // (rights and the record check first).
    bool GridCompletedColumnClick(QMouseEvent *AEvent);
    void ToggleFocusedTaskCompleted();
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    ICalendarViewAction *FCalendarViewAction = nullptr;
    TGetCalendarViewDateRange FOnGetCalendarViewDateRange;
    bool FBare = false;
    bool FObservingOptions = false;
    bool FApplyingLayout = false;
    // Declared in the order they are freed in reverse: the handlers and the
    // controller go before the list they work on.
    std::unique_ptr<TInfoViewDataSet> FTaskViewDataSet;
    std::unique_ptr<TInfoViewController> FInfoViewController;
    std::unique_ptr<TTaskViewEventHandler> FTaskViewEventHandler;
    std::unique_ptr<TTaskTreeListEventHandler> FTaskTreeListEventHandler;
};
