#pragma once

#include "foundation/xml/TypeKind.h"
#include "platform/core/Delegate.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

class TPublishedPropItem;

// Reading and writing published properties by name. Property names are
// matched without regard to letter case. The Try... operations never raise.
class TTypInfoUtils
{
public:
    TTypInfoUtils() = delete;

    // The object's class declares published properties information (a Q_OBJECT class).
    static bool HasTypeInfo(const QObject *AObject);

    // The property's value (Booleans as bool, other enumerations and sets as
    // int, strings as QString); the null variant when there is no such
    // property or it cannot be read.
    static QVariant TryGetPropValue(QObject *Instance, const QString &PropName);
    // Sets the property from the variant when it exists; conversion errors are swallowed.
    static void TrySetPropValue(QObject *Instance, const QString &PropName, const QVariant &Value);
    // The value when TryGetPropValue gives a bool, else ADefault.
    static bool TryGetBoolProp(QObject *Instance, const QString &PropName, bool ADefault);
    // The value when TryGetPropValue gives an 8, 16 or 32-bit integer, else ADefault.
    static int TryGetIntegerProp(QObject *Instance, const QString &PropName, int ADefault);

    // Deep getters: the first property of that name among the object's own
    // properties of the kinds searched, else, depth first, among those of the
    // objects its class-typed properties hold. False when none is found;
    // PropValue stays as it was then (text and variant results are cleared first).
    static bool DeepGetIntegerProp(QObject *Instance, const QString &PropName, qint32 &PropValue);
    static bool DeepGetOrdProp(QObject *Instance, const QString &PropName, qint64 &PropValue);
    static bool DeepGetInt64Prop(QObject *Instance, const QString &PropName, qint64 &PropValue);
    static bool DeepGetFloatProp(QObject *Instance, const QString &PropName, double &PropValue);
    static bool DeepGetStrProp(QObject *Instance, const QString &PropName, QString &PropValue);
    static bool DeepGetMethodProp(QObject *Instance, const QString &PropName, TMethod &PropValue);
    static bool DeepGetVariantProp(QObject *Instance, const QString &PropName, QVariant &PropValue);
    // True only when the object found is not nullptr and is an AMinClass (or
    // derives from it); PropValue is nullptr when the property holds another object.
    static bool DeepGetObjectProp(QObject *Instance, const QString &PropName, QObject *&PropValue,
                                  const QMetaObject &AMinClass);

    // The search itself: a copy of the item found, or nullptr.
    static std::unique_ptr<TPublishedPropItem> DeepFindProp(QObject *Instance, const QString &PropName,
                                                            TTypeKinds AKinds);
};
