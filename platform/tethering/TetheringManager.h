#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"
#include "platform/tethering/TetheringProfileInfo.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

#include <functional>
#include <memory>

class TTetheringAppProfile;
class TTetheringConnection;
class TTetheringIdentity;
class TTetheringIncomingPauses;
class TTetheringPauseNotice;
class QSslSocket;

using TTetheringPortTest = std::function<bool(quint16 APort, bool AUDP)>;
using TEndProfilesDiscoveryEvent = TDelegate<void(TObject *ASender, const TTetheringProfileInfoList &AProfiles)>;
using TRemoteManagerShutdownEvent = TDelegate<void(TObject *ASender, const QString &AManagerIdentifier)>;
using TUnPairManagerEvent = TDelegate<void(TObject *ASender, const TTetheringManagerInfo &AManager)>;

// The tethering manager: one network endpoint of this program. Enabled, it
// makes its key and certificate, listens for TLS connections on the first
// port of its range that is free for TCP and UDP, and answers discovery on
// that UDP port. Discovery, once started, runs in rounds until cancelled or
// disabled: each round sends a query to every discovery address on every port
// of the range and, when the round ends, reports the profiles known.
// Connections are made by the app profiles (TTetheringAppProfile); all
// events arrive on the thread that made the manager. One device at a time
// may connect to this one and wait for its user's answer: until that
// connection is admitted (TTetheringAppProfile::Admit) or closed, every
// other incoming connection is refused at once. An address whose connection
// ended without its profile's request, or was refused
// (TTetheringAppProfile::Refuse), is refused for a pause at least as long as
// that connection held the place, doubling with each further one, so that a
// device that keeps connecting without asking holds the place for a
// shrinking share of the time and another device gets in once its hold ends;
// an admitted connection clears its address's pauses. A paused address that
// connects is told how long it still waits (TTetheringPauseNotice). When the
// place frees while addresses that were turned away because it was taken
// wait for it, it is kept a while for the one among them that has waited
// longest and has not held it recently, so that a device that connects
// without asking gains nothing by coming back from another address.
class TTetheringManager : public QObject, public TObject
{
    Q_OBJECT

public:
    explicit TTetheringManager(QObject *AParent = nullptr);
    ~TTetheringManager() override;

    QString Text() const { return FText; }
    void SetText(const QString &AText) { FText = AText; }
    // The fingerprint of this run's certificate; empty until enabled.
    QString Identifier() const;

    bool Enabled() const { return FEnabled; }
    // Enabling starts the listeners (ETetheringError "Error Opening Network
    // Server" when no port of the range is free); disabling closes every
    // connection, tells the others this manager stops and ends discovery.
    void SetEnabled(bool AValue);
    // The port listened on; 0 while disabled.
    quint16 Port() const { return FPort; }

    // Port range, 2020 to 2039 unless set; set before enabling.
    quint16 FirstPort() const { return FFirstPort; }
    int PortCount() const { return FPortCount; }
    void SetPortRange(quint16 AFirstPort, int ACount);
    // Test whether a port is taken (true = in use) before listening on it;
    // without one only the listening itself decides.
    void SetPortTest(TTetheringPortTest ATest) { FPortTest = std::move(ATest); }
    // Where discovery queries go: unless set, every broadcast address of this
    // computer's IPv4 interfaces and 127.0.0.1.
    void SetDiscoveryAddresses(const QList<QHostAddress> &AAddresses);
    QList<QHostAddress> DiscoveryAddresses() const;
    // Length of one discovery round, 3000 ms unless set; a device missing
    // from three rounds in a row is dropped from the lists.
    void SetDiscoveryRoundInterval(int AMilliseconds) { FRoundInterval = AMilliseconds; }
    // Keep-alive frames, 10 s unless set; a connection silent for 60 s
    // (unless set) is dropped.
    void SetKeepAliveInterval(int AMilliseconds) { FKeepAliveInterval = AMilliseconds; }
    void SetSilenceTimeout(int AMilliseconds) { FSilenceTimeout = AMilliseconds; }
    int KeepAliveInterval() const { return FKeepAliveInterval; }
    int SilenceTimeout() const { return FSilenceTimeout; }
    // The pause before an address may connect again after its connection
    // ended without its profile's request hint or was refused: as long as
    // that connection was held (from its acceptance to its end), and at
    // least 1000 ms unless set. Each further one from that address doubles
    // it, up to the limit (five minutes unless set, and never shorter than
    // the hold); an address quiet for longer than the limit after its pause
    // starts again from the first.
    void SetIncomingPairingPause(int AMilliseconds) { FIncomingPause = AMilliseconds; }
    void SetIncomingPauseLimit(int AMilliseconds) { FIncomingPauseLimit = AMilliseconds; }
    // How long the address is still refused (0 when it is not).
    qint64 IncomingPauseLeft(const QHostAddress &AAddress) const;
    // Where the pauses are kept: this manager's own unless set. Managers
    // that share them refuse the addresses the others paused.
    void SetIncomingPauses(std::shared_ptr<TTetheringIncomingPauses> APauses);
    const std::shared_ptr<TTetheringIncomingPauses> &IncomingPauses() const { return FPauses; }
    // How long a device that connected to this one has, once paired, to make
    // its profile's request: 60 s unless set. Keep-alives do not move it.
    // An address turned away because the place was taken counts as waiting
    // for as long after; when the place frees, it is kept for the address
    // that has waited longest (and has no pause remembered) for a third of
    // that time (20 s unless set), then passes to the next that waits.
    void SetRequestTimeout(int AMilliseconds) { FRequestTimeout = AMilliseconds; }
    int RequestTimeout() const { return FRequestTimeout; }
    // The address the place is kept for now; null when it is not kept.
    QHostAddress PlaceKeptFor() const;
    // Until when it is kept for that address, as set when the keeping
    // started (its timer, of the coarse kind, may end it a little sooner);
    // expired when it is not kept.
    QDeadlineTimer PlaceKeptUntil() const { return FPlaceKeptUntil; }

