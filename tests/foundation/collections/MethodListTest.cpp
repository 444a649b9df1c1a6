/*
 * Tests that TMethodList stores delegates as TMethod entries matched by both object and member,
 * keeps duplicates, and raises EArgumentOutOfRangeException on bad indexes without changing the
 * list. It also tests how CallAll calls the entries. TListener logs its name into a shared
 * QStringList and can then run an OnCall hook that changes the list it is registered in while
 * CallAll is running. The MethodListCallAll suite installs such hooks on three registered
 * listeners and runs CallAll twice. Each case therefore states what the first pass sees under the
 * change and what the list holds for the second.
 */
#include "foundation/collections/MethodList.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <functional>

namespace {

using TNotify = void(QStringList &);
using D = TDelegate<TNotify>;

struct TListener
{
    explicit TListener(QString AName, TMethodList *AList = nullptr) : Name(std::move(AName)), List(AList) {}

    QString Name;
    TMethodList *List = nullptr;
    // Runs after the name is logged, so a listener whose hook removes itself still shows up in
    // that pass's log.
    std::function<void()> OnCall;

    void Notify(QStringList &ALog)
    {
        ALog << Name;
        if (OnCall)
            OnCall();
    }
    // Has the same signature as Notify, so tests can show that two members of one object are
    // different entries.
    void Other(QStringList &ALog) { ALog << Name + "-other"; }
};

TEST(MethodList, IndexOfComparesObjectAndMember)
{
    TListener a{"a"}, b{"b"};
    TMethodList list;
    list.Add(D(&a, &TListener::Notify));
    list.Add(D(&b, &TListener::Notify));
    // Matching needs both object and member: a's Other is not found although a's Notify is listed,
    // and an empty TMethod matches nothing.
    EXPECT_EQ(list.IndexOf(D(&b, &TListener::Notify)), 1);
    EXPECT_EQ(list.IndexOf(D(&a, &TListener::Other)), -1);
    EXPECT_EQ(list.IndexOf(TMethod()), -1);
    // Get returns the stored TMethod itself, so it is compared with the delegate's Method() rather
    // than with the delegate.
    EXPECT_TRUE(list.Get(0) == D(&a, &TListener::Notify).Method());
}

TEST(MethodList, DuplicatesAreKeptAndRemovedOneAtATime)
{
    TListener a{"a"}, b{"b"};
    TMethodList list;
    list.Add(D(&a, &TListener::Notify));
    list.Add(D(&b, &TListener::Notify));
    // Add returns the new entry's index and does not reject duplicates: the list is now a, b, a,
    // and the second a sits at 2.
    EXPECT_EQ(list.Add(D(&a, &TListener::Notify)), 2);
    // Remove takes the first match and returns its index. Removing a from a, b, a leaves b, a, so
    // a is next found at 1.
    EXPECT_EQ(list.Remove(D(&a, &TListener::Notify)), 0);
    EXPECT_EQ(list.IndexOf(D(&a, &TListener::Notify)), 1);
    EXPECT_EQ(list.Remove(D(&a, &TListener::Notify)), 1);
    // With no match left, Remove answers -1 and the list keeps only b.
    EXPECT_EQ(list.Remove(D(&a, &TListener::Notify)), -1);
    EXPECT_EQ(list.Count(), 1);

    // Put overwrites entry 0 (b's Notify) with a's Other. CallAll invokes it through the TNotify
    // signature, so the log reads "a-other".
    list.Put(0, D(&a, &TListener::Other).Method());
    QStringList log;
    list.CallAll<TNotify>(log);
    EXPECT_EQ(log, QStringList({"a-other"}));
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
    list.Add(D(&a, &TListener::Notify));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(MethodList, IndexErrorsRaise)
{
    TListener a{"a"};
    TMethodList list;
    list.Add(D(&a, &TListener::Notify));
    // Count is 1 here, so index 1 is already past the end, even for Put. After each throw the
    // single entry must still be at index 0.
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"GetNegative", [&] { list.Get(-1); }},
        {"GetPastEnd", [&] { list.Get(1); }},
        {"PutPastEnd", [&] { list.Put(1, TMethod()); }},
        {"DeletePastEnd", [&] { list.Delete(1); }},
        {"DeleteNegative", [&] { list.Delete(-1); }},
    };
    for (const auto &[name, act] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(act(), EArgumentOutOfRangeException);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_EQ(list.IndexOf(D(&a, &TListener::Notify)), 0);
    }
}

// Listeners that change the list while it calls them.
struct TCallCase
{
    const char *Name;
    // Installs OnCall hooks on the listeners before the first CallAll; late starts unregistered.
    std::function<void(TListener &A, TListener &B, TListener &C, TListener &Late)> Arrange;
    // FirstCall is the log of the pass in which the hooks change the list; SecondCall is the log
    // of the pass over what the list holds afterwards.
    QStringList FirstCall, SecondCall;
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const TCallCase &c, std::ostream *os) { *os << c.Name; }
};

class MethodListCallAll : public testing::TestWithParam<TCallCase>
{
};

TEST_P(MethodListCallAll, CallsTheListenersListedAtTheStartAndStillListed)
{
    const TCallCase &c = GetParam();
    TMethodList list;
    TListener a{"a", &list}, b{"b", &list}, cc{"c", &list}, late{"late", &list};
    // Registers a, b, c in this order; late is reachable only through a hook.
    for (TListener *l : {&a, &b, &cc})
        list.Add(D(l, &TListener::Notify));
    c.Arrange(a, b, cc, late);
    QStringList log;
    list.CallAll<TNotify>(log);
    EXPECT_EQ(log, c.FirstCall);
    // The log is cleared so the second pass is compared on its own.
    log.clear();
    list.CallAll<TNotify>(log);
    EXPECT_EQ(log, c.SecondCall);
}

void RemoveOnCall(TListener &AWho, TListener &AVictim)
{
    // Captures both listeners by reference; they outlive every CallAll in the test.
    AWho.OnCall = [&] { AWho.List->Remove(D(&AVictim, &TListener::Notify)); };
}

// Traces: in RemovesALaterOne, a removes c before c's turn, so c is not called even in the first
// pass. In RemovesAnEarlierOne, a was already called when b removes it, and b and c are still each
// called once. In ClearsTheList, b and c are skipped after a clears. In AddsAListener, late is
// added during the first pass but is called only in the second pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, MethodListCallAll,
    testing::ValuesIn(std::vector<TCallCase>{
        {"NoChange", [](auto &, auto &, auto &, auto &) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        {"RemovesItself", [](auto &, auto &b, auto &, auto &) { RemoveOnCall(b, b); }, {"a", "b", "c"}, {"a", "c"}},
        {"RemovesALaterOne", [](auto &a, auto &, auto &c, auto &) { RemoveOnCall(a, c); }, {"a", "b"}, {"a", "b"}},
        {"RemovesAnEarlierOne", [](auto &a, auto &b, auto &, auto &) { RemoveOnCall(b, a); }, {"a", "b", "c"},
         {"b", "c"}},
        {"ClearsTheList", [](auto &a, auto &, auto &, auto &) { a.OnCall = [&a] { a.List->Clear(); }; }, {"a"}, {}},
        {"AddsAListener",
         [](auto &a, auto &, auto &, auto &late) {
             a.OnCall = [&a, &late] {
                 // Checks first so that the second pass, where late is already listed, does not
                 // add it a second time.
                 if (a.List->IndexOf(D(&late, &TListener::Notify)) < 0)
                     a.List->Add(D(&late, &TListener::Notify));
             };
         },
         {"a", "b", "c"}, {"a", "b", "c", "late"}},
    }),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
