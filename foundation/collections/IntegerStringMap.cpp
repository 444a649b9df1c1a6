/*
 * Keeps integer-to-text pairs in a vector whose first FCount slots are in use and whose size is
 * FCapacity. Each lookup goes through Find, which scans linearly or, with FSorted set, searches
 * binary and reports where a missing key belongs, so SetValueOfKey can insert there without
 * sorting again.
 */
#include "foundation/collections/IntegerStringMap.h"

#include "platform/core/Exception.h"

#include <algorithm>

TIntegerStringMap::TIntegerStringMap() = default;

TIntegerStringMap::~TIntegerStringMap() = default;

void TIntegerStringMap::SetValueOfKey(int AKey, const QString &AValue)
{
    // Find sets the insertion point only when sorted, so an unsorted map keeps FCount here and
    // appends the new pair.
    int insertAt = FCount;
    const int index = Find(AKey, &insertAt);
    if (index >= 0) {
        FList[index].Value = AValue;
        return;
    }
    // The shift below writes one slot past FCount, so a free slot must exist first.
    if (FCount == FCapacity)
        Grow();
    // The array is in key order already, so putting the new pair at its place
    // gives the same result as appending it and sorting again.
    std::move_backward(FList.begin() + insertAt, FList.begin() + FCount, FList.begin() + FCount + 1);
    FList[insertAt] = {AKey, AValue};
    ++FCount;
}

QString TIntegerStringMap::GetValueByKey(int AKey) const
{
    const int index = Find(AKey);
    return index < 0 ? QString() : FList[index].Value;
}

void TIntegerStringMap::DeleteByKey(int AKey)
{
    const int index = Find(AKey);
    if (index >= 0)
        DeleteByIndex(index);
}

void TIntegerStringMap::DeleteByIndex(int AIndex)
{
    CheckIndex(AIndex, FCount);
    std::move(FList.begin() + AIndex + 1, FList.begin() + FCount, FList.begin() + AIndex);
    --FCount;
    // The vacated last slot is reset so it no longer holds the moved text.
    FList[FCount] = TIntStrPair();
}

int TIntegerStringMap::GetKeyByIndex(int AIndex) const
{
    CheckIndex(AIndex, FCount);
    return FList[AIndex].Key;
}

QString TIntegerStringMap::GetValueByIndex(int AIndex) const
{
    CheckIndex(AIndex, FCount);
    return FList[AIndex].Value;
}

void TIntegerStringMap::Clear()
{
    // Swapping with an empty vector frees the storage, which clear alone would keep.
    std::vector<TIntStrPair>().swap(FList);
    FCount = 0;
    FCapacity = 0;
}

void TIntegerStringMap::SetSorted(bool AValue)
{
    if (AValue == FSorted)
        return;
    FSorted = AValue;
    if (FSorted)
        Sort();
}

int TIntegerStringMap::Find(int AKey, int *AInsertAt) const
{
    if (!FSorted) {
        for (int i = 0; i < FCount; ++i)
            if (FList[i].Key == AKey)
                return i;
        return -1;
    }
    int low = 0;
    int high = FCount - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int key = FList[middle].Key;
        if (key < AKey)
            low = middle + 1;
        else if (key == AKey)
            return middle;
        else
            high = middle - 1;
    }
    // Low ends at the first key greater than AKey: for keys 2, 5, 9 and AKey 6, middle 1 sets low
    // to 2, middle 2 sets high to 1, so 6 goes in at 2.
    if (AInsertAt)
        *AInsertAt = low;
    return -1;
}

void TIntegerStringMap::Grow()
{
    int delta;
    // From capacity 0 the steps give 4, 8, 12, then 28, 44, 60, 76, then 95 (76 plus 19).
    if (FCapacity > 64)
        delta = FCapacity / 4;
    else if (FCapacity > 8)
        delta = 16;
    else
        delta = 4;
    FCapacity += delta;
    FList.resize(FCapacity);
}

// Keys are unique, so any correct sort gives the same order; std::sort is an
// introspective quicksort.
void TIntegerStringMap::Sort()
{
    if (FCount < 2)
        return;
    std::sort(FList.begin(), FList.begin() + FCount,
              [](const TIntStrPair &A, const TIntStrPair &B) { return A.Key < B.Key; });
}
