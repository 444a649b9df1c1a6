/*
 * Tests that TStringsUtils keeps a plain integer in the object slot of each TStringList item. It
 * covers adding, reading, searching and overwriting integers, the full int range, errors for
 * indexes past the end, and a list that owns its objects refusing integers.
 */
#include "foundation/text/StringsUtils.h"

#include "platform/core/Exception.h"
#include "platform/core/StringList.h"

#include <gtest/gtest.h>

#include <limits>

TEST(StringsUtils, KeepsIntegersInTheObjectSlot)
{
    TStringList list;
    EXPECT_EQ(TStringsUtils::AddObject(list, QStringLiteral("a"), 7), 0);
    EXPECT_EQ(TStringsUtils::AddObject(list, QStringLiteral("b"), -5), 1);
    EXPECT_EQ(TStringsUtils::AddObject(list, QStringLiteral("c"), 7), 2);
    list.Add(QStringLiteral("plain"));

    EXPECT_EQ(TStringsUtils::GetObject(list, 0), 7);
    EXPECT_EQ(TStringsUtils::GetObject(list, 1), -5);
    EXPECT_EQ(TStringsUtils::GetObject(list, 3), 0);    // an item added without a number
    // A negative index is expected to give -1 rather than raise, unlike index 1 past the end in
    // the test below.
    EXPECT_EQ(TStringsUtils::GetObject(list, -1), -1);

    EXPECT_EQ(TStringsUtils::IndexOfObject(list, 7), 0);  // the first of two
    EXPECT_EQ(TStringsUtils::IndexOfObject(list, -5), 1);
    EXPECT_EQ(TStringsUtils::IndexOfObject(list, 42), -1);

    TStringsUtils::SetObject(list, 0, 42);
    EXPECT_EQ(TStringsUtils::GetObject(list, 0), 42);
    // Once item 0 holds 42, the first 7 left is at index 2, which shows that IndexOfObject returns
    // the first match from the start.
    EXPECT_EQ(TStringsUtils::IndexOfObject(list, 7), 2);
    EXPECT_EQ(TStringsUtils::IndexOfObject(list, 42), 0);
}

TEST(StringsUtils, FullIntegerRangeSurvivesTheSlot)
{
    TStringList list;
    // The two int limits check that no bit is lost in the slot, and -1 and 0 check values close to
    // zero.
    const int values[] = {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()};
    for (const int v : values)
        TStringsUtils::AddObject(list, QString::number(v), v);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(TStringsUtils::GetObject(list, i), values[i]);
        EXPECT_EQ(TStringsUtils::IndexOfObject(list, values[i]), i);
    }
}

TEST(StringsUtils, IndexPastTheEndRaisesTheListError)
{
    TStringList list;
    TStringsUtils::AddObject(list, QStringLiteral("a"), 1);
    EXPECT_THROW(TStringsUtils::GetObject(list, 1), EListError);
    EXPECT_THROW(TStringsUtils::SetObject(list, 1, 3), EListError);
}

TEST(StringsUtils, AListThatOwnsItsObjectsRefusesIntegers)
{
    // With true the list owns its objects, so both AddObject and SetObject are expected to raise
    // and leave the count and the stored null untouched.
    TStringList list(true);
    list.Add(QStringLiteral("a"));
    EXPECT_THROW(TStringsUtils::AddObject(list, QStringLiteral("b"), 7), EListError);
    EXPECT_THROW(TStringsUtils::SetObject(list, 0, 7), EListError);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetObject(0), nullptr);
    list.Clear();  // nothing but real objects to free
}
