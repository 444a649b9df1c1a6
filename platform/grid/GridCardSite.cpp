#include "platform/grid/GridCardSite.h"

#include <QtCore/QAbstractItemModel>

#include <algorithm>

TcxGridCardSite::TcxGridCardSite(QWidget *AParent) : QListView(AParent) {}

int TcxGridCardSite::CardsPerPage() const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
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
    while (perLine < count && lineStart(perLine) == firstLine)
        ++perLine;
    const QRect first = cardRect(0);
    const int step = perLine < count ? lineStart(perLine) - firstLine
                                     : (columns ? first.width() : first.height()) + spacing();
    const int room = columns ? viewport()->width() : viewport()->height();
    const int lines = step > 0 ? std::max(1, room / step) : 1;
    return perLine * lines;
}

QModelIndex TcxGridCardSite::moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers)
{
    const QModelIndex current = currentIndex();
    if ((ACursorAction != MovePageDown && ACursorAction != MovePageUp) || !current.isValid() || !isWrapping())
        return QListView::moveCursor(ACursorAction, AModifiers);
    const int last = model()->rowCount(rootIndex()) - 1;
    const int page = CardsPerPage();
    const int row = ACursorAction == MovePageDown ? std::min(current.row() + page, last)
                                                  : std::max(current.row() - page, 0);
    return current.sibling(row, current.column());
}
