/*
 * Tests the integer list and the integer-to-string map with GoogleTest. The list tests cover
 * order, search, removal and replacement, and check that bad indexes throw
 * EArgumentOutOfRangeException without changing the contents. The map tests cover sorted and
 * unsorted key order, deletion by key and by index, how capacity grows with the number of pairs,
 * and a random run compared against std::map.
 */
#include "foundation/collections/IntegerList.h"
#include "foundation/collections/IntegerStringMap.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

#include <functional>
#include <map>

namespace {

// --- TIntegerList ---

TEST(IntegerList, KeepsValuesInOrder)
{
    TIntegerList list;
    // Add returns the new entry's index; AddValues appends in order and does nothing for an empty
    // list.
    EXPECT_EQ(list.Add(7), 0);
    list.AddValues({3, 7, -1});
    list.AddValues({});
    EXPECT_EQ(list.ToDynArray(), QList<int>({7, 3, 7, -1}));
    // IndexOf and Remove act on the first match and give -1 for an absent value; Remove returns
    // the index it removed from.
    EXPECT_EQ(list.IndexOf(7), 0);
    EXPECT_EQ(list.IndexOf(42), -1);
    EXPECT_EQ(list.Remove(7), 0);
    EXPECT_EQ(list.Remove(42), -1);
    EXPECT_EQ(list.ToDynArray(), QList<int>({3, 7, -1}));
    // Put replaces -1 at index 2 by INT_MIN; deleting index 0 then leaves 7 and INT_MIN.
    list.Put(2, INT_MIN);
    list.Delete(0);
    EXPECT_EQ(list.ToDynArray(), QList<int>({7, INT_MIN}));
    EXPECT_EQ(list.Get(1), INT_MIN);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.ToDynArray().isEmpty());
}

TEST(IntegerList, IndexErrorsRaiseAndChangeNothing)
{
    TIntegerList list;
    list.AddValues({1, 2});
    // Each bad call must throw and leave 1, 2 in place; the name shows in SCOPED_TRACE.
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"GetPastEnd", [&] { list.Get(2); }},
        {"GetNegative", [&] { list.Get(-1); }},
        {"PutPastEnd", [&] { list.Put(2, 9); }},
        {"DeletePastEnd", [&] { list.Delete(2); }},
    };
    for (const auto &[name, act] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(act(), EArgumentOutOfRangeException);
        EXPECT_EQ(list.ToDynArray(), QList<int>({1, 2}));
    }
    TIntegerList empty;
    // On an empty list even index 0 is out of range.
    EXPECT_THROW(empty.Get(0), EArgumentOutOfRangeException);
}

// --- TIntegerStringMap ---

QList<int> Keys(const TIntegerStringMap &AMap)
{
    QList<int> keys;
    for (int i = 0; i < AMap.Count(); ++i)
        keys << AMap.GetKeyByIndex(i);
    return keys;
}

TEST(IntegerStringMap, SortedMapKeepsKeysInOrderAndReplacesValues)
{
    TIntegerStringMap map;
    map.SetSorted(true);
    map.SetValueOfKey(5, "five");
    map.SetValueOfKey(1, "one");
    map.SetValueOfKey(3, "three");
    EXPECT_EQ(Keys(map), QList<int>({1, 3, 5}));
    // Setting an existing key replaces its value in place, so the count stays 3 and index 1 still
    // holds key 3.
    map.SetValueOfKey(3, "drei");
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(map.GetValueByKey(3), "drei");
    EXPECT_EQ(map.GetValueByIndex(1), "drei");
    // A missing key gives an empty string, not an exception.
    EXPECT_EQ(map.GetValueByKey(4), QString());
    EXPECT_TRUE(map.GetValueByKey(4).isEmpty());
}

TEST(IntegerStringMap, UnsortedMapKeepsInsertionOrderUntilSorted)
{
    TIntegerStringMap map;
    for (int key : {5, -2, 9, 0})
        map.SetValueOfKey(key, QString::number(key));
    EXPECT_EQ(Keys(map), QList<int>({5, -2, 9, 0}));
    EXPECT_EQ(map.GetValueByKey(9), "9");
    // Turning sorting on sorts the pairs held; turning it off keeps that order and appends new
    // keys at the end.
    map.SetSorted(true);
    EXPECT_EQ(Keys(map), QList<int>({-2, 0, 5, 9}));
    map.SetSorted(false);
    map.SetValueOfKey(1, "1");
    EXPECT_EQ(Keys(map), QList<int>({-2, 0, 5, 9, 1}));
    EXPECT_EQ(map.GetValueByKey(1), "1");
}

