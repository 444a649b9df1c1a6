// The record-list page: its views (table and card), the panes below the
// list, and the events of the grid views.
#include "shell/infoview/InfoViewBaseForm.h"

#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/views/GridViewSetting.h"
#include "records/core/InfoObject.h"
#include "records/users/UserRights.h"
#include "shell/customize/CustomizeGridColumnsForm.h"
#include "shell/customize/CustomizeInfoViewForm.h"
#include "shell/customize/ViewSetting.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "ui/dataedit/InfoDetailsFrame.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>

#include <cmath>

namespace {

// Painting of the page's window held while the panes are laid out.
class TInfoViewWindowLock
{
public:
    // The window is taken only when a lock is asked for and its painting is still on. If painting
    // is already off, the field stays null, so this object never turns it back on and leaves that
    // to whichever code turned it off.
    TInfoViewWindowLock(QWidget *APage, bool ALock)
        : FWindow(ALock && APage->window()->updatesEnabled() ? APage->window() : nullptr)
    {
        if (FWindow)
            FWindow->setUpdatesEnabled(false);
    }
    ~TInfoViewWindowLock()
    {
        if (FWindow)
            FWindow->setUpdatesEnabled(true);
    }
    // Copies are barred so that only one object turns the window's painting back on.
    TInfoViewWindowLock(const TInfoViewWindowLock &) = delete;
    TInfoViewWindowLock &operator=(const TInfoViewWindowLock &) = delete;

private:
    // Null when nothing was locked; otherwise this is the window whose painting the destructor
    // turns back on.
    QWidget *FWindow;
};

// The extent two panes of a splitter share.
int InfoViewSplitterSpace(const QSplitter *ASplitter)
{
    // Height for a vertical splitter and width otherwise, less one handle, since two panes share
    // one handle. The result is never below 0. Example: a vertical splitter 600 high with a
    // 5-pixel handle gives 595.
    const int total = ASplitter->orientation() == Qt::Vertical ? ASplitter->height() : ASplitter->width();
    return std::max(0, total - ASplitter->handleWidth());
}

} // namespace

// The percent is clamped to 10..90, so a pane never takes the whole extent or none of it. Example:
// 595 at 30% is 178.5, which rounds to 178; 595 at 5% is clamped to 10%, giving 59.5, which rounds
// to 60.
int TInfoViewBaseForm::PaneExtent(int ATotal, double APercent)
{
    const double percent = std::clamp(APercent, 10.0, 90.0);
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(ATotal * percent / 100.0));
}

// --- views -----------------------------------------------------------------------

TcxCustomGridTableView *TInfoViewBaseForm::CurrGridView() const
{
    // The table view is returned whenever the level does not show the card view, even while the
    // tree list is shown.
    if (grdListMainLevel->GridView() == grdListCardView)
        return grdListCardView;
    return grdListMainView;
}

TGridViewType TInfoViewBaseForm::GetViewType()
{
    // The tree list, when shown, wins over whatever grid view the level holds.
    if (TreeListShown())
        return gvtTree;
    return grdListMainLevel->GridView() == grdListCardView ? gvtCard : gvtTable;
}

void TInfoViewBaseForm::HookGridView(TcxCustomGridTableView *AView)
{
    // The view is captured, so the handler knows which of the two grid views moved its focus. Each
    // new view must pass through here, because nothing else connects its signals to the page.
    connect(AView, &TcxCustomGridTableView::FocusedRecordChanged, this,
            [this, AView](int, int AFocusedRecordIndex) { GridFocusedRecordChanged(AView, AFocusedRecordIndex); });
    connect(AView, &TcxCustomGridTableView::SelectionChanged, this, [this] { GridSelectionChanged(); });
    connect(AView, &TcxCustomGridTableView::CellDblClick, this,
            [this](int, TcxCustomGridTableItem *, Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers) {
                GridCellDblClick(AButton, AModifiers);
            });
    connect(AView, &TcxCustomGridTableView::KeyDown, this, [this](QKeyEvent *AEvent) { GridKeyDown(AEvent); });
    connect(AView, &TcxCustomGridTableView::EditSubmitted, this, [this] { InPlaceEditSubmitted(); });
    connect(AView, &TcxCustomGridTableView::RecordMoveFailed, this,
            [this](const QString &AMessage) { GridRecordMoveFailed(AMessage); });
    connect(AView, &TcxCustomGridTableView::MouseDown, this,
            [this](QMouseEvent *AEvent, bool AHitRecord) { GridMouseDown(AEvent, AHitRecord); });
    connect(AView, &TcxCustomGridTableView::SortingChanged, this, [this] { GridSortingChanged(); });
}

