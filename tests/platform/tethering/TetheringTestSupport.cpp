/*
 * Test helpers for the tethering layer: polling waits that run the Qt event loop, a search for
 * consecutive ports free for both TCP and UDP, a device that records what its manager and app
 * profile report, and a raw TLS client that builds frames by hand. TTestDevice wires the manager
 * and profile events to its private handlers in its constructor, so its public lists and counters
 * only fill while events are processed, which is why tests wait with WaitFor or Pump. A TRawClient
 * must be opened before any send or read, since those use Socket directly. Pair sends Hello, reads
 * HelloReply, sends Reveal and reads Paired in that order, and keeps the peer's number that
 * Binding needs.
 */
#include "tests/platform/tethering/TetheringTestSupport.h"

#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringPairing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>

// The condition is tested before the deadline, so one that already holds returns true at once
// without running any events; false only when the deadline passes with the condition still false.
bool WaitFor(const std::function<bool()> &ACondition, int ATimeoutMs)
{
    QDeadlineTimer deadline(ATimeoutMs);
    while (!ACondition()) {
        if (deadline.hasExpired())
            return false;
        // Running events is what lets socket and timer signals reach the objects under test;
        // without it a condition on network state could never change. The 2 ms sleep keeps the
        // loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Unlike WaitFor this always runs for the whole time, for tests that let things settle or check
// that nothing happens.
void Pump(int AMilliseconds)
{
    QDeadlineTimer deadline(AMilliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

quint16 FreePortBlock(int ACount)
{
    // Up to 200 random starts are tried; 0 comes back when none gave a free block.
    for (int attempt = 0; attempt < 200; ++attempt) {
        // bounded(25000) yields 0 to 24999, so first lies in 30000..54999; with ACount 3 and first
        // 54999 the block ends at 55001.
        const quint16 first = static_cast<quint16>(30000 + QRandomGenerator::global()->bounded(25000));
        bool free = true;
        for (int offset = 0; offset < ACount && free; ++offset) {
            // Both sockets are locals of the loop body, so each port is released at the end of its
            // pass: the check shows the ports were free at that moment, not that they stay free.
            QTcpServer tcp;
            QUdpSocket udp;
            // UDP is only tried when TCP listened, and the loop stops at the first busy port;
            // DontShareAddress makes a port another socket already shares count as busy.
            free = tcp.listen(QHostAddress::AnyIPv4, first + offset)
                && udp.bind(QHostAddress::AnyIPv4, first + offset, QAbstractSocket::DontShareAddress);
        }
        if (free)
            return first;
    }
    return 0;
}

TTestDevice::TTestDevice(quint16 AFirstPort, int APortCount, const QString &AText, const QString &AGroup)
{
    // The manager text is the same for every device; AText only names the profile.
    Manager.SetText(QStringLiteral("NetQuelmarinSoftwareMorkepane"));
    Manager.SetPortRange(AFirstPort, APortCount);
    Manager.SetDiscoveryAddresses({QHostAddress(QHostAddress::LocalHost)});
    Manager.SetDiscoveryRoundInterval(150);
    Manager.OnEndProfilesDiscovery = TEndProfilesDiscoveryEvent(this, &TTestDevice::DoEndDiscovery);
    Manager.OnRemoteManagerShutdown = TRemoteManagerShutdownEvent(this, &TTestDevice::DoShutdown);
    Profile.SetManager(&Manager);
    Profile.SetText(AText);
    Profile.SetGroup(AGroup);
    Profile.SetEnabled(true);
    Profile.SetRequestHint(QStringLiteral("RequestSync"));
    Profile.OnResourceReceived = TResourceReceivedEvent(this, &TTestDevice::DoResource);
    Profile.OnConnected = TProfileConnectedEvent(this, &TTestDevice::DoConnected);
    Profile.OnConnectFailed = TProfileConnectFailedEvent(this, &TTestDevice::DoConnectFailed);
    Profile.OnDisconnected = TProfileDisconnectedEvent(this, &TTestDevice::DoDisconnected);
}

TTestDevice::~TTestDevice() = default;

TTetheringProfileInfo TTestDevice::Find(const QString &AProfileText)
{
    // AutoConnect starts discovery; each poll scans RemoteProfiles and copies the first one with
    // the given text. WaitFor's result is not checked, so after 30 s without a match a
    // default-constructed TTetheringProfileInfo comes back.
    Manager.AutoConnect();
    TTetheringProfileInfo found;
    WaitFor([&] {
        for (const TTetheringProfileInfo &profile : Manager.RemoteProfiles()) {
            if (profile.ProfileText == AProfileText) {
                found = profile;
                return true;
            }
        }
        return false;
    });
    return found;
}

void TTestDevice::DoResource(TObject *, TRemoteResource *AResource)
{
    Received.append({AResource->Hint(), AResource->StringValue(), AResource->SenderProfileIdentifier()});
}

// Connected and Codes are appended together, so entry i of each belongs to the same connection;
// the incoming flag is not kept.
void TTestDevice::DoConnected(TObject *, const TTetheringProfileInfo &AProfile, const QString &ACode, bool)
{
    Connected.append(AProfile);
    Codes.append(ACode);
}

void TTestDevice::DoConnectFailed(TObject *, const TTetheringProfileInfo &, const QString &AError)
{
    Failures.append(AError);
}

void TTestDevice::DoDisconnected(TObject *, const TTetheringProfileInfo &)
{
    ++Disconnects;
}

void TTestDevice::DoEndDiscovery(TObject *, const TTetheringProfileInfoList &)
{
    ++Rounds;
}

void TTestDevice::DoShutdown(TObject *, const QString &AManager)
{
    Shutdowns.append(AManager);
}

TRawClient::TRawClient(const char *ACurve, QSsl::SslProtocol AProtocol)
    : Number(TTetheringPairing::NewNumber()), Identity(ACurve), FProtocol(AProtocol)
{
}

bool TRawClient::Open(quint16 APort)
{
    // Each Open makes a new socket, dropping any earlier one together with its connection.
    Socket = std::make_unique<QSslSocket>();
    Socket->setSslConfiguration(Identity.TlsConfiguration(FProtocol));
    // Every SSL error is ignored, so the handshake goes on whatever certificate the device
    // presents.
    QObject::connect(Socket.get(), &QSslSocket::sslErrors, Socket.get(),
                     [this](const QList<QSslError> &) { Socket->ignoreSslErrors(); });
    // A bind happens only when LocalAddress was set; a failed bind returns false before any
    // connect is tried.
    if (!LocalAddress.isNull() && !Socket->bind(LocalAddress))
        return false;
    Socket->connectToHostEncrypted(QStringLiteral("127.0.0.1"), APort);
    // The wait also ends when the socket falls back to unconnected, so a refused handshake returns
    // quickly instead of waiting out 30 s; isEncrypted then decides the result.
    return WaitFor([this] { return Socket->isEncrypted() || Socket->state() == QAbstractSocket::UnconnectedState; },
                   30000)
        && Socket->isEncrypted();
}

void TRawClient::SendFrame(quint8 AType, const QByteArray &ABody)
{
    // The type byte is cast to the enum unchecked, so a test can send types the device must
    // reject.
    Socket->write(TTetheringFrame::Encode(static_cast<TTetheringFrame::TType>(AType), ABody));
}

void TRawClient::SendRaw(const QByteArray &ABytes)
{
    Socket->write(ABytes);
}

bool TRawClient::IsOpen() const
{
    return Socket && Socket->state() == QAbstractSocket::ConnectedState;
}

bool TRawClient::ReadFrame(quint8 &AType, QByteArray &ABody, int ATimeoutMs)
{
    FReader.SetMaxLength(TTetheringFrame::MaxAdmittedLength);
    TTetheringFrameReader::TResult result = TTetheringFrameReader::NeedMore;
    WaitFor([&] {
        // Bytes are drained into the reader on each poll; a frame already buffered is returned
        // before new bytes are needed. Any result other than NeedMore ends the wait, but only
        // Frame counts, so a timeout, a reader error or a closed connection all give false.
        FReader.Append(Socket->readAll());
        result = FReader.Next(AType, ABody);
        return result != TTetheringFrameReader::NeedMore || !IsOpen();
    }, ATimeoutMs);
    return result == TTetheringFrameReader::Frame;
}

bool TRawClient::WaitClosed(int ATimeoutMs)
{
    return WaitFor([this] {
        // Incoming data is read and discarded while waiting; only the connection state decides.
        Socket->readAll();
        return !IsOpen();
    }, ATimeoutMs);
}

namespace {
// The same key goes into the Hello and into ProfileIdentifier, so the identifier this client
// computes matches the one the device derives from that Hello.
const QString CRawClientKey = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
} // namespace

QString TRawClient::ProfileIdentifier() const
{
    return TTetheringPairing::ProfileIdentifier(Identity.CertificateDer(), CRawClientKey);
}

bool TRawClient::Pair(const QString &ATarget, const QByteArray &ARevealed)
{
    // Hello carries only the commitment to Number; the number itself is revealed after the reply
    // has given PeerNumber.
    const QJsonObject hello{{QStringLiteral("Commitment"), QString::fromLatin1(TTetheringPairing::Commitment(Number).toHex())},
                            {QStringLiteral("Group"), TestGroup},
                            {QStringLiteral("Key"), CRawClientKey},
                            {QStringLiteral("Target"), ATarget},
                            {QStringLiteral("Text"), QStringLiteral("raw")},
                            {QStringLiteral("Version"), 1}};
    SendFrame(TTetheringFrame::Hello, QJsonDocument(hello).toJson(QJsonDocument::Compact));
    quint8 type = 0;
    QByteArray body;
    // A timeout or any other frame type ends pairing with false before the reveal.
    if (!ReadFrame(type, body) || type != TTetheringFrame::HelloReply)
        return false;
    // A reply without a Number field leaves PeerNumber empty.
    PeerNumber = QByteArray::fromHex(
        QJsonDocument::fromJson(body).object().value(QStringLiteral("Number")).toString().toLatin1());
    // An empty ARevealed reveals the client's own number; any other value lets a test reveal a
    // number that does not match its commitment.
    const QByteArray revealed = ARevealed.isEmpty() ? Number : ARevealed;
    SendFrame(TTetheringFrame::Reveal,
              QJsonDocument(QJsonObject{{QStringLiteral("Number"), QString::fromLatin1(revealed.toHex())}})
                  .toJson(QJsonDocument::Compact));
    return ReadFrame(type, body) && type == TTetheringFrame::Paired;
}

QByteArray TRawClient::Binding() const
{
    // Needs an encrypted socket and the PeerNumber set by Pair; before Pair the peer number is
    // empty.
    return TTetheringPairing::Binding(Identity.CertificateDer(), Socket->peerCertificate().toDer(), Number,
                                      PeerNumber);
}

void TRawClient::SendResource(const QString &AHint, const QByteArray &AValue)
{
    SendFrame(TTetheringFrame::Resource, TTetheringFrame::EncodeResource(TRemoteResourceType::Data, AHint, AValue));
}
