#pragma once

#include "persistence/views/GridViewSetting.h"
#include "records/eventtask/EventTaskTypes.h"
#include "shell/infoview/InfoViewBaseForm.h"
#include "shell/workpage/WorkPageCommandTargets.h"

#include <memory>

class QStyleOptionViewItem;
class TImageComboBoxProperties;
class TcxTreeListColumn;
class TcxTreeListNode;
class TkwDBTreeList;
class TTaskTreeListEventHandler;
class TTaskViewEventHandler;

// The task list: tasks in a table, cards or a tree of tasks and subtasks,
// completed ones struck out and grey, overdue ones red, on their label's
// colour; a tick (the tree's check image or the table's completed column)
// completes a task and saves it at once; state and "% Complete" for the
// whole selection. Registered as the tasks' list page.
class TTaskViewForm : public TInfoViewBaseForm, public ITaskViewCommands
{
    Q_OBJECT

public:
    explicit TTaskViewForm(QWidget *AOwner = nullptr);
    ~TTaskViewForm() override;

    // Builds the columns for tasks, translates the page, then fills the
    // state and user lists.
    void AfterConstruction() override;
    // Registers the page, its data set and its grid handler for tasks.
    static void Register();

    const TInfoObjectClass *GetInfoClass() const override;
    TcxTreeList *GetTreeList() override;
    TkwDBTreeList *TaskTreeList() const { return tlList; }
    TTaskViewEventHandler *GridEventHandler() const { return FTaskViewEventHandler.get(); }
    // Made the first time the tree shows.
    TTaskTreeListEventHandler *TreeListEventHandler() const { return FTaskTreeListEventHandler.get(); }

    // Inherited; the tree's handler comes with the first tree view.
    void SetViewType(TGridViewType AViewType) override;
    // Inherited, then the state lists again.
    void AppLanguageChanged() override;
    // Inherited, then the user lists again.
    void RefreshView() override;
    // The overdue colours follow the date.
    bool NeedRefreshViewWhenDateChanges() const override { return true; }

    // Inherited, then the three reminder fields (without column, width 0).
    void GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                 TExportableFieldInfoDynArray &AExportableFieldInfos) override;
    void GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs) override;

    // The focused task's value when it is the one selected row, else the
    // selected record's value (-1 without one).
    int GetState();
    int GetCompletionPercent();
    // Each selected task takes the value (see SetTaskValues).
    void SetState(int AState) override;
    void SetCompletionPercent(int APercent) override;
    bool GetFocusedTaskState(int &AState, int &APercent) override;
    bool SingleSelectedTaskCompleted() override;
    // AProc at once for the focused task alone; else in the batch bracket.
    void DoBatchModifyRecords(const std::function<void()> &AProc) override;

    // The state and user lists of the table view, card view and tree.
    void FillTaskStateLists();
    void FillUserLists();

    TkwDBTreeList *tlList = nullptr;

protected:
    void CreateDesignedColumns() override;
    // Inherited; the completed column gets its alternate caption and stays
    // out of the tree.
    void SetupSpecialColumns() override;
    QString GetPriorityColumnCaption() override;
    // Inherited; the data set gets the tree, and "C_Modifier" is read-only
    // for a user who may edit but not assign tasks to others.
    std::unique_ptr<TInfoViewDataSet> CreateInfoViewDataSet() override;
    bool IsExportableColumn(TcxCustomGridTableItem *AColumn) override;
    int GetExportColumnWidth(TcxCustomGridTableItem *AColumn) override;
    void SetTreeListOrderColumnIndex(int AColumnIndex) override;
    // A click in the table's completed column ticks the task.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    enum class TTaskValue
    {
        State,
        CompletionPercent
    };
    // With the focused task as the only selection: it takes the value
    // (right checked with a message) and is posted when completed now.
    // Otherwise every selected task takes it and is posted, in one batch
    // with the controls and selection events off; the tree's selection is
    // restored afterwards.
    void SetTaskValues(TTaskValue AKind, int AValue);
    // Sets one task's value; false when it had it already or may not be
    // edited.
    bool SetTaskValue(TTaskValue AKind, int AValue, bool AAlwaysPost);
    void RunBatch(const QList<int> &AIDs, const std::function<void()> &AProc);
    // The grid's completed column: the focused task ticked and saved.
    void ToggleFocusedTaskCompleted();
    TcxCustomGridTableItem *TableColumn(const char *AKey) const;
    // The items of a list column of the tree (the copy of the table's).
    void FillTreeColumnList(const QString &AKey, const TImageComboBoxProperties &AItems);
    // The tree's date cells show what the table's show.
    bool TreeCellContent(TcxTreeListNode *ANode, TcxTreeListColumn *AColumn, QStyleOptionViewItem &AOption);

    std::unique_ptr<TTaskViewEventHandler> FTaskViewEventHandler;
    std::unique_ptr<TTaskTreeListEventHandler> FTaskTreeListEventHandler;
};
