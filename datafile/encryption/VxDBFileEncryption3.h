#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

// The encryption at rest of a Firebird data file (the scheme written today).
//
// Layout of an encrypted file: bytes 0 to 15 XORed with a one-byte mask of
// the variant, so that the first byte (always 1 in a Firebird file) becomes
// the variant's tag; bytes 16 to 1023 AES-enciphered (ECB, 128-bit key of the
// key text's ANSI bytes); a second region of 1024 bytes AES-enciphered (at
// 4096 for the built-in key, at the page size for the legacy variants); the
// rest plain, or scrambled (TVxContentScrambler, kind 0, the variant's fixed
// seed) from the end of that region.
//
// The built-in key variants use the program's key text (VxDBFileKeyText) and
// are the only ones written; the legacy variants, keyed by the file password,
// are still read. Every change goes through TVxDBFileRewriter, so that a file
// is never left half encrypted: an interruption leaves it as it was.
class TVxDBFileEncryption3
{
public:
    TVxDBFileEncryption3() = delete;

    enum TVariant : int {
        evNone = -1,
        evBuiltInKey = 0,             // built-in key, plain content
        evBuiltInKeyScrambled = 1,    // built-in key, scrambled content from 5120
        evLegacy = 2,                 // the file password, plain content
        evLegacyScrambled = 3         // the file password, scrambled from page size + 1024
    };

    // Files of this size or less are never encrypted or decrypted.
    static constexpr qint64 MaxUntouchedSize = 1039;
    // Where the built-in variants' second region and scrambled content start.
    static constexpr qint64 BuiltInRegionStart = 4096;
    static constexpr qint64 BuiltInContentStart = 5120;

    static quint8 MaskOf(TVariant AVariant);
    // The first byte of a file of the variant: 1 XOR its mask.
    static quint8 TagOf(TVariant AVariant);
    // The variant whose tag the byte is; evNone for any other byte.
    static TVariant VariantOfTag(quint8 AFirstByte);
    // The fixed seed of a variant's content scrambling (0: not scrambled).
    static quint8 ContentSeedOf(TVariant AVariant);

    // The head of a plain Firebird database: first byte 1, a page size (the
    // 16-bit little-endian value at 16) that is a multiple of 1024, a file of
    // at least two pages whose second page starts with 2 (the header page and
    // the page inventory page). AHead holds at least the file's first page
    // size + 1 bytes when the file has them.
    static bool IsPlainFirebirdHead(const QByteArray &AHead, qint64 AFileSize);
    // The same for a file on disk (false when it cannot be read).
    static bool IsPlainFirebirdFile(const QString &AFile);
    // The variant of a file (evNone for a plain, short or unreadable file).
    static TVariant VariantOfFile(const QString &AFile);

    // Encrypts a plain Firebird file larger than 1039 bytes with the built-in
    // key, its whole content too when AEncryptFileContent; any other file is
    // left alone. The password plays no part. Errors pass on, the file
    // unchanged.
    static void Encrypt(const QString &AFile, const QString &APassword, bool AEncryptFileContent);
    // Decrypts an encrypted file larger than 1039 bytes in place (the legacy
    // variants with APassword); any other file is left alone, and so is a
    // legacy file that APassword does not open.
    static void Decrypt(const QString &AFile, const QString &APassword);
    // The same, writing the plain file to ATarget (ASource stays as it is);
    // nothing is written when there is nothing to decrypt.
    static bool DecryptTo(const QString &ASource, const QString &ATarget, const QString &APassword);
    // The first ALength bytes of the file as they decrypt, in memory; empty
    // when there is nothing to decrypt (or APassword does not open a legacy
    // file).
    static QByteArray DecryptedHead(const QString &AFile, const QString &APassword, qint64 ALength);
    // False when the file decrypts to a Firebird database that was cut off
    // (TFirebirdFileHead); true for anything else.
    static bool DecryptsToWholeFile(const QString &AFile, const QString &APassword);
    // True for a file without a tag or of a built-in variant; for a legacy
    // variant, whether APassword deciphers its two regions into the start of
    // a Firebird file.
    static bool IsValidPassword(const QString &AFile, const QString &APassword);
};
