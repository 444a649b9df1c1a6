/*
 * Scrambles texts and buffers reversibly under an integer seed. The text forms shift printable
 * bytes by amounts derived from the seed, then reverse the bytes and rotate them in groups of
 * three. The decoders undo these steps in the opposite order. Encode scrambles hexadecimal text,
 * while EncodePrintStr scrambles the text's own bytes. Texts the code page cannot carry get a
 * marked UTF-8 form. The buffer form applies XOR masks that depend on each byte's index, with a
 * reversal and group rotation between them, and Decode undoes them in reverse order.
 */
#include "foundation/crypto/KwEncryption.h"

#include "foundation/text/StrUtils.h"
#include "platform/core/CodePage.h"

#include <QtCore/QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>

namespace {

constexpr int FirstPrintByte = 32;
constexpr int LastPrintByte = 126;
// Shifts wrap inside the 95 printable codes, so a shifted printable byte stays printable.
constexpr int PrintRange = LastPrintByte - FirstPrintByte + 1; // 95

// Starts the hexadecimal text of a text scrambled from its UTF-8 bytes.
constexpr char16_t Utf8HexMarker = u'U';
// Starts the printable-form result of a text scrambled from its UTF-8 bytes;
// a noncharacter, which no code page decodes to.
constexpr char16_t Utf8PrintMarker = 0xFDD0;

// Products of seeds wrap around as 32-bit integers.
int32_t Times(int32_t ASeed, int32_t AFactor)
{
    // The multiplication is done in unsigned arithmetic, so it wraps instead of overflowing as
    // signed: seed 0x40000000 times 2 gives the smallest int32.
    return static_cast<int32_t>(static_cast<uint32_t>(ASeed) * static_cast<uint32_t>(AFactor));
}

// AValue mod 95 as a shift from 0 to 94 (a negative seed would otherwise push
// bytes below the range and break the way back).
int ShiftOf(int32_t AValue)
{
    // With seed -1, -1 % 95 is -1, and adding 95 gives 94; seed 100 gives 5.
    return ((AValue % PrintRange) + PrintRange) % PrintRange;
}

struct TShifts
{
    int Odd;
    int Even;

    // Seed 100 gives Odd 5 and Even 200 mod 95 = 10; index 0 counts as even.
    explicit TShifts(int32_t ASeed) : Odd(ShiftOf(ASeed)), Even(ShiftOf(Times(ASeed, 2))) {}
    // The index is the byte's position in the unreversed text, which Scramble and Unscramble both
    // use.
    int At(qsizetype AIndex) const { return AIndex % 2 != 0 ? Odd : Even; }
};

// Over the full groups of three at 0-2, 3-5, ...: (x0, x1, x2) -> (x1, x2, x0).
void RotateForward(unsigned char *ABytes, qsizetype ASize)
{
    // A size of 7 rotates groups 0-2 and 3-5, and byte 6 stays where it is.
    for (qsizetype i = 0; i + 3 <= ASize; i += 3)
        std::rotate(ABytes + i, ABytes + i + 1, ABytes + i + 3);
}

// The reverse: (y0, y1, y2) -> (y2, y0, y1).
void RotateBackward(unsigned char *ABytes, qsizetype ASize)
{
    for (qsizetype i = 0; i + 3 <= ASize; i += 3)
        std::rotate(ABytes + i, ABytes + i + 2, ABytes + i + 3);
}

unsigned char *Data(QByteArray &ABytes)
{
    return reinterpret_cast<unsigned char *>(ABytes.data());
}

// Shifting happens before reversing, so each byte's shift depends on its position in the source:
// with seed 100, 'A' (65) at index 0 becomes 32 + (33 + 10) % 95 = 75, which is 'K'.
QByteArray ScrambleText(QByteArray ABytes, int AEncryptionSeed)
{
    const TShifts shifts(AEncryptionSeed);
    unsigned char *bytes = Data(ABytes);
    const qsizetype size = ABytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const int v = bytes[i];
        if (v >= FirstPrintByte && v <= LastPrintByte)
            bytes[i] = static_cast<unsigned char>(FirstPrintByte + (v - FirstPrintByte + shifts.At(i)) % PrintRange);
    }
    std::reverse(bytes, bytes + size);
    RotateForward(bytes, size);
    return ABytes;
}

