/*
 * Feeds a participant engine hand-made messages and checks what it sends back, how it ends and
 * what its file holds afterwards. TFedParticipant pairs an in-memory channel with a
 * TVxDBSynchronizer on file B that is already started. Each test then calls MessageReceived with a
 * hint and a text, and reads the channel's Sent list and the recorded status, failure and done
 * flag. Change sets are built from file A with TSyncChangeSetBuilder and are often altered before
 * use. Digest of file B taken before and after shows whether anything was written, and so also
 * whether a rollback was complete.
 */
#include "tests/services/sync/TwoFilesFixture.h"

#include "tests/services/sync/ChangeSetEdits.h"

#include "foundation/strings/VxRSStore.h"
#include "persistence/secrets/PasswordDataSetConverter.h"
#include "platform/core/NullValues.h"
#include "services/sync/JSONDataSetFields.h"
#include "services/sync/SyncChangeSetBuilder.h"

#include <QtCore/QJsonArray>

namespace {
// A participant on a file, fed messages by the test; what it sends is kept.
struct TFedParticipant
{
    // Builds the engine on AFile with ARemote's device information and passes true, as the
    // fixture's Exchange does for its participant. It then starts the engine, so the first message
    // fed is taken as the peer's first step.
    TFedParticipant(const TSyncLocalFile &AFile, const TSyncLocalFile &ARemote)
        : Ends(TMemorySyncChannel::NewPair()),
          Engine(AFile, Ends.second.get(), TSynchronizeDirection::Bidirectional,
                 TVxDBSynchronizer::GetLocalDeviceInfoJSON(ARemote, AFile.GUID()), true,
                 [this](const QString &AStatus, bool ADone) {
                     Status = AStatus;
                     // Done latches: a later status call with ADone false cannot clear an end
                     // already reported, so the checks of Done see whether the exchange finished
                     // at any point.
                     Done = Done || ADone;
                 },
                 nullptr, [this](const QString &AMessage) { Failure = AMessage; })
    {
        // Starting here means every test gets a participant already waiting for messages; nothing
        // is fed before this call.
        Engine.Synchronize();
    }

    // Declared before Engine so both channel ends exist when Engine's initialiser takes
    // Ends.second. Members are built in declaration order, not in the order of the initialiser
    // list.
    std::pair<std::unique_ptr<TMemorySyncChannel>, std::unique_ptr<TMemorySyncChannel>> Ends;
    // Written by the engine's callbacks, which capture this. They are declared before Engine so
    // they are built before the engine can call back.
    QString Status, Failure;
    bool Done = false;
    TVxDBSynchronizer Engine;
};

QString ContactTable()
{
    return QStringLiteral("T_Contact");
}

QString Text(const QJsonObject &AObject)
{
    // Serialises a change set the same way the engine does, so the text fed matches what a peer
    // would send.
    return TVxDBSynchronizer::GetJSONAsString(AObject);
}

} // namespace

using SyncReceivedChangeSetTest = TwoFilesFixture;

