/*
 * Tests TDomainDataSet, which ties one domain object to a data set source and moves that object
 * with the cursor. The user filter and the base filter are combined into the data set's filter.
 * The wrapper also offers key and object searches and stacks of saved filter states and bookmarks.
 * The fixture builds four T_Person rows with keys 1 to 4, reads them offline in key order, and
 * counts scroll notifications through the domain object. The subclass counts the before and after
 * filter-change hooks, so the tests can check which changes run them.
 */
#include "persistence/domain/DomainDataSet.h"

#include "persistence/domain/DomainObject.h"
#include "platform/core/Exception.h"
#include "platform/dataset/DataSet.h"
#include "tests/persistence/PersistenceTest.h"
#include "tests/persistence/TestDomainClasses.h"

#include <gtest/gtest.h>

namespace {

// Counts the filter-change hooks and what the data set showed meanwhile.
class TCountingDomainDataSet : public TDomainDataSet
{
public:
    using TDomainDataSet::TDomainDataSet;
    // Incremented by the overridden hooks; they are never reset, so they count since construction.
    int BeforeCount = 0;
    int AfterCount = 0;

protected:
    void BeforeFilterChange() override { ++BeforeCount; }
    void AfterFilterChange() override { ++AfterCount; }
};

class DomainDataSetTest : public PersistenceTest
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first; the inserts below rely on the T_Person table and
        // connection it sets up.
        PersistenceTest::SetUp();
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (1, 'Ann', 'A1')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (2, 'Bob', 'B2')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (3, 'Cid', 'C3')"));
        Exec(QStringLiteral("INSERT INTO T_Person (C_ID, C_Name, C_Code) VALUES (4, 'Dan', 'D4')"));
        FSource = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person ORDER BY C_ID"));
        // The wrapper is built on the offline source, so edits and deletes change only memory.
        FDS = std::make_unique<TCountingDomainDataSet>(FSource, TPerson::ClassType(), false);
        FDS->DomainObject()->RegisterDataSetAfterScroll(
            TDomainObjectNotifyEvent(this, &DomainDataSetTest::ObjectScrolled));
    }

    void TearDown() override
    {
        // The wrapper is released before the source it was built on, and both before the base
        // teardown.
        FDS.reset();
        FSource.reset();
        PersistenceTest::TearDown();
    }

    void ObjectScrolled(TDomainObject *) { ++FScrolls; }

    int CurrentKey() const { return FDS->DomainObject()->GetKey(); }
    int RowCount() const { return FDS->DataSet()->RecordCount(); }
    // Moves the data set's cursor directly; the ASSERT stops the test if the key is not present.
    void GoToKey(int AKey) { ASSERT_TRUE(FDS->DataSet()->Locate(QStringLiteral("C_ID"), AKey)); }

    IDataSetSourcePtr FSource;
    std::unique_ptr<TCountingDomainDataSet> FDS;
    int FScrolls = 0;
};

TEST_F(DomainDataSetTest, ObjectSharesTheSourceAndFollowsTheCursor)
{
    TDomainObject *object = FDS->DomainObject();
    ASSERT_NE(object, nullptr);
    // The object reads from the same holder the fixture passed in, not from a copy.
    EXPECT_EQ(object->DataHolder(), FSource);
    EXPECT_EQ(FDS->DataSet(), FSource->DataSet());
    EXPECT_EQ(&FDS->DomainClass(), &TPerson::ClassType());

    FDS->First();
    EXPECT_EQ(CurrentKey(), 1);
    EXPECT_EQ(object->GetName(), QStringLiteral("Ann"));
    FDS->Next();
    EXPECT_EQ(CurrentKey(), 2);
    EXPECT_EQ(static_cast<TPerson *>(object)->Code(), QStringLiteral("B2"));
    FDS->Last();
    EXPECT_EQ(CurrentKey(), 4);
    EXPECT_TRUE(FDS->Eof());
    FDS->Prior();
    EXPECT_EQ(CurrentKey(), 3);
    // Scrolling never replaces the object; only its values follow the current row.
    EXPECT_EQ(FDS->DomainObject(), object);
}

