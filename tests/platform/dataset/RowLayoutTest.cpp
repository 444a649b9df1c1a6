/*
 * Checks that TRowLayout packs one Variant per field type into a single heap row and reads each
 * value back, keeping null apart from empty text. Each row comes from Pack and goes to
 * TRowLayout::Free through TRowPtr, so a test frees what it packs even when an assertion ends it
 * early. The size checks pin the format: text-like fields stay out of the fixed slots and are
 * reached through offsets that widen once the text area grows large.
 */
#include "platform/dataset/RowLayout.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TRowDeleter
{
    void operator()(unsigned char *ARow) const { TRowLayout::Free(ARow); }
};
using TRowPtr = std::unique_ptr<unsigned char, TRowDeleter>;

// Ten fields, four of them text-like (both ftString, ftMemo, ftBlob), so ten null bits need two
// bytes and the text area four offsets; the six fixed types take 2+4+8+1+8+8 = 31 bytes.
const QList<TFieldType> kTypes = {TFieldType::ftString, TFieldType::ftSmallint, TFieldType::ftInteger,
                                  TFieldType::ftLargeint, TFieldType::ftBoolean, TFieldType::ftFloat,
                                  TFieldType::ftDateTime, TFieldType::ftMemo, TFieldType::ftBlob,
                                  TFieldType::ftString};

} // namespace

TEST(RowLayout, PacksAndReadsEveryType)
{
    const TRowLayout layout(kTypes);
    const QList<Variant> values = {QStringLiteral("Gr\u00fc\u00df"), -12, 123456789, qint64(-9000000000000LL),
                                   true, 2.5, 45356.25, QStringLiteral("memo"),
                                   QByteArray("\x00\xff", 2), QString()};
    TRowPtr row(layout.Pack(values.constData()));
    for (int i = 0; i < values.size(); ++i) {
        EXPECT_FALSE(layout.IsNull(row.get(), i)) << i;
        EXPECT_EQ(layout.Value(row.get(), i), values[i]) << i;
    }
    EXPECT_EQ(layout.IntValue(row.get(), 3), -9000000000000LL);
    EXPECT_EQ(layout.FloatValue(row.get(), 6), 45356.25);
    // Bytes gives the stored text itself, which for a string field is its UTF-8 encoding.
    EXPECT_EQ(layout.Bytes(row.get(), 0), QStringLiteral("Gr\u00fc\u00df").toUtf8());
}

TEST(RowLayout, NullDiffersFromEmptyAndCostsNoText)
{
    const TRowLayout layout(kTypes);
    const QList<Variant> nulls(kTypes.size());
    TRowPtr row(layout.Pack(nulls.constData()));
    for (int i = 0; i < kTypes.size(); ++i) {
        EXPECT_TRUE(layout.IsNull(row.get(), i)) << i;
        EXPECT_FALSE(layout.Value(row.get(), i).isValid()) << i;
    }
    QList<Variant> empties = nulls;
    // A null QString inside a Variant is still a valid Variant, so these two fields count as
    // present but empty, unlike the invalid Variants around them.
    empties[0] = QString();
    empties[9] = QString();
    TRowPtr empty(layout.Pack(empties.constData()));
    EXPECT_FALSE(layout.IsNull(empty.get(), 0));
    EXPECT_EQ(layout.Value(empty.get(), 0), Variant(QString()));
    EXPECT_TRUE(layout.IsNull(empty.get(), 1));
    // flags, 2 null bytes, 31 bytes of fixed slots, 4 text offsets of 2 bytes.
    EXPECT_EQ(layout.RowSize(row.get()), 1u + 2 + 31 + 8);
    // Empty text stores no bytes, so the row is no larger than the all-null one.
    EXPECT_EQ(layout.RowSize(empty.get()), layout.RowSize(row.get()));
}

TEST(RowLayout, LargeTextAreaSwitchesToWideOffsets)
{
    const TRowLayout layout(kTypes);
    QList<Variant> values(kTypes.size());
    const QByteArray blob(100000, 'b');
    values[0] = QStringLiteral("before");
    values[8] = blob;
    values[9] = QStringLiteral("after");
    TRowPtr row(layout.Pack(values.constData()));
    EXPECT_EQ(layout.Value(row.get(), 0), Variant(QStringLiteral("before")));
    EXPECT_EQ(layout.Value(row.get(), 8), Variant(blob));
    EXPECT_EQ(layout.Value(row.get(), 9), Variant(QStringLiteral("after")));
    // The text area now holds 100011 bytes, so all four offsets widen to four bytes (16), followed
    // by 6 bytes of before, the blob, and 5 of after.
    EXPECT_EQ(layout.RowSize(row.get()), 1u + 2 + 31 + 16 + 6 + 100000 + 5);
}

TEST(RowLayout, TextFieldTakesUtf8Bytes)
{
    const TRowLayout layout({TFieldType::ftString});
    // A QByteArray given to a string field is taken as UTF-8 and reads back as the decoded
    // QString.
    const QList<Variant> values = {QStringLiteral("\u00e9t\u00e9").toUtf8()};
    TRowPtr row(layout.Pack(values.constData()));
    EXPECT_EQ(layout.Value(row.get(), 0), Variant(QStringLiteral("\u00e9t\u00e9")));
}
