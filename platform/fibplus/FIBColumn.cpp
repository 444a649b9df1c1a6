/*
 * Describes the columns of a statement's message and converts single values between the engine's
 * message layout and the data set's values. FromMetadata reads each column's type, size and buffer
 * offsets once. Decode then uses those offsets to pull a value out of a fetched row buffer,
 * reading blobs through the attachment and transaction. The date helpers convert between engine
 * day counts and TDateTime. ReadBlob and WriteBlob move whole blobs in 32768-byte segments.
 */
#include "platform/fibplus/FIBColumn.h"

#include "platform/fibplus/FIBClient.h"
#include "platform/fibplus/FIBError.h"

#include <ibase.h>

#include <cmath>
#include <cstring>

using namespace Firebird;

namespace {

constexpr int DateDelta = 15018;          // engine day of 30 December 1899
constexpr double TimeUnitsPerDay = 864000000.0;   // 1/10000 seconds
constexpr int CharSetOctets = 1;

// Used to turn a CHAR or VARCHAR byte length into characters: a UTF8 column of Length 40 gives 40
// / 4 = 10 characters.
int BytesPerChar(unsigned ACharSet)
{
    switch (ACharSet) {
    case 4: return 4;   // UTF8
    case 3: return 3;   // UNICODE_FSS
    default: return 1;
    }
}

// Copies through memcpy, so the buffer need not be aligned for T.
template<typename T>
T ReadAs(const unsigned char *AData)
{
    T value;
    std::memcpy(&value, AData, sizeof(T));
    return value;
}

} // namespace

TFieldType TFIBColumn::FieldType() const
{
    switch (Type) {
    // A scaled integer, such as NUMERIC(9,2) stored as SQL_LONG with Scale -2, becomes a float
    // field because Decode divides it into a double.
    case SQL_SHORT: return Scale == 0 ? TFieldType::ftSmallint : TFieldType::ftFloat;
    case SQL_LONG: return Scale == 0 ? TFieldType::ftInteger : TFieldType::ftFloat;
    case SQL_INT64: return Scale == 0 ? TFieldType::ftLargeint : TFieldType::ftFloat;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return TFieldType::ftFloat;
    case SQL_TEXT:
    // Text in the octets character set holds raw bytes, so it is shown as a blob field.
    case SQL_VARYING: return CharSet == CharSetOctets ? TFieldType::ftBlob : TFieldType::ftString;
    // Sub-type 1 is text, so it becomes a memo; any other blob sub-type stays binary.
    case SQL_BLOB: return SubType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case SQL_TYPE_DATE: return TFieldType::ftDate;
    case SQL_TYPE_TIME: return TFieldType::ftTime;
    case SQL_TIMESTAMP: return TFieldType::ftDateTime;
    case SQL_BOOLEAN: return TFieldType::ftBoolean;
    default: return TFieldType::ftString;
    }
}

int TFIBColumn::FieldSize() const
{
    if (FieldType() != TFieldType::ftString)
        return 0;
    // String fields that are not CHAR or VARCHAR (the default branch of FieldType) get a fixed
    // size of 64.
    if (Type != SQL_TEXT && Type != SQL_VARYING)
        return 64;
    return static_cast<int>(Length) / BytesPerChar(CharSet);
}

std::vector<TFIBColumn> TFIBColumn::FromMetadata(IMessageMetadata *AMetadata)
{
    TFIBStatus status;
    const unsigned count = AMetadata->getCount(&status);
    status.Check();
    // The vector is sized from the count, so each column keeps the metadata's index.
    std::vector<TFIBColumn> columns(count);
    for (unsigned i = 0; i < count; ++i) {
        TFIBColumn &c = columns[i];
        c.Name = QString::fromUtf8(AMetadata->getAlias(&status, i));
        c.FieldName = QString::fromUtf8(AMetadata->getField(&status, i));
        c.Relation = QString::fromUtf8(AMetadata->getRelation(&status, i));
        // Clears the low bit, so nullable and non-null columns of one type compare equal to the
        // same SQL_ constant.
        c.Type = AMetadata->getType(&status, i) & ~1u;
        c.SubType = AMetadata->getSubType(&status, i);
        c.Scale = AMetadata->getScale(&status, i);
        c.Length = AMetadata->getLength(&status, i);
        c.CharSet = AMetadata->getCharSet(&status, i);
        c.Nullable = AMetadata->isNullable(&status, i);
        c.Offset = AMetadata->getOffset(&status, i);
        c.NullOffset = AMetadata->getNullOffset(&status, i);
        // One check after all getters: the first failure among them raises, and the column is not
        // used.
        status.Check();
        // An expression with no alias falls back to its field name, which may also be empty.
        if (c.Name.isEmpty())
            c.Name = c.FieldName;
    }
    return columns;
}

