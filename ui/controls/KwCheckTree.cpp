/*
 * Keeps each node's check state in Qt's check-state role while the boxes show, and in a private
 * data role while they are hidden. SetShowCheck moves every state from one role to the other, and
 * CheckState and SetCheckState read and write whichever role is in use at the time.
 */
#include "ui/controls/KwCheckTree.h"

#include "ui/controls/KwTreeView.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidgetItemIterator>

TkwCheckTree::TkwCheckTree(QWidget *AParent)
    : QTreeWidget(AParent)
{
    setHeaderHidden(true);
    setColumnCount(1);
}

void TkwCheckTree::SetShowCheck(bool AValue)
{
    if (FShowCheck == AValue)
        return;
    FShowCheck = AValue;
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        QTreeWidgetItem *item = *it;
        if (AValue) {
            // Restores the saved state and clears the private role; a node that was never hidden
            // gets Unchecked.
            const QVariant saved = item->data(0, CHiddenStateRole);
            item->setData(0, CHiddenStateRole, QVariant());
            item->setCheckState(0, saved.isValid() ? static_cast<Qt::CheckState>(saved.toInt()) : Qt::Unchecked);
        } else {
            item->setData(0, CHiddenStateRole, static_cast<int>(item->checkState(0)));
            // Clearing the check-state role is what takes the box off the row.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

QTreeWidgetItem *TkwCheckTree::AddNode(QTreeWidgetItem *AParent, const QString &AText, Qt::CheckState AState)
{
    auto *item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(this);
    item->setText(0, AText);
    // The user-checkable flag lets a click toggle the box while it shows.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    SetCheckState(item, AState);
    return item;
}

Qt::CheckState TkwCheckTree::CheckState(const QTreeWidgetItem *AItem) const
{
    if (!AItem)
        return Qt::Unchecked;
    if (FShowCheck)
        return AItem->checkState(0);
    // An unset role reads as 0, which is Qt::Unchecked.
    return static_cast<Qt::CheckState>(AItem->data(0, CHiddenStateRole).toInt());
}

void TkwCheckTree::SetCheckState(QTreeWidgetItem *AItem, Qt::CheckState AState)
{
    if (!AItem)
        return;
    if (FShowCheck)
        AItem->setCheckState(0, AState);
    else
        AItem->setData(0, CHiddenStateRole, static_cast<int>(AState));
}

int TkwCheckTree::GetBestHeight() const
{
    const int count = TkwTreeView::NodeCount(this);
    if (count == 0)
        return 25;
    return count * TkwTreeView::FirstRowHeight(this) + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this)
           + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
}
