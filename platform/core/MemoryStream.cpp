#include "platform/core/MemoryStream.h"

#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/SafeSave.h"

#include <cstring>
#include <new>

namespace {
// A memory stream holds at most 2 GiB - 1 bytes, which keeps a wild seek
// followed by a write from claiming all memory.
constexpr qint64 MaxMemoryStreamSize = 0x7FFFFFFF;

// Grows the array to ASize bytes, zero-filled, or raises when memory runs out.
void GrowTo(QByteArray &AData, qint64 ASize)
{
    try {
        AData.resize(ASize, '\0');
    } catch (const std::bad_alloc &) {
        throw EStreamError(QStringLiteral("Out of memory while expanding memory stream"));
    }
}
} // namespace

TMemoryStream::TMemoryStream() = default;

TMemoryStream::TMemoryStream(QByteArray AData) : FData(std::move(AData)) {}

TMemoryStream::~TMemoryStream() = default;

qint64 TMemoryStream::Read(void *ABuffer, qint64 ACount)
{
    if (ACount <= 0 || FPosition < 0 || FPosition >= FData.size())
        return 0;
    const qint64 n = std::min(ACount, FData.size() - FPosition);
    std::memcpy(ABuffer, FData.constData() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

qint64 TMemoryStream::Write(const void *ABuffer, qint64 ACount)
{
    if (ACount <= 0 || FPosition < 0 || ACount > MaxMemoryStreamSize - FPosition)
        return 0;
    const qint64 end = FPosition + ACount;
    if (end > FData.size())
        GrowTo(FData, end);
    std::memcpy(FData.data() + FPosition, ABuffer, static_cast<size_t>(ACount));
    FPosition = end;
    return ACount;
}

qint64 TMemoryStream::Seek(qint64 AOffset, TSeekOrigin AOrigin)
{
    qint64 base = 0;
    if (AOrigin == soCurrent)
        base = FPosition;
    else if (AOrigin == soEnd)
        base = FData.size();
    const qint64 target = base + AOffset;
    if (target < 0)
        return -1;
    FPosition = target;
    return FPosition;
}

void TMemoryStream::SetSize(qint64 ASize)
{
    if (ASize < 0)
        throw EStreamError(QStringLiteral("Invalid stream size (%1)").arg(ASize));
    if (ASize > MaxMemoryStreamSize)
        throw EStreamError(QStringLiteral("Out of memory while expanding memory stream"));
    if (ASize > FData.size())
        GrowTo(FData, ASize);
    else
        FData.truncate(ASize);
    FPosition = std::min(FPosition, ASize);
}

QByteArray TMemoryStream::ReadAll()
{
    if (FPosition < 0 || FPosition >= FData.size())
        return QByteArray();
    QByteArray result = FData.mid(FPosition);
    FPosition = FData.size();
    return result;
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream &ASource)
{
    if (&ASource == this)
        return;
    ASource.SetPosition(0);
    const qint64 count = ASource.Size();
    QByteArray data(count, Qt::Uninitialized);
    ASource.ReadBuffer(data.data(), count);
    FData = std::move(data);
    FPosition = std::min(FPosition, count);
}

void TMemoryStream::SaveToStream(TStream &ADest) const
{
    ADest.WriteBuffer(FData.constData(), FData.size());
}

void TMemoryStream::LoadFromFile(const QString &AFileName)
{
    TFileStream file(AFileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString &AFileName) const
{
    TSafeSave::WriteFile(AFileName, FData);
}
