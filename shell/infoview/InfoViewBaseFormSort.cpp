// The record-list page's sort commands, its search mode and the two search
// interfaces, the field lists of the importer and the exporter, and record
// navigation for the editors.
#include "shell/infoview/InfoViewBaseForm.h"

#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListNode.h"

#include "foundation/text/StrUtils.h"
#include "foundation/widgets/UIUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "persistence/connection/CurrConnection.h"
#include "persistence/views/DataSetSortInfo.h"
#include "persistence/views/FindUtils.h"
#include "persistence/connection/KwConnectionBase.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldType.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridLevel.h"
#include "platform/grid/GridTableView.h"
#include "records/core/FindFieldGroupInfo.h"
#include "records/core/InfoObject.h"
#include "records/secrets/PasswordObject.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/navigator/FindInfoFoldersConditionInfo.h"
#include "shell/infoview/InfoViewController.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridTableViewExtender.h"
#include "shell/grid/KwCxGridUtils.h"
#include "shell/Service.h"
#include "shell/ToolsServices.h"
#include "shell/workpage/WorkPageClass.h"
#include "ui/controls/KwPanel.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QVBoxLayout>

namespace {

// Case-insensitive match against a fixed field name; "c_contacts" matches "C_Contacts".
bool InfoViewFieldIs(const QString &AFieldName, const char *AName)
{
    return AFieldName.compare(QLatin1String(AName), Qt::CaseInsensitive) == 0;
}

// Any other kind suits no field type.
bool InfoViewFieldSuitsKind(TFieldType AType, TFieldDataKind AKind)
{
    switch (AKind) {
    case fdkText:
        // Fixed and wide strings and every kind of memo are these two here.
        return AType == TFieldType::ftString || AType == TFieldType::ftMemo;
    case fdkDateTime:
        return AType == TFieldType::ftDate || AType == TFieldType::ftTime || AType == TFieldType::ftDateTime;
    }
    return false;
}

// The catalogue's "C&omment" without its accelerator.
QString InfoViewCommentCaption()
{
    return TStrUtils::StripHotkey(TVxRSStore::Sole()->Comment());
}

} // namespace

// --- sorting ------------------------------------------------------------------------

QList<TInfoListColumn> TInfoViewBaseForm::GetInfoListColumns()
{
    // One entry per table-view column, hidden ones included, so the index i here is the index
    // InfoListColumn(i) takes. The table view is read in card and tree views as well.
    QList<TInfoListColumn> columns;
    TcxGridTableView *view = GetTableView();
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TcxCustomGridTableItem *column = view->Items(i);
        TInfoListColumn entry;
        entry.Caption = TkwCxGridUtils::GetColumnActualCaption(column);
        entry.Visible = column->Visible();
        entry.Sortable = column->Options()->Sorting();
        entry.Sorted = column->SortOrder() != TcxDataSortOrder::soNone;
        columns.append(entry);
    }
    return columns;
}

TcxCustomGridTableItem *TInfoViewBaseForm::InfoListColumn(int AColumn) const
{
    // const_cast because GetTableView is not const.
    return const_cast<TInfoViewBaseForm *>(this)->GetTableView()->Items(AColumn);
}

bool TInfoViewBaseForm::InfoListColumnIsVisible(int AColumn) const
{
    // Null-checked, so a missing column reads as not visible.
    const TcxCustomGridTableItem *column = InfoListColumn(AColumn);
    return column && column->Visible();
}

bool TInfoViewBaseForm::InfoListColumnIsSortable(int AColumn) const
{
    const TcxCustomGridTableItem *column = InfoListColumn(AColumn);
    return column && column->Options()->Sorting();
}

int TInfoViewBaseForm::SortedItemCount() const
{
    return const_cast<TInfoViewBaseForm *>(this)->GetTableView()->SortedItemCount();
}

TcxCustomGridTableItem *TInfoViewBaseForm::GetSortedItems(int AIndex) const
{
    const QList<TcxCustomGridTableItem *> sorted = const_cast<TInfoViewBaseForm *>(this)->GetTableView()->SortedItems();
    // An index outside the sorted list gives null rather than an error.
    return AIndex >= 0 && AIndex < sorted.size() ? sorted.at(AIndex) : nullptr;
}

