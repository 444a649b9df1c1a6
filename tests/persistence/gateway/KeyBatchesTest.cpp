/*
 * Checks TKeyBatches::Split, which cuts a key list into consecutive pieces in their original
 * order, of at most a given limit (MaxInListCount by default), and Join, which writes keys as
 * comma-separated text.
 */
#include "persistence/gateway/KeyBatches.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Keys 1..ACount in ascending order.
QList<int> Keys(int ACount)
{
    QList<int> keys(ACount);
    std::iota(keys.begin(), keys.end(), 1);
    return keys;
}

TEST(KeyBatchesTest, SplitsIntoPiecesOfAtMostTheLimitInOrder)
{
    EXPECT_TRUE(TKeyBatches::Split({}).isEmpty());
    EXPECT_EQ(TKeyBatches::Split({5, 3, 9, 1, 7}, 2), (QList<QList<int>>{{5, 3}, {9, 1}, {7}}));
    EXPECT_EQ(TKeyBatches::Split({5, 3}, 2), (QList<QList<int>>{{5, 3}}));

    // Keys 1–3000 fill two full pieces, and the second one starts at 1501, so MaxInListCount is
    // 1500.
    const QList<QList<int>> exact = TKeyBatches::Split(Keys(3000));
    ASSERT_EQ(exact.size(), 2);
    EXPECT_EQ(exact[0].size(), TKeyBatches::MaxInListCount);
    EXPECT_EQ(exact[1].front(), 1501);

    // One key more than two full pieces makes a third piece holding only key 3001.
    const QList<QList<int>> over = TKeyBatches::Split(Keys(3001));
    ASSERT_EQ(over.size(), 3);
    EXPECT_EQ(over[2], QList<int>({3001}));
}

TEST(KeyBatchesTest, ALimitBelowOneRaises)
{
    // A limit of zero or below is rejected rather than looping or dividing by it.
    EXPECT_THROW(TKeyBatches::Split({1}, 0), EArgumentOutOfRangeException);
    EXPECT_THROW(TKeyBatches::Split({1}, -5), EArgumentOutOfRangeException);
}

TEST(KeyBatchesTest, JoinsWithCommas)
{
    // An empty list joins to a null QString.
    EXPECT_EQ(TKeyBatches::Join({}), QString());
    EXPECT_EQ(TKeyBatches::Join({42}), QLatin1String("42"));
    EXPECT_EQ(TKeyBatches::Join({1, -2, 3}), QLatin1String("1,-2,3"));
}

} // namespace
