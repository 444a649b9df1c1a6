#include "foundation/crypto/AESHex.h"
#include "foundation/crypto/SHA1Utils.h"
#include "foundation/text/StrUtils.h"

#include "platform/core/PlatformSettings.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
// FIPS 180 examples and the empty message.
struct TSha1KnownCase
{
    const char *Name;
    QByteArray Message;
    const char *Digest;
    friend void PrintTo(const TSha1KnownCase &c, std::ostream *os) { *os << c.Name; }
};

class Sha1Known : public ::testing::TestWithParam<TSha1KnownCase>
{
};

// Each test leaves the code page as it found it.
class Sha1Text : public ::testing::Test
{
protected:
    void TearDown() override { TPlatformSettings::Instance().Reset(); }
};

} // namespace

TEST_P(Sha1Known, DigestsTheMessageAndItsText)
{
    const TSha1KnownCase &c = GetParam();
    const QByteArray digest = GetSHA1Digest(c.Message);
    ASSERT_EQ(digest.size(), 20);
    EXPECT_EQ(AESBytesToHex(digest), S(c.Digest));
    // The messages are ASCII, so their text is digested from the same bytes.
    EXPECT_EQ(GetSHA1HexStr(QString::fromLatin1(c.Message)), S(c.Digest));
}

INSTANTIATE_TEST_SUITE_P(Sha1, Sha1Known,
    ::testing::Values(
        TSha1KnownCase{"Abc", "abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
        TSha1KnownCase{"Empty", "", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
        TSha1KnownCase{"TwoBlocks448Bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
        TSha1KnownCase{"MillionA", QByteArray(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"}),
    CaseName);

TEST_F(Sha1Text, ShortDigestIsEverySecondDigitStartingWithTheSecond)
{
    EXPECT_EQ(GetSHA1ShortHexStr(S("abc")), S("99E6761AAE51802CC08D"));
    // Empty text: DA39A3EE5E6B4B0D3255BFEF95601890AFD80709.
    EXPECT_EQ(GetSHA1ShortHexStr(QString()), S("A93EEBBD25FF5080F879"));
}

TEST_F(Sha1Text, DigestTextIsUsualOrderUpperCaseNotTheProgramForm)
{
    const QByteArray digest = GetSHA1Digest("abc");
    const QString text = GetSHA1HexStr(S("abc"));
    EXPECT_EQ(text, AESBytesToHex(digest));
    EXPECT_NE(text, TStrUtils::BytesToHexStr(digest, 20)); // "9A99E3..." would be the program form
    EXPECT_TRUE(text.startsWith(S("A9993E")));
    EXPECT_EQ(text, text.toUpper());
}

TEST_F(Sha1Text, TextTheCodePageCarriesIsDigestedFromItsAnsiBytes)
{
    // "Café" in CP1252 is 43 61 66 E9; in UTF-8 it would digest to 7D6408....
    EXPECT_EQ(GetSHA1TextBytes(S("Café")), QByteArray("Caf\xE9"));
    EXPECT_EQ(GetSHA1HexStr(S("Café")), S("EDBACF29F6535B65C394BFEFA723CF4616F2CF64"));

    TPlatformSettings::Instance().SetAnsiCodePage(S("CP1251"));
    EXPECT_EQ(GetSHA1HexStr(S("Пароль")), S("61DCC579BF37324826FD5151361AD9487108FD27"));
}

TEST_F(Sha1Text, TextOutsideTheCodePageIsDigestedFromItsUtf8Bytes)
{
    // Through CP1252 both would be "??????" (digest 00026B85...).
    const QString first = GetSHA1HexStr(S("Пароль"));
    const QString second = GetSHA1HexStr(S("Тароль"));
    EXPECT_EQ(first, S("14F7C63CC1280F8F002ED45494EF2A6AFE165805"));
    EXPECT_EQ(second, S("724964B743BD390030C2C419811E47906F9C9E09"));
    EXPECT_NE(GetSHA1ShortHexStr(S("Пароль")), GetSHA1ShortHexStr(S("Тароль")));
    // A real question mark keeps the code-page form and differs from them.
    EXPECT_EQ(GetSHA1HexStr(S("??????")), S("00026B85EA15A4C308623A853ECE6A5211A2F731"));
    // A mixed text: one character outside the code page is enough.
    EXPECT_EQ(GetSHA1TextBytes(S("Café €5 東")), S("Café €5 東").toUtf8());
}
