/*
 * Runs one TLS 1.3 tethering connection, opened here (Open) or taken from a listener (Accept), and
 * pairs both devices before resources move. Pairing is commit-and-reveal: the connecting side
 * sends a Hello committing to a random number, and the accepting side replies with its own number.
 * The connecting side then reveals its number, and the accepting side checks it against the
 * commitment and answers Paired. Both sides then derive the same code and binding from both
 * certificates and both numbers. Incoming frames go through ReadyRead and HandleFrame, and
 * outcomes are queued by Post and later handed to the callbacks in order by Dispatch.
 */
#include "platform/tethering/TetheringConnection.h"

#include "platform/core/PlatformTexts.h"
#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringIdentity.h"
#include "platform/tethering/TetheringPairing.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>

namespace {

// Both sides send this value and reject a Hello or HelloReply that carries any other.
constexpr int PairingVersion = 1;

// AOk is false for invalid JSON and also for valid JSON that is not an object, such as an array.
QJsonObject ParseObject(const QByteArray &ABody, bool &AOk)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(ABody, &error);
    AOk = error.error == QJsonParseError::NoError && document.isObject();
    return AOk ? document.object() : QJsonObject();
}

// A hexadecimal member of exactly ASize bytes; empty when it is anything else.
QByteArray HexMember(const QJsonObject &AObject, const QString &AName, int ASize)
{
    const QJsonValue value = AObject.value(AName);
    if (!value.isString())
        return {};
    const QByteArray text = value.toString().toLatin1();
    if (text.size() != 2 * ASize)
        return {};
    // Every character must be a hex digit, and non-Latin-1 characters became '?' above and fail
    // here. With ASize 2, "0a1B" gives two bytes, while "0a1" (wrong length) or "0a1z" gives an
    // empty result.
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(text);
}

QByteArray Json(const QJsonObject &AObject)
{
    return QJsonDocument(AObject).toJson(QJsonDocument::Compact);
}

} // namespace

TTetheringConnection::TTetheringConnection(TRole ARole, const TTetheringIdentity *AIdentity, int AKeepAlive,
                                           int ASilence, TCallbacks ACallbacks, QObject *AParent)
    : QObject(AParent), FRole(ARole), FIdentity(AIdentity), FCallbacks(std::move(ACallbacks))
{
    FKeepAliveTimer.setInterval(AKeepAlive);
    // The timer is started in BecomePaired and stopped in Shutdown; the state check keeps a
    // timeout that was already queued from writing after that.
    connect(&FKeepAliveTimer, &QTimer::timeout, this, [this] {
        if (FState == Paired)
            Write(TTetheringFrame::Encode(TTetheringFrame::KeepAlive));
    });
    FSilenceTimer.setSingleShot(true);
    FSilenceTimer.setInterval(ASilence);
    // The pairing runs without anybody's help: it must be over within the
    // silence time even when bytes trickle in.
    FPairingTimer.setSingleShot(true);
    FPairingTimer.setInterval(ASilence);
    connect(&FPairingTimer, &QTimer::timeout, this, [this] {
        if (FState != Paired)
            Fail(TPlatformTexts::TetheringPairingNotFinished());
    });
    // This timer is restarted on every ReadyRead, so it fires only after ASilence ms with no bytes
    // at all; once paired, the other side's keep-alives keep it from firing.
    connect(&FSilenceTimer, &QTimer::timeout, this, [this] { Fail(TPlatformTexts::TetheringPeerStoppedAnswering()); });
    // Once paired, the other device has this long to make its request,
    // however busily it keeps the connection alive.
    FRequestTimer.setSingleShot(true);
    FRequestTimer.setInterval(ASilence);
    connect(&FRequestTimer, &QTimer::timeout, this, [this] {
        // Only the accepting side starts this timer (in BecomePaired); a request seen or an Admit
        // before it fires keeps the connection open.
        if (!FRequestSeen && !FAdmitted)
            Fail(TPlatformTexts::TetheringNoRequest());
    });
}

TTetheringConnection::~TTetheringConnection()
{
    if (FSocket) {
        // The socket's signals are disconnected first, so abort cannot call Fail on a
        // half-destroyed connection.
        FSocket->disconnect(this);
        FSocket->abort();
    }
}

