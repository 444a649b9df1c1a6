/*
 * Exercises a connection between two tethering devices on loopback from pairing to hang-up,
 * including a relay that sits between them and a listener whose certificate changed after
 * discovery. The fixture builds both devices on one block of free ports and lets only B run
 * AutoConnect. ConnectAToB discovers beta and connects to it, returning only once both sides have
 * reported a code. Delivery goes through the event loop, so every test polls for results with
 * WaitFor or Pump instead of checking right after a call.
 */
#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringPairing.h"

#include "platform/tethering/TetheringAnnouncement.h"

#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

#include <gtest/gtest.h>

namespace {

// Two devices on loopback, the first connected to the second.
class TetheringConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both devices share this block of two consecutive ports; zero means no block was found,
        // and the assertion below makes that a setup failure.
        FFirst = FreePortBlock(2);
        ASSERT_NE(FFirst, 0);
        A = std::make_unique<TTestDevice>(FFirst, 2, QStringLiteral("alpha"));
        B = std::make_unique<TTestDevice>(FFirst, 2, QStringLiteral("beta"));
        // Only B calls AutoConnect, so in this fixture A is always the side that starts a
        // connection.
        B->Manager.AutoConnect();
    }

    void ConnectAToB()
    {
        BInfo = A->Find(QStringLiteral("beta"));
        ASSERT_FALSE(BInfo.IsEmpty());
        ASSERT_TRUE(A->Profile.Connect(BInfo));
        // A true return from Connect only starts pairing; a code on each side shows the handshake
        // finished on both, so tests may then index Codes[0] and Connected[0].
        ASSERT_TRUE(WaitFor([&] { return !A->Codes.isEmpty() && !B->Codes.isEmpty(); }));
    }

    quint16 FFirst = 0;
    std::unique_ptr<TTestDevice> A;
    std::unique_ptr<TTestDevice> B;
    // Set by ConnectAToB from discovery; tests reuse it to send to B and to disconnect from it.
    TTetheringProfileInfo BInfo;
};

} // namespace

TEST_F(TetheringConnection, BothSidesShowTheSameSixDigitCodeAndKnowEachOther)
{
    ConnectAToB();
    EXPECT_EQ(A->Codes[0], B->Codes[0]);
    // Exactly six decimal digits with nothing around them, e.g. 042917; a leading zero is allowed.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{6}$")).match(A->Codes[0]).hasMatch());
    EXPECT_EQ(A->Connected[0].ProfileIdentifier, B->Profile.Identifier());
    // The accepting side knows the connecting profile by its certificate.
    EXPECT_EQ(B->Connected[0].ProfileIdentifier, A->Profile.Identifier());
    EXPECT_EQ(B->Connected[0].ManagerIdentifier, A->Manager.Identifier());
    EXPECT_EQ(B->Connected[0].ProfileText, QStringLiteral("alpha"));
    EXPECT_TRUE(B->Profile.IsConnected(A->Profile.Identifier()));
    EXPECT_EQ(A->Profile.ConnectedProfiles().size(), 1);
    // PairingCode, looked up by the remote profile identifier, returns the same code that the
    // event reported.
    EXPECT_EQ(A->Profile.PairingCode(BInfo.ProfileIdentifier), A->Codes[0]);
    EXPECT_EQ(B->Profile.PairingCode(A->Profile.Identifier()), B->Codes[0]);

    // A second connection gives another code: the numbers are fresh.
    A->Profile.Disconnect(BInfo);
    // Each side counts the disconnect, not only A, which asked for it.
    ASSERT_TRUE(WaitFor([&] { return A->Disconnects == 1 && B->Disconnects == 1; }));
    EXPECT_TRUE(A->Profile.ConnectedProfiles().isEmpty());
    // The pause after an incoming pairing that ended without a request.
    ASSERT_TRUE(WaitFor([&] { return B->Manager.IncomingPauseLeft(QHostAddress(QHostAddress::LocalHost)) == 0; }));
    ASSERT_TRUE(A->Profile.Connect(BInfo));
    ASSERT_TRUE(WaitFor([&] { return A->Codes.size() == 2 && B->Codes.size() == 2; }));
    // The two codes of the second pairing must agree; they are not compared with the first pair.
    EXPECT_EQ(A->Codes[1], B->Codes[1]);
}

