// The record-list page: what it shows, its list data set, its view setting,
// read-only mode, the checks of pending edits and the notifications it
// follows.
#include "shell/infoview/InfoViewBaseForm.h"

#include "calendar/tasks/Task.h"
#include "datafile/dbfile/VxDBFileBase.h"
#include "datafile/VxUtils.h"
#include "foundation/dialogs/MsgBoxUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/schema/FieldValueExceptions.h"
#include "platform/core/Exception.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "platform/treelist/TreeList.h"
#include "platform/verticalgrid/VerticalGrid.h"
#include "records/users/FileOptions.h"
#include "records/types/Folder.h"
#include "records/users/GeneralFileOptions.h"
#include "records/core/InfoObject.h"
#include "shell/app/KwApplication.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/infoview/InfoAllFieldsFrame.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/navigator/InfoViewFilterInfo.h"
#include "shell/grid/KwCxGridUtils.h"
#include "ui/folders/FolderUtils.h"
#include "ui/controls/KwPanel.h"
#include "ui/dataedit/InfoDetailsFrame.h"

#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QScopeGuard>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <exception>
#include <utility>

// Warnings and notes from reading the view mode, saving the view setting and closing the page go
// under this category, so they can be filtered apart from other logging.
Q_LOGGING_CATEGORY(lcInfoViewPage, "qab.shell.infoviewpage")

namespace {

// The data file asks for browse mode: lists are read-only.
bool InfoViewBrowseMode()
{
    // With no data file, or one that is not active, there are no options to read, so the list
    // stays editable.
    TVxDBFileBase *file = TVxDBFileBase::Sole(false);
    if (!file || !file->Active())
        return false;
    // Reading the options can throw; the error is logged and the page is treated as not in browse
    // mode, so a failed read leaves the list editable.
    try {
        TFileOptions *options = TFileOptions::Sole(false);
        return options && options->GeneralFileOptionsObj()->InfoViewMode() == ivmBrowse;
    } catch (const std::exception &AError) {
        qCWarning(lcInfoViewPage) << "The view mode cannot be read:" << AError.what();
        return false;
    }
}

// True only while the data set holds an edit or insert not yet posted; a null data set counts as
// not editing.
bool InfoViewEditing(const TDataSet *ADataSet)
{
    return ADataSet && (ADataSet->State() == TDataSetState::dsEdit || ADataSet->State() == TDataSetState::dsInsert);
}

} // namespace

// --- showing ---------------------------------------------------------------------

void TInfoViewBaseForm::ShowInfos(int AFolderID)
{
    // A folder view: SetShowState clears the all, deleted and condition modes and keeps this
    // folder.
    SetShowState(AFolderID, false, false, QString());
}

void TInfoViewBaseForm::ShowAllInfos()
{
    // The all-records mode keeps no folder; SetShowState stores NullID.
    SetShowState(NullID, true, false, QString());
}

void TInfoViewBaseForm::ShowDeletedInfos()
{
    // The recycle-bin mode also makes the page read-only (see ApplyReadOnlyMode).
    SetShowState(NullID, false, true, QString());
}

void TInfoViewBaseForm::ShowInfos(const QString &ACondition)
{
    // Condition mode: the condition is stored and the folder is dropped.
    SetShowState(NullID, false, false, ACondition);
}

// Exactly one mode is set, then the list is rebuilt. A null folder with neither flag set is
// condition mode, so ShowInfos(NullID) with a folder id lands there too, with an empty condition.
// Example: SetShowState(NullID, false, false, "x") gives byCondition true, FFolderID NullID,
// FCondition "x".
void TInfoViewBaseForm::SetShowState(int AFolderID, bool AAll, bool ADeleted, const QString &ACondition)
{
    // The setting saved is the one of the view being left; it must be saved before the flags below
    // change what CurrViewSettingType reports and which setting CreateViewSetting loads.
    SaveViewSetting();
    const bool byCondition = !AAll && !ADeleted && AFolderID == NullID;
    FFolderID = byCondition ? NullID : AFolderID;
    FShowAllInfos = AAll;
    FShowDeletedInfos = ADeleted;
    FShowInfosByCondition = byCondition;
    FCondition = byCondition ? ACondition : QString();
    ReloadInfos();
}

