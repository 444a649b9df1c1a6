/*
 * Lays out packed rows from a list of field types, packs Variant values into that byte form and
 * reads single fields back. The constructor gives each fixed-size column a byte offset in the
 * fixed area and each text or blob column an index among the variable columns. Pack and every
 * reader compute positions from these numbers and from the row's own width flag. Pack first
 * encodes the variable data into thread-local scratch buffers to learn the row's size, then
 * allocates once, from malloc or a TRowBlocks, and writes the header, the fixed slots, the end
 * offsets and the data.
 */
#include "platform/dataset/RowLayout.h"

#include "platform/dataset/RowBlocks.h"

#include <QtCore/QStringEncoder>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// memcpy is used because slots follow a 1-byte flag and the null bits without padding, so they are
// unaligned.
template <typename T>
T ReadAt(const unsigned char *APos)
{
    T value;
    std::memcpy(&value, APos, sizeof(T));
    return value;
}

template <typename T>
void WriteAt(unsigned char *APos, T AValue)
{
    std::memcpy(APos, &AValue, sizeof(T));
}

// Stored values are NULL as an invalid Variant only (see TFieldValue).
bool IsNullInput(const Variant &AValue)
{
    // A valid Variant holding an empty QString is stored as a value, not as NULL.
    return !AValue.isValid();
}

} // namespace

TRowLayout::TRowLayout(const QList<TFieldType> &ATypes)
{
    FColumns.reserve(ATypes.size());
    for (TFieldType type : ATypes) {
        TColumn column{type, TSlot::Var, 0};
        int size = 0;
        switch (type) {
        case TFieldType::ftBoolean:
            column.Slot = TSlot::Bool;
            size = 1;
            break;
        case TFieldType::ftSmallint:
            column.Slot = TSlot::Int16;
            size = 2;
            break;
        case TFieldType::ftInteger:
            column.Slot = TSlot::Int32;
            size = 4;
            break;
        case TFieldType::ftLargeint:
            column.Slot = TSlot::Int64;
            size = 8;
            break;
        case TFieldType::ftFloat:
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime:
            column.Slot = TSlot::Double;
            size = 8;
            break;
        default:
            column.Slot = TSlot::Var;
            break;
        }
        // Fixed slots are packed back to back in field order. For Boolean, Integer, a text type,
        // Float and Blob: the Boolean is at offset 0, the Integer at 1, the text at variable index
        // 0, the Float at 5 and the Blob at variable index 1, giving FFixedSize 13 and FVarCount
        // 2.
        if (column.Slot == TSlot::Var) {
            column.Offset = FVarCount++;
        } else {
            column.Offset = FFixedSize;
            FFixedSize += size;
        }
        FColumns.push_back(column);
    }
    // Rounds up to whole bytes: 5 fields need 1 byte, 9 fields need 2.
    FNullBytes = (static_cast<int>(FColumns.size()) + 7) / 8;
}

int TRowLayout::VarBase(const unsigned char *ARow) const
{
    // The flag byte, the null bits, the fixed area and an offset table whose entry width comes
    // from this row's flag. In the example above, a narrow row gives 1 + 1 + 13 + 2 * 2 = 19.
    return 1 + FNullBytes + FFixedSize + FVarCount * (Wide(ARow) ? 4 : 2);
}

// Offsets are cumulative ends, counted from the start of the variable area.
std::size_t TRowLayout::VarEnd(const unsigned char *ARow, int AVarIndex) const
{
    const unsigned char *pos = ARow + 1 + FNullBytes + FFixedSize;
    if (Wide(ARow))
        return ReadAt<quint32>(pos + 4 * AVarIndex);
    return ReadAt<quint16>(pos + 2 * AVarIndex);
}

