/*
 * Encrypts plain Firebird files with the built-in key and decrypts all four variants, which it
 * tells apart by the first byte. Encrypt checks that the file is long enough, untagged and plain
 * Firebird, then rewrites it: the head callback masks bytes 0 to 15 and enciphers 16 to 1023 and
 * 4096 to 5119, and chunks from 5120 may be scrambled. Decryption first fills a TDecryption
 * through DecryptionOf with the key, second region, content start and seed; DecryptTo streams a
 * file through it and DecryptedHead applies it in memory. Legacy variants take the password as key
 * and the page size as region start, so their password is checked before anything is decrypted.
 */
#include "datafile/encryption/VxDBFileEncryption3.h"

#include "datafile/encryption/FirebirdFileHead.h"
#include "datafile/encryption/VxContentScrambler.h"
#include "datafile/encryption/VxDBFileKeyText.h"
#include "datafile/encryption/VxDBFileRewriter.h"
#include "datafile/encryption/VxRegionCipher.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <array>

namespace {

constexpr qint64 CHeaderEnd = 1024;       // bytes 16 to 1023 are enciphered
constexpr qint64 CRegionLength = 1024;
// Bytes 0 to 15 are only XOR-masked; encipherment starts right after them, at 16.
constexpr int CMaskedBytes = 16;

// The masks of the four variants; their tags (1 XOR mask) differ from one
// another and from 0, 1 and 8, the first bytes of plain files.
constexpr std::array<quint8, 4> CMasks{0x5A, 0x3C, 0xA6, 0xC2};
// The content seeds of the scrambled variants.
constexpr quint8 CBuiltInContentSeed = 0x6B;
constexpr quint8 CLegacyContentSeed = 0x4F;

// Reads a 16-bit little-endian value: bytes 0x00, 0x10 give 0x1000 = 4096. It returns 0 when the
// two bytes are missing, and ValidPageSize rejects 0.
int PageSizeOf(const QByteArray &ABytes, qsizetype AOffset)
{
    if (ABytes.size() < AOffset + 2)
        return 0;
    return static_cast<quint8>(ABytes[AOffset]) | (static_cast<quint8>(ABytes[AOffset + 1]) << 8);
}

bool ValidPageSize(int APageSize)
{
    // 4096 passes; 1000 and 0 fail.
    return APageSize > 0 && APageSize % 1024 == 0;
}

void XorHead(QByteArray &AHead, quint8 AMask)
{
    // Stops at AHead's end for a short head. XOR with the same mask undoes itself, so this one
    // routine both masks and unmasks.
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
    // A file shorter than 1024 bytes cannot give a page size.
    if (header.size() < CHeaderEnd)
        return 0;
    // Deciphers bytes 16 to 1023 of the copy; only bytes 16 and 17 are read afterwards, and any
    // value that is not a positive multiple of 1024 gives 0.
    TVxRegionCipher::Decipher(header, CMaskedBytes, CHeaderEnd - CMaskedBytes, APassword);
    const int pageSize = PageSizeOf(header, CMaskedBytes);
    return ValidPageSize(pageSize) ? pageSize : 0;
}

} // namespace

quint8 TVxDBFileEncryption3::MaskOf(TVariant AVariant)
{
    // Any value outside 0 to 3, evNone included, gets mask 0, so TagOf(evNone) is 1, the first
    // byte of a plain file.
    return AVariant >= evBuiltInKey && AVariant <= evLegacyScrambled ? CMasks[AVariant] : 0;
}

quint8 TVxDBFileEncryption3::TagOf(TVariant AVariant)
{
    // For evBuiltInKey: 1 XOR 0x5A = 0x5B.
    return quint8(1 ^ MaskOf(AVariant));
}