    // Starts discovery rounds and the connections the profiles ask for
    // (enables the manager first when needed).
    void AutoConnect();
    void DiscoverManagers();
    void CancelDiscoverManagers();
    void CancelDiscoverProfiles(const TTetheringManagerInfo &AManager);
    bool Discovering() const;

    // Every profile of another manager known from discovery or connected to
    // this one, in the order they became known.
    TTetheringProfileInfoList RemoteProfiles() const;
    TTetheringManagerInfoList RemoteManagers() const;
    // Closes every connection with that manager.
    void UnPairManager(const TTetheringManagerInfo &AManager);

    TEndProfilesDiscoveryEvent OnEndProfilesDiscovery;
    TRemoteManagerShutdownEvent OnRemoteManagerShutdown;
    TUnPairManagerEvent OnUnPairManager;

    // For the profiles.
    const TTetheringIdentity *Identity() const { return FIdentity.get(); }
    void RegisterProfile(TTetheringAppProfile *AProfile);
    void UnregisterProfile(TTetheringAppProfile *AProfile);
    // Starts a connection of the profile to a remote profile; false when the
    // manager is disabled or the remote manager's address is unknown.
    bool OpenConnection(TTetheringAppProfile *AProfile, const TTetheringProfileInfo &ARemote);
    void CloseConnection(TTetheringConnection *AConnection);
    // The user agreed to an exchange over an incoming connection: its
    // address is no longer paused.
    void ConnectionAdmitted(TTetheringConnection *AConnection);

private:
    struct TRemoteEntry;
    class TServer;

    bool StartListening(quint16 APort);
    void StopListening();
    void RunRound();
    void EndRound();
    void SendAnnouncement(int AKind, const QHostAddress &AAddress, quint16 APort);
    void ReadDatagrams();
    void HandleAnnouncement(const QByteArray &ADatagram, const QHostAddress &AFrom, quint16 AFromPort);
    void IncomingConnection(qintptr ADescriptor);
    TTetheringConnection *NewConnection(int ARole);
    bool AcceptsIncoming(const QHostAddress &AFrom) const;
    bool PlaceTaken() const;
    void PauseIncoming(const QHostAddress &AFrom, qint64 AHeld, const QString &AEnded);
    // Turns the socket away, telling a paused address how long it waits.
    void RefuseIncoming(qintptr ADescriptor, const QHostAddress &AFrom);
    void TurnedAway(const QHostAddress &AFrom);
    // The place is free again: keeps it for the address that has waited
    // longest, if one waits.
    void PlaceFreed();
    void StopKeepingPlace();
    void ConnectionPaired(TTetheringConnection *AConnection);
    void ConnectionClosed(TTetheringConnection *AConnection, const QString &AReason);
    void ConnectionResource(TTetheringConnection *AConnection, int AType, const QString &AHint,
                            const QByteArray &AValue);
    TTetheringAppProfile *ProfileByIdentifier(const QString &AIdentifier) const;
    void ForgetManager(const QString &AManagerIdentifier, bool AReport);
    void ReportProfiles();

    QString FText;
    bool FEnabled = false;
    quint16 FPort = 0;
    quint16 FFirstPort = 2020;
    int FPortCount = 20;
    TTetheringPortTest FPortTest;
    QList<QHostAddress> FDiscoveryAddresses;
    bool FDiscoveryAddressesSet = false;
    int FRoundInterval = 3000;
    int FKeepAliveInterval = 10000;
    int FSilenceTimeout = 60000;
    int FIncomingPause = 1000;
    int FIncomingPauseLimit = 300000;
    int FRequestTimeout = 60000;
    std::shared_ptr<TTetheringIncomingPauses> FPauses;
    // The addresses turned away because the place was taken, by address
    // text: since when they wait and when they last tried.
    struct TWaiting
    {
        qint64 Since = 0;
        qint64 Last = 0;
    };
    QHash<QString, TWaiting> FWaiting;
    QString FPlaceKeptFor;
    QDeadlineTimer FPlaceKeptUntil;
    std::unique_ptr<class QTimer> FPlaceKeptTimer;
    QList<TTetheringPauseNotice *> FNotices;
    quint64 FRound = 0;

    std::unique_ptr<TTetheringIdentity> FIdentity;
    std::unique_ptr<TServer> FServer;
    std::unique_ptr<class QUdpSocket> FUdp;
    std::unique_ptr<class QTimer> FRoundTimer;
    QList<TTetheringAppProfile *> FProfiles;
    QList<TRemoteEntry> FRemotes;
    QList<TTetheringConnection *> FConnections;
};
