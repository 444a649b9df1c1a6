#include "platform/core/QIODeviceStream.h"

#include "platform/core/Exception.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileDevice>

TQIODeviceStream::TQIODeviceStream() = default;

TQIODeviceStream::TQIODeviceStream(QIODevice *ADevice) : FDevice(ADevice) {}

TQIODeviceStream::~TQIODeviceStream() = default;

qint64 TQIODeviceStream::Read(void *ABuffer, qint64 ACount)
{
    if (!FDevice || !FDevice->isReadable() || ACount <= 0)
        return 0;
    char *data = static_cast<char *>(ABuffer);
    qint64 total = 0;
    while (total < ACount) {
        const qint64 n = FDevice->read(data + total, ACount - total);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

qint64 TQIODeviceStream::Write(const void *ABuffer, qint64 ACount)
{
    if (!FDevice || !FDevice->isWritable() || ACount <= 0)
        return 0;
    const char *data = static_cast<const char *>(ABuffer);
    qint64 total = 0;
    while (total < ACount) {
        const qint64 n = FDevice->write(data + total, ACount - total);
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

qint64 TQIODeviceStream::Seek(qint64 AOffset, TSeekOrigin AOrigin)
{
    if (!FDevice || !FDevice->isOpen())
        return -1;
    qint64 base = 0;
    if (AOrigin == soCurrent)
        base = FDevice->pos();
    else if (AOrigin == soEnd)
        base = FDevice->size();
    const qint64 target = base + AOffset;
    if (target == FDevice->pos())
        return target;
    if (target < 0 || FDevice->isSequential() || !FDevice->seek(target))
        return -1;
    return FDevice->pos();
}

qint64 TQIODeviceStream::Position() const
{
    return FDevice && FDevice->isOpen() ? FDevice->pos() : 0;
}

qint64 TQIODeviceStream::Size() const
{
    return FDevice && FDevice->isOpen() ? FDevice->size() : 0;
}

void TQIODeviceStream::SetSize(qint64 ASize)
{
    bool done = false;
    if (ASize >= 0 && FDevice && FDevice->isWritable()) {
        if (auto *file = qobject_cast<QFileDevice *>(FDevice)) {
            done = file->resize(ASize);
        } else if (auto *buffer = qobject_cast<QBuffer *>(FDevice)) {
            buffer->buffer().resize(ASize, '\0');
            done = true;
        }
    }
    if (!done)
        throw EStreamError(QStringLiteral("The size of this stream cannot be changed"));
    FDevice->seek(ASize);
}
