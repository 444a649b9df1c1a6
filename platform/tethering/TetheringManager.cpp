/*
 * Runs one tethering endpoint over Qt sockets. Enabling makes a fresh identity and binds a TCP
 * server and a UDP socket to the same port, the first in the range where both succeed.
 * Timer-driven discovery rounds send Query announcements, and each Query or Answer received
 * refreshes an entry in FRemotes, which EndRound drops once it is stale. Incoming descriptors
 * arrive raw from TServer and go through single-place admission, which uses the pauses in FPauses,
 * the waiting list FWaiting and the place PlaceFreed keeps. Each connection reports back through
 * callbacks bound in NewConnection and finds its owning profile through its "profile" property.
 */
#include "platform/tethering/TetheringManager.h"

#include "platform/core/PlatformTexts.h"
#include "platform/tethering/TetheringAnnouncement.h"
#include "platform/tethering/TetheringAppProfile.h"
#include "platform/tethering/TetheringConnection.h"
#include "platform/tethering/TetheringError.h"
#include "platform/tethering/TetheringIdentity.h"
#include "platform/tethering/TetheringIncomingPauses.h"
#include "platform/tethering/TetheringPauseNotice.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtNetwork/QUdpSocket>

#include <sys/socket.h>

namespace {

// Rounds a manager may be missing from before it is dropped.
constexpr quint64 MissedRoundsAllowed = 3;

// Addresses that wait for the place, kept at most.
constexpr qsizetype MaxWaitingAddresses = 4096;

// Paused devices told how long they wait at the same time, at most, and
// how often one address is told at most (it is turned away plainly in
// between): a person trying again is told each time, a device that keeps
// connecting costs a handshake a second.
constexpr qsizetype MaxPauseNotices = 8;
// In milliseconds, as handed to FPauses->MayTell in RefuseIncoming along with the address key.
constexpr qint64 PauseNoticeInterval = 1000;

// The address of the other end of an accepted socket.
QHostAddress PeerAddressOf(qintptr ADescriptor)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // When getpeername fails the result is the null address, which TurnedAway ignores.
    if (::getpeername(static_cast<int>(ADescriptor), reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr *>(&address));
}

} // namespace

// One entry per remote manager identifier, overwritten by each Query or Answer from it. Address
// and Port are where OpenConnection connects, and LastSeenRound is the FRound at its latest
// announcement.
struct TTetheringManager::TRemoteEntry
{
    TTetheringManagerInfo Manager;
    QHostAddress Address;
    quint16 Port = 0;
    TTetheringProfileInfoList Profiles;
    quint64 LastSeenRound = 0;
};

// Receives the accepted descriptor before any QTcpSocket wraps it, so a refusal can hand it to a
// pause notice or abort it.
class TTetheringManager::TServer : public QTcpServer
{
public:
    // Must be set before listen, as StartListening does.
    std::function<void(qintptr)> OnIncoming;

protected:
    void incomingConnection(qintptr ADescriptor) override { OnIncoming(ADescriptor); }
};

TTetheringManager::TTetheringManager(QObject *AParent)
    : QObject(AParent), FPauses(std::make_shared<TTetheringIncomingPauses>())
{
}

TTetheringManager::~TTetheringManager()
{
    // Pause notices are deleted while the manager their end callback refers to is still whole.
    qDeleteAll(FNotices);
    FNotices.clear();
    // Each connection is detached before SetEnabled(false) below closes it, the same step
    // ConnectionClosed takes before deleting one.
    for (TTetheringConnection *connection : std::as_const(FConnections))
        connection->Detach();
    // Iterates a copy so the loop stays valid if SetManager changes FProfiles.
    for (TTetheringAppProfile *profile : QList<TTetheringAppProfile *>(FProfiles))
        profile->SetManager(nullptr);
    // Cleared before disabling, so the forgetting and closing that disabling may set off raise no
    // events to the owner during destruction.
    OnEndProfilesDiscovery = {};
    OnRemoteManagerShutdown = {};
    OnUnPairManager = {};
    if (FEnabled)
        SetEnabled(false);
}

