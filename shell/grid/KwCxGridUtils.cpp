/*
 * Static helpers that relate a grid table view to a card view or tree list built from it. A copied
 * item is named with the target owner's name followed by a key, which is the source item's name
 * with the source owner's name length cut off. Later syncs find counterparts by that name
 * (FindItemByName, ColumnByName) and keep no references. Settings the grid lacks come from
 * TkwCxGridManager's wrappers: the table-view wrapper decides which items reach card views and
 * tree lists, and the tree-list wrapper keeps the table-view visibility of columns hidden in the
 * tree list. Copy functions rebuild the target, while sync functions only adjust counterparts that
 * already exist.
 */
#include "shell/grid/KwCxGridUtils.h"

#include "platform/core/NullValues.h"
#include "platform/grid/EditProperties.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/ImageComboBoxEditProperties.h"
#include "shell/grid/KwCxGridManager.h"
#include "shell/grid/KwCxGridTableViewWrapper.h"
#include "shell/grid/KwCxTreeListWrapper.h"
#include "platform/treelist/TreeList.h"
#include "platform/treelist/TreeListColumn.h"
#include "platform/treelist/TreeListNode.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>

#include <algorithm>

TcxGridBandedTableView *TkwCxGridUtils::GetFirstCxGridBandedTableViewInGrid(const TcxGrid *AGrid)
{
    // A null grid fails the loop condition at once, so the result is nullptr. Otherwise
    // qobject_cast lets the first view of the type or a subclass win.
    for (int i = 0; AGrid && i < AGrid->ViewCount(); ++i)
        if (auto *view = qobject_cast<TcxGridBandedTableView *>(AGrid->Views(i)))
            return view;
    return nullptr;
}

TcxGridTableView *TkwCxGridUtils::GetFirstCxGridTableViewInGrid(const TcxGrid *AGrid)
{
    for (int i = 0; AGrid && i < AGrid->ViewCount(); ++i)
        if (auto *view = qobject_cast<TcxGridTableView *>(AGrid->Views(i)))
            return view;
    return nullptr;
}

TcxGridCardView *TkwCxGridUtils::GetFirstCxGridCardViewInGrid(const TcxGrid *AGrid)
{
    for (int i = 0; AGrid && i < AGrid->ViewCount(); ++i)
        if (auto *view = qobject_cast<TcxGridCardView *>(AGrid->Views(i)))
            return view;
    return nullptr;
}

QString TkwCxGridUtils::MakeColumnNameOfField(const TcxCustomGridTableView *AOwner, const QString &AKey)
{
    // For example, a view named "tvOrders" and the key "Amount" give "tvOrdersAmount".
    return AOwner->objectName() + AKey;
}

QString TkwCxGridUtils::ExtractFieldNameInColumnName(const TcxCustomGridTableView *AOwner, const QString &AColumnName)
{
    // With owner "tvOrders" (8 characters), "tvOrdersAmount" gives "Amount". A name shorter than
    // the owner's name gives a null string.
    return AColumnName.mid(AOwner->objectName().length());
}

bool TkwCxGridUtils::HasDBDataBinding(const TcxCustomGridTableItem *AItem)
{
    return qobject_cast<const TcxGridColumn *>(AItem) || qobject_cast<const TcxGridCardViewRow *>(AItem);
}

TcxCustomGridTableItem *TkwCxGridUtils::GetColumnByFieldName(const TcxCustomGridTableView *AView,
                                                             const QString &AFieldName, bool AOnlyCanSorting)
{
    if (!AView)
        return nullptr;
    // With AOnlyCanSorting, a view that does not cast to a table view (a card view, for instance)
    // returns nullptr without any scan.
    const bool tableView = qobject_cast<const TcxGridTableView *>(AView) != nullptr;
    if (AOnlyCanSorting && !tableView)
        return nullptr;
    for (int i = 0; i < AView->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AView->Items(i);
        // Unbound items are skipped, and field names match without regard to letter case.
        if (!HasDBDataBinding(item) || item->FieldName().compare(AFieldName, Qt::CaseInsensitive) != 0)
            continue;
        // An earlier column of the field that may not be sorted is passed over.
        if (AOnlyCanSorting && !(qobject_cast<TcxGridColumn *>(item) && item->Options()->Sorting()))
            continue;
        return item;
    }
    return nullptr;
}

