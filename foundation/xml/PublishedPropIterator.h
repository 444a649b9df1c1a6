#pragma once

#include "foundation/xml/PublishedPropItem.h"
#include "foundation/xml/TypeKind.h"
#include "platform/core/TObject.h"

#include <QtCore/QObject>

#include <memory>
#include <vector>

// Walks the published properties of an object whose kind is in a given set:
// the properties of the most basic class first, each class's in declaration
// order. QObject's own properties (objectName) are not published properties.
//   for (TPublishedPropIterator it(obj, tkAny); !it.IsDone(); it.Next())
//       it.CurrentItem()->Name();
class TPublishedPropIterator : public TObject
{
public:
    TPublishedPropIterator(QObject *AObject, TTypeKinds ATypeKinds);
    ~TPublishedPropIterator() override;

    TPublishedPropIterator(const TPublishedPropIterator &) = delete;
    TPublishedPropIterator &operator=(const TPublishedPropIterator &) = delete;

    void First() { FCurrItemIndex = 0; }
    void Next() { ++FCurrItemIndex; }
    bool IsDone() const { return FCurrItemIndex >= Count(); }
    // The item at the position (owned by the iterator); EArgumentOutOfRangeException when done.
    TPublishedPropItem *CurrentItem() const;
    int Count() const { return static_cast<int>(FPropItems.size()); }

private:
    std::vector<std::unique_ptr<TPublishedPropItem>> FPropItems;
    int FCurrItemIndex = 0;
};
