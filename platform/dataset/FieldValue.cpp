/*
 * Converts field values between three forms: what callers assign (any Variant), the stored form
 * that rows keep, and typed readings. ToStored turns an incoming Variant into the stored form of
 * the field type, sending text for non-text types through FromString, and the As functions read a
 * stored value back as one C++ type. A reading the type cannot give raises EConvertError through
 * AccessError, and text that does not parse raises it through ValueError. Date and time types are
 * kept as TDateTime doubles, which NormalizeDate trims to the day or to the time.
 */
#include "platform/dataset/FieldValue.h"

#include "platform/core/CodePage.h"
#include "platform/core/DateTimeText.h"
#include "platform/core/Exception.h"
#include "platform/core/VariantKind.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTime>

#include <cmath>
#include <limits>

namespace {

bool IsNullStored(const Variant &AValue)
{
    // NULL is either an invalid Variant or a null one; both give the empty stored value and the
    // zero readings.
    return !AValue.isValid() || AValue.isNull();
}

// [[noreturn]] lets the switches end in AccessError or ValueError with no return after them.
[[noreturn]] void AccessError(const QString &AFieldName, const QString &ATypeName)
{
    throw EConvertError(QStringLiteral("Cannot access field '%1' as type %2").arg(AFieldName, ATypeName));
}

[[noreturn]] void ValueError(const QString &AFieldName, const QString &AText, const QString &AKind)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2 value for field '%3'").arg(AText, AKind, AFieldName));
}

bool IsTextType(TFieldType AType)
{
    return IsTextFieldType(AType);
}

// The kinds of variant a conversion starts from (null values are handled
// before these are asked).
bool IsIntegerVariant(const Variant &AValue)
{
    return VariantKindOf(AValue) == TVariantKind::Integer;
}

bool IsFloatVariant(const Variant &AValue)
{
    return VariantKindOf(AValue) == TVariantKind::Float;
}

bool IsTextVariant(const Variant &AValue)
{
    return VariantKindOf(AValue) == TVariantKind::Text;
}

bool IsDateVariant(const Variant &AValue)
{
    return VariantKindOf(AValue) == TVariantKind::Date;
}

TDateTime DateVariantToDateTime(const Variant &AValue)
{
    TDateTime result = 0;
    VariantToDateTime(AValue, result);
    return result;
}

// Only the date of a date field, only the time of a time field.
double NormalizeDate(TFieldType AType, double AValue)
{
    // trunc goes toward zero and the time is taken as a positive fraction: -1.25 gives -1 for a
    // date field and 0.25 for a time field, and 2.75 gives 2 and 0.75.
    if (AType == TFieldType::ftDate)
        return std::trunc(AValue);
    if (AType == TFieldType::ftTime)
        return std::fabs(AValue - std::trunc(AValue));
    return AValue;
}

bool ParseInteger(const QString &AText, qint64 &AResult)
{
    bool ok = false;
    // Decimal only, with blanks around allowed: " 42 " gives 42, while "4.0" and "0x10" fail.
    AResult = AText.trimmed().toLongLong(&ok);
    return ok;
}

bool ParseFloat(const QString &AText, double &AResult)
{
    const QString text = AText.trimmed();
    bool ok = false;
    // The C locale reads a dot as the decimal point. A text with exactly one comma and no dot is
    // read again with the comma as the point, so "3,5" gives 3.5 and "1,234" gives 1.234. Infinite
    // and NaN results count as failures.
    AResult = QLocale::c().toDouble(text, &ok);
    if (!ok && text.count(QLatin1Char(',')) == 1 && !text.contains(QLatin1Char('.')))
        AResult = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && std::isfinite(AResult);
}

// "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss[.zzz]]" (also with "T"), "hh:nn[:ss[.zzz]]".
bool ParseDateTime(const QString &AText, TDateTime &AResult)
{
    return TryParseDateTimeText(AText, AResult);
}