QString TkwCxGridUtils::MakeColumnNameOfField(const TcxTreeList *AOwner, const QString &AKey)
{
    return AOwner->objectName() + AKey;
}

QString TkwCxGridUtils::ExtractFieldNameInColumnName(const TcxTreeList *AOwner, const QString &AColumnName)
{
    return AColumnName.mid(AOwner->objectName().length());
}

TcxTreeListColumn *TkwCxGridUtils::GetColumnByFieldName(const TcxTreeList *ATreeList, const QString &AKey)
{
    // A null tree list gives nullptr. The key is prefixed with the tree list's name, the same way
    // CopyFieldsFromTableViewToTreeList names its columns.
    return ATreeList ? ATreeList->ColumnByName(MakeColumnNameOfField(ATreeList, AKey)) : nullptr;
}

QString TkwCxGridUtils::GetBandPath(const TcxGridBand *ABand)
{
    if (!ABand)
        return QString();
    // The recursion builds the path from the top band down, and a top band's empty parent path
    // makes it start with its own caption. Only an empty caption on the top band drops it: the
    // child then starts the path alone.
    const QString parentPath = GetBandPath(ABand->ParentBand());
    if (parentPath.isEmpty())
        return ABand->Caption();
    // For example, a band "Sales" under a band "Year" gives "Year | Sales".
    return QStringLiteral("%1 %2 %3").arg(parentPath, QStringLiteral("|"), ABand->Caption());
}

namespace {

QString KwCxGridUtilsWithBandPath(const TcxCustomGridTableItem *AItem, const QString &ACaption)
{
    const auto *banded = qobject_cast<const TcxGridBandedColumn *>(AItem);
    const QString path = banded ? TkwCxGridUtils::GetBandPath(banded->Band()) : QString();
    // A non-banded item, or one whose band has an empty path, keeps its bare caption. Otherwise
    // the result looks like "Year | Sales | Amount".
    return path.isEmpty() ? ACaption : path + QStringLiteral(" | ") + ACaption;
}

} // namespace

QString TkwCxGridUtils::GetColumnCaption(const TcxCustomGridTableItem *AItem)
{
    return AItem ? KwCxGridUtilsWithBandPath(AItem, AItem->Caption()) : QString();
}

QString TkwCxGridUtils::GetColumnActualCaption(const TcxCustomGridTableItem *AItem)
{
    if (!AItem)
        return QString();
    // The table-view wrapper is asked only when the item has no caption of its own, and it then
    // returns the alternate caption.
    const QString caption = AItem->Caption().isEmpty()
                                ? TkwCxGridManager::GetTableViewWrapper(AItem->GridView())->GetActualCaption(AItem)
                                : AItem->Caption();
    return KwCxGridUtilsWithBandPath(AItem, caption);
}

bool TkwCxGridUtils::ColumnInSameBand(const QString &ACaption1, const QString &ACaption2)
{
    // In "Year | Sales | Amount" and "Year | Sales | Qty" the last bar stands at index 13 in both,
    // and the prefixes "Year | Sales |" match, so the result is true. A caption with a band path
    // and one without one never match, because -1 differs from any index.
    const qsizetype bar1 = ACaption1.lastIndexOf(QLatin1Char('|'));
    const qsizetype bar2 = ACaption2.lastIndexOf(QLatin1Char('|'));
    if (bar1 != bar2)
        return false;
    if (bar1 < 0)
        return true;
    return ACaption1.left(bar1 + 1).compare(ACaption2.left(bar2 + 1), Qt::CaseInsensitive) == 0;
}

