/*
 * Runs full two-file exchanges through the fixture and checks what travels, which side wins, and
 * what the T_SyncInfo bookkeeping keeps: a first exchange followed by later changes and deletions,
 * an exchange committed on one side only, a change set larger than the connection allows, and a
 * connection lost half-way. Each exchange reports per-side done flags, failure messages and the
 * messages sent, and the tests compare file contents, rows counted by GUID and whole-file digests
 * before and after. Exchanges that need a new stamp to the second are separated by
 * WaitForTheNextSecond.
 */
#include "tests/services/sync/TwoFilesFixture.h"

#include "foundation/strings/VxRSStore.h"
#include "platform/core/Format.h"

#include <cmath>

namespace {
const QString ContactType = QStringLiteral("T_Contact");
// The default folder of contacts has the contact type's GUID in every file.
QString DefaultContactFolderGUID(TVxDBFileBase &AFile)
{
    // Reads the default contact folder of the given file; because that GUID is the same in every
    // file, one value can be compared across A and B.
    return TSyncLocalFile::Of(AFile)
        .Scalar(QStringLiteral("SELECT C_GUID FROM T_Folder WHERE C_IsDefault = 1 AND C_InfoTypeID = 1"))
        .toString()
        .trimmed();
}

// The T_SyncInfo rows of a file: "From>To" and the time to the second.
QStringList SyncInfoRows(TVxDBFileBase &AFile)
{
    QStringList rows;
    // Each row becomes "From>To seconds", with the time, kept in days, multiplied by 86400 and
    // rounded, so 0.5 days becomes 43200. The sorted list can then be compared between files
    // regardless of row order and of sub-second noise.
    const IDataSetSourcePtr data = AFile.Conn()->ExecuteQuery(
        QStringLiteral("SELECT C_From, C_To, C_LastSyncTime FROM T_SyncInfo"), dstReader);
    for (; !data->Eof(); data->Next())
        rows.append(data->Fields().Field(0)->AsString().trimmed() + u'>' + data->Fields().Field(1)->AsString().trimmed() +
                    u' ' + QString::number(std::llround(data->Fields().Field(2)->AsDateTime() * 86400.0)));
    rows.sort();
    return rows;
}

} // namespace

using SyncExchangeTest = TwoFilesFixture;

