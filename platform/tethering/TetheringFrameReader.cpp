/*
 * Turns a byte stream, read from a device or handed in, into frames through one state machine in
 * Take; the header buffer, the body under way and the error flag persist between calls, so a frame
 * may arrive over any number of reads.
 */
#include "platform/tethering/TetheringFrameReader.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <cstring>

template <typename TRead>
TTetheringFrameReader::TResult TTetheringFrameReader::Take(TRead ARead, quint8 &AType, QByteArray &ABody)
{
    // The header is the four length bytes plus the type byte.
    constexpr qint64 header = TTetheringFrame::HeaderSize + 1;
    for (;;) {
        // An error is sticky: once a bad length was seen, every later call returns Error.
        if (FError)
            return Error;
        if (FHeaderFilled < header) {
            // Only what the header still lacks is asked for, so no byte of the next frame is taken
            // early.
            const qint64 read = ARead(FHeader + FHeaderFilled, header - FHeaderFilled);
            if (read <= 0)
                return NeedMore;
            FHeaderFilled += read;
            if (FHeaderFilled >= TTetheringFrame::HeaderSize) {
                const qint64 length = qFromBigEndian<quint32>(FHeader);
                // Checked as soon as the four length bytes are in, before any body buffer exists;
                // a length of 1 is a frame with an empty body.
                if (length < 1 || length > FMaxLength) {
                    FError = true;
                    return Error;
                }
            }
            if (FHeaderFilled < header)
                continue;
            // The type byte is in: the body gets a buffer of its own length.
            FBody = QByteArray(qFromBigEndian<quint32>(FHeader) - 1, Qt::Uninitialized);
            FBodyFilled = 0;
        }
        // An empty body skips reading, and the frame is handed over at once.
        if (FBodyFilled < FBody.size()) {
            const qint64 read = ARead(FBody.data() + FBodyFilled, FBody.size() - FBodyFilled);
            if (read <= 0)
                return NeedMore;
            FBodyFilled += read;
            if (FBodyFilled < FBody.size())
                continue;
        }
        AType = static_cast<quint8>(FHeader[TTetheringFrame::HeaderSize]);
        ABody = std::move(FBody);
        FBody = QByteArray();
        FBodyFilled = 0;
        FHeaderFilled = 0;
        return Frame;
    }
}

TTetheringFrameReader::TResult TTetheringFrameReader::ReadFrom(QIODevice &ADevice, quint8 &AType, QByteArray &ABody)
{
    return Take([&ADevice](char *AData, qint64 ASize) { return ADevice.read(AData, ASize); }, AType, ABody);
}

void TTetheringFrameReader::Append(const QByteArray &ABytes)
{
    // The consumed prefix is dropped only once it is at least half the buffer, which keeps the
    // cost of removing it in proportion to what was read.
    if (FPendingOffset > 0 && FPendingOffset >= FPending.size() / 2) {
        FPending.remove(0, FPendingOffset);
        FPendingOffset = 0;
    }
    FPending.append(ABytes);
}

TTetheringFrameReader::TResult TTetheringFrameReader::Next(quint8 &AType, QByteArray &ABody)
{
    const TResult result = Take(
        [this](char *AData, qint64 ASize) {
            const qint64 size = qMin(ASize, FPending.size() - FPendingOffset);
            if (size > 0) {
                std::memcpy(AData, FPending.constData() + FPendingOffset, size);
                FPendingOffset += size;
            }
            return size;
        },
        AType, ABody);
    // Once everything handed in has been taken, the buffer is emptied instead of compacted.
    if (FPendingOffset == FPending.size()) {
        FPending.clear();
        FPendingOffset = 0;
    }
    return result;
}
