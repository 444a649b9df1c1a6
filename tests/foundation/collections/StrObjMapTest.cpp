/*
 * Tests TkwHashStrObjMap through IkwStrObjMap. Create takes whether the map owns its objects and
 * then whether keys are case sensitive. Iteration follows insertion order, and replacing an object
 * under a key keeps that key's place. An owning map frees replaced and removed objects, and frees
 * an object shared by several keys only with its last entry. The iterator reads the live map by
 * position and keeps a map created by Create alive after the caller's pointer is reset. Walk
 * renders the iteration as key=name lines, so order and contents are checked together.
 */
#include "foundation/collections/KwHashStrObjMap.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace StrObjMapTests {

namespace {

class TCountedItem : public TObject
{
public:
    explicit TCountedItem(int *AFreed) : FFreed(AFreed) {}
    ~TCountedItem() override { ++*FFreed; }

private:
    int *FFreed;
};

// Keys and objects in iteration order, objects named through ANames.
QStringList Walk(IkwStrObjMap &AMap, const QHash<TObject *, QString> &ANames = {})
{
    // Objects missing from ANames show as "?"; a null object shows as "nil".
    QStringList out;
    auto it = AMap.GetIterator();
    for (it->First(); !it->IsDone(); it->Next())
        out << it->CurrentKey() + "=" + ANames.value(it->CurrentObject(), it->CurrentObject() ? "?" : "nil");
    return out;
}

TEST(KwHashStrObjMap, PutOfTheSameObjectUnderItsKeyChangesNothing)
{
    int freed = 0;
    // Owning and case-insensitive. Putting the same object again, even under another spelling,
    // keeps one entry and frees nothing.
    auto map = TkwHashStrObjMap::Create(true, false);
    auto *a = new TCountedItem(&freed);
    map->Put("Contact", a);
    map->Put("Contact", a);
    map->SetObject("CONTACT", a);
    EXPECT_EQ(map->Count(), 1);
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(map->Get("contact"), a);
}

TEST(KwHashStrObjMap, PutOfAnotherObjectFreesTheOldOneAndKeepsThePosition)
{
    int freed = 0;
    // Replacing a with c under "a" frees a but keeps "a" first. Resetting the map then frees b and
    // c, for 3 frees in all.
    auto map = TkwHashStrObjMap::Create(true, true);
    auto *a = new TCountedItem(&freed), *b = new TCountedItem(&freed), *c = new TCountedItem(&freed);
    map->Put("a", a);
    map->Put("b", b);
    map->Put("a", c);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Walk(*map, {{b, "b"}, {c, "c"}}), QStringList({"a=c", "b=b"}));
    map.reset();
    EXPECT_EQ(freed, 3);
}

TEST(KwHashStrObjMap, NonOwningMapNeverFrees)
{
    int freed = 0;
    // The objects live on the stack, so any free by the map would be detected here.
    TCountedItem a(&freed), b(&freed);
    {
        auto map = TkwHashStrObjMap::Create(false, true);
        map->Put("a", &a);
        map->Put("a", &b);
        map->Put("b", &a);
        map->Remove("a");
        map->RemoveObject(&a);
        map->Put("c", &b);
        map->Clear();
        map->Put("d", &a);
    }
    EXPECT_EQ(freed, 0);
}

struct TKeyCase
{
    const char *Name;
    bool CaseSensitive;
    QString Stored, Looked;
    bool Found;
    friend void PrintTo(const TKeyCase &c, std::ostream *os) { *os << c.Name; }
};

class KwHashStrObjMapKeys : public testing::TestWithParam<TKeyCase>
{
};

TEST_P(KwHashStrObjMapKeys, FindsKeysByTheMapsCaseRule)
{
    const TKeyCase &c = GetParam();
    TObject object;
    auto map = TkwHashStrObjMap::Create(false, c.CaseSensitive);
    map->Put(c.Stored, &object);
    EXPECT_EQ(map->ContainsKey(c.Looked), c.Found);
    EXPECT_EQ(map->Get(c.Looked), c.Found ? &object : nullptr);
    // Removal follows the same case rule as lookup: it removes the entry only when Looked finds
    // it.
    map->Remove(c.Looked);
    EXPECT_EQ(map->Count(), c.Found ? 0 : 1);
}

