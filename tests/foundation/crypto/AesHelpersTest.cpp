/*
 * Checks the AES string and stream helpers against known cipher texts, round trips and damaged
 * input. The string helpers encode the text and the key in UTF-8 or the ANSI code page and encrypt
 * zero-padded whole blocks. They return upper-case hexadecimal or the raw bytes as text, and
 * decryption drops trailing zero characters and gives an empty text for malformed input. The
 * stream helpers write an optional 8-byte little-endian size header before the blocks, always read
 * the source from its start, and leave the decrypted destination at the position where writing
 * began. The raw-text fixture switches the ANSI code page and resets the platform settings
 * afterwards, so the other tests here see the default code page.
 */
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESError.h"
#include "foundation/crypto/AESHex.h"
#include "foundation/crypto/AESUtils.h"

#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/PlatformSettings.h"
#include "tests/support/TestText.h"

#include <QtCore/QList>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

namespace {
// --- Texts ---------------------------------------------------------------------

// Cipher texts computed with an independent AES implementation over the
// expected bytes: the text and the key in UTF-8 or CP1252, the key cut or
// zero-padded to the key size, the text zero-padded to whole blocks.
struct TStringCase
{
    // Printed by PrintTo, so a failing case is reported by this name instead of a dump of its
    // bytes.
    const char *Name;
    const char *Text; // UTF-8 source text
    const char *Key;
    // A selector such as AESKeySize128, not a count of bits or bytes.
    int KeySize;
    // Chooses the encoding of both the text and the key: true for UTF-8, false for the ANSI code
    // page.
    bool UTF8;
    // Expected upper-case digits, two per cipher byte.
    const char *Hex;
    // Google Test finds this friend through argument-dependent lookup and uses it in place of its
    // default byte printer.
    friend void PrintTo(const TStringCase &c, std::ostream *os) { *os << c.Name; }
};

// Empty fixture; it only gives TEST_P the parameter type.
class AesString : public ::testing::TestWithParam<TStringCase>
{
};

} // namespace

TEST_P(AesString, EncryptsToTheKnownAnswerAndBack)
{
    const TStringCase &c = GetParam();
    // The fourth argument asks for the hexadecimal form; the raw form is tested in AesStringRaw.
    EXPECT_EQ(AESEncryptString(S(c.Text), S(c.Key), c.KeySize, true, c.UTF8), S(c.Hex));
    EXPECT_EQ(AESDecryptString(S(c.Hex), S(c.Key), c.KeySize, true, c.UTF8), S(c.Text));
    // Decryption must accept lower-case digits even though encryption only writes upper case.
    EXPECT_EQ(AESDecryptString(S(c.Hex).toLower(), S(c.Key), c.KeySize, true, c.UTF8), S(c.Text));
}

// CaseName is passed as the name generator, so each instance gets a readable test name.
INSTANTIATE_TEST_SUITE_P(Aes, AesString,
    ::testing::Values(
        // Exactly one block: 32 digits, no padding block.
        TStringCase{"OneWholeBlock", "ABCDEFGHIJKLMNOP", "key", AESKeySize128, true,
                    "C9494AE332A1B23BF2C344C4CB894B6F"},
        // 19 UTF-8 bytes: two blocks.
        TStringCase{"Utf8NonAscii", "Grüße, 東京 €", "Schlüssel", AESKeySize128, true,
                    "B3BF05B7EF5CF36C481450900DEC15AD98E83F3F3A92EE5BBFC0F4CD390305DF"},
        // The same key text gives other key bytes in CP1252 ("ü" is one byte).
        TStringCase{"AnsiNonAscii", "Grüße €", "Schlüssel", AESKeySize128, false,
                    "7119DC06D77DFBEB1C7A09C3AA705FD5"},
        TStringCase{"Key192", "Hello", "secret", AESKeySize192, true, "2A2EE211228F9AA4F165088D111C22EE"},
        TStringCase{"Key256", "Hello", "secret", AESKeySize256, true, "6F6498BE2CE144525D3045668C56A440"},
        TStringCase{"LongKeyIsCut", "Hello", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", AESKeySize128, true,
                    "8CA4BF3A91A276A210B6C329AEBA5232"},
        TStringCase{"EmptyText", "", "secret", AESKeySize256, true, ""}),
    CaseName);

