/*
 * Adds task behaviour to a TkwDBTreeList by replacing its mouse, custom-draw, drag and state-click
 * events with lambdas that first call the previous handler and then this one. The destructor
 * writes the saved handlers back, so handlers installed on one tree must be removed in reverse
 * order. Drawing reads each node's task values into a TTaskCellLook. A state click flips the
 * completed flag, either through the controller's data set or on a task loaded by ID. A drag moves
 * a top-level task without subtasks before or after another one in an unsorted tree, and
 * FDragSourceKey carries the dragged node from drag-enter to the drop.
 */
#include "shell/tasks/TaskTreeListEventHandler.h"

#include "calendar/tasks/Task.h"
#include "datafile/services/VxTimer.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "records/core/InfoObjectMapper.h"
#include "records/users/UserRights.h"
#include "shell/InfoClassOf.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/app/KwApplication.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/tasks/EventTaskLabelColorProvider.h"
#include "shell/tasks/TaskCellLook.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QStyle>

TTaskTreeListEventHandler::TTaskTreeListEventHandler(TkwDBTreeList *ATreeList, TInfoViewController *AInfoViewController)
    : FTreeList(ATreeList),
      FInfoViewController(AInfoViewController),
      FLabelColorProvider(TEventTaskLabelColorProvider::CreateTaskLabelColorProvider())
{
    // Without a tree nothing is hooked, and the destructor's null check then skips the restore.
    if (!ATreeList)
        return;
    // The previous handlers are saved before they are replaced, so each new handler can chain to
    // them and the destructor can restore them.
    FOldOnMouseDown = ATreeList->OnMouseDown;
    FOldOnCustomDrawDataCell = ATreeList->OnCustomDrawDataCell;
    FOldOnDragOver = ATreeList->OnDragOver;
    FOldOnDragDrop = ATreeList->OnDragDrop;
    FOldOnStateClick = ATreeList->OnStateClick;
    // Each lambda captures this, so the handler must stay alive for as long as its lambdas remain
    // installed on the tree.
    ATreeList->OnMouseDown = [this](TkwDBTreeList *ASender, QMouseEvent *AEvent, bool ADoubleClick) {
        MouseDown(ASender, AEvent, ADoubleClick);
    };
    ATreeList->OnCustomDrawDataCell = [this](TkwDBTreeList *ASender, QPainter *APainter, QStyleOptionViewItem &AOption,
                                             TcxTreeListNode *ANode, TcxTreeListColumn *AColumn) {
        return CustomDrawDataCell(ASender, APainter, AOption, ANode, AColumn);
    };
    ATreeList->OnDragOver = [this](TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos,
                                   TkwTreeListDragState AState, Qt::KeyboardModifiers AModifiers, bool &AAccept) {
        DragOver(ASender, AFromSelf, APos, AState, AModifiers, AAccept);
    };
    ATreeList->OnDragDrop = [this](TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos,
                                   Qt::KeyboardModifiers AModifiers, bool &AHandled) {
        DragDrop(ASender, AFromSelf, APos, AModifiers, AHandled);
    };
    ATreeList->OnStateClick = [this](TkwDBTreeList *ASender, int ARecordID) { StateClick(ASender, ARecordID); };
    // The tree repaints at once, so visible rows take the task look immediately.
    ATreeList->viewport()->update();
}

TTaskTreeListEventHandler::~TTaskTreeListEventHandler()
{
    // FTreeList is a QPointer, so a tree that has already been destroyed is left alone.
    if (!FTreeList)
        return;
    FTreeList->OnMouseDown = FOldOnMouseDown;
    FTreeList->OnCustomDrawDataCell = FOldOnCustomDrawDataCell;
    FTreeList->OnDragOver = FOldOnDragOver;
    FTreeList->OnDragDrop = FOldOnDragDrop;
    FTreeList->OnStateClick = FOldOnStateClick;
}

TInfoViewDataSet *TTaskTreeListEventHandler::DataSet() const
{
    // Without a controller there is no data set, and callers treat that as nothing to do.
    return FInfoViewController ? FInfoViewController->InfoViewDataSet() : nullptr;
}

