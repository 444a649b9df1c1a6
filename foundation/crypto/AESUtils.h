#pragma once

#include <QtCore/QString>

class TStream;

// AES in electronic-codebook mode with a key given as text. The key text's
// bytes fill a buffer of the selected key size (AESKeySize128, AESKeySize192
// or AESKeySize256 of foundation/crypto/AESCipher.h) that holds zero bytes first:
// longer keys are cut, shorter ones zero-padded. A last block shorter than 16
// bytes is zero-padded before it is encrypted. Any other key-size value
// encrypts and decrypts nothing: the result is empty and streams are left
// untouched.
//
// A wrong key is not detected: decryption then yields other bytes. Callers
// that must know keep a hash or marker of their own.

// AText and AKey as bytes in UTF-8 (AUTF8) or the system ANSI code page,
// encrypted whole. With AHexOutput the cipher bytes come back as hexadecimal
// text (foundation/crypto/AESHex.h: upper case, high four bits first), otherwise
// decoded in the same encoding. Trailing characters of code 0 are removed
// from the result. Errors pass to the caller.
QString AESEncryptString(const QString &AText, const QString &AKey, int AKeySize, bool AHexOutput, bool AUTF8);

// The reverse. With AHexInput AText is hexadecimal text (an odd number of
// characters gives no bytes), otherwise its bytes in the encoding are taken.
// The plain bytes are decoded in the encoding and trailing characters of
// code 0 (the padding, and any the text itself ended in) are removed. Any
// error (a length that is not whole blocks, a character that is not a
// hexadecimal digit) gives an empty text.
QString AESDecryptString(const QString &AText, const QString &AKey, int AKeySize, bool AHexInput, bool AUTF8);

// AESDecryptString for callers that must tell a failure from an empty text:
// false (APlain untouched) when the key size is not valid, the hexadecimal
// text is not whole pairs of hexadecimal digits, the cipher bytes are not
// whole blocks, or the plain bytes are no text of the encoding (not valid
// UTF-8 with AUTF8; without it, bytes the ANSI code page has no character
// for). The empty text deciphers to the empty text.
bool AESTryDecryptString(const QString &AText, const QString &AKey, int AKeySize, bool AHexInput, bool AUTF8,
                         QString &APlain);

// Encrypts the whole of ASource (rewound to position 0) into ADest at its
// position; the key is the key text's bytes in the system ANSI code page.
// With AWriteSize the plain size goes first, as a signed 64-bit little-endian
// integer of 8 bytes. ADest's position is left behind the last block.
// Errors (stream errors among them) pass to the caller.
void AESEncryptStream(TStream &ASource, TStream &ADest, const QString &AKey, int AKeySize, bool AWriteSize);

// The reverse: ASource is rewound to position 0; with AReadSize its first 8
// bytes are the plain size N and ADest's size is set to its position P before
// the call plus N, which cuts the padding off (N is held within what was
// decrypted, so a damaged size neither grows nor empties more than the
// decrypted part). Everything behind goes decrypted into ADest at P; ADest's
// position is set back to P. Raises EAESError "Invalid buffer size for
// decryption" when the encrypted part is not whole blocks, EReadError when the
// size header is cut short.
void AESDecryptStream(TStream &ASource, TStream &ADest, const QString &AKey, int AKeySize, bool AReadSize);
