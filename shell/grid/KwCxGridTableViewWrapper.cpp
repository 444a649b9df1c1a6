/*
 * Keeps per-item settings in four hashes keyed by the item's address, and each getter returns a
 * fixed default for an item that was never set. Every setter first calls Watch, which ties the
 * item's destroyed signal to Forget, so all of a freed item's entries go with it. The wrapper is
 * constructed as a QObject child of the view, so Qt deletes it together with the view.
 */
#include "shell/grid/KwCxGridTableViewWrapper.h"

#include "platform/grid/GridItem.h"
#include "platform/grid/GridView.h"

TkwCxGridTableViewWrapper::TkwCxGridTableViewWrapper(TcxCustomGridTableView *AView) : QObject(AView) {}

void TkwCxGridTableViewWrapper::Watch(TcxCustomGridTableItem *AItem)
{
    // The stored connection marks the item as watched, so a later setter call for the same item
    // adds no second connection.
    if (!FWatched.contains(AItem))
        FWatched.insert(AItem, connect(AItem, &QObject::destroyed, this, [this](QObject *AGone) { Forget(AGone); }));
}

// Forget takes a plain QObject because destroyed delivers one. By the time it arrives the item
// part is already gone, so only the address is used as the key.
void TkwCxGridTableViewWrapper::Forget(const QObject *AItem)
{
    FKwAlternateCaption.remove(AItem);
    FAvailableInCardView.remove(AItem);
    FAvailableInTreeList.remove(AItem);
    FIsCaptionRowInCardView.remove(AItem);
    FWatched.remove(AItem);
}

QString TkwCxGridTableViewWrapper::GetKwAlternateCaption(const TcxCustomGridTableItem *AItem) const
{
    return FKwAlternateCaption.value(AItem);
}

void TkwCxGridTableViewWrapper::SetKwAlternateCaption(TcxCustomGridTableItem *AItem, const QString &AValue)
{
    Watch(AItem);
    FKwAlternateCaption.insert(AItem, AValue);
}

bool TkwCxGridTableViewWrapper::GetAvailableInCardView(const TcxCustomGridTableItem *AItem) const
{
    return FAvailableInCardView.value(AItem, true);
}

void TkwCxGridTableViewWrapper::SetAvailableInCardView(TcxCustomGridTableItem *AItem, bool AValue)
{
    Watch(AItem);
    FAvailableInCardView.insert(AItem, AValue);
}

bool TkwCxGridTableViewWrapper::GetAvailableInTreeList(const TcxCustomGridTableItem *AItem) const
{
    return FAvailableInTreeList.value(AItem, true);
}

void TkwCxGridTableViewWrapper::SetAvailableInTreeList(TcxCustomGridTableItem *AItem, bool AValue)
{
    Watch(AItem);
    FAvailableInTreeList.insert(AItem, AValue);
}

bool TkwCxGridTableViewWrapper::GetIsCaptionRowInCardView(const TcxCustomGridTableItem *AItem) const
{
    return FIsCaptionRowInCardView.value(AItem, false);
}

void TkwCxGridTableViewWrapper::SetIsCaptionRowInCardView(TcxCustomGridTableItem *AItem, bool AValue)
{
    Watch(AItem);
    FIsCaptionRowInCardView.insert(AItem, AValue);
}

QString TkwCxGridTableViewWrapper::GetActualCaption(const TcxCustomGridTableItem *AItem) const
{
    return AItem->Caption().isEmpty() ? GetKwAlternateCaption(AItem) : AItem->Caption();
}