TEST_F(TetheringConnection, ThousandsOfTextsArriveWholeAndInOrderBothWays)
{
    ConnectAToB();
    // Both users agreed: texts as long as a change set may travel.
    ASSERT_TRUE(A->Profile.Admit(BInfo.ProfileIdentifier));
    ASSERT_TRUE(B->Profile.Admit(A->Profile.Identifier()));
    const int count = 3000;
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(A->Profile.SendStream(BInfo, QStringLiteral("T_%1").arg(i), QStringLiteral("Zeile %1 äöü ✓").arg(i).toUtf8()));
    // 3,145,728 copies of é, two bytes each in UTF-8, so about 6 MiB once encoded.
    const QString big = QString(3 * 1024 * 1024, QChar(u'é'));
    ASSERT_TRUE(A->Profile.SendString(BInfo, QStringLiteral("Big"), big));
    // B knows A only through the connection, so its info comes from Connected rather than from
    // discovery.
    const TTetheringProfileInfo aInfo = B->Connected[0];
    ASSERT_TRUE(B->Profile.SendString(aInfo, QStringLiteral("Back"), QStringLiteral("{\"x\":1}")));

    // count + 1 counts the big text after the 3000 small ones; a reply still arrives in the other
    // direction while A is sending this much.
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == count + 1 && A->Received.size() == 1; }, 60000));
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(B->Received[i].Hint, QStringLiteral("T_%1").arg(i));
        ASSERT_EQ(B->Received[i].Text, QStringLiteral("Zeile %1 äöü ✓").arg(i));
        // The sender is A's identifier as B derives it on its side.
        ASSERT_EQ(B->Received[i].Sender, A->Profile.Identifier());
    }
    EXPECT_EQ(B->Received[count].Text, big);
    EXPECT_EQ(A->Received[0].Hint, QStringLiteral("Back"));
    EXPECT_EQ(A->Received[0].Sender, B->Profile.Identifier());
}

TEST_F(TetheringConnection, SendingNeedsAPairedProfileAHintAndUtf8)
{
    BInfo = A->Find(QStringLiteral("beta"));
    ASSERT_FALSE(BInfo.IsEmpty());
    // Refused before any connection exists, even though beta has been discovered.
    EXPECT_FALSE(A->Profile.SendString(BInfo, QStringLiteral("Hint"), QStringLiteral("not connected")));
    ConnectAToB();
    // An empty hint is refused.
    EXPECT_FALSE(A->Profile.SendString(BInfo, QString(), QStringLiteral("no hint")));
    // The bytes 0xFF and 0xFE never appear in valid UTF-8, so the stream is refused before it is
    // sent.
    EXPECT_FALSE(A->Profile.SendStream(BInfo, QStringLiteral("Hint"), QByteArray("\xff\xfe bad", 6)));
    // An empty stream is valid and arrives as an empty text.
    EXPECT_TRUE(A->Profile.SendStream(BInfo, QStringLiteral("Hint"), QByteArray()));
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    EXPECT_EQ(B->Received[0].Text, QString());
}

TEST_F(TetheringConnection, AResourceRefusedByTheAcceptHandlerIsNotDelivered)
{
    struct TFilter
    {
        void Accept(TObject *, const QString &, const TRemoteResource *AResource, bool &AAccept)
        {
            // Only the hint Drop is refused; every other hint is accepted.
            AAccept = AResource->Hint() != QStringLiteral("Drop");
        }
    } filter;
    B->Profile.OnAcceptResource = TAcceptResourceEvent(&filter, &TFilter::Accept);
    ConnectAToB();
    A->Profile.SendString(BInfo, QStringLiteral("Drop"), QStringLiteral("1"));
    A->Profile.SendString(BInfo, QStringLiteral("Keep"), QStringLiteral("2"));
    // Keep is sent after Drop, so a delivered Drop would show up as Received[0].
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    EXPECT_EQ(B->Received[0].Hint, QStringLiteral("Keep"));
}

TEST_F(TetheringConnection, ALostDeviceEndsTheConnectionOnTheOtherSide)
{
    ConnectAToB();
    const QString aManager = A->Manager.Identifier();
    // Destroying A makes no Disconnect call; B must notice the loss through the connection itself.
    A.reset();
    ASSERT_TRUE(WaitFor([&] { return B->Disconnects == 1; }));
    EXPECT_TRUE(B->Profile.ConnectedProfiles().isEmpty());
}

TEST_F(TetheringConnection, AQuietButLiveConnectionIsKeptAndASilentOneDropped)
{
    // Keep-alives every 100 ms against a 600 ms silence timeout: the 2000 ms pump below spans more
    // than three timeouts, so a connection with only keep-alives must still survive.
    A->Manager.SetKeepAliveInterval(100);
    B->Manager.SetKeepAliveInterval(100);
    A->Manager.SetSilenceTimeout(600);
    B->Manager.SetSilenceTimeout(600);
    ConnectAToB();
    Pump(2000);
    EXPECT_EQ(A->Disconnects, 0);
    EXPECT_EQ(B->Disconnects, 0);
    // Agreed to, the connection frees the place for the next incoming one.
    EXPECT_TRUE(A->Profile.SendString(BInfo, QStringLiteral("RequestSync"), QStringLiteral("here")));
    ASSERT_TRUE(WaitFor([&] { return B->Received.size() == 1; }));
    // Admitting after the request is what frees B's single waiting place for the raw client below.
    ASSERT_TRUE(B->Profile.Admit(A->Profile.Identifier()));

    // A client that completes TLS and then says nothing is dropped.
    TRawClient silent;
    ASSERT_TRUE(silent.Open(B->Manager.Port()));
    // The silent client has only the 600 ms silence timeout to rely on to be closed.
    EXPECT_TRUE(silent.WaitClosed());
}

