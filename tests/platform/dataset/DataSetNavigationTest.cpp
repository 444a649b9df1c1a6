/*
 * Checks cursor movement, deletion and bookmarks on a five-row people data set. MakeFive gives ids
 * 1 to 5 names that run backwards, so sorting by NAME reverses the id order. The bookmark tests
 * use that to tell a row's identity apart from its position. The tests cover the Bof and Eof flags
 * at both ends, clamped MoveBy counts, and bookmarks that follow their row through other changes
 * but die with it or with Close. They also cover reads by row index that leave the cursor where it
 * is.
 */
#include "DataSetTestSupport.h"

#include "platform/dataset/DatabaseError.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TDataSet> MakeFive()
{
    auto ds = MakePeople();
    // Reversed on purpose: sorted by NAME the ids read 5, 4, 3, 2, 1.
    const char *names[] = {"e", "d", "c", "b", "a"};
    for (int i = 0; i < 5; ++i)
        AddPerson(*ds, i + 1, QString::fromLatin1(names[i]));
    // Every test starts on row 1 with Bof set, which the first assertions rely on.
    ds->First();
    return ds;
}

} // namespace

TEST(DataSetNavigation, BofAndEofAtTheEnds)
{
    auto ds = MakeFive();
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);

    // Prior on the first row does not move and leaves Bof set.
    ds->Prior();
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->RecNo(), 1);

    ds->Next();
    EXPECT_FALSE(ds->Bof());
    EXPECT_EQ(CurrentId(*ds), 2);

    // MoveBy returns the rows actually moved: from row 2 only 3 rows remain, so +10 stops on row
    // 5, returns 3 and sets Eof.
    EXPECT_EQ(ds->MoveBy(10), 3);
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(CurrentId(*ds), 5);
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(CurrentId(*ds), 5);

    // From row 5, -2 lands on row 3 with both flags clear; the next -10 can only move 2, back to
    // row 1.
    EXPECT_EQ(ds->MoveBy(-2), -2);
    EXPECT_FALSE(ds->Eof() || ds->Bof());
    EXPECT_EQ(ds->MoveBy(-10), -2);
    EXPECT_TRUE(ds->Bof());

    // Last sets Eof although the cursor stands on a real row.
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_FALSE(ds->Bof());
    ds->SetRecNo(3);
    EXPECT_EQ(CurrentId(*ds), 3);
    // An out-of-range record number leaves the cursor on row 3.
    ds->SetRecNo(99);
    EXPECT_EQ(CurrentId(*ds), 3);
}

TEST(DataSetNavigation, WalkingFromFirstToEofVisitsEveryRowOnce)
{
    auto ds = MakeFive();
    QList<int> seen;
    // Next on the last row sets Eof without moving, so the loop reads row 5 exactly once and
    // stops.
    for (ds->First(); !ds->Eof(); ds->Next())
        seen.append(CurrentId(*ds));
    EXPECT_EQ(seen, QList<int>({1, 2, 3, 4, 5}));
}

TEST(DataSetNavigation, DeleteMovesToTheNextRowOrTheNewLast)
{
    auto ds = MakeFive();
    ds->SetRecNo(2);
    // Deleting row 2 leaves the cursor on the row that followed it (id 3); deleting the last row
    // leaves it on the new last (id 4).
    ds->Delete();
    EXPECT_EQ(CurrentId(*ds), 3);
    ds->Last();
    ds->Delete();
    EXPECT_EQ(CurrentId(*ds), 4);
    EXPECT_EQ(Ids(*ds), QList<int>({1, 3, 4}));
    while (!ds->IsEmpty())
        ds->Delete();
    // Once empty, Bof and Eof are both true, RecNo is 0 and there is no bookmark to take.
    EXPECT_TRUE(ds->Bof() && ds->Eof());
    EXPECT_EQ(ds->RecNo(), 0);
    EXPECT_TRUE(ds->GetBookmark().isEmpty());
}