// Case folding also covers accented and Cyrillic letters, and the empty string is stored and found
// like any other key.
INSTANTIATE_TEST_SUITE_P(Cases, KwHashStrObjMapKeys,
                         testing::ValuesIn(std::vector<TKeyCase>{
                             {"InsensitiveUpper", false, "Contact", "CONTACT", true},
                             {"InsensitiveLower", false, "Contact", "contact", true},
                             {"InsensitiveAccented", false, QString::fromUtf8("Éclair"), QString::fromUtf8("éCLAIR"), true},
                             {"InsensitiveCyrillic", false, QString::fromUtf8("Контакт"), QString::fromUtf8("кОНТАКТ"), true},
                             {"InsensitiveOtherKey", false, "Contact", "Contacts", false},
                             {"SensitiveUpper", true, "Contact", "CONTACT", false},
                             {"SensitiveSame", true, "Contact", "Contact", true},
                             {"EmptyKey", true, "", "", true},
                         }),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(KwHashStrObjMap, KeepsTheSpellingFirstPut)
{
    TObject a, b;
    auto map = TkwHashStrObjMap::Create(false, false);
    map->Put("Contact", &a);
    // Replaces the object under the existing entry but keeps the spelling that was put first.
    map->Put("CONTACT", &b);
    EXPECT_EQ(map->Count(), 1);
    EXPECT_EQ(Walk(*map, {{&b, "b"}}), QStringList({"Contact=b"}));
}

TEST(KwHashStrObjMap, RemoveObjectTakesOnlyTheFirstEntry)
{
    TObject a, b;
    auto map = TkwHashStrObjMap::Create(false, true);
    map->Put("x", &b);
    map->Put("y", &a);
    map->Put("z", &a);
    // Removes only y, the first entry in insertion order that holds a, and leaves z.
    map->RemoveObject(&a);
    EXPECT_EQ(Walk(*map, {{&a, "a"}, {&b, "b"}}), QStringList({"x=b", "z=a"}));
    EXPECT_TRUE(map->ContainsObject(&a));
    map->RemoveObject(&a);
    EXPECT_FALSE(map->ContainsObject(&a));
    // With no entry left holding a, a further RemoveObject does nothing, and x=b remains.
    map->RemoveObject(&a);
    EXPECT_EQ(map->Count(), 1);
}

// An owning map frees an object stored under several keys once, with its last entry.
TEST(KwHashStrObjMap, OwningMapFreesASharedObjectWithItsLastEntry)
{
    struct TStep
    {
        const char *Name;
        std::function<void(IkwStrObjMap &, TObject *AOther)> Act;  // the map holds x=a, y=a
        int FreedAfterAct;
    };
    const TStep steps[] = {
        {"RemoveObjectOnce", [](IkwStrObjMap &m, TObject *) { m.RemoveObject(m.Get("x")); }, 0},
        {"RemoveObjectTwice", [](IkwStrObjMap &m, TObject *) { TObject *a = m.Get("x"); m.RemoveObject(a); m.RemoveObject(a); }, 1},
        {"RemoveOneKey", [](IkwStrObjMap &m, TObject *) { m.Remove("y"); }, 0},
        {"RemoveBothKeys", [](IkwStrObjMap &m, TObject *) { m.Remove("y"); m.Remove("x"); }, 1},
        {"PutOverOne", [](IkwStrObjMap &m, TObject *o) { m.Put("x", o); }, 0},
        {"PutOverBoth", [](IkwStrObjMap &m, TObject *o) { m.Put("x", o); m.Put("y", nullptr); }, 1},
        {"Clear", [](IkwStrObjMap &m, TObject *) { m.Clear(); }, 1},
        {"DestroyMap", [](IkwStrObjMap &, TObject *) {}, 0},
    };
    // Traces: in RemoveObjectTwice, the second call removes the last entry holding a and frees it.
    // In PutOverBoth, x takes other and y takes nullptr, which frees a. In DestroyMap, a is freed
    // only when the map goes out of scope.
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        int freedA = 0, freedOther = 0;
        auto *a = new TCountedItem(&freedA);
        auto *other = new TCountedItem(&freedOther);
        {
            auto map = TkwHashStrObjMap::Create(true, true);
            map->Put("x", a);
            map->Put("y", a);
            step.Act(*map, other);
            EXPECT_EQ(freedA, step.FreedAfterAct);
            // The test deletes other only when the map does not hold it, so other is freed exactly
            // once in every step.
            if (!map->ContainsObject(other))
                delete other;
        }
        EXPECT_EQ(freedA, 1);
        EXPECT_EQ(freedOther, 1);
    }
}

