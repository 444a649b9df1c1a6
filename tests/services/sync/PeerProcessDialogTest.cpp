#include "tests/services/sync/PeerProcessFixture.h"

#include "foundation/strings/VxRSStore.h"
#include "services/syncform/SynchronizeForm.h"

#include <csignal>

// The Synchronize dialog of this process, on file A, with the peer program
// on file B: clicks through the handshake and the states it ends in.
class SyncPeerDialogTest : public PeerProcessFixture
{
protected:
    void SetUp() override
    {
        PeerProcessFixture::SetUp();
        const quint16 first = FFirstPort;
        TSynchronizeForm::SetTransportSetup([first](TTetheringManager &AManager) {
            AManager.SetPortRange(first, 3);
            AManager.SetDiscoveryAddresses({QHostAddress(QHostAddress::LocalHost)});
            AManager.SetDiscoveryRoundInterval(200);
        });
    }

    void TearDown() override
    {
        FForm.reset();
        TSynchronizeForm::SetTransportSetup({});
        PeerProcessFixture::TearDown();
    }

    TSynchronizeForm &Form()
    {
        if (!FForm) {
            FForm = std::make_unique<TSynchronizeForm>(nullptr, nullptr, Sync(A()));
            FForm->show();
            FForm->StartDiscovery();
        }
        return *FForm;
    }

    // Waits until the device on file B is listed; its profile identifier.
    QString ListedPeer()
    {
        QString found;
        WaitFor([&] {
            for (const TTetheringProfileInfo &profile : Form().RemoteProfiles())
                if (profile.ProfileIdentifier == FPeerProfileID)
                    found = profile.ProfileIdentifier;
            return !found.isEmpty();
        }, 60000);
        return found;
    }

    // Sync Now on the peer, and Yes once the code shows; waits until the
    // exchange ends on this side (completed or back in state 0).
    void SyncNowWithPeer(TShellProcess &APeer)
    {
        ASSERT_FALSE(ListedPeer().isEmpty());
        ASSERT_TRUE(Form().SelectProfile(FPeerProfileID));
        Form().actStartExecute();
        ASSERT_TRUE(WaitFor([&] { return !Form().PairingCode().isEmpty(); }, 60000));
        EXPECT_EQ(LineStarting(APeer, QStringLiteral("paired ")), QStringLiteral("paired ") + Form().PairingCode());
        Form().actAgreeExecute();
        EXPECT_TRUE(Form().RequestSent());
        WaitFor([&] {
            return Form().SyncStatus() == TSynchronizeForm::ssDone || Form().SyncStatus() == TSynchronizeForm::ssIdle;
        }, 180000);
    }

    std::unique_ptr<TSynchronizeForm> FForm;
};

// Sync Now and Yes here, the peer agrees: both files get the other's
// changes and the dialog ends completed.
TEST_F(SyncPeerDialogTest, DialogAsksThePeerAndTheExchangeCompletes)
{
    const QString guidA = NewGUID(), guidB = NewGUID();
    AddContact(A(), guidA, QStringLiteral("From A"), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
    AddContact(B(), guidB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    TShellProcess &peer = StartPeer();
    SyncNowWithPeer(peer);
    EXPECT_EQ(Form().SyncStatus(), TSynchronizeForm::ssDone);
    EXPECT_EQ(Form().StatusText(), TVxRSStore::Sole()->SyncSuccessInfo());
    EXPECT_EQ(LineStarting(peer, QStringLiteral("done ")), QStringLiteral("done 0"));
    EXPECT_FALSE(LineStarting(peer, QStringLiteral("closed")).isEmpty());
    ASSERT_TRUE(EndPeer(peer));
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidB}).toInt(), 1);
    WithB([&](TVxDBFileBase &AFileB) {
        EXPECT_EQ(Scalar(AFileB, QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidA}).toInt(), 1);
        EXPECT_EQ(SyncInfoOf(AFileB), SyncInfoOf(A()));
    });
}

