#pragma once

#include "platform/tethering/RemoteResource.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The frames of a tethering connection: a four-byte big-endian length, then
// that many bytes: a type byte and the body.
class TTetheringFrame
{
public:
    TTetheringFrame() = delete;

    enum TType : quint8 {
        Hello = 1,      // connecting side: who it is, whom it wants, its commitment (JSON)
        HelloReply = 2, // accepting side: who it is, its number (JSON)
        Reveal = 3,     // connecting side: its number (JSON)
        Paired = 4,     // accepting side: the number matched its commitment
        Resource = 5,   // a hinted text
        KeepAlive = 6,
        Bye = 7,
    };

    static constexpr qint64 HeaderSize = 4;
    // Largest frame (type byte and body) until the user has agreed to an
    // exchange with the other device: enough for the pairing and the request
    // with its answer.
    static constexpr qint64 MaxUnpairedLength = 64 * 1024;
    // Largest frame once the user has agreed (TTetheringConnection::Admit):
    // a change set of one table of a data file, whose pictures and other
    // binary values never travel.
    static constexpr qint64 MaxAdmittedLength = 256LL * 1024 * 1024;

    static QByteArray Encode(TType AType, const QByteArray &ABody = {});
    // Body of a Resource frame: the resource type byte, the hint's length
    // (four bytes, big-endian), the hint and the value, both UTF-8.
    static QByteArray EncodeResource(TRemoteResourceType AType, const QString &AHint, const QByteArray &AValue);
    // False when the body is malformed: unknown type, a length past the end,
    // an empty hint, or a hint or value that is not valid UTF-8. The value
    // keeps the body's own bytes (no copy when the body is handed over).
    static bool DecodeResource(QByteArray ABody, TRemoteResourceType &AType, QString &AHint, QByteArray &AValue);
    static bool IsValidUtf8(const QByteArray &AText);
    // Body of the Bye with which a device turns away one that must wait
    // before it connects again: how long, in ms (JSON, {"Wait": ms}). A Bye
    // without a body, or with one that does not say, asks for no wait (0);
    // what it asks is at most a day.
    static QByteArray EncodeWait(qint64 AMilliseconds);
    static qint64 DecodeWait(const QByteArray &ABody);
};
