/*
 * Maps a Qt property's declared type to a TTypeKind, the value the iterator and the deep getters
 * use to filter properties by kind.
 */
#include "foundation/xml/TypeKind.h"

#include "platform/core/Delegate.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>

TTypeKind PropertyTypeKind(const QMetaProperty &AProperty)
{
    // A Q_FLAG property also reports isEnumType, so the flag test must come before the enumeration
    // test.
    if (AProperty.isFlagType())
        return tkSet;
    if (AProperty.isEnumType())
        return tkEnumeration;
    const QMetaType type = AProperty.metaType();
    switch (type.id()) {
    case QMetaType::Bool:
        return tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return tkInteger;
    case QMetaType::Char:
        return tkChar;
    case QMetaType::QChar:
        return tkWChar;
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return tkInt64;
    case QMetaType::Double:
    case QMetaType::Float:
        return tkFloat;
    case QMetaType::QString:
        return tkUString;
    case QMetaType::QVariant:
        return tkVariant;
    case QMetaType::QByteArray:
    case QMetaType::QStringList:
        return tkDynArray;
    default:
        break;
    }
    // Only types not handled by the switch reach this point, and an invalid type is treated as
    // unknown before its flags are read.
    if (!type.isValid())
        return tkUnknown;
    // QObject pointers are tested before the general pointer test, so the more specific class kind
    // wins.
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return tkClass;
    if (type == QMetaType::fromType<TMethod>())
        return tkMethod;
    if (type.flags().testFlag(QMetaType::IsPointer))
        return tkPointer;
    if (type.flags().testFlag(QMetaType::IsGadget))
        return tkRecord;
    // Any other type that converts to a variant list is treated as a dynamic array.
    if (QMetaType::canConvert(type, QMetaType::fromType<QVariantList>()))
        return tkDynArray;
    return tkUnknown;
}
