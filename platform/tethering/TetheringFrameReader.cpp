#include "platform/tethering/TetheringFrameReader.h"

#include <QtCore/QtEndian>

void TTetheringFrameReader::Append(const QByteArray &ABytes)
{
    if (FOffset > 0 && FOffset >= FBuffer.size() / 2) {
        FBuffer.remove(0, FOffset);
        FOffset = 0;
    }
    FBuffer.append(ABytes);
}

TTetheringFrameReader::TResult TTetheringFrameReader::Next(quint8 &AType, QByteArray &ABody)
{
    const qint64 available = FBuffer.size() - FOffset;
    if (available < TTetheringFrame::HeaderSize)
        return NeedMore;
    const qint64 length = qFromBigEndian<quint32>(FBuffer.constData() + FOffset);
    if (length < 1 || length > FMaxLength)
        return Error;
    if (available < TTetheringFrame::HeaderSize + length)
        return NeedMore;
    AType = static_cast<quint8>(FBuffer[FOffset + TTetheringFrame::HeaderSize]);
    ABody = FBuffer.mid(FOffset + TTetheringFrame::HeaderSize + 1, length - 1);
    FOffset += TTetheringFrame::HeaderSize + length;
    if (FOffset == FBuffer.size()) {
        FBuffer.clear();
        FOffset = 0;
    }
    return Frame;
}