TEST(IntegerStringMap, DeletesByKeyAndByIndex)
{
    TIntegerStringMap map;
    for (int key : {4, 2, 8, 6})
        map.SetValueOfKey(key, QString::number(key));
    map.DeleteByKey(2);
    // Deleting an absent key does nothing.
    map.DeleteByKey(3);
    EXPECT_EQ(Keys(map), QList<int>({4, 8, 6}));
    map.DeleteByIndex(0);
    EXPECT_EQ(Keys(map), QList<int>({8, 6}));
    EXPECT_EQ(map.GetValueByIndex(1), "6");
    EXPECT_EQ(map.GetValueByKey(4), QString());
    // Deleting keeps the capacity of 4; Clear releases it, and the map is usable afterwards.
    EXPECT_EQ(map.Capacity(), 4);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Capacity(), 0);
    map.SetValueOfKey(1, "again");
    EXPECT_EQ(map.GetValueByKey(1), "again");
}

TEST(IntegerStringMap, ByIndexOperationsCheckTheIndex)
{
    TIntegerStringMap map;
    map.SetValueOfKey(1, "one");
    // Index 3 lies within the capacity of 4 but past the one pair and still throws: indexes are
    // checked against Count, not Capacity.
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"DeleteByIndexPastEnd", [&] { map.DeleteByIndex(1); }},
        {"DeleteByIndexNegative", [&] { map.DeleteByIndex(-1); }},
        {"GetKeyByIndexPastEnd", [&] { map.GetKeyByIndex(1); }},
        {"GetValueByIndexNegative", [&] { map.GetValueByIndex(-1); }},
        {"GetValueByIndexInSpareCapacity", [&] { map.GetValueByIndex(3); }},
    };
    for (const auto &[name, act] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(act(), EArgumentOutOfRangeException);
        EXPECT_EQ(map.Count(), 1);
        EXPECT_EQ(map.GetValueByKey(1), "one");
    }
}

struct TGrowthCase
{
    const char *Name;
    int Pairs;
    int Capacity;
    friend void PrintTo(const TGrowthCase &c, std::ostream *os) { *os << c.Name; }
};

class IntegerStringMapGrowth : public testing::TestWithParam<TGrowthCase>
{
};

TEST_P(IntegerStringMapGrowth, GrowsByTheRule)
{
    const TGrowthCase &c = GetParam();
    TIntegerStringMap map;
    // By the cases, capacity grows by 4 up to 12, by 16 from 12 up to 76, then by a quarter: 13
    // pairs overflow 12 giving 28, and 77 pairs overflow 76 giving 76 + 19 = 95.
    for (int i = 0; i < c.Pairs; ++i)
        map.SetValueOfKey(i, {});
    EXPECT_EQ(map.Count(), c.Pairs);
    EXPECT_EQ(map.Capacity(), c.Capacity);
}

// 0 +4 4 +4 8 +4 12 +16 28 +16 44 +16 60 +16 76 +19 95 +23 118
INSTANTIATE_TEST_SUITE_P(Cases, IntegerStringMapGrowth,
                         testing::ValuesIn(std::vector<TGrowthCase>{
                             {"Empty", 0, 0},
                             {"One", 1, 4},
                             {"Four", 4, 4},
                             {"Five", 5, 8},
                             {"Nine", 9, 12},
                             {"Thirteen", 13, 28},
                             {"TwentyNine", 29, 44},
                             {"FortyFive", 45, 60},
                             {"SixtyOne", 61, 76},
                             {"SeventySeven", 77, 95},
                             {"NinetySix", 96, 118},
                         }),
                         [](const auto &info) { return std::string(info.param.Name); });

// Random keys, sets and deletes against std::map, sorted and not.
TEST(IntegerStringMap, AgreesWithAReferenceMap)
{
    for (bool sorted : {true, false}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        // A fixed seed makes the sequence, and so any failure, repeatable.
        QRandomGenerator random(1234);
        TIntegerStringMap map;
        map.SetSorted(sorted);
        std::map<int, QString> reference;
        for (int step = 0; step < 3000; ++step) {
            // Keys run from -200 to 199; about one step in three deletes.
            const int key = random.bounded(-200, 200);
            if (random.bounded(3) == 0) {
                map.DeleteByKey(key);
                reference.erase(key);
            } else {
                const QString value = QString::number(step);
                map.SetValueOfKey(key, value);
                reference[key] = value;
            }
        }
        ASSERT_EQ(map.Count(), int(reference.size()));
        // Checks every key from -201 to 200, so keys the run never made must read as empty too.
        for (int key = -201; key <= 200; ++key) {
            const auto it = reference.find(key);
            ASSERT_EQ(map.GetValueByKey(key), it == reference.end() ? QString() : it->second) << key;
        }
        // Only the sorted map must list its keys in std::map's ascending order.
        if (sorted) {
            int i = 0;
            for (const auto &[key, value] : reference)
                ASSERT_EQ(map.GetKeyByIndex(i++), key);
        }
    }
}

} // namespace
