/*
 * Stores an opaque pointer in each list item and finds items by it, for both QTreeWidget
 * (top-level items, column 0) and QListWidget, under Qt::UserRole. Get/SetItemData wrap the
 * pointer in a QVariant, and the FindItemByData overloads scan linearly and compare that stored
 * pointer. HasCheckedItem scans check states the same way. ForceDoAutoSize replays a resize so
 * that a tree's header recomputes its section widths. Null arguments give the empty result.
 */
#include "foundation/widgets/ListViewUtils.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QTreeWidget>

namespace {

void *DataOf(const QVariant &AValue)
{
    // An item whose role holds nothing, or a value that is not a pointer, reads as nullptr, so
    // such an item matches a FindItemByData search for nullptr.
    return AValue.canConvert<void *>() ? AValue.value<void *>() : nullptr;
}

} // namespace

void *TListViewUtils::GetItemData(const QTreeWidgetItem *AItem)
{
    return AItem ? DataOf(AItem->data(0, Qt::UserRole)) : nullptr;
}

void TListViewUtils::SetItemData(QTreeWidgetItem *AItem, void *AData)
{
    if (AItem)
        AItem->setData(0, Qt::UserRole, QVariant::fromValue(AData));
}

void *TListViewUtils::GetItemData(const QListWidgetItem *AItem)
{
    return AItem ? DataOf(AItem->data(Qt::UserRole)) : nullptr;
}

void TListViewUtils::SetItemData(QListWidgetItem *AItem, void *AData)
{
    if (AItem)
        AItem->setData(Qt::UserRole, QVariant::fromValue(AData));
}

QTreeWidgetItem *TListViewUtils::FindItemByData(const QTreeWidget *AListItems, const void *AData)
{
    if (!AListItems)
        return nullptr;
    // Only top-level items are compared; their children are never searched. The first match wins.
    for (int i = 0; i < AListItems->topLevelItemCount(); ++i)
        if (GetItemData(AListItems->topLevelItem(i)) == AData)
            return AListItems->topLevelItem(i);
    return nullptr;
}

QListWidgetItem *TListViewUtils::FindItemByData(const QListWidget *AListItems, const void *AData)
{
    if (!AListItems)
        return nullptr;
    for (int i = 0; i < AListItems->count(); ++i)
        if (GetItemData(AListItems->item(i)) == AData)
            return AListItems->item(i);
    return nullptr;
}

bool TListViewUtils::HasCheckedItem(const QTreeWidget *AListItems)
{
    if (!AListItems)
        return false;
    // Only column 0 of top-level items counts, and a partially checked item does not.
    for (int i = 0; i < AListItems->topLevelItemCount(); ++i)
        if (AListItems->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

bool TListViewUtils::HasCheckedItem(const QListWidget *AListItems)
{
    if (!AListItems)
        return false;
    for (int i = 0; i < AListItems->count(); ++i)
        if (AListItems->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

void TListViewUtils::ForceDoAutoSize(QWidget *ACtrl)
{
    // Before the native window exists nothing is sent, so a call made during construction does
    // nothing.
    if (!ACtrl || !ACtrl->testAttribute(Qt::WA_WState_Created))
        return;
    // Old and new size are equal, so the event carries no real change; it only makes the control
    // rerun its resize handling.
    QResizeEvent resize(ACtrl->size(), ACtrl->size());
    QCoreApplication::sendEvent(ACtrl, &resize);
    // For tree views the header's resizeSections slot is invoked by name, synchronously, so its
    // stretching and fit-to-contents sections are measured again.
    if (auto *view = qobject_cast<QTreeView *>(ACtrl))
        QMetaObject::invokeMethod(view->header(), "resizeSections", Qt::DirectConnection);
}
