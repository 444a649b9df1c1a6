/*
 * Holds the settings of one grid item. The setters store a value and then tell the owning view:
 * layout changes go to LayoutChanged, sort to ItemSortOrderChanged, binding to ItemBindingChanged
 * and grouping to GroupingChanged. Most setters skip the call when the value is unchanged. Every
 * call to the view is guarded by a null check. The integer setters behind published properties
 * drop values outside the enum's range.
 */
#include "platform/grid/GridItem.h"

#include "platform/grid/EditProperties.h"
#include "platform/grid/GridItemOptions.h"
#include "platform/grid/GridView.h"

#include <algorithm>

TcxCustomGridTableItem::TcxCustomGridTableItem(TcxCustomGridTableView *AGridView)
    : QObject(AGridView), FGridView(AGridView), FOptions(new TcxGridItemOptions(this))
{
}

TcxCustomGridTableItem::~TcxCustomGridTableItem()
{
    // Lets the view drop the item from its lists.
    if (FGridView)
        FGridView->ItemDestroyed(this);
}

void TcxCustomGridTableItem::Changed()
{
    if (FGridView)
        FGridView->LayoutChanged();
}

void TcxCustomGridTableItem::SetCaption(const QString &AValue)
{
    // An unchanged value sends no notice to the view.
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    Changed();
}

void TcxCustomGridTableItem::SetWidth(int AValue)
{
    // Clamped first: with MinWidth 10, SetWidth(5) stores 10.
    AValue = std::max(AValue, FMinWidth);
    if (AValue == FWidth)
        return;
    FWidth = AValue;
    Changed();
}

void TcxCustomGridTableItem::SetMinWidth(int AValue)
{
    // A negative minimum becomes 0. Raising the minimum above the width also raises the width, and
    // the view hears of it only through SetWidth.
    FMinWidth = std::max(AValue, 0);
    if (FWidth < FMinWidth)
        SetWidth(FMinWidth);
}

void TcxCustomGridTableItem::SetVisible(bool AValue)
{
    if (AValue == FVisible)
        return;
    FVisible = AValue;
    Changed();
}

int TcxCustomGridTableItem::Index() const
{
    return FGridView ? FGridView->IndexOfItem(this) : -1;
}

void TcxCustomGridTableItem::SetIndex(int AValue)
{
    if (FGridView)
        FGridView->MoveItem(this, AValue);
}

void TcxCustomGridTableItem::SetSortOrder(TcxDataSortOrder AValue)
{
    if (AValue == FSortOrder)
        return;
    FSortOrder = AValue;
    if (FGridView)
        FGridView->ItemSortOrderChanged(this);
}

int TcxCustomGridTableItem::SortIndex() const
{
    // The item's place in the view's sorted items; -1 when unsorted or without a view.
    return FGridView ? static_cast<int>(FGridView->SortedItems().indexOf(this)) : -1;
}

void TcxCustomGridTableItem::SetSortOrderOrd(int AValue)
{
    // Integers outside the enum, such as -1 or values above soDescending, are ignored.
    if (AValue >= 0 && AValue <= static_cast<int>(TcxDataSortOrder::soDescending))
        SetSortOrder(static_cast<TcxDataSortOrder>(AValue));
}

QObject *TcxCustomGridTableItem::OptionsObject() const
{
    return FOptions;
}

void TcxCustomGridTableItem::SetFieldName(const QString &AValue)
{
    if (AValue == FFieldName)
        return;
    FFieldName = AValue;
    if (FGridView)
        FGridView->ItemBindingChanged();
}

void TcxCustomGridTableItem::SetHeaderAlignmentHorz(TcxAlignmentHorz AValue)
{
    // No equality check here: the view is told on every call.
    FHeaderAlignmentHorz = AValue;
    Changed();
}

void TcxCustomGridTableItem::SetHeaderAlignmentVert(TcxAlignmentVert AValue)
{
    FHeaderAlignmentVert = AValue;
    Changed();
}