bool TInfoViewBaseForm::SortByInfoListColumn(int AColumn) const
{
    const TcxCustomGridTableItem *column = InfoListColumn(AColumn);
    return column && column->SortOrder() != TcxDataSortOrder::soNone;
}

// True if any sorted column has that order.
bool TInfoViewBaseForm::SortByDirection(TSortDirection ADirection) const
{
    const TcxDataSortOrder order = TcxGridViewCustomizer::GetDataSortOrder(ADirection);
    for (int i = 0; i < SortedItemCount(); ++i)
        if (GetSortedItems(i)->SortOrder() == order)
            return true;
    return false;
}

TSortDirection TInfoViewBaseForm::GetSortDirection()
{
    if (SortedItemCount() == 0)
        return sdNone;
    // Descending only when every sorted column descends; a mix reports ascending. Example: one
    // column ascending and one descending gives sdAscending.
    return SortByDirection(sdDescending) && !SortByDirection(sdAscending) ? sdDescending : sdAscending;
}

void TInfoViewBaseForm::SortBy(int AColumn)
{
    TcxCustomGridTableItem *column = InfoListColumn(AColumn);
    if (!column)
        return;
    // Keeps the current direction by the same rule as GetSortDirection; with no sort it is
    // ascending.
    const TSortDirection direction =
        !SortByDirection(sdAscending) && SortByDirection(sdDescending) ? sdDescending : sdAscending;
    ApplySortToViews([column, direction](TcxGridTableView *AView) {
        // Every other column's sort is cleared, so the list sorts by this column alone.
        AView->ClearSorting();
        column->SetSortOrder(TcxGridViewCustomizer::GetDataSortOrder(direction));
    });
}

void TInfoViewBaseForm::SortDirection(TSortDirection ADirection)
{
    // sdNone sets no order here; RemoveSorting clears the sort.
    if (ADirection == sdNone)
        return;
    // Every sorted column takes the one order, so a mixed sort becomes uniform.
    ApplySortToViews([this, ADirection](TcxGridTableView *) {
        const TcxDataSortOrder order = TcxGridViewCustomizer::GetDataSortOrder(ADirection);
        for (int i = 0; i < SortedItemCount(); ++i)
            GetSortedItems(i)->SetSortOrder(order);
    });
}

void TInfoViewBaseForm::RemoveSorting()
{
    ApplySortToViews([](TcxGridTableView *AView) { AView->ClearSorting(); });
}

// The table view holds the sort: the tree is synced into it and back, the card view copies it, and
// the data set takes the result.
void TInfoViewBaseForm::ApplySortToViews(const std::function<void(TcxGridTableView *)> &AChange)
{
    TcxGridTableView *table = GetTableView();
    // In tree view the tree's layout goes to the table view first and the
    // new sort back to the tree.
    TcxTreeList *tree = TreeListShown() ? FTreeList.data() : nullptr;
    if (tree)
        TkwCxGridUtils::SyncLayoutFromTreeListToTableView(tree, table);
    {
        // The list re-sorts once, below.
        const QSignalBlocker blocker(table);
        table->BeginUpdate();
        // EndUpdate runs even if the change throws, so the table view is never left locked.
        const auto unlock = qScopeGuard([table] { table->EndUpdate(); });
        AChange(table);
    }
    if (tree)
        TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(table, tree);
    // The card view shows the table view's sort.
    if (CurrGridView() == grdListCardView) {
        const QSignalBlocker blocker(grdListCardView);
        grdListCardView->ClearSorting();
        // Card rows are matched by field name; a table column with no card row is skipped.
        for (TcxCustomGridTableItem *item : table->SortedItems())
            if (TcxCustomGridTableItem *row =
                    TkwCxGridUtils::GetColumnByFieldName(grdListCardView, item->FieldName(), false))
                row->SetSortOrder(item->SortOrder());
    }
    // Without a data set the grids are sorted but no data set takes the sort.
    if (!FInfoViewDataSet)
        return;
    TDataSetSortInfo sortInfo;
    // The new sort is read back from the table view and passed on through TakeSortInfo.
    TkwCxGridTableViewExtender(table, FInfoViewDataSet.get()).GetSortInfo(sortInfo);
    TakeSortInfo(sortInfo);
}

// --- search mode --------------------------------------------------------------------

