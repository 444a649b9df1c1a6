#pragma once

#include <QtCore/QString>

// Told of what arrives on a sync channel, on the main thread.
class ISyncChannelListener
{
public:
    virtual ~ISyncChannelListener() = default;
    // A hinted text from the paired device, whole and in the order sent.
    virtual void MessageReceived(const QString &AHint, const QString &AText) = 0;
    // The connection to the paired device is gone; nothing more arrives.
    virtual void ChannelLost() = 0;
};

// The connection of one exchange to the paired device: hinted UTF-8 texts
// delivered whole and in order. The engine knows nothing else of the
// transport, so that it runs over the tethering profile or over an
// in-memory pair in one process alike.
class ISyncChannel
{
public:
    virtual ~ISyncChannel() = default;
    // Sends AText (or the hint itself when AText is empty) with the hint;
    // false when it could not be sent.
    virtual bool Send(const QString &AHint, const QString &AText) = 0;
    // Whether a message of this text is within what the other side takes.
    virtual bool Fits(const QString &AText) const
    {
        Q_UNUSED(AText);
        return true;
    }
    // Not owned; nullptr stops the deliveries.
    virtual void SetListener(ISyncChannelListener *AListener) = 0;
};
