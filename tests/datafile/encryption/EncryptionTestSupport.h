#pragma once

#include "datafile/encryption/EncryptedVxDBFileExtInfo.h"
#include "datafile/encryption/VxContentScrambler.h"
#include "datafile/encryption/VxDBFileEncryption.h"
#include "datafile/encryption/VxDBFileEncryption2.h"
#include "datafile/encryption/VxDBFileEncryption3.h"
#include "datafile/encryption/VxRegionCipher.h"
#include "platform/core/Exception.h"
#include "tests/support/firebird/FirebirdTestSupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QString>

// Files of the encrypted layouts for the tests. The older layouts and the
// legacy variants are never written by the program; these writers follow the
// documented layouts, so the readers are checked against them.
namespace EncryptionTestSupport {

inline QByteArray RandomBytes(qint64 ASize, quint32 ASeed)
{
    QRandomGenerator random(ASeed);
    QByteArray bytes(ASize, '\0');
    for (qint64 i = 0; i < ASize; ++i)
        bytes[i] = static_cast<char>(random.bounded(256));
    return bytes;
}

// Bytes that pass the plain Firebird test: first byte 1, the page size at
// 16, the second page starting with 2 (on-disk structure 12, with every
// whole page counted in use); random otherwise.
inline QByteArray FirebirdLikeBytes(qint64 ASize, int APageSize, quint32 ASeed = 1)
{
    QByteArray bytes = RandomBytes(ASize, ASeed);
    bytes[0] = 1;
    bytes[16] = static_cast<char>(APageSize & 0xFF);
    bytes[17] = static_cast<char>(APageSize >> 8);
    if (ASize > 19) {
        // On-disk structure 12, whose page inventory counts the pages in use:
        // all the whole pages of the file.
        bytes[18] = 12;
        bytes[19] = static_cast<char>(0x80);
    }
    if (APageSize < ASize)
        bytes[APageSize] = 2;
    if (APageSize > 0 && APageSize + 28 <= ASize) {
        const quint32 pages = quint32(ASize / APageSize);
        for (int i = 0; i < 4; ++i)
            bytes[APageSize + 24 + i] = static_cast<char>((pages >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// An Access-format file's bytes: the signature, then mostly zero bytes (as
// database pages are) with some random ones.
inline QByteArray AccessLikeBytes(qint64 ASize, quint32 ASeed = 1)
{
    QByteArray bytes(ASize, '\0');
    QRandomGenerator random(ASeed);
    for (qint64 i = 0; i < ASize; ++i)
        if (random.bounded(4) == 0)
            bytes[i] = static_cast<char>(random.bounded(256));
    bytes.replace(0, 19, QByteArray("\0\1\0\0Standard Jet DB", 19));
    return bytes;
}

inline QString WriteFile(const QString &ABase, const QByteArray &ABytes)
{
    const QString name = TFirebirdTestSupport::NewFileName(ABase);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size())
        throw Exception(QStringLiteral("cannot write ") + name);
    return name;
}

inline QByteArray ReadFile(const QString &AFile)
{
    QFile file(AFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A legacy variant of the current scheme (keyed by the file password).
inline QByteArray LegacyEncrypted(const QByteArray &APlain, const QString &APassword, bool AScrambled)
{
    using E = TVxDBFileEncryption3;
    const E::TVariant variant = AScrambled ? E::evLegacyScrambled : E::evLegacy;
    QByteArray bytes = APlain;
    const int pageSize = static_cast<quint8>(bytes[16]) | (static_cast<quint8>(bytes[17]) << 8);
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<char>(static_cast<quint8>(bytes[i]) ^ E::MaskOf(variant));
    TVxRegionCipher::Encipher(bytes, 16, 1008, APassword);
    TVxRegionCipher::Encipher(bytes, pageSize, 1024, APassword);
    if (AScrambled)
        TVxContentScrambler::Scramble(bytes.data() + pageSize + 1024, bytes.size() - pageSize - 1024, 0,
                                      E::ContentSeedOf(variant), 0);
    return bytes;
}

// A file of the second older scheme.
inline QByteArray Scheme2Encrypted(const QByteArray &APlain, const QString &APassword, quint8 ASeed, quint8 AKind)
{
    QByteArray bytes = APlain;
    bytes.replace(4, 12, TVxDBFileEncryption2::Marker(ASeed, AKind));
    TVxRegionCipher::Encipher(bytes, 16, 1024, APassword);
    TVxContentScrambler::Scramble(bytes.data() + 1040, bytes.size() - 1040, 0, ASeed, AKind);
    return bytes;
}

// A file of the first older scheme, with its information block.
inline QByteArray Scheme1Encrypted(const QByteArray &APlain, const QString &APassword, quint8 AInfoSeed,
                                   quint8 AContentSeed, quint8 AKind)
{
    TEncryptedVxDBFileExtInfo info;
    info.PlainHead = APlain.left(16);
    info.PasswordDigest = TEncryptedVxDBFileExtInfo::DigestOf(APassword);
    info.ContentSeed = AContentSeed;
    info.ContentKind = AKind;
    QByteArray bytes = APlain;
    bytes.replace(0, 16, TVxDBFileEncryption::Marker(AInfoSeed));
    TVxRegionCipher::Encipher(bytes, 16, 1024, APassword);
    TVxContentScrambler::Scramble(bytes.data() + 1040, bytes.size() - 1040, 0, AContentSeed, AKind);
    return bytes + info.Encode(AInfoSeed);
}

} // namespace EncryptionTestSupport
