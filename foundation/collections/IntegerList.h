#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QList>

// A growable list of 32-bit integers. Get, Put and Delete raise
// EArgumentOutOfRangeException for an index outside 0..Count-1.
class TIntegerList : public TObject
{
public:
    TIntegerList();
    ~TIntegerList() override;

    int Add(int AValue);
    // Appends every value in order.
    void AddValues(const QList<int> &AValues);
    int Get(int AIndex) const;
    void Put(int AIndex, int AValue);
    void Delete(int AIndex);
    void Clear();
    // First index of the value, -1 when absent.
    int IndexOf(int AValue) const;
    // Removes the first occurrence; returns its former index, or -1.
    int Remove(int AValue);
    // A copy of the items in order.
    QList<int> ToDynArray() const;
    int Count() const;

private:
    QList<int> FList;
};
