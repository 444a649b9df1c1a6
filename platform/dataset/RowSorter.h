#pragma once

#include "platform/dataset/RowLayout.h"

#include <QtCore/QCollator>

#include <vector>

class TRowStore;

// One key of a row sort, by field index.
struct TRowSortKey
{
    int Field = 0;
    bool Descending = false;
    bool CaseInsensitive = true;
};

// Orders packed rows by several keys: NULL first, then numbers by value, texts
// by the collation of the language in use (TTextCollation, as it is when the
// sorter is made; code points in the C locale), blobs by their bytes;
// descending keys reversed. Sorting is stable.
class TRowSorter
{
public:
    TRowSorter(const TRowLayout &ALayout, std::vector<TRowSortKey> AKeys);

    bool IsEmpty() const { return FKeys.empty(); }
    // Sorts slot numbers of AStore; each key is taken from each row once.
    void Sort(std::vector<quint32> &ASlots, const TRowStore &AStore) const;
    // <0, 0, >0 as A sorts before, with or after B.
    int Compare(const unsigned char *A, const unsigned char *B) const;

private:
    int CompareKey(const TRowSortKey &AKey, const unsigned char *A, const unsigned char *B) const;
    int CompareText(const TRowSortKey &AKey, const QString &A, const QString &B) const;
    const QCollator &Collator(bool ACaseInsensitive) const
    {
        return ACaseInsensitive ? FCollatorNoCase : FCollator;
    }

    const TRowLayout &FLayout;
    std::vector<TRowSortKey> FKeys;
    QCollator FCollator;
    QCollator FCollatorNoCase;
    bool FCLocale;
};
