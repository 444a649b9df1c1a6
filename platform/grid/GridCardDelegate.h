#pragma once

#include <QtWidgets/QStyledItemDelegate>

class TcxGridCardView;

// Paints one card of a card view: a framed box whose caption row stands on
// a header strip (highlighted when the card is selected), then a row per
// visible data row with the row's caption (whole, on as many lines as the
// view laid it out on) and the record's value. The view's custom-draw hook
// may paint any row itself.
class TcxGridCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TcxGridCardDelegate(TcxGridCardView *AView);

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;

private:
    TcxGridCardView *FView;
};
