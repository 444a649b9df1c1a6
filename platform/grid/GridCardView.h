#pragma once

#include "platform/grid/GridView.h"

#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <QtWidgets/QListView>

class TcxGridCardViewRow;

// Where a row stands on a card, the same on every card: its top (from the
// card's first row), its height, and the lines of its caption, wrapped in
// the label's room so that it shows whole.
struct TcxCardRowPlace
{
    TcxGridCardViewRow *Row = nullptr;
    int Top = 0;
    int Height = 0;
    QStringList CaptionLines;
};

// A card view: one card per record, laid out in columns (horizontal layout)
// or rows (vertical layout). A card shows its caption row on top and then,
// one line each, the caption and value of every visible data row, in row
// order; a caption too wide for its column wraps onto more lines. A row's
// value is edited in place over the value, on the one selected card: a
// click on it, or F2 (or a typed key) for the card's first row that can be
// edited (a card has no focused row of its own: the keys move between the
// cards).
class TcxGridCardView : public TcxCustomGridTableView
{
    Q_OBJECT
    Q_PROPERTY(int CardWidth READ CardWidth WRITE SetCardWidth)
    Q_PROPERTY(int CardIndent READ CardIndent WRITE SetCardIndent)

public:
    TcxGridCardView(TcxGrid *AGrid, const QString &AName);
    ~TcxGridCardView() override;

    QAbstractItemView *Site() const override;
    QListView *CardSite() const { return FSite; }

    TcxGridCardViewRow *CreateRow(const QString &AName = QString());
    int RowCount() const { return ItemCount(); }
    TcxGridCardViewRow *Rows(int AIndex) const;

    int CardWidth() const { return FCardWidth; }
    void SetCardWidth(int AValue);
    // The space around the cards.
    int CardIndent() const { return FCardIndent; }
    void SetCardIndent(int AValue);
    TcxCardLayoutDirection LayoutDirection() const { return FLayoutDirection; }
    void SetLayoutDirection(TcxCardLayoutDirection AValue);

    // The rows a card shows, caption row first, then the visible data rows.
    QList<TcxGridCardViewRow *> ShownRows() const;
    // The height of one line of a card.
    int LineHeight() const;
    // The height of one more line of text within a row.
    int TextLineHeight() const;
    // The width of a data row's caption column: the widest caption (with its
    // colon), at most two fifths of the card, which leave the values their
    // room; a caption wider than that wraps.
    int LabelWidth() const;
    // The shown rows' places on a card, caption row first.
    const QList<TcxCardRowPlace> &RowPlaces() const;
    // The size of every card.
    QSize CardSize() const;
    // A row on the card whose box in the site is ACard: the row whole, its
    // first line (value and caption) at the top.
    QRect RowRect(const QRect &ACard, const TcxCardRowPlace &APlace) const;

    // --- In-place editing. A card row of a card is the site index of the
    // card's record in the row's column; the card itself is its record's
    // index in the site's model column.
    // Where the card of AIndex edits the row of AIndex's column: the row's
    // first line right of the captions, in the site's viewport. Empty for
    // the caption row and for a row the cards do not show.
    QRect ValueRect(const QModelIndex &AIndex) const;
    // The card row whose value stands at a point of the site's viewport
    // (right of the row's caption, on a data row); invalid elsewhere.
    QModelIndex ValueIndexAt(const QPoint &APos) const;
    // The card's data rows that can be edited, in the order the card shows them.
    QList<QModelIndex> EditableIndexes(const QModelIndex &ACard) const;

protected:
    TcxCustomGridTableItem *NewItem() override;
    void SyncSite() override;
    TcxCustomGridTableItem *ItemAt(const QPoint &APos) const override;

private:
    // The shown data row of a column, nullptr for the caption row and rows not shown.
    const TcxCardRowPlace *DataRowPlace(int AColumn) const;

    QPointer<QListView> FSite;
    // The row places as last laid out, and what they were laid out for.
    mutable QList<TcxCardRowPlace> FRowPlaces;
    mutable int FPlacedLabelWidth = 0;
    mutable int FPlacedCardWidth = -1;
    mutable QFont FPlacedFont;
    mutable bool FPlacesValid = false;
    int FCardWidth = 200;
    int FCardIndent = 7;
    TcxCardLayoutDirection FLayoutDirection = TcxCardLayoutDirection::ldHorizontal;
};