// Swaps the table view for one made by AMakeView, keeping its name, its drag mode and whether the
// level shows it. The new view gets no data source here.
void TInfoViewBaseForm::ReplaceMainTableView(
    const std::function<TcxGridTableView *(TcxGrid *, const QString &)> &AMakeView)
{
    const QString name = grdListMainView->objectName();
    const TcxDragMode dragMode = grdListMainView->DragMode();
    const bool shown = grdListMainLevel->GridView() == grdListMainView;
    // The old view's signals are cut before it is freed, so none of them reach this page's
    // handlers while it goes.
    grdListMainView->disconnect(this);
    // The controller and the data source drop the view before the delete, so neither keeps a
    // pointer to freed memory.
    FInfoViewController->SetGridView(nullptr);
    grdListMainView->SetDataSource(nullptr);
    delete grdListMainView;
    grdListMainView = AMakeView(grdList, name);
    grdListMainView->SetGridMode(true);
    grdListMainView->SetKeyFieldNames(QStringLiteral("C_ID"));
    grdListMainView->SetMultiSelect(true);
    grdListMainView->SetDragMode(dragMode);
    HookGridView(grdListMainView);
    if (shown)
        grdListMainLevel->SetGridView(grdListMainView);
    // If the card view is shown, the controller keeps working on it rather than on the new table
    // view.
    FInfoViewController->SetGridView(CurrGridView());
    // The customiser knows the views it was made on.
    FGridViewCustomizer = std::make_unique<TcxGridViewCustomizer>(grdList);
}

void TInfoViewBaseForm::SetUpCardView(TcxGridCardView *AView)
{
    // Editing and cell selection follow FReadOnly. Drag starts as automatic, and RecreateCardView
    // lowers it to manual for users without edit rights.
    AView->SetGridMode(true);
    AView->SetKeyFieldNames(QStringLiteral("C_ID"));
    AView->SetMultiSelect(true);
    AView->SetCardIndent(7);
    AView->SetDragMode(TcxDragMode::dmAutomatic);
    AView->SetEditing(!FReadOnly);
    AView->SetCellSelect(!FReadOnly);
    HookGridView(AView);
}

void TInfoViewBaseForm::RecreateCardView()
{
    // Rebuilds the card view from the table view's current fields. The level shows the new view
    // only if it showed the old one.
    const bool shown = grdListMainLevel->GridView() == grdListCardView;
    // A view is freed without its rows: its site must not hear of them
    // while it goes.
    grdListCardView->SetDataSource(nullptr);
    delete grdListCardView;
    grdListCardView = new TcxGridCardView(grdList, QStringLiteral("grdListCardView"));
    SetUpCardView(grdListCardView);
    if (!TUserRights::CanEditData())
        grdListCardView->SetDragMode(TcxDragMode::dmManual);
    // The customiser knows the views it was made on.
    FGridViewCustomizer = std::make_unique<TcxGridViewCustomizer>(grdList);
    if (shown)
        grdListMainLevel->SetGridView(grdListCardView);
    // The fields are copied before the data source is attached, so the new view reads its rows
    // with its columns already in place.
    TkwCxGridUtils::CopyFieldsFromTableViewToCardView(GetTableView(), grdListCardView);
    grdListCardView->SetDataSource(&dsInfo);
    FInfoViewController->SetGridView(CurrGridView());
    // A view setting can only be made and applied once a record class is known.
    if (FInfoClass) {
        CreateViewSetting();
        ApplyViewSetting();
    }
}

