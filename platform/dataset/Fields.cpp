/*
 * Owns the fields of a data set. FItems holds the unique_ptr owners, and FRaw holds the same
 * pointers in the same order for indexing and iteration. FBuckets is an open-addressed name table
 * of indexes, probed linearly from the case-insensitive name hash and kept at most half full so
 * every probe ends at a free slot. Every change to the list must keep all three in step.
 */
#include "platform/dataset/Fields.h"

#include "platform/core/Exception.h"
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldNameHash.h"

#include <algorithm>

TFields::TFields() = default;
TFields::~TFields() = default;

TField *TFields::Field(int AIndex) const
{
    CheckIndex(AIndex, static_cast<qsizetype>(FRaw.size()));
    return FRaw[AIndex];
}

int TFields::IndexOf(QStringView AName) const
{
    if (FBuckets.empty())
        return -1;
    const size_t mask = FBuckets.size() - 1;
    for (size_t i = FieldNameHash(AName) & mask;; i = (i + 1) & mask) {
        const int index = FBuckets[i];
        if (index < 0)
            return -1;
        if (SameFieldName(FRaw[index]->FieldName(), AName))
            return index;
    }
}

TField *TFields::FindField(QStringView AName) const
{
    const int index = IndexOf(AName);
    return index < 0 ? nullptr : FRaw[index];
}

TField *TFields::FieldByName(QStringView AName) const
{
    const int index = IndexOf(AName);
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(AName));
    return FRaw[index];
}

void TFields::Add(std::unique_ptr<TField> AField)
{
    // No duplicate check is made; for a repeated name, the earlier field lies earlier on the probe
    // path, so lookups find that one.
    FRaw.push_back(AField.get());
    FItems.push_back(std::move(AField));
    if (FRaw.size() * 2 > FBuckets.size()) {
        Rehash(FRaw.size());
        return;
    }
    const size_t mask = FBuckets.size() - 1;
    size_t i = FieldNameHash(FRaw.back()->FieldName()) & mask;
    while (FBuckets[i] >= 0)
        i = (i + 1) & mask;
    FBuckets[i] = static_cast<int>(FRaw.size()) - 1;
}

void TFields::Reserve(int ACount)
{
    // Example: Reserve(10) needs 20 slots, so Rehash(10) grows 8, 16, 32 and builds 32, and ten
    // Adds then stay within half full.
    if (static_cast<size_t>(ACount) * 2 > FBuckets.size())
        Rehash(static_cast<size_t>(ACount));
}

std::vector<std::unique_ptr<TField>> TFields::TakeAll()
{
    // Moving FItems out leaves FRaw pointing at the moved fields, so Clear must reset it and the
    // table as well.
    std::vector<std::unique_ptr<TField>> fields = std::move(FItems);
    Clear();
    return fields;
}

void TFields::Clear()
{
    FRaw.clear();
    FItems.clear();
    FBuckets.clear();
}

std::unique_ptr<TField> TFields::Take(int AIndex)
{
    CheckIndex(AIndex, static_cast<qsizetype>(FRaw.size()));
    std::unique_ptr<TField> field = std::move(FItems[AIndex]);
    FItems.erase(FItems.begin() + AIndex);
    FRaw.erase(FRaw.begin() + AIndex);
    // Removing a field shifts the later indexes down, so the whole table is rebuilt rather than
    // one slot being cleared.
    Rehash(FRaw.size());
    return field;
}

void TFields::Rehash(size_t ACount)
{
    size_t size = 8;
    // Sized for the larger of the reserved count and the present count, so a reservation made when
    // fields already exist is not lost.
    while (size < std::max(ACount, FRaw.size()) * 2)
        size *= 2;
    FBuckets.assign(size, -1);
    const size_t mask = size - 1;
    for (int index = 0; index < static_cast<int>(FRaw.size()); ++index) {
        size_t i = FieldNameHash(FRaw[index]->FieldName()) & mask;
        while (FBuckets[i] >= 0)
            i = (i + 1) & mask;
        FBuckets[i] = index;
    }
}
