/*
 * Carries out the pane's commands: the context and view menus, the view kinds and switches, record
 * commands, mouse and key handling, and the edit commands the calendar page routes here. Menus are
 * brought up to date only as they open, from the list controller's Can… queries and the file's
 * general options. View changes write the option, save the file options and filter the list again.
 * Most record commands ask FInfoViewController and FTaskViewDataSet, which may be null, so each
 * entry point checks them or is reached only through a method that does. Commands that read the
 * selection first check for records deleted by another user and save the current row.
 */
#include "shell/taskpane/CalendarTaskPaneFrame.h"

#include "calendar/tasks/Task.h"
#include "datafile/services/VxOpPrompts.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/domain/DomainClipboard.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeListNode.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObjectLists.h"
#include "records/core/PasteInfoObjectMgr.h"
#include "records/users/UserRights.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/app/KwApplication.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/RecordEditingServices.h"
#include "shell/Service.h"
#include "shell/workpage/WorkPageCommandTargets.h"
#include "shell/tasks/KwDBTreeList.h"
#include "shell/tasks/TaskViewDataSet.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>

// The pane's commands: its menu, the view kinds and switches, the record
// commands through the list controller, and the edit commands the calendar
// page routes to it.

namespace {

// The task class seen as an info-object class: the class new tasks are made from, and the class
// the clipboard copies, cuts and pastes here.
const TInfoObjectClass &PaneTaskClass()
{
    return static_cast<const TInfoObjectClass &>(TTask::ClassType());
}

} // namespace

// --- the menu ---------------------------------------------------------------------

void TCalendarTaskPaneFrame::pmListPopup()
{
    TInfoViewController *controller = FInfoViewController.get();
    // With no controller every query answers false, so each action it guards is disabled.
    const auto can = [controller](bool (TInfoViewController::*AQuery)()) {
        return controller && (controller->*AQuery)();
    };
    actEdit->setEnabled(can(&TInfoViewController::CanOpenEditForms));
    actDelete->setEnabled(can(&TInfoViewController::CanDeleteInfo));
    actInsertChild->setEnabled(can(&TInfoViewController::CanInsertChildInfo));
    actInsertSameLevel->setEnabled(can(&TInfoViewController::CanInsertSameLevelInfo));
    actIndent->setEnabled(can(&TInfoViewController::CanIndent));
    actOutdent->setEnabled(can(&TInfoViewController::CanOutdent));
    // A missing state (no record) counts as not completed; with several selected the states are
    // not read, so the action stays enabled as far as edit rights allow.
    bool singleCompleted = false;
    if (controller && controller->GetSelectedRecordCount() <= 1) {
        const Variant state = controller->GetValueOfSelectedRecord(QStringLiteral("C_State"));
        singleCompleted = !state.isNull() && state.toInt() == tsCompleted;
    }
    actMarkAsCompleted->setEnabled(can(&TInfoViewController::CanEditInfo) && !singleCompleted);
    const TGeneralFileOptions *options = GeneralFileOptions();
    actViewHideCompleted->setChecked(options && options->HideCompletedTaskInCalendarTaskPane());
    // Expand and Collapse All show only in tree mode and only when the tree has nodes with
    // children.
    const bool tree = GetGridViewType() == gvtTree && tlList->HasChildren();
    actViewExpandAll->setVisible(tree);
    actViewCollapseAll->setVisible(tree);

    // Edit leads the menu while it applies, else it stands after New Task.
    pmList->removeAction(actEdit);
    pmList->insertAction(actEdit->isEnabled() ? actInsert : actDelete, actEdit);
}

void TCalendarTaskPaneFrame::siViewPopup()
{
    // Each view-kind action carries its kind in data(); a stored kind outside the eight leaves
    // none checked.
    const int kind = ViewKind();
    for (QAction *action : ViewKindActions())
        action->setChecked(action->data().toInt() == kind);
    const TGeneralFileOptions *options = GeneralFileOptions();
    actViewIncludeWithNoDueDate->setChecked(options && options->ShowNoEndTimeTaskInCalendarTaskPane());
    // The include-without-due-date switch is hidden under the no-due-date kind.
    actViewIncludeWithNoDueDate->setVisible(kind != ctpvkNoDueDate);
}