// The first exchange copies every filed record and non-default folder both
// ways (parents repaired, a record in two folders filed twice, rich text
// made from the plain comment), the second only what changed since, with
// the deletions: later wins, equal times keep the local row, a deleted
// folder's records move to the default folder.
TEST_F(SyncExchangeTest, FirstExchangeThenOnlyLaterChangesAndDeletions)
{
    // The folder tree is child under parent, with the parent created second so its link has to be
    // repaired after both arrive; "Gone" is deleted later to move its records.
    const QString defaultGUID = DefaultContactFolderGUID(A());
    const QString child = NewGUID(), parent = NewGUID(), gone = NewGUID();
    const int childID = AddFolder(A(), child, QStringLiteral("Child"));
    const int parentID = AddFolder(A(), parent, QStringLiteral("Parent"));
    Exec(A(), QStringLiteral("UPDATE T_Folder SET C_ParentID = ? WHERE C_ID = ?"), {parentID, childID});
    const int goneID = AddFolder(A(), gone, QStringLiteral("Gone"));
    const TDateTime old = Time(2026, 3, 1);
    const QString twoFolders = NewGUID(), onlyGone = NewGUID(), alsoDefault = NewGUID();
    const QString later = NewGUID(), both = NewGUID(), equal = NewGUID(), fromB = NewGUID();
    // Filed under Child and the default folder, and given only a plain comment, to check the
    // double filing and the rich text built on B.
    AddContact(A(), twoFolders, QStringLiteral("Two Folders"), {childID, DefaultFolder(A(), 1)}, old,
               QStringLiteral("A plain comment"));
    // One contact lives only in Gone and one in Gone and the default folder; after Gone is
    // deleted, both must end up in the default folder alone.
    AddContact(A(), onlyGone, QStringLiteral("Only Gone"), {goneID}, old);
    AddContact(A(), alsoDefault, QStringLiteral("Also Default"), {goneID, DefaultFolder(A(), 1)}, old);
    for (const QString &guid : {later, both, equal})
        AddContact(A(), guid, QStringLiteral("A"), {DefaultFolder(A(), 1)}, old);
    AddContact(B(), fromB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, old);
    // A deletion before the first exchange does not travel.
    AddContact(B(), NewGUID(), QStringLiteral("Deleted Early"), {DefaultFolder(B(), 1)}, old);
    Exec(B(), QStringLiteral("DELETE FROM T_Contact WHERE C_FullName = 'Deleted Early'"));

    const TOutcome first = Exchange(A(), B());
    ASSERT_TRUE(first.InitiatorDone) << first.InitiatorFailure.toStdString();
    ASSERT_TRUE(first.ParticipantDone) << first.ParticipantFailure.toStdString();
    EXPECT_EQ(first.InitiatorStatus, TVxRSStore::Sole()->SyncSuccessInfo());
    // The order of messages sent by each side is fixed; if a step is added, moved or sent twice,
    // these lists fail.
    EXPECT_EQ(first.InitiatorSent, (QStringList{QStringLiteral("SyncTime"), QStringLiteral("T_Folder"), ContactType,
                                                QStringLiteral("NextStep"), QStringLiteral("NextStep")}));
    EXPECT_EQ(first.ParticipantSent,
              (QStringList{QStringLiteral("NextStep"), QStringLiteral("NextStep"), ContactType, QStringLiteral("Done")}));

    // FoldersOf returns sorted GUIDs, so the expected list is sorted too.
    QStringList expected{child, defaultGUID};
    expected.sort();
    EXPECT_EQ(FoldersOf(B(), ContactType, 1, twoFolders), expected);
    EXPECT_EQ(FoldersOf(A(), ContactType, 1, fromB), QStringList{defaultGUID});
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT p.C_GUID FROM T_Folder c, T_Folder p WHERE c.C_ParentID = p.C_ID "
                                         "AND c.C_GUID = ?"),
                     {child})
                  .toString()
                  .trimmed(),
              parent);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ? AND C_Comment IS NOT NULL "
                                         "AND C_CommentPlainText = 'A plain comment'"),
                     {twoFolders})
                  .toInt(),
              1);
    // A never receives the early-deleted contact, neither as a row nor as a live record.
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_FullName = 'Deleted Early'")).toInt(), 0);
    // After the first exchange no row in either file is still flagged for sync, and each file
    // holds one T_SyncInfo row per direction, both with the same time.
    for (TVxDBFileBase *file : {&A(), &B()}) {
        for (const TSyncTableInfo &table : TSyncTables::All())
            EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM ") + table.PhysicalTable +
                                        QStringLiteral(" WHERE C_SyncFlag <> 0"))
                          .toInt(),
                      0)
                << table.PhysicalTable.toStdString();
        EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM T_SyncInfo")).toInt(), 2);
        EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(DISTINCT C_LastSyncTime) FROM T_SyncInfo")).toInt(), 1);
    }
    const TDateTime stampA =
        TDateTimeConv::FromQDateTime(Scalar(A(), QStringLiteral("SELECT MAX(C_LastSyncTime) FROM T_SyncInfo")).toDateTime());
    const TDateTime stampB =
        TDateTimeConv::FromQDateTime(Scalar(B(), QStringLiteral("SELECT MAX(C_LastSyncTime) FROM T_SyncInfo")).toDateTime());
    // Each side stamps its own time, so the two stamps are required to match only to the second.
    EXPECT_TRUE(TVxDBSynchronizer::SameToTheSecond(stampA, stampB));

    // Changes after the first exchange's stamp.
    const TDateTime day = Time(2030, 1, 1), nextDay = Time(2030, 1, 2);
    // Renames set their own modification time, far after the first stamp, so they count as changes
    // at the next exchange.
    const QString rename = QStringLiteral("UPDATE T_Contact SET C_FullName = ?, C_LastModificationTime = ? WHERE C_GUID = ?");
    Exec(A(), rename, {QStringLiteral("A later"), day, later});
    Exec(A(), rename, {QStringLiteral("A both"), day, both});
    // B's rename is a day later than A's, so B wins in both files.
    Exec(B(), rename, {QStringLiteral("B both"), nextDay, both});
    Exec(A(), rename, {QStringLiteral("A equal"), day, equal});
    // With both renames at the same time, each file keeps its own name: A stays "A equal" and B
    // stays "B equal".
    Exec(B(), rename, {QStringLiteral("B equal"), day, equal});
    Exec(B(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {fromB});
    Exec(A(), QStringLiteral("DELETE FROM T_Folder WHERE C_GUID = ?"), {gone});

    const TOutcome second = Exchange(A(), B());
    ASSERT_TRUE(second.InitiatorDone) << second.InitiatorFailure.toStdString();
    ASSERT_TRUE(second.ParticipantDone) << second.ParticipantFailure.toStdString();
    EXPECT_EQ(NameOf(B(), later), QStringLiteral("A later"));
    EXPECT_EQ(NameOf(A(), both), QStringLiteral("B both"));
    EXPECT_EQ(NameOf(B(), both), QStringLiteral("B both"));
    EXPECT_EQ(NameOf(A(), equal), QStringLiteral("A equal"));
    EXPECT_EQ(NameOf(B(), equal), QStringLiteral("B equal"));
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {fromB}).toInt(), 0);
    // The deletion received from B is logged in A's T_DeleteLog as well as applied.
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_DeleteLog WHERE C_InfoGUID = ?"), {fromB}).toInt(), 1);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Folder WHERE C_GUID = ?"), {gone}).toInt(), 0);
    EXPECT_EQ(FoldersOf(B(), ContactType, 1, onlyGone), QStringList{defaultGUID});
    EXPECT_EQ(FoldersOf(B(), ContactType, 1, alsoDefault), QStringList{defaultGUID});
    // Each direction keeps the first exchange's row (the last both files
    // confirmed before) beside the second's, and nothing older.
    for (TVxDBFileBase *file : {&A(), &B()}) {
        // Two directions with at most two rows each give the limit of 4; both directions must
        // remain and nothing may be older than the first stamp, with 1e-9 of a day allowed for
        // rounding.
        EXPECT_LE(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM T_SyncInfo")).toInt(), 4);
        EXPECT_EQ(Scalar(*file, QStringLiteral("SELECT COUNT(DISTINCT C_From) FROM T_SyncInfo")).toInt(), 2);
        EXPECT_GT(TDateTimeConv::FromQDateTime(
                      Scalar(*file, QStringLiteral("SELECT MIN(C_LastSyncTime) FROM T_SyncInfo")).toDateTime()),
                  stampA - 1e-9);
    }
    // Both files must hold the same bookkeeping to the second.
    EXPECT_EQ(SyncInfoRows(A()), SyncInfoRows(B()));
}