void TTetheringConnection::SetupSocket()
{
    FSocket = new QSslSocket(this);
    FSocket->setSslConfiguration(FIdentity->TlsConfiguration());
    connect(FSocket, &QSslSocket::encrypted, this, &TTetheringConnection::Encrypted);
    connect(FSocket, &QSslSocket::readyRead, this, &TTetheringConnection::ReadyRead);
    // Certificates are self-signed (see TlsConfiguration).
    QSslSocket *socket = FSocket;
    // Chain checks are skipped here; Encrypted instead requires TLS 1.3, a P-256 key and, on the
    // connecting side, the fingerprint of the discovered manager. With the socket as its context,
    // this handler stays connected even after Shutdown detaches the socket from this object.
    connect(socket, &QSslSocket::sslErrors, socket, [socket](const QList<QSslError> &) { socket->ignoreSslErrors(); });
    connect(FSocket, &QSslSocket::disconnected, this, [this] { Fail(TPlatformTexts::TetheringConnectionClosed()); });
    connect(FSocket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        Fail(FSocket->errorString());
    });
    // Both timers run from the start of the TCP connect or accept, so a handshake that never
    // completes also ends in Fail.
    FSilenceTimer.start();
    FPairingTimer.start();
}

void TTetheringConnection::Open(const QString &AHost, quint16 APort, const QString &AExpectedManager,
                                const TLocalProfile &ALocal, const TTetheringProfileInfo &ATarget)
{
    FExpectedManager = AExpectedManager;
    FLocal = ALocal;
    FRemote = ATarget;
    SetupSocket();
    FSocket->connectToHostEncrypted(AHost, APort);
}

void TTetheringConnection::Accept(qintptr ADescriptor, TProfileResolver AResolver)
{
    FResolver = std::move(AResolver);
    // Marks the start of the hold time that HeldFor reports; connections opened with Open never
    // start it and report 0.
    FAccepted.start();
    SetupSocket();
    if (!FSocket->setSocketDescriptor(ADescriptor)) {
        // The failure is reported from the event loop, after Accept has returned to its caller.
        QMetaObject::invokeMethod(this, [this] { Fail(TPlatformTexts::TetheringConnectionNotTaken()); },
                                  Qt::QueuedConnection);
        return;
    }
    FPeerAddress = FSocket->peerAddress();
    FSocket->startServerEncryption();
}

void TTetheringConnection::Encrypted()
{
    const QSslCertificate peer = FSocket->peerCertificate();
    if (FSocket->sessionProtocol() != QSsl::TlsV1_3 || peer.isNull() || !TTetheringIdentity::HasP256Key(peer)) {
        Fail(TPlatformTexts::TetheringKeyNotSuitable());
        return;
    }
    FState = Pairing;
    // The accepting side waits for the Hello; only the connecting side knows which manager it
    // expected, and it sends first.
    if (FRole == Accepting)
        return;
    if (TTetheringIdentity::FingerprintOf(peer) != FExpectedManager) {
        Fail(TPlatformTexts::TetheringNotTheDeviceDiscovered());
        return;
    }
    // The Hello carries only the commitment to this number; the number itself goes out in Reveal,
    // after the other side's number has arrived in HelloReply.
    FOwnNumber = TTetheringPairing::NewNumber();
    Write(TTetheringFrame::Encode(
        TTetheringFrame::Hello,
        Json({{QStringLiteral("Commitment"), QString::fromLatin1(TTetheringPairing::Commitment(FOwnNumber).toHex())},
              {QStringLiteral("Group"), FLocal.Group},
              {QStringLiteral("Key"), FLocal.Key},
              {QStringLiteral("Target"), FRemote.ProfileIdentifier},
              {QStringLiteral("Text"), FLocal.Text},
              {QStringLiteral("Version"), PairingVersion}})));
}

void TTetheringConnection::ReadyRead()
{
    if (FState == Closed)
        return;
    // Any bytes, keep-alives included, restart the silence timer.
    FSilenceTimer.start();
    const QPointer<TTetheringConnection> self(this);
    quint8 type = 0;
    QByteArray body;
    // All complete frames already buffered are handled in one go, because readyRead is not raised
    // again for data that is already waiting.
    for (;;) {
        // Straight from the socket into the frame's own buffer.
        const TTetheringFrameReader::TResult result = FReader.ReadFrom(*FSocket, type, body);
        if (result == TTetheringFrameReader::NeedMore)
            return;
        if (result == TTetheringFrameReader::Error) {
            Fail(TPlatformTexts::TetheringFrameNotAllowed());
            return;
        }
        HandleFrame(type, std::move(body));
        body = QByteArray();
        // A frame may close the connection or detach its socket (in Shutdown), and reading stops
        // after either; the pointer guard also covers the object going away.
        if (!self || FState == Closed || !FSocket)
            return;
    }
}

