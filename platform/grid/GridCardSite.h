#pragma once

#include <QtWidgets/QListView>

// The list that shows a card view's cards, in columns (the cards run down
// and wrap into the next column) or in rows (they run across and wrap into
// the next row). Page Down and Page Up move on by a page of cards, up to the
// last card and back to the first, where the list alone would move by its
// height and so, in columns, never leave the column.
class TcxGridCardSite : public QListView
{
    Q_OBJECT

public:
    explicit TcxGridCardSite(QWidget *AParent = nullptr);

    // The cards of a page: those of a column (of a row, when the cards run
    // across) times the whole columns (rows) the list shows; at least one.
    int CardsPerPage() const;

protected:
    QModelIndex moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers) override;
};
