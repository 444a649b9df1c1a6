/*
 * Encrypts and decrypts database files, in place or into another file, in one of four variants
 * whose tag replaces the file's first byte. Encrypt XORs the first 16 bytes with the variant's
 * mask, which turns the plain first byte 1 into the tag. It then enciphers the rest of the
 * 1024-byte header and a 1024-byte region with the built-in key, and can also scramble the content
 * after that region. Decrypting reads the tag back, takes the mask from it and undoes the steps in
 * reverse order. Legacy variants use the password as the key and put the region at the file's page
 * size. All reading and writing goes through TVxDBFileRewriter::Rewrite, which takes a head
 * callback and an optional content callback.
 */
#include "datafile/VxDBFileEncryption3.h"

#include "datafile/VxContentScrambler.h"
#include "datafile/VxDBFileKeyText.h"
#include "datafile/VxDBFileRewriter.h"
#include "datafile/VxRegionCipher.h"

#include <QtCore/QFileInfo>

#include <array>

namespace {

constexpr qint64 CHeaderEnd = 1024;       // bytes 16 to 1023 are enciphered
constexpr qint64 CRegionLength = 1024;
constexpr int CMaskedBytes = 16;

// The masks of the four variants; their tags (1 XOR mask) differ from one
// another and from 0, 1 and 8, the first bytes of plain files.
constexpr std::array<quint8, 4> CMasks{0x5A, 0x3C, 0xA6, 0xC2};
// The content seeds of the scrambled variants.
constexpr quint8 CBuiltInContentSeed = 0x6B;
constexpr quint8 CLegacyContentSeed = 0x4F;

// Reads a little-endian 16-bit value, so bytes 0x00 0x10 give 4096. It returns 0 when fewer than
// two bytes lie at the offset, and ValidPageSize rejects 0.
int PageSizeOf(const QByteArray &ABytes, qsizetype AOffset)
{
    if (ABytes.size() < AOffset + 2)
        return 0;
    return static_cast<quint8>(ABytes[AOffset]) | (static_cast<quint8>(ABytes[AOffset + 1]) << 8);
}

bool ValidPageSize(int APageSize)
{
    return APageSize > 0 && APageSize % 1024 == 0;
}

// XOR is its own inverse, so the same call both masks and unmasks. It never runs past a head
// shorter than 16 bytes.
void XorHead(QByteArray &AHead, quint8 AMask)
{
    for (int i = 0; i < CMaskedBytes && i < AHead.size(); ++i)
        AHead[i] = static_cast<char>(static_cast<quint8>(AHead[i]) ^ AMask);
}

bool IsLegacy(TVxDBFileEncryption3::TVariant AVariant)
{
    return AVariant == TVxDBFileEncryption3::evLegacy || AVariant == TVxDBFileEncryption3::evLegacyScrambled;
}

// The page size of a legacy file that APassword opens (bytes 16 and 17 of
// the deciphered header); 0 when it does not give one.
int LegacyPageSize(const QString &AFile, const QString &APassword)
{
    QByteArray header = TVxDBFileRewriter::ReadAt(AFile, 0, CHeaderEnd);
    if (header.size() < CHeaderEnd)
        return 0;
    TVxRegionCipher::Decipher(header, CMaskedBytes, CHeaderEnd - CMaskedBytes, APassword);
    const int pageSize = PageSizeOf(header, CMaskedBytes);
    return ValidPageSize(pageSize) ? pageSize : 0;
}

} // namespace

// A variant outside evBuiltInKey to evLegacyScrambled gets mask 0.
quint8 TVxDBFileEncryption3::MaskOf(TVariant AVariant)
{
    return AVariant >= evBuiltInKey && AVariant <= evLegacyScrambled ? CMasks[AVariant] : 0;
}

quint8 TVxDBFileEncryption3::TagOf(TVariant AVariant)
{
    // Plain byte 0 is 1, so mask 0x5A gives tag 0x5B.
    return quint8(1 ^ MaskOf(AVariant));
}

// A first byte that matches no tag, such as the 1 of a plain file, yields evNone.
TVxDBFileEncryption3::TVariant TVxDBFileEncryption3::VariantOfTag(quint8 AFirstByte)
{
    for (int variant = evBuiltInKey; variant <= evLegacyScrambled; ++variant)
        if (TagOf(TVariant(variant)) == AFirstByte)
            return TVariant(variant);
    return evNone;
}

quint8 TVxDBFileEncryption3::ContentSeedOf(TVariant AVariant)
{
    switch (AVariant) {
    case evBuiltInKeyScrambled: return CBuiltInContentSeed;
    case evLegacyScrambled: return CLegacyContentSeed;
    default: return 0;
    }
}

// Byte 0 must be 1, and the page size at offset 16 must be valid. The file must hold two pages,
// and the byte at offset pageSize must be 2. For example, page size 4096 needs a file of at least
// 8192 bytes and a head of at least 4097 bytes.
bool TVxDBFileEncryption3::IsPlainFirebirdHead(const QByteArray &AHead, qint64 AFileSize)
{
    if (AHead.isEmpty() || static_cast<quint8>(AHead[0]) != 1)
        return false;
    const int pageSize = PageSizeOf(AHead, 16);
    return ValidPageSize(pageSize) && AFileSize >= 2 * qint64(pageSize) && AHead.size() > pageSize
           && static_cast<quint8>(AHead[pageSize]) == 2;
}