QString TTetheringManager::Identifier() const
{
    return FIdentity ? FIdentity->Fingerprint() : QString();
}

void TTetheringManager::SetPortRange(quint16 AFirstPort, int ACount)
{
    FFirstPort = AFirstPort;
    // Clamps the range so it holds at least one port and its last port is at most 65535. First
    // 65530 with count 20 gives 6 ports (65530 to 65535), and a count of 0 or less gives 1.
    FPortCount = qBound(1, ACount, 65536 - int(AFirstPort));
}

void TTetheringManager::SetDiscoveryAddresses(const QList<QHostAddress> &AAddresses)
{
    // Once set, even an empty list replaces the interface scan, and an empty list means no queries
    // are sent.
    FDiscoveryAddresses = AAddresses;
    FDiscoveryAddressesSet = true;
}

QList<QHostAddress> TTetheringManager::DiscoveryAddresses() const
{
    if (FDiscoveryAddressesSet)
        return FDiscoveryAddresses;
    QList<QHostAddress> addresses;
    // Only IPv4 broadcast addresses of interfaces that are up and can broadcast are used, each
    // once even when interfaces share it.
    for (const QNetworkInterface &networkInterface : QNetworkInterface::allInterfaces()) {
        const auto flags = networkInterface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry &entry : networkInterface.addressEntries()) {
            const QHostAddress broadcast = entry.broadcast();
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !broadcast.isNull()
                && !addresses.contains(broadcast))
                addresses.append(broadcast);
        }
    }
    // Loopback reaches managers on this computer, and RunRound skips its own port there.
    addresses.append(QHostAddress(QHostAddress::LocalHost));
    return addresses;
}

void TTetheringManager::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    if (AValue) {
        // A new identity is made on each enabling, so Identifier() changes after every re-enable.
        FIdentity = std::make_unique<TTetheringIdentity>();
        for (int offset = 0; offset < FPortCount; ++offset) {
            const quint16 port = static_cast<quint16>(FFirstPort + offset);
            // A port the test reports busy for TCP (false) or UDP (true) is skipped without trying
            // to listen. With the default range, 2020 busy for UDP moves on to 2021.
            if (FPortTest && (FPortTest(port, false) || FPortTest(port, true)))
                continue;
            if (StartListening(port)) {
                FPort = port;
                FEnabled = true;
                return;
            }
        }
        // When no port worked, the identity is dropped and FEnabled stays false before the error
        // is thrown.
        FIdentity.reset();
        throw ETetheringError(TPlatformTexts::TetheringServerNotOpened());
    }

    // Tell the others this manager stops, then end everything.
    if (FUdp) {
        // Sent before StopListening and FIdentity.reset, because SendAnnouncement returns early
        // without FUdp or FIdentity. The Bye goes to every port, since other managers may listen
        // on any of them.
        for (const QHostAddress &address : DiscoveryAddresses()) {
            for (int offset = 0; offset < FPortCount; ++offset)
                SendAnnouncement(TTetheringAnnouncement::Bye, address, static_cast<quint16>(FFirstPort + offset));
        }
    }
    // Cleared before connections close, so PlaceFreed, reached through ConnectionClosed, returns
    // at once instead of keeping the place again.
    FEnabled = false;
    CancelDiscoverManagers();
    // Iterates a copy, because ConnectionClosed removes from FConnections if the close callback
    // runs during Close.
    for (TTetheringConnection *connection : QList<TTetheringConnection *>(FConnections))
        connection->Close();
    StopListening();
    qDeleteAll(FNotices);
    FNotices.clear();
    StopKeepingPlace();
    FWaiting.clear();
    FRemotes.clear();
    FPort = 0;
    FIdentity.reset();
}

