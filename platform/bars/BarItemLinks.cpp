/*
 * Wraps a widget's own list of actions: every read goes straight to QWidget::actions(), so the
 * links never get out of step with the widget. Changes go through addAction, insertAction and
 * removeAction; BeginUpdate and EndUpdate nest, and only the outermost pair switches repainting
 * off and back. Without an owner every call answers empty or does nothing.
 */
#include "platform/bars/BarItemLinks.h"

#include <QtGui/QAction>
#include <QtWidgets/QWidget>

TBarItemLinks::TBarItemLinks(QWidget *AOwner)
    : FOwner(AOwner)
{
}

int TBarItemLinks::Count() const
{
    return FOwner ? static_cast<int>(FOwner->actions().size()) : 0;
}

QAction *TBarItemLinks::Item(int AIndex) const
{
    if (!FOwner || AIndex < 0 || AIndex >= Count())
        return nullptr;
    return FOwner->actions().at(AIndex);
}

int TBarItemLinks::IndexOf(QAction *AItem) const
{
    return FOwner && AItem ? static_cast<int>(FOwner->actions().indexOf(AItem)) : -1;
}

void TBarItemLinks::Add(QAction *AItem, bool ABeginGroup)
{
    if (!FOwner || !AItem)
        return;
    if (ABeginGroup && Count() > 0 && !Item(Count() - 1)->isSeparator())
        AddSeparator();
    FOwner->addAction(AItem);
}

void TBarItemLinks::Insert(int AIndex, QAction *AItem)
{
    if (!FOwner || !AItem)
        return;
    // A negative index also gives nullptr here, so it appends as well.
    FOwner->insertAction(Item(AIndex), AItem);  // nullptr appends
}

QAction *TBarItemLinks::AddSeparator()
{
    if (!FOwner)
        return nullptr;
    auto *separator = new QAction(FOwner);
    separator->setSeparator(true);
    FOwner->addAction(separator);
    return separator;
}

void TBarItemLinks::Delete(int AIndex, bool AFreeItem)
{
    QAction *item = Item(AIndex);
    if (!item)
        return;
    FOwner->removeAction(item);
    // A separator made here belongs to the widget: it goes with its link.
    if (AFreeItem || (item->isSeparator() && item->parent() == FOwner))
        delete item;
}

void TBarItemLinks::Clear(bool AFreeItems)
{
    BeginUpdate();
    // Going from the end keeps the indexes still to be deleted valid.
    for (int i = Count() - 1; i >= 0; --i)
        Delete(i, AFreeItems);
    EndUpdate();
}

void TBarItemLinks::InsertAfter(QAction *ASeparator, const QList<QAction *> &AItems)
{
    if (!FOwner)
        return;
    const int at = IndexOf(ASeparator);
    // When ASeparator is last, Item(at + 1) is nullptr and the items are appended.
    QAction *before = at < 0 ? nullptr : Item(at + 1);
    FOwner->insertActions(before, AItems);
}

QList<QAction *> TBarItemLinks::ItemsAfter(QAction *ASeparator) const
{
    QList<QAction *> result;
    const int at = IndexOf(ASeparator);
    if (at < 0)
        return result;
    for (int i = at + 1; i < Count(); ++i) {
        QAction *item = Item(i);
        if (item->isSeparator())
            break;
        result.append(item);
    }
    return result;
}

int TBarItemLinks::RemoveAfter(QAction *ASeparator, bool AFreeItems)
{
    // The items are gathered first because each removal shifts the positions after it; with no
    // owner the list is empty and FOwner is not touched.
    const QList<QAction *> items = ItemsAfter(ASeparator);
    BeginUpdate();
    for (QAction *item : items) {
        FOwner->removeAction(item);
        if (AFreeItems)
            delete item;
    }
    EndUpdate();
    return static_cast<int>(items.size());
}

void TBarItemLinks::BeginUpdate()
{
    if (!FOwner)
        return;
    // Example: Begin, Begin, End, End; only the first Begin saves the state and switches updates
    // off, and only the last End restores the saved value.
    if (FUpdateCount++ == 0) {
        FUpdatesWereEnabled = FOwner->updatesEnabled();
        FOwner->setUpdatesEnabled(false);
    }
}

void TBarItemLinks::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (!FOwner || FUpdateCount == 0)
        return;
    if (--FUpdateCount == 0)
        FOwner->setUpdatesEnabled(FUpdatesWereEnabled);
}
