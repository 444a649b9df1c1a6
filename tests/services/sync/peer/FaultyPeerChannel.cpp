/*
 * Wraps an inner sync channel, registering itself as its listener so every send and every received
 * message passes through here before reaching the engine's listener. A single trigger chosen at
 * construction calls the owner's break call-back once. FApplying and FDepth track the message the
 * engine is handling, for Progress and Busy.
 */
#include "tests/services/sync/peer/FaultyPeerChannel.h"

TFaultyPeerChannel::TFaultyPeerChannel(std::unique_ptr<ISyncChannel> AInner, TWhen AWhen, QString AHint,
                                       std::function<void()> ABreak)
    : FInner(std::move(AInner)), FWhen(AWhen), FHint(std::move(AHint)), FBreak(std::move(ABreak))
{
    FInner->SetListener(this);
}

TFaultyPeerChannel::~TFaultyPeerChannel()
{
    // Detaches from the inner channel so it cannot call back into a freed wrapper.
    FInner->SetListener(nullptr);
}

bool TFaultyPeerChannel::Send(const QString &AHint, const QString &AText)
{
    // The break comes after the inner send, so the named message has already gone out.
    const bool sent = FInner->Send(AHint, AText);
    if (FWhen == TWhen::AfterSent && AHint == FHint)
        Break();
    return sent;
}

void TFaultyPeerChannel::MessageReceived(const QString &AHint, const QString &AText)
{
    if (FStopped)
        return;
    if (FWhen == TWhen::OnArrival && AHint == FHint) {
        Break();
        // If the break stopped deliveries, the message is dropped before the engine sees it.
        if (FStopped)
            return;
    }
    FApplying = AHint;
    // A depth rather than a flag, because the engine's progress handler runs pending events and
    // can re-enter MessageReceived.
    ++FDepth;
    if (FListener)
        FListener->MessageReceived(AHint, AText);
    --FDepth;
    FApplying.clear();
    if (FWhen == TWhen::AfterReceived && AHint == FHint)
        Break();
}

void TFaultyPeerChannel::ChannelLost()
{
    if (FStopped)
        return;
    if (FListener)
        FListener->ChannelLost();
}

void TFaultyPeerChannel::Progress(int, int)
{
    if (FWhen == TWhen::WhileApplying && FApplying == FHint)
        Break();
}

void TFaultyPeerChannel::Break()
{
    // Fires at most once per channel, even if the hint recurs.
    if (FBroken)
        return;
    FBroken = true;
    if (FBreak)
        FBreak();
}