// Hexadecimal output has two digits per byte, so one 16-byte block is 32 digits. Traced: 15 bytes
// are padded to 16, giving 32; 16 bytes fill one block exactly and add no extra block, giving 32;
// 17 bytes need two blocks, giving 64.
TEST(AesStringLengths, WholeBlocksOfHexDigits)
{
    const QString key = S("k");
    EXPECT_EQ(AESEncryptString(QString(15, QLatin1Char('a')), key, AESKeySize128, true, true).size(), 32);
    EXPECT_EQ(AESEncryptString(QString(16, QLatin1Char('a')), key, AESKeySize128, true, true).size(), 32);
    EXPECT_EQ(AESEncryptString(QString(17, QLatin1Char('a')), key, AESKeySize128, true, true).size(), 64);
    // Counted in bytes of the encoding: 8 characters of 2 UTF-8 bytes each.
    EXPECT_EQ(AESEncryptString(QString(8, QChar(0xE9)), key, AESKeySize128, true, true).size(), 32);
    // 9 characters of 2 UTF-8 bytes each make 18 bytes, which need two blocks: 64 digits.
    EXPECT_EQ(AESEncryptString(QString(9, QChar(0xE9)), key, AESKeySize128, true, true).size(), 64);
    // In the ANSI code page U+00E9 is one byte, so the same 9 characters fit one block: 32 digits.
    EXPECT_EQ(AESEncryptString(QString(9, QChar(0xE9)), key, AESKeySize128, true, false).size(), 32);
}

// Only the first KeyLength bytes of the key count, and a shorter key is zero-padded. Removing one
// more character replaces a non-zero byte with a padding zero, so the cipher text must change.
TEST(AesStringKeys, ALongerKeyCountsWithItsFirstBytes)
{
    const QString longKey = S("The quick brown fox jumps over the lazy dog");
    for (int keySize : {AESKeySize128, AESKeySize192, AESKeySize256}) {
        // left() counts characters; it matches the byte count here only because the key is pure
        // ASCII.
        const QString cut = longKey.left(TAESCipher::KeyLength(keySize));
        EXPECT_EQ(AESEncryptString(S("Hello"), longKey, keySize, true, true),
                  AESEncryptString(S("Hello"), cut, keySize, true, true))
            << keySize;
        // ... but not with fewer.
        EXPECT_NE(AESEncryptString(S("Hello"), longKey, keySize, true, true),
                  AESEncryptString(S("Hello"), cut.chopped(1), keySize, true, true))
            << keySize;
    }
}

TEST(AesStringRoundTrip, TextsComeBackInBothEncodings)
{
    // Covers a character outside the Basic Multilingual Plane (a surrogate pair in QString, 4
    // UTF-8 bytes), a 400-byte text of 25 blocks, and control characters such as CR, LF and tab.
    const QList<QString> texts = {S("a"), S("Grüße aus Köln"), S("Ünïcödé ✓ 😀 東京"), QString(200, QChar(0x00E9)),
                                  S("line 1\r\nline 2\ttab")};
    for (int keySize : {AESKeySize128, AESKeySize192, AESKeySize256}) {
        for (const QString &text : texts) {
            const QString hex = AESEncryptString(text, S("pässwörd"), keySize, true, true);
            EXPECT_EQ(AESDecryptString(hex, S("pässwörd"), keySize, true, true), text);
        }
        // Every character here has a CP1252 byte, which a round trip through the ANSI code page
        // needs.
        const QString ansiText = S("Grüße € ½ – “quoted”");
        const QString hex = AESEncryptString(ansiText, S("pässwörd"), keySize, true, false);
        EXPECT_EQ(AESDecryptString(hex, S("pässwörd"), keySize, true, false), ansiText);
    }
}