// Rotation and reversal are undone first, so j is the byte's original index again when the shift
// is removed.
QByteArray UnscrambleText(QByteArray ABytes, int AEncryptionSeed)
{
    const TShifts shifts(AEncryptionSeed);
    unsigned char *bytes = Data(ABytes);
    const qsizetype size = ABytes.size();
    RotateBackward(bytes, size);
    std::reverse(bytes, bytes + size);
    for (qsizetype j = 0; j < size; ++j) {
        const int v = bytes[j];
        if (v >= FirstPrintByte && v <= LastPrintByte)
            bytes[j] = static_cast<unsigned char>(
                FirstPrintByte + (v - FirstPrintByte - shifts.At(j) + PrintRange) % PrintRange);
    }
    return ABytes;
}

// Strict UTF-8: false for bytes that are not UTF-8.
bool FromUtf8(const QByteArray &ABytes, QString &AText)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    AText = decoder(ABytes);
    return !decoder.hasError();
}

// The plain hexadecimal text back to text; "" on any error.
QString PlainFromHex(const QString &AHexStr)
{
    return TStrUtils::HexStrToANSIStr(AHexStr);
}

QString MarkedFromHex(const QString &AHexStr)
{
    QByteArray bytes;
    int size = static_cast<int>(AHexStr.size() / 2);
    QString result;
    // Failed hexadecimal parsing or invalid UTF-8 both give the empty text.
    if (!TStrUtils::HexStrToBytes(AHexStr, bytes, size) || !FromUtf8(bytes.left(size), result))
        return QString();
    return result;
}

QString HexTextDecode(const QString &AHexText)
{
    // 'U' is not a hexadecimal digit, so a plain hexadecimal text cannot start with it.
    if (AHexText.startsWith(QChar(Utf8HexMarker)))
        return MarkedFromHex(AHexText.mid(1));
    return PlainFromHex(AHexText);
}

QString PlainPrintDecode(const QString &ASource, int AEncryptionSeed)
{
    return TCodePage::FromAnsi(UnscrambleText(TCodePage::ToAnsi(ASource), AEncryptionSeed));
}

QString MarkedPrintDecode(const QString &ABody, int AEncryptionSeed)
{
    // Any character above 0xFF has no Latin-1 byte, and the scrambled UTF-8 bytes never produce
    // one.
    for (const QChar c : ABody)
        if (c.unicode() > 0xFF)
            return QString();
    QString result;
    if (!FromUtf8(UnscrambleText(ABody.toLatin1(), AEncryptionSeed), result))
        return QString();
    return result;
}

// XOR of the first step: a, -a, b, -b by the index mod 4.
void XorKeys(unsigned char *ABytes, int ASize, int32_t ASeed)
{
    // Seed 2 gives a = 2 and b = BufferKey(4) = 4, so the keys are {2, 254, 4, 252}; XOR with the
    // same mask undoes itself.
    const auto a = static_cast<unsigned char>(TkwEncryption::BufferKey(ASeed));
    const auto b = static_cast<unsigned char>(TkwEncryption::BufferKey(Times(ASeed, 2)));
    // a and b lie from 2 to 254, so 256 - a and 256 - b also fit in a byte.
    const unsigned char keys[4] = {a, static_cast<unsigned char>(256 - a), b, static_cast<unsigned char>(256 - b)};
    for (int o = 0; o < ASize; ++o)
        ABytes[o] ^= keys[o % 4];
}

// XOR of the third step: c at even indexes, -c at odd ones.
void XorAlternate(unsigned char *ABytes, int ASize, int32_t ASeed)
{
    // Seed 2 gives c = BufferKey(6) = 6 and the keys {6, 250}.
    const auto c = static_cast<unsigned char>(TkwEncryption::BufferKey(Times(ASeed, 3)));
    const unsigned char keys[2] = {c, static_cast<unsigned char>(256 - c)};
    for (int i = 0; i < ASize; ++i)
        ABytes[i] ^= keys[i % 2];
}

} // namespace

QString TkwEncryption::Encode(const QString &ASource, int AEncryptionSeed)
{
    if (ASource.isEmpty())
        return QString();
    // The plain code-page form is kept only when it round-trips; otherwise the UTF-8 bytes are
    // used behind the 'U' marker.
    QString hexText = TStrUtils::ANSIStrToHexStr(ASource);
    if (PlainFromHex(hexText) != ASource) {
        const QByteArray utf8 = ASource.toUtf8();
        hexText = QChar(Utf8HexMarker) + TStrUtils::BytesToHexStr(utf8, static_cast<int>(utf8.size()));
    }
    // Every byte of the hexadecimal text is printable, so each one is shifted.
    return TCodePage::FromAnsi(ScrambleText(hexText.toLatin1(), AEncryptionSeed));
}