// Checked in the order all, deleted, condition; SetShowState sets at most one of them, and with
// none set the page is a folder view.
TViewSettingType TInfoViewBaseForm::CurrViewSettingType() const
{
    if (FShowAllInfos)
        return vstAllInfos;
    if (FShowDeletedInfos)
        return vstDeletedInfos;
    if (FShowInfosByCondition)
        return vstFindResults;
    return vstInfoFolder;
}

// Every user of the list data set is detached before reset() frees it, so no grid, tree,
// controller, frame or data source is left pointing at a freed object.
void TInfoViewBaseForm::ReleaseDataSet()
{
    grdListMainView->SetDataSource(nullptr);
    grdListCardView->SetDataSource(nullptr);
    if (FTreeList)
        FTreeList->SetDataSource(nullptr);
    FInfoViewController->SetInfoViewDataSet(nullptr);
    if (FInfoDetailsFrame)
        FInfoDetailsFrame->SetInfoObject(nullptr);
    if (FInfoCommentFrame)
        FInfoCommentFrame->SetInfoObject(nullptr);
    dsInfo.SetDataSet(nullptr);
    FInfoViewDataSet.reset();
}

// Rebuilds the list for the current mode: read-only mode, then a new view setting, a new data set
// with its filter and listeners, and finally the views bound to it.
void TInfoViewBaseForm::ReloadInfos()
{
    // Without an info class there is nothing to query; the page keeps what it shows.
    if (!FInfoClass)
        return;
    // Set before any data is bound, so no view becomes editable for a read-only list.
    ApplyReadOnlyMode();
    TUIUtils::DoBusy(true);
    // Runs on every exit, by return or by exception, so DoBusy(true) is always undone. The last
    // selected record is located only in grid views; tree views do it through
    // SelectLastRecordInTree below.
    const auto finish = qScopeGuard([this] {
        if (FInfoViewDataSet && FViewSetting && !TreeListShown()) {
            const int last = FViewSetting->GeneralViewSettingObj().LastSelectedRecordID;
            if (last != NullID)
                FInfoViewDataSet->LocateKey(last);
            FInfoViewController->OnlySelectFocusedRecord();
        }
        LayoutDetailsCommentCtrls(true);
        TUIUtils::DoBusy(false);
    });
    // The old data set goes first, while the old view setting still exists.
    ReleaseDataSet();
    // The new view's setting gives the sort; in card view it is applied
    // once the cards are made again.
    const bool cardView = grdListMainLevel->GridView() == grdListCardView;
    CreateViewSetting();
    if (!cardView)
        ApplyViewSetting();
    // CreateInfoViewDataSet reads the sort from FViewSetting, so CreateViewSetting must run before
    // it.
    FInfoViewDataSet = CreateInfoViewDataSet();
    FInfoViewController->SetInfoViewDataSet(FInfoViewDataSet.get());
    // The navigator's filter is set as the base filter before any view shows the data.
    if (FInfoViewFilterInfo) {
        QString filter;
        FInfoViewFilterInfo->GetFilterAsSQL(filter);
        SetInfoViewBaseFilter(filter);
    }
    FInfoViewDataSet->AddAfterScroll(TDataSetNotifyEvent(this, &TInfoViewBaseForm::DataSetAfterScroll));
    // The added-new-object event is followed only when the page has a tree list.
    if (PageTreeList())
        FInfoViewDataSet->AddOnAddedNewObject(TAddedNewObjectEvent(this, &TInfoViewBaseForm::DataSetAddedNewObject));
    FInfoViewDataSet->AddInfoRecordOnChangedListener(
        TInfoRecordOnChangedEvent(this, &TInfoViewBaseForm::DataSetRecordChanged));
    // Reported once for the new data set, before any view is bound to it.
    DoInfoRecordChanged();
    dsInfo.SetDataSet(FInfoViewDataSet->DataSet());
    const bool treeView = TreeListShown();
    // Exactly one of the tree or the current grid view gets the data source, and the controller is
    // told which one it is.
    if (treeView) {
        FTreeList->SetDataSource(&dsInfo);
        FInfoViewController->SetTreeList(FTreeList);
    } else {
        // The card view is rebuilt rather than only rebound; the setting skipped above is applied
        // with the cards.
        if (cardView)
            RecreateCardView();
        else
            grdListMainView->SetDataSource(&dsInfo);
        FInfoViewController->SetGridView(CurrGridView());
    }
    if (FInfoCommentFrame) {
        FInfoCommentFrame->SetDataField(FInfoClass->GetCommentFieldName());
        FInfoCommentFrame->SetInfoObject(FInfoViewDataSet->InfoObject());
    }
    if (FInfoDetailsFrame)
        FInfoDetailsFrame->SetInfoObject(FInfoViewDataSet->InfoObject());
    // Tree views pick their last record here; the scope guard above skips them.
    if (treeView)
        SelectLastRecordInTree();
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        allFields->RefreshFieldsVisibleProp();
}