TVxDBFileEncryption3::TVariant TVxDBFileEncryption3::VariantOfTag(quint8 AFirstByte)
{
    // Tries the four variants in turn; evNone is never returned for a tag match, because the loop
    // starts at evBuiltInKey.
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

bool TVxDBFileEncryption3::IsPlainFirebirdHead(const QByteArray &AHead, qint64 AFileSize)
{
    if (AHead.isEmpty() || static_cast<quint8>(AHead[0]) != 1)
        return false;
    const int pageSize = PageSizeOf(AHead, 16);
    // With a page size of 4096, the file must be at least 8192 bytes and the head at least 4097
    // bytes, and byte 4096 must be 2.
    return ValidPageSize(pageSize) && AFileSize >= 2 * qint64(pageSize) && AHead.size() > pageSize
           && static_cast<quint8>(AHead[pageSize]) == 2;
}

bool TVxDBFileEncryption3::IsPlainFirebirdFile(const QString &AFile)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    // Fewer than 18 bytes cannot hold the page size at 16; the -1 that SizeOf gives for an
    // unreadable file also ends here.
    if (size < 18)
        return false;
    const int pageSize = PageSizeOf(TVxDBFileRewriter::ReadAt(AFile, 0, 18), 16);
    if (!ValidPageSize(pageSize))
        return false;
    // Reads one byte past the first page, so that IsPlainFirebirdHead can test the first byte of
    // the second page.
    return IsPlainFirebirdHead(TVxDBFileRewriter::ReadAt(AFile, 0, pageSize + 1), size);
}

TVxDBFileEncryption3::TVariant TVxDBFileEncryption3::VariantOfFile(const QString &AFile)
{
    // SizeOf's -1 for an unreadable file also falls under this limit.
    if (TVxDBFileRewriter::SizeOf(AFile) <= MaxUntouchedSize)
        return evNone;
    const QByteArray first = TVxDBFileRewriter::ReadAt(AFile, 0, 1);
    return first.isEmpty() ? evNone : VariantOfTag(static_cast<quint8>(first[0]));
}

void TVxDBFileEncryption3::Encrypt(const QString &AFile, const QString &APassword, bool AEncryptFileContent)
{
    (void)APassword;
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    if (size <= MaxUntouchedSize || VariantOfFile(AFile) != evNone || !IsPlainFirebirdFile(AFile))
        return;
    const TVariant variant = AEncryptFileContent ? evBuiltInKeyScrambled : evBuiltInKey;
    const QString key = VxDBFileKeyText();
    // The head is the first 5120 bytes, so the mask and both enciphered regions are handled in the
    // head callback; the offsets Scramble receives count from 5120.
    TVxDBFileRewriter::Rewrite(
        AFile, AFile, BuiltInContentStart, size,
        [variant, &key](QByteArray &AHead) {
            // Masking and enciphering touch separate ranges (0 to 15, then from 16), so byte 0
            // stays readable as the tag.
            XorHead(AHead, MaskOf(variant));
            TVxRegionCipher::Encipher(AHead, CMaskedBytes, CHeaderEnd - CMaskedBytes, key);
            TVxRegionCipher::Encipher(AHead, BuiltInRegionStart, CRegionLength, key);
        },
        variant == evBuiltInKeyScrambled ? TVxDBFileRewriter::TContentProc(
                                               [](char *AData, qsizetype ALength, qint64 AOffset) {
                                                   TVxContentScrambler::Scramble(AData, ALength, AOffset,
                                                                                 CBuiltInContentSeed, 0);
                                               })
                                         : TVxDBFileRewriter::TContentProc());
}

void TVxDBFileEncryption3::Decrypt(const QString &AFile, const QString &APassword)
{
    DecryptTo(AFile, AFile, APassword);
}

namespace {

// How a file of the scheme is decrypted: its key, the second enciphered
// region, where the content starts and the content's seed.
struct TDecryption
{
    TVxDBFileEncryption3::TVariant Variant = TVxDBFileEncryption3::evNone;
    QString Key;
    qint64 RegionStart = 0;
    qint64 ContentStart = 0;
    quint8 Seed = 0;