// Zero padding cannot be told apart from zero bytes that the text itself ends with, so decryption
// strips all trailing zero characters. Traced: "abc" plus two U+0000 is 5 bytes, padded with 11
// more zeros to 16; after decryption all 13 zeros go and "abc" is left.
TEST(AesStringRoundTrip, TrailingCharactersOfCodeZeroAreLost)
{
    const QString text = S("abc") + QString(2, QChar(0));
    const QString hex = AESEncryptString(text, S("k"), AESKeySize128, true, true);
    EXPECT_EQ(AESDecryptString(hex, S("k"), AESKeySize128, true, true), S("abc"));
    // A code 0 inside the text stays.
    const QString inner = S("a") + QChar(0) + S("b");
    // The removal only affects the end of the text, so a zero character followed by "b" survives.
    EXPECT_EQ(AESDecryptString(AESEncryptString(inner, S("k"), AESKeySize128, true, true), S("k"), AESKeySize128,
                               true, true),
              inner);
}

namespace {

// Hexadecimal inputs that AESDecryptString must reject.
struct TBadCipherCase
{
    const char *Name;
    const char *Hex;
    friend void PrintTo(const TBadCipherCase &c, std::ostream *os) { *os << c.Name; }
};

class AesStringDamaged : public ::testing::TestWithParam<TBadCipherCase>
{
};

} // namespace

// A malformed input gives an empty text in both encodings and with two key sizes, without an
// exception; the empty QString is also what a valid empty cipher text decrypts to.
TEST_P(AesStringDamaged, DecryptsToAnEmptyText)
{
    EXPECT_EQ(AESDecryptString(S(GetParam().Hex), S("secret"), AESKeySize256, true, true), QString());
    EXPECT_EQ(AESDecryptString(S(GetParam().Hex), S("secret"), AESKeySize128, true, false), QString());
}

// OddDigitCount has 31 digits; FifteenBytes (30 digits) and SeventeenBytes (34 digits) are valid
// hexadecimal but not whole 16-byte blocks.
INSTANTIATE_TEST_SUITE_P(Aes, AesStringDamaged,
    ::testing::Values(
        TBadCipherCase{"OddDigitCount", "6F425992399C838160A85659F0E6677"},
        TBadCipherCase{"NotHexadecimal", "6F425992399C838160A85659F0E667ZZ"},
        TBadCipherCase{"BlankInside", "6F425992399C8381 0A85659F0E66772"},
        TBadCipherCase{"FifteenBytes", "6F425992399C838160A85659F0E667"},
        TBadCipherCase{"SeventeenBytes", "6F6498BE2CE144525D3045668C56A44000"},
        TBadCipherCase{"Empty", ""}),
    CaseName);

