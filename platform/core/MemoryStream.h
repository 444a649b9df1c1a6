#pragma once

#include "platform/core/Stream.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// A stream in memory over a QByteArray that it owns, of at most 2 GiB.
// Seeking past the end is allowed; a write there fills the gap with zero bytes.
class TMemoryStream : public TStream
{
public:
    TMemoryStream();
    explicit TMemoryStream(QByteArray AData);       // position 0
    ~TMemoryStream() override;

    qint64 Read(void *ABuffer, qint64 ACount) override;
    qint64 Write(const void *ABuffer, qint64 ACount) override;
    qint64 Seek(qint64 AOffset, TSeekOrigin AOrigin) override;
    qint64 Position() const override { return FPosition; }
    qint64 Size() const override { return FData.size(); }
    void SetSize(qint64 ASize) override;            // new bytes are zero; the position stays within
    QByteArray ReadAll() override;

    char *Memory() { return FData.data(); }
    const char *Memory() const { return FData.constData(); }
    const QByteArray &Bytes() const { return FData; }
    void Clear();

    // The whole of ASource (from its start); the own position stays within the new size.
    void LoadFromStream(TStream &ASource);
    // Writes the whole content at ADest's position.
    void SaveToStream(TStream &ADest) const;
    void LoadFromFile(const QString &AFileName);    // EFOpenError
    // Replaces the file as a whole (temporary file, flushed, renamed over it),
    // so that a failure never leaves half a file; raises EFCreateError.
    void SaveToFile(const QString &AFileName) const;

protected:
    QByteArray FData;
    qint64 FPosition = 0;
};

// The platform's bytes stream is a memory stream made from bytes.
using TBytesStream = TMemoryStream;
