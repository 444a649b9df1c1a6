/*
 * Checks the AES block cipher and the electronic-codebook stream functions against the standards'
 * example vectors and against block-by-block encryption. A TAESCipher is built from a key-size
 * selector and key bytes, which are cut or zero-padded to the key length. It then encrypts or
 * decrypts one 16-byte block at a time, in place too. The stream functions take a byte count from
 * the source's position, with 0 meaning the whole stream from its start; they zero-pad the last
 * block and write at the destination's position. Decryption rejects input that is not whole blocks
 * before writing anything.
 */
#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESError.h"
#include "foundation/crypto/AESStreamECB.h"

#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace {
QByteArray Hex(const char *AHex)
{
    return QByteArray::fromHex(AHex);
}

// Views the bytes as the unsigned pointer the block calls take; the pointer is only valid while
// the array lives and is unchanged.
const quint8 *In(const QByteArray &ABytes)
{
    return reinterpret_cast<const quint8 *>(ABytes.constData());
}

// APlain must hold at least BlockSize bytes, since EncryptBlock reads a whole block from the
// pointer.
QByteArray EncryptBlock(const TAESCipher &ACipher, const QByteArray &APlain)
{
    QByteArray out(TAESCipher::BlockSize, '\0');
    ACipher.EncryptBlock(In(APlain), reinterpret_cast<quint8 *>(out.data()));
    return out;
}

// Same precondition as EncryptBlock: ACipherText must hold a whole block.
QByteArray DecryptBlock(const TAESCipher &ACipher, const QByteArray &ACipherText)
{
    QByteArray out(TAESCipher::BlockSize, '\0');
    ACipher.DecryptBlock(In(ACipherText), reinterpret_cast<quint8 *>(out.data()));
    return out;
}

// --- The block cipher: the worked example and the example vectors of FIPS-197 ---

struct TBlockCase
{
    const char *Name;
    int KeySize;
    // Expected round count: 10, 12 or 14 for 16-, 24- or 32-byte keys.
    int Rounds;
    const char *Key;
    const char *Plain;
    // Lower-case digits, since toHex writes lower case and the comparisons are textual.
    const char *Cipher;
    friend void PrintTo(const TBlockCase &c, std::ostream *os) { *os << c.Name; }
};

class AesBlock : public ::testing::TestWithParam<TBlockCase>
{
};

} // namespace

TEST_P(AesBlock, EncryptsAndDecryptsTheKnownAnswer)
{
    const TBlockCase &c = GetParam();
    const TAESCipher cipher(c.KeySize, Hex(c.Key));
    // The round count follows only from the selector.
    EXPECT_EQ(cipher.Rounds(), c.Rounds);
    EXPECT_EQ(EncryptBlock(cipher, Hex(c.Plain)).toHex(), QByteArray(c.Cipher));
    EXPECT_EQ(DecryptBlock(cipher, Hex(c.Cipher)).toHex(), QByteArray(c.Plain));

    // In place, as the stream mode calls it.
    QByteArray block = Hex(c.Plain);
    auto *data = reinterpret_cast<quint8 *>(block.data());
    // Input and output may be the same buffer, so the cipher must not overwrite input it still
    // needs.
    cipher.EncryptBlock(data, data);
    EXPECT_EQ(block.toHex(), QByteArray(c.Cipher));
    cipher.DecryptBlock(data, data);
    EXPECT_EQ(block.toHex(), QByteArray(c.Plain));
}