// Builds the data set for the current mode, sorted by the stored grid setting. A failure with a
// stored sort is retried once without a sort; a failure without a sort propagates.
std::unique_ptr<TInfoViewDataSet> TInfoViewBaseForm::CreateInfoViewDataSet()
{
    TGridViewSetting &gridSetting = FViewSetting->GridViewSettingObj();
    const TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    const auto create = [&](const QString &ASort) -> std::unique_ptr<TInfoViewDataSet> {
        if (FShowInfosByCondition)
            return TInfoViewDataSet::CreateForCondition(FCondition, *FInfoClass, ASort);
        // Example: folder 12 with ShowRecordsOfSubFolders set gets the ids under 12 from
        // TFolderUtils; a NullID folder (all or deleted records) gets an empty list.
        const bool subFolders = FFolderID != NullID && general.ShowRecordsOfSubFolders;
        const QList<int> subFolderIDs =
            subFolders ? TFolderUtils::GetSubFolderIDs(FInfoTypeID, FFolderID, false) : QList<int>();
        return TInfoViewDataSet::GetInfoViewDataSetClass(*FInfoClass)
            .CreateForSelection(*FInfoClass, FFolderID, FShowAllInfos, FShowDeletedInfos, ASort,
                                general.ShowRecordsOfSubFolders, subFolderIDs);
    };
    const QString sort = gridSetting.SortInfo()->AsSQL();
    // With no stored sort there is nothing to drop, so an error propagates.
    if (sort.isEmpty())
        return create(QString());
    try {
        return create(sort);
    } catch (const Exception &AError) {
        // A stored sort on a column the file no longer has: the list opens
        // unsorted rather than not at all.
        qCInfo(lcInfoViewPage) << "The list opens unsorted:" << AError.Message();
        // The stored sort and both grids' sorts are cleared so the saved setting matches the
        // unsorted list; an error from the second create propagates.
        gridSetting.SortInfo()->Clear();
        grdListMainView->ClearSorting();
        grdListCardView->ClearSorting();
        return create(QString());
    }
}

void TInfoViewBaseForm::SetInfoViewBaseFilter(const QString &ABaseFilter)
{
    // Called from ReloadInfos after the data set exists; before that there is nothing to filter.
    if (!FInfoViewDataSet)
        return;
    // Task classes get the other-users'-tasks wrap, every other class the private-data wrap,
    // around the navigator's filter.
    const bool tasks = FInfoClass && FInfoClass->InheritsFrom(TTask::ClassType());
    FInfoViewDataSet->SetBaseFilter(tasks ? TVxUtils::ApplyHideOtherUsersTasksFilter(ABaseFilter)
                                          : TVxUtils::ApplyHideOtherUsersPrivateDataFilter(ABaseFilter));
}

// Re-enters the current mode through the public Show calls, so the setting is saved and the list
// rebuilt. With no mode set and a NullID folder it does nothing.
void TInfoViewBaseForm::RefreshView()
{
    if (FShowAllInfos)
        ShowAllInfos();
    else if (FShowDeletedInfos)
        ShowDeletedInfos();
    else if (FShowInfosByCondition)
        ShowInfos(FCondition);
    else if (FFolderID != NullID)
        ShowInfos(FFolderID);
}

void TInfoViewBaseForm::DoBeforeRefreshView()
{
    // Pending edits are stored before the view setting, ahead of a refresh.
    SafeSaveData();
    SaveViewSetting();
}

