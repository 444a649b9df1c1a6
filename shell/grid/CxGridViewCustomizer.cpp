/*
 * Reads a grid's table-view and card-view layout into a TGridViewSetting and writes such a setting
 * back. Columns are found by name in the table view chosen by the constructor; card-view rows are
 * matched through the field name taken from the table-view column name. Item properties such as
 * Width, Options and VisibleForCustomization are reached by name through TTypInfoUtils, with a
 * default when an item lacks them. ApplyToGrid brackets the whole grid in one update, and each
 * view gets its own inner bracket while its columns and sorting change.
 */
#include "shell/grid/CxGridViewCustomizer.h"

#include "foundation/xml/TypInfoUtils.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridBand.h"
#include "platform/grid/GridBandedColumn.h"
#include "platform/grid/GridBandedTableView.h"
#include "platform/grid/GridCardView.h"
#include "platform/grid/GridCardViewRow.h"
#include "platform/grid/GridTableView.h"
#include "shell/grid/KwCxGridUtils.h"

namespace {

// Holds a grid's or a view's update bracket for one scope (closed also when
// an error passes through).
template <typename T>
class TcxGridViewCustomizerUpdateLock
{
public:
    // A null target is allowed; then neither BeginUpdate nor EndUpdate runs, so the bracket stays
    // balanced.
    explicit TcxGridViewCustomizerUpdateLock(T *ATarget) : FTarget(ATarget)
    {
        if (FTarget)
            FTarget->BeginUpdate();
    }
    ~TcxGridViewCustomizerUpdateLock()
    {
        if (FTarget)
            FTarget->EndUpdate();
    }
    TcxGridViewCustomizerUpdateLock(const TcxGridViewCustomizerUpdateLock &) = delete;
    TcxGridViewCustomizerUpdateLock &operator=(const TcxGridViewCustomizerUpdateLock &) = delete;

private:
    T *FTarget;
};

bool CxGridViewCustomizerIsCustomizable(TcxCustomGridTableItem *AItem)
{
    // An item without the property counts as customizable.
    return TTypInfoUtils::TryGetBoolProp(AItem, QStringLiteral("VisibleForCustomization"), true);
}

// The item's published options (the pack's own or any other class's).
QObject *CxGridViewCustomizerOptions(TcxCustomGridTableItem *AItem)
{
    // Gives null when the item has no Options property or its value is not a QObject.
    return TTypInfoUtils::TryGetPropValue(AItem, QStringLiteral("Options")).value<QObject *>();
}

} // namespace

TcxGridViewCustomizer::TcxGridViewCustomizer(TcxGrid *AGrid)
    : TGridViewCustomizer(AGrid),
      FTableView(TkwCxGridUtils::GetFirstCxGridBandedTableViewInGrid(AGrid)),
      FCardView(TkwCxGridUtils::GetFirstCxGridCardViewInGrid(AGrid))
{
    // Prefers the first banded table view; a grid without one falls back to its first plain table
    // view, and the pointer stays null when there is neither.
    if (!FTableView)
        FTableView = TkwCxGridUtils::GetFirstCxGridTableViewInGrid(AGrid);
}

QString TcxGridViewCustomizer::GetGridViewSetting(TcxGrid *AGrid)
{
    return TGridViewCustomizer::GetGridViewSetting<TcxGridViewCustomizer>(AGrid);
}

void TcxGridViewCustomizer::LoadFromGrid(TcxGrid *AGrid, TGridViewSetting &AGridViewSetting)
{
    TGridViewCustomizer::LoadFromGrid<TcxGridViewCustomizer>(AGrid, AGridViewSetting);
}

void TcxGridViewCustomizer::ApplyToGrid(TcxGrid *AGrid, const TGridViewSetting &AGridViewSetting)
{
    TGridViewCustomizer::ApplyToGrid<TcxGridViewCustomizer>(AGrid, AGridViewSetting);
}

TcxDataSortOrder TcxGridViewCustomizer::GetDataSortOrder(TSortDirection ADirection)
{
    switch (ADirection) {
    case sdAscending: return TcxDataSortOrder::soAscending;
    case sdDescending: return TcxDataSortOrder::soDescending;
    // sdNone and any other value map to soNone.
    default: return TcxDataSortOrder::soNone;
    }
}

