#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <memory>

class TcxCustomGridTableView;
class TcxTreeList;
class TkwCxGridTableViewWrapper;
class TkwCxTreeListWrapper;

// Hands out the wrapper of a table view or tree list, made on first use.
// A view's wrapper is owned by the view and leaves the manager when the view
// is freed; a tree list's wrapper is kept until the tree list is freed (or
// TreeListDestroyed). One manager lives until the program ends.
class TkwCxGridManager : public QObject
{
    Q_OBJECT

public:
    TkwCxGridManager();
    ~TkwCxGridManager() override;

    static TkwCxGridManager *Sole();

    static TkwCxGridTableViewWrapper *GetTableViewWrapper(TcxCustomGridTableView *AView);
    static TkwCxTreeListWrapper *GetTreeListWrapper(TcxTreeList *ATreeList);
    // A tree list tells the manager when it is freed.
    static void TreeListDestroyed(TcxTreeList *ATreeList);

private:
    QHash<const TcxCustomGridTableView *, TkwCxGridTableViewWrapper *> FTableViewWrappers;
    QHash<const TcxTreeList *, std::shared_ptr<TkwCxTreeListWrapper>> FTreeListWrappers;
};
