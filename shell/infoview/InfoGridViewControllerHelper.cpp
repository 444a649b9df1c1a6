/*
 * Answers the record-list controller's questions over a grid table or card view. The focused
 * record, the selection and the sort come either straight from the view or from an extender
 * wrapped around it. The extender is rebuilt each time the data set is set, so it pairs the
 * current view with the current data set. For deletion, an ID is dropped when its chain of
 * ancestors, read from the database through the parent column, holds another selected ID. The tree
 * commands are answered false in the header and do nothing.
 */
#include "shell/infoview/InfoGridViewControllerHelper.h"

#include "persistence/views/DataSetSortInfo.h"
#include "platform/grid/GridView.h"
#include "records/core/InfoObject.h"
#include "records/core/InfoObjectGateway.h"
#include "shell/infoview/InfoViewDataSet.h"
#include "shell/grid/KwCxGridTableViewExtender.h"
#include "shell/grid/KwCxGridUtils.h"

#include <QtCore/QSet>

// The helper starts with an extender that has no data set; SetInfoViewDataSet replaces it.
TInfoGridViewControllerHelper::TInfoGridViewControllerHelper(TcxCustomGridTableView *AGridView)
    : FGridView(AGridView),
      FGridViewExtender(std::make_unique<TkwCxGridTableViewExtender>(AGridView, nullptr))
{
}

TInfoGridViewControllerHelper::~TInfoGridViewControllerHelper() = default;

void TInfoGridViewControllerHelper::SetInfoViewDataSet(TInfoViewDataSet *AInfoViewDataSet)
{
    FInfoViewDataSet = AInfoViewDataSet;
    // The extender is made anew rather than updated. It gets the raw view, which reads as null
    // once the view is destroyed, because FGridView is a QPointer.
    FGridViewExtender = std::make_unique<TkwCxGridTableViewExtender>(FGridView.data(), AInfoViewDataSet);
}

bool TInfoGridViewControllerHelper::HasFocusedRecord()
{
    return FGridViewExtender->HasFocusedRecord();
}

bool TInfoGridViewControllerHelper::HasSelectedRecord()
{
    return FGridViewExtender->HasSelectedRecord();
}

int TInfoGridViewControllerHelper::GetSelectedRecordCount()
{
    // Once the view is destroyed, the QPointer reads as null and the count is 0.
    return FGridView ? FGridView->SelectedRecordCount() : 0;
}

QList<int> TInfoGridViewControllerHelper::GetSelectedRecordIDs()
{
    return FGridViewExtender->GetSelectedRecordIDs();
}

QList<int> TInfoGridViewControllerHelper::GetSelectedRecordIDsForDelete()
{
    const QList<int> selected = GetSelectedRecordIDs();
    if (!FInfoViewDataSet)
        return selected;
    const TInfoObjectClass &infoClass = FInfoViewDataSet->InfoClass();
    const QString parentField = infoClass.GetParentIDFieldName();
    if (parentField.isEmpty())
        return selected;
    // A set makes each ancestor test quick. Example: 5, 7 and 9 are selected, and the ancestors of
    // 7 are 12 and 5; 7 is dropped and the result is 5, 9.
    const QSet<int> selectedSet(selected.cbegin(), selected.cend());
    QList<int> result;
    for (int id : selected) {
        QList<int> ancestors;
        // This fills ancestors with the parent IDs above id, following the parent column of the
        // record table.
        TInfoObjectGateway::GetParentRecordIDs(infoClass.GetTableName(), infoClass.GetKeyFieldName(), ancestors,
                                               true, id, parentField);
        const bool belowSelected = std::any_of(ancestors.cbegin(), ancestors.cend(),
                                               [&selectedSet](int AID) { return selectedSet.contains(AID); });
        if (!belowSelected)
            result.append(id);
    }
    return result;
}

bool TInfoGridViewControllerHelper::FocusedRecordSelected()
{
    return FGridView && FGridView->HasFocusedRecord() && FGridView->IsRecordSelected(FGridView->FocusedRecordIndex());
}

bool TInfoGridViewControllerHelper::SelectedFocusedRecordOnly()
{
    return FGridViewExtender->SelectedFocusedRecordOnly();
}

void TInfoGridViewControllerHelper::OnlySelectFocusedRecord()
{
    FGridViewExtender->OnlySelectFocusedRecord();
}

void TInfoGridViewControllerHelper::GetSortInfo(TDataSetSortInfo &ASortInfo)
{
    FGridViewExtender->GetSortInfo(ASortInfo);
}

Variant TInfoGridViewControllerHelper::GetValueOfSelectedRecord(const QString &AFieldName)
{
    if (!FGridView)
        return Variant();
    // Only the first index in the view's list of selected records is used. No selection, or no
    // column for the field, gives an empty Variant.
    const QList<int> selected = FGridView->SelectedRecordIndexes();
    // Column names are built from field names, so the item is looked up by the name the grid utils
    // make for the field.
    TcxCustomGridTableItem *item =
        FGridView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(FGridView, AFieldName));
    if (selected.isEmpty() || !item)
        return Variant();
    return FGridView->RecordValue(selected.first(), item);
}

bool TInfoGridViewControllerHelper::SupportsMultiSelect()
{
    return FGridView && FGridView->MultiSelect();
}

int TInfoGridViewControllerHelper::GetRowCount()
{
    return FGridView ? FGridView->RecordCount() : 0;
}
