#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The plain form of a set of stored passwords: entries of a signed 32-bit
// little-endian key, a signed 32-bit little-endian byte count and that many
// bytes of text (a count of 0 or less: an empty text). The first entry is the
// check entry: the null key and the digest text of the password the set is
// enciphered with.
class TSerializedPasswordsStream
{
public:
    TSerializedPasswordsStream() = delete;

    // The null record key that the check entry carries.
    static constexpr qint32 CheckEntryKey = -2147483647 - 1;

    static void AppendEntry(QByteArray &ABytes, qint32 AKey, const QByteArray &AText);
    // Reads the entry at APos and moves APos behind it; false when the bytes
    // end before the entry is whole.
    static bool ReadEntry(const QByteArray &ABytes, qsizetype &APos, qint32 &AKey, QByteArray &AText);
    // The check entry's text for a password: its SHA-1 digest text.
    static QByteArray DigestBytes(const QString &APassword);
    // The SQL literal of a stored set (x'..'), NULL for no bytes.
    static QString BlobToSQL(const QByteArray &ABytes);
};
