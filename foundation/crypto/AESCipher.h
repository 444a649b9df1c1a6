#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <array>

// Key-size selectors of the AES helpers. Any other value is no key size: the
// helpers then encrypt and decrypt nothing.
constexpr int AESKeySize128 = 0; // 16-byte key, 10 rounds
constexpr int AESKeySize192 = 1; // 24-byte key, 12 rounds
constexpr int AESKeySize256 = 2; // 32-byte key, 14 rounds

// The AES block cipher of FIPS-197 for one key: the round keys are expanded
// once, then any number of 16-byte blocks are encrypted or decrypted. The state
// is filled from the input bytes column by column, as the standard says.
// Decryption runs the standard's equivalent inverse cipher. Both directions
// work on whole 32-bit words with tables made at compile time.
class TAESCipher
{
public:
    static constexpr int BlockSize = 16;

    static bool IsValidKeySize(int AKeySize);
    // 16, 24 or 32 bytes; 0 for a value that is no key size.
    static int KeyLength(int AKeySize);

    // The key bytes go into a buffer of the key size filled with zero bytes
    // first: longer keys are cut, shorter ones zero-padded. An invalid
    // selector raises EArgumentOutOfRangeException.
    TAESCipher(int AKeySize, const QByteArray &AKeyBytes);
    TAESCipher(const TAESCipher &) = delete;
    TAESCipher &operator=(const TAESCipher &) = delete;
    ~TAESCipher(); // the round keys are wiped

    int Rounds() const { return FRounds; }

    // One block of BlockSize bytes; AIn and AOut may be the same buffer.
    void EncryptBlock(const quint8 *AIn, quint8 *AOut) const;
    void DecryptBlock(const quint8 *AIn, quint8 *AOut) const;

private:
    static constexpr int MaxRoundKeyWords = 60; // 4 * (14 + 1)

    int FRounds = 0;
    std::array<quint32, MaxRoundKeyWords> FEncryptKey{};
    std::array<quint32, MaxRoundKeyWords> FDecryptKey{};
};
