/*
 * Answers selection, focus and sort questions about a grid table view bound to a domain data set.
 * Each query first needs both the view and the data set, and otherwise gives an empty or false
 * answer. In grid mode the selected keys are read by moving the data set to each bookmark, inside
 * a scope that turns off controls and backs up the data set's state and restores both when it
 * ends.
 */
#include "shell/grid/KwCxGridTableViewExtender.h"

#include "persistence/views/DataSetSortInfo.h"
#include "persistence/domain/DomainDataSet.h"
#include "persistence/domain/DomainObject.h"
#include "platform/core/NullValues.h"
#include "platform/dataset/DataSet.h"
#include "platform/grid/GridItem.h"
#include "platform/grid/GridView.h"
#include "shell/grid/CxGridViewCustomizer.h"
#include "shell/grid/KwCxGridUtils.h"

namespace {

// Keeps the data set's saved state and quiet controls for one scope.
class TKwCxGridTableViewExtenderVisit
{
public:
    // Controls go off before the state is saved and the destructor undoes both in reverse order,
    // so the data set gets its record back even when an error passes through.
    explicit TKwCxGridTableViewExtenderVisit(TDomainDataSet *ADataSet) : FDataSet(ADataSet)
    {
        FDataSet->DataSet()->DisableControls();
        FDataSet->BackupState();
    }
    ~TKwCxGridTableViewExtenderVisit()
    {
        FDataSet->RestoreState();
        FDataSet->DataSet()->EnableControls();
    }
    TKwCxGridTableViewExtenderVisit(const TKwCxGridTableViewExtenderVisit &) = delete;
    TKwCxGridTableViewExtenderVisit &operator=(const TKwCxGridTableViewExtenderVisit &) = delete;

private:
    TDomainDataSet *FDataSet;
};

} // namespace

TkwCxGridTableViewExtender::TkwCxGridTableViewExtender(TcxCustomGridTableView *AGridView,
                                                       TDomainDataSet *ADomainDataSet)
    : FGridView(AGridView), FDomainDataSet(ADomainDataSet)
{
}

TDomainObject *TkwCxGridTableViewExtender::CurrDomainObject() const
{
    return FDomainDataSet ? FDomainDataSet->DomainObject() : nullptr;
}

QList<TBookmark> TkwCxGridTableViewExtender::GetSelectedRecordBookmarks() const
{
    if (!FDomainDataSet || !FGridView)
        return {};
    return FGridView->SelectedBookmarks();
}

QList<int> TkwCxGridTableViewExtender::GetSelectedRecordIDs() const
{
    QList<int> result;
    if (!FDomainDataSet || !FGridView)
        return result;
    // In grid mode the keys come from the domain object at each selected bookmark; otherwise they
    // come from each selected row's record key, a null key giving the null ID.
    if (FGridView->GridMode() && FDomainDataSet->DataSet()) {
        const QList<TBookmark> bookmarks = FGridView->SelectedBookmarks();
        const TKwCxGridTableViewExtenderVisit visit(FDomainDataSet);
        // Keys follow the bookmark order, with one key per bookmark.
        for (const TBookmark &bookmark : bookmarks) {
            FDomainDataSet->DataSet()->GotoBookmark(bookmark);
            result.append(FDomainDataSet->DomainObject()->GetKey());
        }
        return result;
    }
    for (int row : FGridView->SelectedRecordIndexes()) {
        const Variant key = FGridView->RecordKey(row);
        result.append(key.isNull() ? NullID : key.toInt());
    }
    return result;
}

void TkwCxGridTableViewExtender::GetSortInfo(TDataSetSortInfo &ASortInfo) const
{
    ASortInfo.Clear();
    if (!FDomainDataSet || !FGridView)
        return;
    // Unbound or unnamed sorted columns are left out, whereas the customizer falls back to the
    // item name.
    for (TcxCustomGridTableItem *item : FGridView->SortedItems())
        if (TkwCxGridUtils::HasDBDataBinding(item) && !item->FieldName().isEmpty())
            ASortInfo.AddField(item->FieldName(), TcxGridViewCustomizer::GetSortDirection(item->SortOrder()));
}

bool TkwCxGridTableViewExtender::HasFocusedRecord() const
{
    return FDomainDataSet && FGridView && FGridView->HasFocusedRecord();
}

bool TkwCxGridTableViewExtender::HasSelectedRecord() const
{
    return FDomainDataSet && FGridView && FGridView->SelectedRecordCount() > 0;
}

void TkwCxGridTableViewExtender::OnlySelectFocusedRecord()
{
    if (!FDomainDataSet || !FGridView)
        return;
    // With no focused record the selection ends up empty.
    FGridView->ClearSelection();
    if (FGridView->HasFocusedRecord())
        FGridView->SelectRecord(FGridView->FocusedRecordIndex());
}

bool TkwCxGridTableViewExtender::SelectedFocusedRecordOnly() const
{
    if (!FDomainDataSet || !FGridView)
        return false;
    // True only when exactly one record is selected and it is the focused one.
    return FGridView->SelectedRecordCount() == 1 && FGridView->HasFocusedRecord()
           && FGridView->IsRecordSelected(FGridView->FocusedRecordIndex());
}