TEST_F(DomainDataSetTest, ReplacingTheSourceRemakesTheObjectOnIt)
{
    IDataSetSourcePtr other = FConn->ExecuteOffline(QStringLiteral("SELECT * FROM T_Person WHERE C_ID = 3"));
    // Setting a new source builds a new object on it; that row has key 3, so the object reads 3.
    FDS->SetDataSetSource(other);
    EXPECT_EQ(FDS->DataSet(), other->DataSet());
    ASSERT_NE(FDS->DomainObject(), nullptr);
    EXPECT_EQ(FDS->DomainObject()->DataHolder(), other);
    EXPECT_EQ(CurrentKey(), 3);
    // The former data set no longer reaches an object.
    FSource->DataSet()->Last();
    EXPECT_EQ(FScrolls, 0);
}

TEST_F(DomainDataSetTest, WithoutASourceThereIsNoObjectAndNoCursor)
{
    // Without a source, moves and filter changes raise EInvalidOperation. Searches answer false,
    // and the restore calls return quietly.
    TDomainDataSet ds(nullptr, TPerson::ClassType());
    EXPECT_EQ(ds.DomainObject(), nullptr);
    EXPECT_EQ(ds.DataSet(), nullptr);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_THROW(ds.First(), EInvalidOperation);
    EXPECT_THROW(ds.SetFilter(QStringLiteral("C_ID = 1")), EInvalidOperation);
    EXPECT_FALSE(ds.FindFirst());
    EXPECT_FALSE(ds.LocateObj(nullptr));
    ds.RestoreState();
    ds.RestoreBookmark();
}

TEST_F(DomainDataSetTest, BaseAndUserFiltersCombine)
{
    // Filters are trimmed. Keys above 1 leave 3 rows.
    FDS->SetFilter(QStringLiteral(" C_ID > 1 "));
    EXPECT_EQ(FDS->Filter(), QStringLiteral("C_ID > 1"));
    EXPECT_TRUE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 3);

    // A base filter clears the user filter.
    FDS->SetBaseFilter(QStringLiteral("  C_ID < 4  "));
    EXPECT_EQ(FDS->BaseFilter(), QStringLiteral("C_ID < 4"));
    EXPECT_EQ(FDS->Filter(), QString());
    EXPECT_EQ(FDS->DataSet()->Filter(), QStringLiteral("C_ID < 4"));
    EXPECT_EQ(RowCount(), 3);

    FDS->SetFilter(QStringLiteral("C_ID > 1"));
    // Combined as base then user, each in parentheses: keys 2 and 3 remain.
    EXPECT_EQ(FDS->GetFilterText(), QStringLiteral("(C_ID < 4) AND (C_ID > 1)"));
    EXPECT_EQ(FDS->DataSet()->Filter(), FDS->GetFilterText());
    EXPECT_EQ(RowCount(), 2);

    // A blank user filter leaves the base filter alone.
    FDS->SetFilter(QStringLiteral("   "));
    EXPECT_EQ(FDS->DataSet()->Filter(), QStringLiteral("C_ID < 4"));
    EXPECT_TRUE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 3);

    // Nothing left: filtering is off.
    FDS->SetBaseFilter(QStringLiteral(" "));
    EXPECT_FALSE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 4);
    // Each of the five filter calls above ran both hooks once.
    EXPECT_EQ(FDS->BeforeCount, 5);
    EXPECT_EQ(FDS->AfterCount, 5);
}