TSortDirection TcxGridViewCustomizer::GetSortDirection(TcxDataSortOrder AOrder)
{
    switch (AOrder) {
    case TcxDataSortOrder::soAscending: return sdAscending;
    case TcxDataSortOrder::soDescending: return sdDescending;
    default: return sdNone;
    }
}

TcxCustomGridTableItem *TcxGridViewCustomizer::FindItem(const QString &AColumnName) const
{
    return FTableView ? FTableView->FindItemByName(AColumnName) : nullptr;
}

QString TcxGridViewCustomizer::GetColumnCaptionByColumnName(const QString &AColumnName) const
{
    TcxCustomGridTableItem *item = FindItem(AColumnName);
    return item ? TkwCxGridUtils::GetColumnActualCaption(item) : QString();
}

QString TcxGridViewCustomizer::GetFieldNameByColumnName(const QString &AColumnName) const
{
    TcxCustomGridTableItem *item = FindItem(AColumnName);
    return item && TkwCxGridUtils::HasDBDataBinding(item) ? item->FieldName() : QString();
}

bool TcxGridViewCustomizer::AllowSortByColumn(const QString &AColumnName) const
{
    TcxCustomGridTableItem *item = FindItem(AColumnName);
    if (!item)
        return false;
    // An item without Options, or whose Options lack a Sorting property, is treated as not
    // sortable.
    QObject *options = CxGridViewCustomizerOptions(item);
    const bool sorting = options && TTypInfoUtils::TryGetBoolProp(options, QStringLiteral("Sorting"), false);
    return sorting && CxGridViewCustomizerIsCustomizable(item);
}

void TcxGridViewCustomizer::AutoSetStretchColumnWidth(const QString &AColumnName)
{
    TcxCustomGridTableItem *item = FindItem(AColumnName);
    if (!item || !item->Visible())
        return;
    // Adds up the widths of the other visible items, a missing Width counting as 0. Example:
    // client width 800, others 200 and 150, so the item gets 450. FTableView is set here because
    // FindItem found the item through it.
    int others = 0;
    for (int i = 0; i < FTableView->ItemCount(); ++i) {
        TcxCustomGridTableItem *other = FTableView->Items(i);
        if (other != item && other->Visible())
            others += TTypInfoUtils::TryGetIntegerProp(other, QStringLiteral("Width"), 0);
    }
    TTypInfoUtils::TrySetPropValue(item, QStringLiteral("Width"), FTableView->ClientWidth() - others);
}

void TcxGridViewCustomizer::LoadFromGrid(TGridViewSetting &AGridViewSetting)
{
    // The card values are read even when the grid has no table view.
    if (FCardView) {
        AGridViewSetting.SetCardWidth(FCardView->CardWidth());
        AGridViewSetting.SetCardLayoutDirection(TkwCxGridUtils::GetCardLayoutDirection(FCardView->LayoutDirection()));
    }
    // Columns and sort are cleared before refilling, so with no table view the setting ends with
    // no columns and no sort and keeps only the card values.
    AGridViewSetting.ClearColumns();
    AGridViewSetting.SortInfo()->Clear();
    if (!FTableView)
        return;
    for (int i = 0; i < FTableView->ItemCount(); ++i) {
        TcxCustomGridTableItem *item = FTableView->Items(i);
        // An item that is not offered for customization is stored as fixed.
        AGridViewSetting.AddColumn(item->Name(), TTypInfoUtils::TryGetIntegerProp(item, QStringLiteral("Width"), 0),
                                   item->Visible(), !CxGridViewCustomizerIsCustomizable(item));
    }
    // Entries are added in item order and then sorted into the grid's displayed order by
    // CompareColumnOrder.
    AGridViewSetting.SortColumn([this](const QString &AName1, const QString &AName2) {
        return TkwCxGridUtils::CompareColumnOrder(FindItem(AName1), FindItem(AName2));
    });
    for (TcxCustomGridTableItem *item : FTableView->SortedItems()) {
        // A sort entry uses the bound field name when the item has one, else the item name.
        const QString field = TkwCxGridUtils::HasDBDataBinding(item) && !item->FieldName().isEmpty()
                                  ? item->FieldName()
                                  : item->Name();
        AGridViewSetting.SortInfo()->AddField(field, GetSortDirection(item->SortOrder()));
    }
}