int TkwCxGridUtils::CompareColumnOrder(const TcxCustomGridTableItem *AItem1, const TcxCustomGridTableItem *AItem2)
{
    if (!AItem1 || !AItem2)
        return 0;
    const auto *banded1 = qobject_cast<const TcxGridBandedColumn *>(AItem1);
    const auto *banded2 = qobject_cast<const TcxGridBandedColumn *>(AItem2);
    // Band order applies only when both items are banded columns with a band. Any other pair, for
    // example a banded column against a plain one, compares item indexes. A negative result means
    // AItem1 comes first.
    if (banded1 && banded2 && banded1->Band() && banded2->Band()) {
        if (banded1->Band() != banded2->Band())
            return banded1->Band()->Index() - banded2->Band()->Index();
        return banded1->ColIndex() - banded2->ColIndex();
    }
    return AItem1->Index() - AItem2->Index();
}

void TkwCxGridUtils::SetColumnPosition(TcxCustomGridTableItem *AItem, int AIndex)
{
    // A caption row gets no band handling and its target is forced to 0. A banded column gets
    // AIndex as its column index inside the band. Both then set the item index.
    if (auto *row = qobject_cast<TcxGridCardViewRow *>(AItem); row && row->Kind() == TcxCardViewRowKind::rkCaption)
        AIndex = 0;
    else if (auto *banded = qobject_cast<TcxGridBandedColumn *>(AItem))
        banded->SetColIndex(AIndex);
    AItem->SetIndex(AIndex);
}

TCardLayoutDirection TkwCxGridUtils::GetCardLayoutDirection(TcxCardLayoutDirection AValue)
{
    // Any value other than ldVertical maps to horizontal.
    return AValue == TcxCardLayoutDirection::ldVertical ? cldVertical : cldHorizontal;
}

TcxCardLayoutDirection TkwCxGridUtils::GetCxCardLayoutDirection(TCardLayoutDirection AValue)
{
    return AValue == cldVertical ? TcxCardLayoutDirection::ldVertical : TcxCardLayoutDirection::ldHorizontal;
}

void TkwCxGridUtils::CopyTableViewFields(TcxGridTableView *AFrom, TcxGridTableView *ATo)
{
    // The target's items are cleared and recreated inside one update bracket, each under the
    // target's name plus the source item's key.
    ATo->BeginUpdate();
    ATo->ClearItems();
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *source = AFrom->Items(i);
        TcxCustomGridTableItem *column =
            ATo->CreateItem(MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, source->Name())));
        column->Assign(*source);
        // The text events are cleared after Assign, so the copy carries none of the source's
        // handlers, whatever Assign took over.
        column->OnGetDataText = nullptr;
        column->OnGetDisplayText = nullptr;
    }
    ATo->EndUpdate();
}

void TkwCxGridUtils::CopyFieldsFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo)
{
    // The source view's wrapper decides which items get a card row. The sync functions below apply
    // the same test, so they never look for rows that were left out.
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    ATo->BeginUpdate();
    ATo->ClearItems();
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        if (!wrapper->GetAvailableInCardView(item))
            continue;
        TcxGridCardViewRow *row = ATo->CreateRow(MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, item->Name())));
        // The actual caption, with the band path, so a banded column's row reads like "Year |
        // Sales | Amount".
        row->SetCaption(GetColumnActualCaption(item));
        // The row is given a clone, not the column's own properties object. The alignment and
        // description settings below are applied to whatever the row then holds.
        if (item->Properties())
            row->SetProperties(item->Properties()->Clone());
        row->SetHidden(item->Hidden());
        row->SetFieldName(item->FieldName());
        // A caption row is shown whatever the column's visibility and is moved to index 0. A later
        // caption row would push an earlier one down.
        if (wrapper->GetIsCaptionRowInCardView(item)) {
            row->SetKind(TcxCardViewRowKind::rkCaption);
            row->SetVisible(true);
            row->SetIndex(0);
        } else {
            row->SetVisible(item->Visible());
        }
        row->Options()->SetEditing(item->Options()->Editing());
        if (TcxEditProperties *properties = row->Properties()) {
            properties->SetAlignment(TcxAlignmentHorz::taLeftJustify);
            if (auto *combo = qobject_cast<TcxImageComboBoxProperties *>(properties))
                combo->SetShowDescriptions(true);
        }
        // Unlike CopyTableViewFields, the rows keep the column's text events, so they format
        // values the same way the column does.
        row->OnGetDataText = item->OnGetDataText;
        row->OnGetDisplayText = item->OnGetDisplayText;
    }
    ATo->EndUpdate();
}

