/*
 * Turns texts and streams into AES cipher bytes in electronic-codebook mode and back. Texts become
 * bytes in UTF-8 or the ANSI code page and go through memory streams into AESEncryptStreamECB or
 * AESDecryptStreamECB, and the results are decoded again. Stream callers can put an eight-byte
 * plain-size header in front of the blocks, and decryption uses it to cut off the zero padding.
 */
#include "foundation/crypto/AESUtils.h"

#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESHex.h"
#include "foundation/crypto/AESStreamECB.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"

#include <QtCore/QStringDecoder>
#include <QtCore/QtEndian>

#include <algorithm>

namespace {

// This is the byte width of the qint64 plain size, stored little-endian.
constexpr qint64 SizeHeaderLength = 8;

QByteArray TextBytes(const QString &AText, bool AUTF8)
{
    return AUTF8 ? AText.toUtf8() : TCodePage::ToAnsi(AText);
}

QString BytesText(const QByteArray &ABytes, bool AUTF8)
{
    return AUTF8 ? QString::fromUtf8(ABytes) : TCodePage::FromAnsi(ABytes);
}

// Removes only the trailing code-0 characters: "ab\0\0" becomes "ab", and a text of only code-0
// characters becomes empty.
QString TextWithoutTrailingNulls(QString AText)
{
    qsizetype length = AText.size();
    while (length > 0 && AText.at(length - 1).unicode() == 0)
        --length;
    AText.truncate(length);
    return AText;
}

// The plain bytes of a cipher text, padding included; false on any error.
bool DecryptBytes(const QString &AText, const QString &AKey, int AKeySize, bool AHexInput, bool AUTF8,
                  QByteArray &APlainBytes)
{
    // The key size is checked before the try, because the cipher constructor would raise for an
    // invalid selector.
    if (!TAESCipher::IsValidKeySize(AKeySize))
        return false;
    // A bad hexadecimal pair or a length that is not whole blocks raises an Exception, which ends
    // in the catch below as false.
    try {
        TMemoryStream source(AHexInput ? AESHexToBytes(AText) : TextBytes(AText, AUTF8));
        const TAESCipher cipher(AKeySize, TextBytes(AKey, AUTF8));
        TMemoryStream dest;
        // A count of 0 rewinds the source and decrypts all of it; a 20-byte source fails the
        // whole-block check before anything is read.
        AESDecryptStreamECB(source, 0, cipher, dest);
        APlainBytes = dest.Bytes();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

QString AESEncryptString(const QString &AText, const QString &AKey, int AKeySize, bool AHexOutput, bool AUTF8)
{
    QByteArray cipherBytes;
    // With an invalid key size, cipherBytes stays empty and the result is the empty text.
    if (TAESCipher::IsValidKeySize(AKeySize)) {
        const TAESCipher cipher(AKeySize, TextBytes(AKey, AUTF8));
        TMemoryStream source(TextBytes(AText, AUTF8));
        TMemoryStream dest;
        AESEncryptStreamECB(source, 0, cipher, dest);
        cipherBytes = dest.Bytes();
    }
    // The cipher text is encoded as hexadecimal or in the text encoding, and its trailing code-0
    // characters are dropped as well.
    return TextWithoutTrailingNulls(AHexOutput ? AESBytesToHex(cipherBytes) : BytesText(cipherBytes, AUTF8));
}

QString AESDecryptString(const QString &AText, const QString &AKey, int AKeySize, bool AHexInput, bool AUTF8)
{
    QByteArray plainBytes;
    if (!DecryptBytes(AText, AKey, AKeySize, AHexInput, AUTF8, plainBytes))
        return QString();
    return TextWithoutTrailingNulls(BytesText(plainBytes, AUTF8));
}

bool AESTryDecryptString(const QString &AText, const QString &AKey, int AKeySize, bool AHexInput, bool AUTF8,
                         QString &APlain)
{
    if (!TAESCipher::IsValidKeySize(AKeySize))
        return false;
    // The empty text is answered before any decryption, so it counts as success even though it has
    // no blocks.
    if (AText.isEmpty()) {
        APlain.clear();
        return true;
    }
    // An odd number of digits reads as no bytes at all: not a cipher text.
    if (AHexInput && AText.size() % 2 != 0)
        return false;
    QByteArray plainBytes;
    if (!DecryptBytes(AText, AKey, AKeySize, AHexInput, AUTF8, plainBytes))
        return false;
    if (AUTF8) {
        // The stateless strict decoder flags invalid UTF-8 sequences through hasError, and such
        // bytes count as a failure here.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(plainBytes);
        if (decoder.hasError())
            return false;
        APlain = TextWithoutTrailingNulls(text);
    } else {
        // Bytes the code page has no character for came from another key.
        const QString text = BytesText(plainBytes, false);
        // The decoded text must encode back to the same bytes; if the code page has no character
        // for a byte, the round trip differs.
        if (TextBytes(text, false) != plainBytes)
            return false;
        APlain = TextWithoutTrailingNulls(text);
    }
    return true;
}

void AESEncryptStream(TStream &ASource, TStream &ADest, const QString &AKey, int AKeySize, bool AWriteSize)
{
    if (!TAESCipher::IsValidKeySize(AKeySize))
        return;
    // Here the key is always taken as ANSI bytes, whatever encoding the string functions use.
    const TAESCipher cipher(AKeySize, TCodePage::ToAnsi(AKey));
    ASource.SetPosition(0);
    if (AWriteSize) {
        uchar header[SizeHeaderLength];
        // The header records the size of the whole source, which is what count 0 encrypts from
        // position 0.
        qToLittleEndian<qint64>(ASource.Size(), header);
        ADest.WriteBuffer(header, SizeHeaderLength);
    }
    AESEncryptStreamECB(ASource, 0, cipher, ADest);
}

void AESDecryptStream(TStream &ASource, TStream &ADest, const QString &AKey, int AKeySize, bool AReadSize)
{
    if (!TAESCipher::IsValidKeySize(AKeySize))
        return;
    const TAESCipher cipher(AKeySize, TCodePage::ToAnsi(AKey));
    ASource.SetPosition(0);
    // The destination's start position anchors both the cut to the plain size and the final
    // position.
    const qint64 start = ADest.Position();
    qint64 plainSize = 0;
    if (AReadSize) {
        uchar header[SizeHeaderLength];
        ASource.ReadBuffer(header, SizeHeaderLength);
        plainSize = qFromLittleEndian<qint64>(header);
    }
    // A count of 0 would mean the whole stream, header included.
    const qint64 left = std::max<qint64>(ASource.Size() - ASource.Position(), 0);
    // When only a header or nothing is present, nothing is decrypted and ADest keeps its size.
    if (left > 0)
        AESDecryptStreamECB(ASource, left, cipher, ADest);
    if (AReadSize)
        ADest.SetSize(start + std::clamp<qint64>(plainSize, 0, left));
    ADest.SetPosition(start);
}
