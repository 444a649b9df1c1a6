/*
 * Stores entries in an insertion-ordered list and maps each entry's hash key (the key or its case
 * folding) to its list position. FEntryCounts counts how many entries hold each object: Retain
 * runs as an entry takes an object, Release as one gives it up, and an owned object is deleted
 * when its count falls to zero. DeleteAt renumbers the positions behind a removed entry to keep
 * the hash in step with the list.
 */
#include "foundation/collections/KwHashStrObjMap.h"

#include "foundation/collections/KwStrObjMapIterator.h"
#include "platform/core/Exception.h"

std::shared_ptr<IkwStrObjMap> TkwHashStrObjMap::Create(bool AOwnsObjects, bool AKeyIsCaseSensitive)
{
    return std::make_shared<TkwHashStrObjMap>(AOwnsObjects, AKeyIsCaseSensitive);
}

TkwHashStrObjMap::TkwHashStrObjMap(bool AOwnsObjects, bool AKeyIsCaseSensitive)
    : FOwnsObjects(AOwnsObjects), FKeyIsCaseSensitive(AKeyIsCaseSensitive)
{
}

TkwHashStrObjMap::~TkwHashStrObjMap()
{
    Clear();
}

TObject *TkwHashStrObjMap::Get(const QString &AKey) const
{
    const int index = IndexOfKey(AKey);
    return index < 0 ? nullptr : FEntries[index].Object;
}

void TkwHashStrObjMap::Put(const QString &AKey, TObject *AObject)
{
    const int index = IndexOfKey(AKey);
    if (index < 0) {
        const QString hashKey = HashKey(AKey);
        // The new entry's position is the list size before the append.
        FPositions.insert(hashKey, int(FEntries.size()));
        FEntries.append({AKey, hashKey, AObject});
        Retain(AObject);
        return;
    }
    TObject *old = FEntries[index].Object;
    if (old == AObject)
        return;
    // The entry switches objects before Release, so a freed old object never stands in the map.
    Retain(AObject);
    FEntries[index].Object = AObject;
    Release(old);
}

int TkwHashStrObjMap::Count() const
{
    return int(FEntries.size());
}

void TkwHashStrObjMap::SetObject(const QString &AKey, TObject *AObject)
{
    Put(AKey, AObject);
}

void TkwHashStrObjMap::Remove(const QString &AKey)
{
    const int index = IndexOfKey(AKey);
    if (index >= 0)
        DeleteAt(index);
}

void TkwHashStrObjMap::RemoveObject(TObject *AObject)
{
    // The count hash answers absence at once; otherwise only the first entry holding the object is
    // removed.
    if (!FEntryCounts.contains(AObject))
        return;
    for (int i = 0; i < FEntries.size(); ++i) {
        if (FEntries[i].Object == AObject) {
            DeleteAt(i);
            return;
        }
    }
}

void TkwHashStrObjMap::Clear()
{
    // Entries leave the map before any is released, so a freed object's destructor sees an empty
    // map; each release cancels one count, which empties FEntryCounts as well.
    QList<TEntry> entries;
    entries.swap(FEntries);
    FPositions.clear();
    for (const TEntry &entry : entries)
        Release(entry.Object);
}

bool TkwHashStrObjMap::ContainsKey(const QString &AKey) const
{
    return IndexOfKey(AKey) >= 0;
}

bool TkwHashStrObjMap::ContainsObject(const TObject *AObject) const
{
    return FEntryCounts.contains(AObject);
}

std::shared_ptr<IkwStrObjMapIterator> TkwHashStrObjMap::GetIterator()
{
    // weak_from_this is empty when no shared_ptr owns the map, and the iterator then holds only
    // the raw pointer.
    return std::make_shared<TkwStrObjMapIterator>(this, weak_from_this().lock());
}

QString TkwHashStrObjMap::KeyAt(int AIndex) const
{
    CheckIndex(AIndex, FEntries.size());
    return FEntries[AIndex].Key;
}

TObject *TkwHashStrObjMap::ObjectAt(int AIndex) const
{
    CheckIndex(AIndex, FEntries.size());
    return FEntries[AIndex].Object;
}

QString TkwHashStrObjMap::HashKey(const QString &AKey) const
{
    return FKeyIsCaseSensitive ? AKey : AKey.toCaseFolded();
}

int TkwHashStrObjMap::IndexOfKey(const QString &AKey) const
{
    return FPositions.value(HashKey(AKey), -1);
}

void TkwHashStrObjMap::DeleteAt(int AIndex)
{
    const TEntry entry = FEntries.takeAt(AIndex);
    FPositions.remove(entry.HashKey);
    // Removing position 0 of a, b, c moves b to 0 and c to 1, and both positions are rewritten.
    for (int i = AIndex; i < FEntries.size(); ++i)
        FPositions[FEntries[i].HashKey] = i;
    Release(entry.Object);
}

// Every entry is counted, nullptr too (ContainsObject answers for it).
void TkwHashStrObjMap::Retain(TObject *AObject)
{
    ++FEntryCounts[AObject];
}

// Called once the entry has left the map.
void TkwHashStrObjMap::Release(TObject *AObject)
{
    const auto it = FEntryCounts.find(AObject);
    if (it == FEntryCounts.end())
        return;
    if (--it.value() == 0) {
        FEntryCounts.erase(it);
        if (FOwnsObjects)
            delete AObject;
    }
}
