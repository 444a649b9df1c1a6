// The record-list page's tree view: the tree list a page class gives,
// placed in the list panel in place of the grid, and its events.
#include "shell/infoview/InfoViewBaseForm.h"

#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListDataModel.h"
#include "platform/treelist/TreeListNode.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLayout>

// Gets the page class's tree list through GetTreeList on the first call and caches it in
// FTreeList. Later calls return the cached tree without running the setup again. While GetTreeList
// gives null, nothing is cached, so each later call asks again. The one-time setup moves the tree
// into pnlList, hides it, fills empty key and parent field names, copies settings from the grid
// and wraps the tree's handlers.
TcxTreeList *TInfoViewBaseForm::PageTreeList() const
{
    if (FTreeList)
        return FTreeList;
    // The const accessor does one-time setup, and the handlers below capture a non-const self.
    auto *self = const_cast<TInfoViewBaseForm *>(this);
    TcxTreeList *tree = self->GetTreeList();
    if (!tree)
        return nullptr;
    FTreeList = tree;
    // In the list panel, in place of the grid while tree view is on.
    if (tree->parentWidget() != pnlList)
        tree->setParent(pnlList);
    // indexOf returns -1 when the tree is not in the layout, so it is added only once.
    if (pnlList->layout()->indexOf(tree) < 0)
        pnlList->layout()->addWidget(tree);
    // The tree starts hidden, so TreeListShown is false and the handlers below do nothing until
    // something shows the tree.
    tree->hide();
    if (FInfoClass) {
        // Field names the page class already set are kept; only empty ones are filled from
        // FInfoClass.
        if (tree->KeyField().isEmpty())
            tree->SetKeyField(FInfoClass->GetKeyFieldName());
        if (tree->ParentField().isEmpty())
            tree->SetParentField(FInfoClass->GetParentIDFieldName());
    }
    tree->SetMultiSelect(true);
    tree->SetEditing(!FReadOnly);
    if (!TUserRights::CanEditData())
        tree->SetDragMode(TcxDragMode::dmManual);
    // Takes the grid's font, and the list popup menu's menu, or none when there is no popup menu.
    tree->setFont(grdList->font());
    tree->SetPopupMenu(FInfoViewListPopupMenu ? FInfoViewListPopupMenu->DxPopupMenu() : nullptr);
    // A page class's own handlers run first.
    TcxTreeListFocusedNodeChangedEvent ownFocused = tree->OnFocusedNodeChanged;
    // The previous handler is read before it is replaced and then called from the wrapper. Because
    // the tree is cached, the wrapping happens only once.
    tree->OnFocusedNodeChanged = [self, ownFocused](TcxTreeList *ASender, TcxTreeListNode *APrev,
                                                    TcxTreeListNode *AFocused) {
        if (ownFocused)
            ownFocused(ASender, APrev, AFocused);
        self->TreeFocusedNodeChanged(APrev, AFocused);
    };
    TcxTreeListNotifyEvent ownSelection = tree->OnSelectionChanged;
    tree->OnSelectionChanged = [self, ownSelection](TcxTreeList *ASender) {
        if (ownSelection)
            ownSelection(ASender);
        self->TreeSelectionChanged();
    };
    // Key presses arrive at the tree and mouse presses at its viewport, so eventFilter needs to
    // see both.
    tree->installEventFilter(self);
    tree->viewport()->installEventFilter(self);
    // A sort the user picks in the tree's header is the page's sort too (the
    // sort commands and menus read the table view's); the tree sorts its
    // nodes itself, the list is not read again.
    connect(tree->header(), &QHeaderView::sectionClicked, self, [self] {
        if (!self->TreeListShown())
            return;
        TcxGridTableView *table = self->GetTableView();
        // The table view's signals are blocked while the layout is copied into it. The blocker
        // restores them when the lambda ends.
        const QSignalBlocker blocker(table);
        TkwCxGridUtils::SyncLayoutFromTreeListToTableView(self->FTreeList, table);
    });
    return tree;
}

bool TInfoViewBaseForm::TreeListShown() const
{
    return FTreeList && !FTreeList->isHidden();
}

void TInfoViewBaseForm::ExpandAll()
{
    if (TcxTreeList *tree = PageTreeList())
        tree->FullExpand();
}

void TInfoViewBaseForm::CollapseAll()
{
    if (TcxTreeList *tree = PageTreeList())
        tree->FullCollapse();
}

// A focus move also takes over the selection when it is a plain move to an unselected node and at
// most one node is selected. Example: with {A} selected, the user arrows to B with no modifier,
// and B alone ends up selected. If Ctrl is held, or {A, C} is selected, the selection stays as the
// tree left it.
void TInfoViewBaseForm::TreeFocusedNodeChanged(TcxTreeListNode * /*APrevFocused*/, TcxTreeListNode *AFocused)
{
    TcxTreeList *tree = FTreeList;
    if (!tree || !TreeListShown())
        return;
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    const bool takeOver = tree->MultiSelect() && AFocused && !tree->NodeSelected(AFocused) &&
                          !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) && tree->SelectionCount() <= 1;
    if (takeOver) {
        // After the tree's own handling of this event: the focused node
        // alone is selected.
        const Variant key = AFocused->KeyValue();
        // The node's key is captured instead of the node pointer. When the timer fires, the work
        // is skipped unless the focused node still has that key, compared by KeyText, so a focus
        // that has moved on since then is left alone.
        QTimer::singleShot(0, this, [this, key] {
            TcxTreeList *list = FTreeList;
            if (!list || !TreeListShown())
                return;
            TcxTreeListNode *node = list->FocusedNode();
            if (!node || TcxTreeListDataModel::KeyText(node->KeyValue()) != TcxTreeListDataModel::KeyText(key))
                return;
            {
                // Blocking the tree's signals stops these two calls from reaching
                // TreeSelectionChanged. The pane and listeners are updated once, just below.
                const QSignalBlocker blocker(list);
                list->ClearSelection();
                list->SetNodeSelected(node, true);
            }
            ShowPaneContent();
            if (OnSelectionChanged)
                OnSelectionChanged();
        });
    }
    // DoInfoRecordChanged runs at once in both cases. The pane and the OnSelectionChanged update
    // run now only without a takeover; otherwise the deferred call does them.
    DoInfoRecordChanged();
    if (!takeOver) {
        ShowPaneContent();
        if (OnSelectionChanged)
            OnSelectionChanged();
    }
}

