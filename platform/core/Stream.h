#pragma once

#include "platform/core/TObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

// Where a seek offset counts from.
enum TSeekOrigin { soBeginning, soCurrent, soEnd };
constexpr TSeekOrigin soFromBeginning = soBeginning;
constexpr TSeekOrigin soFromCurrent = soCurrent;
constexpr TSeekOrigin soFromEnd = soEnd;

// A byte stream: read and write at a position, seek, size. Read and Write
// move as many bytes as they can and say how many; ReadBuffer and WriteBuffer
// move all of them or raise EReadError "Stream read error" / EWriteError
// "Stream write error".
class TStream : public TObject
{
public:
    TStream() = default;
    TStream(const TStream &) = delete;
    TStream &operator=(const TStream &) = delete;
    ~TStream() override;

    virtual qint64 Read(void *ABuffer, qint64 ACount) = 0;
    virtual qint64 Write(const void *ABuffer, qint64 ACount) = 0;
    // The new position, or -1 when the stream cannot move there.
    virtual qint64 Seek(qint64 AOffset, TSeekOrigin AOrigin) = 0;

    virtual qint64 Position() const = 0;
    void SetPosition(qint64 AValue) { Seek(AValue, soBeginning); }
    virtual qint64 Size() const = 0;
    virtual void SetSize(qint64 ASize);             // EStreamError where a stream cannot change it

    void ReadBuffer(void *ABuffer, qint64 ACount);
    void WriteBuffer(const void *ABuffer, qint64 ACount);
    QByteArray ReadBytes(qint64 ACount);            // exactly ACount bytes, else EReadError
    void WriteBytes(const QByteArray &ABytes);

    // Copies ACount bytes from ASource's position; ACount 0 (or less) copies
    // the whole source from its start. Returns the number of bytes copied.
    qint64 CopyFrom(TStream &ASource, qint64 ACount);
    // Everything from the position to the end; the position moves to the end.
    virtual QByteArray ReadAll();
};