QString FloatText(double AValue)
{
    // Gives the shortest digits that read back as the same double: 0.1 gives "0.1", not
    // 0.10000000000000001.
    return QString::number(AValue, 'g', QLocale::FloatingPointShortest);
}

// Years 1 to 9999: 0001-01-01 is day -693593, 9999-12-31 day 2958465 (a
// negative value keeps its time as a positive fraction).
constexpr double FirstDateTimeDay = -693593.0;
constexpr double LastDateTimeDay = 2958465.0;

// Largeint takes the full qint64 range, Smallint the 16-bit range and Integer the 32-bit range.
// For example, 40000 for a Smallint field fails, naming the allowed range -32768 to 32767.
qint64 CheckIntegerRange(TFieldType AType, qint64 AValue, const QString &AFieldName)
{
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    if (AType == TFieldType::ftSmallint) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (AType == TFieldType::ftInteger) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    }
    if (AValue < low || AValue > high)
        throw EConvertError(
            QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(AValue).arg(AFieldName).arg(low).arg(high));
    return AValue;
}

qint64 RoundToInt64(double AValue, const QString &AFieldName)
{
    // nearbyint rounds in the current mode, by default to nearest with ties to even: 2.5 gives 2
    // and 3.5 gives 4. The upper bound is 2^63, the first value past qint64, so -2^63 passes and
    // the cast cannot overflow.
    const double r = std::nearbyint(AValue);
    if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18)
        ValueError(AFieldName, FloatText(AValue), QStringLiteral("integer"));
    return static_cast<qint64>(r);
}

Variant IntegerStored(TFieldType AType, qint64 AValue, const QString &AFieldName)
{
    CheckIntegerRange(AType, AValue, AFieldName);
    // Smallint and Integer values are stored as int once the range check has passed; Largeint
    // values are stored as qint64.
    if (AType == TFieldType::ftLargeint)
        return Variant(AValue);
    return Variant(static_cast<int>(AValue));
}

} // namespace

