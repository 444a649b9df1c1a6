/*
 * Sorts a QVariant's type into a few coarse kinds, and turns a variant holding a date, a time or a
 * date-time into a TDateTime. Both functions read only the variant's type id and value and keep no
 * state.
 */
#include "platform/core/VariantKind.h"

TVariantKind VariantKindOf(const QVariant &AValue)
{
    // An invalid variant and one holding a null value both count as Null, so the switch below sees
    // only real values.
    if (!AValue.isValid() || AValue.isNull())
        return TVariantKind::Null;
    // Every integral width, signed or unsigned, is Integer, and QChar counts as Text; any type not
    // listed here, lists and maps included, is Other.
    switch (AValue.typeId()) {
    case QMetaType::Bool:
        return TVariantKind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TVariantKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TVariantKind::Float;
    case QMetaType::QString:
    case QMetaType::QChar:
        return TVariantKind::Text;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return TVariantKind::Date;
    case QMetaType::QByteArray:
        return TVariantKind::Bytes;
    default:
        return TVariantKind::Other;
    }
}

// Each case checks the value before converting it, so a false result leaves AResult as it was.
bool VariantToDateTime(const QVariant &AValue, TDateTime &AResult)
{
    switch (AValue.typeId()) {
    case QMetaType::QDateTime: {
        // A local time inside a daylight-saving gap is invalid to Qt but
        // keeps the date and time it was made from: that wall-clock time.
        const QDateTime value = AValue.toDateTime();
        if (!TDateTimeConv::HasWallTime(value))
            return false;
        AResult = TDateTimeConv::FromQDateTime(value);
        return true;
    }
    case QMetaType::QDate: {
        const QDate value = AValue.toDate();
        if (!value.isValid())
            return false;
        AResult = TDateTimeConv::FromQDate(value);
        return true;
    }
    case QMetaType::QTime: {
        const QTime value = AValue.toTime();
        if (!value.isValid())
            return false;
        // A time alone gives only the fraction of a day, with its milliseconds kept.
        AResult = TDateTimeConv::EncodeTime(value.hour(), value.minute(), value.second(), value.msec());
        return true;
    }
    default:
        return false;
    }
}
