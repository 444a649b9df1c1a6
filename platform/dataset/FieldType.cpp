/*
 * Names and classifies the field types, for messages and for choosing conversions.
 */
#include "platform/dataset/FieldType.h"

QString FieldTypeName(TFieldType AType)
{
    switch (AType) {
    case TFieldType::ftString: return QStringLiteral("String");
    case TFieldType::ftSmallint: return QStringLiteral("Smallint");
    case TFieldType::ftInteger: return QStringLiteral("Integer");
    case TFieldType::ftLargeint: return QStringLiteral("Largeint");
    case TFieldType::ftBoolean: return QStringLiteral("Boolean");
    case TFieldType::ftFloat: return QStringLiteral("Float");
    case TFieldType::ftDate: return QStringLiteral("Date");
    case TFieldType::ftTime: return QStringLiteral("Time");
    case TFieldType::ftDateTime: return QStringLiteral("DateTime");
    case TFieldType::ftMemo: return QStringLiteral("Memo");
    case TFieldType::ftBlob: return QStringLiteral("Blob");
    case TFieldType::ftGuid: return QStringLiteral("Guid");
    // Breaking out here lets ftUnknown, and any value outside the enumerators, fall through to
    // "Unknown".
    case TFieldType::ftUnknown: break;
    }
    return QStringLiteral("Unknown");
}

bool IsTextFieldType(TFieldType AType)
{
    // ftGuid counts as text, so its values are converted as strings.
    return AType == TFieldType::ftString || AType == TFieldType::ftMemo || AType == TFieldType::ftGuid;
}

bool IsIntegerFieldType(TFieldType AType)
{
    return AType == TFieldType::ftSmallint || AType == TFieldType::ftInteger
        || AType == TFieldType::ftLargeint;
}