void TInfoViewBaseForm::SetViewType(TGridViewType AViewType)
{
    // Focus is checked before the views change, so that it can be put back on the list at the end.
    const QWidget *focused = QApplication::focusWidget();
    const bool listHadFocus = focused && pnlList->isAncestorOf(focused);
    // Pending data is saved and the splitter sizes and focused record are stored in the setting
    // before any view loses its data source.
    SaveData();
    UpdateGeneralViewSetting();
    TcxTreeList *tree = PageTreeList();
    if (AViewType == gvtTree && tree) {
        // Both grid views let go of the rows, so only the tree reads the data set.
        grdListMainView->SetDataSource(nullptr);
        grdListCardView->SetDataSource(nullptr);
        // A tree with no columns gets the table view's fields the first time; after that only the
        // layout is synced.
        if (tree->ColumnCount() == 0) {
            TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(GetTableView(), tree);
            // A record class kept in a stored order keeps it in the tree.
            const QString orderField = FInfoClass ? FInfoClass->GetOrderFieldName() : QString();
            if (!orderField.isEmpty())
                if (TcxTreeListColumn *order = tree->ColumnByFieldName(orderField))
                    SetTreeListOrderColumnIndex(order->ItemIndex());
        } else {
            TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(GetTableView(), tree);
        }
        // The tree's copy of the table view's stretch column stretches too.
        const TcxCustomGridTableItem *stretch = GetTableView()->StretchItem();
        tree->SetStretchColumn(
            stretch ? TkwCxGridUtils::GetColumnByFieldName(
                          tree, TkwCxGridUtils::ExtractFieldNameInColumnName(GetTableView(), stretch->Name()))
                    : nullptr);
        // With no InfoViewDataSet, the tree is shown empty.
        tree->SetDataSource(FInfoViewDataSet ? &dsInfo : nullptr);
        FInfoViewController->SetTreeList(tree);
        tree->show();
        grdList->hide();
        if (FInfoViewDataSet)
            FInfoViewController->OnlySelectFocusedRecord();
    } else {
        // The tree's layout flows back to the table view only when the tree was the view being
        // left.
        if (tree && TreeListShown())
            TkwCxGridUtils::SyncLayoutFromTreeListToTableView(tree, GetTableView());
        if (tree) {
            tree->hide();
            tree->SetDataSource(nullptr);
        }
        // Without a tree list a tree shows as a table.
        const TGridViewType type = AViewType == gvtTree ? gvtTable : AViewType;
        if (type == gvtTable) {
            grdListMainLevel->SetGridView(grdListMainView);
            grdListMainView->SetDataSource(FInfoViewDataSet ? &dsInfo : nullptr);
            grdListCardView->SetDataSource(nullptr);
        } else if (type == gvtCard) {
            grdListMainLevel->SetGridView(grdListCardView);
            // A card view that already has rows only takes the table view's layout; an empty one
            // gets the fields copied.
            if (grdListCardView->RowCount() > 0)
                TkwCxGridUtils::SyncLayoutFromTableViewToCardView(GetTableView(), grdListCardView);
            else
                TkwCxGridUtils::CopyFieldsFromTableViewToCardView(GetTableView(), grdListCardView);
            // Only the shown grid view keeps a data source; the other is detached.
            grdListCardView->SetDataSource(FInfoViewDataSet ? &dsInfo : nullptr);
            grdListMainView->SetDataSource(nullptr);
        } else if (grdListMainLevel->GridView() == grdListMainView) {
            // Back from the tree to the view the level shows.
            grdListMainView->SetDataSource(FInfoViewDataSet ? &dsInfo : nullptr);
        } else {
            // The view type here is neither table nor card, so the level keeps its view and only
            // that view is given the rows.
            grdListCardView->SetDataSource(FInfoViewDataSet ? &dsInfo : nullptr);
        }
        FInfoViewController->SetGridView(CurrGridView());
        grdList->show();
        // The key stored by UpdateGeneralViewSetting at the start is located again. Example: focus
        // on the record with key 42 before the switch gives LastSelectedRecordID 42, and
        // LocateKey(42) refocuses it. With no focused record the key is NullID and the focus is
        // left as it is.
        if (FInfoViewDataSet && FViewSetting) {
            const int last = FViewSetting->GeneralViewSettingObj().LastSelectedRecordID;
            if (last != NullID)
                FInfoViewDataSet->LocateKey(last);
            FInfoViewController->OnlySelectFocusedRecord();
        }
    }
    DoInfoRecordChanged();
    // The panes are laid out again only when the answer differs from the one recorded at the last
    // layout.
    if (FLastCanShowDetailsCommentCtrls != CanShowDetailsCommentCtrls())
        LayoutDetailsCommentCtrls(true);
    if (listHadFocus)
        SetActiveControl();
}

