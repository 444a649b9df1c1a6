// A change of rows that touched one place is told as that row; anything
// wider as DataSetChanged.
#include "DataSetTestSupport.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/VisibleRowsDiff.h"

#include <gtest/gtest.h>

namespace DataSetRowNoticeTest {

// Records the row notices as well.
class TRowNoticeLog : public TObserverLog
{
public:
    void RowsInserted(TDataSet *, int AIndex, int ACount) override
    {
        Entries << QStringLiteral("Inserted:%1+%2").arg(AIndex).arg(ACount);
    }
    void RowsRemoved(TDataSet *, int AIndex, int ACount) override
    {
        Entries << QStringLiteral("Removed:%1+%2").arg(AIndex).arg(ACount);
    }
    void RowMoved(TDataSet *, int AFrom, int ATo) override { Entries << QStringLiteral("Moved:%1>%2").arg(AFrom).arg(ATo); }
    void RowChanged(TDataSet *, int AIndex) override { Entries << QStringLiteral("Changed:%1").arg(AIndex); }
};

struct TDiffCase
{
    const char *Name;
    std::vector<quint32> Before;
    std::vector<quint32> After;
    std::vector<quint32> Changed;
    TVisibleRowsChange::TKind Kind;
    int Index;
    int Other;
};

// People 1..5 named e, d, c, b, a, sorted by name: a(5) b(4) c(3) d(2) e(1).
std::unique_ptr<TDataSet> SortedPeople()
{
    auto ds = MakePeople();
    const char *names[] = {"e", "d", "c", "b", "a"};
    for (int i = 0; i < 5; ++i)
        AddPerson(*ds, i + 1, QLatin1String(names[i]));
    ds->SetSortFieldNames(QStringLiteral("NAME"));
    ds->First();
    return ds;
}

} // namespace DataSetRowNoticeTest

using namespace DataSetRowNoticeTest;

TEST(VisibleRowsDiff, FindsTheOnePlaceThatChanged)
{
    using K = TVisibleRowsChange;
    const TDiffCase cases[] = {
        {"nothing", {1, 2, 3}, {1, 2, 3}, {}, K::vrcNone, -1, 0},
        {"changed row hidden", {1, 2, 3}, {1, 2, 3}, {7}, K::vrcNone, -1, 0},
        {"inserted at the top", {1, 2, 3}, {9, 1, 2, 3}, {}, K::vrcInserted, 0, 1},
        {"inserted in the middle", {1, 2, 3}, {1, 9, 2, 3}, {}, K::vrcInserted, 1, 1},
        {"inserted at the end", {1, 2, 3}, {1, 2, 3, 9}, {9}, K::vrcInserted, 3, 1},
        {"inserted into nothing", {}, {8, 9}, {}, K::vrcInserted, 0, 2},
        {"removed", {1, 2, 3, 4}, {1, 4}, {}, K::vrcRemoved, 1, 2},
        {"removed the last", {1, 2, 3}, {1, 2}, {3}, K::vrcRemoved, 2, 1},
        {"moved down", {1, 2, 3, 4, 5}, {1, 3, 4, 2, 5}, {2}, K::vrcMoved, 1, 3},
        {"moved up", {1, 2, 3, 4, 5}, {4, 1, 2, 3, 5}, {4}, K::vrcMoved, 3, 0},
        {"neighbours swapped", {1, 2, 3}, {2, 1, 3}, {}, K::vrcMoved, 0, 1},
        {"changed in place", {1, 2, 3}, {1, 2, 3}, {2, 2}, K::vrcChanged, 1, 0},
        {"two changed in place", {1, 2, 3}, {1, 2, 3}, {1, 3}, K::vrcWhole, -1, 0},
        {"inserted and another changed", {1, 2, 3}, {1, 9, 2, 3}, {3}, K::vrcWhole, -1, 0},
        {"removed and another changed", {1, 2, 3}, {1, 3}, {1}, K::vrcWhole, -1, 0},
        {"moved and another changed", {1, 2, 3, 4}, {1, 3, 2, 4}, {4}, K::vrcWhole, -1, 0},
        {"one replaced by another", {1, 2, 3}, {1, 9, 3}, {}, K::vrcWhole, -1, 0},
        {"inserted in two places", {1, 2, 3}, {9, 1, 2, 8, 3}, {}, K::vrcWhole, -1, 0},
        {"reordered", {1, 2, 3, 4}, {4, 3, 2, 1}, {}, K::vrcWhole, -1, 0},
    };
    for (const TDiffCase &c : cases) {
        const TVisibleRowsChange change = TVisibleRowsDiff::Compare(c.Before, c.After, c.Changed);
        EXPECT_EQ(change.Kind, c.Kind) << c.Name;
        if (c.Kind != TVisibleRowsChange::vrcWhole && c.Kind != TVisibleRowsChange::vrcNone) {
            EXPECT_EQ(change.Index, c.Index) << c.Name;
            EXPECT_EQ(change.Other, c.Other) << c.Name;
        }
    }
}

