/*
 * Drives a peer process through a raw client that pairs, asks to sync with a password proof and
 * then sends resources that no ordinary exchange sends. SendResource and ReadResource each handle
 * one frame. ReadUntil drains resources until a given hint arrives, and PairAndAsk chains open,
 * pair, request and the wait for AgreeSync. Each hostile case starts a fresh peer and compares B's
 * digest with the one taken before any case. The last exchange plays by the rules with the same
 * request and must add A's contacts to B.
 */
#include "tests/services/sync/PeerProcessFixture.h"

#include "tests/services/sync/ChangeSetEdits.h"

#include "platform/core/NullValues.h"
#include "platform/tethering/TetheringFrame.h"
#include "services/sync/SyncChangeSetBuilder.h"
#include "services/sync/SyncPasswordProof.h"

namespace {
// The text goes out as a Data resource under the hint, which tells the peer what it is, such as a
// table name, SyncTime or Done.
void SendResource(TRawClient &AClient, const QString &AHint, const QString &AText)
{
    AClient.SendFrame(TTetheringFrame::Resource,
                      TTetheringFrame::EncodeResource(TRemoteResourceType::Data, AHint, AText.toUtf8()));
}

// The next resource the client receives (keep-alives pass); false when the
// connection closed or nothing came.
bool ReadResource(TRawClient &AClient, QString &AHint, QString &AText)
{
    quint8 type = 0;
    QByteArray body;
    // Each wait gives up after 60000 ms. Frames of other types are skipped, so keep-alives never
    // end the loop.
    while (AClient.ReadFrame(type, body, 60000)) {
        if (type != TTetheringFrame::Resource)
            continue;
        TRemoteResourceType resourceType;
        QByteArray value;
        // A resource frame that fails to decode ends the read with false instead of moving on to
        // the next frame.
        if (!TTetheringFrame::DecodeResource(body, resourceType, AHint, value))
            return false;
        AText = QString::fromUtf8(value);
        return true;
    }
    return false;
}

// Reads resources until one of that hint came; false when none did.
bool ReadUntil(TRawClient &AClient, const QString &AHint)
{
    QString hint, text;
    // Resources with other hints are consumed and lost to the caller.
    while (ReadResource(AClient, hint, text))
        if (hint == AHint)
            return true;
    return false;
}

// Connects the client to the peer, pairs and asks with the proof of the
// password both files have; true once the peer agreed.
bool PairAndAsk(TRawClient &AClient, quint16 APort, const QString &AProfileID, const QString &ARequest)
{
    if (!AClient.Open(APort) || !AClient.Pair(AProfileID))
        return false;
    // The request JSON gets a proof built from the password "alpha", this connection's binding and
    // the RequestSync hint.
    const QJsonObject request = TSyncPasswordProof::Add(QJsonDocument::fromJson(ARequest.toUtf8()).object(),
                                                        QStringLiteral("alpha"), AClient.Binding(),
                                                        QStringLiteral("RequestSync"));
    SendResource(AClient, QStringLiteral("RequestSync"), TVxDBSynchronizer::GetJSONAsString(request));
    // Anything the peer sends before AgreeSync is skipped. If the connection ends first, the
    // result is false.
    return ReadUntil(AClient, QStringLiteral("AgreeSync"));
}

QString ChangeSetText(const QJsonObject &AObject)
{
    return TVxDBSynchronizer::GetJSONAsString(AObject);
}
} // namespace

using SyncPeerHostileTest = PeerProcessFixture;