void TInfoViewBaseForm::ShowAdvancedFind()
{
    // The list is emptied first so no stale records show beside the empty search form.
    ShowNoInfos();
    // Created once and kept; later calls only empty the list and set the caption border.
    if (!FAdvancedFindForm) {
        if (IAdvancedFindForms *forms = TService<IAdvancedFindForms>::Get()) {
            // The default search text comes from the callback when one is set, otherwise empty.
            const QString text = OnGetDefaultSearchText ? OnGetDefaultSearchText() : QString();
            // Placed directly below the caption strip, above the list.
            if (QWidget *panel = forms->CreateAdvancedFindForm(this, FInfoClass, this, this, text)) {
                FAdvancedFindForm = panel;
                LayoutDetailsCommentCtrls(true);
            }
        }
    }
    pnlCaption->SetShowBottomBorder(true);
}

int TInfoViewBaseForm::FindInfos(const QString &ACondition1)
{
    QString folders;
    if (FFindInfoFoldersConditionInfo)
        FFindInfoFoldersConditionInfo->GetFolderCondition(folders);
    QString condition;
    // Blank parts are dropped instead of joined. Example: a condition "A" with no folder condition
    // stays "A"; both present become A AND folders; both blank leave only the deleted-flag test
    // below, so every record not in the recycle bin is listed.
    if (ACondition1.trimmed().isEmpty())
        condition = folders;
    else if (folders.trimmed().isEmpty())
        condition = ACondition1;
    else
        condition = TFindUtils::CombineCondition(cckAnd, ACondition1, folders);
    // A search never lists the recycle bin.
    TkwConnectionBase *conn = GetCurrConnection();
    // The connection's SQL form of false, or "0" when there is no connection.
    const QString notDeleted =
        Format(QStringLiteral("C_DeletedFlag = %s"), {conn ? conn->BoolToSQL(false) : QStringLiteral("0")});
    condition = condition.trimmed().isEmpty() ? notDeleted : TFindUtils::CombineCondition(cckAnd, condition, notDeleted);
    ShowInfos(condition);
    // ShowInfos rebuilds the list first, so the count is of the new results.
    return RecordCount();
}

void TInfoViewBaseForm::ShowNoInfos()
{
    // A condition that is never true: the page is in find mode with an empty list and uses the
    // find view setting.
    ShowInfos(QStringLiteral("1<>1"));
}

int TInfoViewBaseForm::Find(const QString &AConditionSQL, const TFindCondition & /*ACondition*/,
                            const TGetFindConditionSQLProc & /*AGetConditionSQL*/)
{
    // Only the SQL form is used; the structured condition and its builder are ignored.
    return FindInfos(AConditionSQL);
}

void TInfoViewBaseForm::ClearFindResults()
{
    ShowNoInfos();
}

TFindFieldInfoDynArray TInfoViewBaseForm::GetFindFieldInfos(TFieldDataKind AFieldDataKind)
{
    TFindFieldInfoDynArray fields;
    // Goes through GetFindFields, so date searches also offer the two time fields.
    GetFindFields(AFieldDataKind, fields);
    return fields;
}

void TInfoViewBaseForm::GetFindFields(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos)
{
    GetFindFieldInfos(AFieldDataKind, AFindFieldInfos);
    // Added after the class and column fields, only for date and time searches.
    if (AFieldDataKind == fdkDateTime) {
        TVxRSStore *texts = TVxRSStore::Sole();
        TFindUtils::AddFindFieldInfoToArray(AFindFieldInfos, texts->TitleOfCreationTimeField(),
                                            QStringLiteral("C_CreationTime"));
        TFindUtils::AddFindFieldInfoToArray(AFindFieldInfos, texts->TitleOfLastModificationTimeField(),
                                            QStringLiteral("C_LastModificationTime"));
    }
}

