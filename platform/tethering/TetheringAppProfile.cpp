/*
 * Keeps one app profile's side of tethering: its discoverable text and group, the connections that
 * paired with it, and the events it raises. The manager calls ConnectionPaired, ConnectionFailed,
 * ConnectionClosed and DeliverResource; these update the list of paired connections and the wait
 * times that remote profiles asked for, then call the matching handler. IsConnected, PairingCode,
 * ChannelBinding, Admit, Disconnect, Refuse and the senders all go through ConnectionOf, which
 * returns only a listed connection that is still in the Paired state.
 */
#include "platform/tethering/TetheringAppProfile.h"

#include "platform/tethering/TetheringConnection.h"
#include "platform/tethering/TetheringFrame.h"
#include "platform/tethering/TetheringIdentity.h"
#include "platform/tethering/TetheringManager.h"
#include "platform/tethering/TetheringPairing.h"

#include <QtCore/QDateTime>
#include <QtCore/QUuid>

TTetheringAppProfile::TTetheringAppProfile(QObject *AParent)
    : QObject(AParent), FKey(QUuid::createUuid().toString(QUuid::WithBraces).toUpper())
{
}

TTetheringAppProfile::~TTetheringAppProfile()
{
    // Handlers are emptied before the profile leaves the manager, so nothing that unregistering
    // triggers reaches them while the profile is being destroyed.
    OnAcceptResource = {};
    OnResourceReceived = {};
    OnConnected = {};
    OnConnectFailed = {};
    OnDisconnected = {};
    SetManager(nullptr);
}

void TTetheringAppProfile::SetManager(TTetheringManager *AManager)
{
    if (AManager == FManager)
        return;
    TTetheringManager *old = FManager;
    // The manager and the paired list are cleared before unregistering. Calls the old manager
    // makes back meanwhile therefore see no manager (Identifier() is empty) and no paired
    // connection, so ConnectionClosed raises no OnDisconnected for them.
    FManager = nullptr;
    FPaired.clear();
    if (old)
        old->UnregisterProfile(this);
    FManager = AManager;
    if (FManager)
        FManager->RegisterProfile(this);
}

QString TTetheringAppProfile::Identifier() const
{
    if (!FManager || !FManager->Identity())
        return {};
    // Derived from the manager's certificate and this object's random key, so the same profile
    // object under another certificate gets another identifier.
    return TTetheringPairing::ProfileIdentifier(FManager->Identity()->CertificateDer(), FKey);
}

TTetheringProfileInfo TTetheringAppProfile::Info() const
{
    TTetheringProfileInfo info;
    info.ManagerIdentifier = FManager ? FManager->Identifier() : QString();
    info.ProfileIdentifier = Identifier();
    info.ProfileText = FText;
    info.ProfileGroup = FGroup;
    return info;
}

TTetheringProfileInfoList TTetheringAppProfile::RemoteProfilesOfGroup() const
{
    TTetheringProfileInfoList profiles;
    if (!FManager)
        return profiles;
    for (const TTetheringProfileInfo &profile : FManager->RemoteProfiles()) {
        if (profile.ProfileGroup == FGroup)
            profiles.append(profile);
    }
    return profiles;
}

TTetheringProfileInfoList TTetheringAppProfile::ConnectedProfiles() const
{
    TTetheringProfileInfoList profiles;
    for (const TTetheringConnection *connection : FPaired) {
        if (connection->State() == TTetheringConnection::Paired)
            profiles.append(connection->Remote());
    }
    return profiles;
}

bool TTetheringAppProfile::IsConnected(const QString &AProfileId) const
{
    return ConnectionOf(AProfileId) != nullptr;
}

QString TTetheringAppProfile::PairingCode(const QString &AProfileId) const
{
    const TTetheringConnection *connection = ConnectionOf(AProfileId);
    return connection ? connection->Code() : QString();
}

QByteArray TTetheringAppProfile::ChannelBinding(const QString &AProfileId) const
{
    const TTetheringConnection *connection = ConnectionOf(AProfileId);
    return connection ? connection->Binding() : QByteArray();
}

bool TTetheringAppProfile::Admit(const QString &AProfileId)
{
    TTetheringConnection *connection = ConnectionOf(AProfileId);
    if (!connection || !connection->Admit())
        return false;
    if (FManager)
        FManager->ConnectionAdmitted(connection);
    return true;
}

TTetheringConnection *TTetheringAppProfile::ConnectionOf(const QString &AProfileId) const
{
    for (TTetheringConnection *connection : FPaired) {
        // Connections that left the Paired state but are still listed are skipped.
        if (connection->State() == TTetheringConnection::Paired && connection->Remote().ProfileIdentifier == AProfileId)
            return connection;
    }
    return nullptr;
}