QString TkwEncryption::Decode(const QString &ASource, int AEncryptionSeed)
{
    if (ASource.isEmpty())
        return QString();
    try {
        // ToAnsi must give back the bytes that Encode's FromAnsi produced, or the hexadecimal text
        // will not parse.
        const QString hexText = TCodePage::FromAnsi(UnscrambleText(TCodePage::ToAnsi(ASource), AEncryptionSeed));
        return HexTextDecode(hexText);
    } catch (const std::exception &) {
        return QString();
    }
}

QString TkwEncryption::EncodePrintStr(const QString &ASource, int AEncryptionSeed)
{
    if (ASource.isEmpty())
        return QString();
    const QString plain = TCodePage::FromAnsi(ScrambleText(TCodePage::ToAnsi(ASource), AEncryptionSeed));
    // The plain result is used only if decoding it returns the source; a lossy code page or a
    // reordered double-byte sequence fails this check.
    if (PlainPrintDecode(plain, AEncryptionSeed) == ASource)
        return plain;
    // Latin-1 maps each byte to one character from U+0000 to U+00FF, so MarkedPrintDecode can
    // recover the bytes exactly.
    return QChar(Utf8PrintMarker) + QString::fromLatin1(ScrambleText(ASource.toUtf8(), AEncryptionSeed));
}

QString TkwEncryption::DecodePrintStr(const QString &ASource, int AEncryptionSeed)
{
    if (ASource.isEmpty())
        return QString();
    try {
        if (ASource.startsWith(QChar(Utf8PrintMarker)))
            return MarkedPrintDecode(ASource.mid(1), AEncryptionSeed);
        return PlainPrintDecode(ASource, AEncryptionSeed);
    } catch (const std::exception &) {
        return QString();
    }
}

void TkwEncryption::Encode(void *ABuffer, int ABufferSize, int AEncryptionSeed)
{
    if (ABuffer == nullptr || ABufferSize <= 0)
        return;
    auto *bytes = static_cast<unsigned char *>(ABuffer);
    XorKeys(bytes, ABufferSize, AEncryptionSeed);
    // Reversing between the two XOR steps applies XorKeys by the original index and XorAlternate
    // by the reversed one.
    std::reverse(bytes, bytes + ABufferSize);
    XorAlternate(bytes, ABufferSize, AEncryptionSeed);
    RotateForward(bytes, ABufferSize);
}

void TkwEncryption::Decode(void *ABuffer, int ABufferSize, int AEncryptionSeed)
{
    if (ABuffer == nullptr || ABufferSize <= 0)
        return;
    auto *bytes = static_cast<unsigned char *>(ABuffer);
    // The steps run in the reverse order of Encode; each XOR undoes itself, and RotateBackward
    // undoes RotateForward.
    RotateBackward(bytes, ABufferSize);
    XorAlternate(bytes, ABufferSize, AEncryptionSeed);
    std::reverse(bytes, bytes + ABufferSize);
    XorKeys(bytes, ABufferSize, AEncryptionSeed);
}

void TkwEncryption::Encode(QByteArray &ABuffer, int ABufferSize, int AEncryptionSeed)
{
    // The size is clamped to the array's length, so a larger ABufferSize never goes past the data.
    const int size = static_cast<int>(std::min<qsizetype>(ABufferSize, ABuffer.size()));
    if (size > 0)
        Encode(static_cast<void *>(ABuffer.data()), size, AEncryptionSeed);
}

void TkwEncryption::Decode(QByteArray &ABuffer, int ABufferSize, int AEncryptionSeed)
{
    const int size = static_cast<int>(std::min<qsizetype>(ABufferSize, ABuffer.size()));
    if (size > 0)
        Decode(static_cast<void *>(ABuffer.data()), size, AEncryptionSeed);
}

int TkwEncryption::BufferKey(int ASeed)
{
    // Seeds from 2 to 254 are used as they are, so 0, 1, 255 and every wider or negative seed are
    // folded.
    if (ASeed >= 2 && ASeed <= 254)
        return ASeed;
    // In 64 bits, so that abs() of the smallest integer and the sum cannot wrap.
    const int64_t magnitude = std::llabs(static_cast<int64_t>(ASeed));
    // Seed 0 gives 251 % 253 + 2 = 253, seed 1 and seed -1 give 254, seed 255 gives 506 % 253 + 2
    // = 2, and seed 300 gives 47.
    return static_cast<int>((magnitude + 251) % 253) + 2;
}