    void DecryptHead(QByteArray &AHead) const
    {
        // The mask is recovered from the tag, because tag = 1 XOR mask: 0x5B gives 0x5A. It is
        // taken before XorHead sets byte 0 back to 1.
        const quint8 mask = static_cast<quint8>(AHead[0]) ^ 1;
        TVxRegionCipher::Decipher(AHead, CMaskedBytes, CHeaderEnd - CMaskedBytes, Key);
        TVxRegionCipher::Decipher(AHead, RegionStart, CRegionLength, Key);
        XorHead(AHead, mask);
    }
    void DecryptContent(char *AData, qsizetype ALength, qint64 AOffset) const
    {
        // Kind 0, as in Encrypt.
        TVxContentScrambler::Unscramble(AData, ALength, AOffset, Seed, 0);
    }
};

// The decryption of a file, when it is encrypted by the scheme and APassword
// opens it (a legacy variant); false otherwise.
bool DecryptionOf(const QString &AFile, const QString &APassword, TDecryption &ADecryption)
{
    const qint64 size = TVxDBFileRewriter::SizeOf(AFile);
    ADecryption.Variant = TVxDBFileEncryption3::VariantOfFile(AFile);
    if (size <= TVxDBFileEncryption3::MaxUntouchedSize || ADecryption.Variant == TVxDBFileEncryption3::evNone)
        return false;
    ADecryption.Key = VxDBFileKeyText();
    ADecryption.RegionStart = TVxDBFileEncryption3::BuiltInRegionStart;
    // For legacy variants the password must first pass IsValidPassword; it then serves as the key,
    // and the second region sits at the page size read from the deciphered header.
    if (IsLegacy(ADecryption.Variant)) {
        if (!TVxDBFileEncryption3::IsValidPassword(AFile, APassword))
            return false;
        ADecryption.Key = APassword;
        ADecryption.RegionStart = LegacyPageSize(AFile, APassword);
    }
    // Built-in variants: 4096 + 1024 = 5120; a legacy file with 8192-byte pages: 9216.
    ADecryption.ContentStart = ADecryption.RegionStart + CRegionLength;
    ADecryption.Seed = TVxDBFileEncryption3::ContentSeedOf(ADecryption.Variant);
    return true;
}

} // namespace

bool TVxDBFileEncryption3::DecryptTo(const QString &ASource, const QString &ATarget, const QString &APassword)
{
    TDecryption decryption;
    if (!DecryptionOf(ASource, APassword, decryption))
        return false;
    TVxDBFileRewriter::Rewrite(
        ASource, ATarget, decryption.ContentStart, TVxDBFileRewriter::SizeOf(ASource),
        [&decryption](QByteArray &AHead) { decryption.DecryptHead(AHead); },
        decryption.Seed ? TVxDBFileRewriter::TContentProc([&decryption](char *AData, qsizetype ALength,
                                                                        qint64 AOffset) {
            decryption.DecryptContent(AData, ALength, AOffset);
        })
                        : TVxDBFileRewriter::TContentProc());
    return true;
}

QByteArray TVxDBFileEncryption3::DecryptedHead(const QString &AFile, const QString &APassword, qint64 ALength)
{
    TDecryption decryption;
    if (!DecryptionOf(AFile, APassword, decryption))
        return QByteArray();
    // At least ContentStart bytes are read, so the whole head can be deciphered even when ALength
    // is shorter; ALength 1024 still reads 5120 bytes of a built-in file.
    QByteArray bytes = TVxDBFileRewriter::ReadAt(AFile, 0, std::max(ALength, decryption.ContentStart));
    QByteArray head = bytes.left(decryption.ContentStart);
    decryption.DecryptHead(head);
    QByteArray content = bytes.mid(decryption.ContentStart);
    if (decryption.Seed)
        decryption.DecryptContent(content.data(), content.size(), 0);
    // Cut back to ALength, since more bytes may have been read to decipher the head.
    return (head + content).left(ALength);
}

bool TVxDBFileEncryption3::DecryptsToWholeFile(const QString &AFile, const QString &APassword)
{
    const QByteArray first = DecryptedHead(AFile, APassword, CHeaderEnd);
    // Nothing to decrypt (or a legacy password that fails) counts as whole.
    if (first.isEmpty())
        return true;
    // The first 1024 bytes tell TFirebirdFileHead how many bytes it needs; that many are then
    // decrypted and checked against the file's size.
    return TFirebirdFileHead::WholeFile(DecryptedHead(AFile, APassword, TFirebirdFileHead::NeededLength(first)),
                                        TVxDBFileRewriter::SizeOf(AFile));
}

bool TVxDBFileEncryption3::IsValidPassword(const QString &AFile, const QString &APassword)
{
    const TVariant variant = VariantOfFile(AFile);
    // Untagged files and built-in variants need no password.
    if (!IsLegacy(variant))
        return true;
    const int pageSize = LegacyPageSize(AFile, APassword);
    if (pageSize == 0)
        return false;
    QByteArray region = TVxDBFileRewriter::ReadAt(AFile, pageSize, CRegionLength);
    if (region.size() < CRegionLength)
        return false;
    TVxRegionCipher::Decipher(region, 0, CRegionLength, APassword);
    // The region at the page size is where a plain file's second page starts, whose first byte is
    // 2.
    return static_cast<quint8>(region[0]) == 2;
}
