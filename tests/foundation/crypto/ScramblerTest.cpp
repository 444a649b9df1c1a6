#include "foundation/crypto/KwEncryption.h"

#include "platform/core/PlatformSettings.h"
#include "tests/support/TestText.h"

#include <QtCore/QStringList>

#include <climits>

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace ScramblerTests {

namespace {
bool OnlyPrintable(const QString &AText)
{
    for (const QChar c : AText)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

// Each test leaves the code page as it found it.
class KwEncryptionTest : public ::testing::Test
{
protected:
    void TearDown() override { TPlatformSettings::Instance().Reset(); }
};

// Results worked out by hand-independent code from the steps of the scrambler
// (CP1252).
struct TTextCase
{
    const char *Name;
    bool PrintForm; // EncodePrintStr, else Encode
    const char *Source;
    int Seed;
    const char *Scrambled;
    friend void PrintTo(const TTextCase &c, std::ostream *os) { *os << c.Name; }
};

class KwEncryptionText : public KwEncryptionTest, public ::testing::WithParamInterface<TTextCase>
{
};

struct TBufferCase
{
    const char *Name;
    int Seed;
    QByteArray Scrambled; // of the bytes 00 01 .. 09
    friend void PrintTo(const TBufferCase &c, std::ostream *os) { *os << c.Name; }
};

class KwEncryptionBuffer : public ::testing::TestWithParam<TBufferCase>
{
};

struct TKeyCase
{
    const char *Name;
    int Seed;
    int Key;
    friend void PrintTo(const TKeyCase &c, std::ostream *os) { *os << c.Name; }
};

class KwEncryptionKey : public ::testing::TestWithParam<TKeyCase>
{
};

const QList<int> Seeds = {0, 1, 2, 7, 94, 95, 254, 255, 256, 12345, 1000000000, INT_MAX, -1, -5, INT_MIN};

} // namespace

TEST_P(KwEncryptionText, ScramblesToTheKnownAnswerAndBack)
{
    const TTextCase &c = GetParam();
    if (c.PrintForm) {
        EXPECT_EQ(TkwEncryption::EncodePrintStr(S(c.Source), c.Seed), S(c.Scrambled));
        EXPECT_EQ(TkwEncryption::DecodePrintStr(S(c.Scrambled), c.Seed), S(c.Source));
    } else {
        EXPECT_EQ(TkwEncryption::Encode(S(c.Source), c.Seed), S(c.Scrambled));
        EXPECT_EQ(TkwEncryption::Decode(S(c.Scrambled), c.Seed), S(c.Source));
    }
}

INSTANTIATE_TEST_SUITE_P(KwEncryption, KwEncryptionText,
    ::testing::Values(
        TTextCase{"HexShortText", false, "abc", 7, "A===?@"},
        TTextCase{"HexPassword", false, "Password1", 12345, "'1.2(*<212)-)120&'"},
        // Seed 0 shifts nothing: the program hexadecimal form (low digit first:
        // "C" is "34", "é" is "9E") reversed and rotated.
        TTextCase{"ProgramHexFormLowDigitFirst", false, "Café ß", 0, "F2DE90666431"},
        TTextCase{"HexSeedWhoseTripleWraps", false, "x", 1000000000, "#o"},
        // Cyrillic is not in CP1252: "U" and the UTF-8 bytes in the program form.
        TTextCase{"HexUtf8Form", false, "Пароль", 7, "JRFPI87PRR7L7RFP787GRR7Mc"},
        TTextCase{"PrintText", true, "Hello, World!", 100, "iv+y\\w1y*vjqR"},
        // The tab and "é" (0xE9) are reordered but not shifted.
        TTextCase{"PrintTabAndHighByteUnshifted", true, "a\tbéc~", 3, "ié\"\tgh"},
        // 2 x INT_MAX wraps to -2: the even shift is taken as 93.
        TTextCase{"PrintSeedWhoseDoubleWraps", true, "Zz 9", INT_MAX, "}|;X"}),
    CaseName);

TEST_P(KwEncryptionBuffer, ScramblesToTheKnownAnswerAndBack)
{
    const TBufferCase &c = GetParam();
    const QByteArray plain("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10);
    QByteArray buffer = plain;
    TkwEncryption::Encode(buffer, 10, c.Seed);
    EXPECT_EQ(buffer.toHex().toUpper(), c.Scrambled);
    TkwEncryption::Decode(buffer, 10, c.Seed);
    EXPECT_EQ(buffer, plain);
}

INSTANTIATE_TEST_SUITE_P(KwEncryption, KwEncryptionBuffer,
    ::testing::Values(
        TBufferCase{"SeedZero", 0, "F6F9F7FBFAF8FCFFFDFE"},
        TBufferCase{"SeedTwo", 2, "F0FDF1FDFCF8FCF9F9F8"},
        TBufferCase{"Seed300", 300, "54285559582B2F5D2C5C"},
        TBufferCase{"SeedWhoseTripleWraps", 1000000000, "1060111D1C6367196418"},
        TBufferCase{"NegativeSeed", -5, "FCFEFDF1F0FDF9F5FAF4"}),
    CaseName);

TEST_P(KwEncryptionKey, IsTheKnownKey)
{
    EXPECT_EQ(TkwEncryption::BufferKey(GetParam().Seed), GetParam().Key);
}

INSTANTIATE_TEST_SUITE_P(KwEncryption, KwEncryptionKey,
    ::testing::Values(TKeyCase{"Two", 2, 2}, TKeyCase{"Max", 254, 254}, TKeyCase{"Zero", 0, 253},
                      TKeyCase{"One", 1, 254}, TKeyCase{"Seed255", 255, 2}, TKeyCase{"Seed256", 256, 3},
                      TKeyCase{"MinusFive", -5, 5}, TKeyCase{"IntMax", INT_MAX, 166},
                      TKeyCase{"IntMin", INT_MIN, 167}),
    CaseName);

TEST_F(KwEncryptionTest, EveryTextComesBackUnderEverySeed)
{
    const QStringList texts = {S("a"), S("ab"), S("abc"), S("secret password 123"), S("~ !\"#$%&'()*+,-./"),
                               S("Grüße, Café"), S("Пароль"), S("東京 ☃ 😀"), S("mixed é and ж"),
                               S("tab\tand\r\nbreaks"), S("ï»¿starts like a signature"), S("Uppercase U"),
                               S("trailing nul") + QChar(0), QString(300, QChar(u'z'))};
    for (const int seed : Seeds) {
        for (const QString &text : texts) {
            SCOPED_TRACE(QStringLiteral("seed %1, text \"%2\"").arg(seed).arg(text).toStdString());
            const QString encoded = TkwEncryption::Encode(text, seed);
            EXPECT_TRUE(OnlyPrintable(encoded));
            EXPECT_EQ(TkwEncryption::Decode(encoded, seed), text);
            EXPECT_EQ(TkwEncryption::DecodePrintStr(TkwEncryption::EncodePrintStr(text, seed), seed), text);
        }
    }
}

TEST_F(KwEncryptionTest, DoubleByteCodePageTextsComeBack)
{
    // Reordered GBK bytes need not form GBK characters again.
    TPlatformSettings::Instance().SetAnsiCodePage(S("GBK"));
    for (const QString &text : {S("中文密码"), S("啊阿a埃"), S("ab中"), S("Grüße 中")}) {
        for (const int seed : {0, 7, 12345}) {
            EXPECT_EQ(TkwEncryption::DecodePrintStr(TkwEncryption::EncodePrintStr(text, seed), seed), text);
            EXPECT_EQ(TkwEncryption::Decode(TkwEncryption::Encode(text, seed), seed), text);
        }
    }
}

TEST_F(KwEncryptionTest, TextsTheCodePageCarriesKeepTheCodePageForm)
{
    // Under CP1251 Cyrillic is carried: plain hexadecimal of the CP1251 bytes.
    TPlatformSettings::Instance().SetAnsiCodePage(S("CP1251"));
    const QString encoded = TkwEncryption::Encode(S("Пароль"), 0);
    EXPECT_EQ(encoded.size(), 12);
    EXPECT_EQ(TkwEncryption::Decode(encoded, 0), S("Пароль"));
    EXPECT_FALSE(TkwEncryption::EncodePrintStr(S("Пароль"), 9).startsWith(QChar(0xFDD0)));
    EXPECT_EQ(TkwEncryption::EncodePrintStr(S("Пароль"), 0).size(), 6);

    // Under CP1252 it is not: the marked UTF-8 form.
    TPlatformSettings::Instance().Reset();
    EXPECT_TRUE(TkwEncryption::EncodePrintStr(S("Пароль"), 9).startsWith(QChar(0xFDD0)));
}

TEST_F(KwEncryptionTest, EmptyAndBrokenInputGiveEmptyText)
{
    EXPECT_EQ(TkwEncryption::Encode(QString(), 7), QString());
    EXPECT_EQ(TkwEncryption::EncodePrintStr(QString(), 7), QString());
    EXPECT_EQ(TkwEncryption::Decode(QString(), 7), QString());
    EXPECT_EQ(TkwEncryption::DecodePrintStr(QString(), 7), QString());

    const QString hexOfUtf8 = TkwEncryption::Encode(S("Пароль"), 7);
    const QStringList broken = {
        S("A===?"),                    // odd number of digits
        S("zzzz"),                     // not hexadecimal
        S("Ж==?@"),                    // outside the code page
        hexOfUtf8.left(hexOfUtf8.size() - 2), // the UTF-8 form cut in a character
    };
    for (const QString &text : broken)
        EXPECT_EQ(TkwEncryption::Decode(text, 7), QString()) << text.toStdString();

    const QString printOfUtf8 = TkwEncryption::EncodePrintStr(S("Пароль"), 7);
    EXPECT_EQ(TkwEncryption::DecodePrintStr(QChar(0xFDD0) + S("Ж"), 7), QString());
    EXPECT_EQ(TkwEncryption::DecodePrintStr(printOfUtf8.left(printOfUtf8.size() - 1), 7), QString());
}

TEST_F(KwEncryptionTest, WrongSeedGivesOtherText)
{
    EXPECT_NE(TkwEncryption::Decode(TkwEncryption::Encode(S("secret"), 7), 8), S("secret"));
    EXPECT_NE(TkwEncryption::DecodePrintStr(TkwEncryption::EncodePrintStr(S("secret"), 7), 8), S("secret"));
}

TEST_F(KwEncryptionTest, BuffersOfEverySizeComeBack)
{
    for (const int seed : Seeds) {
        for (const int size : {1, 2, 3, 4, 5, 6, 7, 8, 64, 1001}) {
            SCOPED_TRACE(QStringLiteral("seed %1, size %2").arg(seed).arg(size).toStdString());
            QByteArray plain(size, Qt::Uninitialized);
            for (int i = 0; i < size; ++i)
                plain[i] = static_cast<char>((i * 37 + seed) & 0xFF);
            QByteArray buffer = plain;
            TkwEncryption::Encode(buffer.data(), size, seed);
            if (size >= 4) {
                EXPECT_NE(buffer, plain);
            }
            TkwEncryption::Decode(buffer.data(), size, seed);
            EXPECT_EQ(buffer, plain);
        }
    }
}

TEST_F(KwEncryptionTest, PartialGroupsAndXorPatternsOfShortBuffers)
{
    // Seed 2: a = 2, b = 4, c = 6. One byte: 0x00 ^ a, reversed, ^ c.
    QByteArray one("\x00", 1);
    TkwEncryption::Encode(one, 1, 2);
    EXPECT_EQ(one, QByteArray("\x04", 1));
    // Two bytes (no full group): 00 ^ 02, 00 ^ FE -> reversed FE 02 -> FE^06, 02^FA.
    QByteArray two("\x00\x00", 2);
    TkwEncryption::Encode(two, 2, 2);
    EXPECT_EQ(two, QByteArray("\xF8\xF8", 2));
    // Four bytes: 02 FE 04 FC -> FC 04 FE 02 -> FA FE F8 F8 -> FE F8 FA | F8.
    QByteArray four("\x00\x00\x00\x00", 4);
    TkwEncryption::Encode(four, 4, 2);
    EXPECT_EQ(four, QByteArray("\xFE\xF8\xFA\xF8", 4));
}

TEST_F(KwEncryptionTest, BufferSizesOutsideTheBufferAreHarmless)
{
    const QByteArray plain("abcdef");
    QByteArray buffer = plain;
    TkwEncryption::Encode(buffer, 0, 7);
    TkwEncryption::Encode(buffer, -3, 7);
    TkwEncryption::Encode(nullptr, 10, 7);
    EXPECT_EQ(buffer, plain);

    // Only the first bytes are touched; a size beyond the buffer is cut to it.
    TkwEncryption::Encode(buffer, 3, 7);
    EXPECT_EQ(buffer.mid(3), plain.mid(3));
    TkwEncryption::Decode(buffer, 3, 7);
    EXPECT_EQ(buffer, plain);
    TkwEncryption::Encode(buffer, 1000, 7);
    QByteArray whole = plain;
    TkwEncryption::Encode(whole.data(), 6, 7);
    EXPECT_EQ(buffer, whole);
}

} // namespace ScramblerTests