// A paired device that sends what no exchange sends, after the peer agreed:
// the peer refuses the exchange and tells it so, keeps running and leaves
// its file as it was. Messages of an exchange before any request are not
// heard at all. An untouched change set from the same client goes in.
TEST_F(SyncPeerHostileTest, HostileChangeSetsAfterPairingAreRefused)
{
    AddContact(A(), NewGUID(), QStringLiteral("First"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(A(), NewGUID(), QStringLiteral("Second"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddFolder(A(), NewGUID(), QStringLiteral("Folder"));
    const QString kept = NewGUID();
    AddContact(B(), kept, QStringLiteral("Kept"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    // Valid change sets built from A with NullDateTime, which the cases below then spoil one field
    // at a time.
    const QJsonObject contacts =
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Contact), NullDateTime);
    const QJsonObject folders =
        TSyncChangeSetBuilder::Build(Sync(A()), *TSyncTables::OfStep(TSyncStep::Folder), NullDateTime);
    // The GUID of B's default folder, so one case can tell B to delete it.
    const QString defaultFolder = Scalar(B(), QStringLiteral("SELECT C_GUID FROM T_Folder WHERE C_ID = ?"),
                                         {DefaultFolder(B(), 1)}).toString().trimmed();
    const QString injection = QStringLiteral("x' OR '1'='1");
    // A's device info for B's GUID serves as the request body for every exchange below.
    const QString request = ChangeSetText(TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), FGUIDB));
    // Taken once. Every hostile case and the request-less run must leave B with exactly this
    // digest.
    const QByteArray before = Digest(B());

    struct TCase
    {
        const char *Name;
        QString Hint;
        QString Text;
    };
    const QString contactTable = QStringLiteral("T_Contact");
    const QList<TCase> cases{
        {"not JSON", contactTable, QStringLiteral("{\"Updated\": [")},
        {"no Updated", contactTable, QStringLiteral("{\"Deleted\": {\"Fields\": [], \"Data\": []}}")},
        {"a short row", contactTable, ChangeSetText(ChangeSetWithShortRow(contacts))},
        {"an injected deleted GUID", contactTable, ChangeSetText(ChangeSetWithDeleted(contacts, injection))},
        {"an injected row GUID", contactTable, ChangeSetText(ChangeSetWithValue(contacts, QStringLiteral("C_GUID"), injection))},
        {"a text for an integer", contactTable,
         ChangeSetText(ChangeSetWithValue(contacts, QStringLiteral("C_Priority"), QStringLiteral("high")))},
        {"a default folder deleted", QStringLiteral("T_Folder"), ChangeSetText(ChangeSetWithDeleted(folders, defaultFolder))},
        {"a time stamp that is not a number", QStringLiteral("SyncTime"),
         QStringLiteral("{\"LocalToRemote\": \"now\", \"RemoteToLocal\": 1}")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TShellProcess &peer = StartPeer();
        TRawClient client;
        ASSERT_TRUE(PairAndAsk(client, FPeerPort, FPeerProfileID, request));
        // The hostile resource arrives after AgreeSync, while the peer is expecting the exchange's
        // messages.
        SendResource(client, c.Hint, c.Text);
        // A refused message is answered with CancelSync, and the peer then logs lines starting
        // "failed " and "closed".
        EXPECT_TRUE(ReadUntil(client, QStringLiteral("CancelSync")));
        EXPECT_TRUE(LineStarting(peer, QStringLiteral("failed ")).startsWith(QStringLiteral("failed ")));
        EXPECT_FALSE(LineStarting(peer, QStringLiteral("closed")).isEmpty());
        // Later messages of the exchange change nothing.
        SendResource(client, QStringLiteral("Done"), QStringLiteral("Done"));
        ASSERT_TRUE(EndPeer(peer));
        EXPECT_EQ(peer.ExitStatus(), QProcess::NormalExit);
        // A normal exit with code 0 shows the refusal did not bring the peer down.
        EXPECT_EQ(peer.ExitCode(), 0);
        EXPECT_EQ(WithB([&](TVxDBFileBase &AFileB) { return Digest(AFileB); }), before);
    }

    {
        SCOPED_TRACE("an exchange's messages without a request");
        TShellProcess &peer = StartPeer();
        TRawClient client;
        ASSERT_TRUE(client.Open(FPeerPort));
        ASSERT_TRUE(client.Pair(FPeerProfileID));
        // With no RequestSync before them, the change set, Done and even AgreeSync must all be
        // ignored. Only the AgreeSync line is checked.
        SendResource(client, contactTable, ChangeSetText(contacts));
        SendResource(client, QStringLiteral("Done"), QStringLiteral("Done"));
        SendResource(client, QStringLiteral("AgreeSync"), request);
        EXPECT_EQ(LineStarting(peer, QStringLiteral("ignored AgreeSync")), QStringLiteral("ignored AgreeSync"));
        ASSERT_TRUE(EndPeer(peer));
        EXPECT_EQ(peer.ExitCode(), 0);
        EXPECT_EQ(WithB([&](TVxDBFileBase &AFileB) { return Digest(AFileB); }), before);
    }

    // The same client, playing by the rules, gets its contacts in.
    TShellProcess &peer = StartPeer();
    TRawClient client;
    ASSERT_TRUE(PairAndAsk(client, FPeerPort, FPeerProfileID, request));
    // Numeric time stamps this time, unlike the refused SyncTime case.
    SendResource(client, QStringLiteral("SyncTime"), QStringLiteral("{\"LocalToRemote\": 46000, \"RemoteToLocal\": 46000}"));
    SendResource(client, contactTable, ChangeSetText(contacts));
    // NextStep from the peer follows the contact table; answering it lets the peer send its own
    // tables.
    ASSERT_TRUE(ReadUntil(client, QStringLiteral("NextStep")));
    SendResource(client, QStringLiteral("NextStep"), QStringLiteral("NextStep"));
    // The peer's own tables, each answered, until it is done.
    QString hint, text;
    // Each table the peer sends is answered with NextStep. The loop also ends if the connection
    // closes, which the check on hint then catches.
    while (ReadResource(client, hint, text) && hint != QStringLiteral("Done"))
        SendResource(client, QStringLiteral("NextStep"), QStringLiteral("NextStep"));
    EXPECT_EQ(hint, QStringLiteral("Done"));
    EXPECT_EQ(LineStarting(peer, QStringLiteral("done ")), QStringLiteral("done 0"));
    EXPECT_FALSE(LineStarting(peer, QStringLiteral("closed")).isEmpty());
    ASSERT_TRUE(EndPeer(peer));
    WithB([&](TVxDBFileBase &AFileB) {
        // Three contacts: B's Kept plus A's First and Second.
        EXPECT_EQ(Scalar(AFileB, QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 3);
    });
}