qint64 TFIBValues::Pow10(int AExponent)
{
    // A zero or negative exponent gives 1. Decode passes -Scale, so Scale -2 gives 100.
    qint64 result = 1;
    for (int i = 0; i < AExponent; ++i)
        result *= 10;
    return result;
}

TDateTime TFIBValues::FromIscDate(int ADate)
{
    // The integer part of a TDateTime counts days from 30 December 1899, so engine day 15018 gives
    // 0.0.
    return static_cast<TDateTime>(ADate - DateDelta);
}

TDateTime TFIBValues::FromIscTime(unsigned ATime)
{
    // 432000000 units (half a day) gives 0.5.
    return ATime / TimeUnitsPerDay;
}

TDateTime TFIBValues::FromIscTimestamp(int ADate, unsigned ATime)
{
    // Example: date 15017 and time 216000000 give days -1 and fraction 0.25, hence -1.25.
    const double days = ADate - DateDelta;
    const double fraction = ATime / TimeUnitsPerDay;
    // Before 30 December 1899 the fraction counts away from zero.
    return days < 0 ? days - fraction : days + fraction;
}

void TFIBValues::ToIscTimestamp(TDateTime AValue, int &ADate, unsigned &ATime)
{
    // Splits the value the way FromIscTimestamp rebuilds it: -1.25 gives days -1 and fraction
    // 0.25, so ADate 15017 and ATime 216000000.
    double days = std::trunc(AValue);
    double fraction = std::fabs(AValue - days);
    // Milliseconds are the precision of a TDateTime.
    qint64 ms = std::llround(fraction * 86400000.0);
    // Rounding can reach a full day, for instance 0.9999999999. The surplus moves into the day
    // count, away from zero for negative values, so ATime stays below one day.
    if (ms >= 86400000) {
        ms -= 86400000;
        days += AValue < 0 ? -1 : 1;
    }
    // The engine's time counts 1/10000 seconds, so milliseconds are scaled by 10.
    ADate = static_cast<int>(days) + DateDelta;
    ATime = static_cast<unsigned>(ms * 10);
}