// --- view kinds and switches -------------------------------------------------------------

void TCalendarTaskPaneFrame::actViewKindExecute(QAction *AAction)
{
    // Without file options nothing changes; otherwise the new kind is stored, saved, and only then
    // is the list filtered again, so the filter reads the stored value.
    TGeneralFileOptions *options = GeneralFileOptions();
    if (!options)
        return;
    options->SetCalendarTaskPaneViewKind(static_cast<TCalendarTaskPaneViewKind>(AAction->data().toInt()));
    SaveFileOptions();
    ApplyViewKindFilter();
}

void TCalendarTaskPaneFrame::actViewIncludeWithNoDueDateExecute()
{
    TGeneralFileOptions *options = GeneralFileOptions();
    if (!options)
        return;
    // A toggle of the stored switch, following the same store, save, refilter order as the view
    // kinds.
    options->SetShowNoEndTimeTaskInCalendarTaskPane(!options->ShowNoEndTimeTaskInCalendarTaskPane());
    SaveFileOptions();
    ApplyViewKindFilter();
}

void TCalendarTaskPaneFrame::actViewHideCompletedExecute()
{
    TGeneralFileOptions *options = GeneralFileOptions();
    if (!options)
        return;
    options->SetHideCompletedTaskInCalendarTaskPane(!options->HideCompletedTaskInCalendarTaskPane());
    SaveFileOptions();
    ApplyViewKindFilter();
}

void TCalendarTaskPaneFrame::actViewExpandAllExecute()
{
    tlList->FullExpand();
}

void TCalendarTaskPaneFrame::actViewCollapseAllExecute()
{
    tlList->FullCollapse();
}

// --- record commands ------------------------------------------------------------------------

void TCalendarTaskPaneFrame::actInsertExecute()
{
    // New Task goes to the calendar page, not to the list controller.
    if (FCalendarViewAction)
        FCalendarViewAction->NewTask();
}

void TCalendarTaskPaneFrame::actEditExecute()
{
    // Each command asks its Can… query again: enabled states are updated only when the menu opens,
    // so a shortcut or double-click may trigger an action whose state is stale.
    if (FInfoViewController && FInfoViewController->CanOpenEditForms())
        FInfoViewController->EditInfo(NullID);
}

void TCalendarTaskPaneFrame::actDeleteExecute()
{
    if (FInfoViewController && FInfoViewController->CanDeleteInfo())
        FInfoViewController->DeleteInfo();
}

void TCalendarTaskPaneFrame::actIndentExecute()
{
    if (FInfoViewController && FInfoViewController->CanIndent())
        FInfoViewController->Indent();
}

void TCalendarTaskPaneFrame::actOutdentExecute()
{
    if (FInfoViewController && FInfoViewController->CanOutdent())
        FInfoViewController->Outdent();
}

void TCalendarTaskPaneFrame::actInsertChildExecute()
{
    if (FInfoViewController && FInfoViewController->CanInsertChildInfo())
        InsertRelatedTask(true);
}

void TCalendarTaskPaneFrame::actInsertSameLevelExecute()
{
    if (FInfoViewController && FInfoViewController->CanInsertSameLevelInfo())
        InsertRelatedTask(false);
}