unsigned char *TRowLayout::Pack(const Variant *AValues, TRowBlocks *ABlocks) const
{
    // Texts and blobs go to a scratch area first, so that the block is
    // allocated once at its final size.
    thread_local std::vector<char> scratch;
    thread_local std::vector<quint32> ends;
    scratch.clear();
    ends.clear();
    // A stateless encoder encodes each text on its own, with no carry-over between fields.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const int count = FieldCount();
    for (int i = 0; i < count; ++i) {
        if (FColumns[i].Slot != TSlot::Var)
            continue;
        const Variant &value = AValues[i];
        // A NULL variable field adds no bytes but still records an end, so its span is empty; its
        // null bit tells it apart from an empty text.
        if (!IsNullInput(value)) {
            if (value.typeId() == QMetaType::QString) {
                const QString &text = *static_cast<const QString *>(value.constData());
                const std::size_t start = scratch.size();
                // requiredSpace is an upper bound, and the buffer is shrunk back to the bytes
                // actually written.
                scratch.resize(start + encoder.requiredSpace(text.size()));
                char *end = encoder.appendToBuffer(scratch.data() + start, text);
                scratch.resize(end - scratch.data());
            } else if (value.typeId() == QMetaType::QByteArray) {
                const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
                scratch.insert(scratch.end(), bytes.constBegin(), bytes.constEnd());
            } else {
                // Any other type is stored as the UTF-8 of its string form, and Value returns it
                // as text.
                const QByteArray bytes = value.toString().toUtf8();
                scratch.insert(scratch.end(), bytes.constBegin(), bytes.constEnd());
            }
        }
        // The ends are cumulative. "ab", NULL and "xyz" give 2, 2 and 5.
        ends.push_back(static_cast<quint32>(scratch.size()));
    }

    // Each row picks its own width. Up to 65535 variable bytes fit 16-bit offsets; 65536 or more
    // switch all of this row's offsets to 32 bits.
    const bool wide = scratch.size() > 0xFFFF;
    const std::size_t head = 1 + FNullBytes + FFixedSize + FVarCount * (wide ? 4 : 2);
    unsigned char *row;
    if (ABlocks) {
        row = ABlocks->Allocate(head + scratch.size());
    } else {
        row = static_cast<unsigned char *>(std::malloc(head + scratch.size()));
        if (!row)
            throw std::bad_alloc();
    }
    // Only the flag byte, the null bits and the fixed area are cleared; the offsets and the data
    // are fully written below. The fixed slot of a NULL field stays zero.
    std::memset(row, 0, 1 + FNullBytes + FFixedSize);
    row[0] = (wide ? 1 : 0) | (ABlocks ? 2 : 0);
    unsigned char *fixed = row + 1 + FNullBytes;
    for (int i = 0; i < count; ++i) {
        const TColumn &column = FColumns[i];
        const Variant &value = AValues[i];
        if (IsNullInput(value)) {
            // Field i uses bit i % 8 of byte 1 + i / 8; field 10 is bit 2 of byte 2.
            row[1 + (i >> 3)] |= static_cast<unsigned char>(1 << (i & 7));
            continue;
        }
        unsigned char *slot = fixed + column.Offset;
        switch (column.Slot) {
        case TSlot::Bool:
            *slot = value.toBool() ? 1 : 0;
            break;
        case TSlot::Int16:
            // static_cast keeps only the low 16 bits of the int.
            WriteAt<qint16>(slot, static_cast<qint16>(value.toInt()));
            break;
        case TSlot::Int32:
            WriteAt<qint32>(slot, value.toInt());
            break;
        case TSlot::Int64:
            WriteAt<qint64>(slot, value.toLongLong());
            break;
        case TSlot::Double:
            WriteAt<double>(slot, value.toDouble());
            break;
        case TSlot::Var:
            break;
        }
    }
    unsigned char *offsets = fixed + FFixedSize;
    for (int k = 0; k < FVarCount; ++k) {
        if (wide)
            WriteAt<quint32>(offsets + 4 * k, ends[k]);
        else
            WriteAt<quint16>(offsets + 2 * k, static_cast<quint16>(ends[k]));
    }
    // memcpy is skipped when there is no variable data, since scratch.data() may then be null.
    if (!scratch.empty())
        std::memcpy(row + head, scratch.data(), scratch.size());
    return row;
}

void TRowLayout::Free(unsigned char *ARow)
{
    std::free(ARow);
}

std::size_t TRowLayout::RowSize(const unsigned char *ARow) const
{
    // The last end offset equals the total number of variable bytes: 19 + 5 = 24 in the examples
    // above.
    return VarBase(ARow) + (FVarCount > 0 ? VarEnd(ARow, FVarCount - 1) : 0);
}

Variant TRowLayout::Value(const unsigned char *ARow, int AIndex) const
{
    if (IsNull(ARow, AIndex))
        return Variant();
    const TColumn &column = FColumns[AIndex];
    const unsigned char *slot = ARow + 1 + FNullBytes + column.Offset;
    switch (column.Slot) {
    case TSlot::Bool:
        return Variant(*slot != 0);
    case TSlot::Int16:
        // Smallint values come back widened to int.
        return Variant(static_cast<int>(ReadAt<qint16>(slot)));
    case TSlot::Int32:
        return Variant(ReadAt<qint32>(slot));
    case TSlot::Int64:
        return Variant(ReadAt<qint64>(slot));
    case TSlot::Double:
        return Variant(ReadAt<double>(slot));
    case TSlot::Var:
        break;
    }
    const QByteArrayView bytes = Bytes(ARow, AIndex);
    // Blobs come back as bytes; every other variable column is decoded from UTF-8 into a QString.
    if (column.Type == TFieldType::ftBlob)
        return Variant(bytes.toByteArray());
    return Variant(QString::fromUtf8(bytes));
}

qint64 TRowLayout::IntValue(const unsigned char *ARow, int AIndex) const
{
    if (IsNull(ARow, AIndex))
        return 0;
    const TColumn &column = FColumns[AIndex];
    const unsigned char *slot = ARow + 1 + FNullBytes + column.Offset;
    switch (column.Slot) {
    case TSlot::Bool:
        return *slot != 0;
    case TSlot::Int16:
        return ReadAt<qint16>(slot);
    case TSlot::Int32:
        return ReadAt<qint32>(slot);
    case TSlot::Int64:
        return ReadAt<qint64>(slot);
    case TSlot::Double:
        // A Double slot is truncated toward zero; a variable column gives 0.
        return static_cast<qint64>(ReadAt<double>(slot));
    case TSlot::Var:
        break;
    }
    return 0;
}

double TRowLayout::FloatValue(const unsigned char *ARow, int AIndex) const
{
    if (IsNull(ARow, AIndex))
        return 0;
    const TColumn &column = FColumns[AIndex];
    if (column.Slot == TSlot::Double)
        return ReadAt<double>(ARow + 1 + FNullBytes + column.Offset);
    // Non-Double slots go through IntValue, so a variable column gives 0.0.
    return static_cast<double>(IntValue(ARow, AIndex));
}

QByteArrayView TRowLayout::Bytes(const unsigned char *ARow, int AIndex) const
{
    const TColumn &column = FColumns[AIndex];
    if (column.Slot != TSlot::Var)
        return QByteArrayView();
    // A field's bytes start at the previous variable field's end, or at 0 for the first. The view
    // points into the row and is valid only as long as the row is. A NULL field gives an empty
    // view, and so does a fixed-size column.
    const std::size_t start = column.Offset == 0 ? 0 : VarEnd(ARow, column.Offset - 1);
    const std::size_t end = VarEnd(ARow, column.Offset);
    return QByteArrayView(reinterpret_cast<const char *>(ARow + VarBase(ARow) + start),
                          static_cast<qsizetype>(end - start));
}