TEST_F(TetheringConnection, CodesDifferThroughARelayInTheMiddle)
{
    // The relay answers discovery in place of the second device (same profile,
    // its own manager) and passes every byte on between two TLS connections
    // of its own.
    class TRelay
    {
    public:
        // The relay listens for TCP and UDP on the same port, as a real device does.
        TRelay(quint16 APort, const TTetheringProfileInfo &ATarget, quint16 ATargetPort)
            : FTarget(ATarget), FTargetPort(ATargetPort)
        {
            FServer.OnIncoming = [this](qintptr ADescriptor) { Incoming(ADescriptor); };
            FServer.listen(QHostAddress::AnyIPv4, APort);
            // DontShareAddress keeps the discovery queries on this port for the relay alone.
            FUdp.bind(QHostAddress::AnyIPv4, APort, QAbstractSocket::DontShareAddress);
            QObject::connect(&FUdp, &QUdpSocket::readyRead, [this, APort] {
                while (FUdp.hasPendingDatagrams()) {
                    const QNetworkDatagram query = FUdp.receiveDatagram();
                    TTetheringAnnouncement answer;
                    answer.Kind = TTetheringAnnouncement::Answer;
                    // The answer names the relay's own fingerprint as the manager but otherwise
                    // copies B's profile, so A sees beta reachable through the relay.
                    answer.ManagerIdentifier = Identity.Fingerprint();
                    answer.Port = APort;
                    TTetheringProfileInfo profile = FTarget;
                    profile.ManagerIdentifier = answer.ManagerIdentifier;
                    answer.Profiles = {profile};
                    // Every datagram is answered whatever it contains.
                    FUdp.writeDatagram(answer.ToDatagram(), query.senderAddress(), query.senderPort());
                }
            });
        }
        TTetheringIdentity Identity;

    private:
        class TServer : public QTcpServer
        {
        public:
            std::function<void(qintptr)> OnIncoming;

        protected:
            void incomingConnection(qintptr ADescriptor) override { OnIncoming(ADescriptor); }
        };

        QSslSocket *MakeSocket()
        {
            auto *socket = new QSslSocket(&FOwner);
            socket->setSslConfiguration(Identity.TlsConfiguration());
            QObject::connect(socket, &QSslSocket::sslErrors, socket,
                             [socket](const QList<QSslError> &) { socket->ignoreSslErrors(); });
            return socket;
        }

        // Each incoming connection becomes a server TLS session with A under the relay's identity
        // plus a client TLS session to B.
        void Incoming(qintptr ADescriptor)
        {
            QSslSocket *front = MakeSocket();
            QSslSocket *back = MakeSocket();
            front->setSocketDescriptor(ADescriptor);
            front->startServerEncryption();
            back->connectToHostEncrypted(QStringLiteral("127.0.0.1"), FTargetPort);
            auto pass = [](QSslSocket *AFrom, QSslSocket *ATo) {
                // Bytes pass only once both sessions are encrypted; until then they stay buffered,
                // and the encrypted handler below flushes both directions.
                if (AFrom->isEncrypted() && ATo->isEncrypted())
                    ATo->write(AFrom->readAll());
            };
            // The same wiring runs once for each direction.
            for (auto [from, to] : {std::pair{front, back}, std::pair{back, front}}) {
                QObject::connect(from, &QSslSocket::readyRead, from, [=] { pass(from, to); });
                QObject::connect(from, &QSslSocket::encrypted, from, [=] {
                    pass(from, to);
                    pass(to, from);
                });
            }
        }

        TTetheringProfileInfo FTarget;
        quint16 FTargetPort;
        TServer FServer;
        QUdpSocket FUdp;
        // FOwner is the parent of every socket, so they go away with the relay.
        QObject FOwner;
    };

    const quint16 relayPort = FreePortBlock(2);
    ASSERT_NE(relayPort, 0);
    // The first device sees only the relay (it listens on the port after).
    A->Manager.SetPortRange(relayPort, 2);
    const TTetheringProfileInfo real = B->Profile.Info();
    TRelay relay(relayPort, real, B->Manager.Port());
    A->Manager.AutoConnect();
    TTetheringProfileInfo viaRelay;
    ASSERT_TRUE(WaitFor([&] {
        // Profiles that beta announces directly are skipped; only the entry whose manager is the
        // relay is taken.
        for (const TTetheringProfileInfo &profile : A->Manager.RemoteProfiles()) {
            if (profile.ManagerIdentifier == relay.Identity.Fingerprint())
                viaRelay = profile;
        }
        return !viaRelay.IsEmpty();
    }));
    ASSERT_TRUE(A->Profile.Connect(viaRelay));
    ASSERT_TRUE(WaitFor([&] { return !A->Codes.isEmpty() && !B->Codes.isEmpty(); }));
    // Both sides finish pairing but show different codes, so comparing them reveals the relay.
    EXPECT_NE(A->Codes[0], B->Codes[0]);
    // The second device sees the relay's certificate, not the first device.
    EXPECT_EQ(B->Connected[0].ManagerIdentifier, relay.Identity.Fingerprint());
    // B's identifier for its peer comes from the relay's certificate, so it differs from A's own
    // identifier.
    EXPECT_NE(B->Connected[0].ProfileIdentifier, A->Profile.Identifier());
}