TEST_F(DomainDataSetTest, BlankUserFilterSwitchesFilteringOff)
{
    FDS->SetFilter(QStringLiteral("C_ID = 2"));
    EXPECT_TRUE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 1);
    // Whitespace-only text, including a tab, counts as blank. With no base filter, filtering is
    // switched off.
    FDS->SetFilter(QStringLiteral(" \t "));
    EXPECT_FALSE(FDS->Filtered());
    EXPECT_EQ(FDS->Filter(), QString());
    EXPECT_EQ(RowCount(), 4);
}

TEST_F(DomainDataSetTest, FilterChangeKeepsTheCurrentRow)
{
    GoToKey(3);
    // Row 3 passes both filters, so it stays current.
    FDS->SetFilter(QStringLiteral("C_ID > 1"));
    EXPECT_EQ(CurrentKey(), 3);
    FDS->SetBaseFilter(QStringLiteral("C_ID <> 2"));
    EXPECT_EQ(CurrentKey(), 3);
}

TEST_F(DomainDataSetTest, MalformedFilterRaisesAndLeavesEverythingAsItWas)
{
    FDS->SetBaseFilter(QStringLiteral("C_ID > 1"));
    FDS->SetFilter(QStringLiteral("C_ID < 4"));
    GoToKey(3);
    const int before = FDS->BeforeCount;
    const int after = FDS->AfterCount;

    // A field name that does not exist raises EFilterError, and the stored user filter is
    // unchanged.
    EXPECT_THROW(FDS->SetFilter(QStringLiteral("C_Nope = 1")), EFilterError);
    EXPECT_EQ(FDS->Filter(), QStringLiteral("C_ID < 4"));
    // Incomplete syntax fails the same way for the base filter.
    EXPECT_THROW(FDS->SetBaseFilter(QStringLiteral("C_ID >")), EFilterError);
    EXPECT_EQ(FDS->BaseFilter(), QStringLiteral("C_ID > 1"));
    EXPECT_EQ(FDS->Filter(), QStringLiteral("C_ID < 4"));

    EXPECT_EQ(FDS->DataSet()->Filter(), QStringLiteral("(C_ID > 1) AND (C_ID < 4)"));
    EXPECT_TRUE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(CurrentKey(), 3);
    EXPECT_FALSE(FDS->DataSet()->ControlsDisabled());
    // Each failed attempt ran the before hook but not the after hook. Controls are enabled again
    // afterwards.
    EXPECT_EQ(FDS->BeforeCount, before + 2);
    EXPECT_EQ(FDS->AfterCount, after);
}

TEST_F(DomainDataSetTest, FilteredSwitchesOnlyOnChange)
{
    // Filtering is already off, so neither hook runs.
    FDS->SetFiltered(false);
    EXPECT_EQ(FDS->BeforeCount, 0);
    EXPECT_EQ(FDS->AfterCount, 0);

    FDS->SetFilter(QStringLiteral("C_ID >= 3"));
    GoToKey(4);
    // Switching off keeps the filter text and the current row. Switching on again applies the
    // text: keys 3 and 4.
    FDS->SetFiltered(false);
    EXPECT_FALSE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 4);
    EXPECT_EQ(CurrentKey(), 4);
    EXPECT_EQ(FDS->Filter(), QStringLiteral("C_ID >= 3"));
    FDS->SetFiltered(true);
    EXPECT_EQ(RowCount(), 2);
    // The three hook calls come from SetFilter and the two real switches.
    EXPECT_EQ(FDS->BeforeCount, 3);
    EXPECT_EQ(FDS->AfterCount, 3);
}

TEST_F(DomainDataSetTest, FilterOptionsReachTheDataSet)
{
    // The default comparison is case-sensitive, so 'ann' matches no row. Changing the options
    // reapplies the filter and runs both hooks.
    FDS->SetFilter(QStringLiteral("C_Name = 'ann'"));
    EXPECT_EQ(RowCount(), 0);
    FDS->SetFilterOptions(foCaseInsensitive);
    EXPECT_EQ(FDS->FilterOptions(), foCaseInsensitive);
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(FDS->BeforeCount, 2);
    EXPECT_EQ(FDS->AfterCount, 2);
}

