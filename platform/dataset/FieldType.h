#pragma once

#include <QtCore/QString>

// The kinds of value a field holds.
enum class TFieldType {
    ftUnknown,
    ftString,     // text of at most Size characters
    ftSmallint,   // 16-bit integer
    ftInteger,    // 32-bit integer
    ftLargeint,   // 64-bit integer
    ftBoolean,
    ftFloat,      // double
    ftDate,       // TDateTime without fraction
    ftTime,       // TDateTime fraction only
    ftDateTime,   // TDateTime
    ftMemo,       // text of any length (text blob)
    ftBlob,       // bytes of any length
    ftGuid        // braced GUID text
};

// A readable name of the type ("Integer", "DateTime" ...), for messages.
QString FieldTypeName(TFieldType AType);
// True for the types whose values are kept as text.
bool IsTextFieldType(TFieldType AType);
// True for the integer types.
bool IsIntegerFieldType(TFieldType AType);
