/*
 * Extends the list that shows a card view's cards with paging by whole pages of cards and with
 * editing of single card rows. The index in the list's model column stands for the whole card; the
 * other columns of the same model row are the card's rows, placed and hit-tested through the card
 * view's ValueRect, ValueIndexAt and EditableIndexes. An edit asked of a card is redirected to one
 * of its rows, and a clicked row is kept in FClickedRow until a later AllEditTriggers request for
 * that card uses it. Closing an editor with Tab or Shift+Tab opens the next or previous editable
 * row of the same card.
 */
#include "platform/grid/GridCardSite.h"

#include "platform/grid/GridCardView.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemDelegate>

#include <algorithm>

TcxGridCardSite::TcxGridCardSite(TcxGridCardView *AView, QWidget *AParent) : QListView(AParent), FView(AView) {}

int TcxGridCardSite::CardsPerPage() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    // With no cards a page still counts one card.
    if (count == 0)
        return 1;
    const bool columns = flow() == QListView::TopToBottom;
    const auto cardRect = [this](int ARow) { return rectForIndex(model()->index(ARow, modelColumn(), rootIndex())); };
    const auto lineStart = [&](int ARow) {
        const QRect card = cardRect(ARow);
        return columns ? card.left() : card.top();
    };
    // Every column holds as many cards as the first, but the last.
    const int firstLine = lineStart(0);
    int perLine = 1;
    // Cards are laid out in order, so the first card whose column (or row) start differs from the
    // first card's opens the next line. Example: cards 0 to 2 at x 0 and card 3 at x 210 give 3
    // per line and a step of 210; a viewport 650 wide then holds 3 lines, 9 cards per page.
    while (perLine < count && lineStart(perLine) == firstLine)
        ++perLine;
    const QRect first = cardRect(0);
    // With a single line there is no next line to measure, so the step is the card's width or
    // height plus the spacing.
    const int step = perLine < count ? lineStart(perLine) - firstLine
                                     : (columns ? first.width() : first.height()) + spacing();
    const int room = columns ? viewport()->width() : viewport()->height();
    // A step of zero or less counts as one line and avoids dividing by zero.
    const int lines = step > 0 ? std::max(1, room / step) : 1;
    return perLine * lines;
}

QModelIndex TcxGridCardSite::moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers)
{
    const QModelIndex current = currentIndex();
    // Only page moves in a wrapping list are changed; every other move keeps the list's own
    // behaviour.
    if ((ACursorAction != MovePageDown && ACursorAction != MovePageUp) || !current.isValid() || !isWrapping())
        return QListView::moveCursor(ACursorAction, AModifiers);
    const int last = model()->rowCount(rootIndex()) - 1;
    const int page = CardsPerPage();
    // Example: current card 5, 9 cards per page, 12 cards: Page Down goes to 11 (the last), Page
    // Up to 0.
    const int row = ACursorAction == MovePageDown ? std::min(current.row() + page, last)
                                                  : std::max(current.row() - page, 0);
    return current.sibling(row, current.column());
}

QRect TcxGridCardSite::visualRect(const QModelIndex &AIndex) const
{
    // Only a card row with an open editor is given its value rectangle; any other index goes to
    // the list.
    if (FView && AIndex.isValid() && AIndex.column() != modelColumn() && indexWidget(AIndex))
        return FView->ValueRect(AIndex);
    return QListView::visualRect(AIndex);
}