bool TTaskTreeListEventHandler::ShowsDeletedInfos() const
{
    TInfoViewDataSet *dataSet = DataSet();
    return dataSet && dataSet->ShowDeletedInfos();
}

TcxTreeListColumn *TTaskTreeListEventHandler::Column(const char *AKey) const
{
    // A column's name is the tree's objectName followed by the key. A tree named TaskTree, for
    // example, has a column named TaskTreeC_State.
    return FTreeList ? FTreeList->ColumnByName(FTreeList->objectName() + QLatin1String(AKey)) : nullptr;
}

// --- Drawing

bool TTaskTreeListEventHandler::CustomDrawDataCell(TkwDBTreeList *ASender, QPainter *APainter,
                                                   QStyleOptionViewItem &AOption, TcxTreeListNode *ANode,
                                                   TcxTreeListColumn *AColumn)
{
    // If an earlier handler painted the cell itself, the chain ends there.
    if (FOldOnCustomDrawDataCell && FOldOnCustomDrawDataCell(ASender, APainter, AOption, ANode, AColumn))
        return true;
    // The root node carries no task values.
    if (!ANode || ANode->IsRoot())
        return false;
    const auto value = [ANode](TcxTreeListColumn *AValueColumn) {
        // A column the tree lacks gives an empty value, so no lookup is made through a null
        // column.
        return AValueColumn ? ANode->Values(AValueColumn) : Variant();
    };
    TTaskCellLook::TRow row;
    row.State = value(Column("C_State"));
    row.EndTime = value(Column("C_EndTime"));
    row.AllDayFlag = value(Column("C_WholeDayFlag"));
    row.LabelID = value(Column("C_LabelID"));
    // A NULL label skips the provider and means no label background.
    const TColor labelColor =
        row.LabelID.isNull() ? TColors::clNone : FLabelColorProvider->GetColor(row.LabelID.toInt());
    // The tree rule applies, so a selected row shows neither grey nor red. Only the option changes
    // here, and the delegate draws it afterward.
    TTaskCellLook::Of(row, labelColor, (AOption.state & QStyle::State_Selected) != 0,
                      TTaskCellLook::TSelectedRule::Tree, TVxTimer::Now())
        .ApplyTo(AOption);
    // The completion column gets a percent sign once. A text of 40 becomes 40%, while 40% or an
    // empty text stays as it is.
    if (AColumn && AColumn == Column("C_CompletionPercent") && !AOption.text.isEmpty()
        && !AOption.text.endsWith(QLatin1Char('%')))
        AOption.text += QLatin1Char('%');
    // Returning false leaves the drawing to the delegate, which uses the adjusted option.
    return false;
}

// --- Mouse

void TTaskTreeListEventHandler::MouseDown(TkwDBTreeList *ASender, QMouseEvent *AEvent, bool ADoubleClick)
{
    // The earlier handler runs first and cannot stop the task handling below.
    if (FOldOnMouseDown)
        FOldOnMouseDown(ASender, AEvent, ADoubleClick);
    if (!FInfoViewController || !FTreeList)
        return;
    // A left double click on a node edits the task, and a double click on empty space inserts a
    // new one, each only when the controller allows it.
    if (ADoubleClick && AEvent->button() == Qt::LeftButton) {
        if (FTreeList->NodeAt(AEvent->position().toPoint())) {
            if (FInfoViewController->CanEditInfo()) {
                TInfoViewDataSet *dataSet = DataSet();
                FInfoViewController->EditInfo(dataSet ? dataSet->FolderID() : NullID);
            }
        } else if (FInfoViewController->CanInsertInfo()) {
            FInfoViewController->InsertInfo();
        }
        // A double click does not reach the focus step below.
        return;
    }
    // After the click's own handling the tree takes the focus.
    QPointer<TkwDBTreeList> tree(FTreeList);
    // The call is queued, so focus moves only after the tree has finished handling the press. The
    // QPointer copy lets the lambda tell whether the tree was destroyed in the meantime.
    QMetaObject::invokeMethod(
        tree.data(),
        [tree] {
            // Focus is taken only when the tree can accept it and does not already have it.
            if (tree && tree->isVisible() && tree->isEnabled() && tree->focusPolicy() != Qt::NoFocus
                && !tree->hasFocus())
                tree->setFocus(Qt::MouseFocusReason);
        },
        Qt::QueuedConnection);
}

