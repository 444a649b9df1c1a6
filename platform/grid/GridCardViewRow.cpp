/*
 * Handles changes to a card row's kind: SetKind calls Changed only when the kind differs, and the
 * Kind property's ordinal setter ignores values outside 0 to rkCaption.
 */
#include "platform/grid/GridCardViewRow.h"

#include "platform/grid/GridCardView.h"

TcxGridCardViewRow::TcxGridCardViewRow(TcxGridCardView *AGridView) : TcxCustomGridTableItem(AGridView) {}

void TcxGridCardViewRow::SetKind(TcxCardViewRowKind AValue)
{
    if (AValue == FKind)
        return;
    FKind = AValue;
    Changed();
}

void TcxGridCardViewRow::SetKindOrd(int AValue)
{
    if (AValue >= 0 && AValue <= static_cast<int>(TcxCardViewRowKind::rkCaption))
        SetKind(static_cast<TcxCardViewRowKind>(AValue));
}
