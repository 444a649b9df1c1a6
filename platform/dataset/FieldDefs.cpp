/*
 * Keeps the column descriptions in a list in field order and indexes them by name in FBuckets, an
 * open-addressed table of list indexes probed linearly from the case-insensitive name hash. The
 * table is kept at most half full, so every probe reaches a free slot (-1) and IndexOf always
 * ends. Add validates the input, appends, then IndexLast either slots the new index in or rebuilds
 * the whole table.
 */
#include "platform/dataset/FieldDefs.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/FieldNameHash.h"

const TFieldDef &TFieldDefs::Items(int AIndex) const
{
    CheckIndex(AIndex, FItems.size());
    return FItems[AIndex];
}

const TFieldDef &TFieldDefs::Add(const QString &AName, TFieldType ADataType, int ASize, bool ARequired)
{
    // A name of blanks only is refused too, but an accepted name is stored untrimmed.
    if (AName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Field name missing"));
    if (ADataType == TFieldType::ftUnknown)
        throw EDatabaseError(QStringLiteral("Field '%1' is of an unknown type").arg(AName));
    if (IndexOf(AName) >= 0)
        throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(AName));
    FItems.append(TFieldDef(AName, ADataType, ASize, ARequired));
    // Must follow the append, because IndexLast indexes the last list item.
    IndexLast();
    return FItems.last();
}

void TFieldDefs::Clear()
{
    FItems.clear();
    FBuckets.clear();
}

int TFieldDefs::IndexOf(const QString &AName) const
{
    if (FBuckets.empty())
        return -1;
    const size_t mask = FBuckets.size() - 1;
    for (size_t i = FieldNameHash(AName) & mask;; i = (i + 1) & mask) {
        const int index = FBuckets[i];
        if (index < 0)
            return -1;
        if (SameFieldName(FItems[index].Name(), AName))
            return index;
    }
}

void TFieldDefs::IndexLast()
{
    // This also rebuilds on the first add, when the table is still empty (1 * 2 > 0). With 16
    // buckets, the 9th add gives 18 > 16 and a rebuild to 32.
    if (static_cast<size_t>(FItems.size()) * 2 > FBuckets.size()) {
        Rehash();
        return;
    }
    const size_t mask = FBuckets.size() - 1;
    size_t i = FieldNameHash(FItems.last().Name()) & mask;
    while (FBuckets[i] >= 0)
        i = (i + 1) & mask;
    FBuckets[i] = static_cast<int>(FItems.size()) - 1;
}

void TFieldDefs::Rehash()
{
    // The smallest power of two, at least 16, that holds twice the count; the mask only works on a
    // power of two.
    size_t size = 16;
    while (size < static_cast<size_t>(FItems.size()) * 2)
        size *= 2;
    FBuckets.assign(size, -1);
    const size_t mask = size - 1;
    for (int index = 0; index < FItems.size(); ++index) {
        size_t i = FieldNameHash(FItems[index].Name()) & mask;
        while (FBuckets[i] >= 0)
            i = (i + 1) & mask;
        FBuckets[i] = index;
    }
}

const TFieldDef &TFieldDefs::Find(const QString &AName) const
{
    const int index = IndexOf(AName);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(AName));
    return FItems[index];
}
