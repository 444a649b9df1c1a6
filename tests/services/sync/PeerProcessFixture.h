#pragma once

#include "tests/platform/tethering/TetheringTestSupport.h"
#include "tests/services/sync/TwoFilesFixture.h"
#include "tests/shell/app/ShellProcess.h"
#include "tests/support/TestEnvironment.h"

#include "platform/tethering/RemoteResource.h"
#include "platform/tethering/TetheringFrame.h"
#include "services/sync/TetheringSyncChannel.h"

#include <QtCore/QDir>

#include <memory>

// Exchanges between this process, on file A, and the peer program on file
// B: one data file per process. The peer runs on its own engine lock
// folder, since it may be killed while it holds the engine's locks. B is
// handed over closed, and is looked at by opening it again once the peer
// has closed it.
class PeerProcessFixture : public TwoFilesFixture
{
protected:
    void SetUp() override
    {
        TwoFilesFixture::SetUp();
        FGUIDB = Sync(B()).GUID();
        FFirstPort = FreePortBlock(3);
        ASSERT_NE(FFirstPort, 0);
    }

    void TearDown() override
    {
        // The peers end whatever happened in the test.
        for (const std::unique_ptr<TShellProcess> &peer : FPeers) {
            peer->Kill();
            peer->WaitForEnd(30000);
        }
        FLocal.reset();
        FDevice.reset();
        FPeers.clear();
        TwoFilesFixture::TearDown();
    }

    // Closes B in this process, for the peer.
    void HandOverB()
    {
        if (FB) {
            FB->Close(nullptr, false, false);
            FB.reset();
        }
    }

    // Runs AUse on B opened for a moment in this process.
    template <typename TUse>
    decltype(auto) WithB(TUse AUse)
    {
        HandOverB();
        std::unique_ptr<TVxDBFileBase> file = TVxDBFileBase::NewOfSoleClass();
        file->Open(FFileB, QStringLiteral("alpha"));
        struct TCloser
        {
            TVxDBFileBase *File;
            ~TCloser() { File->Close(nullptr, false, false); }
        } closer{file.get()};
        return AUse(*file);
    }

    // The peer on B with AArguments added; waits until it listens.
    TShellProcess &StartPeer(const QStringList &AArguments = {})
    {
        HandOverB();
        return StartPeerOn(FFileB, AArguments);
    }

    // A peer on the given data file (closed in this process); waits until it
    // listens and notes its port and profile.
    TShellProcess &StartPeerOn(const QString &AFile, const QStringList &AArguments)
    {
        QStringList arguments{QStringLiteral("--file"), AFile, QStringLiteral("--password"), QStringLiteral("alpha"),
                              QStringLiteral("--ports"), QStringLiteral("%1:3").arg(FFirstPort),
                              QStringLiteral("--discover"), QStringLiteral("127.0.0.1")};
        arguments += AArguments;
        auto peer = std::make_unique<TShellProcess>(QStringLiteral(QAB_SYNC_TEST_PEER), arguments);
        const QString engine =
            TTestEnvironment::HomeDir() + QStringLiteral("/peer-engine-%1").arg(++FPeerRuns);
        QDir().mkpath(engine + QStringLiteral("/lock"));
        QDir().mkpath(engine + QStringLiteral("/tmp"));
        peer->SetEnvironmentValue(QStringLiteral("FIREBIRD_LOCK"), engine + QStringLiteral("/lock"));
        peer->SetEnvironmentValue(QStringLiteral("FIREBIRD_TMP"), engine + QStringLiteral("/tmp"));
        EXPECT_TRUE(peer->Start());
        FPeers.push_back(std::move(peer));
        TShellProcess &started = *FPeers.back();
        const QString listening = LineStarting(started, QStringLiteral("listening "));
        EXPECT_FALSE(listening.isEmpty()) << started.ErrorOutput().toStdString();
        const QStringList parts = listening.split(u' ');
        FPeerPort = parts.value(1).toUShort();
        FPeerProfileID = parts.value(2);
        return started;
    }

    // The first line of the peer's output that starts with APrefix, waiting
    // for it; empty when none came.
    static QString LineStarting(TShellProcess &APeer, const QString &APrefix, int ATimeoutMs = 120000)
    {
        QString found;
        APeer.WaitFor(
            [&] {
                for (const QString &line : APeer.Lines())
                    if (line.startsWith(APrefix)) {
                        found = line;
                        return true;
                    }
                return false;
            },
            ATimeoutMs);
        return found;
    }

    // Ends the peer the ordinary way and waits for it.
    static bool EndPeer(TShellProcess &APeer)
    {
        APeer.CloseInput();
        return APeer.WaitForEnd(60000);
    }

    // This process's device on file A, discovering on loopback.
    TTestDevice &Device()
    {
        if (!FDevice)
            FDevice = std::make_unique<TTestDevice>(
                FFirstPort, 3,
                TVxDBSynchronizer::GetJSONAsString(TVxDBSynchronizer::GetDeviceIdentifierJSON(Sync(A()))));
        return *FDevice;
    }