void TInfoViewBaseForm::ToggleShowRecordsOfSubFolders()
{
    // Only folder views have sub-folders to show; every other mode leaves the flag alone.
    if (!FViewSetting || FFolderID == NullID || FShowAllInfos || FShowDeletedInfos || FShowInfosByCondition)
        return;
    TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    // The flag is flipped on the current setting object, which SetShowState saves before it loads
    // the setting again.
    general.ShowRecordsOfSubFolders = !general.ShowRecordsOfSubFolders;
    ShowInfos(FFolderID);
}

// --- view setting ----------------------------------------------------------------

QString TInfoViewBaseForm::GetGridViewSetting()
{
    // Reads the live grid layout into a fresh setting; the view type records whether the class can
    // show as a tree, not which view is shown now.
    TGridViewSetting setting;
    FGridViewCustomizer->LoadFromGrid(setting);
    setting.SetGridViewType(FInfoClass && FInfoClass->CanShowAsTreeView() ? gvtTree : gvtTable);
    return setting.AsString();
}

void TInfoViewBaseForm::CreateViewSetting()
{
    // All, deleted and find views use NullID as the folder, so each shares one setting per info
    // type and kind; folder views are stored per folder.
    FViewSetting = TViewSetting::Create(
        FInfoTypeID, CurrViewSettingType(), FShowInfosByCondition || FShowAllInfos || FShowDeletedInfos ? NullID : FFolderID,
        false);
}

void TInfoViewBaseForm::ApplyViewSetting()
{
    // Applies the setting's layout, stretch column, filter and detail field range, and sets the
    // view type last.
    TGridViewSetting &gridSetting = FViewSetting->GridViewSettingObj();
    {
        // The setting gives the sort: the grid's sort events, read from the
        // view shown (cards have no sort of their own), must not clear it.
        const QScopedValueRollback<bool> applying(FApplyingViewSetting, true);
        FGridViewCustomizer->ApplyToGrid(gridSetting);
    }
    // The column to stretch (the record's name, a field name) takes the room
    // the other columns leave; the stored widths stay as they are.
    if (TcxGridTableView *view = GetTableView()) {
        const QString stretch = gridSetting.StretchColumnName();
        TcxCustomGridTableItem *item = TkwCxGridUtils::GetColumnByFieldName(view, stretch, false);
        // No column bound to that field: a column named after the field is tried. An empty name
        // leaves item null, which clears the stretch.
        if (!item && !stretch.isEmpty())
            item = view->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(view, stretch));
        view->SetStretchItem(item);
    }
    // The stored filter goes back to the navigator's filter panel.
    if (FInfoViewFilterInfo)
        FInfoViewFilterInfo->SetFilterInfo(gridSetting.FilterInfo());
    const TGeneralViewSetting &general = FViewSetting->GeneralViewSettingObj();
    if (general.AllowSetShowDetailsFieldRange)
        if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
            allFields->SetShowFieldRange(general.ShowDetailsFieldRange);
    LayoutDetailsCommentCtrls(true);
    // Done last; ReloadInfos reads the card-or-table state before this call.
    SetViewType(gridSetting.GridViewType());
}

void TInfoViewBaseForm::UpdateGridViewSetting()
{
    // Nothing to record before the first load or after the data set is released.
    if (!FInfoViewDataSet || !FViewSetting)
        return;
    TGridViewSetting &gridSetting = FViewSetting->GridViewSettingObj();
    // The tree's layout is kept through the table view's.
    if (TreeListShown())
        TkwCxGridUtils::SyncLayoutFromTreeListToTableView(FTreeList, GetTableView());
    // Read after the tree sync above, so a tree view's column changes are included.
    FGridViewCustomizer->LoadFromGrid(gridSetting);
    // The view actually shown, unlike GetGridViewSetting, which records the class's capability.
    gridSetting.SetGridViewType(GetViewType());
    if (FInfoViewFilterInfo) {
        QString filter;
        FInfoViewFilterInfo->GetFilterInfo(filter);
        gridSetting.SetFilterInfo(filter);
    }
}

void TInfoViewBaseForm::SaveViewSetting()
{
    if (!FInfoViewDataSet || !FViewSetting)
        return;
    // A failed save is logged and swallowed, so switching views continues with the unsaved setting
    // lost.
    try {
        UpdateGridViewSetting();
        UpdateGeneralViewSetting();
        FViewSetting->Save();
    } catch (const std::exception &AError) {
        qCWarning(lcInfoViewPage) << "The view setting was not saved:" << AError.what();
    }
}

