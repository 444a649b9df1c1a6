#pragma once

#include "platform/core/Variant.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QList>

#include <cstddef>
#include <vector>

class TRowBlocks;

// The packed form of a stored row: one allocation per row, or a piece of a
// larger block (see TRowBlocks).
//
//   byte 0            flags: bit 0 set = 32-bit text offsets, else 16-bit;
//                     bit 1 set = the row lives in a TRowBlocks block
//   null bits         one bit per field, (FieldCount + 7) / 8 bytes
//   fixed slots       per non-text field: 1 byte (Boolean), 2 (Smallint),
//                     4 (Integer) or 8 (Largeint, Float, dates and times)
//   text offsets      per text or blob field: the end of its bytes in the
//                     variable area (16-bit while that area is under 64 KiB)
//   variable area     the text fields as UTF-8 and the blob bytes, in field order
//
// An empty text costs its offset only; a field is read in O(1). Values go in
// and out in their stored form (see TFieldValue).
class TRowLayout
{
public:
    TRowLayout() = default;
    explicit TRowLayout(const QList<TFieldType> &ATypes);

    int FieldCount() const { return static_cast<int>(FColumns.size()); }
    TFieldType FieldType(int AIndex) const { return FColumns[AIndex].Type; }

    // A new row block from FieldCount stored values (NULL = an invalid
    // Variant); a text field also takes a QByteArray of UTF-8. Release it with
    // Free, or, when taken from ABlocks, with ABlocks->Release (see InBlock).
    unsigned char *Pack(const Variant *AValues, TRowBlocks *ABlocks = nullptr) const;
    static void Free(unsigned char *ARow);
    static bool InBlock(const unsigned char *ARow) { return ARow[0] & 2; }
    // Bytes of the block.
    std::size_t RowSize(const unsigned char *ARow) const;

    bool IsNull(const unsigned char *ARow, int AIndex) const
    {
        return (ARow[1 + (AIndex >> 3)] >> (AIndex & 7)) & 1;
    }
    // The stored form of a value, a null Variant for NULL.
    Variant Value(const unsigned char *ARow, int AIndex) const;
    // Integer and Boolean fields (0 for NULL).
    qint64 IntValue(const unsigned char *ARow, int AIndex) const;
    // Float, date and time fields (0 for NULL).
    double FloatValue(const unsigned char *ARow, int AIndex) const;
    // Text fields (UTF-8) and blobs; empty for NULL.
    QByteArrayView Bytes(const unsigned char *ARow, int AIndex) const;

private:
    enum class TSlot : unsigned char { Bool, Int16, Int32, Int64, Double, Var };
    struct TColumn
    {
        TFieldType Type;
        TSlot Slot;
        int Offset;     // fixed slots: from the start of the fixed area; text: index among text fields
    };
    int VarBase(const unsigned char *ARow) const;
    bool Wide(const unsigned char *ARow) const { return ARow[0] & 1; }
    std::size_t VarEnd(const unsigned char *ARow, int AVarIndex) const;

    std::vector<TColumn> FColumns;
    int FNullBytes = 0;
    int FFixedSize = 0;
    int FVarCount = 0;
};
