#pragma once

#include "platform/grid/GridCellDelegate.h"

class TcxGridCardView;

// Paints one card of a card view: a framed box whose caption row stands on
// a header strip (highlighted when the card is selected), then a row per
// visible data row with the row's caption (whole, on as many lines as the
// view laid it out on) and the record's value. The view's custom-draw hook
// may paint any row itself. A card row is edited with the editor a table's
// cell of its field takes, over the row's value.
class TcxGridCardDelegate : public TcxGridCellDelegate
{
    Q_OBJECT

public:
    explicit TcxGridCardDelegate(TcxGridCardView *AView);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    // Over the value of the row being edited, never over the card.
    void updateEditorGeometry(QWidget *AEditor, const QStyleOptionViewItem &AOption,
                              const QModelIndex &AIndex) const override;

private:
    TcxGridCardView *FView;
};
