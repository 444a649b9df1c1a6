/*
 * Adapts a tethering app profile to ISyncChannel. The constructor saves the profile's received and
 * disconnected handlers, installs its own and admits the paired profile. Its handlers call the
 * saved ones first, then pass on to the listener only what concerns the paired profile. The
 * destructor restores the saved handlers wherever its own still stand.
 */
#include "services/sync/TetheringSyncChannel.h"

#include "platform/tethering/RemoteResource.h"
#include "platform/tethering/TetheringFrame.h"

TTetheringSyncChannel::TTetheringSyncChannel(TTetheringAppProfile *AProfile,
                                             const TTetheringProfileInfo &ARemoteProfile)
    : FProfile(AProfile), FRemoteProfile(ARemoteProfile)
{
    // A null profile makes an inert channel: nothing is hooked or admitted, and Send returns
    // false.
    if (!FProfile)
        return;
    FOldResourceReceived = FProfile->OnResourceReceived;
    FOldDisconnected = FProfile->OnDisconnected;
    FProfile->OnResourceReceived = TResourceReceivedEvent(this, &TTetheringSyncChannel::DoResourceReceived);
    FProfile->OnDisconnected = TProfileDisconnectedEvent(this, &TTetheringSyncChannel::DoDisconnected);
    FProfile->Admit(FRemoteProfile.ProfileIdentifier);
}

TTetheringSyncChannel::~TTetheringSyncChannel()
{
    if (!FProfile)
        return;
    // Put back only what is still ours.
    if (FProfile->OnResourceReceived == TResourceReceivedEvent(this, &TTetheringSyncChannel::DoResourceReceived))
        FProfile->OnResourceReceived = FOldResourceReceived;
    if (FProfile->OnDisconnected == TProfileDisconnectedEvent(this, &TTetheringSyncChannel::DoDisconnected))
        FProfile->OnDisconnected = FOldDisconnected;
}

bool TTetheringSyncChannel::Send(const QString &AHint, const QString &AText)
{
    // An empty text is sent as the hint itself, as the interface promises.
    return FProfile && FProfile->SendString(FRemoteProfile, AHint, AText.isEmpty() ? AHint : AText);
}

bool TTetheringSyncChannel::Fits(const QString &AText) const
{
    // The frame's type bytes, the hint's length and the longest hint.
    constexpr qint64 room = TTetheringFrame::MaxAdmittedLength - 1024;
    // A UTF-16 unit is at most three bytes of UTF-8.
    if (3 * AText.size() <= room)
        return true;
    return AText.toUtf8().size() <= room;
}

void TTetheringSyncChannel::DoResourceReceived(TObject *ASender, TRemoteResource *AResource)
{
    // The previous handler runs for every resource, so the dialog still sees all traffic,
    // including other devices'.
    if (FOldResourceReceived)
        FOldResourceReceived(ASender, AResource);
    // Engine messages come only through the paired device's connection.
    if (FListener && AResource && AResource->SenderProfileIdentifier() == FRemoteProfile.ProfileIdentifier)
        FListener->MessageReceived(AResource->Hint(), AResource->StringValue());
}

void TTetheringSyncChannel::DoDisconnected(TObject *ASender, const TTetheringProfileInfo &AProfile)
{
    if (FOldDisconnected)
        FOldDisconnected(ASender, AProfile);
    // Other profiles' disconnections reach only the previous handler.
    if (FListener && AProfile.ProfileIdentifier == FRemoteProfile.ProfileIdentifier)
        FListener->ChannelLost();
}
