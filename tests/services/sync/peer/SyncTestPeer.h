#pragma once

#include "platform/core/TObject.h"
#include "platform/tethering/TetheringAppProfile.h"
#include "platform/tethering/TetheringManager.h"
#include "services/sync/VxDBSynchronizer.h"
#include "tests/services/sync/peer/FaultyPeerChannel.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtNetwork/QHostAddress>

#include <memory>

// The other device of a cross-process exchange: the Synchronize dialog's
// handshake without its window. It answers a request by agreeing at once
// (the asked user's Yes) or by refusing, or asks a device itself and starts
// once that device agrees; the engine then runs on the open data file. What
// happens is written to standard output, one line each, for the test to
// wait on. One exchange per run: when it ends the file is closed ("closed").
class TSyncTestPeer : public QObject, public TObject
{
public:
    struct TOptions
    {
        quint16 FirstPort = 2020;
        int PortCount = 20;
        QList<QHostAddress> DiscoveryAddresses;
        int SilenceTimeout = 0;
        // The GUID of the file of the device to ask; empty: wait to be asked.
        QString AskGUID;
        // Answer a request with "RejectSync".
        bool Reject = false;
        // Where the exchange breaks, and how: drop the connection, end the
        // process at once, or stop it (a device that hangs).
        enum class TBreakBy { Drop, Exit, Freeze };
        TFaultyPeerChannel::TWhen BreakWhen = TFaultyPeerChannel::TWhen::Never;
        QString BreakHint;
        TBreakBy BreakBy = TBreakBy::Drop;
    };

    explicit TSyncTestPeer(const TOptions &AOptions);
    ~TSyncTestPeer() override;

    // Starts listening (and asking); false when the transport cannot start.
    bool Start();

    static void Report(const QString &ALine);

private:
    enum TState { Idle = 0, Requested = 1, Synchronizing = 3, Participating = 4, Ended = 5 };

    void DoResource(TObject *ASender, TRemoteResource *AResource);
    void DoConnected(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &ACode, bool AIncoming);
    void DoConnectFailed(TObject *ASender, const TTetheringProfileInfo &AProfile, const QString &AError);
    void DoEndDiscovery(TObject *ASender, const TTetheringProfileInfoList &AProfiles);

    TTetheringProfileInfo ConnectedProfile(const QString &AProfileId) const;
    void Answer(const TRemoteResource &AResource);
    void Agreed(const TRemoteResource &AResource);
    void StartEngine(const TTetheringProfileInfo &ARemote, const QJsonObject &ARemoteInfo, bool AParticipant);
    void BreakExchange();
    // Ends the run once the engine has returned: frees it, closes the file.
    void EndExchange(const QString &ALine);
    void ReleaseWhenIdle();

    TOptions FOptions;
    TTetheringManager FManager;
    TTetheringAppProfile FProfile;
    TState FState = Idle;
    QString FPairedProfileID;
    TTetheringProfileInfo FPaired;
    bool FConnecting = false;
    bool FEnding = false;
    int FEngineDepth = 0;
    std::unique_ptr<TFaultyPeerChannel> FChannel;
    std::unique_ptr<TVxDBSynchronizer> FEngine;
};
