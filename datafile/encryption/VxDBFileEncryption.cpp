/*
 * Reads and undoes the first older scheme. It recognizes the marker, finds the information block
 * in the file's last 1024 bytes, checks a password against the block's digest and decrypts by
 * rewriting the file. Decrypt relies on ReadInfoBlock for the plain head bytes and the content's
 * seed and kind, and on the second scheme's header decipherment for the header region.
 */
#include "datafile/encryption/VxDBFileEncryption.h"

#include "datafile/encryption/VxContentScrambler.h"
#include "datafile/encryption/VxDBFileEncryption2.h"
#include "datafile/encryption/VxDBFileEncryption3.h"
#include "datafile/encryption/VxDBFileRewriter.h"

bool TVxDBFileEncryption::HasMarker(const QByteArray &AHead)
{
    // Only 15 bytes are compared, because byte 15 holds the seed and differs from file to file.
    return AHead.size() >= 16 && AHead.left(15) == Marker(0).left(15);
}

QByteArray TVxDBFileEncryption::Marker(quint8 AInfoSeed)
{
    QByteArray marker;
    // The two bytes and thirteen characters fill bytes 0 to 14, so the seed lands at byte 15.
    marker.append(char(8)).append(char(18)).append("QuelmarinPIMF").append(static_cast<char>(AInfoSeed));
    return marker;
}

TEncryptedVxDBFileExtInfo TVxDBFileEncryption::ReadInfoBlock(const QString &AFile)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    const QByteArray head = TVxDBFileRewriter::ReadAt(AFile, 0, 16);
    // A file too short for the header region plus a block gives a record that is not Valid.
    if (head.size() < 16 || size < ContentStart + TEncryptedVxDBFileExtInfo::BlockSize)
        return TEncryptedVxDBFileExtInfo();
    const QByteArray block
        = TVxDBFileRewriter::ReadAt(AFile, size - TEncryptedVxDBFileExtInfo::BlockSize, TEncryptedVxDBFileExtInfo::BlockSize);
    // The marker's seed is tried first.
    const quint8 markerSeed = static_cast<quint8>(head[15]);
    TEncryptedVxDBFileExtInfo info = TEncryptedVxDBFileExtInfo::Decode(block, markerSeed);
    for (quint8 seed : TVxContentScrambler::SeedTable()) {
        if (info.Valid)
            break;
        // The marker's seed was already tried above, so it is skipped here.
        if (seed != markerSeed)
            info = TEncryptedVxDBFileExtInfo::Decode(block, seed);
    }
    return info;
}

bool TVxDBFileEncryption::IsValidPassword(const QString &AFile, const QString &APassword)
{
    const TEncryptedVxDBFileExtInfo info = ReadInfoBlock(AFile);
    if (info.Valid)
        return TEncryptedVxDBFileExtInfo::DigestOf(APassword) == info.PasswordDigest;
    // Without a valid block, the second scheme decides.
    return TVxDBFileEncryption2::IsValidPassword(AFile, APassword);
}

void TVxDBFileEncryption::Decrypt(const QString &AFile, const QString &APassword)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    QByteArray head = TVxDBFileRewriter::ReadAt(AFile, 0, ContentStart);
    // Files at or below MaxUntouchedSize, and unmarked files, are left alone.
    if (size <= TVxDBFileEncryption3::MaxUntouchedSize || !HasMarker(head))
        return;
    const TEncryptedVxDBFileExtInfo info = ReadInfoBlock(AFile);
    // A password that does not open the header region changes nothing.
    if (!info.Valid || !TVxDBFileEncryption2::DecipherHeaderRegion(head, APassword))
        return;
    // The earlier decipherment only tested a copy; here the bytes that Rewrite passes are
    // deciphered, and bytes 0 to 15 get back the plain head kept in the block in place of the
    // marker.
    TVxDBFileRewriter::Rewrite(
        AFile, AFile, ContentStart, size - TEncryptedVxDBFileExtInfo::BlockSize,
        [&info, &APassword](QByteArray &AHead) {
            TVxDBFileEncryption2::DecipherHeaderRegion(AHead, APassword);
            AHead.replace(0, 16, info.PlainHead);
        },
        [&info](char *AData, qsizetype ALength, qint64 AOffset) {
            // AOffset goes straight to Unscramble, so the place modulo 4 holds across pieces; a
            // content seed of 0 leaves the content as it is.
            TVxContentScrambler::Unscramble(AData, ALength, AOffset, info.ContentSeed, info.ContentKind);
        });
}
