#pragma once

#include "platform/dataset/FieldDef.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <vector>

// The column descriptions of a data set, in field order. Names compare
// without regard to case. A data set reads them when it opens.
class TFieldDefs
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // EArgumentOutOfRangeException outside 0..Count-1.
    const TFieldDef &Items(int AIndex) const;
    const TFieldDef &operator[](int AIndex) const { return Items(AIndex); }

    // Appends a description; EDatabaseError "Duplicate field name '%s'" for a
    // name already present, and for an empty name or ftUnknown.
    const TFieldDef &Add(const QString &AName, TFieldType ADataType, int ASize = 0, bool ARequired = false);
    void Clear();
    // -1 when absent.
    int IndexOf(const QString &AName) const;
    // EDatabaseError "Field '%s' not found" when absent.
    const TFieldDef &Find(const QString &AName) const;

    const QList<TFieldDef> &List() const { return FItems; }
    friend bool operator==(const TFieldDefs &ALeft, const TFieldDefs &ARight) { return ALeft.FItems == ARight.FItems; }

private:
    void Rehash();
    void IndexLast();

    QList<TFieldDef> FItems;
    std::vector<int> FBuckets;   // open addressing by folded name; -1 = free
};