// --- read-only mode --------------------------------------------------------------

void TInfoViewBaseForm::ApplyReadOnlyMode()
{
    // Read-only in the recycle-bin view or when the data file asks for browse mode.
    FReadOnly = FShowDeletedInfos || InfoViewBrowseMode();
    // Both grid views are set, not only the one shown, so a switch between table and cards keeps
    // the mode.
    for (TcxCustomGridTableView *view : {static_cast<TcxCustomGridTableView *>(grdListMainView),
                                         static_cast<TcxCustomGridTableView *>(grdListCardView)}) {
        view->SetEditing(!FReadOnly);
        view->SetCellSelect(!FReadOnly);
    }
    if (TcxTreeList *tree = PageTreeList())
        tree->SetEditing(!FReadOnly);
    if (FInfoDetailsFrame)
        FInfoDetailsFrame->SetReadOnly(FReadOnly);
    if (FInfoCommentFrame)
        FInfoCommentFrame->SetReadOnly(FReadOnly);
}

void TInfoViewBaseForm::OptionsModified(TOptionsKinds AModifiedOptionsKinds)
{
    if (AModifiedOptionsKinds.Contains(okFont))
        ApplyListFont();
    if (AModifiedOptionsKinds.Contains(okInfoViewMode)) {
        // Pending edits are stored before the list may turn read-only, so no typed value is left
        // in an editor that can no longer post it.
        SafeSaveData();
        ApplyReadOnlyMode();
    }
}

// --- notifications ---------------------------------------------------------------

void TInfoViewBaseForm::DomainInserted(TDomainObject * /*AObject*/) {}

void TInfoViewBaseForm::DomainUpdated(TDomainObject * /*AObject*/) {}

void TInfoViewBaseForm::DomainDeleted(TDomainObject *AObject)
{
    // Only the deletion of the folder now shown matters; any other object, or a page not in a
    // folder view, is ignored.
    if (!AObject || !dynamic_cast<TFolder *>(AObject) || FFolderID == NullID || AObject->GetKey() != FFolderID)
        return;
    // The folder shown is gone: the page shows nothing until the navigator
    // shows another.
    ReleaseDataSet();
    // With both data set and setting gone, SaveViewSetting returns at once on the next show, so
    // nothing is stored for the deleted folder.
    FViewSetting.reset();
    // The pane stays hidden until LayoutDetailsCommentCtrls next finds it can be shown.
    FLastCanShowDetailsCommentCtrls = false;
    pnlDetailsComment->hide();
    DoInfoRecordChanged();
}

void TInfoViewBaseForm::DataSetAfterScroll(TDataSet * /*ADataSet*/)
{
    // The all-fields pane picks its visible rows for the record now current.
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        allFields->RefreshFieldsVisibleProp();
    CloseRichViewDialogs();
}

void TInfoViewBaseForm::DataSetRecordChanged(IInfoRecordNavigator * /*ASender*/)
{
    DoInfoRecordChanged();
}

// --- pending edits ---------------------------------------------------------------

void TInfoViewBaseForm::PostEditingData()
{
    // Commits open in-place editors in the list (or the tree) and in the all-fields pane, so the
    // data set holds what was typed.
    QList<QAbstractItemView *> views;
    // The tree posts its own editor; only grid sites go through the delegates below.
    if (TreeListShown())
        FTreeList->PostEditValue();
    else
        views.append(CurrGridView()->Site());
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        views.append(allFields->grdAllFields->Tree());
    // An open in-place editor is a focused child of its view's viewport.
    QWidget *editor = QApplication::focusWidget();
    for (QAbstractItemView *view : std::as_const(views)) {
        // Skipped when nothing has focus, when the viewport itself has focus (no editor open) or
        // when the focus is outside this view.
        if (!view || !editor || editor == view->viewport() || !view->viewport()->isAncestorOf(editor))
            continue;
        // commitData makes the delegate write the editor's text into the model.
        if (QAbstractItemDelegate *delegate = view->itemDelegate())
            emit delegate->commitData(editor);
    }
}

