/*
 * Helps with the grid views of a record list. It finds the first view of a given kind, maps
 * between column names and field names, and finds columns by field. It also builds band-qualified
 * captions, orders and places columns, and copies a table view's columns into another table view
 * or a card view. A column's name is its view's object name followed by the field key, so the same
 * field can be found in another view by swapping the prefix. Card-view copies ask the table view's
 * wrapper, obtained from the grid manager, which columns appear in cards and which one becomes the
 * caption row.
 */
#include "shell/KwCxGridUtils.h"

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
#include "shell/KwCxGridManager.h"
#include "shell/KwCxGridTableViewWrapper.h"

TcxGridBandedTableView *TkwCxGridUtils::GetFirstCxGridBandedTableViewInGrid(const TcxGrid *AGrid)
{
    // The null check in the loop condition makes a null grid answer nullptr; views are tried in
    // order and the first one that casts is returned.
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
    // For example, view "tv" and key "Name" give "tvName".
    return AOwner->objectName() + AKey;
}

QString TkwCxGridUtils::ExtractFieldNameInColumnName(const TcxCustomGridTableView *AOwner, const QString &AColumnName)
{
    // Drops as many leading characters as the view's name has: "tvName" with view "tv" gives
    // "Name".
    return AColumnName.mid(AOwner->objectName().length());
}

bool TkwCxGridUtils::HasDBDataBinding(const TcxCustomGridTableItem *AItem)
{
    // Only items that cast to a grid column or a card-view row count as bound to a data field.
    return qobject_cast<const TcxGridColumn *>(AItem) || qobject_cast<const TcxGridCardViewRow *>(AItem);
}

TcxCustomGridTableItem *TkwCxGridUtils::GetColumnByFieldName(const TcxCustomGridTableView *AView,
                                                             const QString &AFieldName, bool AOnlyCanSorting)
{
    if (!AView)
        return nullptr;
    // When only sortable columns are wanted, a view that is not a table view answers nullptr at
    // once.
    const bool tableView = qobject_cast<const TcxGridTableView *>(AView) != nullptr;
    if (AOnlyCanSorting && !tableView)
        return nullptr;
    for (int i = 0; i < AView->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AView->Items(i);
        // Field names are compared ignoring case; the first matching item that passes the sorting
        // test is returned.
        if (!HasDBDataBinding(item) || item->FieldName().compare(AFieldName, Qt::CaseInsensitive) != 0)
            continue;
        // An earlier column of the field that may not be sorted is passed over.
        if (AOnlyCanSorting && !(qobject_cast<TcxGridColumn *>(item) && item->Options()->Sorting()))
            continue;
        return item;
    }
    return nullptr;
}

TcxTreeListColumn *TkwCxGridUtils::GetColumnByFieldName(const TcxTreeList *ATreeList, const QString &AKey)
{
    (void)ATreeList;
    (void)AKey;
    return nullptr;
}

QString TkwCxGridUtils::GetBandPath(const TcxGridBand *ABand)
{
    if (!ABand)
        return QString();
    // Recursion through the parent bands builds the path from the outermost band inward; a band
    // with no parent yields its caption alone.
    const QString parentPath = GetBandPath(ABand->ParentBand());
    if (parentPath.isEmpty())
        return ABand->Caption();
    // For example, band B inside band A gives "A | B".
    return QStringLiteral("%1 %2 %3").arg(parentPath, QStringLiteral("|"), ABand->Caption());
}

namespace {

QString KwCxGridUtilsWithBandPath(const TcxCustomGridTableItem *AItem, const QString &ACaption)
{
    const auto *banded = qobject_cast<const TcxGridBandedColumn *>(AItem);
    const QString path = banded ? TkwCxGridUtils::GetBandPath(banded->Band()) : QString();
    // A column captioned C in band B inside band A gives "A | B | C"; an item without a band path
    // keeps its caption as it is.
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
    // An empty caption is replaced by the one the view's wrapper reports, so an uncaptioned column
    // still gets a name.
    const QString caption = AItem->Caption().isEmpty()
                                ? TkwCxGridManager::GetTableViewWrapper(AItem->GridView())->GetActualCaption(AItem)
                                : AItem->Caption();
    return KwCxGridUtilsWithBandPath(AItem, caption);
}

bool TkwCxGridUtils::ColumnInSameBand(const QString &ACaption1, const QString &ACaption2)
{
    // Captions are in the same band when the text up to and including their last bar matches,
    // ignoring case: "A | B | X" and "a | b | Y" match. Different bar positions fail at once, and
    // two captions without bars both count as unbanded and match.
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
    // A null item compares equal to anything.
    if (!AItem1 || !AItem2)
        return 0;
    const auto *banded1 = qobject_cast<const TcxGridBandedColumn *>(AItem1);
    const auto *banded2 = qobject_cast<const TcxGridBandedColumn *>(AItem2);
    // Two banded columns order first by band index and then by position within the band; any other
    // pair, or a column without a band, orders by item index. The result is a difference, negative
    // when AItem1 comes first.
    if (banded1 && banded2 && banded1->Band() && banded2->Band()) {
        if (banded1->Band() != banded2->Band())
            return banded1->Band()->Index() - banded2->Band()->Index();
        return banded1->ColIndex() - banded2->ColIndex();
    }
    return AItem1->Index() - AItem2->Index();
}

void TkwCxGridUtils::SetColumnPosition(TcxCustomGridTableItem *AItem, int AIndex)
{
    // A card view's caption row is always put first; a banded column also takes the position
    // within its band before the item index is set.
    if (auto *row = qobject_cast<TcxGridCardViewRow *>(AItem); row && row->Kind() == TcxCardViewRowKind::rkCaption)
        AIndex = 0;
    else if (auto *banded = qobject_cast<TcxGridBandedColumn *>(AItem))
        banded->SetColIndex(AIndex);
    AItem->SetIndex(AIndex);
}

TCardLayoutDirection TkwCxGridUtils::GetCardLayoutDirection(TcxCardLayoutDirection AValue)
{
    // Any value other than vertical maps to horizontal, in both directions.
    return AValue == TcxCardLayoutDirection::ldVertical ? cldVertical : cldHorizontal;
}

TcxCardLayoutDirection TkwCxGridUtils::GetCxCardLayoutDirection(TCardLayoutDirection AValue)
{
    return AValue == cldVertical ? TcxCardLayoutDirection::ldVertical : TcxCardLayoutDirection::ldHorizontal;
}

void TkwCxGridUtils::CopyTableViewFields(TcxGridTableView *AFrom, TcxGridTableView *ATo)
{
    ATo->BeginUpdate();
    // The target's columns are replaced entirely; BeginUpdate and EndUpdate wrap the rebuild as
    // one change.
    ATo->ClearItems();
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *source = AFrom->Items(i);
        TcxCustomGridTableItem *column =
            ATo->CreateItem(MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, source->Name())));
        column->Assign(*source);
        // The settings are copied from the source, but the text handlers are cleared so the copy
        // does not call the source column's handlers.
        column->OnGetDataText = nullptr;
        column->OnGetDisplayText = nullptr;
    }
    ATo->EndUpdate();
}