TCardLayoutDirection TInfoViewBaseForm::GetCardLayoutDirection() const
{
    return TkwCxGridUtils::GetCardLayoutDirection(grdListCardView->LayoutDirection());
}

void TInfoViewBaseForm::SetCardLayoutDirection(TCardLayoutDirection ADirection)
{
    grdListCardView->SetLayoutDirection(TkwCxGridUtils::GetCxCardLayoutDirection(ADirection));
}

void TInfoViewBaseForm::SetActiveControl()
{
    // In search mode the search panel's text box.
    if (FAdvancedFindForm && FAdvancedFindForm->isVisible()) {
        // While the find panel is visible, focus goes to it instead of the list.
        if (IAdvancedFindForms *forms = TService<IAdvancedFindForms>::Get())
            forms->FocusAdvancedFindForm(FAdvancedFindForm);
        return;
    }
    // Focus goes to the shown tree list or to the site of the current grid view, and only if that
    // widget is visible and enabled.
    QWidget *site = TreeListShown() ? static_cast<QWidget *>(FTreeList.data()) : CurrGridView()->Site();
    if (site && site->isVisible() && site->isEnabled())
        site->setFocus(Qt::OtherFocusReason);
}

// --- panes -----------------------------------------------------------------------

bool TInfoViewBaseForm::CanShowDetailsCommentCtrls()
{
    // True only when there is a data set and the controller reports that just the focused record
    // is selected. With several records selected the panes stay empty.
    return FInfoViewDataSet && FInfoViewController->SelectedFocusedRecordOnly();
}

void TInfoViewBaseForm::LayoutDetailsCommentCtrls(bool ALockWindow)
{
    // A call made while a layout is running returns at once. The guard clears the flag on every
    // return below.
    if (FLayingOut)
        return;
    FLayingOut = true;
    const auto done = qScopeGuard([this] { FLayingOut = false; });
    // The window is held from painting only when asked and the page is visible.
    const TInfoViewWindowLock lock(this, ALockWindow && isVisible());
    if (!FViewSetting) {
        if (!FInfoClass) {
            pnlDetailsComment->hide();
            return;
        }
        // The layout cannot go on without a view setting, so one is made when a record class
        // exists; without a class the panel is hidden.
        CreateViewSetting();
    }
    FLastCanShowDetailsCommentCtrls = CanShowDetailsCommentCtrls();
    const TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    const bool details = general.ShowDetails;
    const bool comment = general.ShowComment;
    if (!details && !comment) {
        pnlDetailsComment->hide();
        return;
    }
    pnlDetailsComment->show();
    const int space = InfoViewSplitterSpace(spltrList);
    const int panesHeight = PaneExtent(space, general.DetailsCommentHeightPercent);
    // The list gets what the panes leave. Example: 595 of space at 30% gives panes 178 high and a
    // list 417 high.
    spltrList->setSizes({space - panesHeight, panesHeight});
    const bool content = FLastCanShowDetailsCommentCtrls;
    if (details && comment) {
        // The comment pane on the side away from the details.
        spltrDetails->insertWidget(general.ShowDetailsAtLeft ? 0 : 1, pnlDetails);
        const int width = InfoViewSplitterSpace(spltrDetails);
        // Example: a width of 795 at 40% gives the comment pane 318 and the details pane 477. With
        // details on the left the sizes are {477, 318}.
        const int commentWidth = PaneExtent(width, general.CommentWidthPercent);
        // Without content both panes are hidden while the panel itself stays shown.
        pnlDetails->setVisible(content);
        pnlComment->setVisible(content);
        spltrDetails->setSizes(general.ShowDetailsAtLeft ? QList<int>{width - commentWidth, commentWidth}
                                                         : QList<int>{commentWidth, width - commentWidth});
    } else {
        pnlDetails->setVisible(details && content);
        pnlComment->setVisible(comment && content);
        // The one pane takes the whole width.
        const int width = InfoViewSplitterSpace(spltrDetails);
        const bool detailsFirst = spltrDetails->indexOf(pnlDetails) == 0;
        // The pane that is shown gets the whole width in its own slot. Example: only the comment
        // is shown and details sit first, so false != true gives {0, width} and slot 1, the
        // comment, takes all.
        spltrDetails->setSizes(details == detailsFirst ? QList<int>{width, 0} : QList<int>{0, width});
    }
    // An empty panel is painted in the Mid colour, one with content in the Base colour.
    SetPanelColor(pnlDetailsComment, content ? QPalette::Base : QPalette::Mid);
}