void TTetheringConnection::HandleFrame(quint8 AType, QByteArray ABody)
{
    // Once paired, only resources, keep-alives and Bye are allowed; any other frame, including a
    // repeated pairing frame, breaks the connection off.
    if (FState == Paired) {
        switch (AType) {
        case TTetheringFrame::Resource: {
            TRemoteResourceType type;
            QString hint;
            QByteArray value;
            if (!TTetheringFrame::DecodeResource(std::move(ABody), type, hint, value)) {
                Fail(TPlatformTexts::TetheringMalformedText());
                return;
            }
            // Resources are queued rather than delivered here, so the owner gets them in arrival
            // order from Dispatch.
            Post({TEvent::Resource, static_cast<int>(type), hint, std::move(value)});
            return;
        }
        case TTetheringFrame::KeepAlive:
            return;
        case TTetheringFrame::Bye:
            // Shutdown rather than Fail: resources queued before the Bye are still handed over.
            Shutdown(TPlatformTexts::TetheringPeerClosedConnection());
            return;
        default:
            Fail(TPlatformTexts::TetheringFrameNotAllowed());
            return;
        }
    }
    if (FState != Pairing) {
        Fail(TPlatformTexts::TetheringFrameNotAllowed());
        return;
    }
    // Each pairing step is taken at most once and only in order. A Hello is taken until a
    // commitment is stored, a HelloReply until the peer's number is stored, a Reveal only after
    // this side has sent its number, and Paired only after the code is computed.
    if (FRole == Accepting && AType == TTetheringFrame::Hello && FPeerCommitment.isEmpty())
        HandleHello(ABody);
    else if (FRole == Connecting && AType == TTetheringFrame::HelloReply && FPeerNumber.isEmpty())
        HandleHelloReply(ABody);
    else if (FRole == Accepting && AType == TTetheringFrame::Reveal && !FOwnNumber.isEmpty())
        HandleReveal(ABody);
    else if (FRole == Connecting && AType == TTetheringFrame::Paired && !FCode.isEmpty())
        HandlePaired();
    else if (AType == TTetheringFrame::Bye) {
        // Turned away before pairing: the other device may say how long to
        // wait before connecting again.
        if (FRole == Connecting)
            FWaitAsked = TTetheringFrame::DecodeWait(ABody);
        Shutdown(TPlatformTexts::TetheringPeerClosedConnection());
    } else
        Fail(TPlatformTexts::TetheringPairingUnexpected());
}

void TTetheringConnection::HandleHello(const QByteArray &ABody)
{
    bool ok = false;
    const QJsonObject hello = ParseObject(ABody, ok);
    const QByteArray commitment = HexMember(hello, QStringLiteral("Commitment"), TTetheringPairing::NumberSize);
    const QString key = hello.value(QStringLiteral("Key")).toString();
    const QString target = hello.value(QStringLiteral("Target")).toString();
    const QString group = hello.value(QStringLiteral("Group")).toString();
    if (!ok || commitment.isEmpty() || key.isEmpty() || target.isEmpty()
        || hello.value(QStringLiteral("Version")).toInt() != PairingVersion) {
        Fail(TPlatformTexts::TetheringPairingUnexpected());
        return;
    }
    // The resolver is given the target and the group and fills FLocal with the local profile; a
    // false result turns the connection away.
    if (!FResolver || !FResolver(target, group, FLocal)) {
        Fail(TPlatformTexts::TetheringProfileNotHere());
        return;
    }
    const QSslCertificate peer = FSocket->peerCertificate();
    FPeerCommitment = commitment;
    FRemote.ManagerIdentifier = TTetheringIdentity::FingerprintOf(peer);
    // The remote profile identifier is derived from the peer's certificate and its key, the same
    // way TTetheringAppProfile::Identifier derives local ones, so a Hello cannot claim another
    // profile's identifier.
    FRemote.ProfileIdentifier = TTetheringPairing::ProfileIdentifier(peer.toDer(), key);
    FRemote.ProfileText = hello.value(QStringLiteral("Text")).toString();
    FRemote.ProfileGroup = group;
    FOwnNumber = TTetheringPairing::NewNumber();
    Write(TTetheringFrame::Encode(TTetheringFrame::HelloReply,
                                  Json({{QStringLiteral("Group"), FLocal.Group},
                                        {QStringLiteral("Key"), FLocal.Key},
                                        {QStringLiteral("Number"), QString::fromLatin1(FOwnNumber.toHex())},
                                        {QStringLiteral("Text"), FLocal.Text},
                                        {QStringLiteral("Version"), PairingVersion}})));
}