// Decryption has no integrity check: any key, or any cipher text of whole blocks, yields some
// text.
TEST(AesStringDamaged, AWrongKeyGivesAnotherTextWithoutError)
{
    const QString hex = AESEncryptString(S("Grüße, 東京"), S("right key"), AESKeySize128, true, true);
    // The empty key is all padding zeros, and the long key is cut to its first 16 bytes, which
    // still differ from the right key's bytes.
    for (const char *key : {"wrong key", "", "right kez", "right key but longer than sixteen"}) {
        for (bool utf8 : {true, false}) {
            QString plain;
            // The assignment sits inside EXPECT_NO_THROW so that the result can be compared
            // afterwards.
            EXPECT_NO_THROW(plain = AESDecryptString(hex, S(key), AESKeySize128, true, utf8)) << key;
            EXPECT_NE(plain, S("Grüße, 東京")) << key;
        }
    }
    // Damaged cipher bytes of the right length decrypt to other text, no error.
    QString damaged = hex;
    // Swapping the first digit between '0' and '1' changes one bit of the first cipher byte. The
    // text keeps the same length and stays valid hexadecimal, so decryption still runs.
    damaged[0] = damaged[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_NE(AESDecryptString(damaged, S("right key"), AESKeySize128, true, true), S("Grüße, 東京"));
}

// 256 is a bit count, not a selector, so it is as unknown as -1 or 3. The string helpers answer
// with an empty text rather than an exception, in both forms.
TEST(AesStringKeySizes, AnUnknownSelectorEncryptsAndDecryptsNothing)
{
    for (int keySize : {-1, 3, 256}) {
        EXPECT_EQ(AESEncryptString(S("Hello"), S("secret"), keySize, true, true), QString()) << keySize;
        EXPECT_EQ(AESEncryptString(S("Hello"), S("secret"), keySize, false, false), QString()) << keySize;
        EXPECT_EQ(AESDecryptString(S("6F6498BE2CE144525D3045668C56A440"), S("secret"), keySize, true, true), QString())
            << keySize;
    }
}

namespace {
// The raw forms decode the cipher bytes as text, which only a code page that
// maps every byte keeps intact.
class AesStringRaw : public ::testing::Test
{
protected:
    // ISO-8859-1 maps each of the 256 byte values to one character, so raw cipher bytes survive
    // the trip into a QString and back. TearDown restores the default so later tests are not
    // affected.
    void SetUp() override { TPlatformSettings::Instance().SetAnsiCodePage(QStringLiteral("ISO-8859-1")); }
    void TearDown() override { TPlatformSettings::Instance().Reset(); }
};
} // namespace

TEST_F(AesStringRaw, CipherBytesAsTextAndBack)
{
    // With the hexadecimal flag false, each cipher byte becomes one character in the ANSI code
    // page.
    const QString raw = AESEncryptString(S("Hello"), S("secret"), AESKeySize256, false, false);
    // The same cipher bytes as the Key256 known answer, decoded byte for byte.
    EXPECT_EQ(raw, QString::fromLatin1(QByteArray::fromHex("6F6498BE2CE144525D3045668C56A440")));
    EXPECT_EQ(AESDecryptString(raw, S("secret"), AESKeySize256, false, false), S("Hello"));
    // A raw text of a length that is not whole blocks gives an empty text.
    EXPECT_EQ(AESDecryptString(raw.left(15), S("secret"), AESKeySize256, false, false), QString());
}

// --- Hexadecimal text --------------------------------------------------------------

TEST(AesHex, HighFourBitsFirstInUpperCase)
{
    // CP1252: "é" is 0xE9, "€" is 0x80, U+00A0 is 0xA0.
    EXPECT_EQ(AnsiStrToHex(S("Aé€")), S("41E980"));
    // Even a control character gives two digits, and U+00A0 maps to the byte of the same value.
    EXPECT_EQ(AnsiStrToHex(QString(QChar(0x1F)) + QChar(0xA0)), S("1FA0"));
    // An empty text gives an empty result, not an error.
    EXPECT_EQ(AnsiStrToHex(QString()), QString());
    // The byte form keeps leading zero digits ("00") and writes upper case, like the text form.
    EXPECT_EQ(AESBytesToHex(QByteArray::fromHex("00ff10ab")), S("00FF10AB"));
}

TEST(AesHex, ReadsEitherCaseAndDropsTrailingZeroCharacters)
{
    EXPECT_EQ(HexToAnsiStr(S("41e980")), S("Aé€"));
    EXPECT_EQ(HexToAnsiStr(S("41E980")), S("Aé€"));
    // Trailing zero bytes become trailing U+0000 characters, which are dropped just as in
    // AESDecryptString.
    EXPECT_EQ(HexToAnsiStr(S("41420000")), S("AB"));
    // An inner zero byte is kept as a U+0000 character.
    EXPECT_EQ(HexToAnsiStr(S("41004200")), S("A") + QChar(0) + S("B"));
    EXPECT_EQ(HexToAnsiStr(QString()), QString());
    const QString text = S("C:/Users/Jörg/Dokumente/Adressen – 2024.fdb");
    // Round trips only because every character of the path has a CP1252 byte.
    EXPECT_EQ(HexToAnsiStr(AnsiStrToHex(text)), text);
}

TEST(AesHex, OddLengthGivesEmptyTextAndBadDigitsRaise)
{
    // An odd digit count is answered with an empty result, while bad digits throw, so callers must
    // handle both outcomes.
    EXPECT_EQ(HexToAnsiStr(S("41E")), QString());
    EXPECT_EQ(AESHexToBytes(S("41E")), QByteArray());
    // All of these have an even length, so they reach digit parsing and are not caught by the
    // odd-length check: a non-hex letter, a blank, an "x", a hyphen, and full-width digits that
    // are not ASCII digits.
    for (const char *bad : {"4G", "41 2", "0x41", "41-2", "４１"})
        EXPECT_THROW(HexToAnsiStr(S(bad)), EConvertError) << bad;
}

// --- Streams -----------------------------------------------------------------------

namespace {

// Deterministic bytes that vary with their index, so a lost, doubled or shifted byte changes the
// comparison; i * 13 is cut to 8 bits by the cast to char.
QByteArray Pattern(qsizetype ASize)
{
    QByteArray result(ASize, Qt::Uninitialized);
    for (qsizetype i = 0; i < ASize; ++i)
        result[i] = static_cast<char>(0xA5 ^ (i * 13));
    return result;
}

// The 8-byte little-endian form of the plain size that the stream helpers write before the blocks;
// tests also use it to forge damaged headers.
QByteArray SizeHeader(qint64 ASize)
{
    QByteArray result(8, '\0');
    qToLittleEndian<qint64>(ASize, result.data());
    return result;
}

// Rounds up to a multiple of 16: 0 gives 0, 16 gives 16, 17 and 20 give 32.
qsizetype WholeBlocks(qsizetype ASize)
{
    return (ASize + 15) / 16 * 16;
}

struct TStreamCase
{
    const char *Name;
    qsizetype Size;
    int KeySize;
    friend void PrintTo(const TStreamCase &c, std::ostream *os) { *os << c.Name; }
};

class AesStream : public ::testing::TestWithParam<TStreamCase>
{
};

} // namespace

// With the header, the exact plain size is stored, so decryption can cut the zero padding off
// again.
TEST_P(AesStream, RoundTripWithSizeHeader)
{
    const TStreamCase &c = GetParam();
    const QString key = S("Kennwört");
    TMemoryStream plain(Pattern(c.Size));
    plain.SetPosition(c.Size / 2); // the source is always taken from its start
    TMemoryStream encrypted;
    AESEncryptStream(plain, encrypted, key, c.KeySize, true);
    // Traced for Twenty: 8 header bytes plus 20 bytes rounded up to 32 gives 40.
    ASSERT_EQ(encrypted.Size(), 8 + WholeBlocks(c.Size));
    // Encryption leaves the destination after what it wrote, whereas decryption rewinds it
    // (checked below).
    EXPECT_EQ(encrypted.Position(), encrypted.Size());
    // The header holds the unpadded size, not the size of the blocks.
    EXPECT_EQ(encrypted.Bytes().left(8), SizeHeader(c.Size));

    TMemoryStream decrypted;
    AESDecryptStream(encrypted, decrypted, key, c.KeySize, true);
    EXPECT_EQ(decrypted.Bytes(), Pattern(c.Size));
    EXPECT_EQ(decrypted.Position(), 0);
}

// Without the header nothing records the plain size, so the padding zeros come back as data.
TEST_P(AesStream, RoundTripWithoutSizeHeaderKeepsThePadding)
{
    const TStreamCase &c = GetParam();
    TMemoryStream plain(Pattern(c.Size));
    TMemoryStream encrypted;
    AESEncryptStream(plain, encrypted, S("k"), c.KeySize, false);
    ASSERT_EQ(encrypted.Size(), WholeBlocks(c.Size));

    TMemoryStream decrypted;
    AESDecryptStream(encrypted, decrypted, S("k"), c.KeySize, false);
    // Traced for Twenty: 20 pattern bytes followed by 12 zero bytes.
    EXPECT_EQ(decrypted.Bytes(), Pattern(c.Size) + QByteArray(WholeBlocks(c.Size) - c.Size, '\0'));
    EXPECT_EQ(decrypted.Position(), 0);
}

// Large is 12500 whole blocks plus 3 bytes, so it spans many blocks and ends in a partial one.
INSTANTIATE_TEST_SUITE_P(Aes, AesStream,
    ::testing::Values(TStreamCase{"Empty", 0, AESKeySize128}, TStreamCase{"OneShort", 15, AESKeySize128},
                      TStreamCase{"OneBlock", 16, AESKeySize192}, TStreamCase{"OneOver", 17, AESKeySize256},
                      TStreamCase{"Twenty", 20, AESKeySize128}, TStreamCase{"Large", 200003, AESKeySize256}),
    CaseName);

// The stream helper encodes its key text in the ANSI code page, so it reproduces the AnsiNonAscii
// string case block for block.
TEST(AesStreamKnownAnswer, KeyTextInTheAnsiCodePage)
{
    // Same bytes as the string helpers' CP1252 case: the key "Schlüssel" in CP1252.
    TMemoryStream plain(QByteArray("Gr\xFC\xDF" "e \x80"));
    TMemoryStream encrypted;
    AESEncryptStream(plain, encrypted, S("Schlüssel"), AESKeySize128, true);
    EXPECT_EQ(encrypted.Bytes(), SizeHeader(7) + QByteArray::fromHex("7119DC06D77DFBEB1C7A09C3AA705FD5"));

    TMemoryStream hello(QByteArray("Hello"));
    TMemoryStream helloEncrypted;
    // Without a header the output is the bare block, identical to the Key256 "Hello" string case
    // and to the raw form in AesStringRaw.
    AESEncryptStream(hello, helloEncrypted, S("secret"), AESKeySize256, false);
    EXPECT_EQ(helloEncrypted.Bytes(), QByteArray::fromHex("6F6498BE2CE144525D3045668C56A440"));
}

// Zero bytes make zero blocks, so only the header holding 0 is written, and decrypting that header
// writes nothing.
TEST(AesStreamEdges, EmptySourceWithHeaderWritesOnlyTheHeader)
{
    TMemoryStream empty;
    TMemoryStream encrypted;
    AESEncryptStream(empty, encrypted, S("k"), AESKeySize256, true);
    EXPECT_EQ(encrypted.Bytes(), SizeHeader(0));

    TMemoryStream decrypted;
    AESDecryptStream(encrypted, decrypted, S("k"), AESKeySize256, true);
    EXPECT_EQ(decrypted.Size(), 0);
}

// 20 bytes encrypt to two blocks; without a header there is no size to cut back to, so the last 12
// bytes come out as zeros.
TEST(AesStreamEdges, TwentyBytesWithoutHeaderDecryptToThirtyTwo)
{
    TMemoryStream plain(Pattern(20));
    TMemoryStream encrypted;
    AESEncryptStream(plain, encrypted, S("k"), AESKeySize128, false);
    TMemoryStream decrypted;
    AESDecryptStream(encrypted, decrypted, S("k"), AESKeySize128, false);
    ASSERT_EQ(decrypted.Size(), 32);
    EXPECT_EQ(decrypted.Bytes().left(20), Pattern(20));
    EXPECT_EQ(decrypted.Bytes().mid(20), QByteArray(12, '\0'));
}

// Both directions write at the destination's current position, not at its start.
TEST(AesStreamEdges, DestinationPositions)
{
    TMemoryStream plain(Pattern(20));
    TMemoryStream encrypted(QByteArray("head"));
    encrypted.SetPosition(4);
    AESEncryptStream(plain, encrypted, S("k"), AESKeySize128, true);
    EXPECT_EQ(encrypted.Size(), 4 + 8 + 32);
    // Traced: 4 bytes of "head", 8 header bytes and 32 block bytes end the destination at 44.
    EXPECT_EQ(encrypted.Position(), 4 + 8 + 32);
    EXPECT_EQ(encrypted.Bytes().left(4), QByteArray("head"));

    // Decrypting reads its source from the start, so the part behind "head" goes into a stream of its own.
    TMemoryStream payload(encrypted.Bytes().mid(4));
    // The destination is written at P; with the header its size becomes P + the plain size, which
    // also cuts off what stood behind; the position goes back to P.
    TMemoryStream decrypted(QByteArray("0123456789012345678901234567890123456789012345"));
    decrypted.SetPosition(6);
    AESDecryptStream(payload, decrypted, S("k"), AESKeySize128, true);
    EXPECT_EQ(decrypted.Bytes(), QByteArray("012345") + Pattern(20));
    EXPECT_EQ(decrypted.Position(), 6);

    // Without the header the size is left alone and the position goes back to P.
    TMemoryStream blocks(QByteArray(32, 'x'));
    TMemoryStream into(QByteArray(100, '-'));
    into.SetPosition(10);
    AESDecryptStream(blocks, into, S("k"), AESKeySize128, false);
    EXPECT_EQ(into.Size(), 100);
    EXPECT_EQ(into.Position(), 10);
    EXPECT_EQ(into.Bytes().left(10), QByteArray(10, '-'));
    // The 32 decrypted bytes cover offsets 10 to 41; everything from 42 on keeps its dashes.
    EXPECT_EQ(into.Bytes().mid(42), QByteArray(58, '-'));
}

// Checks the exception types and their exact messages, since callers may depend on both.
TEST(AesStreamErrors, DamagedStreamsRaiseTheDocumentedErrors)
{
    // A size header cut short.
    TMemoryStream shortHeader(QByteArray(5, '\0'));
    // Only 5 of the 8 header bytes are there, so reading the header itself fails.
    TMemoryStream dest;
    try {
        AESDecryptStream(shortHeader, dest, S("k"), AESKeySize128, true);
        ADD_FAILURE() << "no error for a short header";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Stream read error"));
    }

    // Encrypted parts that are not whole blocks, with and without the header.
    for (bool header : {true, false}) {
        // 20 bytes after the optional header cannot be whole 16-byte blocks.
        TMemoryStream source(QByteArray(header ? 8 + 20 : 20, '\1'));
        TMemoryStream out;
        try {
            AESDecryptStream(source, out, S("k"), AESKeySize128, header);
            ADD_FAILURE() << "no error, header " << header;
        } catch (const EAESError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid buffer size for decryption"));
        }
        // The size is checked before anything is written, so the destination stays empty.
        EXPECT_EQ(out.Size(), 0);
    }
}

// The header is not trusted beyond what was decrypted: a size above the decrypted byte count is
// capped at it, and a negative size gives nothing.
TEST(AesStreamErrors, ADamagedSizeHeaderIsHeldWithinTheDecryptedBytes)
{
    TMemoryStream plain(Pattern(20));
    TMemoryStream encrypted;
    AESEncryptStream(plain, encrypted, S("k"), AESKeySize128, true);
    const QByteArray blocks = encrypted.Bytes().mid(8);

    // A header of 2^60 before two blocks yields only the 32 decrypted bytes.
    TMemoryStream huge(SizeHeader(qint64(1) << 60) + blocks);
    TMemoryStream out;
    AESDecryptStream(huge, out, S("k"), AESKeySize128, true);
    EXPECT_EQ(out.Size(), 32);

    TMemoryStream negative(SizeHeader(-5) + blocks);
    TMemoryStream out2;
    AESDecryptStream(negative, out2, S("k"), AESKeySize128, true);
    EXPECT_EQ(out2.Size(), 0);
}

// The header is stored unencrypted, so the size is still right with a wrong key even though the
// bytes are not.
TEST(AesStreamErrors, AWrongKeyGivesOtherBytesWithoutError)
{
    TMemoryStream plain(Pattern(40));
    TMemoryStream encrypted;
    AESEncryptStream(plain, encrypted, S("right"), AESKeySize192, true);
    TMemoryStream decrypted;
    EXPECT_NO_THROW(AESDecryptStream(encrypted, decrypted, S("wrong"), AESKeySize192, true));
    EXPECT_EQ(decrypted.Size(), 40);
    EXPECT_NE(decrypted.Bytes(), Pattern(40));
}

// Unlike the TAESCipher constructor, which throws for these selectors, the stream helpers silently
// skip both directions and leave the destination unchanged.
TEST(AesStreamKeySizes, AnUnknownSelectorLeavesTheDestinationAlone)
{
    for (int keySize : {-1, 3}) {
        TMemoryStream plain(Pattern(20));
        TMemoryStream dest(QByteArray("kept"));
        AESEncryptStream(plain, dest, S("k"), keySize, true);
        EXPECT_EQ(dest.Bytes(), QByteArray("kept"));
        TMemoryStream encrypted(SizeHeader(16) + Pattern(16));
        AESDecryptStream(encrypted, dest, S("k"), keySize, true);
        EXPECT_EQ(dest.Bytes(), QByteArray("kept"));
    }
}