// Change sets that are not what an exchange sends are refused whole: the
// file stays as it was, the exchange ends on both sides with a message.
TEST_F(SyncReceivedChangeSetTest, HostileChangeSetsAreRefusedWhole)
{
    // File A gets two contacts in its default contact folder and one folder. B has none of them,
    // so the accepted set at the end can be counted on B.
    AddContact(A(), NewGUID(), QStringLiteral("First"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(A(), NewGUID(), QStringLiteral("Second"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddFolder(A(), NewGUID(), QStringLiteral("Folder"));
    // Full change sets of A's contacts and folders, with NullDateTime as the since-time. The cases
    // below alter copies of them, so each refusal comes from the one altered part.
    const QJsonObject contacts =
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Contact), NullDateTime);
    const QJsonObject folders =
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Folder), NullDateTime);
    // Empty sets would leave the value and GUID cases nothing to alter.
    ASSERT_FALSE(contacts.isEmpty());
    ASSERT_FALSE(folders.isEmpty());
    // A copy, so contacts itself stays whole for the final accepted run.
    QJsonObject noDeleted = contacts;
    noDeleted.remove(QStringLiteral("Deleted"));
    const QJsonObject shortRow = ChangeSetWithShortRow(contacts);
    // A quoted SQL fragment placed where the engine expects a GUID; the test expects it to be
    // refused rather than used as a key.
    const QString injection = QStringLiteral("x' OR '1'='1");
    // GUID of B's own default contact folder, trimmed as GUIDs read back from the file are. Two
    // folder cases send it to B as if it came from A.
    const QString defaultFolder = Scalar(B(), QStringLiteral("SELECT C_GUID FROM T_Folder WHERE C_ID = ?"),
                                         {DefaultFolder(B(), 1)}).toString().trimmed();

    // Hint is the table name the message claims and Text is the change set as it travels. Name
    // labels a failing case through SCOPED_TRACE.
    struct TCase
    {
        const char *Name;
        QString Hint;
        QString Text;
    };
    const QList<TCase> cases{
        {"not JSON", ContactTable(), QStringLiteral("{\"Updated\": [")},
        {"an array", ContactTable(), QStringLiteral("[1, 2]")},
        {"no Deleted", ContactTable(), Text(noDeleted)},
        {"a short row", ContactTable(), Text(shortRow)},
        {"an injected deleted GUID", ContactTable(), Text(ChangeSetWithDeleted(contacts, injection))},
        {"an injected row GUID", ContactTable(), Text(ChangeSetWithValue(contacts, QStringLiteral("C_GUID"), injection))},
        {"an injected folder GUID", ContactTable(),
         Text(ChangeSetWithValue(contacts, QStringLiteral("C_FolderGUID"), injection))},
        {"a number for a text", ContactTable(), Text(ChangeSetWithValue(contacts, QStringLiteral("C_FullName"), 12))},
        {"a text for an integer", ContactTable(), Text(ChangeSetWithValue(contacts, QStringLiteral("C_Priority"), "high"))},
        {"a fraction for an integer", ContactTable(), Text(ChangeSetWithValue(contacts, QStringLiteral("C_Gender"), 1.5))},
        {"a text for a date", ContactTable(), Text(ChangeSetWithValue(contacts, QStringLiteral("C_Birthday"), "today"))},
        {"a default folder received", QStringLiteral("T_Folder"),
         Text(ChangeSetWithValue(folders, QStringLiteral("C_IsDefault"), 1))},
        {"a default folder's GUID received", QStringLiteral("T_Folder"),
         Text(ChangeSetWithValue(folders, QStringLiteral("C_GUID"), defaultFolder))},
        {"a default folder deleted", QStringLiteral("T_Folder"), Text(ChangeSetWithDeleted(folders, defaultFolder))},
    };
    // Each case gets a fresh participant and a fresh digest, so one refusal cannot hide another.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray before = Digest(B());
        TFedParticipant participant(Sync(B()), Sync(A()));
        // One message is enough: a refused change set must end the exchange at once.
        participant.Engine.MessageReceived(c.Hint, c.Text);
        EXPECT_FALSE(participant.Engine.Synchronizing());
        EXPECT_TRUE(participant.Engine.Terminated());
        EXPECT_FALSE(participant.Failure.isEmpty());
        // Exactly one message goes back, CancelSync, and no NextStep, so the peer is told and gets
        // no turn.
        EXPECT_EQ(participant.Ends.second->Sent(), QStringList{QStringLiteral("CancelSync")});
        // Later messages are ignored.
        participant.Engine.MessageReceived(QStringLiteral("Done"), QStringLiteral("Done"));
        // Done stays false, which shows the Done message sent after termination was not acted on.
        EXPECT_FALSE(participant.Done);
        // An unchanged digest of B means nothing of the refused set was written, not even sync
        // information.
        EXPECT_EQ(Digest(B()), before);
    }

    // The untouched change set goes in.
    TFedParticipant participant(Sync(B()), Sync(A()));
    // The same setup takes the unaltered contact set, and Done completes the exchange; B must then
    // hold A's two contacts.
    participant.Engine.MessageReceived(ContactTable(), Text(contacts));
    participant.Engine.MessageReceived(QStringLiteral("Done"), QStringLiteral("Done"));
    EXPECT_TRUE(participant.Done);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 2);
}

