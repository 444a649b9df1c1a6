#pragma once

#include "datafile/encryption/EncryptedVxDBFileExtInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The first older scheme of Access-format data files (read only). Bytes 0
// to 15 are a marker (8, 18, "QuelmarinPIMF", the information block's seed);
// bytes 16 to 1039 are AES-enciphered with the file password; the content
// from 1040 up to the information block (TEncryptedVxDBFileExtInfo, the last
// 1024 bytes, which keeps the plain bytes 0 to 15, the password digest and
// the content's seed and kind) is scrambled when its seed is not 0.
class TVxDBFileEncryption
{
public:
    TVxDBFileEncryption() = delete;

    static constexpr qint64 ContentStart = 1040;

    // AHead (16 bytes or more) carries the marker.
    static bool HasMarker(const QByteArray &AHead);
    // The marker for an information-block seed.
    static QByteArray Marker(quint8 AInfoSeed);

    // The information block of the file: decoded with the seed of the
    // marker, else with every other table seed in table order; not Valid
    // when none gives a valid record.
    static TEncryptedVxDBFileExtInfo ReadInfoBlock(const QString &AFile);
    // With a valid block: whether the digest of APassword is the kept one;
    // otherwise the second scheme's check.
    static bool IsValidPassword(const QString &AFile, const QString &APassword);
    // Decrypts a marked file larger than 1039 bytes with a valid block, when
    // APassword deciphers its header region (or it is plain); any other file
    // is left alone.
    static void Decrypt(const QString &AFile, const QString &APassword);
};
