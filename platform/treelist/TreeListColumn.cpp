/*
 * Most setters return early on an unchanged value; otherwise they store it and tell the owning
 * tree list, with the field name going to ColumnBindingChanged and the sort order to
 * ColumnSortChanged. The model column and the display position are never stored: they are read
 * back from the tree list's data model and header.
 */
#include "platform/treelist/TreeListColumn.h"

#include "platform/grid/EditProperties.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListDataModel.h"

#include <QtWidgets/QHeaderView>

#include <algorithm>

// The tree list is the QObject parent, so deleting it deletes its columns.
TcxTreeListColumn::TcxTreeListColumn(TcxTreeList *ATreeList) : QObject(ATreeList), FTreeList(ATreeList) {}

TcxTreeListColumn::~TcxTreeListColumn()
{
    // Runs on every destruction, including the one the tree list causes as parent.
    FTreeList->ColumnDestroyed(this);
}

int TcxTreeListColumn::ItemIndex() const
{
    return FTreeList->DataModel()->ColumnOf(this);
}

void TcxTreeListColumn::SetCaption(const QString &AValue)
{
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    FTreeList->ColumnChanged(this);
}

void TcxTreeListColumn::SetWidth(int AValue)
{
    // Clamped before the comparison: 4 becomes 10, so it sends no notice to a column already 10
    // wide.
    AValue = std::max(AValue, 10);
    if (AValue == FWidth)
        return;
    FWidth = AValue;
    FTreeList->ColumnChanged(this);
}

void TcxTreeListColumn::SetVisible(bool AValue)
{
    if (AValue == FVisible)
        return;
    FVisible = AValue;
    FTreeList->ColumnChanged(this);
}

int TcxTreeListColumn::Position() const
{
    const int index = ItemIndex();
    // A column the model does not list has no position.
    return index >= 0 ? FTreeList->header()->visualIndex(index) : -1;
}

void TcxTreeListColumn::SetPosition(int AValue)
{
    const int from = Position();
    const int count = FTreeList->ColumnCount();
    if (from < 0 || count == 0)
        return;
    // Positions are header visual indexes, so 7 among 5 columns becomes 4.
    AValue = std::clamp(AValue, 0, count - 1);
    if (AValue != from)
        FTreeList->header()->moveSection(from, AValue);
}

void TcxTreeListColumn::SetSortOrder(TcxDataSortOrder AValue)
{
    if (AValue == FSortOrder)
        return;
    FSortOrder = AValue;
    FTreeList->ColumnSortChanged(this);
}

int TcxTreeListColumn::SortIndex() const
{
    for (int i = 0; i < FTreeList->SortedColumnCount(); ++i)
        if (FTreeList->SortedColumns(i) == this)
            return i;
    return -1;
}

void TcxTreeListColumn::SetSortOrderOrd(int AValue)
{
    // A negative ordinal or one above soDescending is ignored.
    if (AValue >= 0 && AValue <= static_cast<int>(TcxDataSortOrder::soDescending))
        SetSortOrder(static_cast<TcxDataSortOrder>(AValue));
}

void TcxTreeListColumn::SetFieldName(const QString &AValue)
{
    if (AValue == FFieldName)
        return;
    FFieldName = AValue;
    FTreeList->ColumnBindingChanged();
}

void TcxTreeListColumn::SetProperties(std::unique_ptr<TcxEditProperties> AValue)
{
    // No early return: replacing always notifies, even nullptr with nullptr.
    FProperties = std::move(AValue);
    FTreeList->ColumnChanged(this);
}
