/*
 * Checks how TToBeOpenedVxDBFile classifies a file from its bytes, and how the older encryption
 * schemes are checked and decrypted. Each parameterized case builds synthetic bytes with the
 * support writers, writes them to a new file, and compares version, encryption, Access and repair
 * flags with the expected ones. The other tests encrypt Access-like bytes with both older schemes.
 * They check that the password test is exact, that a wrong password leaves the file byte for byte
 * as it was, that the right one restores the plain bytes, and that the facade leaves a file
 * needing repair untouched.
 */
#include "datafile/encryption/ToBeOpenedVxDBFile.h"
#include "datafile/encryption/VxDBFileEncryptionFacade.h"
#include "tests/datafile/encryption/EncryptionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// Names of this file stay apart from those of the program's other files
// (they are compiled together in batches).
namespace ToBeOpenedVxDBFileTests {

using namespace EncryptionTestSupport;
using T = TToBeOpenedVxDBFile;

namespace {

const QString CPassword = QStringLiteral("Pa55");
// One entry of the scrambler's seed table, used below as both marker seed and content seed.
const quint8 CSeed = TVxContentScrambler::SeedTable()[3];

// The size doubles as the random seed, so the same size always gives the same bytes.
QByteArray Access(qint64 ASize = 40000)
{
    return AccessLikeBytes(ASize, quint32(ASize));
}

// Content from offset 1040 on is scrambled, but there is no marker and no enciphered header; the
// case list expects such a file to be Access yet in need of repair.
QByteArray ScrambledAccess()
{
    QByteArray bytes = Access();
    TVxContentScrambler::Scramble(bytes.data() + 1040, bytes.size() - 1040, 0, CSeed, 0);
    return bytes;
}

// Bytes is a function, so each case builds its bytes only when its test runs; Name becomes the
// test name through the lambda at the end of the instantiation.
struct TInspectionCase
{
    const char *Name;
    std::function<QByteArray()> Bytes;
    int Version;
    bool Encrypted;
    bool RequireRepair;
};

class ToBeOpenedVxDBFileInspection : public ::testing::TestWithParam<TInspectionCase>
{
};

} // namespace

TEST_P(ToBeOpenedVxDBFileInspection, TellsWhatTheFileIs)
{
    const TInspectionCase &c = GetParam();
    const T file(WriteFile(QStringLiteral("inspect"), c.Bytes()));
    EXPECT_EQ(file.Version(), c.Version);
    EXPECT_EQ(file.IsEncryptedFile(), c.Encrypted);
    // IsAccessFile is expected exactly when the version is vfAccess, so an encrypted Access file
    // does not count as one.
    EXPECT_EQ(file.IsAccessFile(), c.Version == T::vfAccess);
    EXPECT_EQ(file.RequireRepair(), c.RequireRepair);
}

// 2064 against 2063 bytes marks the smallest accepted Access size. Bytes 6 and 17 lie inside the
// 19-byte signature AccessLikeBytes writes, so damaging them still counts as Access but needs
// repair.
INSTANTIATE_TEST_SUITE_P(
    Files, ToBeOpenedVxDBFileInspection,
    ::testing::Values(
        TInspectionCase{"plain_Firebird", [] { return FirebirdLikeBytes(3 * 8192, 8192); }, T::vfFirebird, false, false},
        TInspectionCase{"encrypted_Firebird",
                        [] { return LegacyEncrypted(FirebirdLikeBytes(3 * 8192, 8192), CPassword, true); },
                        T::vfFirebirdEncrypted, true, false},
        TInspectionCase{"Access_of_2064_bytes", [] { return Access(2064); }, T::vfAccess, false, false},
        TInspectionCase{"Access_of_2063_bytes", [] { return Access(2063); }, T::vfOther, false, false},
        TInspectionCase{"Access_scrambled_half_way", ScrambledAccess, T::vfAccess, false, true},
        TInspectionCase{"Access_signature_damaged_after_Jet",
                        [] { QByteArray b = Access(); b[17] = 'X'; return b; }, T::vfAccess, false, true},
        TInspectionCase{"Access_signature_damaged_before_DB",
                        [] { QByteArray b = Access(); b[6] = 'X'; return b; }, T::vfAccess, false, true},
        TInspectionCase{"second_scheme", [] { return Scheme2Encrypted(Access(), CPassword, CSeed, 1); },
                        T::vfAccessEncrypted2, true, false},
        TInspectionCase{"second_scheme_header_never_enciphered",
                        [] {
                            // The marker is written but the header is never enciphered and the
                            // content never scrambled; the file still reads as second scheme,
                            // flagged for repair.
                            QByteArray b = Access();
                            b.replace(4, 12, TVxDBFileEncryption2::Marker(CSeed, 0));
                            return b;
                        },
                        T::vfAccessEncrypted2, true, true},
        TInspectionCase{"first_scheme", [] { return Scheme1Encrypted(Access(), CPassword, CSeed, CSeed, 0); },
                        T::vfAccessEncrypted, true, false},
        TInspectionCase{"first_scheme_information_block_lost",
                        [] { return Scheme1Encrypted(Access(), CPassword, CSeed, CSeed, 0).chopped(1024); },
                        T::vfAccessEncrypted, true, true},
        TInspectionCase{"random_bytes", [] { return RandomBytes(50000, 5); }, T::vfOther, false, false},
        TInspectionCase{"empty", [] { return QByteArray(); }, T::vfOther, false, false}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(ToBeOpenedVxDBFile, AMissingFileIsOfVersionZero)
{
    // NewFileName gives a name nothing was written to; a missing file is vfOther and not
    // encrypted.
    const T file(TFirebirdTestSupport::NewFileName(QStringLiteral("missing")));
    EXPECT_EQ(file.Version(), T::vfOther);
    EXPECT_FALSE(file.IsEncryptedFile());
}

// Both older schemes: the password is checked, a wrong one changes nothing,
// the right one gives the plain file back (whatever the content kind).
TEST(ToBeOpenedVxDBFile, OlderSchemesDecryptWithTheirPassword)
{
    // Three 32768-byte blocks plus 1111, so the content does not end on a block boundary.
    const QByteArray plain = Access(3 * 32768 + 1111);
    for (quint8 kind : {0, 1, 2}) {
        for (bool first : {true, false}) {
            const QByteArray encrypted = first ? Scheme1Encrypted(plain, CPassword, CSeed, CSeed, kind)
                                               : Scheme2Encrypted(plain, CPassword, CSeed, kind);
            const QString name = WriteFile(QStringLiteral("older"), encrypted);
            T file(name);
            EXPECT_TRUE(file.RequirePassword());
            EXPECT_TRUE(file.IsValidPassword(CPassword));
            // The wrong password differs only in letter case, so the check is expected to be
            // case-sensitive.
            EXPECT_FALSE(file.IsValidPassword(QStringLiteral("pa55")));
            TVxDBFileEncryptionFacade::Decrypt(name, QStringLiteral("pa55"));
            EXPECT_EQ(ReadFile(name), encrypted);
            // The right password is given to the same object inspected before, which is then
            // expected to report an Access file.
            file.Decrypt(CPassword);
            EXPECT_EQ(ReadFile(name), plain) << (first ? "first" : "second") << " scheme, kind " << int(kind);
            EXPECT_TRUE(file.IsAccessFile());
        }
    }
}

TEST(ToBeOpenedVxDBFile, FirstSchemeWithADamagedMarkerSeedStillDecrypts)
{
    const QByteArray plain = Access(50000);
    QByteArray encrypted = Scheme1Encrypted(plain, CPassword, CSeed, TVxContentScrambler::SeedTable()[7], 1);
    // Byte 15 is the last byte of the 16-byte marker; the content seed differs from the info seed,
    // so decryption must take its seeds from the information block, which still reads as valid.
    encrypted[15] = static_cast<char>(0x11);
    const QString name = WriteFile(QStringLiteral("damagedseed"), encrypted);
    EXPECT_TRUE(TVxDBFileEncryption::ReadInfoBlock(name).Valid);
    TVxDBFileEncryptionFacade::Decrypt(name, CPassword);
    EXPECT_EQ(ReadFile(name), plain);
}

TEST(ToBeOpenedVxDBFile, SecondSchemeWithoutPasswordTakesOnlyTheEmptyOne)
{
    QByteArray bytes = Access();
    // Marker seed 0 and kind 0, header left plain: only the empty password is accepted.
    bytes.replace(4, 12, TVxDBFileEncryption2::Marker(0, 0));
    const QString name = WriteFile(QStringLiteral("nopassword"), bytes);
    EXPECT_TRUE(TVxDBFileEncryption2::IsValidPassword(name, QString()));
    EXPECT_FALSE(TVxDBFileEncryption2::IsValidPassword(name, CPassword));
}

// Files that need repair are not decrypted by the facade.
TEST(ToBeOpenedVxDBFile, TheFacadeLeavesFilesThatNeedRepair)
{
    // Cuts 1024 bytes off the end, where the information block was appended; the inspection cases
    // expect such a file to need repair.
    const QByteArray damaged = Scheme1Encrypted(Access(), CPassword, CSeed, CSeed, 0).chopped(1024);
    const QString name = WriteFile(QStringLiteral("needsrepair"), damaged);
    TVxDBFileEncryptionFacade::Decrypt(name, CPassword);
    EXPECT_EQ(ReadFile(name), damaged);
}

} // namespace ToBeOpenedVxDBFileTests
