#pragma once

#include "services/sync/SyncChannel.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

// A sync channel that passes everything through to the real one and breaks
// the exchange at a chosen point: after a message of a named hint was sent,
// when one arrives (before the engine sees it), after one was received and
// handled by the engine, or while the engine applies one (at its first
// progress report). What breaking means is the
// owner's call-back (dropping the connection, or ending the process).
class TFaultyPeerChannel : public ISyncChannel, public ISyncChannelListener
{
public:
    enum class TWhen { Never, AfterSent, OnArrival, AfterReceived, WhileApplying };

    TFaultyPeerChannel(std::unique_ptr<ISyncChannel> AInner, TWhen AWhen, QString AHint,
                       std::function<void()> ABreak);
    ~TFaultyPeerChannel() override;

    bool Send(const QString &AHint, const QString &AText) override;
    bool Fits(const QString &AText) const override { return FInner->Fits(AText); }
    void SetListener(ISyncChannelListener *AListener) override { FListener = AListener; }

    void MessageReceived(const QString &AHint, const QString &AText) override;
    void ChannelLost() override;

    // The engine's progress while it applies a change set.
    void Progress(int AProgressMax, int AProgressPosition);
    // The engine is handling a received message (it must not be freed).
    bool Busy() const { return FDepth > 0; }
    // Nothing more reaches the engine (the process is about to end).
    void StopDeliveries() { FStopped = true; }

private:
    void Break();

    std::unique_ptr<ISyncChannel> FInner;
    TWhen FWhen;
    QString FHint;
    std::function<void()> FBreak;
    ISyncChannelListener *FListener = nullptr;
    QString FApplying;
    bool FBroken = false;
    int FDepth = 0;
    bool FStopped = false;
};