void TInfoViewBaseForm::ShowPaneContent()
{
    // The layout runs again only when the panes' content availability changed since the last
    // layout.
    if (!FViewSetting || FLastCanShowDetailsCommentCtrls == CanShowDetailsCommentCtrls())
        return;
    // Only what the panes show changes; their sizes stay.
    LayoutDetailsCommentCtrls(true);
}

void TInfoViewBaseForm::ListSplitterMoved()
{
    // Nothing is stored while the panel is hidden, so a hidden panel's height never becomes the
    // stored percent.
    if (!FInfoViewDataSet || !FViewSetting || !pnlDetailsComment->isVisibleTo(this))
        return;
    const int space = InfoViewSplitterSpace(spltrList);
    // The space check keeps the division away from zero. Example: a panel 178 high in 595 stores
    // about 29.9.
    if (space > 0)
        FViewSetting->GeneralViewSettingObj().DetailsCommentHeightPercent =
            pnlDetailsComment->height() * 100.0 / space;
}

void TInfoViewBaseForm::DetailsSplitterMoved()
{
    // Both panes must be visible. A single shown pane fills the whole width, and that split must
    // not be stored as the comment's share.
    if (!FInfoViewDataSet || !FViewSetting || !pnlDetails->isVisibleTo(this) || !pnlComment->isVisibleTo(this))
        return;
    const int space = InfoViewSplitterSpace(spltrDetails);
    if (space > 0)
        FViewSetting->GeneralViewSettingObj().CommentWidthPercent = pnlComment->width() * 100.0 / space;
}

void TInfoViewBaseForm::UpdateGeneralViewSetting()
{
    if (!FInfoViewDataSet || !FViewSetting)
        return;
    // Gathers the page's current state into the setting: the details field range, both splitter
    // percents and the focused record's key.
    TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    // The field range is taken only when the setting allows it and the details frame is a
    // TInfoAllFieldsFrame.
    if (general.AllowSetShowDetailsFieldRange)
        if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
            general.ShowDetailsFieldRange = allFields->ShowFieldRange();
    ListSplitterMoved();
    DetailsSplitterMoved();
    TInfoObject *focused = FocusedInfoObject();
    general.LastSelectedRecordID = focused ? focused->GetKey() : NullID;
}

void TInfoViewBaseForm::ToggleShowDetails()
{
    if (!FViewSetting)
        return;
    // The current splitter sizes are stored first, so the relayout below does not undo a drag the
    // user just made.
    UpdateGeneralViewSetting();
    FViewSetting->GeneralViewSettingObj().ShowDetails = !FViewSetting->GeneralViewSettingObj().ShowDetails;
    LayoutDetailsCommentCtrls(true);
}

void TInfoViewBaseForm::ToggleShowComment()
{
    if (!FViewSetting)
        return;
    // The same order as ToggleShowDetails: store the sizes, flip the flag, then lay out again.
    UpdateGeneralViewSetting();
    FViewSetting->GeneralViewSettingObj().ShowComment = !FViewSetting->GeneralViewSettingObj().ShowComment;
    LayoutDetailsCommentCtrls(true);
}