    // The running peer's profile as discovery lists it. (A peer that ended
    // may still be listed for a few rounds, with the same file and maybe the
    // same port: only the profile identifier tells them apart.)
    TTetheringProfileInfo FindPeer()
    {
        Device().Manager.AutoConnect();
        TTetheringProfileInfo found;
        WaitFor([&] {
            for (const TTetheringProfileInfo &profile : Device().Profile.RemoteProfilesOfGroup())
                if (profile.ProfileIdentifier == FPeerProfileID) {
                    found = profile;
                    return true;
                }
            return false;
        }, 60000);
        return found;
    }

    // The resources this device received with that hint.
    int ReceivedCount(const QString &AHint) const
    {
        int count = 0;
        for (const TTestDevice::TReceived &received : FDevice->Received)
            count += received.Hint == AHint ? 1 : 0;
        return count;
    }
    // The text of the last resource with that hint.
    QString ReceivedText(const QString &AHint) const
    {
        for (qsizetype i = FDevice->Received.size() - 1; i >= 0; --i)
            if (FDevice->Received[i].Hint == AHint)
                return FDevice->Received[i].Text;
        return {};
    }

    // This side's engine of one exchange, as the dialog runs it: pending
    // events run while a received change set is applied.
    struct TLocalSide
    {
        std::unique_ptr<TTetheringSyncChannel> Channel;
        std::unique_ptr<TVxDBSynchronizer> Engine;
        bool Done = false;
        QString Status;
        QString Failure;
        bool Ended() const { return Done || !Failure.isEmpty(); }
    };

    TLocalSide &StartLocal(const TTetheringProfileInfo &APeer, const QString &ARemoteInfo, bool AParticipant)
    {
        FLocal = std::make_unique<TLocalSide>();
        TLocalSide *side = FLocal.get();
        side->Channel = std::make_unique<TTetheringSyncChannel>(&Device().Profile, APeer);
        side->Engine = std::make_unique<TVxDBSynchronizer>(
            Sync(A()), side->Channel.get(), TSynchronizeDirection::Bidirectional,
            QJsonDocument::fromJson(ARemoteInfo.toUtf8()).object(), AParticipant,
            [side](const QString &AStatus, bool ADone) {
                side->Status = AStatus;
                side->Done = side->Done || ADone;
            },
            [](int, int) { QCoreApplication::processEvents(); },
            [side](const QString &AMessage) { side->Failure = AMessage; });
        side->Engine->Synchronize();
        return *side;
    }

    // Pairs with the peer, asks it and, once it agrees, runs the exchange
    // as the initiator until it ends on this side.
    TLocalSide &ExchangeWithPeer(TShellProcess &APeer)
    {
        // A step that did not happen ends the exchange here, not after the
        // later steps' deadlines.
        const auto notRun = [this](const QString &AWhy) -> TLocalSide & {
            ADD_FAILURE() << AWhy.toStdString();
            FLocal = std::make_unique<TLocalSide>();
            FLocal->Failure = AWhy;
            return *FLocal;
        };
        const TTetheringProfileInfo peer = FindPeer();
        if (peer.IsEmpty())
            return notRun(QStringLiteral("the peer is not listed"));
        const int codes = Device().Codes.size();
        const int agreed = ReceivedCount(QStringLiteral("AgreeSync"));
        if (!Device().Profile.Connect(peer) || !WaitFor([&] { return Device().Codes.size() > codes; }, 60000))
            return notRun(QStringLiteral("not paired with the peer"));
        // The same code on both screens.
        EXPECT_EQ(LineStarting(APeer, QStringLiteral("paired ")),
                  QStringLiteral("paired ") + Device().Codes.value(codes));
        Device().Profile.SendString(peer, QStringLiteral("RequestSync"),
                                    HandshakeText(A(), FGUIDB, Device().Profile.ChannelBinding(peer.ProfileIdentifier),
                                                  QStringLiteral("RequestSync")));
        if (!WaitFor([&] { return ReceivedCount(QStringLiteral("AgreeSync")) > agreed; }, 60000))
            return notRun(QStringLiteral("the peer did not agree"));
        TLocalSide &local = StartLocal(peer, ReceivedText(QStringLiteral("AgreeSync")), false);
        WaitFor([&] { return local.Ended(); }, 180000);
        return local;
    }

    // The T_SyncInfo rows of a file: "From>To" with the time to the second.
    static QStringList SyncInfoOf(TVxDBFileBase &AFile)
    {
        QStringList rows;
        const IDataSetSourcePtr data = AFile.Conn()->ExecuteQuery(
            QStringLiteral("SELECT C_From, C_To, C_LastSyncTime, C_SyncVersion FROM T_SyncInfo ORDER BY C_From"),
            dstReader);
        for (; !data->Eof(); data->Next())
            rows.append(data->Fields().Field(0)->AsString().trimmed() + u'>' +
                        data->Fields().Field(1)->AsString().trimmed() + u' ' +
                        QString::number(std::llround(data->Fields().Field(2)->AsDateTime() * 86400.0)) + u' ' +
                        data->Fields().Field(3)->AsString());
        rows.sort();
        return rows;
    }

    QString FGUIDB;
    quint16 FFirstPort = 0;
    quint16 FPeerPort = 0;
    QString FPeerProfileID;
    int FPeerRuns = 0;
    std::vector<std::unique_ptr<TShellProcess>> FPeers;
    std::unique_ptr<TTestDevice> FDevice;
    std::unique_ptr<TLocalSide> FLocal;
};
