#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QString>

#include <memory>

// Walks a text-to-object map in insertion order. It reads the live map:
// changing the map while iterating shifts the positions. Reading the current
// entry when IsDone raises EArgumentOutOfRangeException.
class IkwStrObjMapIterator
{
public:
    virtual ~IkwStrObjMapIterator() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() const = 0;
    virtual QString CurrentKey() const = 0;
    virtual TObject *CurrentObject() const = 0;
};

// A map from text keys to objects, one entry per key, kept in insertion order.
// Handed out as std::shared_ptr: the map is freed with its last reference.
// Absence is reported by nullptr or false, never by an error.
class IkwStrObjMap
{
public:
    virtual ~IkwStrObjMap() = default;

    // The object of the key; nullptr when the key is absent.
    virtual TObject *Get(const QString &AKey) const = 0;
    // A present key holding another object gets the new one in place (the old
    // one is freed when the map owns its objects); the same object changes
    // nothing; an absent key is appended. nullptr may be stored.
    virtual void Put(const QString &AKey, TObject *AObject) = 0;
    virtual int Count() const = 0;
    // The same as Put.
    virtual void SetObject(const QString &AKey, TObject *AObject) = 0;
    virtual void Remove(const QString &AKey) = 0;
    // Removes the first entry that holds the object.
    virtual void RemoveObject(TObject *AObject) = 0;
    virtual void Clear() = 0;
    virtual bool ContainsKey(const QString &AKey) const = 0;
    // True when any entry holds the object (by identity).
    virtual bool ContainsObject(const TObject *AObject) const = 0;
    // A new iterator positioned on the first entry.
    virtual std::shared_ptr<IkwStrObjMapIterator> GetIterator() = 0;
};
