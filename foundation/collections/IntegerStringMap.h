#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <vector>

struct TIntStrPair
{
    int Key = 0;
    QString Value;
};

// A map from integers to texts kept as an array of pairs, one pair per key,
// optionally sorted by ascending key (binary search then, a linear scan
// otherwise). Absent keys read as the empty text.
//
// The array grows when a pair is appended to a full one: by a quarter of the
// capacity above 64 pairs, by 16 from 9 to 64, by 4 at 8 or less.
// The by-index operations raise EArgumentOutOfRangeException for an index
// outside 0..Count-1.
class TIntegerStringMap : public TObject
{
public:
    TIntegerStringMap();
    ~TIntegerStringMap() override;

    // Replaces the value of a present key, otherwise adds a pair (at its
    // place in key order when sorted).
    void SetValueOfKey(int AKey, const QString &AValue);
    QString GetValueByKey(int AKey) const;
    void DeleteByKey(int AKey);
    // Deletes the pair at the index; the following pairs move down by one.
    void DeleteByIndex(int AIndex);
    int GetKeyByIndex(int AIndex) const;
    QString GetValueByIndex(int AIndex) const;
    // Drops every pair and releases the array: count and capacity become 0.
    void Clear();

    int Count() const { return FCount; }
    int Capacity() const { return FCapacity; }
    bool Sorted() const { return FSorted; }
    // Switching on sorts the pairs at once; switching off keeps their order.
    void SetSorted(bool AValue);

private:
    // Index of the key, or -1; when sorted, AInsertAt receives where it belongs.
    int Find(int AKey, int *AInsertAt = nullptr) const;
    void Grow();
    void Sort();

    std::vector<TIntStrPair> FList; // FCapacity slots, the first FCount in use
    int FCount = 0;
    int FCapacity = 0;
    bool FSorted = false;
};
