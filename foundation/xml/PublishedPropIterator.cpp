/*
 * Builds the item list once, at construction, for an object's non-QObject properties whose kind is
 * in the requested set. The cursor then steps over that fixed list, and later changes to the
 * object add no items.
 */
#include "foundation/xml/PublishedPropIterator.h"

#include "platform/core/Exception.h"

TPublishedPropIterator::TPublishedPropIterator(QObject *AObject, TTypeKinds ATypeKinds)
{
    if (!AObject)
        return;
    const QMetaObject *meta = AObject->metaObject();
    // Qt numbers a base class's properties first, so starting past QObject's count skips
    // objectName.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty prop = meta->property(i);
        if (ATypeKinds.Contains(PropertyTypeKind(prop)))
            FPropItems.push_back(std::make_unique<TPublishedPropItem>(AObject, prop));
    }
}

TPublishedPropIterator::~TPublishedPropIterator() = default;

TPublishedPropItem *TPublishedPropIterator::CurrentItem() const
{
    CheckIndex(FCurrItemIndex, Count());
    return FPropItems[static_cast<size_t>(FCurrItemIndex)].get();
}