// The peer asks; the dialog shows the question with the same code and Yes
// runs the exchange here as the side that agreed.
TEST_F(SyncPeerDialogTest, PeerAsksAndYesHereRunsTheExchange)
{
    const QString guidB = NewGUID();
    AddContact(B(), guidB, QStringLiteral("From B"), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    Form();
    TShellProcess &peer = StartPeer({QStringLiteral("--ask"), Sync(A()).GUID()});
    ASSERT_TRUE(WaitFor([&] { return Form().SyncStatus() == TSynchronizeForm::ssAsked; }, 120000));
    EXPECT_EQ(LineStarting(peer, QStringLiteral("paired ")), QStringLiteral("paired ") + Form().PairingCode());
    EXPECT_TRUE(Form().StatusText().contains(Form().PairingCode()));
    Form().actAgreeExecute();
    ASSERT_TRUE(WaitFor([&] { return Form().SyncStatus() == TSynchronizeForm::ssDone; }, 180000))
        << Form().StatusText().toStdString();
    EXPECT_EQ(LineStarting(peer, QStringLiteral("done ")), QStringLiteral("done 0"));
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_GUID = ?"), {guidB}).toInt(), 1);
}

// The peer dies after it applied the contacts: the dialog is back in state
// 0 with a message, neither file keeps anything of the exchange, and Sync
// Now with the device back completes.
TEST_F(SyncPeerDialogTest, PeerDyingHalfWayLeavesTheDialogIdleAndTheFilesAsTheyWere)
{
    for (int i = 0; i < 20; ++i) {
        AddContact(A(), NewGUID(), QStringLiteral("A %1").arg(i), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
        AddContact(B(), NewGUID(), QStringLiteral("B %1").arg(i), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    }
    const QByteArray beforeA = Digest(A());
    const QByteArray beforeB = Digest(B());
    TShellProcess &peer =
        StartPeer({QStringLiteral("--break"), QStringLiteral("received:T_Contact"), QStringLiteral("--by-exit")});
    SyncNowWithPeer(peer);
    EXPECT_EQ(Form().SyncStatus(), TSynchronizeForm::ssIdle);
    EXPECT_EQ(Form().StatusText(), TVxRSStore::Sole()->SyncConnectionLost());
    ASSERT_TRUE(peer.WaitForEnd(60000));
    EXPECT_EQ(peer.ExitCode(), 9);
    EXPECT_EQ(Digest(A()), beforeA);
    EXPECT_EQ(WithB([&](TVxDBFileBase &AFileB) { return Digest(AFileB); }), beforeB);

    TShellProcess &again = StartPeer();
    SyncNowWithPeer(again);
    EXPECT_EQ(Form().SyncStatus(), TSynchronizeForm::ssDone) << Form().StatusText().toStdString();
    EXPECT_FALSE(LineStarting(again, QStringLiteral("closed")).isEmpty());
    ASSERT_TRUE(EndPeer(again));
    EXPECT_EQ(Scalar(A(), QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 40);
    WithB([&](TVxDBFileBase &AFileB) {
        EXPECT_EQ(Scalar(AFileB, QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt(), 40);
    });
}

// The dialog has asked a device: "AgreeSync" and "CancelSync" from another
// device paired with it are not that device's answer and change nothing;
// the asked device's "AgreeSync" then starts the exchange.
TEST_F(SyncPeerDialogTest, AnotherDevicesAnswerIsIgnoredByTheAskingDialog)
{
    TTestDevice asked(FFirstPort, 3, TVxDBSynchronizer::GetJSONAsString(TVxDBSynchronizer::GetDeviceIdentifierJSON(
                                          Sync(B()))));
    asked.Manager.SetEnabled(true);
    QString askedID;
    ASSERT_TRUE(WaitFor([&] {
        for (const TTetheringProfileInfo &profile : Form().RemoteProfiles())
            if (TVxDBSynchronizer::GetJSONValue(profile.ProfileText, QStringLiteral("GUID")) == FGUIDB)
                askedID = profile.ProfileIdentifier;
        return !askedID.isEmpty();
    }, 60000));
    ASSERT_TRUE(Form().SelectProfile(askedID));
    Form().actStartExecute();
    ASSERT_TRUE(WaitFor([&] { return !Form().PairingCode().isEmpty(); }, 60000));
    Form().actAgreeExecute();
    ASSERT_TRUE(WaitFor([&] { return !asked.Received.isEmpty(); }, 60000));
    ASSERT_EQ(asked.Received.first().Hint, QStringLiteral("RequestSync"));

    TRawClient stranger;
    ASSERT_TRUE(stranger.Open(Form().Manager()->Port()));
    ASSERT_TRUE(stranger.Pair(Form().AppProfile()->Identifier()));
    const QByteArray info = TVxDBSynchronizer::GetJSONAsString(
                                TVxDBSynchronizer::GetLocalDeviceInfoJSON(Sync(B()), Sync(A()).GUID()))
                                .toUtf8();
    for (const char *hint : {"AgreeSync", "CancelSync"}) {
        SCOPED_TRACE(hint);
        stranger.SendFrame(TTetheringFrame::Resource,
                           TTetheringFrame::EncodeResource(TRemoteResourceType::Data, QString::fromLatin1(hint),
                                                           hint == QByteArray("AgreeSync") ? info : QByteArray(hint)));
        Pump(1000);
        EXPECT_EQ(Form().SyncStatus(), TSynchronizeForm::ssRequesting);
        EXPECT_EQ(Form().PairedRemoteProfileID(), askedID);
        EXPECT_TRUE(stranger.IsOpen());
    }

    // The asked device agrees.
    const TTetheringProfileInfo dialog = asked.Connected.first();
    asked.Profile.SendString(dialog, QStringLiteral("AgreeSync"),
                             HandshakeText(B(), Sync(A()).GUID(), asked.Profile.ChannelBinding(dialog.ProfileIdentifier),
                                           QStringLiteral("AgreeSync")));
    TTetheringSyncChannel channel(&asked.Profile, dialog);
    bool done = false;
    TVxDBSynchronizer participant(
        Sync(B()), &channel, TSynchronizeDirection::Bidirectional,
        QJsonDocument::fromJson(asked.Received.first().Text.toUtf8()).object(), true,
        [&](const QString &, bool ADone) { done = done || ADone; }, nullptr, nullptr);
    participant.Synchronize();
    ASSERT_TRUE(WaitFor([&] { return done && Form().SyncStatus() == TSynchronizeForm::ssDone; }, 180000))
        << Form().StatusText().toStdString();
}

// Cancel, or the close box, while the exchange runs: the dialog is back in
// state 0, the peer (once it goes on) ends its side on the cancel, and
// neither file keeps anything of the exchange.
TEST_F(SyncPeerDialogTest, CancelDuringAnExchangeLeavesBothFiles)
{
    for (int i = 0; i < 10; ++i) {
        AddContact(A(), NewGUID(), QStringLiteral("A %1").arg(i), {DefaultFolder(A(), 1)}, Time(2026, 3, 1));
        AddContact(B(), NewGUID(), QStringLiteral("B %1").arg(i), {DefaultFolder(B(), 1)}, Time(2026, 3, 1));
    }
    const QByteArray beforeA = Digest(A());
    const QByteArray beforeB = Digest(B());
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // The peer stops once it has applied the contacts, so that the
        // exchange is still running when the user cancels.
        TShellProcess &peer =
            StartPeer({QStringLiteral("--break"), QStringLiteral("received:T_Contact"), QStringLiteral("--by-freeze")});
        ASSERT_FALSE(ListedPeer().isEmpty());
        ASSERT_TRUE(Form().SelectProfile(FPeerProfileID));
        Form().actStartExecute();
        ASSERT_TRUE(WaitFor([&] { return !Form().PairingCode().isEmpty(); }, 60000));
        Form().actAgreeExecute();
        ASSERT_EQ(LineStarting(peer, QStringLiteral("freezing")), QStringLiteral("freezing"));
        EXPECT_EQ(Form().SyncStatus(), TSynchronizeForm::ssInitiator);
        if (closeBox)
            Form().close();
        else
            Form().actCancelExecute();
        EXPECT_EQ(Form().SyncStatus(), TSynchronizeForm::ssIdle);
        // (The code of the device still connected may follow.)
        EXPECT_TRUE(Form().StatusText().startsWith(TVxRSStore::Sole()->SyncCancelled()))
            << Form().StatusText().toStdString();
        EXPECT_EQ(Digest(A()), beforeA);

        ::kill(static_cast<pid_t>(peer.ProcessId()), SIGCONT);
        EXPECT_EQ(LineStarting(peer, QStringLiteral("cancelled")), QStringLiteral("cancelled"));
        EXPECT_FALSE(LineStarting(peer, QStringLiteral("closed")).isEmpty());
        ASSERT_TRUE(EndPeer(peer));
        EXPECT_EQ(peer.ExitCode(), 0);
        EXPECT_EQ(WithB([&](TVxDBFileBase &AFileB) { return Digest(AFileB); }), beforeB);
        // The dialog stays open for another try.
        EXPECT_TRUE(Form().isVisible());
    }
}