INSTANTIATE_TEST_SUITE_P(Aes, AesBlock,
    ::testing::Values(
        TBlockCase{"WorkedExample128", AESKeySize128, 10, "2b3f4c92420bce57e3989dce43c2c7c5",
                   "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        TBlockCase{"Example128", AESKeySize128, 10, "009e604a6e419cd6a010ed980eea3d8a",
                   "00112233445566778899aabbccddeeff", "691f40f880bf48bf793a4bd923d220f5"},
        TBlockCase{"Example192", AESKeySize192, 12, "00409c63d0243109bd5b24f2db8e7218a2f4230f377e400e",
                   "00112233445566778899aabbccddeeff", "dd27950c3f53647dd30b3af6b202a354"},
        TBlockCase{"Example256", AESKeySize256, 14,
                   "00409c63d0243109bd5b24f2db8e7218a2f4230f377e400e18191a1b1c1d1e1f",
                   "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"}),
    CaseName);

TEST(AesBlockKey, IsCutOrZeroPaddedToTheKeySize)
{
    const QByteArray plain = Hex("00112233445566778899aabbccddeeff");
    const QByteArray key32 = Hex("00409c63d0243109bd5b24f2db8e7218a2f4230f377e400e18191a1b1c1d1e1f");
    // A longer key counts with its first 16, 24 or 32 bytes.
    EXPECT_EQ(EncryptBlock(TAESCipher(AESKeySize128, key32), plain).toHex(), "691f40f880bf48bf793a4bd923d220f5");
    EXPECT_EQ(EncryptBlock(TAESCipher(AESKeySize192, key32), plain).toHex(), "dd27950c3f53647dd30b3af6b202a354");
    // Bytes beyond 32 are ignored, so appending "more" does not change the Example256 answer.
    EXPECT_EQ(EncryptBlock(TAESCipher(AESKeySize256, key32 + "more"), plain).toHex(),
              "8ea2b7ca516745bfeafc49904b496089");
    // A shorter key is filled up with zero bytes; an empty key is all zeros.
    EXPECT_EQ(EncryptBlock(TAESCipher(AESKeySize256, key32.left(5)), plain),
              EncryptBlock(TAESCipher(AESKeySize256, key32.left(5) + QByteArray(27, '\0')), plain));
    EXPECT_EQ(EncryptBlock(TAESCipher(AESKeySize128, QByteArray()), plain),
              EncryptBlock(TAESCipher(AESKeySize128, QByteArray(16, '\0')), plain));
}

// 128 is a bit count, not a selector, so it counts as invalid along with -1 and 3.
TEST(AesBlockKey, KeySizeSelectors)
{
    EXPECT_EQ(TAESCipher::KeyLength(AESKeySize128), 16);
    EXPECT_EQ(TAESCipher::KeyLength(AESKeySize192), 24);
    EXPECT_EQ(TAESCipher::KeyLength(AESKeySize256), 32);
    for (int invalid : {-1, 3, 128}) {
        EXPECT_FALSE(TAESCipher::IsValidKeySize(invalid)) << invalid;
        EXPECT_EQ(TAESCipher::KeyLength(invalid), 0) << invalid;
        // The constructor throws for an unknown selector, while KeyLength only answers 0.
        EXPECT_THROW(TAESCipher(invalid, QByteArray(32, 'k')), EArgumentOutOfRangeException) << invalid;
    }
}

// --- Electronic-codebook mode over streams: the ECB vectors of NIST SP 800-38A ---

namespace {

// Four blocks, 64 bytes, shared by all three key sizes.
const char *const Sp80038aPlain = "6bc1bee22e409f96e93d7e117393172a"
                                  "ae2d8a571e03ac9c9eb76fac45af8e51"
                                  "30c81c46a35ce411e5fbc1191a0a52ef"
                                  "f69f2445df4f9b17ad2b417be66c3710";

struct TEcbCase
{
    const char *Name;
    int KeySize;
    const char *Key;
    const char *Cipher;
    friend void PrintTo(const TEcbCase &c, std::ostream *os) { *os << c.Name; }
};

class AesEcbStream : public ::testing::TestWithParam<TEcbCase>
{
};

} // namespace

