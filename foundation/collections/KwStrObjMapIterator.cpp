/*
 * Walks a map by position: it keeps an index, asks the map for its current count on every IsDone,
 * and reads entries through the range-checked KeyAt and ObjectAt.
 */
#include "foundation/collections/KwStrObjMapIterator.h"

#include "foundation/collections/KwHashStrObjMap.h"

TkwStrObjMapIterator::TkwStrObjMapIterator(const TkwHashStrObjMap *AMap,
                                           std::shared_ptr<const TkwHashStrObjMap> AKeepAlive)
    : FKeepAlive(std::move(AKeepAlive)), FMap(AMap)
{
}

void TkwStrObjMapIterator::First()
{
    FCurrIndex = 0;
}

void TkwStrObjMapIterator::Next()
{
    ++FCurrIndex;
}

bool TkwStrObjMapIterator::IsDone() const
{
    return FCurrIndex < 0 || FCurrIndex >= FMap->Count();
}

QString TkwStrObjMapIterator::CurrentKey() const
{
    return FMap->KeyAt(FCurrIndex);
}

TObject *TkwStrObjMapIterator::CurrentObject() const
{
    return FMap->ObjectAt(FCurrIndex);
}
