/*
 * Reads and decrypts files of the older marked scheme. HasMarker recognises the marker at bytes 4
 * to 15, and DecipherHeaderRegion restores bytes 16 to 1039 with the password. Decrypt chains both
 * checks, then streams the file through TVxDBFileRewriter. Its head callback deciphers the region
 * again on the rewriter's own copy of the first 1040 bytes and writes "Standard Jet" over the
 * marker. Its content callback unscrambles each chunk with the seed and kind taken from bytes 14
 * and 15. IsValidPassword relies on the same deciphering test, since no password digest is stored.
 */
#include "datafile/encryption/VxDBFileEncryption2.h"

#include "datafile/encryption/VxContentScrambler.h"
#include "datafile/encryption/VxDBFileEncryption3.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "datafile/encryption/VxRegionCipher.h"

bool TVxDBFileEncryption2::HasMarker(const QByteArray &AHead)
{
    // Only the first ten marker bytes are compared, because bytes 14 and 15 carry the seed and
    // kind and differ from file to file; Marker(0, 0) is therefore cut before them.
    return AHead.size() >= 16 && AHead.mid(4, 10) == Marker(0, 0).left(10);
}

QByteArray TVxDBFileEncryption2::Marker(quint8 AContentSeed, quint8 AContentKind)
{
    QByteArray marker;
    marker.append(char(8)).append(char(18)).append("QmrPIMF").append(char(1));
    marker.append(static_cast<char>(AContentSeed)).append(static_cast<char>(AContentKind));
    return marker;
}

const QByteArray &TVxDBFileEncryption2::StandardJet()
{
    static const QByteArray text("Standard Jet");
    return text;
}

bool TVxDBFileEncryption2::HeaderRegionIsPlain(const QByteArray &AHead)
{
    return AHead.size() >= 19 && AHead.mid(16, 3) == " DB";
}

bool TVxDBFileEncryption2::DecipherHeaderRegion(QByteArray &AHead, const QString &APassword)
{
    if (HeaderRegionIsPlain(AHead))
        return true;
    // A head shorter than 1040 bytes cannot hold the whole region; AHead is left unchanged.
    if (AHead.size() < HeaderRegionStart + HeaderRegionLength)
        return false;
    QByteArray region = AHead.mid(HeaderRegionStart, HeaderRegionLength);
    // The region is deciphered on a copy, so AHead is only changed once the " DB" check below
    // passes.
    TVxRegionCipher::Decipher(region, 0, HeaderRegionLength, APassword);
    if (!region.startsWith(" DB"))
        return false;
    AHead.replace(HeaderRegionStart, HeaderRegionLength, region);
    return true;
}

bool TVxDBFileEncryption2::IsValidPassword(const QString &AFile, const QString &APassword)
{
    QByteArray head = TVxDBFileRewriter::ReadAt(AFile, 0, ContentStart);
    if (HeaderRegionIsPlain(head))
        return APassword.isEmpty();
    return DecipherHeaderRegion(head, APassword);
}

void TVxDBFileEncryption2::Decrypt(const QString &AFile, const QString &APassword)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    QByteArray head = TVxDBFileRewriter::ReadAt(AFile, 0, ContentStart);
    if (size <= TVxDBFileEncryption3::MaxUntouchedSize || !HasMarker(head) || !DecipherHeaderRegion(head, APassword))
        return;
    // The seed and kind are taken here, before the head callback overwrites bytes 4 to 15 with
    // "Standard Jet".
    const quint8 seed = static_cast<quint8>(head[14]);
    const int kind = static_cast<quint8>(head[15]);
    TVxDBFileRewriter::Rewrite(
        AFile, AFile, ContentStart, size,
        [&APassword](QByteArray &AHead) {
            DecipherHeaderRegion(AHead, APassword);
            AHead.replace(4, 12, StandardJet());
        },
        [seed, kind](char *AData, qsizetype ALength, qint64 AOffset) {
            TVxContentScrambler::Unscramble(AData, ALength, AOffset, seed, kind);
        });
}
