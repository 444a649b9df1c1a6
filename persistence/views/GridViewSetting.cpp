/*
 * Holds one grid layout as an owned, ordered list of column objects plus the sort, filter,
 * stretch, view and card settings, and converts it to and from XML through the serializer. The
 * ISerializableObjectList methods expose the columns as a list, and AddNewItem appends a blank
 * column for a reader to fill, so columns keep the order they are created in. The ordinal setters
 * for the view type and the card direction check their range, so no value outside the enumerations
 * is stored.
 */
#include "persistence/views/GridViewSetting.h"

#include "foundation/xml/XmlSerializer.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace {
// The card width SetAsDefault restores; the header's field initialiser uses the same 200.
constexpr int DefaultCardWidth = 200;
} // namespace

TGridViewSetting::TGridViewSetting(const QString &ADefaultStretchColumnName, const QString &AGridViewSetting)
    : FSortInfo(std::make_unique<TDataSetSortInfo>())
{
    // SetAsDefault runs first so a stored text that lacks some properties still leaves defaults in
    // place. The stretch column is set before SetAsString, so a StretchColumnName in the stored
    // text overrides the default.
    SetAsDefault();
    FStretchColumnName = ADefaultStretchColumnName;
    if (!AGridViewSetting.isEmpty())
        SetAsString(AGridViewSetting);
}

TGridViewSetting::~TGridViewSetting() = default;

void TGridViewSetting::SetAsDefault()
{
    ClearColumns();
    FGridViewType = gvtAuto;
    FCardLayoutDirection = cldHorizontal;
    FCardWidth = DefaultCardWidth;
}

void TGridViewSetting::ClearColumns()
{
    FColumns.clear();
}

TGridColumnInfo *TGridViewSetting::AddColumn(const QString &AColumnName, int AWidth, bool AVisible, bool AFixed)
{
    // Each column lives behind a unique_ptr and so keeps a fixed address. The returned pointer
    // stays valid across later appends, moves and sorts, until the columns are cleared or the
    // setting is destroyed.
    FColumns.push_back(std::make_unique<TGridColumnInfo>(AColumnName, AWidth, AVisible, AFixed));
    return FColumns.back().get();
}

TGridColumnInfo *TGridViewSetting::GetColumns(int AIndex) const
{
    CheckIndex(AIndex, ColumnCount());
    return FColumns[static_cast<size_t>(AIndex)].get();
}

TGridColumnInfo *TGridViewSetting::FindColumn(const QString &AColumnName) const
{
    int index = -1;
    return FindColumn(AColumnName, index);
}

TGridColumnInfo *TGridViewSetting::FindColumn(const QString &AColumnName, int &AIndex) const
{
    for (int i = 0; i < ColumnCount(); ++i) {
        TGridColumnInfo *column = FColumns[static_cast<size_t>(i)].get();
        // Letter case is ignored, so "Name" and "NAME" find the same column; when names repeat,
        // only the first is found.
        if (column->ColumnName().compare(AColumnName, Qt::CaseInsensitive) == 0) {
            AIndex = i;
            return column;
        }
    }
    AIndex = -1;
    return nullptr;
}

void TGridViewSetting::SetColumnIndex(const QString &AColumnName, int ANewIndex)
{
    if (TGridColumnInfo *column = FindColumn(AColumnName))
        SetColumnIndex(column, ANewIndex);
}

void TGridViewSetting::SetColumnIndex(TGridColumnInfo *AColumn, int ANewIndex)
{
    // The column is looked up by pointer identity, so a column of another setting is not found and
    // nothing moves.
    const auto it = std::find_if(FColumns.begin(), FColumns.end(),
                                 [AColumn](const std::unique_ptr<TGridColumnInfo> &AItem) { return AItem.get() == AColumn; });
    if (it == FColumns.end())
        return;
    const int from = static_cast<int>(it - FColumns.begin());
    // Clamping keeps the target inside the list: with 5 columns, ANewIndex 9 becomes 4 and -2
    // becomes 0. The list cannot be empty here, because the column was found.
    const int to = std::clamp(ANewIndex, 0, ColumnCount() - 1);
    if (from == to)
        return;
    // The column is erased and then inserted at the target, so "to" counts positions in the list
    // after the removal. Moving index 1 to 3 in A B C D E gives A C D B E.
    std::unique_ptr<TGridColumnInfo> moved = std::move(*it);
    FColumns.erase(it);
    FColumns.insert(FColumns.begin() + to, std::move(moved));
}

void TGridViewSetting::SortColumn(const TCompareGridColumnOrder &ACompareColumnOrder)
{
    if (!ACompareColumnOrder)
        return;
    // stable_sort keeps columns the comparer ranks equal in their current order; only a negative
    // result counts as "less".
    std::stable_sort(FColumns.begin(), FColumns.end(),
                     [&ACompareColumnOrder](const std::unique_ptr<TGridColumnInfo> &A,
                                            const std::unique_ptr<TGridColumnInfo> &B) {
                         return ACompareColumnOrder(A->ColumnName(), B->ColumnName()) < 0;
                     });
}

void TGridViewSetting::SetGridViewTypeOrd(int AValue)
{
    // Ordinals outside the enumeration are rejected before the cast, so FGridViewType only ever
    // holds a declared value.
    if (AValue < gvtAuto || AValue > gvtTree)
        throw EConvertError(QStringLiteral("%1 is not a valid grid view type").arg(AValue));
    FGridViewType = static_cast<TGridViewType>(AValue);
}

void TGridViewSetting::SetCardLayoutDirectionOrd(int AValue)
{
    if (AValue < cldHorizontal || AValue > cldVertical)
        throw EConvertError(QStringLiteral("%1 is not a valid card layout direction").arg(AValue));
    FCardLayoutDirection = static_cast<TCardLayoutDirection>(AValue);
}

QString TGridViewSetting::AsString()
{
    return TXmlSerializer::SerializeToText(this);
}

void TGridViewSetting::SetAsString(const QString &AValue)
{
    TXmlSerializer::Deserialize(this, AValue);
}

QObject *TGridViewSetting::AddNewItem()
{
    // Appends a column with the blank defaults (no name, width 0, hidden, not fixed) at the end,
    // for the caller to fill, so stored columns come back in their stored order.
    FColumns.push_back(std::make_unique<TGridColumnInfo>());
    return FColumns.back().get();
}
