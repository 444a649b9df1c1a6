#pragma once

#include "foundation/collections/IkwStrObjMap.h"

#include <memory>

class TkwHashStrObjMap;

// Iterator over a TkwHashStrObjMap: a position into the live map.
class TkwStrObjMapIterator : public IkwStrObjMapIterator
{
public:
    // AKeepAlive may be empty when the map is not held by a shared_ptr; the
    // caller then keeps the map alive as long as the iterator is used.
    TkwStrObjMapIterator(const TkwHashStrObjMap *AMap, std::shared_ptr<const TkwHashStrObjMap> AKeepAlive);

    void First() override;
    void Next() override;
    bool IsDone() const override;
    QString CurrentKey() const override;
    TObject *CurrentObject() const override;

private:
    std::shared_ptr<const TkwHashStrObjMap> FKeepAlive;
    const TkwHashStrObjMap *FMap;
    int FCurrIndex = 0;
};