// An exchange committed on one side only (the connection dropped just
// before the other side took "Done"): the next exchange sends again what
// the other side missed, deletions included, and a deleted contact does not
// come back. The bookkeeping keeps at most the last confirmed and the newest
// row of each direction.
TEST_F(SyncExchangeTest, AnExchangeCommittedOnOneSideOnlyIsSentAgain)
{
    QStringList kept;
    for (int i = 0; i < 8; ++i) {
        // The eight contacts alternate between the files, with B taking the even ones, so each
        // side starts with four of its own.
        TVxDBFileBase &file = i % 2 ? A() : B();
        kept.append(NewGUID());
        AddContact(file, kept.last(), QStringLiteral("Contact %1").arg(i), {DefaultFolder(file, 1)}, Time(2026, 3, 1));
    }
    const TOutcome first = Exchange(A(), B());
    ASSERT_TRUE(first.InitiatorDone && first.ParticipantDone);

    {
        SCOPED_TRACE("the asking side misses the other's Done");
        // The first two contacts are deleted, one in each file, and the next is renamed in B after
        // the exchange that made the files meet.
        const QString deletedInA = kept.takeFirst(), deletedInB = kept.takeFirst(), renamed = kept.first();
        Exec(A(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {deletedInA});
        Exec(B(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {deletedInB});
        Exec(B(), QStringLiteral("UPDATE T_Contact SET C_FullName = 'Renamed in B', C_LastModificationTime = ? "
                                 "WHERE C_GUID = ?"),
             {TDateTimeConv::Now(), renamed});
        WaitForTheNextSecond();
        // The connection drops at the "Done" message, so only B commits: B has lost A's deletion
        // while A still has the contact B deleted.
        const TOutcome broken =
            Exchange(A(), B(), TSynchronizeDirection::Bidirectional, QString(), QStringLiteral("Done"));
        // B committed what it received, A kept none of what it received.
        EXPECT_TRUE(broken.ParticipantDone);
        EXPECT_FALSE(broken.InitiatorDone);
        EXPECT_FALSE(HasContact(B(), deletedInA));
        EXPECT_TRUE(HasContact(A(), deletedInB));

        // A new second is needed so the next stamp differs; the next full exchange then sends
        // again what A missed, including B's deletion.
        WaitForTheNextSecond();
        const TOutcome next = Exchange(A(), B());
        ASSERT_TRUE(next.InitiatorDone && next.ParticipantDone) << next.InitiatorFailure.toStdString();
        for (TVxDBFileBase *file : {&A(), &B()}) {
            EXPECT_FALSE(HasContact(*file, deletedInA));
            EXPECT_FALSE(HasContact(*file, deletedInB));
            EXPECT_EQ(NameOf(*file, renamed), QStringLiteral("Renamed in B"));
            EXPECT_LE(Scalar(*file, QStringLiteral("SELECT COUNT(*) FROM T_SyncInfo")).toInt(), 4);
        }
        EXPECT_EQ(SyncInfoRows(A()), SyncInfoRows(B()));
    }
    {
        SCOPED_TRACE("the agreeing side misses the other's Done");
        const QString deletedInA = kept.takeFirst();
        Exec(A(), QStringLiteral("DELETE FROM T_Contact WHERE C_GUID = ?"), {deletedInA});
        WaitForTheNextSecond();
        // One-way from A: this time A commits and B misses "Done", so B keeps the contact deleted
        // in A until the next exchange sends the deletion again.
        const TOutcome broken =
            Exchange(A(), B(), TSynchronizeDirection::LocalToRemote, QString(), QStringLiteral("Done"));
        EXPECT_TRUE(broken.InitiatorDone);
        EXPECT_FALSE(broken.ParticipantDone);
        EXPECT_TRUE(HasContact(B(), deletedInA));

        WaitForTheNextSecond();
        const TOutcome next = Exchange(A(), B(), TSynchronizeDirection::LocalToRemote);
        ASSERT_TRUE(next.InitiatorDone && next.ParticipantDone) << next.ParticipantFailure.toStdString();
        EXPECT_FALSE(HasContact(B(), deletedInA));
    }
    // Eight contacts minus the three deleted leave 5 in each file.
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 5);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 5);
}