// Callers check FInfoViewController first. Example: a reference task 42 whose parent is 7 gives a
// child with parent 42 and the reference's folders, or a same-level task with parent 7 and the
// editor's default folders.
void TCalendarTaskPaneFrame::InsertRelatedTask(bool AChild)
{
    IEditInfoBaseForm *editors = TService<IEditInfoBaseForm>::Get();
    if (!editors || !FTaskViewDataSet)
        return;
    FInfoViewController->CheckIfSelectedRecordsDeletedByOtherUser();
    // The reference task is read now: the editor may show after the list
    // moved on.
    int parentID = NullID;
    QList<int> folderIDs;
    {
        std::unique_ptr<TTask> loaded;
        TInfoObject *reference = nullptr;
        // A single focused selection uses the list's object; otherwise the first selected ID is
        // loaded as a new task, owned by loaded and freed at the end of this block.
        if (FInfoViewController->SelectedFocusedRecordOnly()) {
            reference = FInfoViewController->FocusedInfoObject();
        } else {
            const QList<int> ids = FInfoViewController->GetSelectedRecordIDs();
            if (ids.isEmpty())
                return;
            loaded = TDomainObject::New<TTask>(ids.first());
            reference = loaded.get();
        }
        if (!reference)
            return;
        parentID = AChild ? reference->GetKey() : reference->ParentID();
        if (AChild)
            folderIDs = reference->Folders().IDs();
    }
    // The lambda captures plain values, never reference, because a loaded reference no longer
    // exists once this block is left.
    editors->ExecuteForNew(nullptr, PaneTaskClass(), NullID, [AChild, parentID, folderIDs](TInfoObject *ANew) {
        ANew->SetParentID(parentID);
        if (AChild) {
            ANew->Folders().Clear();
            for (int folderID : folderIDs)
                ANew->Folders().Add(folderID);
        }
    });
}

void TCalendarTaskPaneFrame::SaveCurrentRow()
{
    if (FTaskViewDataSet)
        FTaskViewDataSet->Save();
}

// LocateKey moves the list's cursor. Nothing happens for a key not in the list, an already
// completed task, or missing rights. FTaskViewDataSet must be non-null; callers check it.
void TCalendarTaskPaneFrame::MarkTaskCompleted(int ATaskID)
{
    if (!FTaskViewDataSet->LocateKey(ATaskID))
        return;
    auto *task = dynamic_cast<TTask *>(FTaskViewDataSet->InfoObject());
    if (!task || task->GetState() == tsCompleted)
        return;
    if (!TUserRights::CanEditInfoObject(task, true))
        return;
    FTaskViewDataSet->Edit();
    task->SetState(tsCompleted);
    FTaskViewDataSet->Save();
}

void TCalendarTaskPaneFrame::actMarkAsCompletedExecute()
{
    if (!FInfoViewController || !FTaskViewDataSet || !FInfoViewController->CanEditInfo())
        return;
    FInfoViewController->CheckIfSelectedRecordsDeletedByOtherUser();
    // Pending edits of the current row are saved before the cursor moves to other tasks.
    SaveCurrentRow();
    if (FInfoViewController->SelectedFocusedRecordOnly()) {
        if (const TInfoObject *focused = FInfoViewController->FocusedInfoObject())
            MarkTaskCompleted(focused->GetKey());
        return;
    }
    const QList<int> ids = FInfoViewController->GetSelectedRecordIDs();
    if (ids.isEmpty())
        return;
    TDataSet *dataSet = FTaskViewDataSet->DataSet();
    TUIUtils::DoBusy(true);
    // Controls are disabled so the views do not follow every LocateKey. The guard restores the
    // cursor before re-enabling, puts the tree's selection back by ID, and ends the busy state,
    // even if a task throws.
    dataSet->DisableControls();
    FTaskViewDataSet->BackupState();
    const auto restore = qScopeGuard([this, dataSet, ids] {
        FTaskViewDataSet->RestoreState();
        dataSet->EnableControls();
        if (GetGridViewType() == gvtTree)
            TkwCxGridUtils::RestoreSelection(tlList, ids);
        TUIUtils::DoBusy(false);
    });
    for (int id : ids)
        MarkTaskCompleted(id);
}

// --- mouse and keys ---------------------------------------------------------------------

void TCalendarTaskPaneFrame::grdListMainViewCellDblClick(Qt::MouseButton AButton)
{
    // The edit runs through the action, so its own CanOpenEditForms check still applies.
    if (AButton == Qt::LeftButton && FInfoViewController && FInfoViewController->CanEditInfo())
        actEdit->trigger();
}

void TCalendarTaskPaneFrame::grdListMainViewMouseDown(QMouseEvent *AEvent, bool AHitRecord)
{
    // Only a left double-click on empty space (no record hit) starts a new task, and only while
    // New Task is enabled and visible.
    if (!AHitRecord && AEvent->type() == QEvent::MouseButtonDblClick && AEvent->button() == Qt::LeftButton &&
        actInsert->isEnabled() && actInsert->isVisible())
        actInsert->trigger();
}