void TInfoViewBaseForm::InPlaceEditSubmitted()
{
    // Enter ended the edit: the record is stored at once. Raised inside the
    // editor's posted call, an error is shown here (a refused check has
    // said why already).
    try {
        SaveCurrentRow();
    } catch (...) {
        // Reported here because the error would otherwise be lost inside the editor's posted call.
        TkwApplication::HandleException(std::current_exception());
        // A failed save leaves the pane as it was.
        return;
    }
    // The list stays on the record: the pane chooses its rows for what it
    // holds now (a field filled or emptied shows or goes).
    if (auto *allFields = qobject_cast<TInfoAllFieldsFrame *>(FInfoDetailsFrame.data()))
        allFields->RefreshFieldsVisibleProp();
}

void TInfoViewBaseForm::GridRecordMoveFailed(const QString &AMessage)
{
    // The message is wrapped in an Exception so the application's handler shows it like any other
    // error.
    TkwApplication::HandleException(std::make_exception_ptr(Exception(AMessage)));
}

bool TInfoViewBaseForm::CheckData(QString &AErrMsg)
{
    // Cleared first so a passing check returns an empty message.
    AErrMsg.clear();
    // Posted first so the check sees what is in the editors.
    PostEditingData();
    // With no data set there is nothing to check, so it passes.
    return FInfoViewDataSet ? FInfoViewDataSet->Check(AErrMsg) : true;
}

void TInfoViewBaseForm::SaveData()
{
    PostEditingData();
    // Posts only during an edit or insert; a browsing data set has nothing to write.
    if (FInfoViewDataSet && InfoViewEditing(FInfoViewDataSet->DataSet()))
        FInfoViewDataSet->Post();
}

bool TInfoViewBaseForm::CloseQuery()
{
    try {
        QString message;
        // An empty message means the check has already said why, so no second box is shown.
        if (!CheckData(message)) {
            if (!message.isEmpty())
                TMsgBoxUtils::ShowInfo(message, this);
            FocusFailingField();
            return false;
        }
        SaveData();
        return true;
    } catch (const std::exception &AError) {
        qCInfo(lcInfoViewPage) << "The page stays open:" << AError.what();
        return false;
    }
}

void TInfoViewBaseForm::FocusFailingField()
{
    // CheckForSave is run again on the focused record only to learn which field failed.
    TInfoObject *record = FocusedInfoObject();
    if (!record)
        return;
    QString fieldName;
    try {
        record->CheckForSave();
    } catch (const EkwInvalidFieldValueException &AError) {
        fieldName = AError.FieldName();
    } catch (const std::exception &) {
        // A failure that names no field: the list itself takes the focus.
    }
    // The tree gets focus without moving to a field.
    if (TreeListShown()) {
        FTreeList->setFocus(Qt::OtherFocusReason);
        return;
    }
    TcxCustomGridTableView *view = CurrGridView();
    QAbstractItemView *site = view->Site();
    if (!site)
        return;
    TcxCustomGridTableItem *item =
        fieldName.isEmpty() ? nullptr : TkwCxGridUtils::GetColumnByFieldName(view, fieldName, false);
    // Finds the model column showing that item and makes the focused row's cell current; NoUpdate
    // leaves the selection as it is.
    if (item && view->HasFocusedRecord() && site->selectionModel()) {
        TcxGridDataModel *model = view->Model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->ItemOfColumn(column) != item)
                continue;
            site->selectionModel()->setCurrentIndex(model->index(view->FocusedRecordIndex(), column),
                                                    QItemSelectionModel::NoUpdate);
            break;
        }
    }
    // Focus goes to the list even when no field could be found.
    site->setFocus(Qt::OtherFocusReason);
}

bool TInfoViewBaseForm::CanProcessDateChangedEventNow() const
{
    if (!FInfoViewDataSet)
        return true;
    // const_cast because posting the editors changes the page, though the question itself does
    // not.
    const_cast<TInfoViewBaseForm *>(this)->PostEditingData();
    TDataSet *dataSet = FInfoViewDataSet->DataSet();
    // Still editing after the posts: the active control's value is posted too, and the event waits
    // while the record has unsaved changes.
    if (InfoViewEditing(dataSet)) {
        TUIUtils::PostEditValueOfActiveControl();
        return !dataSet->Modified();
    }
    return true;
}
