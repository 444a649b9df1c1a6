#pragma once

#include "foundation/collections/IkwStrObjMap.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

// The text-to-object map with hashed lookup behind IkwStrObjMap.
//
// Entries are kept in insertion order in an array, with a hash from the key to
// the entry's position: Get, Put, ContainsKey and ContainsObject take constant
// time; Remove and RemoveObject take time linear in the number of entries
// (the entries behind the removed one move up and their positions are renumbered).
//
// With case-insensitive keys, keys are compared by their case folding; the
// stored spelling of a key is the one first put.
//
// An owning map frees an object when its entry is removed, replaced by another
// object, cleared or when the map is destroyed. An object stored under several
// keys is freed once, when its last entry goes.
//
// Make maps with Create. A map made otherwise (on the stack, say) works too,
// but then its iterators do not keep it alive.
class TkwHashStrObjMap : public IkwStrObjMap, public std::enable_shared_from_this<TkwHashStrObjMap>
{
public:
    static std::shared_ptr<IkwStrObjMap> Create(bool AOwnsObjects, bool AKeyIsCaseSensitive);

    TkwHashStrObjMap(bool AOwnsObjects, bool AKeyIsCaseSensitive);
    ~TkwHashStrObjMap() override;

    TkwHashStrObjMap(const TkwHashStrObjMap &) = delete;
    TkwHashStrObjMap &operator=(const TkwHashStrObjMap &) = delete;

    TObject *Get(const QString &AKey) const override;
    void Put(const QString &AKey, TObject *AObject) override;
    int Count() const override;
    void SetObject(const QString &AKey, TObject *AObject) override;
    void Remove(const QString &AKey) override;
    void RemoveObject(TObject *AObject) override;
    void Clear() override;
    bool ContainsKey(const QString &AKey) const override;
    bool ContainsObject(const TObject *AObject) const override;
    std::shared_ptr<IkwStrObjMapIterator> GetIterator() override;

    // Entries by position in insertion order (range-checked).
    QString KeyAt(int AIndex) const;
    TObject *ObjectAt(int AIndex) const;

    bool OwnsObjects() const { return FOwnsObjects; }
    bool KeyIsCaseSensitive() const { return FKeyIsCaseSensitive; }

private:
    struct TEntry
    {
        QString Key;     // as first put
        QString HashKey; // as looked up
        TObject *Object;
    };

    QString HashKey(const QString &AKey) const;
    int IndexOfKey(const QString &AKey) const;
    void DeleteAt(int AIndex);
    void Retain(TObject *AObject);
    void Release(TObject *AObject);

    const bool FOwnsObjects;
    const bool FKeyIsCaseSensitive;
    QList<TEntry> FEntries;
    QHash<QString, int> FPositions;       // hash key -> position in FEntries
    QHash<const TObject *, int> FEntryCounts; // object -> number of entries holding it
};
