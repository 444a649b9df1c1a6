#pragma once

#include "platform/core/Stream.h"

class QIODevice;

// A stream over a Qt device that someone else owns and opens: it must be open
// and outlive the stream. Sequential devices cannot seek or change size.
class TQIODeviceStream : public TStream
{
public:
    explicit TQIODeviceStream(QIODevice *ADevice);
    ~TQIODeviceStream() override;

    QIODevice *Device() const { return FDevice; }

    qint64 Read(void *ABuffer, qint64 ACount) override;
    qint64 Write(const void *ABuffer, qint64 ACount) override;
    qint64 Seek(qint64 AOffset, TSeekOrigin AOrigin) override;
    qint64 Position() const override;
    qint64 Size() const override;
    // Files and buffers only (EStreamError otherwise); the position moves to ASize.
    void SetSize(qint64 ASize) override;

protected:
    TQIODeviceStream();
    void SetDevice(QIODevice *ADevice) { FDevice = ADevice; }

private:
    QIODevice *FDevice = nullptr;
};