TEST_F(DomainDataSetTest, LocateKeyOnTheCurrentRowDoesNotMove)
{
    FDS->First();
    FDS->Next();   // away from the beginning
    ASSERT_EQ(CurrentKey(), 2);
    FScrolls = 0;
    // Key 2 is already current, so no scroll is notified.
    EXPECT_TRUE(FDS->LocateKey(2));
    EXPECT_EQ(FScrolls, 0);

    EXPECT_TRUE(FDS->LocateKey(4));
    EXPECT_EQ(CurrentKey(), 4);
    EXPECT_GT(FScrolls, 0);

    // A missing key returns false and leaves the cursor on row 4.
    EXPECT_FALSE(FDS->LocateKey(99));
    EXPECT_EQ(CurrentKey(), 4);

    // At the beginning the key is searched for.
    FDS->First();
    EXPECT_TRUE(FDS->LocateKey(1));
    EXPECT_EQ(CurrentKey(), 1);
}

TEST_F(DomainDataSetTest, LocateObjUsesTheObjectsKey)
{
    // The person is made apart from the data set; only its key 3 is used for the search.
    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(3);
    EXPECT_TRUE(FDS->LocateObj(person.get()));
    EXPECT_EQ(CurrentKey(), 3);
}

TEST_F(DomainDataSetTest, FindKeyAnswersWithoutMoving)
{
    GoToKey(2);
    // FindKey reports whether the key is present without moving the cursor, and controls are
    // enabled again afterwards.
    EXPECT_TRUE(FDS->FindKey(4));
    EXPECT_EQ(CurrentKey(), 2);
    EXPECT_FALSE(FDS->FindKey(99));
    EXPECT_EQ(CurrentKey(), 2);
    EXPECT_FALSE(FDS->DataSet()->ControlsDisabled());

    std::unique_ptr<TPerson> person = TDomainObject::New<TPerson>(3);
    EXPECT_TRUE(FDS->FindObj(person.get()));
    EXPECT_EQ(CurrentKey(), 2);
    EXPECT_FALSE(FDS->FindObj(nullptr));

    // A key outside the filter is not found.
    FDS->SetFilter(QStringLiteral("C_ID < 3"));
    EXPECT_FALSE(FDS->FindKey(4));
    EXPECT_EQ(CurrentKey(), 2);
}

TEST_F(DomainDataSetTest, SearchesFollowTheFilterTextAlsoWhenFilteringIsOff)
{
    // With filtering off all four rows are visible, but the searches still only stop on keys 2 and
    // above.
    FDS->SetFilter(QStringLiteral("C_ID >= 2"));
    FDS->SetFiltered(false);
    FDS->Last();
    ASSERT_TRUE(FDS->Eof());
    EXPECT_TRUE(FDS->FindFirst());
    EXPECT_EQ(CurrentKey(), 2);
    EXPECT_TRUE(FDS->FindNext());
    EXPECT_EQ(CurrentKey(), 3);
    EXPECT_TRUE(FDS->FindLast());
    EXPECT_EQ(CurrentKey(), 4);
    EXPECT_TRUE(FDS->FindPrior());
    EXPECT_EQ(CurrentKey(), 3);

    // A failing data set answers false instead of raising.
    FDS->DataSet()->Close();
    EXPECT_FALSE(FDS->FindFirst());
    EXPECT_FALSE(FDS->FindLast());
    EXPECT_FALSE(FDS->FindNext());
    EXPECT_FALSE(FDS->FindPrior());
}