void TInfoViewBaseForm::GetFindFieldInfos(TFieldDataKind AFieldDataKind, TFindFieldInfoDynArray &AFindFieldInfos)
{
    AFindFieldInfos.clear();
    if (!FInfoClass)
        return;
    // Starts from the class's field groups, then adds searchable columns of the matching type and,
    // for text, the plain-text comment.
    AFindFieldInfos = TFindFieldGroupInfo::GetFindFieldGroups(*FInfoClass, AFieldDataKind);
    TcxGridTableView *view = GetTableView();
    // The columns know their fields only while the view has the list's
    // data: a view that is not shown gets it for the time being.
    const bool attach = view->DataSource() == nullptr && dsInfo.DataSet();
    TDataSet *dataSet = dsInfo.DataSet();
    if (attach) {
        // Controls are disabled and the view locked so the short binding does not redraw; the
        // guard undoes both in reverse order on any exit.
        dataSet->DisableControls();
        view->BeginUpdate();
        view->SetDataSource(&dsInfo);
    }
    const auto detach = qScopeGuard([attach, view, dataSet] {
        if (!attach)
            return;
        view->SetDataSource(nullptr);
        view->EndUpdate();
        dataSet->EnableControls();
    });
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TcxCustomGridTableItem *column = view->Items(i);
        // With no data set, no columns are added.
        if (!IsSearchableColumn(column) || !dataSet)
            continue;
        TField *field = dataSet->FindField(column->FieldName());
        if (field && InfoViewFieldSuitsKind(field->DataType(), AFieldDataKind))
            TFindUtils::AddFindFieldInfoToArray(AFindFieldInfos, TkwCxGridUtils::GetColumnActualCaption(column),
                                                column->FieldName());
    }
    // Offered only when the class has a plain-text comment field.
    if (AFieldDataKind == fdkText && !FInfoClass->GetCommentPlainTextFieldName().isEmpty())
        TFindUtils::AddFindFieldInfoToArray(AFindFieldInfos, InfoViewCommentCaption(),
                                            QStringLiteral("C_CommentPlainText"));
}

// --- field lists --------------------------------------------------------------------

bool TInfoViewBaseForm::IsSearchableColumn(TcxCustomGridTableItem *AColumn)
{
    // Contacts are never searchable; categories always are, even when their column cannot be
    // edited; other columns must be editable and, in a password class, not a password field.
    if (!AColumn)
        return false;
    const QString field = AColumn->FieldName();
    if (InfoViewFieldIs(field, "C_Contacts"))
        return false;
    if (InfoViewFieldIs(field, "C_Categories"))
        return true;
    if (!AColumn->Options()->Editing())
        return false;
    // For a password class the password fields are matched case-insensitively and left out.
    if (const auto *passwords = dynamic_cast<const TPasswordObjectClass *>(FInfoClass))
        for (const QString &secret : passwords->GetPasswordFieldNames())
            if (field.compare(secret, Qt::CaseInsensitive) == 0)
                return false;
    return true;
}

bool TInfoViewBaseForm::IsListedColumn(TcxCustomGridTableItem *AColumn)
{
    // The same rule as IsExportableColumn: a column counts only if it can be edited.
    return AColumn && AColumn->Options()->Editing();
}

bool TInfoViewBaseForm::IsExportableColumn(TcxCustomGridTableItem *AColumn)
{
    return AColumn && AColumn->Options()->Editing();
}

int TInfoViewBaseForm::GetExportColumnWidth(TcxCustomGridTableItem *AColumn)
{
    // Zero for a null column.
    return AColumn ? AColumn->Width() : 0;
}

void TInfoViewBaseForm::AddExportableFieldInfo(TExportableFieldInfoDynArray &AArray, const QString &AFieldName,
                                               const QString &ADisplayName, const QString &AColumnName, int AWidth)
{
    AArray.append({AFieldName, ADisplayName, AColumnName, AWidth});
}

void TInfoViewBaseForm::AddFieldNameDisplayNamePair(TFieldNameDisplayNamePairDynArray &AArray,
                                                    const QString &AFieldName, const QString &ADisplayName)
{
    AArray.append({AFieldName, ADisplayName});
}

void TInfoViewBaseForm::GetFieldNameDisplayNamePairs(TFieldNameDisplayNamePairDynArray &APairs)
{
    // Editable table columns in table order, then the comment when the class's comment field is
    // C_Comment.
    APairs.clear();
    TcxGridTableView *view = GetTableView();
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TcxCustomGridTableItem *column = view->Items(i);
        if (IsListedColumn(column))
            AddFieldNameDisplayNamePair(APairs, column->FieldName(), TkwCxGridUtils::GetColumnActualCaption(column));
    }
    if (FInfoClass && InfoViewFieldIs(FInfoClass->GetCommentFieldName(), "C_Comment"))
        AddFieldNameDisplayNamePair(APairs, QStringLiteral("C_Comment"), InfoViewCommentCaption());
}

