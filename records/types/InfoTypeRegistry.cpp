/*
 * Keeps the record classes in one process-wide map, keyed by the text of their type GUID.
 * Registration and lookup both turn the GUID into text through GUIDKey, so they always meet on the
 * same key. The map holds keys and classes in two parallel lists in insertion order, plus a hash
 * from each key to its index in those lists.
 */
#include "records/types/InfoTypeRegistry.h"

#include "foundation/KwUtils.h"
#include "platform/core/Exception.h"
#include "records/core/InfoObject.h"

const TInfoObjectClass *TInfoClassMap::Get(const QString &AKey) const
{
    const auto it = FPositions.constFind(AKey);
    return it == FPositions.cend() ? nullptr : FClasses.at(*it);
}

void TInfoClassMap::Put(const QString &AKey, const TInfoObjectClass *AClass)
{
    const auto it = FPositions.constFind(AKey);
    if (it != FPositions.cend()) {
        // A repeated key keeps its position and its key text; only the class changes.
        FClasses[*it] = AClass;
        return;
    }
    // Count() is read before the appends, so it is the index the new entry gets: with three
    // entries, the new key maps to 3.
    FPositions.insert(AKey, Count());
    FKeys.append(AKey);
    FClasses.append(AClass);
}

QString TInfoClassMap::KeyAt(int AIndex) const
{
    CheckIndex(AIndex, Count());
    return FKeys.at(AIndex);
}

const TInfoObjectClass *TInfoClassMap::ClassAt(int AIndex) const
{
    CheckIndex(AIndex, Count());
    return FClasses.at(AIndex);
}

namespace {

TInfoClassMap &Map()
{
    // Made on first use; it holds no objects that need freeing.
    static TInfoClassMap map;
    return map;
}

} // namespace

void TInfoTypeRegistry::RegisterInfoType(const TInfoObjectClass &AInfoClass)
{
    Map().Put(GUIDKey(AInfoClass.InfoTypeGUID()), &AInfoClass);
}

const TInfoObjectClass *TInfoTypeRegistry::GetInfoClass(const QUuid &AGUID)
{
    return Map().Get(GUIDKey(AGUID));
}

QList<const TInfoObjectClass *> TInfoTypeRegistry::GetInfoTypes()
{
    QList<const TInfoObjectClass *> classes;
    const TInfoClassMap &map = Map();
    for (int i = 0; i < map.Count(); ++i)
        classes.append(map.ClassAt(i));
    return classes;
}

const TInfoClassMap &TInfoTypeRegistry::GetGUIDInfoClassMap()
{
    return Map();
}

QString TInfoTypeRegistry::GUIDKey(const QUuid &AGUID)
{
    return TkwUtils::GUIDToString(AGUID);
}