TEST_F(DomainDataSetTest, RestoreStateBringsBackFiltersOptionsAndPosition)
{
    FDS->SetBaseFilter(QStringLiteral("C_ID > 1"));
    FDS->SetFilter(QStringLiteral("C_Name <> 'bob'"));
    FDS->SetFilterOptions(foCaseInsensitive);
    GoToKey(3);
    // The first saved state is base key above 1, user name not bob, case-insensitive, on row 3.
    FDS->BackupState();

    FDS->SetBaseFilter(QStringLiteral("C_ID = 1"));
    FDS->SetFilterOptions(0);
    // The second saved state is base key 1, options 0 and no user filter, because setting the base
    // filter cleared the user filter.
    FDS->BackupState();
    FDS->SetBaseFilter(QString());
    ASSERT_FALSE(FDS->Filtered());
    EXPECT_EQ(FDS->StateCount(), 2);

    // States come back newest first. The second state leaves only row 1.
    FDS->RestoreState();
    EXPECT_EQ(FDS->BaseFilter(), QStringLiteral("C_ID = 1"));
    EXPECT_TRUE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 1);

    // The first state brings back all three filter settings. Case-insensitive 'bob' drops Bob, so
    // keys 3 and 4 remain, with row 3 current again.
    FDS->RestoreState();
    EXPECT_EQ(FDS->StateCount(), 0);
    EXPECT_EQ(FDS->BaseFilter(), QStringLiteral("C_ID > 1"));
    EXPECT_EQ(FDS->Filter(), QStringLiteral("C_Name <> 'bob'"));
    EXPECT_EQ(FDS->FilterOptions(), foCaseInsensitive);
    EXPECT_TRUE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(CurrentKey(), 3);
    EXPECT_FALSE(FDS->DataSet()->ControlsDisabled());

    // Nothing saved: nothing happens.
    FDS->RestoreState();
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(DomainDataSetTest, RestoreStateKeepsFilteringOffWhenItWasOff)
{
    FDS->SetFilter(QStringLiteral("C_ID > 2"));
    FDS->SetFiltered(false);
    FDS->BackupState();
    FDS->SetFilter(QStringLiteral("C_ID = 1"));
    FDS->RestoreState();
    // The saved text returns, but filtering stays off, so all four rows show.
    EXPECT_EQ(FDS->DataSet()->Filter(), QStringLiteral("C_ID > 2"));
    EXPECT_FALSE(FDS->Filtered());
    EXPECT_EQ(RowCount(), 4);
}

TEST_F(DomainDataSetTest, RestoreBookmarkGoesBackUnlessTheRowIsGone)
{
    GoToKey(2);
    FDS->BackupBookmark();
    GoToKey(3);
    FDS->BackupBookmark();
    FDS->Last();
    EXPECT_EQ(FDS->BookmarkCount(), 2);

    // Bookmarks come back newest first: row 3.
    FDS->RestoreBookmark();
    EXPECT_EQ(CurrentKey(), 3);

    // The row of the remaining position goes away (offline: only in memory).
    GoToKey(2);
    // Row 2 is deleted in memory only, because the source is offline.
    FDS->Delete();
    GoToKey(4);
    // The saved row is gone, so the cursor stays on row 4, but the bookmark is still taken off the
    // stack.
    FDS->RestoreBookmark();
    EXPECT_EQ(CurrentKey(), 4);
    EXPECT_EQ(FDS->BookmarkCount(), 0);

    // Nothing saved: nothing happens.
    FDS->RestoreBookmark();
    EXPECT_EQ(CurrentKey(), 4);
}

TEST_F(DomainDataSetTest, EditAndPostChangeTheCurrentRow)
{
    GoToKey(2);
    FDS->Edit();
    // The name is set through the domain object, which writes to the current row being edited.
    FDS->DomainObject()->SetName(QStringLiteral("Bert"));
    FDS->Post();
    FDS->First();
    // Moving away and back shows the posted value is kept in the row, not only in the object.
    ASSERT_TRUE(FDS->LocateKey(2));
    EXPECT_EQ(FDS->DomainObject()->GetName(), QStringLiteral("Bert"));
}

} // namespace