bool TCalendarTaskPaneFrame::TreeListKeyDown(QKeyEvent *AEvent)
{
    // Only a plain Delete key is handled here.
    if (AEvent->key() != Qt::Key_Delete || AEvent->modifiers() != Qt::NoModifier)
        return false;
    if (FInfoViewController && FInfoViewController->CanDeleteInfo())
        FInfoViewController->DeleteInfo();
    // Delete is consumed even when deletion is not allowed, so the tree never handles it on its
    // own.
    return true;
}

void TCalendarTaskPaneFrame::ToggleFocusedTaskCompleted()
{
    // Toggling is skipped while the list shows deleted tasks.
    if (FTaskViewDataSet && !FTaskViewDataSet->ShowDeletedInfos())
        TTaskViewDataSet::ToggleCurrentTaskCompleted(FTaskViewDataSet.get());
}

bool TCalendarTaskPaneFrame::GridCompletedColumnClick(QMouseEvent *AEvent)
{
    QAbstractItemView *site = grdListMainView->Site();
    // The position is taken on the viewport, where the filter receives the press.
    const QModelIndex index = site->indexAt(AEvent->position().toPoint());
    if (AEvent->button() != Qt::LeftButton || AEvent->modifiers() != Qt::NoModifier || !index.isValid() ||
        grdListMainView->Model()->ItemOfColumn(index.column()) != grdListMainViewC_CompletedFlag)
        return false;
    // If the grid does not move focus to the clicked row, nothing is toggled, but the click is
    // still consumed.
    grdListMainView->SetFocusedRecordIndex(index.row());
    if (grdListMainView->FocusedRecordIndex() == index.row()) {
        // Exceptions are handled here, since this runs inside an event filter and must not unwind
        // through Qt's event delivery.
        try {
            ToggleFocusedTaskCompleted();
        } catch (...) {
            TkwApplication::HandleException(std::current_exception());
        }
    }
    return true;
}

QAction *TCalendarTaskPaneFrame::OwnShortcutAction(const QKeyEvent *AEvent) const
{
    // The whole key combination, modifiers included, must match the action's shortcut.
    const QKeySequence key(AEvent->keyCombination());
    for (QAction *action : {actInsert, actEdit, actDelete})
        if (action->isVisible() && action->isEnabled() && action->shortcut() == key)
            return action;
    return nullptr;
}

bool TCalendarTaskPaneFrame::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // While the focus is inside, the pane's keys come before the same keys
    // of the window around it: the key is claimed as the focused list's own
    // and runs the pane's action.
    if (AWatched == tlList || AWatched == grdListMainView->Site()) {
        const bool editing = AWatched == tlList && tlList->IsEditing();
        // Accepting ShortcutOverride makes Qt deliver the key to the list as a KeyPress instead of
        // firing the window's shortcut; the action runs only on that KeyPress, so it runs once.
        if (!editing && (AEvent->type() == QEvent::ShortcutOverride || AEvent->type() == QEvent::KeyPress)) {
            auto *key = static_cast<QKeyEvent *>(AEvent);
            if (QAction *action = OwnShortcutAction(key)) {
                key->accept();
                if (AEvent->type() == QEvent::KeyPress)
                    action->trigger();
                return true;
            }
        }
    }
    // While a tree cell is being edited, Delete stays with the editor.
    if (AWatched == tlList && AEvent->type() == QEvent::KeyPress && !tlList->IsEditing())
        if (TreeListKeyDown(static_cast<QKeyEvent *>(AEvent)))
            return true;
    if (AWatched == grdListMainView->Site()->viewport() && AEvent->type() == QEvent::MouseButtonPress)
        if (GridCompletedColumnClick(static_cast<QMouseEvent *>(AEvent)))
            return true;
    return TkwBaseFrame::eventFilter(AWatched, AEvent);
}

// --- edit commands ------------------------------------------------------------------------