void TTetheringConnection::HandleHelloReply(const QByteArray &ABody)
{
    bool ok = false;
    const QJsonObject reply = ParseObject(ABody, ok);
    const QByteArray number = HexMember(reply, QStringLiteral("Number"), TTetheringPairing::NumberSize);
    if (!ok || number.isEmpty() || reply.value(QStringLiteral("Version")).toInt() != PairingVersion) {
        Fail(TPlatformTexts::TetheringPairingUnexpected());
        return;
    }
    FPeerNumber = number;
    FRemote.ProfileText = reply.value(QStringLiteral("Text")).toString();
    // Certificates and numbers are passed with the connecting side first; HandleReveal passes them
    // in the same order from the other end, so both sides compute the same code and binding.
    FCode = TTetheringPairing::Code(FIdentity->CertificateDer(), FSocket->peerCertificate().toDer(), FOwnNumber,
                                    FPeerNumber);
    FBinding = TTetheringPairing::Binding(FIdentity->CertificateDer(), FSocket->peerCertificate().toDer(), FOwnNumber,
                                          FPeerNumber);
    Write(TTetheringFrame::Encode(TTetheringFrame::Reveal,
                                  Json({{QStringLiteral("Number"), QString::fromLatin1(FOwnNumber.toHex())}})));
}

void TTetheringConnection::HandleReveal(const QByteArray &ABody)
{
    bool ok = false;
    const QJsonObject reveal = ParseObject(ABody, ok);
    const QByteArray number = HexMember(reveal, QStringLiteral("Number"), TTetheringPairing::NumberSize);
    // A number that does not match the commitment from the Hello ends the connection, so the
    // connecting side cannot change its number after seeing this side's.
    if (!ok || !TTetheringPairing::MatchesCommitment(number, FPeerCommitment)) {
        Fail(TPlatformTexts::TetheringCommitmentMismatch());
        return;
    }
    FPeerNumber = number;
    FCode = TTetheringPairing::Code(FSocket->peerCertificate().toDer(), FIdentity->CertificateDer(), FPeerNumber,
                                    FOwnNumber);
    FBinding = TTetheringPairing::Binding(FSocket->peerCertificate().toDer(), FIdentity->CertificateDer(),
                                          FPeerNumber, FOwnNumber);
    // Paired is written before the local state changes; the connecting side becomes paired when it
    // reads this frame.
    Write(TTetheringFrame::Encode(TTetheringFrame::Paired));
    BecomePaired();
}

void TTetheringConnection::HandlePaired()
{
    BecomePaired();
}

void TTetheringConnection::BecomePaired()
{
    FState = Paired;
    FWasPaired = true;
    // Pairing is over, so its deadline stops; the silence timer keeps running.
    FPairingTimer.stop();
    // Frames stay short until the user agrees (Admit).
    FKeepAliveTimer.start();
    // Only an accepted connection must make its request in time; a request or an Admit that came
    // first spares it the timer.
    if (FRole == Accepting && !FRequestSeen && !FAdmitted)
        FRequestTimer.start();
    Post({TEvent::Paired, 0, {}, {}});
}

qint64 TTetheringConnection::HeldFor() const
{
    if (!FAccepted.isValid())
        return 0;
    // The value is frozen at Shutdown. For example, a connection accepted and closed 4000 ms later
    // keeps reporting 4000, while an open one reports its age.
    return FHeldFor >= 0 ? FHeldFor : FAccepted.elapsed();
}

void TTetheringConnection::SetRequestSeen()
{
    FRequestSeen = true;
    FRequestTimer.stop();
}

bool TTetheringConnection::Admit()
{
    if (FState != Paired)
        return false;
    FAdmitted = true;
    FRequestTimer.stop();
    // Later frames may be as long as MaxAdmittedLength.
    FReader.SetMaxLength(TTetheringFrame::MaxAdmittedLength);
    return true;
}

bool TTetheringConnection::SendResource(int AType, const QString &AHint, const QByteArray &AValue)
{
    if (FState != Paired)
        return false;
    const QByteArray body = TTetheringFrame::EncodeResource(static_cast<TRemoteResourceType>(AType), AHint, AValue);
    // What the other side takes: short frames until both users agreed.
    const qint64 limit = FAdmitted ? TTetheringFrame::MaxAdmittedLength : TTetheringFrame::MaxUnpairedLength;
    // The body plus one byte must fit the limit the other side reads with. Before Admit that limit
    // is MaxUnpairedLength, so a long value returns false rather than being cut.
    if (body.size() + 1 > limit)
        return false;
    Write(TTetheringFrame::Encode(TTetheringFrame::Resource, body));
    return true;
}

