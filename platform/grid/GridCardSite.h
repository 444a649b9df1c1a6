#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QListView>

class TcxGridCardView;

// The list that shows a card view's cards, in columns (the cards run down
// and wrap into the next column) or in rows (they run across and wrap into
// the next row). Page Down and Page Up move on by a page of cards, up to the
// last card and back to the first, where the list alone would move by its
// height and so, in columns, never leave the column.
//
// A card is edited row by row, each row's editor over the row's value: a
// click on the value of a row of the one selected card edits that row (once
// the time of a double click has passed, as in a table); F2, a typed key or
// an edit asked of the card itself edits the card's first row that can be
// edited; Tab and Shift+Tab go on to the next or previous such row of the
// card, and past the last or the first end the edit. A click on the caption
// row or on a row's caption, and a row that cannot be edited, edit nothing.
class TcxGridCardSite : public QListView
{
    Q_OBJECT

public:
    explicit TcxGridCardSite(TcxGridCardView *AView, QWidget *AParent = nullptr);

    // The cards of a page: those of a column (of a row, when the cards run
    // across) times the whole columns (rows) the list shows; at least one.
    int CardsPerPage() const;
    // A card row being edited stands where its editor is; any other index
    // outside the cards' column has no place (the list shows cards, and a
    // dragged card's picture is made of the cards alone).
    QRect visualRect(const QModelIndex &AIndex) const override;

protected:
    QModelIndex moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers) override;
    bool edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent) override;
    void closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint) override;

private:
    // The card row an editor edits, invalid when none.
    QModelIndex EditedIndex(const QWidget *AEditor) const;

    QPointer<TcxGridCardView> FView;
    // The row a click asked to edit, edited when the time of a double click
    // has passed (the list then asks to edit the card).
    QPersistentModelIndex FClickedRow;
};
