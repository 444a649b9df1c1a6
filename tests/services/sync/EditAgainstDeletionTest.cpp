#include "tests/services/sync/TwoFilesFixture.h"

#include "platform/core/NullValues.h"
#include "services/sync/JSONDataSetFields.h"
#include "services/sync/SyncChangeSetBuilder.h"

#include <QtCore/QJsonArray>
#include <QtCore/QThread>

#include <ostream>
#include <string>

namespace {
// A moment later than everything before it, as the clock and the deletion
// log see it.
void Later()
{
    QThread::msleep(20);
}
} // namespace

using SyncEditAgainstDeletionTest = TwoFilesFixture;

// A contact renamed in A while B deletes it: whichever of the two came later
// wins, and both files end the same, whichever side asks.
TEST_F(SyncEditAgainstDeletionTest, TheLaterOfAnEditAndADeletionWinsInBothFiles)
{
    struct TCase
    {
        const char *Name;
        bool AAsks;
        bool DeletionLater;
    };
    const TCase cases[] = {
        {"A asks, the deletion is later", true, true},
        {"A asks, the edit is later", true, false},
        {"B asks, the deletion is later", false, true},
        {"B asks, the edit is later", false, false},
    };
    QStringList guids;
    for (const TCase &c : cases) {
        guids.append(NewGUID());
        AddContact(A(), guids.last(), QString::fromLatin1(c.Name), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    }
    const TOutcome first = Exchange(A(), B());
    ASSERT_TRUE(first.InitiatorDone && first.ParticipantDone);

    for (qsizetype i = 0; i < guids.size(); ++i) {
        const TCase &c = cases[i];
        SCOPED_TRACE(c.Name);
        const QString guid = guids[i];
        if (c.DeletionLater) {
            Rename(A(), guid, QStringLiteral("Renamed in A"), TDateTimeConv::Now());
            Later();
            DeleteContact(B(), guid);
        } else {
            DeleteContact(B(), guid);
            Later();
            Rename(A(), guid, QStringLiteral("Renamed in A"), TDateTimeConv::Now());
        }
        const TOutcome outcome = c.AAsks ? Exchange(A(), B()) : Exchange(B(), A());
        ASSERT_TRUE(outcome.InitiatorDone && outcome.ParticipantDone) << outcome.InitiatorFailure.toStdString();
        EXPECT_EQ(outcome.InitiatorFailedRows + outcome.ParticipantFailedRows, 0);
        EXPECT_EQ(HasContact(A(), guid), !c.DeletionLater);
        EXPECT_EQ(HasContact(B(), guid), !c.DeletionLater);
        if (!c.DeletionLater) {
            EXPECT_EQ(NameOf(A(), guid), QStringLiteral("Renamed in A"));
            EXPECT_EQ(NameOf(B(), guid), QStringLiteral("Renamed in A"));
        }
        EXPECT_EQ(ContactsOf(A()), ContactsOf(B()));
    }

    // And the next exchange changes nothing more.
    const QStringList contacts = ContactsOf(A());
    const TOutcome again = Exchange(B(), A());
    ASSERT_TRUE(again.InitiatorDone && again.ParticipantDone);
    EXPECT_EQ(ContactsOf(A()), contacts);
    EXPECT_EQ(ContactsOf(B()), contacts);
}

// A change made in the second an exchange starts is newer than the
// exchange's time stamp (kept to the second), so the next exchange carries it
// again; by then the other side has deleted the contact, and it stays
// deleted in both files.
TEST_F(SyncEditAgainstDeletionTest, AChangeSentAgainDoesNotUndoALaterDeletion)
{
    const QString guid = NewGUID();
    AddContact(A(), guid, QStringLiteral("Changed at the start"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const TOutcome first = Exchange(A(), B());
    ASSERT_TRUE(first.InitiatorDone && first.ParticipantDone);

    // A little into the second: a change at its very start (the clock reads
    // to the millisecond) is not newer than the exchange's stamp, and rightly
    // does not go again.
    WaitForTheNextSecond();
    QThread::msleep(10);
    const TDateTime changed = TDateTimeConv::Now();
    Rename(A(), guid, QStringLiteral("Changed in the second"), changed);
    const TOutcome carried = Exchange(A(), B());
    ASSERT_TRUE(carried.InitiatorDone && carried.ParticipantDone);
    const TDateTime stamp =
        TDateTimeConv::FromQDateTime(Scalar(A(), QStringLiteral("SELECT MAX(C_LastSyncTime) FROM T_SyncInfo")).toDateTime());
    ASSERT_TRUE(TVxDBSynchronizer::SameToTheSecond(stamp, changed)) << "the exchange began a second later";
    ASSERT_EQ(NameOf(B(), guid), QStringLiteral("Changed in the second"));

    Later();
    DeleteContact(B(), guid);
    const TOutcome next = Exchange(A(), B());
    ASSERT_TRUE(next.InitiatorDone && next.ParticipantDone);
    // The change went again, and was not taken.
    EXPECT_TRUE(next.InitiatorSent.contains(QStringLiteral("T_Contact")));
    EXPECT_FALSE(HasContact(A(), guid));
    EXPECT_FALSE(HasContact(B(), guid));
}

// The deletions of a change set carry their time, one row a GUID, and leave
// out a record that is in the file again (an edit later than its deletion
// won); a file that never met the other sends none.
TEST_F(SyncEditAgainstDeletionTest, DeletionsTravelWithTheirTime)
{
    const QString gone = NewGUID(), back = NewGUID();
    AddContact(A(), gone, QStringLiteral("Gone"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(A(), back, QStringLiteral("Back"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const TDateTime before = TDateTimeConv::Now() - 1.0 / 86400;
    DeleteContact(A(), gone);
    DeleteContact(A(), back);
    // Received again later, as a row a later edit made win.
    AddContact(A(), back, QStringLiteral("Back"), {DefaultFolder(A(), 1)}, TDateTimeConv::Now());
    const TSyncTableInfo &contacts = *TSyncTables::OfStep(TSyncStep::Contact);

    const QJsonObject deleted =
        TSyncChangeSetBuilder::Build(Sync(A()), contacts, NullDateTime, before).value(QStringLiteral("Deleted")).toObject();
    const TJSONDataSetFields fields(deleted.value(QStringLiteral("Fields")).toArray());
    EXPECT_EQ(fields.GetFieldIndex(QStringLiteral("C_InfoGUID")), 0);
    const QJsonArray rows = deleted.value(QStringLiteral("Data")).toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(fields.GetStrValue(QStringLiteral("C_InfoGUID"), rows.at(0).toArray()).trimmed(), gone);
    const TDateTime time = fields.GetDateTimeValue(QStringLiteral("C_DeletedTime"), rows.at(0).toArray());
    EXPECT_GT(time, before);
    EXPECT_LT(time, TDateTimeConv::Now() + 1.0 / 86400);

    const QJsonObject none = TSyncChangeSetBuilder::Build(Sync(A()), contacts, NullDateTime, NullDateTime);
    EXPECT_TRUE(none.value(QStringLiteral("Deleted")).toObject().value(QStringLiteral("Data")).toArray().isEmpty());
}

namespace {
struct TOneSided
{
    const char *Name;
    // The side whose first exchanges commit; the other misses "Done".
    bool ACommits;
    // How many first exchanges end that way.
    int Times;
};

void PrintTo(const TOneSided &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}
} // namespace

class SyncFirstExchangeOnOneSideTest : public TwoFilesFixture, public ::testing::WithParamInterface<TOneSided>
{
};

// The first exchange of two files commits on one side only, once or twice.
// The files have met: what either side deletes afterwards stays deleted in
// both at the next exchange, and both files end the same.
TEST_P(SyncFirstExchangeOnOneSideTest, DeletionsOfBothSidesTravelAtTheNextExchange)
{
    const TOneSided &c = GetParam();
    TVxDBFileBase &committing = c.ACommits ? A() : B();
    TVxDBFileBase &missing = c.ACommits ? B() : A();
    QStringList ownOfCommitting, ownOfMissing;
    for (int i = 0; i < 6; ++i) {
        ownOfCommitting.append(NewGUID());
        AddContact(committing, ownOfCommitting.last(), QStringLiteral("C %1").arg(i), {DefaultFolder(committing, 1)},
                   Time(2026, 3, 1));
        ownOfMissing.append(NewGUID());
        AddContact(missing, ownOfMissing.last(), QStringLiteral("M %1").arg(i), {DefaultFolder(missing, 1)},
                   Time(2026, 3, 1));
    }
    QStringList deleted;
    const auto remove = [&](TVxDBFileBase &AFile, QStringList &AFrom) {
        deleted.append(AFrom.takeFirst());
        DeleteContact(AFile, deleted.last());
    };
    for (int round = 0; round < c.Times; ++round) {
        WaitForTheNextSecond();
        // The missing side asks, and the connection drops before its "Done"
        // reaches it: the side that agreed has committed.
        const TOutcome broken =
            Exchange(missing, committing, TSynchronizeDirection::Bidirectional, QString(), QStringLiteral("Done"));
        ASSERT_TRUE(broken.ParticipantDone);
        ASSERT_FALSE(broken.InitiatorDone);
        ASSERT_TRUE(HasContact(committing, ownOfMissing.first()));
        ASSERT_FALSE(HasContact(missing, ownOfCommitting.first()));
        // Each side deletes one of its own, and the committing side one it
        // received from the other.
        remove(committing, ownOfCommitting);
        remove(missing, ownOfMissing);
        remove(committing, ownOfMissing);
    }

    const TOutcome next = Exchange(A(), B());
    ASSERT_TRUE(next.InitiatorDone && next.ParticipantDone) << next.InitiatorFailure.toStdString();
    const QStringList contacts = ContactsOf(A());
    EXPECT_EQ(contacts, ContactsOf(B()));
    EXPECT_EQ(contacts.size(), 12 - 3 * c.Times);
    for (const QString &guid : std::as_const(deleted)) {
        EXPECT_FALSE(HasContact(A(), guid)) << guid.toStdString();
        EXPECT_FALSE(HasContact(B(), guid)) << guid.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncFirstExchangeOnOneSideTest,
    ::testing::Values(TOneSided{"BCommitsOnce", false, 1}, TOneSided{"ACommitsOnce", true, 1},
                      TOneSided{"ACommitsTwice", true, 2}),
    [](const ::testing::TestParamInfo<TOneSided> &AInfo) { return std::string(AInfo.param.Name); });
