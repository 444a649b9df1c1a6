/*
 * Tests how a TDataSource relays a TDataSet's changes to observers recorded by TObserverLog. It
 * checks which notice each operation produces and how SetEnabled and nested
 * DisableControls/EnableControls suppress or fold notices. It also checks what happens when the
 * data set, the source or an observer goes away first. Every check calls Take, so it compares only
 * the notices raised since the previous check.
 */
#include "DataSetTestSupport.h"

#include "platform/dataset/DataSource.h"

#include <gtest/gtest.h>

TEST(DataSource, TellsObserversWhatHappened)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("a"));
    AddPerson(*ds, 2, QStringLiteral("b"));
    TObserverLog log;
    TDataSource source(ds.get());
    source.AddObserver(&log);
    // Adding the same observer a second time is expected to change nothing: each step below logs
    // one notice, not two.
    source.AddObserver(&log);

    ds->First();
    EXPECT_EQ(log.Take(), QStringLiteral("Scrolled"));
    ds->Edit();
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged"));
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("x"));
    EXPECT_EQ(log.Take(), QStringLiteral("RecordChanged:NAME"));
    ds->Post();
    // Post is expected to give two notices in this order: the state change, then the whole-set
    // change.
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged DataSetChanged"));
    ds->Close();
    EXPECT_EQ(log.Take(), QStringLiteral("ActiveChanged"));
    // With the data set closed, the source reports the data set's state as dsInactive.
    EXPECT_EQ(source.State(), TDataSetState::dsInactive);

    source.SetEnabled(false);
    ds->Open();
    // A disabled source sends nothing for Open, and re-enabling after the observer was removed
    // sends it no catch-up notice.
    EXPECT_EQ(log.Take(), QString());
    source.RemoveObserver(&log);
    source.SetEnabled(true);
    EXPECT_EQ(log.Take(), QString());
}

TEST(DataSource, DisabledControlsGetOneNoticeAtTheEnd)
{
    auto ds = MakePeople();
    AddPerson(*ds, 1, QStringLiteral("a"));
    AddPerson(*ds, 2, QStringLiteral("b"));
    TObserverLog log;
    TDataSource source(ds.get());
    source.AddObserver(&log);
    TEventLog events;
    events.Attach(*ds);

    // Disabling nests, so two DisableControls calls need two EnableControls calls before anything
    // is sent.
    ds->DisableControls();
    ds->DisableControls();
    EXPECT_TRUE(ds->ControlsDisabled());
    ds->First();
    ds->Edit();
    ds->FieldByName(u"NAME")->SetAsString(QStringLiteral("x"));
    ds->Next();
    ds->Delete();
    ds->EnableControls();
    // After one of the two EnableControls calls the count is still one, so notices are still held.
    EXPECT_EQ(log.Take(), QString());
    ds->EnableControls();
    EXPECT_FALSE(ds->ControlsDisabled());
    // The scroll, edit, field change and delete are expected to fold into a single DataSetChanged
    // rather than one notice each.
    EXPECT_EQ(log.Take(), QStringLiteral("DataSetChanged"));
    // Data-set events run while controls are disabled.
    EXPECT_TRUE(events.Entries.contains(QStringLiteral("AfterScroll")));

    ds->DisableControls();
    ds->Edit();
    ds->EnableControls();
    // A state change made while disabled is still reported, followed by the catch-all
    // DataSetChanged.
    EXPECT_EQ(log.Take(), QStringLiteral("StateChanged DataSetChanged"));

    ds->DisableControls();
    ds->EnableControls();
    ds->EnableControls();   // unbalanced: ignored
    // A disable/enable pair with nothing in between sends nothing.
    EXPECT_EQ(log.Take(), QString());
}

TEST(DataSource, DisabledControlsThatOnlyMovedGetAScrollNotice)
{
    auto ds = MakePeople();
    for (int id = 1; id <= 4; ++id)
        AddPerson(*ds, id, QStringLiteral("p%1").arg(id), id % 2 ? QStringLiteral("Oslo") : QStringLiteral("Rome"));
    ds->First();
    TObserverLog log;
    TDataSource source(ds.get());
    source.AddObserver(&log);

    // Moves and searches only: the lists keep their rows and move their focus.
    ds->DisableControls();
    ds->Last();
    ds->Locate(QStringLiteral("ID"), 2);
    ds->SetFilter(QStringLiteral("CITY = 'Oslo'"));   // kept, not applied: filtering is off
    EXPECT_TRUE(ds->FindNext());
    ds->EnableControls();
    // FindNext uses the stored filter text even though Filtered is off. From ID 2 the next Oslo
    // row is ID 3. Only moves happened, so one Scrolled stands in for the whole batch.
    EXPECT_EQ(log.Take(), QStringLiteral("Scrolled"));
    EXPECT_EQ(CurrentId(*ds), 3);

    // A filter switched on among the moves: the rows are read again.
    ds->DisableControls();
    ds->First();
    // Turning Filtered on changes which rows are visible, so the held notice becomes
    // DataSetChanged.
    ds->SetFiltered(true);
    ds->EnableControls();
    EXPECT_EQ(log.Take(), QStringLiteral("DataSetChanged"));
}

TEST(DataSource, EitherSideMayGoFirst)
{
    TObserverLog log;
    {
        TDataSource source;
        source.AddObserver(&log);
        {
            auto ds = MakePeople();
            source.SetDataSet(ds.get());
            EXPECT_EQ(source.State(), TDataSetState::dsBrowse);
        }
        // Destroying the data set detaches it, and two ActiveChanged notices are expected across
        // attaching the open set and its destruction.
        EXPECT_EQ(source.DataSet(), nullptr);
        EXPECT_EQ(log.Take(), QStringLiteral("ActiveChanged ActiveChanged"));
        // A source that goes tells those still observing it, disabled or not.
        source.SetEnabled(false);
    }
    EXPECT_EQ(log.Take(), QStringLiteral("SourceDestroyed"));
    auto ds = MakePeople();
    {
        TDataSource source(ds.get());
    }
    // The source is destroyed first, and the data set must still edit afterwards without reaching
    // the gone source.
    EXPECT_NO_THROW(AddPerson(*ds, 1, QStringLiteral("a")));
}

namespace {
// Removes itself while being told.
class TLeavingObserver : public IDataSetObserver
{
public:
    // Must be set before the observer is added, because the callback dereferences it.
    TDataSource *Source = nullptr;
    int Calls = 0;
    void DataSetScrolled(TDataSet *) override
    {
        ++Calls;
        // Removes itself from the observer list while the source is walking that list.
        Source->RemoveObserver(this);
    }
};
} // namespace

TEST(DataSource, AnObserverMayLeaveWhileBeingTold)
{
    auto ds = MakePeople();
    // The observers outlive the source they watch.
    TLeavingObserver leaving;
    TObserverLog log;
    TDataSource source(ds.get());
    leaving.Source = &source;
    source.AddObserver(&leaving);
    source.AddObserver(&log);
    ds->First();
    ds->First();
    // The leaving observer is told only once, yet the log added after it hears both scrolls, so a
    // removal during a notice makes the walk skip no other observer.
    EXPECT_EQ(leaving.Calls, 1);
    EXPECT_EQ(log.Take(), QStringLiteral("Scrolled Scrolled"));
}