void TInfoViewBaseForm::ShowDetailsAtLeft(bool AValue)
{
    if (!FViewSetting)
        return;
    // The current sizes are stored before the side changes, then the panes are laid out for the
    // new side.
    UpdateGeneralViewSetting();
    FViewSetting->GeneralViewSettingObj().ShowDetailsAtLeft = AValue;
    LayoutDetailsCommentCtrls(true);
}

void TInfoViewBaseForm::SetShowDetailsFieldRange(int AValue)
{
    // This has no effect unless the details frame is a TInfoAllFieldsFrame.
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        allFields->SetShowFieldRange(AValue);
}

void TInfoViewBaseForm::resizeEvent(QResizeEvent *AEvent)
{
    TWorkPageBaseForm::resizeEvent(AEvent);
    // The panes are sized again from the stored percents, so the split keeps its proportion when
    // the page resizes. The window is not locked here.
    if (FViewSetting)
        LayoutDetailsCommentCtrls(false);
}

bool TInfoViewBaseForm::event(QEvent *AEvent)
{
    // A skin change: the splitters take the theme's colour again.
    if (AEvent->type() == QEvent::StyleChange || AEvent->type() == QEvent::PaletteChange)
        ColorSplitters();
    // The event still goes to the base class after the splitters are recoloured.
    return TWorkPageBaseForm::event(AEvent);
}

// --- grid events -----------------------------------------------------------------

void TInfoViewBaseForm::GridFocusedRecordChanged(TcxCustomGridTableView *AView, int AFocusedRecordIndex)
{
    // takeOver holds for a plain focus move, without Ctrl or Shift, onto an unselected record of a
    // multi-select view while at most one record is selected. Example: record 3 is selected and
    // record 7 is clicked, so the selection later moves to 7 alone. With Ctrl held, record 3 stays
    // selected.
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    const bool takeOver = AView->MultiSelect() && AFocusedRecordIndex >= 0 &&
                          !AView->IsRecordSelected(AFocusedRecordIndex) &&
                          !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) &&
                          AView->SelectedRecordCount() <= 1;
    if (takeOver) {
        // After the grid's own handling of this event, on the record focused
        // then: the focus may have moved on meanwhile (a list read anew
        // focuses its first row before the page finds the record it keeps).
        QPointer<TcxCustomGridTableView> view(AView);
        QTimer::singleShot(0, this, [this, view] {
            // The view may be freed, or may have lost its focused record, before the timer fires.
            if (!view || !view->HasFocusedRecord())
                return;
            const int focused = view->FocusedRecordIndex();
            if (!view->IsRecordSelected(focused) && view->SelectedRecordCount() <= 1)
                OnlySelectRecord(view, focused);
        });
    }
    DoInfoRecordChanged();
    // When taking over, OnlySelectRecord does this work once it has set the selection.
    if (!takeOver) {
        ShowPaneContent();
        if (OnSelectionChanged)
            OnSelectionChanged();
    }
}

