/*
 * Writes and reads single entries of a password set's plain bytes, makes the check entry's digest
 * text, and turns stored bytes into an SQL literal.
 */
#include "datafile/passwords/SerializedPasswordsStream.h"

#include "foundation/crypto/SHA1Utils.h"

#include <QtCore/QtEndian>

void TSerializedPasswordsStream::AppendEntry(QByteArray &ABytes, qint32 AKey, const QByteArray &AText)
{
    // Header layout: bytes 0 to 3 hold the key, bytes 4 to 7 the text length, both little-endian.
    char buffer[8];
    qToLittleEndian(AKey, buffer);
    qToLittleEndian(static_cast<qint32>(AText.size()), buffer + 4);
    ABytes.append(buffer, 8);
    ABytes.append(AText);
}

bool TSerializedPasswordsStream::ReadEntry(const QByteArray &ABytes, qsizetype &APos, qint32 &AKey,
                                           QByteArray &AText)
{
    // A short header returns false with APos unchanged; a short text returns false after APos has
    // already moved past the header, e.g. in 10 bytes whose header at 0 says 5, APos becomes 8,
    // only 2 bytes remain, and false is returned.
    if (APos < 0 || ABytes.size() - APos < 8)
        return false;
    AKey = qFromLittleEndian<qint32>(ABytes.constData() + APos);
    const qint32 count = qFromLittleEndian<qint32>(ABytes.constData() + APos + 4);
    APos += 8;
    if (count <= 0) {
        AText.clear();
        return true;
    }
    if (ABytes.size() - APos < count)
        return false;
    AText = ABytes.mid(APos, count);
    APos += count;
    return true;
}

QByteArray TSerializedPasswordsStream::DigestBytes(const QString &APassword)
{
    return GetSHA1HexStr(APassword).toLatin1();
}

QString TSerializedPasswordsStream::BlobToSQL(const QByteArray &ABytes)
{
    if (ABytes.isEmpty())
        return QStringLiteral("NULL");
    // Upper-case hex between x' and ', e.g. the bytes 0x01 0xAB give x'01AB'.
    return QStringLiteral("x'") + QString::fromLatin1(ABytes.toHex().toUpper()) + u'\'';
}
