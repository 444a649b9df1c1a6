#pragma once

#include "platform/tethering/TetheringFrameReader.h"
#include "platform/tethering/TetheringProfileInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>

#include <deque>
#include <functional>
#include <memory>

class QSslSocket;
class TTetheringIdentity;

// One TLS connection between two profiles, from the handshake through the
// pairing to the end. The connecting side sends Hello with its commitment,
// the accepting side answers with its number, the connecting side reveals
// its number, the accepting side checks it and sends Paired. No frame may
// exceed 64 KB until the owner admits the connection (its user agreed to an
// exchange with the other device); afterwards a frame may be as long as a
// change set (TTetheringFrame::MaxAdmittedLength). The handshake and pairing
// must be over within the silence timeout; after pairing keep-alive frames go
// out every interval, and a connection silent for the silence timeout is
// closed. On the accepting side the other device must then send its request
// within the request timeout, which keep-alives do not move.
// The owner (the manager) is told through the callbacks, always from a
// queued call of their own and never from inside a socket's signal, so that
// handlers may let events run; it frees the connection with deleteLater only.
class TTetheringConnection : public QObject
{
    Q_OBJECT

public:
    enum TRole { Connecting, Accepting };
    enum TState { Handshaking, Pairing, Paired, Closed };

    // What the accepting side needs to know of its own profile.
    struct TLocalProfile
    {
        QString Identifier;
        QString Key;
        QString Text;
        QString Group;
    };
    // Finds the local profile a Hello asks for (false: refuse).
    using TProfileResolver = std::function<bool(const QString &ATarget, const QString &AGroup, TLocalProfile &AProfile)>;

    struct TCallbacks
    {
        std::function<void(TTetheringConnection *)> Paired;
        std::function<void(TTetheringConnection *, int AType, const QString &AHint, const QByteArray &AValue)> Resource;
        std::function<void(TTetheringConnection *, const QString &AReason)> Closed;
    };

    TTetheringConnection(TRole ARole, const TTetheringIdentity *AIdentity, int AKeepAlive, int ASilence,
                         TCallbacks ACallbacks, QObject *AParent = nullptr);
    ~TTetheringConnection() override;

    // Connecting side: the remote manager's address and fingerprint, our
    // profile and the profile we ask for.
    void Open(const QString &AHost, quint16 APort, const QString &AExpectedManager, const TLocalProfile &ALocal,
              const TTetheringProfileInfo &ATarget);
    // Accepting side: a socket just accepted.
    void Accept(qintptr ADescriptor, TProfileResolver AResolver);

    TRole Role() const { return FRole; }
    TState State() const { return FState; }
    const QString &Code() const { return FCode; }
    // What both ends of this connection alone hold (TTetheringPairing::
    // Binding); empty until paired.
    const QByteArray &Binding() const { return FBinding; }
    // The other end (on the accepting side made from its certificate and Hello).
    const TTetheringProfileInfo &Remote() const { return FRemote; }
    const TLocalProfile &Local() const { return FLocal; }

    // Whether the request hint came in (the accepting side's deadline ends).
    bool RequestSeen() const { return FRequestSeen; }
    // Whether the user agreed to an exchange over this connection.
    bool Admitted() const { return FAdmitted; }
    // The owner refused the other device (its request did not hold); set
    // before it closes the connection.
    bool Refused() const { return FRefused; }
    void SetRefused() { FRefused = true; }
    // The address of the other end of an accepted connection; null on the
    // connecting side.
    const QHostAddress &PeerAddress() const { return FPeerAddress; }
    // How long an accepted connection was held, from its acceptance to its
    // end (to now while it lasts); 0 on the connecting side.
    qint64 HeldFor() const;
    bool WasPaired() const { return FWasPaired; }
    // On the connecting side: how long the other device, turning this one
    // away before pairing, asked it to wait before connecting again (0 when
    // it did not).
    qint64 WaitAsked() const { return FWaitAsked; }
    // Whether the Paired callback was made (a connection closed before is
    // reported as failed instead).
    bool PairedReported() const { return FPairedReported; }
    // Stops every callback (the owner is going away).
    void Detach() { FCallbacks = {}; }
    void SetRequestSeen();
    // The time the accepting side allows the other device, once paired, to
    // send its request (set before the pairing ends).
    void SetRequestTimeout(int AMilliseconds) { FRequestTimer.setInterval(AMilliseconds); }
    // The user agreed to an exchange over this connection: frames may be as
    // long as a change set from now on. False unless paired.
    bool Admit();

    // Queues a Resource frame; false unless paired.
    bool SendResource(int AType, const QString &AHint, const QByteArray &AValue);
    // Sends Bye and closes; the Closed callback follows. Texts received and
    // not yet handed over are dropped, as when the connection breaks off;
    // when the other side ends it with Bye, what it sent before is still
    // handed over.
    void Close(const QString &AReason = {});

private:
    void Encrypted();
    void ReadyRead();
    void HandleFrame(quint8 AType, QByteArray ABody);
    void HandleHello(const QByteArray &ABody);
    void HandleHelloReply(const QByteArray &ABody);
    void HandleReveal(const QByteArray &ABody);
    void HandlePaired();
    void Write(const QByteArray &AFrame);
    void Fail(const QString &AReason);
    void Shutdown(const QString &AReason);
    void DropReceived();
    void BecomePaired();
    void SetupSocket();

    struct TEvent
    {
        enum TKind { Paired, Resource, Closed };
        TKind Kind;
        int Type;
        QString Text;
        QByteArray Value;
    };
    void Post(TEvent AEvent);
    void Dispatch();

    TRole FRole;
    const TTetheringIdentity *FIdentity;
    TCallbacks FCallbacks;
    TState FState = Handshaking;
    QSslSocket *FSocket = nullptr;
    TTetheringFrameReader FReader;
    QTimer FKeepAliveTimer;
    QTimer FSilenceTimer;
    QTimer FPairingTimer;
    QTimer FRequestTimer;
    TProfileResolver FResolver;
    QString FExpectedManager;
    TLocalProfile FLocal;
    TTetheringProfileInfo FRemote;
    QByteArray FOwnNumber;
    QByteArray FPeerCommitment;
    QByteArray FPeerNumber;
    QString FCode;
    QByteArray FBinding;
    bool FRequestSeen = false;
    bool FAdmitted = false;
    bool FRefused = false;
    QHostAddress FPeerAddress;
    QElapsedTimer FAccepted;
    qint64 FHeldFor = -1;
    bool FWasPaired = false;
    qint64 FWaitAsked = 0;
    bool FPairedReported = false;
    std::deque<TEvent> FEvents;
    bool FDispatchScheduled = false;
};