TEST_P(AesEcbStream, EncryptsAndDecryptsTheWholeStream)
{
    const TEcbCase &c = GetParam();
    const TAESCipher cipher(c.KeySize, Hex(c.Key));

    TMemoryStream plain(Hex(Sp80038aPlain));
    plain.SetPosition(37); // a count of 0 takes the whole stream from its start
    TMemoryStream encrypted;
    AESEncryptStreamECB(plain, 0, cipher, encrypted);
    EXPECT_EQ(encrypted.Bytes().toHex(), QByteArray(c.Cipher));
    // Four blocks written, so the destination ends at 64.
    EXPECT_EQ(encrypted.Position(), 64);

    TMemoryStream decrypted;
    AESDecryptStreamECB(encrypted, 0, cipher, decrypted);
    EXPECT_EQ(decrypted.Bytes().toHex(), QByteArray(Sp80038aPlain));
}

INSTANTIATE_TEST_SUITE_P(Aes, AesEcbStream,
    ::testing::Values(
        TEcbCase{"Key128", AESKeySize128, "2b3f4c92420bce57e3989dce43c2c7c5",
                 "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
                 "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
        TEcbCase{"Key192", AESKeySize192, "8efce3ba4155384898a7bdf66435bfbf5e4c0cdc298278fc",
                 "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
                 "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
        TEcbCase{"Key256", AESKeySize256, "603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f",
                 "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
                 "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"}),
    CaseName);

namespace {
// A function-local static: built once on first use and shared by the tests below.
const TAESCipher &Sp80038aCipher128()
{
    static const TAESCipher cipher(AESKeySize128, Hex("2b3f4c92420bce57e3989dce43c2c7c5"));
    return cipher;
}
} // namespace

TEST(AesEcbStreamCount, TakesTheCountFromThePositionAndNoMoreThanIsLeft)
{
    // The 6-byte prefix shifts every vector block by 6, so a block's offset is 6 plus a multiple
    // of 16.
    TMemoryStream plain(QByteArray("prefix") + Hex(Sp80038aPlain));
    TMemoryStream encrypted;
    // Blocks 2 and 3 only.
    plain.SetPosition(6 + 16);
    // A count of 32 from offset 22 takes vector blocks 2 and 3 and leaves the source at 54.
    AESEncryptStreamECB(plain, 32, Sp80038aCipher128(), encrypted);
    EXPECT_EQ(encrypted.Bytes().toHex(), "f5d3d58503b9699de785895a96fdbaaf43b1cd7f598ece23881b00e3ed030688");
    EXPECT_EQ(plain.Position(), 6 + 48);

    // More than is left: only the last block.
    encrypted.Clear();
    // Only 16 bytes remain after 54, so the larger count is cut to what is left.
    AESEncryptStreamECB(plain, 1000, Sp80038aCipher128(), encrypted);
    EXPECT_EQ(encrypted.Bytes().toHex(), "7b0c785e27e8ad3f8223207104725dd4");

    // Nothing left: nothing written.
    encrypted.Clear();
    // The source is at its end, so even a count of one block finds nothing to read.
    AESEncryptStreamECB(plain, 16, Sp80038aCipher128(), encrypted);
    EXPECT_EQ(encrypted.Size(), 0);
}

TEST(AesEcbStreamCount, WritesAtTheDestinationsPosition)
{
    TMemoryStream plain(Hex(Sp80038aPlain).left(16));
    TMemoryStream encrypted(QByteArray("0123456789"));
    encrypted.SetPosition(4);
    AESEncryptStreamECB(plain, 0, Sp80038aCipher128(), encrypted);
    // The cipher block overwrites "456789" and extends the stream to 20 bytes.
    EXPECT_EQ(encrypted.Bytes(), QByteArray("0123") + Hex("3ad77bb40d7a3660a89ecaf32466ef97"));
    EXPECT_EQ(encrypted.Position(), 20);
}

TEST(AesEcbStreamPadding, ZeroPadsTheLastBlockAndDecryptionKeepsThePadding)
{
    // 17 bytes: the first block as in the vectors, then the 17th byte followed by 15 zero bytes.
    const QByteArray plainBytes = Hex(Sp80038aPlain).left(17);
    TMemoryStream plain(plainBytes);
    TMemoryStream encrypted;
    AESEncryptStreamECB(plain, 0, Sp80038aCipher128(), encrypted);
    ASSERT_EQ(encrypted.Size(), 32);
    EXPECT_EQ(encrypted.Bytes().left(16).toHex(), "3ad77bb40d7a3660a89ecaf32466ef97");
    // The 17th byte is encrypted as a block of its own with 15 zero bytes after it.
    EXPECT_EQ(encrypted.Bytes().mid(16), EncryptBlock(Sp80038aCipher128(), plainBytes.mid(16) + QByteArray(15, '\0')));

    TMemoryStream decrypted;
    AESDecryptStreamECB(encrypted, 0, Sp80038aCipher128(), decrypted);
    // ECB stores no length, so decryption returns the 15 padding zeros as data.
    EXPECT_EQ(decrypted.Bytes(), plainBytes + QByteArray(15, '\0'));

    // No data, no output.
    TMemoryStream empty;
    encrypted.Clear();
    AESEncryptStreamECB(empty, 0, Sp80038aCipher128(), encrypted);
    // Zero bytes count as whole blocks, so decrypting an empty source raises no error.
    AESDecryptStreamECB(empty, 0, Sp80038aCipher128(), encrypted);
    EXPECT_EQ(encrypted.Size(), 0);
}

TEST(AesEcbStreamErrors, DecryptingPartOfABlockRaisesBeforeWritingAnything)
{
    // None of these sizes is a multiple of 16, including sizes just past one block.
    for (qsizetype size : {1, 15, 17, 31}) {
        TMemoryStream source(QByteArray(size, 'x'));
        TMemoryStream dest(QByteArray("kept"));
        try {
            AESDecryptStreamECB(source, 0, Sp80038aCipher128(), dest);
            ADD_FAILURE() << "no error for " << size << " bytes";
        } catch (const EAESError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid buffer size for decryption"));
        }
        EXPECT_EQ(dest.Bytes(), QByteArray("kept")) << size;
    }
}

// 70001 is 4375 whole blocks plus 1 byte, so the output is 4376 blocks, 70016 bytes.
TEST(AesEcbStreamChunks, LongRunsMatchBlockByBlockEncryption)
{
    // Longer than one read chunk, with a last block of one byte: every block
    // on its own, so each 16 bytes of output depend on their 16 bytes of input only.
    constexpr qsizetype size = 70001;
    QByteArray plainBytes;
    for (qsizetype i = 0; i < size; ++i)
        plainBytes.append(static_cast<char>(i * 7 + i / 256));
    TMemoryStream plain(plainBytes);
    TMemoryStream encrypted;
    AESEncryptStreamECB(plain, 0, Sp80038aCipher128(), encrypted);
    ASSERT_EQ(encrypted.Size(), 70016);
    // The offsets check blocks on both sides of 65536 and the final one-byte block at 70000.
    // Appending 16 zeros and taking 16 bytes builds the zero-padded expected input for the last
    // block.
    for (qsizetype offset : {qsizetype(0), qsizetype(65536 - 16), qsizetype(65536), qsizetype(70000)})
        EXPECT_EQ(encrypted.Bytes().mid(offset, 16),
                  EncryptBlock(Sp80038aCipher128(), (plainBytes.mid(offset, 16) + QByteArray(16, '\0')).left(16)))
            << offset;

    TMemoryStream decrypted;
    AESDecryptStreamECB(encrypted, 0, Sp80038aCipher128(), decrypted);
    // 70001 bytes plus 15 padding zeros fill the last block.
    EXPECT_EQ(decrypted.Bytes(), plainBytes + QByteArray(15, '\0'));
}
