#pragma once

#include "platform/tethering/TetheringFrame.h"

#include <QtCore/QByteArray>

// Cuts the bytes of a connection into frames. A frame longer than the current
// limit, or of length 0, is an error that the connection answers by closing.
class TTetheringFrameReader
{
public:
    enum TResult { NeedMore, Frame, Error };

    void SetMaxLength(qint64 AMaxLength) { FMaxLength = AMaxLength; }
    void Append(const QByteArray &ABytes);
    // The next whole frame, taken from the buffer.
    TResult Next(quint8 &AType, QByteArray &ABody);
    qint64 Buffered() const { return FBuffer.size() - FOffset; }

private:
    QByteArray FBuffer;
    qint64 FOffset = 0;
    qint64 FMaxLength = TTetheringFrame::MaxUnpairedLength;
};