void TkwCxGridUtils::SyncCaptionsFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo)
{
    // Only captions are touched: rows missing under the key are skipped, and no update bracket is
    // opened.
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        if (!wrapper->GetAvailableInCardView(item))
            continue;
        const QString key = ExtractFieldNameInColumnName(AFrom, item->Name());
        if (TcxCustomGridTableItem *row = ATo->FindItemByName(MakeColumnNameOfField(ATo, key)))
            row->SetCaption(GetColumnActualCaption(item));
    }
}

void TkwCxGridUtils::SyncLayoutFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo)
{
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    ATo->BeginUpdate();
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        if (!wrapper->GetAvailableInCardView(item))
            continue;
        const QString key = ExtractFieldNameInColumnName(AFrom, item->Name());
        // qobject_cast on a null lookup result gives null, so an item without a row is skipped.
        auto *row = qobject_cast<TcxGridCardViewRow *>(ATo->FindItemByName(MakeColumnNameOfField(ATo, key)));
        if (row)
            row->SetIndex(row->Kind() == TcxCardViewRowKind::rkCaption ? 0 : item->Index());
    }
    ATo->EndUpdate();
}

namespace {

// The tree-list column of a table-view item: the same key under the tree
// list's name.
TcxTreeListColumn *KwCxTreeColumnOfItem(TcxGridTableView *AView, const TcxCustomGridTableItem *AItem,
                                        TcxTreeList *ATreeList)
{
    return TkwCxGridUtils::GetColumnByFieldName(
        ATreeList, TkwCxGridUtils::ExtractFieldNameInColumnName(AView, AItem->Name()));
}

QString KwCxTreeCaptionOfItem(const TcxCustomGridTableItem *AItem)
{
    const QString caption = TkwCxGridUtils::GetColumnCaption(AItem);
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

// An item offered in tree lists shows its column as it shows itself; any
// other item's column stays hidden and keeps the item's visibility for the
// way back to the table view.
void KwCxTreeApplyVisibility(TkwCxGridTableViewWrapper *AViewWrapper, TkwCxTreeListWrapper *ATreeWrapper,
                             const TcxCustomGridTableItem *AItem, TcxTreeListColumn *AColumn)
{
    // Example: a visible item that is not offered gives a hidden column with VisibleInTableView
    // true. An offered but invisible item gives a hidden column with false. An offered visible
    // item gives a shown column with false.
    const bool offered = AViewWrapper->GetAvailableInTreeList(AItem) && !AItem->Hidden();
    AColumn->SetVisible(offered && AItem->Visible());
    ATreeWrapper->SetVisibleInTableView(AColumn, !offered && AItem->Visible());
}

void KwCxTreeApplySort(TcxGridTableView *AView, TcxTreeList *ATreeList)
{
    // Sorting is cleared first, so a sort left from an earlier copy or sync does not remain. Items
    // without a tree column are passed over.
    ATreeList->ClearSorting();
    for (TcxCustomGridTableItem *item : AView->SortedItems())
        if (TcxTreeListColumn *column = KwCxTreeColumnOfItem(AView, item, ATreeList))
            column->SetSortOrder(item->SortOrder());
}

// The tree list's update bracket, closed also after an error.
class TKwCxTreeUpdate
{
public:
    // BeginUpdate in the constructor is matched by EndUpdate in the destructor, which runs when
    // the scope is left normally or by an exception.
    explicit TKwCxTreeUpdate(TcxTreeList *ATreeList) : FTreeList(ATreeList) { FTreeList->BeginUpdate(); }
    ~TKwCxTreeUpdate() { FTreeList->EndUpdate(); }
    TKwCxTreeUpdate(const TKwCxTreeUpdate &) = delete;
    TKwCxTreeUpdate &operator=(const TKwCxTreeUpdate &) = delete;

private:
    TcxTreeList *FTreeList;
};

} // namespace

void TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo)
{
    if (!AFrom || !ATo)
        return;
    TkwCxGridTableViewWrapper *viewWrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    TkwCxTreeListWrapper *treeWrapper = TkwCxGridManager::GetTreeListWrapper(ATo);
    // The bracket is released at the end of the function, so the sort applied after the loop is
    // also inside it.
    const TKwCxTreeUpdate update(ATo);
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        const QString name = MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, item->Name()));
        // An existing column under the name is reused, so repeated copies create no duplicates.
        // Tree columns that no item maps to are left as they are.
        TcxTreeListColumn *column = ATo->ColumnByName(name);
        if (!column)
            column = ATo->CreateColumn(name);
        column->SetCaption(KwCxTreeCaptionOfItem(item));
        column->SetWidth(item->Width());
        column->SetFieldName(item->FieldName());
        // An item without properties sets the column's properties to nullptr.
        column->SetProperties(item->Properties() ? item->Properties()->Clone() : nullptr);
        KwCxTreeApplyVisibility(viewWrapper, treeWrapper, item, column);
        // A column becomes read-only when editing is off for the item.
        column->SetReadOnly(!item->Options()->Editing());
        column->SetTag(item->Tag());
    }
    KwCxTreeApplySort(AFrom, ATo);
}