void TCalendarTaskPaneFrame::CanEdit(bool &ACut, bool &ACopy, bool &ASelectAll, bool &ADelete, bool &APaste)
{
    // Cut, Copy and Delete need a selected record; Paste needs a clipboard holding tasks; Select
    // All needs multi-select and at least one row.
    const bool selected = FInfoViewController && FInfoViewController->HasSelectedRecord();
    ACut = selected;
    ACopy = selected;
    ADelete = selected;
    const TDomainClipboard *clipboard = TDomainClipboard::Sole(false);
    APaste = clipboard && clipboard->CanPaste(PaneTaskClass());
    ASelectAll = FInfoViewController && FInfoViewController->SupportsMultiSelect() &&
                 FInfoViewController->GetRowCount() > 0;
}

void TCalendarTaskPaneFrame::Copy()
{
    if (!FTaskViewDataSet)
        return;
    // FInfoViewController is used without a check here.
    FInfoViewController->CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    // A single focused record is copied as an object; a larger selection is copied by IDs, with
    // the busy state ended by the guard even on an exception.
    if (FInfoViewController->SelectedFocusedRecordOnly()) {
        if (TInfoObject *focused = FInfoViewController->FocusedInfoObject())
            TDomainClipboard::Sole()->Copy(*focused);
        return;
    }
    const QList<int> ids = FInfoViewController->GetSelectedRecordIDs();
    TUIUtils::DoBusy(true);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    TDomainClipboard::Sole()->Copy(PaneTaskClass(), ids);
}

void TCalendarTaskPaneFrame::Cut()
{
    if (!FTaskViewDataSet)
        return;
    FInfoViewController->CheckIfSelectedRecordsDeletedByOtherUser();
    SaveCurrentRow();
    // A single record is confirmed by its display name; several need their open editors closed and
    // a confirmation, and any refusal cancels the cut.
    if (FInfoViewController->SelectedFocusedRecordOnly()) {
        TInfoObject *focused = FInfoViewController->FocusedInfoObjectToRemove();
        if (focused && TVxOpPrompts::ConfirmCutRecord(focused->GetDisplayName(), this))
            TDomainClipboard::Sole()->Cut(*focused);
        return;
    }
    const QList<int> ids = FInfoViewController->GetSelectedRecordIDs();
    if (ids.isEmpty() || !FInfoViewController->CloseEditorsQuery(ids) || !TVxOpPrompts::ConfirmCutRecords(this))
        return;
    TUIUtils::DoBusy(true);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    TDomainClipboard::Sole()->Cut(PaneTaskClass(), ids);
}

void TCalendarTaskPaneFrame::Paste()
{
    if (!FTaskViewDataSet)
        return;
    SaveCurrentRow();
    TUIUtils::DoBusy(true);
    TPasteInfoObjectMgr *pasteMgr = TPasteInfoObjectMgr::Sole();
    // The paste manager is one shared object, so its default folder is set to none for this paste.
    pasteMgr->SetDefaultFolderID(NullID);
    const auto idle = qScopeGuard([] { TUIUtils::DoBusy(false); });
    TDomainClipboard::Sole()->Paste(PaneTaskClass(),
                                    TBeforePasteDomainObjectProc(pasteMgr, &TPasteInfoObjectMgr::BeforePaste));
}

void TCalendarTaskPaneFrame::Delete()
{
    if (FInfoViewController)
        FInfoViewController->DeleteInfo();
}

void TCalendarTaskPaneFrame::SelectAll()
{
    // Walking GetNext from the first node visits every node; BeginUpdate and EndUpdate around the
    // loop keep the tree from redrawing per node, and the guard ends the update even on an
    // exception.
    if (GetGridViewType() == gvtTree) {
        // Every node, collapsed ones too.
        tlList->BeginUpdate();
        const auto done = qScopeGuard([this] { tlList->EndUpdate(); });
        for (TcxTreeListNode *node = tlList->Count() > 0 ? tlList->Items(0) : nullptr; node; node = node->GetNext())
            tlList->SetNodeSelected(node, true);
        return;
    }
    grdListMainView->SelectAll();
}

QList<int> TCalendarTaskPaneFrame::GetSelectedRecordIDs()
{
    // Empty before the first list is made.
    return FInfoViewController ? FInfoViewController->GetSelectedRecordIDs() : QList<int>();
}
