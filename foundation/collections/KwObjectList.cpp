/*
 * Holds raw object pointers in a QList and, when owning, counts in FEntryCounts how many entries
 * hold each non-null object. Each change takes the entry out of FList before Release, which
 * deletes the object once its count reaches zero. Index checks come before any change.
 */
#include "foundation/collections/KwObjectList.h"

#include "platform/core/Exception.h"

#include <algorithm>

TkwObjectList::TkwObjectList() : TkwObjectList(true) {}

TkwObjectList::TkwObjectList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}

TkwObjectList::~TkwObjectList()
{
    ReleaseAll();
}

int TkwObjectList::Add(TObject *AObject)
{
    Retain(AObject);
    FList.append(AObject);
    return int(FList.size()) - 1;
}

void TkwObjectList::Put(int AIndex, TObject *AObject)
{
    CheckIndex(AIndex, FList.size());
    TObject *old = FList[AIndex];
    // Skipping the same object avoids releasing, and so freeing, the object that stays.
    if (old == AObject)
        return;
    Retain(AObject);
    FList[AIndex] = AObject;
    Release(old);
}

std::unique_ptr<TObject> TkwObjectList::CloneItem(int) const
{
    return nullptr;
}

void TkwObjectList::Assign(const TkwObjectList &ASource)
{
    const bool owns = FOwnsObjects;
    Clear();
    // With the base CloneItem an owning list receives one nullptr per source item.
    for (int i = 0; i < ASource.Count(); ++i) {
        if (owns)
            Add(ASource.CloneItem(i).release());
        else
            Add(ASource.GetItem(i));
    }
}

std::unique_ptr<TkwObjectList> TkwObjectList::Clone() const
{
    return nullptr;
}

void TkwObjectList::Delete(int AIndex)
{
    CheckIndex(AIndex, FList.size());
    Release(FList.takeAt(AIndex));
}

void TkwObjectList::Clear()
{
    ReleaseAll();
}

int TkwObjectList::Remove(TObject *AObject)
{
    const int index = IndexOf(AObject);
    if (index >= 0)
        Release(FList.takeAt(index));
    return index;
}

void TkwObjectList::Exchange(int AIndex1, int AIndex2)
{
    // Both indexes are checked before the swap, so a bad second index leaves the list unchanged.
    CheckIndex(AIndex1, FList.size());
    CheckIndex(AIndex2, FList.size());
    FList.swapItemsAt(AIndex1, AIndex2);
}

void TkwObjectList::Exchange(TObject *AObject1, TObject *AObject2)
{
    const int index1 = IndexOf(AObject1);
    const int index2 = IndexOf(AObject2);
    if (index1 >= 0 && index2 >= 0)
        Exchange(index1, index2);
}

int TkwObjectList::IndexOf(const TObject *AObject) const
{
    const auto it = std::find(FList.cbegin(), FList.cend(), AObject);
    return it == FList.cend() ? -1 : int(it - FList.cbegin());
}

TObject *TkwObjectList::First() const
{
    // On an empty list First and Last reach GetItem with 0 and -1, which raise.
    return GetItem(0);
}

TObject *TkwObjectList::Last() const
{
    return GetItem(Count() - 1);
}

TObject *TkwObjectList::GetItem(int AIndex) const
{
    CheckIndex(AIndex, FList.size());
    return FList[AIndex];
}

int TkwObjectList::Count() const
{
    return int(FList.size());
}

void TkwObjectList::Retain(TObject *AObject)
{
    // Non-owning lists and nullptr are not counted, and Release skips the same cases.
    if (FOwnsObjects && AObject)
        ++FEntryCounts[AObject];
}

// Called after the entry has left the list, so an item's destructor sees a
// consistent list.
void TkwObjectList::Release(TObject *AObject)
{
    if (!FOwnsObjects || !AObject)
        return;
    const auto it = FEntryCounts.find(AObject);
    if (it == FEntryCounts.end())
        return;
    if (--it.value() == 0) {
        FEntryCounts.erase(it);
        delete AObject;
    }
}

void TkwObjectList::ReleaseAll()
{
    QList<TObject *> items;
    // The list is emptied before releasing, so destructors see no stale items.
    items.swap(FList);
    for (TObject *item : items)
        Release(item);
}