void TkwCxGridUtils::SyncCaptionsFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo)
{
    if (!AFrom || !ATo)
        return;
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        if (TcxTreeListColumn *column = KwCxTreeColumnOfItem(AFrom, item, ATo))
            column->SetCaption(KwCxTreeCaptionOfItem(item));
    }
}

void TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo)
{
    if (!AFrom || !ATo)
        return;
    TkwCxGridTableViewWrapper *viewWrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    TkwCxTreeListWrapper *treeWrapper = TkwCxGridManager::GetTreeListWrapper(ATo);
    const TKwCxTreeUpdate update(ATo);
    // In the items' order, so that each position taken stays.
    QList<TcxCustomGridTableItem *> items;
    for (int i = 0; i < AFrom->ItemCount(); ++i)
        items.append(AFrom->Items(i));
    // stable_sort keeps items with equal indexes in their list order.
    std::stable_sort(items.begin(), items.end(),
                     [](const TcxCustomGridTableItem *A, const TcxCustomGridTableItem *B) { return A->Index() < B->Index(); });
    for (TcxCustomGridTableItem *item : items) {
        TcxTreeListColumn *column = KwCxTreeColumnOfItem(AFrom, item, ATo);
        if (!column)
            continue;
        column->SetWidth(item->Width());
        KwCxTreeApplyVisibility(viewWrapper, treeWrapper, item, column);
        // The position is clamped to the last column. For example, with 5 tree columns an item at
        // index 7 goes to position 4.
        column->SetPosition(std::min(item->Index(), ATo->ColumnCount() - 1));
    }
    KwCxTreeApplySort(AFrom, ATo);
}

