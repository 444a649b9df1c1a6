/*
 * Converts the 128-byte record of the first older scheme's information block to and from its
 * 1024-byte scrambled block. Decode undoes Encode's steps in reverse order: the buffer scrambler
 * under ThirdSeed, then the text scrambler under SecondSeed and then under the block seed, then
 * hex text back to bytes, reading each field at a fixed offset.
 */
#include "datafile/encryption/EncryptedVxDBFileExtInfo.h"

#include "foundation/crypto/KwEncryption.h"
#include "foundation/crypto/SHA1Utils.h"
#include "foundation/text/StrUtils.h"

namespace {

// Byte offsets of the record's fields; the 64-byte digest at 20 ends at 83, so the seed follows
// right after it at 84.
constexpr int CHeadAt = 4;
constexpr int CDigestAt = 20;
constexpr int CDigestLength = 64;
constexpr int CSeedAt = 84;
constexpr int CKindAt = 88;

} // namespace

int TEncryptedVxDBFileExtInfo::SecondSeed(quint8 ASeed)
{
    // ASeed is promoted to int, so there is no overflow, and the result is 1 to 254; seed 10 gives
    // 67 % 254 + 1 = 68.
    return (ASeed * 5 + 17) % 254 + 1;
}

int TEncryptedVxDBFileExtInfo::ThirdSeed(quint8 ASeed)
{
    // Same range as SecondSeed; seed 10 gives 131 % 254 + 1 = 132.
    return (ASeed * 3 + 101) % 254 + 1;
}

QString TEncryptedVxDBFileExtInfo::DigestOf(const QString &APassword)
{
    return GetSHA1HexStr(APassword + QStringLiteral("k#q!"));
}

TEncryptedVxDBFileExtInfo TEncryptedVxDBFileExtInfo::Decode(const QByteArray &ABlock, quint8 ASeed)
{
    TEncryptedVxDBFileExtInfo info;
    // A block of the wrong size gives a default record, which is not Valid.
    if (ABlock.size() != BlockSize)
        return info;
    // Copy first, because the buffer scrambler works in place and ABlock is const.
    QByteArray buffer = ABlock;
    TkwEncryption::Decode(buffer, BlockSize, ThirdSeed(ASeed));
    const QString text = TkwEncryption::Decode(
        TkwEncryption::Decode(QString::fromLatin1(buffer), SecondSeed(ASeed)), ASeed);
    QByteArray record;
    int size = RecordSize;
    record.resize(RecordSize);
    // The text must be exactly 256 hex characters that convert to exactly 128 bytes; otherwise the
    // result is not Valid, and ReadInfoBlock tries its next seed.
    if (text.size() != 2 * RecordSize || !TStrUtils::HexStrToBytes(text, record, size) || size != RecordSize)
        return info;
    info.PlainHead = record.mid(CHeadAt, 16);
    // This match is what rejects a wrong seed, since a block decoded under the wrong seed gives
    // other bytes.
    info.Valid = info.PlainHead.mid(4, 12) == "Standard Jet";
    const QByteArray digest = record.mid(CDigestAt, CDigestLength);
    // The digest runs up to its first zero byte, or all 64 bytes when there is none.
    info.PasswordDigest = QString::fromLatin1(digest.left(digest.indexOf('\0') < 0 ? digest.size() : digest.indexOf('\0')));
    info.ContentSeed = static_cast<quint8>(record[CSeedAt]);
    info.ContentKind = static_cast<quint8>(record[CKindAt]);
    return info;
}

QByteArray TEncryptedVxDBFileExtInfo::Encode(quint8 ASeed) const
{
    QByteArray record(RecordSize, '\0');
    record[0] = 1;
    // leftJustified with truncation pads the field with zero bytes or cuts it to exactly 16 bytes.
    record.replace(CHeadAt, 16, PlainHead.leftJustified(16, '\0', true));
    record.replace(CDigestAt, CDigestLength, PasswordDigest.toLatin1().leftJustified(CDigestLength, '\0', true));
    record[CSeedAt] = static_cast<char>(ContentSeed);
    record[CKindAt] = static_cast<char>(ContentKind);
    const QString text = TkwEncryption::Encode(
        TkwEncryption::Encode(TStrUtils::BytesToHexStr(record, RecordSize), ASeed), SecondSeed(ASeed));
    // Only the first 1024 characters are kept, as Latin-1 bytes.
    QByteArray block = text.left(BlockSize).toLatin1();
    TkwEncryption::Encode(block, BlockSize, ThirdSeed(ASeed));
    return block;
}