Variant TFIBValues::Decode(const TFIBColumn &AColumn, const unsigned char *ABuffer, IAttachment *AAttachment,
                           ITransaction *ATransaction, TFIBValueForm AForm)
{
    // A nonzero null indicator means SQL NULL, and the value bytes are not read.
    if (ReadAs<short>(ABuffer + AColumn.NullOffset) != 0)
        return Variant();
    const unsigned char *data = ABuffer + AColumn.Offset;
    const bool stored = AForm == TFIBValueForm::Stored;
    switch (AColumn.Type) {
    case SQL_SHORT: {
        const short v = ReadAs<short>(data);
        // Scale is negative for scaled numbers: a value of 12345 with Scale -2 gives 12345 / 100 =
        // 123.45.
        if (AColumn.Scale != 0)
            return double(v) / double(Pow10(-AColumn.Scale));
        return int(v);
    }
    case SQL_LONG: {
        const int v = ReadAs<int>(data);
        if (AColumn.Scale != 0)
            return double(v) / double(Pow10(-AColumn.Scale));
        return v;
    }
    case SQL_INT64: {
        const qint64 v = ReadAs<qint64>(data);
        if (AColumn.Scale != 0)
            return double(v) / double(Pow10(-AColumn.Scale));
        return v;
    }
    case SQL_FLOAT: return double(ReadAs<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ReadAs<double>(data);
    case SQL_BOOLEAN: return *data != 0;
    case SQL_VARYING:
    case SQL_TEXT: {
        const char *text;
        int len;
        if (AColumn.Type == SQL_VARYING) {
            len = ReadAs<unsigned short>(data);
            text = reinterpret_cast<const char *>(data + 2);
        } else {
            // CHAR is padded to its full byte length with spaces. These are trimmed except in
            // octets, where a trailing space is data.
            len = static_cast<int>(AColumn.Length);
            text = reinterpret_cast<const char *>(data);
            if (AColumn.CharSet != CharSetOctets)
                while (len > 0 && text[len - 1] == ' ')
                    --len;
        }
        // The stored form keeps text as UTF-8 bytes rather than a QString.
        if (AColumn.CharSet == CharSetOctets || stored)
            return QByteArray(text, len);
        return QString::fromUtf8(text, len);
    }
    case SQL_BLOB: {
        QByteArray bytes = ReadBlob(AAttachment, ATransaction, data);
        // Text blobs become QString only in the public form. The stored form and binary blobs stay
        // bytes.
        if (AColumn.SubType == 1 && !stored)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    case SQL_TYPE_DATE: {
        const TDateTime v = FromIscDate(ReadAs<int>(data));
        // The stored form keeps the TDateTime double; the public form converts it to a QDate.
        return stored ? Variant(v) : Variant(TDateTimeConv::ToQDate(v));
    }
    case SQL_TYPE_TIME: {
        const TDateTime v = FromIscTime(ReadAs<unsigned>(data));
        return stored ? Variant(v) : Variant(TDateTimeConv::ToQDateTime(v).time());
    }
    case SQL_TIMESTAMP: {
        // A timestamp is a day count followed by a time of day, 4 bytes further on.
        const TDateTime v = FromIscTimestamp(ReadAs<int>(data), ReadAs<unsigned>(data + 4));
        return stored ? Variant(v) : Variant(TDateTimeConv::ToQDateTime(v));
    }
    default:
        // Column types not listed above, such as arrays, are not decoded.
        throw EFIBComponentError(QStringLiteral("Unsupported column type %1 of '%2'").arg(AColumn.Type).arg(AColumn.Name));
    }
}

QByteArray TFIBValues::ReadBlob(IAttachment *AAttachment, ITransaction *ATransaction, const void *ABlobId)
{
    ISC_QUAD id;
    std::memcpy(&id, ABlobId, sizeof(id));
    TFIBStatus status;
    IBlob *blob = AAttachment->openBlob(&status, ATransaction, &id, 0, nullptr);
    status.Check();
    QByteArray result;
    // This is also the most bytes asked for per getSegment call.
    char buffer[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&status, sizeof(buffer), buffer, &got);
            // RESULT_SEGMENT means the segment was larger than the buffer and only part of it
            // arrived. The rest comes on the next call, so both results append and continue.
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
                result.append(buffer, got);
                continue;
            }
            // End of the blob.
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            // Any other result is an error; Check raises and the catch releases the blob.
            status.Check();
            break;
        }
        blob->close(&status);
        status.Check();
    } catch (...) {
        blob->release();
        throw;
    }
    return result;
}

void TFIBValues::WriteBlob(IAttachment *AAttachment, ITransaction *ATransaction, const QByteArray &ABytes,
                           void *ABlobId)
{
    // createBlob fills in the new blob's id; it is copied out only after the close succeeds.
    ISC_QUAD id{};
    TFIBStatus status;
    IBlob *blob = AAttachment->createBlob(&status, ATransaction, &id, 0, nullptr);
    status.Check();
    try {
        const char *p = ABytes.constData();
        qsizetype left = ABytes.size();
        while (left > 0) {
            // Each segment is at most 32768 bytes; an empty array writes no segment and gives an
            // empty blob.
            const unsigned chunk = static_cast<unsigned>(std::min<qsizetype>(left, 32768));
            blob->putSegment(&status, chunk, p);
            status.Check();
            p += chunk;
            left -= chunk;
        }
        blob->close(&status);
        status.Check();
    } catch (...) {
        blob->release();
        throw;
    }
    // ABlobId receives sizeof(ISC_QUAD) bytes.
    std::memcpy(ABlobId, &id, sizeof(id));
}
