/*
 * Builds and parses the bytes of frames and the bodies of Resource and Bye frames; every integer
 * on the wire is a four-byte big-endian value written by AppendUInt32.
 */
#include "platform/tethering/TetheringFrame.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QtEndian>

namespace {

void AppendUInt32(QByteArray &ATarget, quint32 AValue)
{
    char bytes[4];
    qToBigEndian(AValue, bytes);
    ATarget.append(bytes, 4);
}

} // namespace

// The length field counts the type byte plus the body: a 3-byte body gives 00 00 00 04, then the
// type byte and the body, 8 bytes in all.
QByteArray TTetheringFrame::Encode(TType AType, const QByteArray &ABody)
{
    QByteArray frame;
    frame.reserve(HeaderSize + 1 + ABody.size());
    AppendUInt32(frame, static_cast<quint32>(ABody.size() + 1));
    frame.append(static_cast<char>(AType));
    frame.append(ABody);
    return frame;
}

QByteArray TTetheringFrame::EncodeResource(TRemoteResourceType AType, const QString &AHint, const QByteArray &AValue)
{
    const QByteArray hint = AHint.toUtf8();
    QByteArray body;
    body.reserve(1 + 4 + hint.size() + AValue.size());
    // Any type other than Stream is written as 0, which DecodeResource reads back as Data.
    body.append(AType == TRemoteResourceType::Stream ? char(1) : char(0));
    AppendUInt32(body, static_cast<quint32>(hint.size()));
    body.append(hint);
    body.append(AValue);
    return body;
}

bool TTetheringFrame::DecodeResource(QByteArray ABody, TRemoteResourceType &AType, QString &AHint,
                                     QByteArray &AValue)
{
    // The first five bytes are the type byte and the hint length; the value after the hint may be
    // empty.
    if (ABody.size() < 5)
        return false;
    const quint8 type = static_cast<quint8>(ABody[0]);
    if (type > 1)
        return false;
    const quint32 hintLength = qFromBigEndian<quint32>(ABody.constData() + 1);
    // The body holds at least 5 bytes here, so the subtraction stays non-negative; with a 10-byte
    // body a hint length of 5 leaves an empty value and is accepted, while 6 is refused.
    if (hintLength == 0 || hintLength > static_cast<quint32>(ABody.size() - 5))
        return false;
    const QByteArray hint = ABody.mid(5, hintLength);
    if (!IsValidUtf8(hint))
        return false;
    // The value is the rest of the body, in place.
    ABody.remove(0, 5 + hintLength);
    if (!IsValidUtf8(ABody))
        return false;
    AType = type == 1 ? TRemoteResourceType::Stream : TRemoteResourceType::Data;
    AHint = QString::fromUtf8(hint);
    // ABody was taken by value, so the value moves out of it without a copy.
    AValue = std::move(ABody);
    return true;
}

bool TTetheringFrame::IsValidUtf8(const QByteArray &AText)
{
    return AText.isValidUtf8();
}

QByteArray TTetheringFrame::EncodeWait(qint64 AMilliseconds)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("Wait"), AMilliseconds}}).toJson(QJsonDocument::Compact);
}

qint64 TTetheringFrame::DecodeWait(const QByteArray &ABody)
{
    constexpr qint64 day = 24LL * 60 * 60 * 1000;
    if (ABody.isEmpty())
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(ABody);
    const QJsonValue wait = document.isObject() ? document.object().value(QStringLiteral("Wait")) : QJsonValue();
    // A missing key, a non-number, zero, a negative number and NaN all give 0.
    if (!wait.isDouble() || !(wait.toDouble() > 0))
        return 0;
    // The double is clamped to a day before it is converted, so a huge number cannot overflow
    // qint64.
    return qMin<qint64>(day, qint64(qMin(wait.toDouble(), double(day))));
}