void TInfoViewBaseForm::OnlySelectRecord(TcxCustomGridTableView *AView, int ARecordIndex)
{
    {
        // Signals are blocked so that clearing and selecting do not call GridSelectionChanged.
        // Listeners hear of the change once, below.
        const QSignalBlocker blocker(AView);
        AView->ClearSelection();
        // An index outside the view's records leaves the selection empty.
        if (ARecordIndex >= 0 && ARecordIndex < AView->RecordCount())
            AView->SelectRecord(ARecordIndex);
    }
    ShowPaneContent();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TInfoViewBaseForm::GridSelectionChanged()
{
    ShowPaneContent();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TInfoViewBaseForm::GridCellDblClick(Qt::MouseButton AButton, Qt::KeyboardModifiers AModifiers)
{
    // Only a plain left double click opens the record.
    if (AButton == Qt::LeftButton && AModifiers == Qt::NoModifier)
        EditInfo();
}

void TInfoViewBaseForm::GridKeyDown(QKeyEvent *AEvent)
{
    // The keypad modifier is allowed only for Enter, so the keypad's Enter opens the record too.
    if ((AEvent->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
        // Enter opens the focused record, as a double click does.
        EditInfo();
        return;
    }
    // Delete and Escape need no modifier at all, which rules out their keypad forms.
    if (AEvent->modifiers() != Qt::NoModifier)
        return;
    if (AEvent->key() == Qt::Key_Delete) {
        if (CanDeleteInfo())
            DeleteInfo();
        return;
    }
    if (AEvent->key() == Qt::Key_Escape && FInfoViewDataSet) {
        // Gives up the pending edit of the row, so that the page can always
        // be left.
        TDataSet *dataSet = FInfoViewDataSet->DataSet();
        // Cancel is called only while the row is being edited or inserted.
        if (dataSet && (dataSet->State() == TDataSetState::dsEdit || dataSet->State() == TDataSetState::dsInsert))
            dataSet->Cancel();
    }
}

void TInfoViewBaseForm::GridMouseDown(QMouseEvent *AEvent, bool AHitRecord)
{
    // A plain left double click off every record inserts a new one, if inserting is allowed.
    if (AEvent->type() == QEvent::MouseButtonDblClick && AEvent->button() == Qt::LeftButton &&
        AEvent->modifiers() == Qt::NoModifier && !AHitRecord) {
        if (CanInsertInfo())
            InsertInfo();
        return;
    }
    FocusListLater();
}

void TInfoViewBaseForm::FocusListLater()
{
    // The focus is set after the current event is handled. A widget that already has the focus is
    // left alone.
    QTimer::singleShot(0, this, [this] {
        QWidget *site = TreeListShown() ? static_cast<QWidget *>(FTreeList.data()) : CurrGridView()->Site();
        if (site && site->isVisible() && site->isEnabled() && !site->hasFocus())
            site->setFocus(Qt::MouseFocusReason);
    });
}

void TInfoViewBaseForm::GridSortingChanged()
{
    // Sort events raised while a setting is being applied are ignored, so they do not write back
    // into that setting.
    if (!FInfoViewDataSet || FApplyingViewSetting)
        return;
    TDataSetSortInfo sortInfo;
    FInfoViewController->GetSortInfo(sortInfo);
    TakeSortInfo(sortInfo);
}

void TInfoViewBaseForm::TakeSortInfo(const TDataSetSortInfo &ASortInfo)
{
    // The view setting keeps the sort; the list re-sorts its rows.
    if (FViewSetting) {
        // The kept sort is rebuilt field by field from ASortInfo. ASortInfo must not be that same
        // object, because Clear would empty it first.
        TDataSetSortInfo *kept = FViewSetting->GridViewSettingObj().SortInfo();
        kept->Clear();
        for (int i = 0; i < ASortInfo.FieldCount(); ++i)
            kept->AddField(ASortInfo.GetFieldName(i), ASortInfo.GetSortDirection(i));
    }
    // Painting is restored to what it was before, not forced on, so an outer hold stays in force.
    // The caller must have checked FInfoViewDataSet.
    const bool unlocked = grdList->updatesEnabled();
    grdList->setUpdatesEnabled(false);
    const auto unlock = qScopeGuard([this, unlocked] { grdList->setUpdatesEnabled(unlocked); });
    FInfoViewDataSet->SetSort(ASortInfo.AsSQL());
}

// --- customising the view --------------------------------------------------------

void TInfoViewBaseForm::ApplyCustomizedViewSetting()
{
    if (!FViewSetting)
        return;
    // The whole setting is applied, then the rows are sorted again by the setting's sort when
    // there is a data set.
    ApplyViewSetting();
    if (!FInfoViewDataSet)
        return;
    // A copy: taking the sort writes it into the setting it comes from.
    const TDataSetSortInfo *kept = FViewSetting->GridViewSettingObj().SortInfo();
    TDataSetSortInfo sortInfo;
    for (int i = 0; i < kept->FieldCount(); ++i)
        sortInfo.AddField(kept->GetFieldName(i), kept->GetSortDirection(i));
    TakeSortInfo(sortInfo);
}

bool TInfoViewBaseForm::CustomizeCurrView()
{
    if (!FViewSetting || !FInfoViewDataSet)
        return false;
    const QWidget *focused = QApplication::focusWidget();
    const bool listHadFocus = focused && pnlList->isAncestorOf(focused);
    SaveViewSetting();
    // The callback lets the dialog apply a setting to the page while the dialog is open.
    const bool accepted = TCustomizeInfoViewForm::Execute(FViewSetting.get(), FGridViewCustomizer.get(),
                                                          [this] { ApplyCustomizedViewSetting(); }, this);
    if (accepted)
        if (TcxTreeList *tree = PageTreeList(); tree && tree->ColumnCount() > 0)
            TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(GetTableView(), tree);
    if (accepted && GetViewType() == gvtCard) {
        // The cards are made again from the table view's new layout.
        SaveViewSetting();
        RecreateCardView();
    }
    if (listHadFocus)
        SetActiveControl();
    return accepted;
}

bool TInfoViewBaseForm::SetShowFields()
{
    if (!FViewSetting || !FInfoViewDataSet)
        return false;
    SaveViewSetting();
    // The columns visible before the dialog are recorded, so that columns hidden in it can be told
    // apart.
    TcxGridTableView *table = GetTableView();
    QList<const TcxCustomGridTableItem *> shownBefore;
    for (int i = 0; i < table->ItemCount(); ++i)
        if (table->Items(i)->Visible())
            shownBefore << table->Items(i);
    TGridViewSetting &gridSetting = FViewSetting->GridViewSettingObj();
    bool accepted = false;
    {
        // The dialog gives the grid the setting's sort again: the grid's sort
        // events meanwhile must not clear it.
        const QScopedValueRollback<bool> applying(FApplyingViewSetting, true);
        accepted = TCustomizeGridColumnsForm::Execute(&gridSetting, FGridViewCustomizer.get(), this);
    }
    if (!accepted)
        return false;
    if (TcxTreeList *tree = PageTreeList(); tree && tree->ColumnCount() > 0)
        TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(table, tree);
    // The sort stays but for the columns just removed; with none of it left
    // the list sorts as a new view does.
    const TDataSetSortInfo *kept = gridSetting.SortInfo();
    TDataSetSortInfo sortInfo;
    for (int i = 0; i < kept->FieldCount(); ++i) {
        const TcxCustomGridTableItem *column = TkwCxGridUtils::GetColumnByFieldName(table, kept->GetFieldName(i), true);
        // A sort field stays unless its column was visible before and is hidden now. Example: sort
        // by Name ascending and Date descending, and the user hides Date; only Name stays.
        if (!column || column->Visible() || !shownBefore.contains(column))
            sortInfo.AddField(kept->GetFieldName(i), kept->GetSortDirection(i));
    }
    // Nothing was dropped, so the sort stays as it is.
    if (sortInfo.FieldCount() == kept->FieldCount())
        return true;
    if (sortInfo.FieldCount() == 0) {
        // With every sort field dropped, the default setting's sort is used.
        const TGridViewSetting defaults(QString(), FViewSetting->DefaultGridViewSetting());
        for (int i = 0; i < defaults.SortInfo()->FieldCount(); ++i)
            sortInfo.AddField(defaults.SortInfo()->GetFieldName(i), defaults.SortInfo()->GetSortDirection(i));
    }
    // Each view's sort is cleared and rebuilt from the kept fields, skipping fields for which the
    // view has no column.
    ApplySortToViews([&sortInfo](TcxGridTableView *AView) {
        AView->ClearSorting();
        for (int i = 0; i < sortInfo.FieldCount(); ++i)
            if (TcxCustomGridTableItem *column =
                    TkwCxGridUtils::GetColumnByFieldName(AView, sortInfo.GetFieldName(i), true))
                column->SetSortOrder(TcxGridViewCustomizer::GetDataSortOrder(sortInfo.GetSortDirection(i)));
    });
    return true;
}