void TTetheringConnection::Write(const QByteArray &AFrame)
{
    // Frames written while the socket is not connected are dropped without notice.
    if (FSocket && FSocket->state() == QAbstractSocket::ConnectedState)
        FSocket->write(AFrame);
}

void TTetheringConnection::Close(const QString &AReason)
{
    if (FState == Closed)
        return;
    // The owner ends it: what came in and was not handed over yet is dropped.
    DropReceived();
    Shutdown(AReason);
}

void TTetheringConnection::DropReceived()
{
    // Only queued resources are removed; a queued Paired or Closed event is kept.
    std::erase_if(FEvents, [](const TEvent &AEvent) { return AEvent.Kind == TEvent::Resource; });
}

void TTetheringConnection::Shutdown(const QString &AReason)
{
    if (FState == Closed)
        return;
    // Measured before anything changes: a Bye is sent only over a live encrypted socket, so Fail,
    // which aborts first, never sends one.
    const bool polite = FSocket && FSocket->isEncrypted() && FSocket->state() == QAbstractSocket::ConnectedState;
    FState = Closed;
    if (FAccepted.isValid())
        FHeldFor = FAccepted.elapsed();
    FKeepAliveTimer.stop();
    FSilenceTimer.stop();
    FPairingTimer.stop();
    FRequestTimer.stop();
    if (FSocket) {
        FSocket->disconnect(this);
        if (polite) {
            // The socket outlives the connection until its Bye has gone out.
            QSslSocket *socket = FSocket;
            // The socket leaves this object's ownership, so deleting the connection no longer
            // deletes it. It deletes itself once disconnected or after 5000 ms, whichever comes
            // first.
            FSocket = nullptr;
            socket->setParent(nullptr);
            connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
            QTimer::singleShot(5000, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            socket->write(TTetheringFrame::Encode(TTetheringFrame::Bye));
            socket->disconnectFromHost();
        } else {
            FSocket->abort();
        }
    }
    // Closed is posted last, after the state and timers have changed, so the owner hears of the
    // end from Dispatch after any resource queued before it.
    Post({TEvent::Closed, 0, AReason, {}});
}

void TTetheringConnection::Fail(const QString &AReason)
{
    if (FState == Closed)
        return;
    // Broken off: only an orderly end (Bye) hands over what came before it.
    DropReceived();
    // Aborting first also makes the Shutdown that follows impolite, so no Bye is written.
    if (FSocket) {
        FSocket->disconnect(this);
        FSocket->abort();
    }
    Shutdown(AReason);
}

void TTetheringConnection::Post(TEvent AEvent)
{
    FEvents.push_back(std::move(AEvent));
    // One queued Dispatch serves all events posted before it runs.
    if (FDispatchScheduled)
        return;
    FDispatchScheduled = true;
    QMetaObject::invokeMethod(this, [this] {
        FDispatchScheduled = false;
        Dispatch();
    }, Qt::QueuedConnection);
}

void TTetheringConnection::Dispatch()
{
    // Handlers may let events run, which can dispatch the next events of
    // this queue before they return (so they start in order), close the
    // connection or have it freed.
    const QPointer<TTetheringConnection> self(this);
    while (self && !FEvents.empty()) {
        TEvent event = std::move(FEvents.front());
        FEvents.pop_front();
        // Copies: a handler may close the connection, which drops the callbacks.
        switch (event.Kind) {
        case TEvent::Paired:
            // A connection that closed before this event ran reports no pairing, only its Closed
            // event.
            if (FState == Paired) {
                FPairedReported = true;
                if (const auto callback = FCallbacks.Paired)
                    callback(this);
            }
            break;
        case TEvent::Resource:
            // Also when the other side ended the connection (Bye) after it:
            // what it sent before its end is handed over, in order.
            if (const auto callback = FCallbacks.Resource)
                callback(this, event.Type, event.Text, event.Value);
            break;
        case TEvent::Closed:
            // Nothing queued after Closed is handed over, and Dispatch stops at once.
            FEvents.clear();
            if (const auto callback = FCallbacks.Closed)
                callback(this, event.Text);
            return;
        }
    }
}