// A cancel from the other side, or from this side, after change sets were
// applied leaves the file as it was.
TEST_F(SyncReceivedChangeSetTest, CancelAfterAppliedChangeSetsRollsBack)
{
    AddContact(A(), NewGUID(), QStringLiteral("First"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    // Built once; each pass of the loop feeds the same text to a new participant.
    const QString contacts = Text(
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Contact), NullDateTime));
    // Taken once, before the loop: both the remote cancel and the local cancel must bring B back
    // to this same state.
    const QByteArray before = Digest(B());
    for (const bool fromRemote : {true, false}) {
        SCOPED_TRACE(fromRemote ? "cancelled there" : "cancelled here");
        TFedParticipant participant(Sync(B()), Sync(A()));
        participant.Engine.MessageReceived(ContactTable(), contacts);
        // NextStep here shows the change set was accepted before the cancel arrives, so the digest
        // check below tests a rollback rather than a refusal.
        EXPECT_EQ(participant.Ends.second->Sent(), QStringList{QStringLiteral("NextStep")});
        if (fromRemote) {
            // A CancelSync hint from the peer yields the localised SyncCancelledByRemote text as
            // the failure.
            participant.Engine.MessageReceived(QStringLiteral("CancelSync"), QStringLiteral("CancelSync"));
            EXPECT_EQ(participant.Failure, TVxRSStore::Sole()->SyncCancelledByRemote());
        } else {
            // Cancel from this side; the failure text is not checked on this path.
            participant.Engine.Cancel();
        }
        EXPECT_TRUE(participant.Engine.Terminated());
        EXPECT_FALSE(participant.Engine.Synchronizing());
        // A Done after the end must not complete the exchange.
        participant.Engine.MessageReceived(QStringLiteral("Done"), QStringLiteral("Done"));
        EXPECT_FALSE(participant.Done);
        EXPECT_EQ(Digest(B()), before);
    }
}

// Between desktops only plain text travels: a changed plain comment
// rebuilds the rich text of the existing row; from the mobile program the
// mobile comment becomes the comment.
TEST_F(SyncReceivedChangeSetTest, PlainCommentsRebuildTheRichText)
{
    const QString guid = NewGUID();
    // The contact starts with a plain comment only; after the first exchange B must hold a
    // non-empty rich comment.
    AddContact(A(), guid, QStringLiteral("Commented"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1),
               QStringLiteral("first words"));
    const TOutcome first = Exchange(A(), B(), TSynchronizeDirection::LocalToRemote);
    ASSERT_TRUE(first.ParticipantDone);
    // Reads the rich comment of B's row as raw bytes, so the checks compare its stored form.
    const auto richOfB = [&] {
        return Scalar(B(), QStringLiteral("SELECT C_Comment FROM T_Contact WHERE C_GUID = ?"), {guid}).toByteArray();
    };
    const QByteArray firstRich = richOfB();
    ASSERT_FALSE(firstRich.isEmpty());

    // Only the plain text changes on A. Its modification time is later than the 2026 one, so A's
    // row is the newer one.
    Exec(A(), QStringLiteral("UPDATE T_Contact SET C_CommentPlainText = ?, C_LastModificationTime = ? WHERE C_GUID = ?"),
         {QStringLiteral("second words"), Time(2031, 1, 1), guid});
    const TOutcome second = Exchange(A(), B(), TSynchronizeDirection::LocalToRemote);
    ASSERT_TRUE(second.ParticipantDone);
    const QByteArray secondRich = richOfB();
    // B's rich text differs from before although only plain text was sent, so the receiver rebuilt
    // it.
    EXPECT_NE(secondRich, firstRich);
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT C_CommentPlainText FROM T_Contact WHERE C_GUID = ?"), {guid}).toString(),
              QStringLiteral("second words"));

    // The same row from the mobile program with another mobile comment.
    QJsonObject sender = TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID());
    QJsonObject identifier = sender.value(QStringLiteral("Identifier")).toObject();
    identifier.insert(QStringLiteral("ProgType"), 1);
    sender.insert(QStringLiteral("Identifier"), identifier);
    Exec(A(), QStringLiteral("UPDATE T_Contact SET C_MobileComment = ?, C_LastModificationTime = ? WHERE C_GUID = ?"),
         {QStringLiteral("typed on the phone"), Time(2032, 1, 1), guid});
    // The since-time lies after the second exchange's change and before the 2032 one, so the set
    // carries the mobile comment change.
    const QString changed = Text(
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Contact), Time(2031, 6, 1)));
    auto ends = TMemorySyncChannel::NewPair();
    bool done = false;
    // A separate engine on B, built directly because TFedParticipant always passes A's unmodified
    // device information.
    TVxDBSynchronizer mobile(Sync(B()), ends.second.get(), TSynchronizeDirection::Bidirectional, sender, true,
                             [&](const QString &, bool ADone) { done = done || ADone; }, nullptr, nullptr);
    mobile.Synchronize();
    mobile.MessageReceived(ContactTable(), changed);
    mobile.MessageReceived(QStringLiteral("Done"), QStringLiteral("Done"));
    ASSERT_TRUE(done);
    // The mobile comment replaces the plain comment, and the rich text is rebuilt once more.
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT C_CommentPlainText FROM T_Contact WHERE C_GUID = ?"), {guid}).toString(),
              QStringLiteral("typed on the phone"));
    EXPECT_NE(richOfB(), secondRich);
}