void TInfoViewBaseForm::TreeSelectionChanged()
{
    if (!TreeListShown())
        return;
    ShowPaneContent();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

// Only events for the tree and its viewport are handled here. All other events, and events not
// consumed here, go to the base form's filter.
bool TInfoViewBaseForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    TcxTreeList *tree = FTreeList;
    if (tree && (AWatched == tree || AWatched == tree->viewport())) {
        // Key presses return TreeListKeyDown's answer directly: true consumes the key, false lets
        // the tree handle it. Either way the base filter is skipped.
        if (AEvent->type() == QEvent::KeyPress && AWatched == tree)
            return TreeListKeyDown(static_cast<QKeyEvent *>(AEvent));
        if (AWatched == tree->viewport()
            && (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonDblClick)) {
            auto *mouse = static_cast<QMouseEvent *>(AEvent);
            // Only an unmodified left double click is consumed. Single presses go through
            // TreeListMouseDown and then on to the base filter.
            if (AEvent->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton
                && mouse->modifiers() == Qt::NoModifier) {
                // A node opens; empty space makes a new record.
                if (tree->NodeAt(mouse->position().toPoint())) {
                    EditInfo();
                } else if (CanInsertInfo()) {
                    InsertInfo();
                }
                // The double click is consumed even when empty space is clicked and inserting is
                // not allowed.
                return true;
            }
            TreeListMouseDown(mouse);
        }
    }
    return TWorkPageBaseForm::eventFilter(AWatched, AEvent);
}

bool TInfoViewBaseForm::TreeListKeyDown(QKeyEvent *AEvent)
{
    TcxTreeList *tree = FTreeList;
    // Keys pass through to the tree while a cell is being edited or any modifier other than the
    // keypad one is held. Keypad Enter carries KeypadModifier, which is why that flag is masked
    // out.
    if (!tree || tree->IsEditing() || (AEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (AEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the focused record, as a double click does.
        EditInfo();
        return true;
    case Qt::Key_Delete:
        // Delete is consumed even when deleting is not allowed.
        if (CanDeleteInfo())
            DeleteInfo();
        return true;
    case Qt::Key_Escape:
        // Gives up the pending edit of the row.
        if (FInfoViewDataSet)
            if (TDataSet *dataSet = FInfoViewDataSet->DataSet();
                dataSet && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert))
                dataSet->Cancel();
        // Escape returns false even after cancelling, so the tree still handles it as well.
        return false;
    default:
        return false;
    }
}

// The zero-delay timer runs after the tree has handled the click. It then gives the tree focus
// only if the tree is visible, enabled and not already focused.
void TInfoViewBaseForm::TreeListMouseDown(QMouseEvent * /*AEvent*/)
{
    // After the tree's own handling of the click.
    QTimer::singleShot(0, this, [this] {
        TcxTreeList *tree = FTreeList;
        if (tree && tree->isVisible() && tree->isEnabled() && !tree->hasFocus())
            tree->setFocus(Qt::MouseFocusReason);
    });
}

// Scrolls a new record's node into view. If the node is not in the tree yet, it tries once more on
// the next event-loop turn, and gives up silently if the node is still missing.
void TInfoViewBaseForm::DataSetAddedNewObject(TObject * /*ASender*/, TDomainObject *AObject)
{
    TcxTreeList *tree = FTreeList;
    if (!tree || !AObject)
        return;
    const int key = AObject->GetKey();
    if (TcxTreeListNode *node = tree->FindNodeByKeyValue(key)) {
        tree->MakeNodeVisible(node);
        return;
    }
    // The row may join the tree only after this notification.
    QPointer<TcxTreeList> guarded(tree);
    QTimer::singleShot(0, this, [guarded, key] {
        if (guarded)
            if (TcxTreeListNode *node = guarded->FindNodeByKeyValue(key))
                guarded->MakeNodeVisible(node);
    });
}

void TInfoViewBaseForm::SelectLastRecordInTree()
{
    TcxTreeList *tree = FTreeList;
    if (!tree || !TreeListShown() || tree->AbsoluteCount() == 0)
        return;
    // Collapses every node before one node is chosen, focused and made visible.
    tree->FullCollapse();
    TcxTreeListNode *node = nullptr;
    if (FViewSetting) {
        // Prefers the last selected record from the view settings. NullID, or a key no longer in
        // the tree, falls back to the first item.
        const int last = FViewSetting->GeneralViewSettingObj().LastSelectedRecordID;
        if (last != NullID)
            node = tree->FindNodeByKeyValue(last);
    }
    if (!node)
        node = tree->Items(0);
    if (!node)
        return;
    tree->SetFocusedNode(node);
    tree->MakeNodeVisible(node);
    // Leaves the chosen node as the only selected node.
    tree->ClearSelection();
    tree->SetNodeSelected(node, true);
}