// A change set longer than the connection takes is not sent: the exchange
// ends on both sides with a message saying which, and nothing changes.
TEST_F(SyncExchangeTest, AChangeSetTooLongForTheConnectionEndsTheExchange)
{
    // Twenty contacts make the contact change set larger than the 4096 given as the connection
    // limit below.
    for (int i = 0; i < 20; ++i)
        AddContact(A(), NewGUID(), QStringLiteral("Contact %1").arg(i), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const QByteArray digestA = Digest(A()), digestB = Digest(B());
    const TOutcome outcome =
        Exchange(A(), B(), TSynchronizeDirection::Bidirectional, QString(), QString(), 4096);
    EXPECT_FALSE(outcome.InitiatorDone);
    EXPECT_FALSE(outcome.ParticipantDone);
    const QString contacts = TSyncTables::OfStep(TSyncStep::Contact)->PluralName();
    // Only the initiator's message names the table, by its plural name; the participant reports
    // that the remote side cancelled.
    EXPECT_EQ(outcome.InitiatorFailure, Format(TVxRSStore::Sole()->SyncChangeSetTooLargeFmt(), {contacts}));
    EXPECT_EQ(outcome.ParticipantFailure, TVxRSStore::Sole()->SyncCancelledByRemote());
    EXPECT_FALSE(outcome.InitiatorSent.contains(ContactType));
    // The unchanged digests show that neither side kept anything from the failed exchange.
    EXPECT_EQ(Digest(A()), digestA);
    EXPECT_EQ(Digest(B()), digestB);
}

// A connection that drops half-way leaves both files as they were, and the
// next exchange completes.
TEST_F(SyncExchangeTest, DroppedConnectionRollsBothSidesBack)
{
    const QString guid = NewGUID();
    AddContact(A(), guid, QStringLiteral("Travels"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(B(), NewGUID(), QStringLiteral("Stays"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    const QByteArray digestA = Digest(A()), digestB = Digest(B());

    // Naming the contact message makes the connection drop at that point, after the earlier steps
    // were already exchanged; both sides must still roll back to their digests.
    const TOutcome dropped = Exchange(A(), B(), TSynchronizeDirection::Bidirectional, ContactType);
    EXPECT_FALSE(dropped.InitiatorDone);
    EXPECT_FALSE(dropped.ParticipantDone);
    EXPECT_EQ(dropped.InitiatorFailure, TVxRSStore::Sole()->SyncConnectionLost());
    EXPECT_EQ(dropped.ParticipantFailure, TVxRSStore::Sole()->SyncConnectionLost());
    EXPECT_EQ(Digest(A()), digestA);
    EXPECT_EQ(Digest(B()), digestB);

    // The next exchange, without a drop, completes and carries the contact that the failed one did
    // not deliver.
    const TOutcome again = Exchange(A(), B());
    EXPECT_TRUE(again.InitiatorDone);
    EXPECT_TRUE(again.ParticipantDone);
    EXPECT_EQ(NameOf(B(), guid), QStringLiteral("Travels"));
}
