/*
 * Tests the object lists: TkwObjectList, its hook-raising subclass TkwObjectListEx, and
 * TNoRefInterfacedObjectList. TCountedItem bumps a counter it is given when destroyed and carries
 * a tag, so each test can check both which objects were freed and, through Tags, what the list
 * still holds. TListFixture builds a list of a, b, c; when the list does not own its items, the
 * fixture deletes them after the list is gone. The parameterized suites combine each case with a
 * flag that picks TkwObjectListEx, so both classes must pass the same freeing, index-error and
 * shared-object cases. TRecordingList then logs the Ex hooks to check their order.
 */
#include "foundation/collections/KwObjectList.h"
#include "foundation/collections/KwObjectListEx.h"
#include "foundation/collections/NoRefInterfacedObject.h"
#include "foundation/collections/NoRefInterfacedObjectList.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <functional>

namespace {

// An item that counts how often it is freed and carries a tag.
class TCountedItem : public TObject
{
public:
    // The counter is only pointed to and must outlive the item, since the destructor writes to it.
    TCountedItem(int *AFreed, QString ATag = {}) : FFreed(AFreed), FTag(std::move(ATag)) {}
    ~TCountedItem() override { ++*FFreed; }
    const QString &Tag() const { return FTag; }

private:
    int *FFreed;
    QString FTag;
};

// Gives "nil" both for nullptr and for any object that is not a TCountedItem, since dynamic_cast
// yields nullptr for both.
QString TagOf(TObject *AObject)
{
    auto *item = dynamic_cast<TCountedItem *>(AObject);
    return item ? item->Tag() : QStringLiteral("nil");
}

QStringList Tags(const TkwObjectList &AList)
{
    QStringList tags;
    for (int i = 0; i < AList.Count(); ++i)
        tags << TagOf(AList.GetItem(i));
    return tags;
}

// A list of items a, b, c that count their frees in Freed.
struct TListFixture
{
    // AEx picks TkwObjectListEx. Items records every object created for the test, so cases can
    // address them and a non-owning run can still delete them.
    explicit TListFixture(bool AOwns, bool AEx = false) : Owns(AOwns)
    {
        List.reset(AEx ? new TkwObjectListEx(AOwns) : new TkwObjectList(AOwns));
        for (const char *tag : {"a", "b", "c"})
            List->Add(Items.emplace_back(new TCountedItem(&Freed, QString::fromLatin1(tag))));
    }
    ~TListFixture()
    {
        // The list goes first so that it never holds pointers to items already deleted by
        // qDeleteAll. An owning list frees its items here while Freed is still alive.
        List.reset();
        if (!Owns)
            qDeleteAll(Items);
    }