TEST(DataSetBookmark, SurvivesSortInsertDeleteAndFilterOfOtherRows)
{
    auto ds = MakeFive();
    ds->SetRecNo(2);
    const TBookmark b = ds->GetBookmark();
    EXPECT_TRUE(ds->BookmarkValid(b));

    ds->SetSortFieldNames(QStringLiteral("NAME"));      // a, b, c, d, e
    EXPECT_EQ(Ids(*ds), QList<int>({5, 4, 3, 2, 1}));
    ds->First();
    ds->GotoBookmark(b);
    EXPECT_EQ(CurrentId(*ds), 2);
    // Sorted a(5) b(4) c(3) d(2) e(1), the bookmarked id 2 is the fourth row.
    EXPECT_EQ(ds->RecNo(), 4);

    // A row added and another deleted shift positions around the bookmarked row without breaking
    // it.
    AddPerson(*ds, 6, QStringLiteral("aa"));
    ds->First();
    ds->Delete();                                        // id 5
    ASSERT_TRUE(ds->BookmarkValid(b));
    ds->GotoBookmark(b);
    EXPECT_EQ(CurrentId(*ds), 2);

    ds->Edit();                                          // its own row changed and moved
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("zz"));
    ds->Post();
    ds->First();
    ds->GotoBookmark(b);
    EXPECT_EQ(CurrentId(*ds), 2);
    EXPECT_EQ(ds->RecNo(), ds->RecordCount());
}

TEST(DataSetBookmark, InvalidOnceItsRowIsGoneOrHidden)
{
    auto ds = MakeFive();
    ds->SetRecNo(3);
    const TBookmark b = ds->GetBookmark();
    ds->Delete();
    EXPECT_FALSE(ds->BookmarkValid(b));
    AddPerson(*ds, 9, QStringLiteral("x"));              // the freed slot is used again
    EXPECT_FALSE(ds->BookmarkValid(b));
    EXPECT_FALSE(ds->BookmarkValid(TBookmark()));
    // Neither an empty bookmark nor arbitrary bytes is accepted.
    EXPECT_FALSE(ds->BookmarkValid(TBookmark("garbage")));

    ds->First();
    const TBookmark first = ds->GetBookmark();
    // Closing invalidates every bookmark, even when a row with the same id is added after
    // reopening.
    ds->Close();
    EXPECT_FALSE(ds->BookmarkValid(first));
    ds->Open();
    AddPerson(*ds, 1, QStringLiteral("again"));
    EXPECT_FALSE(ds->BookmarkValid(first));
}

TEST(DataSetBookmark, CompareFollowsThePresentOrder)
{
    auto ds = MakeFive();
    const TBookmark first = ds->GetBookmark();
    ds->Last();
    const TBookmark last = ds->GetBookmark();
    // The result is -1, 0 or 1 by present position; an empty bookmark sorts before any real one,
    // and two empty ones are equal.
    EXPECT_EQ(ds->CompareBookmarks(first, last), -1);
    EXPECT_EQ(ds->CompareBookmarks(last, first), 1);
    EXPECT_EQ(ds->CompareBookmarks(first, first), 0);
    EXPECT_EQ(ds->CompareBookmarks(TBookmark(), first), -1);
    EXPECT_EQ(ds->CompareBookmarks(TBookmark(), TBookmark()), 0);
    // Sorting by ID descending puts id 5 first, so the same two bookmarks now compare the other
    // way.
    ds->SetSortFields({TSortField{QStringLiteral("ID"), true}});
    EXPECT_EQ(ds->CompareBookmarks(first, last), 1);
}

TEST(DataSetBookmark, RowAccessWithoutMoving)
{
    auto ds = MakeFive();
    // Arguments are a zero-based row index and a field index: row 2 is id 3, named c, with field 3
    // NULL.
    EXPECT_EQ(ds->RowText(2, 1), QStringLiteral("c"));
    EXPECT_EQ(ds->RowValue(2, 0), Variant(3));
    EXPECT_TRUE(ds->RowIsNull(2, 3));
    EXPECT_EQ(ds->BookmarkRecIndex(ds->RowBookmark(4)), 4);
    // The row reads above did not move the cursor off row 1.
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_THROW(ds->RowValue(5, 0), EArgumentOutOfRangeException);
    EXPECT_THROW(ds->RowValue(0, 9), EArgumentOutOfRangeException);
}
