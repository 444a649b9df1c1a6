/*
 * Tests TFieldDefs name handling. IndexOf and Find match names without regard to case, including
 * non-ASCII letters, across a 300-column table. Add refuses duplicates in any case, blank names
 * and ftUnknown, and leaves the count unchanged. Copies keep their own lookup, and Clear empties
 * it.
 */
#include "platform/dataset/DatabaseError.h"
#include "platform/dataset/FieldDefs.h"

#include <gtest/gtest.h>

namespace {

// The generated names are C_Field0 through C_Field(ACount-1), so index i holds C_Field<i>.
TFieldDefs ManyDefs(int ACount)
{
    TFieldDefs defs;
    for (int i = 0; i < ACount; ++i)
        defs.Add(QStringLiteral("C_Field%1").arg(i), TFieldType::ftInteger);
    return defs;
}

} // namespace

TEST(FieldDefs, FindsEveryNameWithoutRegardToCaseInAWideTable)
{
    TFieldDefs defs = ManyDefs(300);
    defs.Add(QStringLiteral("Größe"), TFieldType::ftString, 20);
    defs.Add(QStringLiteral("Имя"), TFieldType::ftString, 20);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(defs.IndexOf(QStringLiteral("c_field%1").arg(i)), i);
        ASSERT_EQ(defs.IndexOf(QStringLiteral("C_FIELD%1").arg(i)), i);
    }
    EXPECT_EQ(defs.IndexOf(QStringLiteral("GRÖßE")), 300);
    EXPECT_EQ(defs.IndexOf(QStringLiteral("имя")), 301);
    // C_Field300 would be the 301st generated name, and only 300 were made.
    EXPECT_EQ(defs.IndexOf(QStringLiteral("C_Field300")), -1);
    EXPECT_EQ(defs.IndexOf(QString()), -1);
    EXPECT_EQ(defs.Find(QStringLiteral("c_field7")).Name(), QStringLiteral("C_Field7"));
    EXPECT_THROW(defs.Find(QStringLiteral("C_None")), EDatabaseError);
}

TEST(FieldDefs, RefusesDuplicatesInAnyCaseEmptyNamesAndUnknownTypes)
{
    TFieldDefs defs = ManyDefs(40);
    EXPECT_THROW(defs.Add(QStringLiteral("c_FIELD39"), TFieldType::ftString), EDatabaseError);
    // A name of only spaces is refused like an empty one.
    EXPECT_THROW(defs.Add(QStringLiteral("  "), TFieldType::ftString), EDatabaseError);
    EXPECT_THROW(defs.Add(QStringLiteral("C_X"), TFieldType::ftUnknown), EDatabaseError);
    // Each refused Add leaves the count at 40.
    EXPECT_EQ(defs.Count(), 40);
}

TEST(FieldDefs, CopiesAndClearsKeepTheLookUpRight)
{
    TFieldDefs defs = ManyDefs(50);
    TFieldDefs copy = defs;
    EXPECT_EQ(copy, defs);
    copy.Add(QStringLiteral("C_Extra"), TFieldType::ftString, 5);
    EXPECT_EQ(copy.IndexOf(QStringLiteral("c_extra")), 50);
    // Adding to the copy leaves the original's lookup untouched.
    EXPECT_EQ(defs.IndexOf(QStringLiteral("c_extra")), -1);
    EXPECT_FALSE(copy == defs);
    copy.Clear();
    // After Clear the old names are gone, and a name added again gets index 0.
    EXPECT_EQ(copy.IndexOf(QStringLiteral("C_Field1")), -1);
    copy.Add(QStringLiteral("C_Field1"), TFieldType::ftInteger);
    EXPECT_EQ(copy.IndexOf(QStringLiteral("C_FIELD1")), 0);
}
