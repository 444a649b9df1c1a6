/*
 * Stores whether each tree-list column should be visible in the table view, keyed by column
 * address. An unknown column reads false, and ColumnDestroyed drops its entry.
 */
#include "shell/grid/KwCxTreeListWrapper.h"

bool TkwCxTreeListWrapper::GetVisibleInTableView(const TcxTreeListColumn *AColumn) const
{
    return FVisibleInTableView.value(AColumn, false);
}

void TkwCxTreeListWrapper::SetVisibleInTableView(const TcxTreeListColumn *AColumn, bool AValue)
{
    FVisibleInTableView.insert(AColumn, AValue);
}

void TkwCxTreeListWrapper::ColumnDestroyed(const TcxTreeListColumn *AColumn)
{
    FVisibleInTableView.remove(AColumn);
}
