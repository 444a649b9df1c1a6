/*
 * Runs sync exchanges between this process on file A and the peer program on file B over the
 * tethering transport, using the fixture to start peers, pair and read B only once the peer has
 * closed it. The first test makes this side the initiator through ExchangeWithPeer, checks the
 * data and T_SyncInfo rows on both files, then runs a second exchange after a rename. The second
 * test starts the peer with --ask, has a separately paired raw client send answers the peer must
 * ignore, then agrees from this device and runs as the participant.
 */
#include "tests/services/sync/PeerProcessFixture.h"

using SyncPeerProcessTest = PeerProcessFixture;

// A whole exchange between this process and the peer program over the
// transport: the same code on both sides, the changes of each file in the
// other, and the bookkeeping of both directions with the initiator's time.
TEST_F(SyncPeerProcessTest, WholeExchangeBetweenProcesses)
{
    const QString guidA = NewGUID(), guidB = NewGUID(), folderA = NewGUID();
    const int folder = AddFolder(A(), folderA, QStringLiteral("Friends"));
    AddContact(A(), guidA, QStringLiteral("From A"), {folder}, Time(2026, 3, 1));
    AddContact(B(), guidB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    const QString guidFileA = Sync(A()).GUID();

    TShellProcess &peer = StartPeer();
    TLocalSide &local = ExchangeWithPeer(peer);
    EXPECT_TRUE(local.Done) << local.Failure.toStdString();
    EXPECT_EQ(LineStarting(peer, QStringLiteral("done ")), QStringLiteral("done 0"));
    EXPECT_FALSE(LineStarting(peer, QStringLiteral("closed")).isEmpty());
    // WithB reopens B in this process below, so the peer has to have ended and released the file
    // first.
    ASSERT_TRUE(EndPeer(peer));
    EXPECT_EQ(peer.ExitCode(), 0);

    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_GUID = ?"), {guidB}).toString(),
              QStringLiteral("From B"));
    const QStringList syncInfoA = SyncInfoOf(A());
    WithB([&](TVxDBFileBase &AFileB) {
        EXPECT_EQ(FoldersOf(AFileB, QStringLiteral("T_Contact"), 1, guidA), QStringList{folderA});
        // No T_Contact row in B keeps a nonzero C_SyncFlag once the exchange has applied it.
        EXPECT_EQ(Scalar(AFileB, QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_SyncFlag <> 0")).toInt(), 0);
        // Both files know both directions, at the same time stamp.
        const QStringList syncInfoB = SyncInfoOf(AFileB);
        EXPECT_EQ(syncInfoB, syncInfoA);
        // SyncInfoOf gives one sorted "From>To seconds version" row per direction, so two rows
        // after one exchange.
        ASSERT_EQ(syncInfoA.size(), 2);
        // The sort is on the GUID text, so the A>B row may come first or second.
        EXPECT_TRUE(syncInfoA[0].startsWith(guidFileA + u'>' + FGUIDB) ||
                    syncInfoA[1].startsWith(guidFileA + u'>' + FGUIDB));
        // section(u' ', 1) keeps everything after the first space, e.g. "X>Y 1234 1" gives "1234
        // 1", so both the time and the version must match.
        EXPECT_EQ(syncInfoA[0].section(u' ', 1), syncInfoA[1].section(u' ', 1));
        EXPECT_TRUE(syncInfoA[0].endsWith(QStringLiteral(" 1")));
    });

    // The next exchange finds the last one on both sides and sends only
    // what changed since.
    Exec(A(), QStringLiteral("UPDATE T_Contact SET C_FullName = ?, C_LastModificationTime = ? WHERE C_GUID = ?"),
         {QStringLiteral("Renamed in A"), Time(2031, 1, 1), guidA});
    // StartPeer hands B over again (WithB's closer has closed it) and the peer runs on a fresh
    // engine lock folder.
    TShellProcess &again = StartPeer();
    TLocalSide &second = ExchangeWithPeer(again);
    EXPECT_TRUE(second.Done) << second.Failure.toStdString();
    EXPECT_FALSE(LineStarting(again, QStringLiteral("closed")).isEmpty());
    ASSERT_TRUE(EndPeer(again));
    WithB([&](TVxDBFileBase &AFileB) {
        EXPECT_EQ(Scalar(AFileB, QStringLiteral("SELECT C_FullName FROM T_Contact WHERE C_GUID = ?"), {guidA})
                      .toString(),
                  QStringLiteral("Renamed in A"));
        // The rows still match on both sides, now with the second exchange's time.
        EXPECT_EQ(SyncInfoOf(AFileB), SyncInfoOf(A()));
    });
}

// The peer asks this device. Another device's "AgreeSync" and "CancelSync"
// are not the asked device's answer: the peer waits on, and the exchange
// runs once this device agrees.
TEST_F(SyncPeerProcessTest, OnlyTheAskedDeviceAnswersARequest)
{
    const QString guidB = NewGUID();
    AddContact(B(), guidB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    // This device has to be enabled for the peer's discovery to find it and pair.
    Device().Manager.SetEnabled(true);
    TShellProcess &peer = StartPeer({QStringLiteral("--ask"), Sync(A()).GUID()});
    ASSERT_TRUE(WaitFor([&] { return ReceivedCount(QStringLiteral("RequestSync")) > 0; }, 120000));
    ASSERT_FALSE(Device().Connected.isEmpty());
    const TTetheringProfileInfo asker = Device().Connected.first();
    // The code of this device's first pairing must be the one the peer printed.
    EXPECT_EQ(LineStarting(peer, QStringLiteral("paired ")), QStringLiteral("paired ") + Device().Codes.first());

    TRawClient stranger;
    // The raw client pairs with the peer directly, so it is another paired device and not the one
    // that was asked.
    ASSERT_TRUE(stranger.Open(FPeerPort));
    ASSERT_TRUE(stranger.Pair(FPeerProfileID));
    const QByteArray info = TVxDBSynchronizer::GetJSONAsString(
                                TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(A()), FGUIDB)).toUtf8();
    stranger.SendFrame(TTetheringFrame::Resource,
                       TTetheringFrame::EncodeResource(TRemoteResourceType::Data, QStringLiteral("AgreeSync"), info));
    stranger.SendFrame(TTetheringFrame::Resource,
                       TTetheringFrame::EncodeResource(TRemoteResourceType::Data, QStringLiteral("CancelSync"),
                                                       "CancelSync"));
    // Both answers come from that other connection, so the peer logs them as ignored and keeps
    // waiting.
    EXPECT_EQ(LineStarting(peer, QStringLiteral("ignored AgreeSync")), QStringLiteral("ignored AgreeSync"));
    EXPECT_EQ(LineStarting(peer, QStringLiteral("ignored CancelSync")), QStringLiteral("ignored CancelSync"));
    EXPECT_FALSE(peer.Lines().contains(QStringLiteral("agreed by the other")));

    // Yes on this side.
    Device().Profile.SendString(
        asker, QStringLiteral("AgreeSync"),
        HandshakeText(A(),
                      TVxDBSynchronizer::GetJSONValue(ReceivedText(QStringLiteral("RequestSync")),
                                                      QStringLiteral("Identifier.GUID")),
                      Device().Profile.ChannelBinding(asker.ProfileIdentifier), QStringLiteral("AgreeSync")));
    // This side runs as the participant, with the peer's RequestSync text as the remote
    // information.
    TLocalSide &local = StartLocal(asker, ReceivedText(QStringLiteral("RequestSync")), true);
    ASSERT_TRUE(WaitFor([&] { return local.Ended(); }, 180000));
    EXPECT_TRUE(local.Done) << local.Failure.toStdString();
    EXPECT_EQ(LineStarting(peer, QStringLiteral("done ")), QStringLiteral("done 0"));
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidB}).toInt(), 1);
}