void TcxGridViewCustomizer::ApplyToGrid(const TGridViewSetting &AGridViewSetting)
{
    // One grid-wide update covers both views; the lock ends it at scope exit, also when an error
    // passes through.
    const TcxGridViewCustomizerUpdateLock<TcxGrid> lock(Grid());
    if (FTableView)
        ApplyColumns(FTableView, AGridViewSetting);
    if (FCardView) {
        ApplyColumns(FCardView, AGridViewSetting);
        FCardView->SetLayoutDirection(TkwCxGridUtils::GetCxCardLayoutDirection(AGridViewSetting.CardLayoutDirection()));
        FCardView->SetCardWidth(AGridViewSetting.CardWidth());
    }
}

void TcxGridViewCustomizer::ApplyColumns(TcxCustomGridTableView *AView, const TGridViewSetting &AGridViewSetting)
{
    const bool isTableView = AView == FTableView;
    // A card view with no rows is left alone entirely.
    if (!isTableView && AView->ItemCount() == 0)
        return;
    // The table view is reordered only when the setting lists exactly as many columns as it has
    // items; the card view is always reordered. Example: 10 stored columns against 12 items gives
    // visibility and widths but keeps the current order and band order.
    const bool reorder = !isTableView || AGridViewSetting.ColumnCount() == FTableView->ItemCount();
    {
        const TcxGridViewCustomizerUpdateLock<TcxCustomGridTableView> lock(AView);
        // Bands get consecutive indexes in the order their columns first appear: columns in bands
        // B, B, A give B index 0 and A index 1.
        int bandCounter = -1;
        TcxGridBand *lastBand = nullptr;
        for (int i = 0; i < AGridViewSetting.ColumnCount(); ++i) {
            const TGridColumnInfo *entry = AGridViewSetting.GetColumns(i);
            TcxCustomGridTableItem *item = nullptr;
            if (isTableView)
                item = AView->FindItemByName(entry->ColumnName());
            else if (FTableView)
                item = AView->FindItemByName(TkwCxGridUtils::MakeColumnNameOfField(
                    AView, TkwCxGridUtils::ExtractFieldNameInColumnName(FTableView, entry->ColumnName())));
            if (!item)
                continue;
            const bool customizable = CxGridViewCustomizerIsCustomizable(item);
            if (auto *banded = qobject_cast<TcxGridBandedColumn *>(item); reorder && banded && banded->Band()
                                                                         && banded->Band() != lastBand) {
                lastBand = banded->Band();
                lastBand->SetIndex(++bandCounter);
            }
            // A fixed entry on an item that is not customizable is skipped after any band index
            // has been set, so its visibility, width and position stay as they are.
            if (entry->Fixed() && !customizable)
                continue;
            auto *row = qobject_cast<TcxGridCardViewRow *>(item);
            // Card caption rows are always shown; after that a fixed customizable item is forced
            // visible and a non-customizable one is hidden.
            item->SetVisible((row && row->Kind() == TcxCardViewRowKind::rkCaption) || entry->Visible());
            if (entry->Fixed() && customizable)
                item->SetVisible(true);
            else if (!customizable)
                item->SetVisible(false);
            // Only grid columns whose options allow horizontal sizing take the stored width; card
            // rows keep theirs.
            if (qobject_cast<TcxGridColumn *>(item)) {
                QObject *options = CxGridViewCustomizerOptions(item);
                if (options && TTypInfoUtils::TryGetBoolProp(options, QStringLiteral("HorzSizing"), false))
                    TTypInfoUtils::TrySetPropValue(item, QStringLiteral("Width"), entry->Width());
            }
            // The position is the entry's index in the setting, counting entries skipped above.
            if (reorder)
                TkwCxGridUtils::SetColumnPosition(item, i);
        }
    }
    // Sorting is applied to the table view only.
    if (!isTableView)
        return;
    // A second bracket opens after the column bracket has closed, so the column changes are
    // finished before sorting is rebuilt.
    const TcxGridViewCustomizerUpdateLock<TcxCustomGridTableView> lock(AView);
    // Sorting is cleared and rebuilt in the stored field order; a field with no matching column is
    // dropped.
    AView->ClearSorting();
    const TDataSetSortInfo *sortInfo = AGridViewSetting.SortInfo();
    for (int i = 0; i < sortInfo->FieldCount(); ++i)
        if (TcxCustomGridTableItem *column = TkwCxGridUtils::GetColumnByFieldName(AView, sortInfo->GetFieldName(i), true))
            column->SetSortOrder(GetDataSortOrder(sortInfo->GetSortDirection(i)));
}
