#pragma once

#include "platform/tethering/TetheringFrame.h"

#include <QtCore/QByteArray>

class QIODevice;

// Cuts the bytes of a connection into frames. A frame longer than the current
// limit, or of length 0, is an error that the connection answers by closing;
// the limit is looked at as soon as the four length bytes are in, before
// anything of the frame is kept. The body of a frame is read straight into a
// buffer of its own length and handed over whole, so a frame is held once.
class TTetheringFrameReader
{
public:
    enum TResult { NeedMore, Frame, Error };

    void SetMaxLength(qint64 AMaxLength) { FMaxLength = AMaxLength; }
    qint64 MaxLength() const { return FMaxLength; }

    // Reads from the device what the frame under way still needs, and no
    // further than its end: Frame with the frame taken, NeedMore when the
    // device has nothing more for now, Error for a frame not allowed.
    TResult ReadFrom(QIODevice &ADevice, quint8 &AType, QByteArray &ABody);

    // The same over bytes handed in (for a reader that holds them already).
    void Append(const QByteArray &ABytes);
    TResult Next(quint8 &AType, QByteArray &ABody);

private:
    // Reads into the frame under way from ARead (a function like
    // QIODevice::read) until it is whole or ARead has nothing more.
    template <typename TRead>
    TResult Take(TRead ARead, quint8 &AType, QByteArray &ABody);

    char FHeader[TTetheringFrame::HeaderSize + 1] = {};
    qint64 FHeaderFilled = 0;
    QByteArray FBody;
    qint64 FBodyFilled = 0;
    bool FError = false;
    qint64 FMaxLength = TTetheringFrame::MaxUnpairedLength;
    // Bytes handed in by Append and not yet taken.
    QByteArray FPending;
    qint64 FPendingOffset = 0;
};