bool TcxGridCardSite::edit(const QModelIndex &AIndex, EditTrigger ATrigger, QEvent *AEvent)
{
    if (!FView || !AIndex.isValid())
        return QListView::edit(AIndex, ATrigger, AEvent);
    // A card row named as such is edited where the card shows it, if it does.
    if (AIndex.column() != modelColumn())
        return FView->ValueRect(AIndex).isValid() && QListView::edit(AIndex, ATrigger, AEvent);
    QModelIndex row;
    switch (ATrigger) {
    case SelectedClicked:
        // Only a mouse press or release carries a position; ValueIndexAt gives an invalid index
        // for a click on the caption row, a row's caption or outside the rows, so such a click
        // edits nothing.
        if (AEvent && (AEvent->type() == QEvent::MouseButtonRelease || AEvent->type() == QEvent::MouseButtonPress))
            row = FView->ValueIndexAt(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
        break;
    case NoEditTriggers:
        // A button going down or up: the card's own (its delegate's) to handle.
        return QListView::edit(AIndex, ATrigger, AEvent);
    case CurrentChanged:
    case DoubleClicked:
        // Edits nothing (no card view edits on these), and gives up the
        // edit a click has waiting, as the list does.
        FClickedRow = QPersistentModelIndex();
        return QListView::edit(AIndex, ATrigger, AEvent);
    default: {
        // F2, a typed key, an edit asked of the card, or the clicked row's
        // edit whose time has come.
        const bool clicked = ATrigger == AllEditTriggers && FClickedRow.isValid() && FClickedRow.row() == AIndex.row();
        if (clicked) {
            row = FClickedRow;
        } else {
            const QList<QModelIndex> rows = FView->EditableIndexes(AIndex);
            row = rows.isEmpty() ? QModelIndex() : rows.front();
        }
        if (ATrigger == AllEditTriggers)
            FClickedRow = QPersistentModelIndex();
        break;
    }
    }
    // A card with no editable row, or a click off a value, is not edited at all, not even as a
    // whole card.
    if (!row.isValid())
        return false;
    const bool edited = QListView::edit(row, ATrigger, AEvent);
    // Remembered so the later AllEditTriggers request for this card edits the clicked row instead
    // of the first editable one.
    if (ATrigger == SelectedClicked && edited)
        FClickedRow = row;
    return edited;
}

QModelIndex TcxGridCardSite::EditedIndex(const QWidget *AEditor) const
{
    // The editor lies over its card, so the card under its centre is looked up and each column of
    // that model row is checked for the editor; a centre off any card gives an invalid index.
    const QModelIndex card = indexAt(AEditor->geometry().center());
    for (int column = 0, count = card.isValid() ? model()->columnCount(rootIndex()) : 0; column < count; ++column)
        if (const QModelIndex index = card.siblingAtColumn(column); indexWidget(index) == AEditor)
            return index;
    return QModelIndex();
}

void TcxGridCardSite::closeEditor(QWidget *AEditor, QAbstractItemDelegate::EndEditHint AHint)
{
    // Only Tab and Shift+Tab hints are redirected; any other hint, or an editor whose row is not
    // found, closes as the list would close it.
    const bool onward = AHint == QAbstractItemDelegate::EditNextItem || AHint == QAbstractItemDelegate::EditPreviousItem;
    const QModelIndex edited = onward && FView && AEditor ? EditedIndex(AEditor) : QModelIndex();
    if (!edited.isValid()) {
        QListView::closeEditor(AEditor, AHint);
        return;
    }
    // Tab and Shift+Tab stay on the card.
    QList<QPersistentModelIndex> rows;
    for (const QModelIndex &row : FView->EditableIndexes(edited))
        rows.append(row);
    // Held as persistent indexes so they stay valid if the model changes while the editor closes.
    const qsizetype at = rows.indexOf(QPersistentModelIndex(edited));
    const qsizetype next = at < 0 ? -1 : at + (AHint == QAbstractItemDelegate::EditNextItem ? 1 : -1);
    // NoHint keeps the list from moving on by itself. Example: editable rows A, B, C with C
    // edited: Tab gives 3, out of range, so no editor opens and the edit ends.
    QListView::closeEditor(AEditor, QAbstractItemDelegate::NoHint);
    if (next >= 0 && next < rows.size() && rows.at(next).isValid())
        QListView::edit(rows.at(next), AllEditTriggers, nullptr);
}