void TcxCustomGridTableItem::SetHeaderGlyph(const QIcon &AValue)
{
    FHeaderGlyph = AValue;
    Changed();
}

void TcxCustomGridTableItem::SetHeaderGlyphAlignmentHorz(TcxAlignmentHorz AValue)
{
    FHeaderGlyphAlignmentHorz = AValue;
    Changed();
}

void TcxCustomGridTableItem::SetHeaderAlignmentHorzOrd(int AValue)
{
    if (AValue >= 0 && AValue <= static_cast<int>(TcxAlignmentHorz::taCenter))
        SetHeaderAlignmentHorz(static_cast<TcxAlignmentHorz>(AValue));
}

void TcxCustomGridTableItem::SetHeaderAlignmentVertOrd(int AValue)
{
    if (AValue >= 0 && AValue <= static_cast<int>(TcxAlignmentVert::vaCenter))
        SetHeaderAlignmentVert(static_cast<TcxAlignmentVert>(AValue));
}

void TcxCustomGridTableItem::SetHeaderGlyphAlignmentHorzOrd(int AValue)
{
    if (AValue >= 0 && AValue <= static_cast<int>(TcxAlignmentHorz::taCenter))
        SetHeaderGlyphAlignmentHorz(static_cast<TcxAlignmentHorz>(AValue));
}

void TcxCustomGridTableItem::SetProperties(std::unique_ptr<TcxEditProperties> AValue)
{
    // Takes ownership; any earlier properties object is destroyed.
    FProperties = std::move(AValue);
    Changed();
    // Both calls are needed, because the properties change how values show and how they are bound.
    if (FGridView)
        FGridView->ItemBindingChanged();
}

QString TcxCustomGridTableItem::DisplayTextOf(int ARecordIndex, const Variant &AValue, const QString &AValueText)
{
    // The text passes through the properties, then the data-text handler, then the display-text
    // handler; each step sees the text the one before it left.
    QString text = FProperties ? FProperties->DisplayText(AValue) : AValueText;
    if (OnGetDataText)
        OnGetDataText(this, ARecordIndex, text);
    if (OnGetDisplayText)
        OnGetDisplayText(this, ARecordIndex, text);
    return text;
}

void TcxCustomGridTableItem::Assign(const TcxCustomGridTableItem &ASource)
{
    FCaption = ASource.FCaption;
    FMinWidth = ASource.FMinWidth;
    FWidth = ASource.FWidth;
    FVisible = ASource.FVisible;
    FVisibleForCustomization = ASource.FVisibleForCustomization;
    FOptions->Assign(*ASource.FOptions);
    FHidden = ASource.FHidden;
    FHeaderAlignmentHorz = ASource.FHeaderAlignmentHorz;
    FHeaderAlignmentVert = ASource.FHeaderAlignmentVert;
    FHeaderGlyph = ASource.FHeaderGlyph;
    FHeaderGlyphAlignmentHorz = ASource.FHeaderGlyphAlignmentHorz;
    // Cloned so the two items never share one properties object.
    FProperties = ASource.FProperties ? ASource.FProperties->Clone() : nullptr;
    FTag = ASource.FTag;
    OnGetDataText = ASource.OnGetDataText;
    OnGetDisplayText = ASource.OnGetDisplayText;
    FFieldName = ASource.FFieldName;
    // Fields are copied directly, not through the setters, so the view is told once, at the end;
    // sort order and group index keep this item's values.
    if (FGridView) {
        FGridView->ItemBindingChanged();
        FGridView->LayoutChanged();
    }
}

void TcxCustomGridTableItem::SetGroupIndex(int AValue)
{
    // Any negative value becomes -1: SetGroupIndex(-5) stores -1, and repeating it changes
    // nothing.
    AValue = AValue < 0 ? -1 : AValue;
    if (AValue == FGroupIndex)
        return;
    FGroupIndex = AValue;
    if (FGridView)
        FGridView->GroupingChanged();
}
