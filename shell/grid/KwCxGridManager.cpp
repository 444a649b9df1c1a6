/*
 * Keeps one wrapper per grid table view and one per tree list in a single manager obtained through
 * TSole. A wrapper is made on first request and its map entry is removed when the QObject it
 * belongs to is destroyed.
 */
#include "shell/grid/KwCxGridManager.h"

#include "platform/core/Sole.h"
#include "platform/grid/GridView.h"
#include "platform/treelist/TreeList.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxTreeListWrapper.h"

TkwCxGridManager::TkwCxGridManager() = default;

TkwCxGridManager::~TkwCxGridManager() = default;

TkwCxGridManager *TkwCxGridManager::Sole()
{
    return TSole<TkwCxGridManager>::Get();
}

TkwCxGridTableViewWrapper *TkwCxGridManager::GetTableViewWrapper(TcxCustomGridTableView *AView)
{
    if (!AView)
        return nullptr;
    TkwCxGridManager *manager = Sole();
    // A second call for the same view returns the wrapper already stored; a null lookup result
    // means none has been made yet.
    if (TkwCxGridTableViewWrapper *wrapper = manager->FTableViewWrappers.value(AView))
        return wrapper;
    auto *wrapper = new TkwCxGridTableViewWrapper(AView);
    manager->FTableViewWrappers.insert(AView, wrapper);
    // The manager is the connection's context, so the removal no longer runs once the manager is
    // gone; the view's address is kept only as a map key.
    connect(AView, &QObject::destroyed, manager, [manager, AView] { manager->FTableViewWrappers.remove(AView); });
    return wrapper;
}

TkwCxTreeListWrapper *TkwCxGridManager::GetTreeListWrapper(TcxTreeList *ATreeList)
{
    if (!ATreeList)
        return nullptr;
    TkwCxGridManager *manager = Sole();
    // operator[] inserts an empty pointer for a tree list seen for the first time, which the check
    // below fills.
    std::shared_ptr<TkwCxTreeListWrapper> &wrapper = manager->FTreeListWrappers[ATreeList];
    if (!wrapper) {
        wrapper = std::make_shared<TkwCxTreeListWrapper>();
        // The entry goes with the tree list (a later tree list may get its address).
        connect(ATreeList, &QObject::destroyed, manager, [manager, ATreeList] {
            manager->FTreeListWrappers.remove(ATreeList);
        });
    }
    return wrapper.get();
}

void TkwCxGridManager::TreeListDestroyed(TcxTreeList *ATreeList)
{
    // Does nothing when TSole gives no manager.
    if (TkwCxGridManager *manager = TSole<TkwCxGridManager>::Get(false))
        manager->FTreeListWrappers.remove(ATreeList);
}