void TkwCxGridUtils::SyncLayoutFromTreeListToTableView(TcxTreeList *AFrom, TcxGridTableView *ATo)
{
    // An empty tree list leaves the view untouched instead of giving it an empty layout.
    if (!AFrom || !ATo || AFrom->ColumnCount() == 0)
        return;
    TkwCxTreeListWrapper *treeWrapper = TkwCxGridManager::GetTreeListWrapper(AFrom);
    ATo->BeginUpdate();
    // EndUpdate runs when the function returns or throws, after the sort has been rebuilt below.
    const auto unlock = qScopeGuard([ATo] { ATo->EndUpdate(); });
    // Columns are visited in their display order, so the indexes are set from left to right.
    for (TcxTreeListColumn *column : AFrom->ColumnsByPosition()) {
        TcxCustomGridTableItem *item =
            ATo->FindItemByName(MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, column->Name())));
        if (!item)
            continue;
        // Only table columns take the width; other items keep their own.
        if (qobject_cast<TcxGridColumn *>(item))
            item->SetWidth(column->Width());
        // A column hidden in the tree list because its item was not offered there gets the item's
        // visibility back through the wrapper. Any other hidden column hides its item.
        item->SetVisible(column->Visible() || treeWrapper->GetVisibleInTableView(column));
        // The index is clamped to the view's last item, in the same way as the tree-list positions
        // above.
        item->SetIndex(std::min(column->Position(), ATo->ItemCount() - 1));
    }
    // The view's sort is rebuilt from scratch in the order of the tree list's sorted columns.
    ATo->ClearSorting();
    for (int i = 0; i < AFrom->SortedColumnCount(); ++i) {
        TcxTreeListColumn *column = AFrom->SortedColumns(i);
        if (TcxCustomGridTableItem *item =
                ATo->FindItemByName(MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, column->Name()))))
            item->SetSortOrder(column->SortOrder());
    }
}

int TkwCxGridUtils::GetRecordIDOfNode(const TcxTreeListNode *ANode)
{
    // Besides the cases checked here, a key that does not convert to an int also gives NullID.
    if (!ANode || ANode->IsRoot() || ANode->KeyValue().isNull())
        return NullID;
    bool ok = false;
    const int id = ANode->KeyValue().toInt(&ok);
    return ok ? id : NullID;
}

bool TkwCxGridUtils::IsAncestorNode(const TcxTreeListNode *ANode1, const TcxTreeListNode *ANode2)
{
    if (!ANode1 || !ANode2)
        return false;
    // The walk starts at ANode2's parent, so a node is never its own ancestor. It stops when it
    // reaches a node without a parent.
    for (const TcxTreeListNode *parent = ANode2->Parent(); parent; parent = parent->Parent())
        if (parent == ANode1)
            return true;
    return false;
}

void TkwCxGridUtils::RestoreSelection(TcxTreeList *ATreeList, const QList<int> &AIDs)
{
    if (!ATreeList)
        return;
    // The selection event is detached meanwhile (and put back after an error).
    TcxTreeListNotifyEvent onSelectionChanged = std::move(ATreeList->OnSelectionChanged);
    // Setting nullptr after the move leaves the tree list's event empty, whatever state the move
    // left behind.
    ATreeList->OnSelectionChanged = nullptr;
    // EndUpdate runs before the handler is put back, so a selection notice raised while the update
    // closes reaches no handler. The guard takes the saved handler by reference; it is declared
    // after that handler and so is destroyed first.
    const auto restore = qScopeGuard([ATreeList, &onSelectionChanged] {
        ATreeList->EndUpdate();
        ATreeList->OnSelectionChanged = std::move(onSelectionChanged);
    });
    ATreeList->BeginUpdate();
    ATreeList->ClearSelection();
    // An empty list only clears the selection. A duplicate ID selects the same node again.
    for (int id : AIDs)
        if (TcxTreeListNode *node = ATreeList->FindNodeByKeyValue(id))
            ATreeList->SetNodeSelected(node, true);
}

void TkwCxGridUtils::AutoSetGridModeProperty(TcxCustomGridTableView *AView, int ARecordCount)
{
    // A null view is ignored. For example, 199 records turn grid mode off and 200 turn it on.
    if (AView)
        AView->SetGridMode(ARecordCount >= 200);
}
