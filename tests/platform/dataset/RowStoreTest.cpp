/*
 * Checks TRowStore's visible-index lookup and its watch over the visible rows against brute-force
 * answers. TRowStoreWalk drives one store through seeded random steps while keeping its own lists
 * of live and freed slots; after every step CheckIndexes compares VisibleIndex of each slot with a
 * linear search of Visible(). A watch begins with a snapshot and WatchVisible; stopping it checks
 * WatchedRows against that snapshot and, when the store can report its edits, compares the change
 * FromEdits derives with the one Compare finds. The second test traces one insert under a watch by
 * hand.
 */
#include "platform/dataset/RowStore.h"
#include "platform/dataset/VisibleRowsDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A store of one integer column whose rows are put in, moved, taken out,
// filtered and watched at random; after every step each row's visible index
// and, at the end of each watch, the watched rows and the change told from
// them are checked against a plain search and a plain comparison.
class TRowStoreWalk
{
public:
    // Each seed gives a repeatable run; every row holds one integer, taken from a running counter.
    explicit TRowStoreWalk(unsigned ASeed) : FStore(TRowLayout({TFieldType::ftInteger})), FRandom(ASeed) {}

    void Step()
    {
        // Out of 100: below 30 puts a row in, 30 to 49 moves, 50 to 64 takes out, 65 to 71
        // appends, 72 to 77 filters, 78 to 89 toggles the watch, the rest only rechecks; fewer
        // than three live rows always puts one in, so Move and TakeOut have rows to pick.
        const int kind = Pick(100);
        if (kind < 30 || FLive.size() < 3)
            PutIn();
        else if (kind < 50)
            Move();
        else if (kind < 65)
            TakeOut();
        else if (kind < 72)
            AppendOne();
        else if (kind < 78)
            Filter();
        else if (kind < 90)
            ToggleWatch();
        // else: only look the rows up again
        CheckIndexes();
    }

    void CheckIndexes() const
    {
        const std::vector<quint32> &visible = FStore.Visible();
        for (quint32 slot : FLive) {
            const auto it = std::find(visible.begin(), visible.end(), slot);
            const int expected = it == visible.end() ? -1 : static_cast<int>(it - visible.begin());
            // ASSERT returns only from this function, which is why the test loop checks
            // HasFatalFailure after every step.
            ASSERT_EQ(FStore.VisibleIndex(slot), expected) << "slot " << slot;
        }
        for (quint32 slot : FGone)
            ASSERT_EQ(FStore.VisibleIndex(slot), -1) << "freed slot " << slot;
    }

    void ToggleWatch()
    {
        if (!FStore.Watching()) {
            // The snapshot is taken before WatchVisible, so every later change is measured against
            // the rows visible when the watch began.
            FBefore = FStore.Visible();
            FChanged.clear();
            FStore.WatchVisible();
            return;
        }
        // However the rows changed meanwhile, the store must still report them as they were at the
        // start of the watch.
        ASSERT_EQ(FStore.WatchedRows(), FBefore);
        const TVisibleRowsChange expected = TVisibleRowsDiff::Compare(FBefore, FStore.Visible(), FChanged);
        std::vector<TVisibleRowEdit> edits;
        TVisibleRowsChange told;
        // Edits may be unavailable (a new view drops them) and FromEdits may decline; only when
        // both succeed is the told change compared, and the count lets the test demand that this
        // happened at least once per seed.
        if (FStore.WatchedEdits(edits) && TVisibleRowsDiff::FromEdits(FStore.Visible(), edits, FChanged, told)) {
            ++FToldFromEdits;
            EXPECT_EQ(told.Kind, expected.Kind);
            EXPECT_EQ(told.Index, expected.Index);
            EXPECT_EQ(told.Other, expected.Other);
        }
        FStore.StopWatching();
    }

    int ToldFromEdits() const { return FToldFromEdits; }

private:
    int Pick(int ACount) { return std::uniform_int_distribution<int>(0, ACount - 1)(FRandom); }

    quint32 NewRow()
    {
        const Variant value(FNextValue++);
        // NewSlot may reuse a freed number, so that number leaves FGone as soon as it is live
        // again.
        const quint32 slot = FStore.NewSlot(FStore.Layout().Pack(&value));
        FLive.push_back(slot);
        FGone.erase(std::remove(FGone.begin(), FGone.end(), slot), FGone.end());
        return slot;
    }

    void PutIn()
    {
        const quint32 slot = NewRow();
        // The position runs from the start to one past the end of Order(); three times in four the
        // row is visible.
        FStore.InsertAt(slot, Pick(static_cast<int>(FStore.Order().size()) + 1), Pick(4) != 0);
    }

    void AppendOne() { FStore.Append(NewRow(), Pick(4) != 0); }