bool TVxDBFileEncryption3::IsPlainFirebirdFile(const QString &AFile)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    if (size < 18)
        return false;
    // Reads 18 bytes first to learn the page size, then pageSize + 1 bytes so that the byte at
    // offset pageSize is present.
    const int pageSize = PageSizeOf(TVxDBFileRewriter::ReadAt(AFile, 0, 18), 16);
    if (!ValidPageSize(pageSize))
        return false;
    return IsPlainFirebirdHead(TVxDBFileRewriter::ReadAt(AFile, 0, pageSize + 1), size);
}

TVxDBFileEncryption3::TVariant TVxDBFileEncryption3::VariantOfFile(const QString &AFile)
{
    // Files at or below MaxUntouchedSize never report a variant, even when their first byte
    // matches a tag.
    if (TVxDBFileRewriter::SizeOf(AFile) <= MaxUntouchedSize)
        return evNone;
    const QByteArray first = TVxDBFileRewriter::ReadAt(AFile, 0, 1);
    return first.isEmpty() ? evNone : VariantOfTag(static_cast<quint8>(first[0]));
}

void TVxDBFileEncryption3::Encrypt(const QString &AFile, const QString &APassword, bool AEncryptFileContent)
{
    (void)APassword;
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    // Files that are small, already tagged or not plain are skipped, so encrypting twice changes
    // nothing. The password is ignored and the built-in key is always used.
    if (size <= MaxUntouchedSize || VariantOfFile(AFile) != evNone || !IsPlainFirebirdFile(AFile))
        return;
    const TVariant variant = AEncryptFileContent ? evBuiltInKeyScrambled : evBuiltInKey;
    const QString key = VxDBFileKeyText();
    TVxDBFileRewriter::Rewrite(
        AFile, AFile, BuiltInContentStart, size,
        [variant, &key](QByteArray &AHead) {
            // Masking runs before enciphering, and DecryptTo undoes these steps in reverse order.
            XorHead(AHead, MaskOf(variant));
            TVxRegionCipher::Encipher(AHead, CMaskedBytes, CHeaderEnd - CMaskedBytes, key);
            TVxRegionCipher::Encipher(AHead, BuiltInRegionStart, CRegionLength, key);
        },
        variant == evBuiltInKeyScrambled ? TVxDBFileRewriter::TContentProc(
                                               [](char *AData, qsizetype ALength, qint64 AOffset) {
                                                   // The file offset is passed so that scrambling
                                                   // depends on each byte's position in the file.
                                                   TVxContentScrambler::Scramble(AData, ALength, AOffset,
                                                                                 CBuiltInContentSeed, 0);
                                               })
                                         : TVxDBFileRewriter::TContentProc());
}

void TVxDBFileEncryption3::Decrypt(const QString &AFile, const QString &APassword)
{
    DecryptTo(AFile, AFile, APassword);
}

bool TVxDBFileEncryption3::DecryptTo(const QString &ASource, const QString &ATarget, const QString &APassword)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(ASource);
    const TVariant variant = VariantOfFile(ASource);
    // Returns false without writing the target when the file is small or untagged.
    if (size <= MaxUntouchedSize || variant == evNone)
        return false;
    QString key = VxDBFileKeyText();
    qint64 regionStart = BuiltInRegionStart;
    if (IsLegacy(variant)) {
        // For legacy files the password becomes the key, and the region starts at the page size
        // read from the deciphered header. That size is non-zero once IsValidPassword has passed.
        if (!IsValidPassword(ASource, APassword))
            return false;
        key = APassword;
        regionStart = LegacyPageSize(ASource, APassword);
    }
    const qint64 contentStart = regionStart + CRegionLength;
    const quint8 seed = ContentSeedOf(variant);
    TVxDBFileRewriter::Rewrite(
        ASource, ATarget, contentStart, size,
        [regionStart, &key](QByteArray &AHead) {
            // The mask is taken from the tag before anything changes: 0x5B ^ 1 gives 0x5A.
            // Deciphering starts at byte 16, so bytes 0 to 15 stay masked until the final XOR
            // restores byte 0 to 1.
            const quint8 mask = static_cast<quint8>(AHead[0]) ^ 1;
            TVxRegionCipher::Decipher(AHead, CMaskedBytes, CHeaderEnd - CMaskedBytes, key);
            TVxRegionCipher::Decipher(AHead, regionStart, CRegionLength, key);
            XorHead(AHead, mask);
        },
        seed ? TVxDBFileRewriter::TContentProc([seed](char *AData, qsizetype ALength, qint64 AOffset) {
            TVxContentScrambler::Unscramble(AData, ALength, AOffset, seed, 0);
        })
             : TVxDBFileRewriter::TContentProc());
    return true;
}

bool TVxDBFileEncryption3::IsValidPassword(const QString &AFile, const QString &APassword)
{
    const TVariant variant = VariantOfFile(AFile);
    // Non-legacy variants take no password, so any password is accepted.
    if (!IsLegacy(variant))
        return true;
    const int pageSize = LegacyPageSize(AFile, APassword);
    if (pageSize == 0)
        return false;
    QByteArray region = TVxDBFileRewriter::ReadAt(AFile, pageSize, CRegionLength);
    if (region.size() < CRegionLength)
        return false;
    TVxRegionCipher::Decipher(region, 0, CRegionLength, APassword);
    // The deciphered region must start with 2, the value IsPlainFirebirdHead expects at offset
    // pageSize of a plain file.
    return static_cast<quint8>(region[0]) == 2;
}