// --- Ticks

void TTaskTreeListEventHandler::KeepTopNode(const std::function<void()> &ASave)
{
    // The node at point (1, 1) is remembered by its key rather than as a node pointer, and it is
    // looked up again by that key after ASave.
    Variant topKey;
    if (FTreeList)
        if (TcxTreeListNode *top = FTreeList->NodeAt(QPoint(1, 1)))
            topKey = top->KeyValue();
    ASave();
    if (!FTreeList || topKey.isNull())
        return;
    // If no node has the remembered key after the save, the view stays where the save left it.
    if (TcxTreeListNode *top = FTreeList->FindNodeByKeyValue(topKey))
        FTreeList->scrollTo(FTreeList->DataModel()->IndexOfNode(top), QAbstractItemView::PositionAtTop);
}

void TTaskTreeListEventHandler::StateClick(TkwDBTreeList *ASender, int ARecordID)
{
    if (FOldOnStateClick)
        FOldOnStateClick(ASender, ARecordID);
    // The flip runs whether or not an earlier handler ran.
    ToggleCompleted(ARecordID);
}

void TTaskTreeListEventHandler::ToggleCompleted(int ARecordID)
{
    TInfoViewDataSet *list = DataSet();
    // Nothing is toggled while deleted items are shown, or for the null record ID.
    if (!list || ShowsDeletedInfos() || ARecordID == NullID)
        return;
    try {
        auto *current = dynamic_cast<TTask *>(list->InfoObject());
        // A stored task that is also the list's current record is edited through the list's data
        // set. Any other task is loaded by its ID and saved on its own.
        if (current && !current->IsNew() && current->GetKey() == ARecordID) {
            if (!TUserRights::CanEditInfoObject(current, true))
                return;
            TDataSet *dataSet = list->DataSet();
            // Edit puts the data set into edit state before the flag changes, so Check sees the
            // pending change and Cancel can undo it.
            dataSet->Edit();
            current->SetCompletedFlag(!current->GetCompletedFlag());
            QString message;
            if (!list->Check(message)) {
                // A task that fails its check is not saved; its row keeps
                // what is stored.
                dataSet->Cancel();
                return;
            }
            // The save runs inside KeepTopNode, so the same task stays at the top of the tree
            // afterward.
            KeepTopNode([list] { list->Save(); });
            return;
        }
        // The loaded task is owned here and freed when the method returns.
        std::unique_ptr<TDomainObject> object = InfoClassOf<TTask>()->Create(ARecordID, false);
        auto *task = dynamic_cast<TTask *>(object.get());
        // A failed cast or a new, unstored object ends the toggle without a save.
        if (!task || task->IsNew())
            return;
        if (!TUserRights::CanEditInfoObject(task, true))
            return;
        task->SetCompletedFlag(!task->GetCompletedFlag());
        // Unlike the current-record path, this path runs no Check before saving.
        KeepTopNode([task] { task->Save(); });
    } catch (...) {
        // Raised inside a posted call: shown here (an abort stays silent).
        TkwApplication::HandleException(std::current_exception());
    }
}

// --- Drag and drop

TcxTreeListNode *TTaskTreeListEventHandler::DragSourceNode() const
{
    // The node is looked up by the key saved at drag-enter. The result is null when there is no
    // key or no node has it.
    return FTreeList && !FDragSourceKey.isNull() ? FTreeList->FindNodeByKeyValue(FDragSourceKey) : nullptr;
}

