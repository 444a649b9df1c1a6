/*
 * Exercises TVxDBFileEncryption3 end to end on files written from synthetic Firebird-like bytes.
 * Round trips over sizes around the 1040- and 5120-byte boundaries check several things. The tag
 * byte names the variant, and the enciphered regions change. The content changes only when asked,
 * and decryption restores every byte. Further tests cover inputs that encryption must leave alone,
 * repeated encryption, and the four distinct tags. They also cover legacy variants that need the
 * file password, a real data file the engine cannot check while encrypted, and a file held by
 * another process being refused.
 */
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/encryption/VxDBFileEncryption3.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "tests/datafile/encryption/EncryptionTestSupport.h"
#include "tests/datafile/dbfile/FirebirdDBFileTestSupport.h"

#include <gtest/gtest.h>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace VxDBFileEncryption3Tests {

using namespace EncryptionTestSupport;
using E = TVxDBFileEncryption3;

namespace {

struct TRoundTripCase
{
    const char *Name;
    qint64 Size;
    int PageSize;
};

class VxDBFileEncryption3RoundTrip : public ::testing::TestWithParam<TRoundTripCase>
{
};

} // namespace

// Encrypting and decrypting gives the file back byte for byte, with and
// without the content, whatever its size.
TEST_P(VxDBFileEncryption3RoundTrip, RestoresTheFileByteForByte)
{
    const TRoundTripCase &c = GetParam();
    // The size is the seed, so each case has its own fixed bytes.
    const QByteArray plain = FirebirdLikeBytes(c.Size, c.PageSize, quint32(c.Size));
    for (bool content : {false, true}) {
        // Each pass writes a new file, so the content pass does not depend on the header pass.
        const QString file = WriteFile(QStringLiteral("roundtrip"), plain);
        // The built-in key variants do not take this password: the empty one is accepted and used
        // for decryption below.
        E::Encrypt(file, QStringLiteral("ignored"), content);
        const QByteArray encrypted = ReadFile(file);
        ASSERT_EQ(encrypted.size(), plain.size());
        // The first byte names the variant; the masked and enciphered parts differ.
        EXPECT_EQ(E::VariantOfTag(static_cast<quint8>(encrypted[0])),
                  content ? E::evBuiltInKeyScrambled : E::evBuiltInKey);
        // Bytes 16 to 1024 are expected to be enciphered; the first 16 only masked, with the tag
        // in byte 0.
        EXPECT_NE(encrypted.mid(16, 1008), plain.mid(16, 1008));
        // The second enciphered region is expected at 4096 to 5120, whatever the page size, so it
        // is only checked when the file reaches 5120.
        if (c.Size >= 5120) {
            EXPECT_NE(encrypted.mid(4096, 1024), plain.mid(4096, 1024));
        }
        // Past 5120 the bytes stay plain exactly when content scrambling is off.
        if (c.Size > 5120) {
            EXPECT_EQ(encrypted.mid(5120) == plain.mid(5120), !content);
        }
        EXPECT_FALSE(E::IsPlainFirebirdFile(file));
        EXPECT_TRUE(E::IsValidPassword(file, QString()));

        E::Decrypt(file, QString());
        EXPECT_EQ(ReadFile(file), plain) << c.Name << (content ? " content" : " header");
    }
}

