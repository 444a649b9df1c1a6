#pragma once

#include "platform/core/Delegate.h"
#include "platform/core/TObject.h"
#include "platform/tethering/RemoteResource.h"
#include "platform/tethering/TetheringProfileInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

class TTetheringConnection;
class TTetheringManager;

using TAcceptResourceEvent = TDelegate<void(TObject *ASender, const QString &AProfileId,
                                            const TRemoteResource *AResource, bool &AAcceptResource)>;
using TResourceReceivedEvent = TDelegate<void(TObject *ASender, TRemoteResource *AResource)>;
// A connection with a remote profile is paired; ACode is the six-digit code
// both sides show; AIncoming is true on the side that accepted it.
using TProfileConnectedEvent =
    TDelegate<void(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &ACode, bool AIncoming)>;
using TProfileConnectFailedEvent =
    TDelegate<void(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &AError)>;
using TProfileDisconnectedEvent = TDelegate<void(TObject *ASender, const TTetheringProfileInfo &AProfile)>;

// An app profile of a tethering manager: what other devices discover (its
// text and group) and the end of the connections through which hinted texts
// travel, whole and in the order they were sent. Connecting is
// asynchronous: Connect starts it and OnConnected (with the pairing code) or
// OnConnectFailed tells how it went. Resources are delivered on the manager's
// thread, first to OnAcceptResource, then, when accepted, to
// OnResourceReceived; a handler that lets pending events run may see the next
// resource delivered before it returns.
class TTetheringAppProfile : public QObject, public TObject
{
    Q_OBJECT

public:
    explicit TTetheringAppProfile(QObject *AParent = nullptr);
    ~TTetheringAppProfile() override;

    TTetheringManager *Manager() const { return FManager; }
    void SetManager(TTetheringManager *AManager);

    QString Text() const { return FText; }
    void SetText(const QString &AText) { FText = AText; }
    QString Group() const { return FGroup; }
    void SetGroup(const QString &AGroup) { FGroup = AGroup; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    // The hint of the resource with which a paired device makes its request
    // (empty: any resource); a device that connected here must send it
    // within the manager's request timeout.
    QString RequestHint() const { return FRequestHint; }
    void SetRequestHint(const QString &AHint) { FRequestHint = AHint; }

    // Random per profile object; with the manager's certificate it makes the
    // identifier.
    const QString &Key() const { return FKey; }
    // Empty until the manager is enabled.
    QString Identifier() const;
    TTetheringProfileInfo Info() const;

    // Profiles of other managers whose group is this profile's group.
    TTetheringProfileInfoList RemoteProfilesOfGroup() const;
    // Paired connections, in the order they were paired.
    TTetheringProfileInfoList ConnectedProfiles() const;
    bool IsConnected(const QString &AProfileId) const;
    // The six-digit code of the paired connection with that profile; empty
    // when there is none.
    QString PairingCode(const QString &AProfileId) const;
    // A value both ends of the paired connection with that profile hold and
    // no other connection has (a digest of both certificates and both pairing
    // numbers): what a proof made for this connection is bound to. Empty
    // when there is no such connection.
    QByteArray ChannelBinding(const QString &AProfileId) const;
    // The user agreed to an exchange with that profile: its connection takes
    // frames as long as a change set, and no longer holds the place of the
    // incoming connection waiting for an answer. False when not connected.
    bool Admit(const QString &AProfileId);

    // Starts connecting to a profile of the same group; false (and no event)
    // when the profile is unknown, of another group, or the manager is off.
    bool Connect(const TTetheringProfileInfo &AProfile);
    // How long the device of that profile, when it last turned a connection
    // of this profile away (OnConnectFailed), asked to wait before
    // connecting again, counted from then: what is left of it (0 when
    // nothing is).
    qint64 WaitAsked(const QString &AProfileId) const;
    void Disconnect(const TTetheringProfileInfo &AProfile);
    // Ends the connection with a device whose request was refused (its proof
    // did not hold); a device that connected here is then paused like one
    // that made no request (TTetheringManager).
    void Refuse(const TTetheringProfileInfo &AProfile);
    // Sends a text or the bytes of a UTF-8 text with a hint; false when the
    // profile is not connected, the hint is empty or the value is not UTF-8.
    bool SendString(const TTetheringProfileInfo &AProfile, const QString &ADescription, const QString &AString);
    bool SendStream(const TTetheringProfileInfo &AProfile, const QString &ADescription, const QByteArray &AStream);

    TAcceptResourceEvent OnAcceptResource;
    TResourceReceivedEvent OnResourceReceived;
    TProfileConnectedEvent OnConnected;
    TProfileConnectFailedEvent OnConnectFailed;
    TProfileDisconnectedEvent OnDisconnected;

    // For the manager.
    void ConnectionPaired(TTetheringConnection *AConnection);
    void ConnectionFailed(TTetheringConnection *AConnection, const QString &AError);
    void ConnectionClosed(TTetheringConnection *AConnection);
    void DeliverResource(TTetheringConnection *AConnection, TRemoteResource &AResource);

private:
    bool Send(const TTetheringProfileInfo &AProfile, TRemoteResourceType AType, const QString &AHint,
              const QByteArray &AValue);
    TTetheringConnection *ConnectionOf(const QString &AProfileId) const;

    TTetheringManager *FManager = nullptr;
    QString FText;
    QString FGroup;
    QString FRequestHint;
    QString FKey;
    bool FEnabled = false;
    QList<TTetheringConnection *> FPaired;
    // Until when each remote profile asked this one to wait, by identifier.
    QHash<QString, qint64> FWaitAsked;
};