bool TTaskTreeListEventHandler::DropOn(TcxTreeListNode *ATarget, bool AAfter, bool ACarryOut)
{
    // A task can only be moved within the tree's own order, so any sorted column turns moving off.
    if (!FTreeList || FTreeList->SortedColumnCount() > 0)
        return false;
    TcxTreeListNode *source = DragSourceNode();
    const auto topLevelLeaf = [](const TcxTreeListNode *ANode) {
        return ANode && ANode->Level() == 0 && !ANode->HasChildren();
    };
    // Both the dragged task and any target must be top-level nodes without children. Dragging a
    // subtask, or dropping onto a task that has subtasks, is refused.
    if ((ATarget && !topLevelLeaf(ATarget)) || !topLevelLeaf(source))
        return false;
    bool after = AAfter;
    // A drop on empty space means after the last top-level task. With no tasks at all, there is
    // nothing to drop after.
    if (!ATarget) {
        after = true;
        ATarget = FTreeList->Root()->GetLastChild();
        if (!ATarget)
            return false;
    }
    // Dropping a task onto itself is refused.
    if (ATarget == source)
        return false;
    const int sourceID = TkwCxGridUtils::GetRecordIDOfNode(source);
    if (!TUserRights::CanEditInfoObject(*InfoClassOf<TTask>(), sourceID, false))
        return false;
    // A move that would leave the order unchanged is refused: the source is already just before
    // the target, or already just after it.
    if ((!after && source == ATarget->GetPrevSibling()) || (after && source == ATarget->GetNextSibling()))
        return false;
    // Without ACarryOut, the same tests serve as DragOver's preview. Only a real drop moves the
    // record, placing sourceID before or after the target's record ID.
    if (ACarryOut)
        TInfoObjectMapper::ExecuteMoveRecord(*InfoClassOf<TTask>(), sourceID, false, NullID, after,
                                             TkwCxGridUtils::GetRecordIDOfNode(ATarget));
    // For a test-only call, true means the drop would be accepted.
    return true;
}

void TTaskTreeListEventHandler::DragOver(TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos,
                                         TkwTreeListDragState AState, Qt::KeyboardModifiers AModifiers, bool &AAccept)
{
    // An acceptance from an earlier handler stands, while its refusal lets the task rules decide.
    if (FOldOnDragOver) {
        FOldOnDragOver(ASender, AFromSelf, APos, AState, AModifiers, AAccept);
        if (AAccept)
            return;
    }
    AAccept = false;
    // Drags from other widgets, and drags in the deleted-items view, are refused.
    if (ShowsDeletedInfos() || !AFromSelf || !FTreeList)
        return;
    // On entering, the focused node becomes the drag source and the drag is accepted, so that
    // later moves get tested.
    if (AState == TkwTreeListDragState::dsDragEnter) {
        TcxTreeListNode *focused = FTreeList->FocusedNode();
        FDragSourceKey = focused ? focused->KeyValue() : Variant();
        AAccept = true;
        return;
    }
    // A multiple selection is refused, and Alt asks for a place after the target instead of before
    // it.
    AAccept = FTreeList->SelectionCount() <= 1
              && DropOn(FTreeList->NodeAt(APos), (AModifiers & Qt::AltModifier) != 0, false);
}

void TTaskTreeListEventHandler::DragDrop(TkwDBTreeList *ASender, bool AFromSelf, const QPoint &APos,
                                         Qt::KeyboardModifiers AModifiers, bool &AHandled)
{
    // The earlier handler runs, but the task move may still follow, and any AHandled it set stays
    // set.
    if (FOldOnDragDrop)
        FOldOnDragDrop(ASender, AFromSelf, APos, AModifiers, AHandled);
    if (ShowsDeletedInfos() || !AFromSelf || !FTreeList || FTreeList->SelectionCount() > 1)
        return;
    try {
        if (DropOn(FTreeList->NodeAt(APos), (AModifiers & Qt::AltModifier) != 0, true))
            AHandled = true;
    } catch (...) {
        // Errors raised by the move are shown here and do not leave the drop handler.
        TkwApplication::HandleException(std::current_exception());
    }
    // The drag source is cleared once a drop has been tried. The early return above skips this
    // step.
    FDragSourceKey = Variant();
}