TEST(KwHashStrObjMap, RemovalKeepsLookupAndOrderOfTheRest)
{
    int freed = 0;
    auto map = TkwHashStrObjMap::Create(true, false);
    std::vector<TObject *> objects;
    QHash<TObject *, QString> names;
    for (int i = 0; i < 6; ++i) {
        objects.push_back(new TCountedItem(&freed));
        names.insert(objects.back(), QString::number(i));
        // Owning and case-insensitive, so the lower-case "k1" below removes "K1".
        map->Put("K" + QString::number(i), objects.back());
    }
    map->Remove("k1");
    map->RemoveObject(objects[3]);
    map->Remove("missing");
    // The two frees are objects 1 and 3; removing a missing key frees nothing.
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(Walk(*map, names), QStringList({"K0=0", "K2=2", "K4=4", "K5=5"}));
    for (int i : {0, 2, 4, 5})
        EXPECT_EQ(map->Get("k" + QString::number(i)), objects[i]);
    EXPECT_EQ(map->Get("K1"), nullptr);
    // A null object is a valid value: its key is found, ContainsObject(nullptr) is true, and the
    // entry is iterated last.
    map->Put("K1", nullptr);
    EXPECT_TRUE(map->ContainsKey("K1"));
    EXPECT_TRUE(map->ContainsObject(nullptr));
    EXPECT_EQ(Walk(*map, names).last(), "K1=nil");
    // Frees the four objects still held, bringing the total to 6.
    map->Clear();
    EXPECT_EQ(freed, 6);
    EXPECT_EQ(map->Count(), 0);
    EXPECT_FALSE(map->ContainsKey("K0"));
    EXPECT_FALSE(map->ContainsObject(objects[0]));
}

TEST(KwHashStrObjMap, IteratorOverAnEmptyMapIsDoneAtOnce)
{
    auto map = TkwHashStrObjMap::Create(true, true);
    auto it = map->GetIterator();
    EXPECT_TRUE(it->IsDone());
    // On an empty map the iterator is done at once, and reading its current key or object raises.
    EXPECT_THROW(it->CurrentKey(), EArgumentOutOfRangeException);
    EXPECT_THROW(it->CurrentObject(), EArgumentOutOfRangeException);
}

TEST(KwHashStrObjMap, IteratorReadsTheLiveMapAndKeepsItAlive)
{
    int freed = 0;
    auto map = TkwHashStrObjMap::Create(true, true);
    map->Put("a", new TCountedItem(&freed));
    map->Put("b", new TCountedItem(&freed));
    map->Put("c", new TCountedItem(&freed));
    auto it = map->GetIterator();
    EXPECT_EQ(it->CurrentKey(), "a");
    map->Remove("a");  // positions shift: the iterator now stands on "b"
    EXPECT_EQ(it->CurrentKey(), "b");
    // Two steps from "b" pass "c" and reach the end.
    it->Next();
    it->Next();
    EXPECT_TRUE(it->IsDone());
    // Rewinds to position 0, which is "b" once "a" is gone.
    it->First();
    map.reset();
    EXPECT_EQ(freed, 1);  // the iterator still holds the map
    EXPECT_EQ(it->CurrentKey(), "b");
    it.reset();
    // Releasing the iterator destroys the map, which frees b and c.
    EXPECT_EQ(freed, 3);
}

TEST(KwHashStrObjMap, MapNotHeldBySharedPointerStillIterates)
{
    TObject a;
    // Built directly rather than through Create, yet GetIterator still works.
    TkwHashStrObjMap map(false, true);
    map.Put("a", &a);
    auto it = map.GetIterator();
    EXPECT_FALSE(it->IsDone());
    EXPECT_EQ(it->CurrentObject(), &a);
}

} // namespace

} // namespace StrObjMapTests