    // Taken out and put back elsewhere (or in its place), its values noted
    // as changed, as a posted edit of a sorted row does.
    void Move()
    {
        const quint32 slot = FLive[Pick(static_cast<int>(FLive.size()))];
        const bool visible = FStore.VisibleIndex(slot) >= 0;
        // Half the time Unlink gets the visible index as a hint and otherwise -1, so both ways of
        // finding the row are exercised.
        const int hint = Pick(2) ? FStore.VisibleIndex(slot) : -1;
        const int from = FStore.Unlink(slot, hint);
        // A third of the time the row goes back where it was, otherwise anywhere in the order,
        // keeping the visibility it had.
        const int to = Pick(3) == 0 ? from : Pick(static_cast<int>(FStore.Order().size()) + 1);
        FStore.InsertAt(slot, to, visible);
        // Only some moves are marked changed, so the diff is checked both with and without that
        // mark on a moved row.
        if (FStore.Watching() && Pick(2))
            FChanged.push_back(slot);
    }

    void TakeOut()
    {
        const int index = Pick(static_cast<int>(FLive.size()));
        const quint32 slot = FLive[index];
        // As in Move, the visible-index hint is given only half the time.
        FStore.Remove(slot, Pick(2) ? FStore.VisibleIndex(slot) : -1);
        FLive.erase(FLive.begin() + index);
        FGone.push_back(slot);
        if (FStore.Watching() && Pick(4) == 0)
            FChanged.push_back(slot);
    }

    void Filter()
    {
        // When already filtered, half the time the filter is cleared; otherwise a new view keeps
        // about two thirds of the rows, in their order.
        if (FStore.Filtered() && Pick(2)) {
            FStore.SetUnfiltered();
            return;
        }
        std::vector<quint32> view;
        for (quint32 slot : FStore.Order())
            if (Pick(3) != 0)
                view.push_back(slot);
        FStore.SetView(std::move(view));
    }

    TRowStore FStore;
    std::mt19937 FRandom;
    int FNextValue = 0;
    std::vector<quint32> FLive;
    std::vector<quint32> FGone;
    std::vector<quint32> FBefore;
    std::vector<quint32> FChanged;
    int FToldFromEdits = 0;
};

} // namespace

TEST(RowStore, VisibleIndexesAndWatchedRowsFollowEveryChange)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TRowStoreWalk walk(seed);
        for (int i = 0; i < 400 && !testing::Test::HasFatalFailure(); ++i)
            walk.Step();
        if (testing::Test::HasFatalFailure())
            return;
        // Each seed must have told at least one change from edits, or the edit path went unchecked
        // for it.
        EXPECT_GT(walk.ToldFromEdits(), 0);
    }
}

TEST(RowStore, RowsPutInOneAtATimeAreToldWithoutACopy)
{
    TRowStore store(TRowLayout({TFieldType::ftInteger}));
    std::vector<quint32> rows;
    for (int i = 0; i < 10; ++i) {
        const Variant value(i);
        rows.push_back(store.NewSlot(store.Layout().Pack(&value)));
        store.Append(rows.back(), true);
    }
    ASSERT_EQ(store.VisibleIndex(rows[9]), 9);

    store.WatchVisible();
    const Variant value(99);
    const quint32 added = store.NewSlot(store.Layout().Pack(&value));
    // InsertAt returns the visible index the new row gets.
    EXPECT_EQ(store.InsertAt(added, 4, true), 4);
    // Rows above keep their index, rows below move one down, found without
    // numbering every row again.
    EXPECT_EQ(store.VisibleIndex(rows[3]), 3);
    EXPECT_EQ(store.VisibleIndex(added), 4);
    EXPECT_EQ(store.VisibleIndex(rows[4]), 5);
    EXPECT_EQ(store.VisibleIndex(rows[9]), 10);

    std::vector<TVisibleRowEdit> edits;
    ASSERT_TRUE(store.WatchedEdits(edits));
    TVisibleRowsChange change;
    // The one insert is told from the edits alone: an insertion at index 4 with Other 1.
    ASSERT_TRUE(TVisibleRowsDiff::FromEdits(store.Visible(), edits, {}, change));
    EXPECT_EQ(change.Kind, TVisibleRowsChange::vrcInserted);
    EXPECT_EQ(change.Index, 4);
    EXPECT_EQ(change.Other, 1);
    // WatchedRows still lists the ten rows as they were before the insert.
    EXPECT_EQ(store.WatchedRows(), std::vector<quint32>(rows.begin(), rows.end()));

    // A new view copies the watched rows first.
    store.SetView({rows[0], added});
    // After SetView the edits are no longer available, yet WatchedRows keeps the list from before
    // the watch.
    EXPECT_FALSE(store.WatchedEdits(edits));
    std::vector<quint32> before(rows.begin(), rows.end());
    EXPECT_EQ(store.WatchedRows(), before);
    EXPECT_EQ(store.VisibleIndex(added), 1);
    // rows[4] is not in the new view, so it has no visible index.
    EXPECT_EQ(store.VisibleIndex(rows[4]), -1);
}