// 5119, 5120 and 5121 straddle the end of the second region; the last two sizes give whole
// 32768-byte chunks with and without a tail.
INSTANTIATE_TEST_SUITE_P(Sizes, VxDBFileEncryption3RoundTrip,
                         ::testing::Values(TRoundTripCase{"two small pages", 2048, 1024},
                                           TRoundTripCase{"short of the second region", 5119, 1024},
                                           TRoundTripCase{"exactly the second region", 5120, 1024},
                                           TRoundTripCase{"one byte of content", 5121, 2048},
                                           TRoundTripCase{"odd size", 3 * 8192 + 3, 8192},
                                           TRoundTripCase{"chunks and a tail", 2 * 32768 + 5120 + 7, 8192},
                                           TRoundTripCase{"whole chunks", 3 * 32768 + 5120, 16384}),
                         [](const auto &AInfo) {
                             QString name = QString::fromLatin1(AInfo.param.Name);
                             // Test parameter names may hold only letters, digits and underscores,
                             // so spaces are replaced.
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

TEST(VxDBFileEncryption3, LeavesAloneWhatItMustNotEncrypt)
{
    // The cases fail, in turn, the 1040-byte minimum, the plain Firebird test, a page size that is
    // a multiple of 1024, two whole pages, and a second page starting with 2.
    const QByteArray firebird = FirebirdLikeBytes(3 * 4096, 4096);
    struct
    {
        const char *Name;
        QByteArray Bytes;
    } const cases[] = {
        {"1039 bytes", FirebirdLikeBytes(1039, 512)},
        {"not Firebird", RandomBytes(8192, 3)},
        {"page size not a multiple of 1024", FirebirdLikeBytes(8192, 1000)},
        {"shorter than two pages", FirebirdLikeBytes(8000, 4096)},
        {"no page inventory", [&] { QByteArray b = firebird; b[4096] = 7; return b; }()},
    };
    for (const auto &c : cases) {
        const QString file = WriteFile(QStringLiteral("untouched"), c.Bytes);
        E::Encrypt(file, QString(), true);
        EXPECT_EQ(ReadFile(file), c.Bytes) << c.Name;
    }
    // Encrypting twice does nothing the second time.
    const QString file = WriteFile(QStringLiteral("twice"), firebird);
    E::Encrypt(file, QString(), false);
    const QByteArray once = ReadFile(file);
    // The second call asks for content scrambling too, yet an already encrypted file is left
    // exactly as the first call wrote it.
    E::Encrypt(file, QString(), true);
    EXPECT_EQ(ReadFile(file), once);
    // Decrypting a plain file does nothing.
    const QString plain = WriteFile(QStringLiteral("plain"), firebird);
    E::Decrypt(plain, QString());
    EXPECT_EQ(ReadFile(plain), firebird);
}

TEST(VxDBFileEncryption3, TheFourTagsDifferFromOneAnotherAndFromPlainFiles)
{
    QList<quint8> tags;
    for (E::TVariant v : {E::evBuiltInKey, E::evBuiltInKeyScrambled, E::evLegacy, E::evLegacyScrambled}) {
        const quint8 tag = E::TagOf(v);
        EXPECT_FALSE(tags.contains(tag));
        // Tag 1 is the first byte of a plain Firebird file, as FirebirdLikeBytes writes it, and
        // maps to evNone below.
        EXPECT_NE(tag, 0);
        EXPECT_NE(tag, 1);
        EXPECT_NE(tag, 8);
        EXPECT_EQ(E::VariantOfTag(tag), v);
        tags << tag;
    }
    EXPECT_EQ(E::VariantOfTag(1), E::evNone);
}

// Files of the legacy variants (keyed by the file password) are checked
// and decrypted with their password; a wrong one changes nothing.
TEST(VxDBFileEncryption3, LegacyVariantsNeedTheirPassword)
{
    const QByteArray plain = FirebirdLikeBytes(5 * 8192 + 13, 8192, 9);
    for (bool scrambled : {false, true}) {
        const QString file = WriteFile(QStringLiteral("legacy"), LegacyEncrypted(plain, QStringLiteral("Secret"), scrambled));
        const QByteArray encrypted = ReadFile(file);
        EXPECT_TRUE(E::IsValidPassword(file, QStringLiteral("Secret")));
        EXPECT_FALSE(E::IsValidPassword(file, QStringLiteral("secret")));
        // Unlike the built-in key variants, the legacy ones reject the empty password.
        EXPECT_FALSE(E::IsValidPassword(file, QString()));

        TToBeOpenedVxDBFile inspected(file);
        EXPECT_EQ(inspected.Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
        EXPECT_TRUE(inspected.RequirePassword());

        // Both the class and the facade are given a wrong password first; neither may change a
        // byte.
        E::Decrypt(file, QStringLiteral("wrong"));
        EXPECT_EQ(ReadFile(file), encrypted);
        TVxDBFileEncryptionFacade::Decrypt(file, QStringLiteral("wrong"));
        EXPECT_EQ(ReadFile(file), encrypted);
        TVxDBFileEncryptionFacade::Decrypt(file, QStringLiteral("Secret"));
        EXPECT_EQ(ReadFile(file), plain) << (scrambled ? "scrambled" : "plain content");
    }
}

// A real data file, encrypted with its content, cannot be opened by the
// engine; decrypted, it opens with everything in it.
TEST(VxDBFileEncryption3, ARealDataFileOpensAgainAfterDecryption)
{
    RegisterTestCalendars();
    const QString file = NewCurrentFormatFile(QStringLiteral("real"), QStringLiteral("pw"));
    const QByteArray plain = ReadFile(file);
    TVxDBFileEncryptionFacade::Encrypt(file, QStringLiteral("pw"), true);
    // Encrypted through the facade with content scrambling, the file is inspected as encrypted
    // Firebird and the engine's check throws.
    EXPECT_EQ(TToBeOpenedVxDBFile(file).Version(), TToBeOpenedVxDBFile::vfFirebirdEncrypted);
    TVx5FirebirdDBFile reader;
    EXPECT_ANY_THROW(reader.Check(file, QStringLiteral("pw")));

    TVxDBFileEncryptionFacade::Decrypt(file, QStringLiteral("pw"));
    EXPECT_EQ(ReadFile(file), plain);
    EXPECT_NO_THROW(reader.Check(file, QStringLiteral("pw")));
}

// A file that another program of ours has open is never rewritten.
TEST(VxDBFileEncryption3, AFileInUseIsRefusedAndStaysAsItWas)
{
    RegisterTestCalendars();
    const QString file = NewCurrentFormatFile(QStringLiteral("inuse"), QString());
    // The holder keeps the file open in another process; Encrypt must throw, and once released the
    // file is still plain and passes the engine's check.
    TFileHeldByAnotherProcess holder(file);
    ASSERT_TRUE(holder.Holding()) << holder.ErrorText().toStdString();
    EXPECT_ANY_THROW(E::Encrypt(file, QString(), false));
    holder.Release();
    EXPECT_TRUE(E::IsPlainFirebirdFile(file));
    TVx5FirebirdDBFile reader;
    EXPECT_NO_THROW(reader.Check(file, QString()));
}

} // namespace VxDBFileEncryption3Tests
