#pragma once

#include "platform/tethering/TetheringAppProfile.h"
#include "platform/tethering/TetheringFrameReader.h"
#include "platform/tethering/TetheringIdentity.h"
#include "platform/tethering/TetheringManager.h"

#include <QtCore/QList>
#include <QtNetwork/QSslSocket>

#include <functional>
#include <memory>

// Runs the event loop until the condition holds or 30 s have passed.
bool WaitFor(const std::function<bool()> &ACondition, int ATimeoutMs = 30000);
// Runs the event loop for a while.
void Pump(int AMilliseconds);
// The first port of ACount consecutive ports free for TCP and UDP on every
// address, taken from a random place above 30000.
quint16 FreePortBlock(int ACount);

inline const QString TestGroup = QStringLiteral("{E97F68D0-ED5B-4AA6-BFA2-C3C161ABE65B}");

// A manager with one app profile for the tests: discovery on loopback only,
// short rounds, and what its profile saw.
class TTestDevice : public TObject
{
public:
    TTestDevice(quint16 AFirstPort, int APortCount, const QString &AText, const QString &AGroup = TestGroup);
    ~TTestDevice() override;

    TTetheringManager Manager;
    TTetheringAppProfile Profile;

    struct TReceived
    {
        QString Hint;
        QString Text;
        QString Sender;
    };
    QList<TReceived> Received;
    QList<TTetheringProfileInfo> Connected;
    QStringList Codes;
    QStringList Failures;
    int Disconnects = 0;
    int Rounds = 0;
    QStringList Shutdowns;

    // Starts discovery and waits until the other device's profile is listed.
    TTetheringProfileInfo Find(const QString &AProfileText);

private:
    void DoResource(TObject *ASender, TRemoteResource *AResource);
    void DoConnected(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &ACode, bool AIncoming);
    void DoConnectFailed(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &AError);
    void DoDisconnected(TObject *ASender, const TTetheringProfileInfo &AProfile);
    void DoEndDiscovery(TObject *ASender, const TTetheringProfileInfoList &AProfiles);
    void DoShutdown(TObject *ASender, const QString &AManager);
};

// A client that speaks the frames by hand, for devices that do not play by
// the rules.
class TRawClient
{
public:
    explicit TRawClient(const char *ACurve = "P-256", QSsl::SslProtocol AProtocol = QSsl::TlsV1_3OrLater);
    // Connects and waits for the TLS handshake; false when it did not finish.
    bool Open(quint16 APort);
    void SendFrame(quint8 AType, const QByteArray &ABody);
    void SendRaw(const QByteArray &ABytes);
    // Waits for the next frame; false when none came or the connection closed.
    bool ReadFrame(quint8 &AType, QByteArray &ABody, int ATimeoutMs = 30000);
    bool WaitClosed(int ATimeoutMs = 30000);
    bool IsOpen() const;
    // Hello, the reply and the reveal of ANumber (its own number unless given);
    // true when Paired came back.
    bool Pair(const QString &ATarget, const QByteArray &ARevealed = {});
    // The profile identifier the device knows this client by.
    QString ProfileIdentifier() const;
    // The channel binding of the paired connection, as the device computes
    // it (for proofs made over this connection).
    QByteArray Binding() const;
    // Sends a Resource frame.
    void SendResource(const QString &AHint, const QByteArray &AValue);
    QByteArray Number;
    // The address the client connects from (another loopback address stands
    // for another device); any unless set.
    QHostAddress LocalAddress;
    // The device's number from its reply.
    QByteArray PeerNumber;
    TTetheringIdentity Identity;
    std::unique_ptr<QSslSocket> Socket;

private:
    TTetheringFrameReader FReader;
    QSsl::SslProtocol FProtocol;
};
