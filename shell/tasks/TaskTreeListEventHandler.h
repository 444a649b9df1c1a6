#pragma once

#include "shell/tasks/KwDBTreeList.h"

#include <QtCore/QPointer>

#include <memory>

class TcxTreeListColumn;
class TcxTreeListNode;
class TEventTaskLabelColorProvider;
class TInfoViewController;
class TInfoViewDataSet;

// Handles the task tree: draws the tasks as the grid does (a selected cell
// is neither grey nor red), completes or reopens a task when its check
// image is clicked, opens a task on a double click (a new one on empty
// space) and lets the user drag a top-level task without subtasks before
// another one (Alt: after it). The tree's previous handlers run first and
// are put back when the handler goes.
class TTaskTreeListEventHandler
{
public:
    // Neither is owned; the controller gives the list's data set.
    TTaskTreeListEventHandler(TkwDBTreeList *ATreeList, TInfoViewController *AInfoViewController);
    ~TTaskTreeListEventHandler();
    TTaskTreeListEventHandler(const TTaskTreeListEventHandler &) = delete;
    TTaskTreeListEventHandler &operator=(const TTaskTreeListEventHandler &) = delete;

    TkwDBTreeList *TreeList() const { return FTreeList; }
    TEventTaskLabelColorProvider *LabelColorProvider() const { return FLabelColorProvider.get(); }

    // The drop test for a target node (nullptr: empty space) with the task
    // being dragged (the drag source); with ACarryOut an accepted drop is
    // carried out: the source gets its place before (or, with AAfter or no
    // target, after) the target among the top-level tasks.
    bool DropOn(TcxTreeListNode *ATarget, bool AAfter, bool ACarryOut);
    // The node a drag started from (the focused node when it entered).
    TcxTreeListNode *DragSourceNode() const;

    // Completes or reopens the task (the current record or another one) and
    // saves it; nothing in the recycle bin or without the right to edit it.
    void ToggleCompleted(int ARecordID);

private:
    TInfoViewDataSet *DataSet() const;
    bool ShowsDeletedInfos() const;
    TcxTreeListColumn *Column(const char *AKey) const;

    bool CustomDrawDataCell(TkwDBTreeList *ASender, QPainter *APainter, QStyleOptionViewItem &AOption,
                            TcxTreeListNode *ANode, TcxTreeListColumn *AColumn);
    void MouseDown(TkwDBTreeList *ASender, QMouseEvent *AEvent, bool ADoubleClick);
    void DragOver(TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos, TkwTreeListDragState AState,
                  Qt::KeyboardModifiers AModifiers, bool &AAccept);
    void DragDrop(TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos, Qt::KeyboardModifiers AModifiers,
                  bool &AHandled);
    void StateClick(TkwDBTreeList *ASender, int ARecordID);
    // Runs ASave with the tree's top visible node kept in place.
    void KeepTopNode(const std::function<void()> &ASave);

    QPointer<TkwDBTreeList> FTreeList;
    TInfoViewController *FInfoViewController;
    std::unique_ptr<TEventTaskLabelColorProvider> FLabelColorProvider;
    TkwTreeListMouseDownEvent FOldOnMouseDown;
    TkwTreeListCustomDrawCellEvent FOldOnCustomDrawDataCell;
    TkwTreeListDragOverEvent FOldOnDragOver;
    TkwTreeListDragDropEvent FOldOnDragDrop;
    TOnTreeListStateClickEvent FOldOnStateClick;
    // The key of the node focused when the drag entered the tree.
    Variant FDragSourceKey;
};
