/*
 * Reads and writes published properties by name through TPublishedPropItem, and the Try functions
 * catch this library's exceptions. Every deep getter goes through DeepFindProp, which runs a
 * depth-first search: first the object's own properties of the wanted kinds, then each object held
 * by one of its class-typed properties. The matching item is cloned out of a temporary iterator,
 * and each getter reads that copy through the matching As... view.
 */
#include "foundation/xml/TypInfoUtils.h"

#include "foundation/xml/PublishedPropItem.h"
#include "foundation/xml/PublishedPropIterator.h"
#include "platform/core/Exception.h"

#include <QtCore/QSet>

namespace {

std::unique_ptr<TPublishedPropItem> DeepSearch(QObject *AInstance, const QString &APropName, TTypeKinds AKinds,
                                               QSet<const QObject *> &AVisited)
{
    // The visited set ends cycles and repeated shared objects. For example, if A holds B and B
    // holds A, the second visit to A returns nullptr instead of recursing forever.
    if (!AInstance || AVisited.contains(AInstance))
        return nullptr;
    AVisited.insert(AInstance);
    for (TPublishedPropIterator it(AInstance, AKinds); !it.IsDone(); it.Next()) {
        if (it.CurrentItem()->Name().compare(APropName, Qt::CaseInsensitive) == 0)
            return it.CurrentItem()->Clone();
    }
    // The search descends only after all of the object's own properties are checked, so a direct
    // match wins over a nested one.
    for (TPublishedPropIterator it(AInstance, {tkClass}); !it.IsDone(); it.Next()) {
        QObject *child = nullptr;
        try {
            child = it.CurrentItem()->AsObject();
        } catch (const Exception &) {
            continue;
        }
        // The first match in a branch is returned at once, and later sibling branches are never
        // searched.
        if (auto found = DeepSearch(child, APropName, AKinds, AVisited))
            return found;
    }
    return nullptr;
}

} // namespace

bool TTypInfoUtils::HasTypeInfo(const QObject *AObject)
{
    // A Q_OBJECT subclass has its own meta-object, while a plain QObject reports QObject's.
    return AObject && AObject->metaObject() != &QObject::staticMetaObject;
}

QVariant TTypInfoUtils::TryGetPropValue(QObject *Instance, const QString &PropName)
{
    try {
        // A missing property returns the null variant without building an item, whose constructor
        // would raise.
        if (!TPublishedPropItem::FindPropInfo(Instance, PropName).isValid())
            return {};
        return TPublishedPropItem(Instance, PropName).AsVariant();
    } catch (const Exception &) {
        return {};
    }
}

void TTypInfoUtils::TrySetPropValue(QObject *Instance, const QString &PropName, const QVariant &Value)
{
    try {
        if (!TPublishedPropItem::FindPropInfo(Instance, PropName).isValid())
            return;
        TPublishedPropItem(Instance, PropName).SetAsVariant(Value);
    } catch (const Exception &) {
    }
}

bool TTypInfoUtils::TryGetBoolProp(QObject *Instance, const QString &PropName, bool ADefault)
{
    const QVariant value = TryGetPropValue(Instance, PropName);
    // Only a real bool counts here; an int property holding 1 gives ADefault, not true.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    return ADefault;
}

int TTypInfoUtils::TryGetIntegerProp(QObject *Instance, const QString &PropName, int ADefault)
{
    const QVariant value = TryGetPropValue(Instance, PropName);
    switch (value.metaType().id()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        // Only the listed 8, 16 and 32-bit types are taken, so a qint64 or double value gives
        // ADefault even when it is small.
        return static_cast<int>(value.toLongLong());
    default:
        return ADefault;
    }
}

std::unique_ptr<TPublishedPropItem> TTypInfoUtils::DeepFindProp(QObject *Instance, const QString &PropName,
                                                                TTypeKinds AKinds)
{
    // Each search gets a fresh visited set, so objects seen by an earlier search are not hidden.
    QSet<const QObject *> visited;
    return DeepSearch(Instance, PropName, AKinds, visited);
}

bool TTypInfoUtils::DeepGetIntegerProp(QObject *Instance, const QString &PropName, qint32 &PropValue)
{
    const auto item = DeepFindProp(Instance, PropName, tkOrdinals);
    if (!item)
        return false;
    PropValue = item->AsInteger();
    return true;
}

bool TTypInfoUtils::DeepGetOrdProp(QObject *Instance, const QString &PropName, qint64 &PropValue)
{
    // The class kind is added because AsOrd also accepts class properties and gives the object's
    // address.
    const auto item = DeepFindProp(Instance, PropName, tkOrdinals | TTypeKinds{tkClass});
    if (!item)
        return false;
    PropValue = item->AsOrd();
    return true;
}

bool TTypInfoUtils::DeepGetInt64Prop(QObject *Instance, const QString &PropName, qint64 &PropValue)
{
    const auto item = DeepFindProp(Instance, PropName, {tkInt64});
    if (!item)
        return false;
    PropValue = item->AsInt64();
    return true;
}

bool TTypInfoUtils::DeepGetFloatProp(QObject *Instance, const QString &PropName, double &PropValue)
{
    const auto item = DeepFindProp(Instance, PropName, {tkFloat});
    if (!item)
        return false;
    PropValue = item->AsFloat();
    return true;
}

bool TTypInfoUtils::DeepGetStrProp(QObject *Instance, const QString &PropName, QString &PropValue)
{
    PropValue.clear();
    const auto item = DeepFindProp(Instance, PropName, tkStrings);
    if (!item)
        return false;
    PropValue = item->AsStr();
    return true;
}

bool TTypInfoUtils::DeepGetMethodProp(QObject *Instance, const QString &PropName, TMethod &PropValue)
{
    const auto item = DeepFindProp(Instance, PropName, {tkMethod});
    if (!item)
        return false;
    PropValue = item->AsMethod();
    return true;
}

bool TTypInfoUtils::DeepGetVariantProp(QObject *Instance, const QString &PropName, QVariant &PropValue)
{
    PropValue.clear();
    const auto item = DeepFindProp(Instance, PropName, {tkVariant});
    if (!item)
        return false;
    PropValue = item->AsVariant();
    return true;
}

bool TTypInfoUtils::DeepGetObjectProp(QObject *Instance, const QString &PropName, QObject *&PropValue,
                                      const QMetaObject &AMinClass)
{
    const auto item = DeepFindProp(Instance, PropName, {tkClass});
    if (!item)
        return false;
    // GetAsObject yields nullptr for a null object or one outside AMinClass, so a property that is
    // found still returns false in those cases.
    PropValue = item->GetAsObject(AMinClass);
    return PropValue != nullptr;
}