void TInfoViewBaseForm::GetExportableFieldInfos(TGridViewSetting *AGridViewSetting,
                                                TExportableFieldInfoDynArray &AExportableFieldInfos)
{
    // Order follows the setting's columns; a name with no column or a column that cannot be edited
    // is skipped. With a null setting only the comment entry can be added, with no column name and
    // width zero.
    AExportableFieldInfos.clear();
    TcxGridTableView *view = GetTableView();
    if (AGridViewSetting) {
        for (int i = 0; i < AGridViewSetting->ColumnCount(); ++i) {
            const QString name = AGridViewSetting->GetColumns(i)->ColumnName();
            TcxCustomGridTableItem *column = view->FindItemByName(name);
            if (IsExportableColumn(column))
                AddExportableFieldInfo(AExportableFieldInfos, column->FieldName(),
                                       TkwCxGridUtils::GetColumnActualCaption(column), column->Name(),
                                       GetExportColumnWidth(column));
        }
    }
    if (FInfoClass && InfoViewFieldIs(FInfoClass->GetCommentFieldName(), "C_Comment"))
        AddExportableFieldInfo(AExportableFieldInfos, QStringLiteral("C_Comment"), InfoViewCommentCaption(),
                               QString(), 0);
}

// --- record navigation --------------------------------------------------------------

int TInfoViewBaseForm::GetInfoTypeID()
{
    // NullID when the page has no info class.
    return FInfoClass ? FInfoClass->InfoTypeID() : NullID;
}

namespace {

// The tree's nodes in the order the editors step through them: each node
// before its children, collapsed ones too.
QList<TcxTreeListNode *> InfoViewTreeWalk(const TcxTreeList *ATree)
{
    // A node's position in this list is the row index the navigation methods use.
    QList<TcxTreeListNode *> nodes;
    for (TcxTreeListNode *node = ATree->Root()->GetFirstChild(); node; node = node->GetNext())
        nodes.append(node);
    return nodes;
}

} // namespace

int TInfoViewBaseForm::FirstSelectedRowIndex() const
{
    // -1 means no data set or no selection, which disables every move.
    if (!FInfoViewDataSet)
        return -1;
    if (TreeListShown()) {
        if (FTreeList->SelectionCount() == 0)
            return -1;
        // In a tree the index is the first selected node's place in the walk, not a row of the
        // grid.
        return static_cast<int>(InfoViewTreeWalk(FTreeList).indexOf(FTreeList->Selections(0)));
    }
    const QList<int> rows = CurrGridView()->SelectedRecordIndexes();
    return rows.isEmpty() ? -1 : rows.first();
}

bool TInfoViewBaseForm::CanGoToFirstRecord(int /*AKey*/)
{
    // Both moving back and to the first record need a selected row after the first one.
    return FirstSelectedRowIndex() > 0;
}

bool TInfoViewBaseForm::CanGoToPriorRecord(int /*AKey*/)
{
    return FirstSelectedRowIndex() > 0;
}

bool TInfoViewBaseForm::CanGoToNextRecord(int /*AKey*/)
{
    // Example: five records with row 3 selected gives true; row 4, the last, gives false.
    const int row = FirstSelectedRowIndex();
    return row >= 0 && row < RecordCount() - 1;
}

bool TInfoViewBaseForm::CanGoToLastRecord(int AKey)
{
    return CanGoToNextRecord(AKey);
}

int TInfoViewBaseForm::GoToFirstRecord()
{
    // Returns NullID on an empty list; otherwise the key of the record moved to.
    if (!FInfoViewDataSet || RecordCount() == 0)
        return NullID;
    if (TreeListShown())
        FTreeList->SetFocusedNode(FTreeList->Root()->GetFirstChild());
    else
        CurrGridView()->SetFocusedRecordIndex(0);
    return AfterRecordMove();
}

int TInfoViewBaseForm::GoToPriorRecord(int /*AKey*/)
{
    if (!FInfoViewDataSet)
        return NullID;
    if (TreeListShown()) {
        const QList<TcxTreeListNode *> nodes = InfoViewTreeWalk(FTreeList);
        const qsizetype at = nodes.indexOf(FTreeList->FocusedNode());
        // At the first node, or with no focused node found, there is no prior record.
        if (at <= 0)
            return NullID;
        FTreeList->SetFocusedNode(nodes.at(at - 1));
        return AfterRecordMove();
    }
    TcxCustomGridTableView *view = CurrGridView();
    if (view->FocusedRecordIndex() <= 0)
        return NullID;
    view->SetFocusedRecordIndex(view->FocusedRecordIndex() - 1);
    return AfterRecordMove();
}

