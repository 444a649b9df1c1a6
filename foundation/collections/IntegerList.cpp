/*
 * Wraps a QList of ints with index-checked access: Get, Put and Delete pass the index to
 * CheckIndex before touching the list, while IndexOf and Remove search by value from the front.
 */
#include "foundation/collections/IntegerList.h"

#include "platform/core/Exception.h"

TIntegerList::TIntegerList() = default;

TIntegerList::~TIntegerList() = default;

int TIntegerList::Add(int AValue)
{
    FList.append(AValue);
    // The new item is last, so its index is the size less one; the first Add returns 0.
    return int(FList.size()) - 1;
}

void TIntegerList::AddValues(const QList<int> &AValues)
{
    FList.append(AValues);
}

int TIntegerList::Get(int AIndex) const
{
    CheckIndex(AIndex, FList.size());
    return FList[AIndex];
}

void TIntegerList::Put(int AIndex, int AValue)
{
    CheckIndex(AIndex, FList.size());
    FList[AIndex] = AValue;
}

void TIntegerList::Delete(int AIndex)
{
    CheckIndex(AIndex, FList.size());
    FList.removeAt(AIndex);
}

void TIntegerList::Clear()
{
    FList.clear();
}

int TIntegerList::IndexOf(int AValue) const
{
    return int(FList.indexOf(AValue));
}

int TIntegerList::Remove(int AValue)
{
    const int index = IndexOf(AValue);
    if (index >= 0)
        FList.removeAt(index);
    return index;
}

QList<int> TIntegerList::ToDynArray() const
{
    return FList;
}

int TIntegerList::Count() const
{
    return int(FList.size());
}