TEST(DataSetRowNotice, APostedOrDeletedRowIsToldAlone)
{
    auto ds = SortedPeople();
    TRowNoticeLog log;
    TDataSource source(ds.get());
    source.AddObserver(&log);

    // A new row appended behind disabled controls, the cursor back where it
    // was: one insert at its sorted place and nothing else.
    ds->Next();   // b(4)
    log.Take();
    const TBookmark bookmark = ds->GetBookmark();
    ds->DisableControls();
    AddPerson(*ds, 6, QStringLiteral("bb"));
    ds->GotoBookmark(bookmark);
    ds->EnableControls();
    EXPECT_EQ(log.Take(), QStringLiteral("Inserted:2+1"));
    EXPECT_EQ(CurrentId(*ds), 4);

    // Edited in place, then moved by its new name; the cursor stays on it.
    ds->Edit();
    ds->FieldByName(u"SCORE")->SetValue(40.0);
    log.Take();
    ds->Post();
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged Changed:1"));
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("z"));
    log.Take();
    ds->Post();
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged Moved:1>5"));
    EXPECT_EQ(ds->RecNo(), 6);

    // Deleted: the rows after it close up and the cursor is on another row.
    ds->Prior();   // e(1)
    log.Take();
    ds->Delete();
    EXPECT_EQ(log.Take(), QStringLiteral("Removed:4+1 Scrolled"));
    EXPECT_EQ(CurrentId(*ds), 4);

    // Appended while the data set shows: the pending row reads everything
    // again (as before), the post tells the row.
    ds->Append();
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged DataSetChanged"));
    ds->FieldByName(u"ID")->SetAsInteger(7);
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("0"));
    log.Take();
    ds->Post();
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged Inserted:0+1 Scrolled"));
}

TEST(DataSetRowNotice, AFilterSwitchedOffAndOnAroundAnEditTellsOnlyWhatShows)
{
    auto ds = SortedPeople();
    ds->SetFilter(QStringLiteral("SCORE IS NULL"));
    ds->SetFiltered(true);
    TRowNoticeLog log;
    TDataSource source(ds.get());
    source.AddObserver(&log);

    // What the live list does with a record changed elsewhere.
    const auto change = [&](int AId, const QString &AName, const Variant &AScore) {
        const TBookmark bookmark = ds->GetBookmark();
        ds->DisableControls();
        ds->SetFiltered(false);
        ASSERT_TRUE(ds->Locate(QStringLiteral("ID"), AId));
        ds->Edit();
        ds->FieldByName(u"NAME")->SetAsString(AName);
        ds->FieldByName(u"SCORE")->SetValue(AScore);
        ds->Post();
        ds->SetFiltered(true);
        if (ds->BookmarkValid(bookmark))
            ds->GotoBookmark(bookmark);
        ds->EnableControls();
    };
    change(3, QStringLiteral("c2"), Variant());
    EXPECT_EQ(log.Take(), QStringLiteral("Changed:2"));
    change(3, QStringLiteral("c2"), 30.0);   // now hidden
    EXPECT_EQ(log.Take(), QStringLiteral("Removed:2+1"));
    change(3, QStringLiteral("c3"), 31.0);   // hidden all along
    EXPECT_EQ(log.Take(), QString());
    change(3, QStringLiteral("0c"), Variant());   // shows again, on top
    EXPECT_EQ(log.Take(), QStringLiteral("Inserted:0+1"));
    EXPECT_EQ(CurrentId(*ds), 5);

    // The cursor moved and back: nothing to tell; moved elsewhere: a scroll.
    const TBookmark here = ds->GetBookmark();
    ds->DisableControls();
    ds->Last();
    ds->GotoBookmark(here);
    ds->EnableControls();
    EXPECT_EQ(log.Take(), QString());
    ds->DisableControls();
    ds->Last();
    ds->EnableControls();
    EXPECT_EQ(log.Take(), QStringLiteral("Scrolled"));

    // Several places at once, a new order, a reload: read everything again.
    ds->DisableControls();
    AddPerson(*ds, 8, QStringLiteral("aa"));
    AddPerson(*ds, 9, QStringLiteral("zz"));
    ds->EnableControls();
    EXPECT_EQ(log.Take(), QStringLiteral("DataSetChanged"));
    ds->SetSortFieldNames(QStringLiteral("NAME DESC"));
    EXPECT_EQ(log.Take(), QStringLiteral("DataSetChanged"));
    ds->DisableControls();
    ds->Close();
    ds->Open();
    ds->EnableControls();
    EXPECT_EQ(log.Take(), QStringLiteral("DataSetChanged"));
}