int TInfoViewBaseForm::GoToNextRecord(int /*AKey*/)
{
    if (!FInfoViewDataSet)
        return NullID;
    if (TreeListShown()) {
        TcxTreeListNode *focused = FTreeList->FocusedNode();
        // GetNext follows the same order as InfoViewTreeWalk, so forward and back moves agree.
        TcxTreeListNode *next = focused ? focused->GetNext() : nullptr;
        if (!next)
            return NullID;
        FTreeList->SetFocusedNode(next);
        return AfterRecordMove();
    }
    TcxCustomGridTableView *view = CurrGridView();
    // No focus or already at the last record: NullID, and nothing moves.
    if (!view->HasFocusedRecord() || view->FocusedRecordIndex() >= view->RecordCount() - 1)
        return NullID;
    view->SetFocusedRecordIndex(view->FocusedRecordIndex() + 1);
    return AfterRecordMove();
}

int TInfoViewBaseForm::GoToLastRecord()
{
    if (!FInfoViewDataSet || RecordCount() == 0)
        return NullID;
    if (TreeListShown()) {
        FTreeList->SetFocusedNode(InfoViewTreeWalk(FTreeList).constLast());
        return AfterRecordMove();
    }
    TcxCustomGridTableView *view = CurrGridView();
    view->SetFocusedRecordIndex(view->RecordCount() - 1);
    return AfterRecordMove();
}

int TInfoViewBaseForm::AfterRecordMove()
{
    // The record moved to is the only one selected, at once: the editor
    // asks what comes next right after the move.
    if (TreeListShown()) {
        if (TcxTreeListNode *focused = FTreeList->FocusedNode()) {
            {
                // Signals are blocked while the selection is replaced; the pane and
                // OnSelectionChanged are then run once by hand.
                const QSignalBlocker blocker(FTreeList.data());
                FTreeList->ClearSelection();
                FTreeList->SetNodeSelected(focused, true);
            }
            ShowPaneContent();
            if (OnSelectionChanged)
                OnSelectionChanged();
        }
    } else {
        TcxCustomGridTableView *view = CurrGridView();
        OnlySelectRecord(view, view->FocusedRecordIndex());
    }
    try {
        // EAbort means the check stopped the move, so the editor gets NullID instead of a key.
        CheckIfSelectedRecordsDeletedByOtherUser();
    } catch (const EAbort &) {
        return NullID;
    }
    TInfoObject *focused = FocusedInfoObject();
    return focused ? focused->GetKey() : NullID;
}

// --- registry and class operations ---------------------------------------------------

QString TInfoViewBaseForm::GetDefaultGridViewSetting(const TWorkPageClass &APageClass)
{
    // A page of the class is made with no parent only to read its default grid setting, and is
    // freed on return. A class that is not a list page gives an empty string.
    std::unique_ptr<TWorkPageBaseForm> page(APageClass.Create(nullptr));
    auto *listPage = qobject_cast<TInfoViewBaseForm *>(page.get());
    if (!listPage)
        return QString();
    // The page gets the class's info class when it has none, so its columns match that class.
    if (!listPage->InfoClass())
        listPage->SetInfoClass(APageClass.InfoClass());
    return listPage->GetGridViewSetting();
}

void TInfoViewBaseForm::CopyTableViewFieldsTo(const TWorkPageClass &APageClass, TcxGridTableView *ATo)
{
    if (!ATo)
        return;
    // A page of the class is made only to copy its table-view fields to ATo, and is freed on
    // return; a class that is not a list page copies nothing.
    std::unique_ptr<TWorkPageBaseForm> page(APageClass.Create(nullptr));
    auto *listPage = qobject_cast<TInfoViewBaseForm *>(page.get());
    if (!listPage)
        return;
    if (!listPage->InfoClass())
        listPage->SetInfoClass(APageClass.InfoClass());
    TkwCxGridUtils::CopyTableViewFields(listPage->GetTableView(), ATo);
}