bool TTetheringAppProfile::Connect(const TTetheringProfileInfo &AProfile)
{
    if (!FManager || !FManager->Enabled() || !FEnabled || AProfile.ProfileGroup != FGroup)
        return false;
    // The connection is opened with the discovered entry, which must match the caller's profile
    // and manager identifiers and this profile's group; the caller's copy is not used.
    for (const TTetheringProfileInfo &known : FManager->RemoteProfiles()) {
        if (known.ProfileIdentifier == AProfile.ProfileIdentifier && known.ManagerIdentifier == AProfile.ManagerIdentifier
            && known.ProfileGroup == FGroup)
            return FManager->OpenConnection(this, known);
    }
    return false;
}

void TTetheringAppProfile::Disconnect(const TTetheringProfileInfo &AProfile)
{
    if (TTetheringConnection *connection = ConnectionOf(AProfile.ProfileIdentifier))
        connection->Close();
}

void TTetheringAppProfile::Refuse(const TTetheringProfileInfo &AProfile)
{
    if (TTetheringConnection *connection = ConnectionOf(AProfile.ProfileIdentifier)) {
        // The connection is marked refused before it closes, so the close already carries the
        // mark.
        connection->SetRefused();
        connection->Close();
    }
}

bool TTetheringAppProfile::SendString(const TTetheringProfileInfo &AProfile, const QString &ADescription,
                                      const QString &AString)
{
    return Send(AProfile, TRemoteResourceType::Data, ADescription, AString.toUtf8());
}

bool TTetheringAppProfile::SendStream(const TTetheringProfileInfo &AProfile, const QString &ADescription,
                                      const QByteArray &AStream)
{
    return Send(AProfile, TRemoteResourceType::Stream, ADescription, AStream);
}

bool TTetheringAppProfile::Send(const TTetheringProfileInfo &AProfile, TRemoteResourceType AType, const QString &AHint,
                                const QByteArray &AValue)
{
    TTetheringConnection *connection = ConnectionOf(AProfile.ProfileIdentifier);
    // The UTF-8 check applies to streams as well as strings, so SendStream with arbitrary binary
    // bytes returns false.
    if (!connection || AHint.isEmpty() || !TTetheringFrame::IsValidUtf8(AValue))
        return false;
    return connection->SendResource(static_cast<int>(AType), AHint, AValue);
}

void TTetheringAppProfile::ConnectionPaired(TTetheringConnection *AConnection)
{
    // A newer connection with the same profile replaces the older one.
    if (TTetheringConnection *older = ConnectionOf(AConnection->Remote().ProfileIdentifier)) {
        // The older connection is removed from the list before it is closed. The ConnectionClosed
        // that follows for it therefore removes nothing and raises no OnDisconnected.
        FPaired.removeAll(older);
        older->Close();
    }
    FPaired.append(AConnection);
    // AIncoming is true when this side accepted the connection rather than opened it.
    if (OnConnected)
        OnConnected(this, AConnection->Remote(), AConnection->Code(), AConnection->Role() == TTetheringConnection::Accepting);
}

qint64 TTetheringAppProfile::WaitAsked(const QString &AProfileId) const
{
    // FWaitAsked holds an absolute time. For example, a stored 31000 at a current time of 11000
    // gives 20000 ms left, and a past time or an unknown profile gives 0.
    return qMax<qint64>(0, FWaitAsked.value(AProfileId) - QDateTime::currentMSecsSinceEpoch());
}

void TTetheringAppProfile::ConnectionFailed(TTetheringConnection *AConnection, const QString &AError)
{
    const QString remote = AConnection->Remote().ProfileIdentifier;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Expired entries are purged on every failure, so the table keeps no profiles whose wait is
    // over.
    FWaitAsked.removeIf([&](const QHash<QString, qint64>::iterator &AEntry) { return AEntry.value() <= now; });
    // A wait of 30000 ms reported at 1000 stores 31000; a failure without a wait clears any
    // earlier wait for that profile.
    if (AConnection->WaitAsked() > 0)
        FWaitAsked.insert(remote, now + AConnection->WaitAsked());
    else
        FWaitAsked.remove(remote);
    if (OnConnectFailed)
        OnConnectFailed(this, AConnection->Remote(), AError);
}

void TTetheringAppProfile::ConnectionClosed(TTetheringConnection *AConnection)
{
    if (FPaired.removeAll(AConnection) > 0 && OnDisconnected)
        OnDisconnected(this, AConnection->Remote());
}

void TTetheringAppProfile::DeliverResource(TTetheringConnection *AConnection, TRemoteResource &AResource)
{
    // (The connection may have closed since the text arrived.)
    if (!FPaired.contains(AConnection))
        return;
    // accept starts true, so without an OnAcceptResource handler every resource reaches
    // OnResourceReceived; that handler can veto a resource by setting accept to false.
    bool accept = true;
    if (OnAcceptResource)
        OnAcceptResource(this, AResource.SenderProfileIdentifier(), &AResource, accept);
    if (accept && OnResourceReceived)
        OnResourceReceived(this, &AResource);
}
