#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Conversions between a field's values. The stored form of a value, as rows
// and edit buffers keep it: QString (text types), int (Smallint, Integer),
// qint64 (Largeint), bool, double (Float, and TDateTime for the date and time
// types), QByteArray (Blob); a null Variant for NULL. The public form is what
// TField::Value answers (QDate, QTime, QDateTime for the date types).
// Failures raise EConvertError naming the field.
class TFieldValue
{
public:
    TFieldValue() = delete;

    static Variant ToStored(TFieldType AType, const Variant &AValue, const QString &AFieldName);
    static Variant ToPublic(TFieldType AType, const Variant &AStored);

    static QString AsString(TFieldType AType, const Variant &AStored);
    static qint64 AsLargeInt(TFieldType AType, const Variant &AStored, const QString &AFieldName);
    static double AsFloat(TFieldType AType, const Variant &AStored, const QString &AFieldName);
    static bool AsBoolean(TFieldType AType, const Variant &AStored, const QString &AFieldName);
    static TDateTime AsDateTime(TFieldType AType, const Variant &AStored, const QString &AFieldName);
    static QByteArray AsBytes(TFieldType AType, const Variant &AStored, const QString &AFieldName);

    // The stored value of a text for the type (the empty text gives NULL for
    // the non-text types).
    static Variant FromString(TFieldType AType, const QString &AText, const QString &AFieldName);

    // Two stored values are the same (NULL equals NULL only).
    static bool SameStored(const Variant &A, const Variant &B);

    // "yyyy-mm-dd", "hh:nn:ss", "yyyy-mm-dd hh:nn:ss" (time left out at midnight).
    static QString DateTimeText(TFieldType AType, TDateTime AValue);
    // The value when it is a date-time of the years 1 to 9999, else
    // EConvertError naming the field.
    static TDateTime CheckDateTime(TDateTime AValue, const QString &AFieldName);
};