    bool Owns;
    int Freed = 0;
    std::vector<TObject *> Items;
    std::unique_ptr<TkwObjectList> List;
};

// --- what leaves an owning list is freed; a non-owning list frees nothing ---

struct TLeaveCase
{
    const char *Name;
    std::function<void(TkwObjectList &, TListFixture &)> Act;
    // The number of frees expected when the list owns its items; a non-owning run always expects
    // 0.
    int FreedWhenOwning;
    // Tags of the entries left after Act, in order; "nil" marks a null entry.
    QStringList Left;
    friend void PrintTo(const TLeaveCase &c, std::ostream *os) { *os << c.Name; }
};

class KwObjectListLeave : public testing::TestWithParam<std::tuple<TLeaveCase, bool>>
{
};

TEST_P(KwObjectListLeave, FreesOnlyWhenOwning)
{
    const auto &[c, ex] = GetParam();
    // Each case runs once with an owning list and once with a non-owning one.
    for (bool owns : {true, false}) {
        SCOPED_TRACE(owns ? "owning" : "not owning");
        TListFixture f(owns, ex);
        c.Act(*f.List, f);
        EXPECT_EQ(f.Freed, owns ? c.FreedWhenOwning : 0);
        EXPECT_EQ(Tags(*f.List), c.Left);
        if (!owns) {
            // Destroying a non-owning list must free nothing either; the fixture then deletes the
            // items itself.
            f.List.reset();
            EXPECT_EQ(f.Freed, 0);
        }
    }
}

// PutOther frees the replaced a and records d in Items, so that a non-owning run can delete d.
// PutSameObject puts b back over b and frees nothing. PutNil frees c and leaves a null entry.
// RemoveMissing looks for nullptr, which is not listed, so Remove answers -1.
const TLeaveCase LeaveCases[] = {
    {"Delete", [](TkwObjectList &l, TListFixture &) { l.Delete(1); }, 1, {"a", "c"}},
    {"Remove", [](TkwObjectList &l, TListFixture &f) { EXPECT_EQ(l.Remove(f.Items[2]), 2); }, 1, {"a", "b"}},
    {"PutOther",
     [](TkwObjectList &l, TListFixture &f) { l.Put(0, f.Items.emplace_back(new TCountedItem(&f.Freed, "d"))); },
     1, {"d", "b", "c"}},
    {"PutSameObject", [](TkwObjectList &l, TListFixture &f) { l.Put(1, f.Items[1]); }, 0, {"a", "b", "c"}},
    {"PutNil", [](TkwObjectList &l, TListFixture &) { l.Put(2, nullptr); }, 1, {"a", "b", "nil"}},
    {"Clear", [](TkwObjectList &l, TListFixture &) { l.Clear(); }, 3, {}},
    {"RemoveMissing", [](TkwObjectList &l, TListFixture &) { EXPECT_EQ(l.Remove(nullptr), -1); }, 0,
     {"a", "b", "c"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KwObjectListLeave,
                         testing::Combine(testing::ValuesIn(LeaveCases), testing::Bool()),
                         [](const auto &info) {
                             // Appends "_Ex" to the case name for the runs that use
                             // TkwObjectListEx.
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "_Ex" : "");
                         });

TEST(KwObjectList, DestroyingAnOwningListFreesEveryItem)
{
    int freed = 0;
    {
        // A default-constructed list owns its items. The null entry is skipped, so only the two
        // real items are freed.
        TkwObjectList list;
        EXPECT_TRUE(list.OwnsObjects());
        list.Add(new TCountedItem(&freed));
        list.Add(nullptr);
        list.Add(new TCountedItem(&freed));
    }
    EXPECT_EQ(freed, 2);
}

// --- index errors leave the list as it was ---

struct TIndexCase
{
    const char *Name;
    std::function<void(TkwObjectList &)> Act;
    friend void PrintTo(const TIndexCase &c, std::ostream *os) { *os << c.Name; }
};

class KwObjectListIndex : public testing::TestWithParam<std::tuple<TIndexCase, bool>>
{
};

TEST_P(KwObjectListIndex, RaisesAndLeavesTheListUnchanged)
{
    const auto &[c, ex] = GetParam();
    // Uses an owning list, so a failing call that freed anything would show up in Freed.
    TListFixture f(true, ex);
    try {
        c.Act(*f.List);
        FAIL() << "no error";
    } catch (const EArgumentOutOfRangeException &e) {
        // Beyond the type, the exception's message text is part of what is checked.
        EXPECT_EQ(e.Message(), QStringLiteral("Argument out of range"));
    }
    EXPECT_EQ(Tags(*f.List), QStringList({"a", "b", "c"}));
    EXPECT_EQ(f.Freed, 0);
}

// The list holds 3 items, so 3 is the first bad index. Exchange checks each of its two indexes.
const TIndexCase IndexCases[] = {
    {"GetItemPastEnd", [](TkwObjectList &l) { l.GetItem(3); }},
    {"GetItemNegative", [](TkwObjectList &l) { l.GetItem(-1); }},
    {"PutPastEnd", [](TkwObjectList &l) { l.Put(3, nullptr); }},
    {"DeleteNegative", [](TkwObjectList &l) { l.Delete(-1); }},
    {"DeletePastEnd", [](TkwObjectList &l) { l.Delete(3); }},
    {"ExchangeFirstBad", [](TkwObjectList &l) { l.Exchange(-1, 0); }},
    {"ExchangeSecondBad", [](TkwObjectList &l) { l.Exchange(0, 3); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, KwObjectListIndex,
                         testing::Combine(testing::ValuesIn(IndexCases), testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "_Ex" : "");
                         });

TEST(KwObjectList, FirstAndLastOfAnEmptyListRaise)
{
    TkwObjectList list;
    // First and Last raise on an empty list rather than answering nullptr.
    EXPECT_THROW(list.First(), EArgumentOutOfRangeException);
    EXPECT_THROW(list.Last(), EArgumentOutOfRangeException);
    int freed = 0;
    list.Add(new TCountedItem(&freed, "a"));
    list.Add(new TCountedItem(&freed, "b"));
    EXPECT_EQ(TagOf(list.First()), "a");
    EXPECT_EQ(TagOf(list.Last()), "b");
}

TEST(KwObjectList, RemoveTakesOnlyTheFirstOccurrence)
{
    // Non-owning, so a can be listed twice without risk of being freed twice when the list is
    // destroyed.
    TListFixture f(false);
    f.List->Add(f.Items[0]);  // a b c a
    EXPECT_EQ(f.List->IndexOf(f.Items[0]), 0);
    EXPECT_EQ(f.List->Remove(f.Items[0]), 0);
    EXPECT_EQ(Tags(*f.List), QStringList({"b", "c", "a"}));
    EXPECT_EQ(f.List->IndexOf(f.Items[0]), 2);
}

TEST(KwObjectList, ExchangeByObjectSwapsFirstOccurrencesOrDoesNothing)
{
    TListFixture f(true);
    // Swaps the first occurrences: a at 0 and c at 2 trade places, giving c, b, a.
    f.List->Exchange(f.Items[0], f.Items[2]);
    EXPECT_EQ(Tags(*f.List), QStringList({"c", "b", "a"}));
    int freed = 0;
    // stranger is not listed, so Exchange in either argument order leaves the list unchanged. It
    // lives on the stack and is never owned.
    TCountedItem stranger(&freed);
    f.List->Exchange(f.Items[0], &stranger);
    f.List->Exchange(&stranger, f.Items[0]);
    EXPECT_EQ(Tags(*f.List), QStringList({"c", "b", "a"}));
    // Exchanging an index with itself is allowed and changes nothing.
    f.List->Exchange(1, 1);
    EXPECT_EQ(Tags(*f.List), QStringList({"c", "b", "a"}));
}

TEST(KwObjectList, TypedAccessAnswersNilForOtherClasses)
{
    TListFixture f(true);
    f.List->Add(new TObject);
    // Items<T> answers the entry cast to T, or nullptr when the entry is of another class; index 4
    // is past the end of the 4 entries.
    EXPECT_EQ(f.List->Items<TCountedItem>(1), f.Items[1]);
    EXPECT_EQ(f.List->Items<TCountedItem>(3), nullptr);
    EXPECT_THROW(f.List->Items<TCountedItem>(4), EArgumentOutOfRangeException);
}

// --- Assign ---

// A list whose items are copied by CloneItem.
class TCopyingList : public TkwObjectList
{
public:
    using TkwObjectList::TkwObjectList;
    // Overrides the hook that Assign uses to copy an entry into an owning list. Each copy's tag
    // gets a trailing apostrophe, and its frees are counted in CopiesFreed.
    std::unique_ptr<TObject> CloneItem(int AIndex) const override
    {
        auto *item = static_cast<TCountedItem *>(GetItem(AIndex));
        return std::make_unique<TCountedItem>(&CopiesFreed, item->Tag() + "'");
    }
    // Static so the frees of copies can still be counted after the target holding them is gone; it
    // is reset at the start of the test that uses it.
    static inline int CopiesFreed = 0;
};

// The base CloneItem answers nullptr, so an owning target gets three null entries. Its old item is
// freed, and the non-owning source keeps its items untouched.
TEST(KwObjectList, AssignWithoutCloneItemGivesNilItemsToAnOwningList)
{
    TListFixture source(false);
    int freed = 0;
    TkwObjectList target;
    target.Add(new TCountedItem(&freed, "old"));
    target.Assign(*source.List);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Tags(target), QStringList({"nil", "nil", "nil"}));
    EXPECT_EQ(source.Freed, 0);
}

TEST(KwObjectList, AssignIntoANonOwningListSharesTheItems)
{
    TListFixture source(true);
    // The non-owning target takes the source's pointers as they are. The b it held beforehand is
    // dropped without being freed.
    TkwObjectList target(false);
    target.Add(source.Items[1]);
    target.Assign(*source.List);
    EXPECT_EQ(source.Freed, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(target.GetItem(i), source.Items[i]);
}

TEST(KwObjectList, AssignIntoAnOwningListTakesCopies)
{
    TCopyingList::CopiesFreed = 0;
    int freed = 0;
    TCopyingList source;
    source.Add(new TCountedItem(&freed, "a"));
    source.Add(new TCountedItem(&freed, "b"));
    {
        TkwObjectList target;
        // The owning target copies each entry through the source's CloneItem. The copies are freed
        // when the target leaves this scope, and the originals are freed later with the source.
        target.Assign(source);
        EXPECT_EQ(Tags(target), QStringList({"a'", "b'"}));
        EXPECT_NE(target.GetItem(0), source.GetItem(0));
    }
    EXPECT_EQ(TCopyingList::CopiesFreed, 2);
    EXPECT_EQ(freed, 0);
    // The list's own Clone answers nullptr here, and so does a plain list's CloneItem.
    EXPECT_EQ(source.Clone(), nullptr);
    EXPECT_EQ(TkwObjectList().CloneItem(0), nullptr);
}

// --- one object held twice by an owning list is freed once, with its last entry ---

struct TTwiceCase
{
    const char *Name;
    std::function<void(TkwObjectList &, TObject *AOther)> Act;  // the list holds a, b, a
    int FreedAfterAct;   // frees of a
    QStringList Left;
    friend void PrintTo(const TTwiceCase &c, std::ostream *os) { *os << c.Name; }
};

class KwObjectListTwice : public testing::TestWithParam<std::tuple<TTwiceCase, bool>>
{
};

// Every case starts from a, b, a, with a counted in freedA and b and x counted in freedOther.
TEST_P(KwObjectListTwice, FreesTheObjectOnceWithItsLastEntry)
{
    const auto &[c, ex] = GetParam();
    int freedA = 0, freedOther = 0;
    auto *a = new TCountedItem(&freedA, "a");
    auto *other = new TCountedItem(&freedOther, "x");
    {
        std::unique_ptr<TkwObjectList> list(ex ? new TkwObjectListEx : new TkwObjectList);
        list->Add(a);
        list->Add(new TCountedItem(&freedOther, "b"));
        list->Add(a);
        c.Act(*list, other);
        EXPECT_EQ(freedA, c.FreedAfterAct);
        EXPECT_EQ(Tags(*list), c.Left);
        // The test deletes x itself only when the list does not hold it; otherwise the owning list
        // frees x.
        if (list->IndexOf(other) < 0)
            delete other;
    }
    // However the case ended, a is freed exactly once by the time the list is gone.
    EXPECT_EQ(freedA, 1);
}

// Traces: in DeleteBothEntries, deleting index 2 leaves b, a and frees nothing, and then deleting
// index 0 removes the last a and frees it. In MoveByPut, Put(1, a) frees b and gives a, a, a; the
// two Deletes leave a single a that is still alive. In DestroyList, a is freed only when the list
// is destroyed.
const TTwiceCase TwiceCases[] = {
    {"DeleteOneEntry", [](TkwObjectList &l, TObject *) { l.Delete(0); }, 0, {"b", "a"}},
    {"DeleteBothEntries", [](TkwObjectList &l, TObject *) { l.Delete(2); l.Delete(0); }, 1, {"b"}},
    {"RemoveTwice", [](TkwObjectList &l, TObject *) { l.Remove(l.GetItem(0)); l.Remove(l.GetItem(1)); }, 1, {"b"}},
    {"PutOverOneEntry", [](TkwObjectList &l, TObject *x) { l.Put(2, x); }, 0, {"a", "b", "x"}},
    {"PutOverBothEntries", [](TkwObjectList &l, TObject *x) { l.Put(2, x); l.Put(0, nullptr); }, 1,
     {"nil", "b", "x"}},
    {"MoveByPut", [](TkwObjectList &l, TObject *) { l.Put(1, l.GetItem(0)); l.Delete(0); l.Delete(1); }, 0,
     {"a"}},
    {"Clear", [](TkwObjectList &l, TObject *) { l.Clear(); }, 1, {}},
    {"AssignOver", [](TkwObjectList &l, TObject *) { l.Assign(TkwObjectList(false)); }, 1, {}},
    {"DestroyList", [](TkwObjectList &, TObject *) {}, 0, {"a", "b", "a"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KwObjectListTwice,
                         testing::Combine(testing::ValuesIn(TwiceCases), testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    (std::get<1>(info.param) ? "_Ex" : "");
                         });

// --- TkwObjectListEx: modified flag and hooks ---

class TRecordingList : public TkwObjectListEx
{
public:
    using TkwObjectListEx::TkwObjectListEx;
    QStringList Log;

protected:
    // Logs "(gone)" if the item can no longer be found. The expected logs never contain it, so the
    // hook runs while the item is still listed.
    void BeforeDeleteItem(TObject *AItem) override
    {
        Log << "before " + TagOf(AItem) + (IndexOf(AItem) >= 0 ? "" : " (gone)");
    }
    // Records whether Modified is already set when Changed runs. The expected logs show the flag
    // is set first.
    void Changed() override { Log << (Modified() ? "changed" : "changed, not modified"); }
};

struct TExFixture : testing::Test
{
    TExFixture()
    {
        for (const char *tag : {"a", "b", "c"})
            List.Add(new TCountedItem(&Freed, QString::fromLatin1(tag)));
        // Resets the flag and the log after setup, so each test sees only the effects of its own
        // calls.
        List.SetModified(false);
        List.Log.clear();
    }
    int Freed = 0;
    TRecordingList List;
};

using KwObjectListEx = TExFixture;

TEST_F(KwObjectListEx, ClearDeletesFromLastToFirstThroughTheHooks)
{
    List.Clear();
    // Clear removes c, then b, then a, running BeforeDeleteItem and then Changed for each entry.
    EXPECT_EQ(List.Log, QStringList({"before c", "changed", "before b", "changed", "before a", "changed"}));
    EXPECT_EQ(Freed, 3);
    EXPECT_TRUE(List.Modified());
}

TEST_F(KwObjectListEx, ClearOfAnEmptyListIsNoModification)
{
    List.Clear();
    List.SetModified(false);
    List.Log.clear();
    // Clearing a list that is already empty neither sets the flag nor calls any hook.
    List.Clear();
    EXPECT_FALSE(List.Modified());
    EXPECT_TRUE(List.Log.isEmpty());
}

TEST_F(KwObjectListEx, PutOfTheSameObjectChangesNothing)
{
    List.Put(1, List.GetItem(1));
    EXPECT_FALSE(List.Modified());
    EXPECT_TRUE(List.Log.isEmpty());
    EXPECT_EQ(Freed, 0);

    // Replacing b with a different object frees b and calls Changed once; Put logs no
    // BeforeDeleteItem.
    List.Put(1, new TCountedItem(&Freed, "d"));
    EXPECT_TRUE(List.Modified());
    EXPECT_EQ(List.Log, QStringList({"changed"}));
    EXPECT_EQ(Freed, 1);
    EXPECT_EQ(Tags(List), QStringList({"a", "d", "c"}));
}

TEST_F(KwObjectListEx, EachChangeSetsTheFlagBeforeChanged)
{
    struct TStep
    {
        const char *Name;
        std::function<void(TRecordingList &)> Act;
        QStringList Log;
    };
    const TStep steps[] = {
        {"Add", [](TRecordingList &l) { EXPECT_EQ(l.Add(nullptr), 3); }, {"changed"}},
        {"Exchange", [](TRecordingList &l) { l.Exchange(0, 2); }, {"changed"}},
        {"ExchangeByObject", [](TRecordingList &l) { l.Exchange(l.GetItem(0), l.GetItem(1)); }, {"changed"}},
        {"Delete", [](TRecordingList &l) { l.Delete(0); }, {"before a", "changed"}},
        {"Remove", [](TRecordingList &l) { EXPECT_EQ(l.Remove(l.GetItem(2)), 2); }, {"before c", "changed"}},
    };
    for (const TStep &step : steps) {
        SCOPED_TRACE(step.Name);
        // Each step gets a fresh list with the flag and log reset, so earlier steps cannot leak
        // into its result.
        TRecordingList list;
        int freed = 0;
        for (const char *tag : {"a", "b", "c"})
            list.Add(new TCountedItem(&freed, QString::fromLatin1(tag)));
        list.SetModified(false);
        list.Log.clear();
        step.Act(list);
        EXPECT_TRUE(list.Modified());
        EXPECT_EQ(list.Log, step.Log);
    }
}

TEST_F(KwObjectListEx, FailuresAndMissingObjectsLeaveTheFlag)
{
    // A missing object in Remove or Exchange does nothing. The failing index calls raise before
    // changing anything, so the flag stays unset and no hook runs.
    EXPECT_EQ(List.Remove(nullptr), -1);
    List.Exchange(List.GetItem(0), nullptr);
    EXPECT_THROW(List.Delete(3), EArgumentOutOfRangeException);
    EXPECT_THROW(List.Put(-1, nullptr), EArgumentOutOfRangeException);
    EXPECT_THROW(List.Exchange(0, 5), EArgumentOutOfRangeException);
    EXPECT_FALSE(List.Modified());
    EXPECT_TRUE(List.Log.isEmpty());
    EXPECT_EQ(Tags(List), QStringList({"a", "b", "c"}));
}

TEST_F(KwObjectListEx, AssignRunsTheDeleteHooksAndMarksModified)
{
    TkwObjectList source(false);
    // Assigning from an empty source clears the target through the same hooks, in the same
    // last-to-first order as Clear.
    List.Assign(source);
    EXPECT_EQ(List.Log, QStringList({"before c", "changed", "before b", "changed", "before a", "changed"}));
    EXPECT_EQ(Freed, 3);
    EXPECT_EQ(List.Count(), 0);
}

// --- TNoRefInterfacedObjectList ---

class IRegistry
{
public:
    virtual ~IRegistry() = default;
    virtual int Size() = 0;
};

class TRegistryList : public TNoRefInterfacedObjectList, public IRegistry
{
public:
    // Answers through the list's own Count, so the interface sees the live contents.
    int Size() override { return Count(); }
};

TEST(NoRefInterfacedObjectList, AnswersInterfacesAndStaysAList)
{
    int freed = 0;
    {
        TRegistryList list;
        list.Add(new TCountedItem(&freed));
        IRegistry *registry = Supports<IRegistry>(&list);
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(registry->Size(), 1);
        // As with TNoRefInterfacedObject, reference counting is a no-op returning -1. The list
        // still owns its item and frees it once when its scope ends.
        EXPECT_EQ(list._AddRef(), -1);
        EXPECT_EQ(list._Release(), -1);
        EXPECT_EQ(list._Release(), -1);
        EXPECT_EQ(Supports<IRegistry>(&list)->Size(), 1);
        TkwObjectList plain;
        EXPECT_EQ(Supports<IRegistry>(&plain), nullptr);
    }
    EXPECT_EQ(freed, 1);
}

} // namespace