void TkwCxGridUtils::CopyFieldsFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo)
{
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    ATo->BeginUpdate();
    ATo->ClearItems();
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        // Columns the wrapper marks as unavailable in cards get no row.
        if (!wrapper->GetAvailableInCardView(item))
            continue;
        TcxGridCardViewRow *row = ATo->CreateRow(MakeColumnNameOfField(ATo, ExtractFieldNameInColumnName(AFrom, item->Name())));
        // The row caption includes the band path, because cards have no bands.
        row->SetCaption(GetColumnActualCaption(item));
        if (item->Properties())
            row->SetProperties(item->Properties()->Clone());
        row->SetHidden(item->Hidden());
        row->SetFieldName(item->FieldName());
        if (wrapper->GetIsCaptionRowInCardView(item)) {
            // The caption row is shown even when its column is hidden, and it is moved to the top.
            row->SetKind(TcxCardViewRowKind::rkCaption);
            row->SetVisible(true);
            row->SetIndex(0);
        } else {
            row->SetVisible(item->Visible());
        }
        row->Options()->SetEditing(item->Options()->Editing());
        if (TcxEditProperties *properties = row->Properties()) {
            // Card values are left-aligned, and image combo boxes also show their text
            // descriptions.
            properties->SetAlignment(TcxAlignmentHorz::taLeftJustify);
            if (auto *combo = qobject_cast<TcxImageComboBoxProperties *>(properties))
                combo->SetShowDescriptions(true);
        }
        // Unlike the table-to-table copy, card rows keep the column's text handlers.
        row->OnGetDataText = item->OnGetDataText;
        row->OnGetDisplayText = item->OnGetDisplayText;
    }
    ATo->EndUpdate();
}

void TkwCxGridUtils::CopyFieldsFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo)
{
    (void)AFrom;
    (void)ATo;
}

void TkwCxGridUtils::SyncCaptionsFromTableViewToCardView(TcxGridTableView *AFrom, TcxGridCardView *ATo)
{
    TkwCxGridTableViewWrapper *wrapper = TkwCxGridManager::GetTableViewWrapper(AFrom);
    for (int i = 0; i < AFrom->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = AFrom->Items(i);
        if (!wrapper->GetAvailableInCardView(item))
            continue;
        const QString key = ExtractFieldNameInColumnName(AFrom, item->Name());
        // Each row is found by the name built from the same field key; a column that has no row is
        // passed over.
        if (TcxCustomGridTableItem *row = ATo->FindItemByName(MakeColumnNameOfField(ATo, key)))
            row->SetCaption(GetColumnActualCaption(item));
    }
}

void TkwCxGridUtils::SyncCaptionsFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo)
{
    (void)AFrom;
    (void)ATo;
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
        auto *row = qobject_cast<TcxGridCardViewRow *>(ATo->FindItemByName(MakeColumnNameOfField(ATo, key)));
        if (row)
            row->SetIndex(row->Kind() == TcxCardViewRowKind::rkCaption ? 0 : item->Index());
    }
    ATo->EndUpdate();
}

void TkwCxGridUtils::SyncLayoutFromTableViewToTreeList(TcxGridTableView *AFrom, TcxTreeList *ATo)
{
    (void)AFrom;
    (void)ATo;
}

void TkwCxGridUtils::SyncLayoutFromTreeListToTableView(TcxTreeList *AFrom, TcxGridTableView *ATo)
{
    (void)AFrom;
    (void)ATo;
}

int TkwCxGridUtils::GetRecordIDOfNode(const TcxTreeListNode *ANode)
{
    (void)ANode;
    return NullID;
}

bool TkwCxGridUtils::IsAncestorNode(const TcxTreeListNode *ANode1, const TcxTreeListNode *ANode2)
{
    (void)ANode1;
    (void)ANode2;
    return false;
}

void TkwCxGridUtils::RestoreSelection(TcxTreeList *ATreeList, const QList<int> &AIDs)
{
    (void)ATreeList;
    (void)AIDs;
}

void TkwCxGridUtils::AutoSetGridModeProperty(TcxCustomGridTableView *AView, int ARecordCount)
{
    // Views of 200 or more records switch to grid mode, and 199 or fewer leave it off; a null view
    // is ignored.
    if (AView)
        AView->SetGridMode(ARecordCount >= 200);
}
