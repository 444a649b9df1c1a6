#pragma once

#include "services/sync/SyncChannel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <memory>

// Two ends of an in-memory connection: what one end sends reaches the
// other's listener from the event loop, whole and in order, as the
// transport delivers it. The connection can be dropped after a named hint
// has been delivered, or instead of delivering it (both listeners are told,
// later sends fail).
class TMemorySyncChannel : public ISyncChannel
{
public:
    // The shared state of one connection.
    struct TLink
    {
        bool Lost = false;
        QString DropAfterHint;
        QString DropBeforeHint;
        // The longest text either end takes (0: any).
        qint64 MaxMessageSize = 0;
    };

    TMemorySyncChannel(std::shared_ptr<TLink> ALink) : FLink(std::move(ALink)) {}

    static std::pair<std::unique_ptr<TMemorySyncChannel>, std::unique_ptr<TMemorySyncChannel>> NewPair()
    {
        auto link = std::make_shared<TLink>();
        auto a = std::make_unique<TMemorySyncChannel>(link);
        auto b = std::make_unique<TMemorySyncChannel>(link);
        a->FOther = b.get();
        b->FOther = a.get();
        return {std::move(a), std::move(b)};
    }

    bool Send(const QString &AHint, const QString &AText) override
    {
        if (FLink->Lost)
            return false;
        FSent.append(AHint);
        TMemorySyncChannel *other = FOther;
        std::weak_ptr<TLink> weakLink = FLink;
        // Delivered in the receiving end's context: an end that is gone
        // receives nothing more.
        QMetaObject::invokeMethod(
            &other->FContext,
            [other, weakLink, AHint, AText] {
                const std::shared_ptr<TLink> link = weakLink.lock();
                if (!link || link->Lost)
                    return;
                if (!link->DropBeforeHint.isEmpty() && AHint == link->DropBeforeHint) {
                    other->Drop();
                    return;
                }
                if (other->FListener)
                    other->FListener->MessageReceived(AHint, AText);
                if (!link->DropAfterHint.isEmpty() && AHint == link->DropAfterHint)
                    other->Drop();
            },
            Qt::QueuedConnection);
        return true;
    }

    bool Fits(const QString &AText) const override
    {
        return FLink->MaxMessageSize <= 0 || AText.toUtf8().size() <= FLink->MaxMessageSize;
    }
    void SetListener(ISyncChannelListener *AListener) override { FListener = AListener; }
    void SetMaxMessageSize(qint64 ASize) { FLink->MaxMessageSize = ASize; }

    // Drops the connection after the hint reaches the other end.
    void DropAfter(const QString &AHint) { FLink->DropAfterHint = AHint; }
    // Drops the connection when the hint would reach the other end.
    void DropBefore(const QString &AHint) { FLink->DropBeforeHint = AHint; }
    void Drop()
    {
        if (FLink->Lost)
            return;
        FLink->Lost = true;
        for (TMemorySyncChannel *end : {this, FOther})
            if (end->FListener)
                end->FListener->ChannelLost();
    }
    // The hints this end sent, in order.
    const QStringList &Sent() const { return FSent; }

private:
    std::shared_ptr<TLink> FLink;
    QObject FContext;
    TMemorySyncChannel *FOther = nullptr;
    ISyncChannelListener *FListener = nullptr;
    QStringList FSent;
};
