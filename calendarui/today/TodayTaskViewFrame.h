#pragma once

#include "calendarui/today/TodayEventTaskViewBaseFrame.h"
#include "persistence/views/GridViewSetting.h"
#include "platform/core/DateTime.h"

#include <QtWidgets/QStyleOptionViewItem>

class TcxTreeListNode;
class TDateRangeTaskViewDataSet;
class TkwDBTreeList;
class TTaskTreeListEventHandler;
class TTaskViewEventHandler;

// The tasks of the Today page: those due or under way in today and the
// following days (with the two Today task options), as a grid or as a tree
// of tasks and subtasks (TodayTaskGridViewType), by start or due date
// (ShowStartTimeInTodayTaskList) then by their order, with the completion
// check box, priority pictures, "&Mark Complete", "Expand &All" and
// "&Collapse All". A click on a task opens it.
class TTodayTaskViewFrame : public TTodayEventTaskViewBaseFrame
{
    Q_OBJECT

public:
    explicit TTodayTaskViewFrame(QWidget *AOwner);
    ~TTodayTaskViewFrame() override;

    void AfterConstruction() override;
    const TInfoObjectClass &InfoClass() const override;
    TInfoViewDataSet *InfoViewDataSet() const override;
    void Refresh() override;

    TGridViewType GetGridViewType() const;
    // gvtTable or gvtTree; other values change nothing.
    void SetGridViewType(TGridViewType AValue);

    void pmGridPopup() override;
    // Completes each selected (or the remembered) task that is open and that
    // the user may edit.
    void actMarkAsCompletedExecute();
    // Toggles a task's completion as the grid's check box does: completed
    // becomes not started, anything else completed; refused for a task the
    // user may not edit or another user deleted.
    void ToggleTaskCompleted(int ATaskID);
    // A left click on the tree at a point of its viewport: opens the task
    // under it unless the point is on its expand button or check box.
    void tlListClick(const QPoint &APos);
    void tlListMouseMove(const QPoint &APos);
    void tlListMouseLeave();
    // The look of a data cell of the tree as it is painted.
    void tlListCustomDrawDataCell(QStyleOptionViewItem &AOption, const TcxTreeListNode *ANode) const;
    // The tree's columns take the grid's captions again (after a language switch).
    void AppLanguageChanged();

    TcxGridColumn *grdInfoMainViewC_CompletedFlag = nullptr;
    TcxGridColumn *grdInfoMainViewC_Content = nullptr;
    TcxGridColumn *grdInfoMainViewC_StartTime = nullptr;
    TcxGridColumn *grdInfoMainViewC_EndTime = nullptr;
    TcxGridColumn *grdInfoMainViewC_Priority = nullptr;
    TcxGridColumn *grdInfoMainViewC_ID = nullptr;
    TcxGridColumn *grdInfoMainViewC_State = nullptr;
    TcxGridColumn *grdInfoMainViewC_LabelID = nullptr;
    TcxGridColumn *grdInfoMainViewC_WholeDayFlag = nullptr;
    TcxGridColumn *grdInfoMainViewC_Order = nullptr;
    TkwDBTreeList *tlList = nullptr;
    QAction *actMarkAsCompleted = nullptr;
    QAction *actExpandAll = nullptr;
    QAction *actCollapseAll = nullptr;

protected:
    TcxGridColumn *IDColumn() const override { return grdInfoMainViewC_ID; }
    void CheckBoxCellClick(int ARecordIndex) override;
    bool IsCheckBoxItem(const TcxCustomGridTableItem *AItem) const override;
    void ApplyFonts() override;
    bool CanPopupMenu() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ArrangeTreeListColumns();
    // The task node under a point of the tree's viewport, nullptr on its
    // expand button, its check box or empty space.
    TcxTreeListNode *TaskNodeAt(const QPoint &APos) const;
    QList<int> SelectedTaskIDs() const;
    void MarkTaskCompleted(int ATaskID);

    TDateTime FToday = 0;
    TcxTreeListNode *FSelectedTreeListNode = nullptr;
    // The handlers go before the list they work on.
    std::unique_ptr<TDateRangeTaskViewDataSet> FTaskViewDataSet;
    std::unique_ptr<TTaskViewEventHandler> FTaskViewEventHandler;
    std::unique_ptr<TTaskTreeListEventHandler> FTaskTreeListEventHandler;
};