bool TTetheringManager::StartListening(quint16 APort)
{
    auto server = std::make_unique<TServer>();
    server->OnIncoming = [this](qintptr descriptor) { IncomingConnection(descriptor); };
    // If the UDP bind below fails, returning destroys this server and its listener, so a failed
    // port leaves nothing open.
    if (!server->listen(QHostAddress::AnyIPv4, APort))
        return false;
    auto udp = std::make_unique<QUdpSocket>();
    // DontShareAddress stops a second manager on this computer from sharing the UDP port and makes
    // it try the next port.
    if (!udp->bind(QHostAddress::AnyIPv4, APort, QAbstractSocket::DontShareAddress))
        return false;
    connect(udp.get(), &QUdpSocket::readyRead, this, &TTetheringManager::ReadDatagrams);
    // Members are set only once both sockets are ready.
    FServer = std::move(server);
    FUdp = std::move(udp);
    return true;
}

void TTetheringManager::StopListening()
{
    FServer.reset();
    FUdp.reset();
}

void TTetheringManager::AutoConnect()
{
    DiscoverManagers();
}

void TTetheringManager::DiscoverManagers()
{
    if (!FEnabled)
        SetEnabled(true);
    // Created once. Each timeout ends the running round before starting the next, so one round
    // lasts FRoundInterval.
    if (!FRoundTimer) {
        FRoundTimer = std::make_unique<QTimer>();
        connect(FRoundTimer.get(), &QTimer::timeout, this, [this] {
            EndRound();
            RunRound();
        });
    }
    // A call while rounds run neither restarts the timer nor sends an extra round, and a new
    // interval applies only from the next start.
    if (FRoundTimer->isActive())
        return;
    FRoundTimer->start(FRoundInterval);
    // The first round is sent at once rather than after one interval.
    RunRound();
}

void TTetheringManager::CancelDiscoverManagers()
{
    if (FRoundTimer)
        FRoundTimer->stop();
}

void TTetheringManager::CancelDiscoverProfiles(const TTetheringManagerInfo &)
{
    // Profiles come with their manager's announcement; nothing runs apart.
}

bool TTetheringManager::Discovering() const
{
    return FRoundTimer && FRoundTimer->isActive();
}

void TTetheringManager::RunRound()
{
    // Incremented before sending, so answers to this round stamp LastSeenRound with the new
    // number.
    ++FRound;
    for (const QHostAddress &address : DiscoveryAddresses()) {
        for (int offset = 0; offset < FPortCount; ++offset) {
            const quint16 port = static_cast<quint16>(FFirstPort + offset);
            // Skips querying itself on loopback; its own broadcasts still return, and
            // HandleAnnouncement drops them by identifier. With twenty ports and two addresses a
            // round sends 39 queries.
            if (port == FPort && address == QHostAddress(QHostAddress::LocalHost))
                continue;
            SendAnnouncement(TTetheringAnnouncement::Query, address, port);
        }
    }
}

void TTetheringManager::EndRound()
{
    QStringList gone;
    for (const TRemoteEntry &entry : std::as_const(FRemotes)) {
        // A manager last heard in round 5 is dropped at the end of round 8, since 5 + 3 <= 8,
        // after rounds 6, 7 and 8 passed without it.
        if (entry.LastSeenRound + MissedRoundsAllowed <= FRound)
            gone.append(entry.Manager.ManagerIdentifier);
    }
    // Identifiers are gathered first because ForgetManager removes from FRemotes, the list
    // iterated above.
    for (const QString &identifier : std::as_const(gone))
        ForgetManager(identifier, true);
    // Reports at the end of every round, whether or not anything changed.
    ReportProfiles();
}

void TTetheringManager::ReportProfiles()
{
    if (OnEndProfilesDiscovery)
        OnEndProfilesDiscovery(this, RemoteProfiles());
}

void TTetheringManager::SendAnnouncement(int AKind, const QHostAddress &AAddress, quint16 APort)
{
    if (!FUdp || !FIdentity)
        return;
    TTetheringAnnouncement announcement;
    announcement.Kind = static_cast<TTetheringAnnouncement::TKind>(AKind);
    announcement.ManagerIdentifier = FIdentity->Fingerprint();
    announcement.ManagerText = FText;
    // Carries the listening port, which receivers store as the port to connect to.
    announcement.Port = FPort;
    // A Bye carries no profiles; other kinds list only enabled profiles.
    if (AKind != TTetheringAnnouncement::Bye) {
        for (const TTetheringAppProfile *profile : std::as_const(FProfiles)) {
            if (profile->Enabled())
                announcement.Profiles.append(profile->Info());
        }
    }
    FUdp->writeDatagram(announcement.ToDatagram(), AAddress, APort);
}

