#pragma once

#include "platform/grid/GridItem.h"

class TcxGridCardView;

// A row of a card view: a field shown on every card, or the card's caption.
class TcxGridCardViewRow : public TcxCustomGridTableItem
{
    Q_OBJECT
    Q_PROPERTY(int Kind READ KindOrd WRITE SetKindOrd)

public:
    explicit TcxGridCardViewRow(TcxGridCardView *AGridView);

    TcxCardViewRowKind Kind() const { return FKind; }
    void SetKind(TcxCardViewRowKind AValue);
    int KindOrd() const { return static_cast<int>(FKind); }
    void SetKindOrd(int AValue);

private:
    TcxCardViewRowKind FKind = TcxCardViewRowKind::rkData;
};