TEST_F(TetheringConnection, AListenerWithAnotherCertificateThanDiscoveredIsRefused)
{
    // A ten-minute round interval keeps A from refreshing its announcement of B during the test.
    A->Manager.SetDiscoveryRoundInterval(600000);
    BInfo = A->Find(QStringLiteral("beta"));
    ASSERT_FALSE(BInfo.IsEmpty());
    // The second device restarts on the same port with a new key, without
    // telling anybody; the first still has the old announcement.
    const quint16 port = B->Manager.Port();
    // With no discovery addresses, the restart is announced to nobody.
    B->Manager.SetDiscoveryAddresses({});
    B->Manager.SetEnabled(false);
    // One port starting at the old one puts the restarted listener on the same port.
    B->Manager.SetPortRange(port, 1);
    B->Manager.SetEnabled(true);
    ASSERT_TRUE(A->Profile.Connect(BInfo));
    // A reports a failure and neither side gets a code, since the certificate no longer matches
    // the discovered one.
    ASSERT_TRUE(WaitFor([&] { return !A->Failures.isEmpty(); }));
    EXPECT_TRUE(A->Codes.isEmpty());
    EXPECT_TRUE(B->Codes.isEmpty());
}

namespace {

// A receiver whose handler lets events run (as a long apply with progress
// does) or closes the connection the text came through.
struct TBusyReceiver
{
    TTetheringAppProfile *Profile = nullptr;
    QStringList Started;
    QStringList Finished;

    // Runs inside B's delivery; Pump lets further events, including later texts, arrive before
    // this call returns.
    void Received(TObject *, TRemoteResource *AResource)
    {
        const QString hint = AResource->Hint();
        Started.append(hint);
        if (hint == QStringLiteral("Slow"))
            Pump(300);
        if (hint == QStringLiteral("Hang up")) {
            // Hangs up on the sender from within the handler, then pumps so the disconnect can go
            // through.
            for (const TTetheringProfileInfo &profile : Profile->ConnectedProfiles()) {
                if (profile.ProfileIdentifier == AResource->SenderProfileIdentifier())
                    Profile->Disconnect(profile);
            }
            Pump(100);
        }
        // Recorded only after the handler has returned from its pumping.
        Finished.append(hint);
    }
};

} // namespace

TEST_F(TetheringConnection, HandlersThatLetEventsRunOrHangUpSeeTextsInOrder)
{
    TBusyReceiver receiver;
    receiver.Profile = &B->Profile;
    B->Profile.OnResourceReceived = TResourceReceivedEvent(&receiver, &TBusyReceiver::Received);
    ConnectAToB();
    for (const char *hint : {"Slow", "One", "Two", "Hang up", "Never"})
        ASSERT_TRUE(A->Profile.SendString(BInfo, QString::fromLatin1(hint), QStringLiteral("x")));
    // Four finished handlers: Never was sent after the hang-up and must not be delivered.
    ASSERT_TRUE(WaitFor([&] { return receiver.Finished.size() == 4 && A->Disconnects == 1; }));
    // Extra time so that a late Never would show up in Started.
    Pump(200);
    // Texts start in the order sent, also when one arrives while an earlier
    // handler still runs; nothing arrives after the hang-up.
    EXPECT_EQ(receiver.Started, QStringList({"Slow", "One", "Two", "Hang up"}));
    EXPECT_TRUE(B->Profile.ConnectedProfiles().isEmpty());
}
