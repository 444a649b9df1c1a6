#pragma once

#include "platform/tethering/TetheringAppProfile.h"
#include "platform/tethering/TetheringProfileInfo.h"
#include "services/sync/SyncChannel.h"

// The sync channel over the Synchronise dialog's app profile and the paired
// device's profile. While it lives its handlers stand on the profile: each
// received resource goes first to the handler that stood there before (the
// dialog's), then, when it came through the paired device's connection, to
// the engine; the paired device's disconnection tells the engine the
// channel is lost. The previous handlers are put back when it is freed.
// The dialog must not free the channel from inside its own handler. A
// channel is made once the user agreed to the exchange with that device:
// its connection is admitted then, so that change sets can travel.
class TTetheringSyncChannel : public ISyncChannel
{
public:
    TTetheringSyncChannel(TTetheringAppProfile *AProfile, const TTetheringProfileInfo &ARemoteProfile);
    ~TTetheringSyncChannel() override;
    TTetheringSyncChannel(const TTetheringSyncChannel &) = delete;
    TTetheringSyncChannel &operator=(const TTetheringSyncChannel &) = delete;

    bool Send(const QString &AHint, const QString &AText) override;
    bool Fits(const QString &AText) const override;
    void SetListener(ISyncChannelListener *AListener) override { FListener = AListener; }

private:
    void DoResourceReceived(TObject *ASender, TRemoteResource *AResource);
    void DoDisconnected(TObject *ASender, const TTetheringProfileInfo &AProfile);

    TTetheringAppProfile *FProfile;
    TTetheringProfileInfo FRemoteProfile;
    TResourceReceivedEvent FOldResourceReceived;
    TProfileDisconnectedEvent FOldDisconnected;
    ISyncChannelListener *FListener = nullptr;
};
