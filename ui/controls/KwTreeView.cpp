/*
 * Sizes a header-less tree to show every node. GetBestHeight multiplies the node count by the
 * first row's height, then adds room for a scroll bar and the frame. Every row is assumed to be as
 * high as the first.
 */
#include "ui/controls/KwTreeView.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidgetItemIterator>

TkwTreeView::TkwTreeView(QWidget *AParent)
    : QTreeWidget(AParent)
{
    setHeaderHidden(true);
    setColumnCount(1);
}

void TkwTreeView::SetNoScroll(bool AValue)
{
    FNoScroll = AValue;
    const Qt::ScrollBarPolicy policy = AValue ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
}

int TkwTreeView::GetBestHeight() const
{
    // The iterator visits collapsed children too, so they add height as well.
    const int count = NodeCount(this);
    if (count == 0)
        return 25;
    // Example: 5 nodes with 18-pixel rows give 90, plus the scroll bar extent unless NoScroll,
    // plus two frame widths when there is a frame.
    int result = count * FirstRowHeight(this);
    if (!FNoScroll)
        result += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (frameShape() != QFrame::NoFrame)
        result += 2 * frameWidth();
    return result;
}

int TkwTreeView::NodeCount(const QTreeWidget *ATree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(ATree)); *it; ++it)
        ++count;
    return count;
}

int TkwTreeView::FirstRowHeight(const QTreeWidget *ATree)
{
    QTreeWidgetItem *first = ATree->topLevelItemCount() > 0 ? ATree->topLevelItem(0) : nullptr;
    if (!first)
        return 0;
    const QRect rect = ATree->visualItemRect(first);
    // visualItemRect is empty before the tree is laid out; the row's size hint is used in that
    // case.
    return rect.height() > 0 ? rect.height() : ATree->sizeHintForRow(0);
}
