#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

class TInfoObjectClass;

// The record classes by the text of their type GUID, in registration order.
// It does not own the classes (descriptors live for the whole program) and
// compares keys case-sensitively.
class TInfoClassMap
{
public:
    // The class stored under the key; nullptr when there is none.
    const TInfoObjectClass *Get(const QString &AKey) const;
    // An absent key is appended; a present one takes the new class in place.
    void Put(const QString &AKey, const TInfoObjectClass *AClass);
    bool ContainsKey(const QString &AKey) const { return FPositions.contains(AKey); }
    int Count() const { return static_cast<int>(FKeys.size()); }
    // Entries by position (range-checked: EArgumentOutOfRangeException).
    QString KeyAt(int AIndex) const;
    const TInfoObjectClass *ClassAt(int AIndex) const;

private:
    QList<QString> FKeys;
    QList<const TInfoObjectClass *> FClasses;
    QHash<QString, int> FPositions;
};

// The record types the program knows, by their fixed GUID. Every record type
// registers its class while the program starts; the registry is never
// emptied while the program runs.
class TInfoTypeRegistry
{
public:
    TInfoTypeRegistry() = delete;

    // Stores the class under the key of its InfoTypeGUID; a second class of
    // the same GUID replaces the first.
    static void RegisterInfoType(const TInfoObjectClass &AInfoClass);
    // The class registered for the GUID; nullptr when none is.
    static const TInfoObjectClass *GetInfoClass(const QUuid &AGUID);
    // Every registered class, in registration order.
    static QList<const TInfoObjectClass *> GetInfoTypes();
    // The map itself.
    static const TInfoClassMap &GetGUIDInfoClassMap();

    // The key of a GUID: braced upper-case 8-4-4-4-12 text.
    static QString GUIDKey(const QUuid &AGUID);
};