void TTetheringManager::ReadDatagrams()
{
    // FUdp is rechecked on each pass, because an event raised while handling, such as
    // OnRemoteManagerShutdown, may disable the manager and reset the socket.
    while (FUdp && FUdp->hasPendingDatagrams()) {
        // Reads one byte over the maximum, so an oversize datagram arrives longer than
        // MaxDatagramSize instead of cut to exactly that size.
        const QNetworkDatagram datagram = FUdp->receiveDatagram(TTetheringAnnouncement::MaxDatagramSize + 1);
        if (datagram.isValid())
            HandleAnnouncement(datagram.data(), datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
    }
}

void TTetheringManager::HandleAnnouncement(const QByteArray &ADatagram, const QHostAddress &AFrom, quint16 AFromPort)
{
    TTetheringAnnouncement announcement;
    // Ignored while disabled, when the datagram does not parse, or when it is this manager's own
    // returning broadcast.
    if (!FEnabled || !TTetheringAnnouncement::FromDatagram(ADatagram, announcement)
        || announcement.ManagerIdentifier == Identifier())
        return;
    if (announcement.Kind == TTetheringAnnouncement::Bye) {
        // Raises OnRemoteManagerShutdown only if the manager was known.
        ForgetManager(announcement.ManagerIdentifier, true);
        return;
    }
    QHostAddress from = AFrom;
    bool isIPv4 = false;
    const quint32 ipv4 = from.toIPv4Address(&isIPv4);
    if (isIPv4)
        from = QHostAddress(ipv4);
    auto found = std::find_if(FRemotes.begin(), FRemotes.end(), [&](const TRemoteEntry &entry) {
        return entry.Manager.ManagerIdentifier == announcement.ManagerIdentifier;
    });
    // Unknown identifiers are appended, so RemoteManagers keeps the order in which managers were
    // first heard.
    if (found == FRemotes.end()) {
        FRemotes.append(TRemoteEntry());
        found = FRemotes.end() - 1;
    }
    found->Manager.ManagerIdentifier = announcement.ManagerIdentifier;
    found->Manager.ManagerText = announcement.ManagerText;
    found->Manager.ConnectionString = QStringLiteral("%1:%2").arg(from.toString()).arg(announcement.Port);
    found->Address = from;
    found->Port = announcement.Port;
    found->Profiles = announcement.Profiles;
    found->LastSeenRound = FRound;
    // Only a Query is answered, and to the sender's own port, so answers never trigger further
    // answers.
    if (announcement.Kind == TTetheringAnnouncement::Query)
        SendAnnouncement(TTetheringAnnouncement::Answer, AFrom, AFromPort);
}

void TTetheringManager::ForgetManager(const QString &AManagerIdentifier, bool AReport)
{
    const auto count = FRemotes.removeIf(
        [&](const TRemoteEntry &entry) { return entry.Manager.ManagerIdentifier == AManagerIdentifier; });
    // Reports only when an entry was removed, so a repeated Bye raises a single event.
    if (count > 0 && AReport && OnRemoteManagerShutdown)
        OnRemoteManagerShutdown(this, AManagerIdentifier);
}

TTetheringProfileInfoList TTetheringManager::RemoteProfiles() const
{
    TTetheringProfileInfoList profiles;
    // Profiles stay unique by ProfileIdentifier, and the first one seen wins, with discovery
    // entries ahead of paired connections.
    auto known = [&](const QString &AIdentifier) {
        return std::any_of(profiles.cbegin(), profiles.cend(), [&](const TTetheringProfileInfo &profile) {
            return profile.ProfileIdentifier == AIdentifier;
        });
    };
    for (const TRemoteEntry &entry : FRemotes) {
        for (const TTetheringProfileInfo &profile : entry.Profiles) {
            if (!known(profile.ProfileIdentifier))
                profiles.append(profile);
        }
    }
    // Adds paired remote profiles that discovery has not shown, such as a device that connected
    // here without answering queries.
    for (const TTetheringConnection *connection : FConnections) {
        if (connection->State() == TTetheringConnection::Paired && !known(connection->Remote().ProfileIdentifier))
            profiles.append(connection->Remote());
    }
    return profiles;
}

TTetheringManagerInfoList TTetheringManager::RemoteManagers() const
{
    TTetheringManagerInfoList managers;
    for (const TRemoteEntry &entry : FRemotes)
        managers.append(entry.Manager);
    return managers;
}

void TTetheringManager::UnPairManager(const TTetheringManagerInfo &AManager)
{
    // Iterates a copy since closing may remove from FConnections; matching is by manager
    // identifier only.
    for (TTetheringConnection *connection : QList<TTetheringConnection *>(FConnections)) {
        if (connection->Remote().ManagerIdentifier == AManager.ManagerIdentifier)
            connection->Close();
    }
}

void TTetheringManager::RegisterProfile(TTetheringAppProfile *AProfile)
{
    if (!FProfiles.contains(AProfile))
        FProfiles.append(AProfile);
}

void TTetheringManager::UnregisterProfile(TTetheringAppProfile *AProfile)
{
    FProfiles.removeAll(AProfile);
    for (TTetheringConnection *connection : QList<TTetheringConnection *>(FConnections)) {
        if (connection->property("profile").value<QObject *>() == AProfile) {
            // Clearing the owner before Close means ConnectionClosed finds none, so the
            // unregistered profile gets no ConnectionClosed or ConnectionFailed.
            connection->setProperty("profile", QVariant());
            connection->Close();
        }
    }
}

TTetheringAppProfile *TTetheringManager::ProfileByIdentifier(const QString &AIdentifier) const
{
    for (TTetheringAppProfile *profile : FProfiles) {
        if (profile->Identifier() == AIdentifier)
            return profile;
    }
    return nullptr;
}

namespace {

TTetheringAppProfile *OwnerOf(const TTetheringConnection *AConnection)
{
    // Null when the property is unset or was cleared by UnregisterProfile.
    return qobject_cast<TTetheringAppProfile *>(AConnection->property("profile").value<QObject *>());
}

} // namespace

TTetheringConnection *TTetheringManager::NewConnection(int ARole)
{
    TTetheringConnection::TCallbacks callbacks;
    callbacks.Paired = [this](TTetheringConnection *c) { ConnectionPaired(c); };
    callbacks.Resource = [this](TTetheringConnection *c, int type, const QString &hint, const QByteArray &value) {
        ConnectionResource(c, type, hint, value);
    };
    callbacks.Closed = [this](TTetheringConnection *c, const QString &reason) { ConnectionClosed(c, reason); };
    // Parented to the manager and kept in FConnections until ConnectionClosed removes it; it uses
    // the current identity, so it is made only while enabled.
    auto *connection = new TTetheringConnection(static_cast<TTetheringConnection::TRole>(ARole), FIdentity.get(),
                                                FKeepAliveInterval, FSilenceTimeout, std::move(callbacks), this);
    connection->SetRequestTimeout(FRequestTimeout);
    FConnections.append(connection);
    return connection;
}

bool TTetheringManager::OpenConnection(TTetheringAppProfile *AProfile, const TTetheringProfileInfo &ARemote)
{
    if (!FEnabled || !FIdentity)
        return false;
    // Only a manager heard in discovery can be reached, at the address and port of its latest
    // announcement.
    const auto found = std::find_if(FRemotes.cbegin(), FRemotes.cend(), [&](const TRemoteEntry &entry) {
        return entry.Manager.ManagerIdentifier == ARemote.ManagerIdentifier;
    });
    if (found == FRemotes.cend())
        return false;
    TTetheringConnection *connection = NewConnection(TTetheringConnection::Connecting);
    // Tagged before Open, so any callback during opening already finds its owner.
    connection->setProperty("profile", QVariant::fromValue<QObject *>(AProfile));
    TTetheringConnection::TLocalProfile local{AProfile->Identifier(), AProfile->Key(), AProfile->Text(), AProfile->Group()};
    connection->Open(found->Address.toString(), found->Port, found->Manager.ManagerIdentifier, local, ARemote);
    return true;
}

void TTetheringManager::CloseConnection(TTetheringConnection *AConnection)
{
    // A pointer not in FConnections, such as one already closed and awaiting deletion, is ignored.
    if (FConnections.contains(AConnection))
        AConnection->Close();
}

qint64 TTetheringManager::IncomingPauseLeft(const QHostAddress &AAddress) const
{
    return FPauses->Left(TTetheringIncomingPauses::Key(AAddress));
}

void TTetheringManager::SetIncomingPauses(std::shared_ptr<TTetheringIncomingPauses> APauses)
{
    // A null argument brings back a store of this manager's own, so FPauses is never null.
    FPauses = APauses ? std::move(APauses) : std::make_shared<TTetheringIncomingPauses>();
}

QHostAddress TTetheringManager::PlaceKeptFor() const
{
    return FPlaceKeptFor.isEmpty() ? QHostAddress() : QHostAddress(FPlaceKeptFor);
}

bool TTetheringManager::PlaceTaken() const
{
    // The one place: a device that connected here holds it while it pairs,
    // makes its request and waits for the answer, until it is admitted.
    return std::any_of(FConnections.cbegin(), FConnections.cend(), [](const TTetheringConnection *connection) {
        return connection->Role() == TTetheringConnection::Accepting && !connection->Admitted()
            && connection->State() != TTetheringConnection::Closed;
    });
}

bool TTetheringManager::AcceptsIncoming(const QHostAddress &AFrom) const
{
    // A paused address is refused even when the place is kept for it.
    if (IncomingPauseLeft(AFrom) > 0 || PlaceTaken())
        return false;
    // While the place is kept for a device that waited, it is that device's.
    return FPlaceKeptFor.isEmpty() || FPlaceKeptFor == TTetheringIncomingPauses::Key(AFrom);
}

void TTetheringManager::PauseIncoming(const QHostAddress &AFrom, qint64 AHeld, const QString &AEnded)
{
    FPauses->Pause(AFrom, AHeld, FIncomingPause, FIncomingPauseLimit, AEnded);
}

void TTetheringManager::ConnectionAdmitted(TTetheringConnection *AConnection)
{
    // Outgoing connections hold no place and are ignored.
    if (!AConnection || AConnection->Role() != TTetheringConnection::Accepting)
        return;
    FPauses->Forget(AConnection->PeerAddress());
    // Admission frees the place, which may now be kept for the longest waiter.
    PlaceFreed();
}

void TTetheringManager::TurnedAway(const QHostAddress &AFrom)
{
    if (AFrom.isNull())
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString key = TTetheringIncomingPauses::Key(AFrom);
    auto waiting = FWaiting.find(key);
    if (waiting == FWaiting.end()) {
        // Only when adding a new key, entries whose last try is older than FRequestTimeout are
        // dropped first; with 60000 ms, one last seen at 0 goes at 60001.
        FWaiting.removeIf([&](const QHash<QString, TWaiting>::iterator &AEntry) {
            return AEntry->Last + FRequestTimeout < now;
        });
        // If still at 4096 addresses, the one that tried least recently is removed to make room.
        if (FWaiting.size() >= MaxWaitingAddresses) {
            auto oldest = FWaiting.begin();
            for (auto entry = FWaiting.begin(); entry != FWaiting.end(); ++entry)
                if (entry->Last < oldest->Last)
                    oldest = entry;
            FWaiting.erase(oldest);
        }
        waiting = FWaiting.insert(key, TWaiting{now, now});
    } else if (waiting->Last + FRequestTimeout < now) {
        // It had stopped trying: it waits anew.
        waiting->Since = now;
    }
    // Every try moves Last, keeping the address counted as waiting for another FRequestTimeout.
    waiting->Last = now;
}

void TTetheringManager::PlaceFreed()
{
    // Nothing is kept while disabled or while the place is still taken.
    if (!FEnabled || PlaceTaken())
        return;
    // Any earlier keeping ends first, so the place is kept for at most one address.
    StopKeepingPlace();
    // The address that tried while the place was taken and has waited
    // longest, unless it held the place recently without being granted its
    // request.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QString chosen;
    qint64 since = 0;
    for (auto entry = FWaiting.cbegin(); entry != FWaiting.cend(); ++entry) {
        // Skips addresses quiet for more than FRequestTimeout and those FPauses reports as holding
        // the place within FIncomingPauseLimit.
        if (entry->Last + FRequestTimeout < now || FPauses->HeldRecently(entry.key(), FIncomingPauseLimit))
            continue;
        // The earliest Since wins; on a tie the first in hash order wins.
        if (chosen.isEmpty() || entry->Since < since) {
            chosen = entry.key();
            since = entry->Since;
        }
    }
    if (chosen.isEmpty())
        return;
    FPlaceKeptFor = chosen;
    if (!FPlaceKeptTimer) {
        FPlaceKeptTimer = std::make_unique<QTimer>();
        FPlaceKeptTimer->setSingleShot(true);
        connect(FPlaceKeptTimer.get(), &QTimer::timeout, this, [this] {
            // It did not come: the next one that waits may.
            FWaiting.remove(FPlaceKeptFor);
            FPlaceKeptFor.clear();
            FPlaceKeptUntil = QDeadlineTimer();
            PlaceFreed();
        });
    }
    // Keeps the place for a third of the request timeout, at least 1 ms: 60000 gives 20000, and 2
    // gives 1.
    const int keep = qMax(1, FRequestTimeout / 3);
    FPlaceKeptUntil = QDeadlineTimer(keep, Qt::PreciseTimer);
    FPlaceKeptTimer->start(keep);
}

void TTetheringManager::StopKeepingPlace()
{
    // The waiting list itself is left unchanged.
    FPlaceKeptFor.clear();
    FPlaceKeptUntil = QDeadlineTimer();
    if (FPlaceKeptTimer)
        FPlaceKeptTimer->stop();
}

void TTetheringManager::RefuseIncoming(qintptr ADescriptor, const QHostAddress &AFrom)
{
    const QString key = TTetheringIncomingPauses::Key(AFrom);
    const qint64 wait = FPauses->Left(key);
    const bool told = std::any_of(FNotices.cbegin(), FNotices.cend(),
                                  [&](const TTetheringPauseNotice *notice) { return notice->AddressKey() == key; });
    // A notice needs a paused address and an identity, with no notice already open for that key,
    // fewer than 8 open, and MayTell allowing another after PauseNoticeInterval.
    if (wait > 0 && FIdentity && !told && FNotices.size() < MaxPauseNotices
        && FPauses->MayTell(key, PauseNoticeInterval)) {
        // The end callback removes the notice from FNotices and defers its deletion, since the
        // notice may still be on the call stack.
        auto *notice = new TTetheringPauseNotice(key, wait, [this](TTetheringPauseNotice *ANotice) {
            FNotices.removeAll(ANotice);
            ANotice->deleteLater();
        }, this);
        FNotices.append(notice);
        notice->Start(ADescriptor, FIdentity->TlsConfiguration());
        return;
    }
    // Otherwise the descriptor is wrapped in a temporary socket only so it can be aborted.
    QTcpSocket refused;
    if (refused.setSocketDescriptor(ADescriptor))
        refused.abort();
}

void TTetheringManager::IncomingConnection(qintptr ADescriptor)
{
    const QHostAddress from = PeerAddressOf(ADescriptor);
    // A refused address joins the waiting list only when it was turned away for the place, not
    // when it is paused.
    if (!FEnabled || !AcceptsIncoming(from)) {
        if (FEnabled && IncomingPauseLeft(from) <= 0)
            TurnedAway(from);
        RefuseIncoming(ADescriptor, from);
        return;
    }
    const QString key = TTetheringIncomingPauses::Key(from);
    // An accepted address stops waiting, and if the place was kept for it, the keeping ends.
    FWaiting.remove(key);
    if (FPlaceKeptFor == key)
        StopKeepingPlace();
    TTetheringConnection *connection = NewConnection(TTetheringConnection::Accepting);
    // The request must name an enabled local profile in the same group, or the callback returns
    // false. On success it tags the connection and fills local.
    connection->Accept(ADescriptor, [this, connection](const QString &target, const QString &group,
                                                       TTetheringConnection::TLocalProfile &local) {
        TTetheringAppProfile *profile = ProfileByIdentifier(target);
        if (!profile || !profile->Enabled() || profile->Group() != group)
            return false;
        connection->setProperty("profile", QVariant::fromValue<QObject *>(profile));
        local = {profile->Identifier(), profile->Key(), profile->Text(), profile->Group()};
        return true;
    });
}

void TTetheringManager::ConnectionPaired(TTetheringConnection *AConnection)
{
    // A connection with no owner is closed once paired.
    if (TTetheringAppProfile *profile = OwnerOf(AConnection))
        profile->ConnectionPaired(AConnection);
    else
        AConnection->Close();
}

void TTetheringManager::ConnectionResource(TTetheringConnection *AConnection, int AType, const QString &AHint,
                                           const QByteArray &AValue)
{
    TTetheringAppProfile *profile = OwnerOf(AConnection);
    // Resources on a connection with no owner are dropped.
    if (!profile)
        return;
    // The first resource on an incoming connection whose hint matches the profile's request hint,
    // or any hint when that is empty, marks the request seen and spares the address a pause at
    // close.
    if (AConnection->Role() == TTetheringConnection::Accepting && !AConnection->RequestSeen()
        && (profile->RequestHint().isEmpty() || profile->RequestHint() == AHint))
        AConnection->SetRequestSeen();
    TRemoteResource resource(AHint, static_cast<TRemoteResourceType>(AType), AValue,
                             AConnection->Remote().ProfileIdentifier);
    profile->DeliverResource(AConnection, resource);
}

void TTetheringManager::ConnectionClosed(TTetheringConnection *AConnection, const QString &AReason)
{
    // The connection is removed and detached now but deleted later, so AConnection stays valid for
    // the rest of this method.
    FConnections.removeAll(AConnection);
    AConnection->Detach();
    AConnection->deleteLater();
    // An incoming connection that never made its request, or was refused, pauses its address for
    // at least as long as it held the place.
    if (AConnection->Role() == TTetheringConnection::Accepting && (!AConnection->RequestSeen() || AConnection->Refused()))
        PauseIncoming(AConnection->PeerAddress(), AConnection->HeldFor(), AReason);
    // An incoming connection that was never admitted was holding the place, so its end frees it.
    if (AConnection->Role() == TTetheringConnection::Accepting && !AConnection->Admitted())
        PlaceFreed();
    TTetheringAppProfile *profile = OwnerOf(AConnection);
    if (!profile)
        return;
    // Only connections whose pairing was reported produce ConnectionClosed and OnUnPairManager.
    if (AConnection->PairedReported()) {
        profile->ConnectionClosed(AConnection);
        if (OnUnPairManager) {
            TTetheringManagerInfo manager;
            manager.ManagerIdentifier = AConnection->Remote().ManagerIdentifier;
            // Filled from discovery when the manager is known; otherwise only the identifier is
            // set.
            for (const TRemoteEntry &entry : std::as_const(FRemotes)) {
                if (entry.Manager.ManagerIdentifier == manager.ManagerIdentifier)
                    manager = entry.Manager;
            }
            OnUnPairManager(this, manager);
        }
    } else if (AConnection->Role() == TTetheringConnection::Connecting) {
        // An outgoing connection that never paired counts as a failure; an unpaired incoming one
        // makes no profile call.
        profile->ConnectionFailed(AConnection, AReason);
    }
}