// Progress counts the deletions and the updated rows, and a tenth more for
// the parent repair of folders and tasks.
TEST_F(SyncReceivedChangeSetTest, ProgressRunsToItsMaximum)
{
    // The 75 folders and, below, 25 deletions give 100 counted rows. A tenth more for the parent
    // repair adds 10, so the maximum is 110.
    for (int i = 0; i < 75; ++i)
        AddFolder(A(), NewGUID(), QStringLiteral("Folder %1").arg(i));
    QJsonObject folders =
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Folder), NullDateTime);
    QJsonObject deleted = folders.value(QStringLiteral("Deleted")).toObject();
    QJsonArray gone;
    // Fresh GUIDs that B never held; they still count toward progress although nothing is deleted.
    for (int i = 0; i < 25; ++i)
        gone.append(QJsonArray{NewGUID()});
    // As a program that does not say when it deleted sends them.
    deleted.insert(QStringLiteral("Fields"), QJsonArray{QStringLiteral("C_InfoGUID")});
    deleted.insert(QStringLiteral("Data"), gone);
    folders.insert(QStringLiteral("Deleted"), deleted);
    AddContact(A(), NewGUID(), QStringLiteral("One"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const QJsonObject contacts =
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Contact), NullDateTime);

    auto ends = TMemorySyncChannel::NewPair();
    QList<QPair<int, int>> progress;
    // Only the progress callback is set; it records each (maximum, position) pair in order.
    TVxDBSynchronizer participant(Sync(B()), ends.second.get(), TSynchronizeDirection::Bidirectional,
                                  TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID()), true,
                                  nullptr, [&](int AMax, int APosition) { progress.append({AMax, APosition}); },
                                  nullptr);
    participant.Synchronize();
    participant.MessageReceived(QStringLiteral("T_Folder"), Text(folders));
    ASSERT_FALSE(progress.isEmpty());
    // The very first report already carries the full maximum, so the maximum is known before any
    // row is counted.
    EXPECT_EQ(progress.first(), qMakePair(110, 1));
    EXPECT_EQ(progress.last(), qMakePair(110, 110));
    progress.clear();
    participant.MessageReceived(ContactTable(), Text(contacts));
    // One contact, no deletions and no folder or task parents to repair, so the maximum is 1.
    EXPECT_EQ(progress.last(), qMakePair(1, 1));
}

// The dialog's handshake hints are not steps of an exchange: a repeated
// request or answer from the paired device gets no "NextStep" (which would
// hand it a turn it did not ask for), while a table this program does not
// know still does; the exchange runs on.
TEST_F(SyncReceivedChangeSetTest, HandshakeHintsDuringAnExchangeAreNotAnswered)
{
    const QString guid = NewGUID();
    AddContact(A(), guid, QStringLiteral("First"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    const QString contacts = Text(
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Contact), NullDateTime));
    // A's device information is used as the body of each handshake hint, as a repeated request or
    // answer would carry it.
    const QString info = Text(TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), Sync(B()).GUID()));
    TFedParticipant participant(Sync(B()), Sync(A()));
    for (const QString &hint : {QStringLiteral("RequestSync"), QStringLiteral("AgreeSync"), QStringLiteral("RejectSync")})
        participant.Engine.MessageReceived(hint, info);
    // None of the three hints gets a reply, and the exchange keeps running.
    EXPECT_TRUE(participant.Ends.second->Sent().isEmpty());
    EXPECT_TRUE(participant.Engine.Synchronizing());

    participant.Engine.MessageReceived(ContactTable(), contacts);
    participant.Engine.MessageReceived(QStringLiteral("T_Unknown"), QStringLiteral("{}"));
    // The contact set and the unknown table each get one NextStep, so an unknown table passes the
    // turn on instead of ending the exchange.
    EXPECT_EQ(participant.Ends.second->Sent(), (QStringList{QStringLiteral("NextStep"), QStringLiteral("NextStep")}));
    participant.Engine.MessageReceived(QStringLiteral("Done"), QStringLiteral("Done"));
    EXPECT_TRUE(participant.Done);
    // The exchange completed and the contact arrived despite the stray hints.
    EXPECT_EQ(Scalar(B(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guid}).toInt(), 1);
}
