/*
 * Builds TStream's fixed helpers on each subclass's Read, Write, Seek, Position and Size:
 * exact-count reads and writes, bounded byte reads, chunked copies and read-to-end.
 */
#include "platform/core/Stream.h"

#include "platform/core/Exception.h"
#include "platform/core/PlatformTexts.h"

#include <algorithm>

namespace {
constexpr qint64 CopyBufferSize = 64 * 1024;
}

TStream::~TStream() = default;

void TStream::SetSize(qint64)
{
    throw EStreamError(QStringLiteral("The size of this stream cannot be changed"));
}

void TStream::ReadBuffer(void *ABuffer, qint64 ACount)
{
    // A negative count always fails; a zero count succeeds without calling Read.
    if (ACount < 0 || (ACount > 0 && Read(ABuffer, ACount) != ACount))
        throw EReadError(TPlatformTexts::StreamReadError());
}

void TStream::WriteBuffer(const void *ABuffer, qint64 ACount)
{
    if (ACount < 0 || (ACount > 0 && Write(ABuffer, ACount) != ACount))
        throw EWriteError(TPlatformTexts::StreamWriteError());
}

QByteArray TStream::ReadBytes(qint64 ACount)
{
    if (ACount < 0)
        throw EReadError(TPlatformTexts::StreamReadError());
    // Never allocate more than the stream can hold: a bad count read from
    // damaged data gives a read error, not an exhausted memory.
    const qint64 size = Size();
    const qint64 position = Position();
    // A negative size or position skips the check; e.g. size 100 at position 90 rejects a count of
    // 11.
    if (size >= 0 && position >= 0 && ACount > size - position)
        throw EReadError(TPlatformTexts::StreamReadError());
    QByteArray result(ACount, Qt::Uninitialized);
    ReadBuffer(result.data(), ACount);
    return result;
}

void TStream::WriteBytes(const QByteArray &ABytes)
{
    WriteBuffer(ABytes.constData(), ABytes.size());
}

qint64 TStream::CopyFrom(TStream &ASource, qint64 ACount)
{
    if (ACount <= 0) {
        // Rewinds the source and takes its full size, so an empty source copies nothing and
        // returns 0.
        ASource.SetPosition(0);
        ACount = ASource.Size();
    }
    // One buffer of at most 64 KiB is reused for every chunk: 150 KiB copies as 64, 64 and 22 KiB.
    QByteArray buffer(std::min(ACount, CopyBufferSize), Qt::Uninitialized);
    qint64 left = ACount;
    while (left > 0) {
        const qint64 n = std::min(left, CopyBufferSize);
        ASource.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.constData(), n);
        left -= n;
    }
    return ACount;
}

QByteArray TStream::ReadAll()
{
    QByteArray result;
    char buffer[16 * 1024];
    while (true) {
        const qint64 n = Read(buffer, sizeof(buffer));
        // Ends at the first read that gives zero or a negative count.
        if (n <= 0)
            break;
        result.append(buffer, n);
    }
    return result;
}