Variant TFieldValue::ToStored(TFieldType AType, const Variant &AValue, const QString &AFieldName)
{
    // NULL is checked first, so a null input stores as NULL for every type, even ftUnknown.
    if (IsNullStored(AValue))
        return Variant();
    // Text for a non-text type is parsed, so blank text gives NULL: "" assigned to an Integer
    // field stores NULL.
    if (IsTextVariant(AValue) && !IsTextType(AType))
        return FromString(AType, AValue.toString(), AFieldName);
    switch (AType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        if (IsTextVariant(AValue))
            return Variant(AValue.toString());
        // Bytes assigned to a text field are read as UTF-8.
        if (AValue.typeId() == QMetaType::QByteArray)
            return Variant(QString::fromUtf8(AValue.toByteArray()));
        if (AValue.typeId() == QMetaType::Bool)
            return Variant(AValue.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        if (IsFloatVariant(AValue))
            return Variant(FloatText(AValue.toDouble()));
        if (IsIntegerVariant(AValue))
            return Variant(AValue.toString());
        if (IsDateVariant(AValue)) {
            // The variant's own type chooses the format: a QDate gives only "yyyy-mm-dd", a QTime
            // only the time, and anything else the date-time text.
            const TFieldType kind = AValue.typeId() == QMetaType::QDate   ? TFieldType::ftDate
                                    : AValue.typeId() == QMetaType::QTime ? TFieldType::ftTime
                                                                          : TFieldType::ftDateTime;
            return Variant(DateTimeText(kind, DateVariantToDateTime(AValue)));
        }
        break;
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        if (IsIntegerVariant(AValue)) {
            // Unsigned values above the qint64 maximum would turn negative in toLongLong, so they
            // are refused first.
            if (AValue.typeId() == QMetaType::ULongLong || AValue.typeId() == QMetaType::ULong) {
                const qulonglong u = AValue.toULongLong();
                if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                    ValueError(AFieldName, AValue.toString(), QStringLiteral("integer"));
            }
            return IntegerStored(AType, AValue.toLongLong(), AFieldName);
        }
        if (AValue.typeId() == QMetaType::Bool)
            return IntegerStored(AType, AValue.toBool() ? 1 : 0, AFieldName);
        if (IsFloatVariant(AValue))
            return IntegerStored(AType, RoundToInt64(AValue.toDouble(), AFieldName), AFieldName);
        break;
    case TFieldType::ftBoolean:
        if (AValue.typeId() == QMetaType::Bool)
            return Variant(AValue.toBool());
        // Any nonzero integer is true; a float assigned to a Boolean field falls through to the
        // type mismatch below.
        if (IsIntegerVariant(AValue))
            return Variant(AValue.toLongLong() != 0);
        break;
    case TFieldType::ftFloat:
        if (IsFloatVariant(AValue) || IsIntegerVariant(AValue)) {
            const double d = AValue.toDouble();
            // Only a float can be infinite or NaN here; integers always convert to finite doubles.
            if (!std::isfinite(d))
                ValueError(AFieldName, FloatText(d), QStringLiteral("floating point"));
            return Variant(d);
        }
        // A date assigned to a Float field stores its TDateTime number as it is.
        if (IsDateVariant(AValue))
            return Variant(DateVariantToDateTime(AValue));
        break;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        if (IsDateVariant(AValue))
            return Variant(NormalizeDate(AType, CheckDateTime(DateVariantToDateTime(AValue), AFieldName)));
        if (IsFloatVariant(AValue) || IsIntegerVariant(AValue))
            return Variant(NormalizeDate(AType, CheckDateTime(AValue.toDouble(), AFieldName)));
        break;
    case TFieldType::ftBlob:
        if (AValue.typeId() == QMetaType::QByteArray)
            return Variant(AValue.toByteArray());
        if (IsTextVariant(AValue))
            return Variant(TCodePage::ToAnsi(AValue.toString()));
        break;
    case TFieldType::ftUnknown:
        break;
    }
    // Every pair not handled above ends here, such as a bool assigned to a Float field.
    throw EConvertError(QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                            .arg(AFieldName, FieldTypeName(AType), QString::fromLatin1(AValue.typeName())));
}

// Only the date and time types change form, into QDate, QTime or QDateTime; every other stored
// value is returned as it is.
Variant TFieldValue::ToPublic(TFieldType AType, const Variant &AStored)
{
    if (IsNullStored(AStored))
        return Variant();
    switch (AType) {
    case TFieldType::ftDate:
        return Variant(TDateTimeConv::ToQDate(AStored.toDouble()));
    case TFieldType::ftTime: {
        int h, m, s, ms;
        TDateTimeConv::DecodeTime(AStored.toDouble(), h, m, s, ms);
        return Variant(QTime(h, m, s, ms));
    }
    case TFieldType::ftDateTime:
        return Variant(TDateTimeConv::ToQDateTime(AStored.toDouble()));
    default:
        return AStored;
    }
}

QString TFieldValue::AsString(TFieldType AType, const Variant &AStored)
{
    // NULL reads as an empty QString for every type, so the empty text and NULL look the same
    // here.
    if (IsNullStored(AStored))
        return QString();
    switch (AType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        return AStored.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return QString::number(AStored.toLongLong());
    case TFieldType::ftBoolean:
        // These are the same "True"/"False" texts that ToStored writes, so they read back into a
        // Boolean field.
        return AStored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftFloat:
        return FloatText(AStored.toDouble());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return DateTimeText(AType, AStored.toDouble());
    case TFieldType::ftBlob:
        // Blob bytes are decoded with TCodePage::FromAnsi, matching FromString, which encodes text
        // for a Blob with TCodePage::ToAnsi.
        return TCodePage::FromAnsi(AStored.toByteArray());
    case TFieldType::ftUnknown:
        break;
    }
    return QString();
}

qint64 TFieldValue::AsLargeInt(TFieldType AType, const Variant &AStored, const QString &AFieldName)
{
    // NULL reads as 0. Float values round the same way ToStored rounds them, text is parsed as a
    // decimal integer, and the date, time and Blob types raise AccessError.
    if (IsNullStored(AStored))
        return 0;
    switch (AType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return AStored.toLongLong();
    case TFieldType::ftBoolean:
        return AStored.toBool() ? 1 : 0;
    case TFieldType::ftFloat:
        return RoundToInt64(AStored.toDouble(), AFieldName);
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid: {
        qint64 result = 0;
        if (!ParseInteger(AStored.toString(), result))
            ValueError(AFieldName, AStored.toString(), QStringLiteral("integer"));
        return result;
    }
    default:
        AccessError(AFieldName, QStringLiteral("Integer"));
    }
}

double TFieldValue::AsFloat(TFieldType AType, const Variant &AStored, const QString &AFieldName)
{
    if (IsNullStored(AStored))
        return 0;
    // Boolean is not among the accepted types and raises AccessError, unlike AsLargeInt, which
    // gives 0 or 1.
    switch (AType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return static_cast<double>(AStored.toLongLong());
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        // The date and time types give their TDateTime number.
        return AStored.toDouble();
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid: {
        double result = 0;
        if (!ParseFloat(AStored.toString(), result))
            ValueError(AFieldName, AStored.toString(), QStringLiteral("floating point"));
        return result;
    }
    default:
        AccessError(AFieldName, QStringLiteral("Float"));
    }
}

bool TFieldValue::AsBoolean(TFieldType AType, const Variant &AStored, const QString &AFieldName)
{
    if (IsNullStored(AStored))
        return false;
    switch (AType) {
    case TFieldType::ftBoolean:
        return AStored.toBool();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return AStored.toLongLong() != 0;
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid: {
        const QString text = AStored.toString().trimmed();
        if (text.isEmpty())
            return false;
        // Apart from the numeric texts, only the first character decides. "Yes" and "true" give
        // true, "no" gives false, "1" and "-1" give true, and "0" gives false. "2" or "maybe"
        // raise ValueError, and blank text is false.
        const QChar c = text.at(0).toUpper();
        if (c == QLatin1Char('T') || c == QLatin1Char('Y') || text == QLatin1String("1")
            || text == QLatin1String("-1"))
            return true;
        if (c == QLatin1Char('F') || c == QLatin1Char('N') || text == QLatin1String("0"))
            return false;
        ValueError(AFieldName, AStored.toString(), QStringLiteral("Boolean"));
    }
    default:
        AccessError(AFieldName, QStringLiteral("Boolean"));
    }
}

TDateTime TFieldValue::AsDateTime(TFieldType AType, const Variant &AStored, const QString &AFieldName)
{
    if (IsNullStored(AStored))
        return 0;
    // The integer and Boolean types raise AccessError; Float values pass through as TDateTime
    // numbers.
    switch (AType) {
    case TFieldType::ftFloat:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return AStored.toDouble();
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid: {
        TDateTime result = 0;
        if (!ParseDateTime(AStored.toString(), result))
            ValueError(AFieldName, AStored.toString(), QStringLiteral("date and time"));
        return result;
    }
    default:
        AccessError(AFieldName, QStringLiteral("DateTime"));
    }
}

QByteArray TFieldValue::AsBytes(TFieldType AType, const Variant &AStored, const QString &AFieldName)
{
    if (IsNullStored(AStored))
        return QByteArray();
    switch (AType) {
    case TFieldType::ftBlob:
        return AStored.toByteArray();
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        // Text reads as its UTF-8 bytes.
        return AStored.toString().toUtf8();
    default:
        AccessError(AFieldName, QStringLiteral("Bytes"));
    }
}

Variant TFieldValue::FromString(TFieldType AType, const QString &AText, const QString &AFieldName)
{
    // Text types keep the text verbatim, even when blank, and Blob text is encoded with
    // TCodePage::ToAnsi. Both come before the blank check, so neither gives NULL.
    switch (AType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
    case TFieldType::ftGuid:
        return Variant(AText);
    case TFieldType::ftBlob:
        return Variant(TCodePage::ToAnsi(AText));
    default:
        break;
    }
    // For every other type, blank text (spaces included) means NULL.
    if (AText.trimmed().isEmpty())
        return Variant();
    switch (AType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint: {
        qint64 value = 0;
        if (!ParseInteger(AText, value))
            ValueError(AFieldName, AText, QStringLiteral("integer"));
        return IntegerStored(AType, value, AFieldName);
    }
    case TFieldType::ftBoolean:
        // Boolean texts follow the rules AsBoolean uses for a text field, so "Y" stores true and
        // "x" raises ValueError.
        return Variant(AsBoolean(TFieldType::ftString, Variant(AText), AFieldName));
    case TFieldType::ftFloat: {
        double value = 0;
        if (!ParseFloat(AText, value))
            ValueError(AFieldName, AText, QStringLiteral("floating point"));
        return Variant(value);
    }
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: {
        TDateTime value = 0;
        if (!ParseDateTime(AText, value))
            ValueError(AFieldName, AText, QStringLiteral("date and time"));
        // The parsed value is trimmed to the day for ftDate and to the time for ftTime, the same
        // as assigned values.
        return Variant(NormalizeDate(AType, value));
    }
    default:
        // ftUnknown ends here and raises AccessError naming "Unknown".
        AccessError(AFieldName, FieldTypeName(AType));
    }
}

bool TFieldValue::SameStored(const Variant &A, const Variant &B)
{
    // Both kinds of NULL equal each other and never equal a value; two non-null values compare
    // with Variant's ==.
    const bool nullA = IsNullStored(A);
    const bool nullB = IsNullStored(B);
    if (nullA || nullB)
        return nullA == nullB;
    return A == B;
}

TDateTime TFieldValue::CheckDateTime(TDateTime AValue, const QString &AFieldName)
{
    // Non-finite values fail. The bounds are exclusive and lie one day outside the first and last
    // day, so fractions on the last day pass: 2958465.99 is accepted, while 2958466 and -693594
    // are not.
    if (!std::isfinite(AValue) || AValue <= FirstDateTimeDay - 1 || AValue >= LastDateTimeDay + 1)
        ValueError(AFieldName, FloatText(AValue), QStringLiteral("date and time"));
    return AValue;
}

QString TFieldValue::DateTimeText(TFieldType AType, TDateTime AValue)
{
    // Milliseconds are decoded but never printed; they only matter for telling whether a date-time
    // is at midnight.
    int y, mo, d, h, mi, s, ms;
    TDateTimeConv::DecodeDate(AValue, y, mo, d);
    TDateTimeConv::DecodeTime(AValue, h, mi, s, ms);
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(y, 4, 10, QLatin1Char('0'))
                             .arg(mo, 2, 10, QLatin1Char('0'))
                             .arg(d, 2, 10, QLatin1Char('0'));
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(h, 2, 10, QLatin1Char('0'))
                             .arg(mi, 2, 10, QLatin1Char('0'))
                             .arg(s, 2, 10, QLatin1Char('0'));
    if (AType == TFieldType::ftDate)
        return date;
    if (AType == TFieldType::ftTime)
        return time;
    // A date-time drops its time only at exact midnight: 12:00 prints "yyyy-mm-dd 12:00:00", and
    // 250 ms after midnight still prints " 00:00:00".
    if (h == 0 && mi == 0 && s == 0 && ms == 0)
        return date;
    return date + QLatin1Char(' ') + time;
}
