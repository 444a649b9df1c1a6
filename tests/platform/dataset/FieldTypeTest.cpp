/*
 * Checks that memo counts as text but blob does not, large integer counts as integer but float
 * does not, and the date-time type's display name.
 */
#include "platform/dataset/FieldType.h"

#include <gtest/gtest.h>

TEST(FieldType, KindsAndNames)
{
    EXPECT_TRUE(IsTextFieldType(TFieldType::ftMemo));
    EXPECT_FALSE(IsTextFieldType(TFieldType::ftBlob));
    EXPECT_TRUE(IsIntegerFieldType(TFieldType::ftLargeint));
    EXPECT_FALSE(IsIntegerFieldType(TFieldType::ftFloat));
    EXPECT_EQ(FieldTypeName(TFieldType::ftDateTime), QStringLiteral("DateTime"));
}
