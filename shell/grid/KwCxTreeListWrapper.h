#pragma once

#include <QtCore/QHash>

class TcxTreeListColumn;

// The table-view visibility of the tree-list columns that had to be hidden
// in the tree list because they are not offered there, so that the table
// view gets it back. Kept per tree list by TkwCxGridManager.
class TkwCxTreeListWrapper
{
public:
    bool GetVisibleInTableView(const TcxTreeListColumn *AColumn) const;   // false by default
    void SetVisibleInTableView(const TcxTreeListColumn *AColumn, bool AValue);
    // A column freed: its entry goes.
    void ColumnDestroyed(const TcxTreeListColumn *AColumn);

private:
    QHash<const TcxTreeListColumn *, bool> FVisibleInTableView;
};
