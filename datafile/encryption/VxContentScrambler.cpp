/*
 * Implements a reversible byte-wise scrambler. A seed yields four key bytes, and each byte is
 * changed with the key chosen by its place modulo 4, in one of three kinds; Restore inverts Mix
 * step for step. GuessSeed restores a buffer with each table seed and keeps the seed that gives
 * the most zero bytes.
 */
#include "datafile/encryption/VxContentScrambler.h"

#include <algorithm>

namespace {

// Restores the byte at a place p (modulo 4) scrambled with the keys K.
inline quint8 Restore(quint8 AByte, int APlace, const std::array<quint8, 4> &K, int AKind)
{
    // Each case undoes the matching Mix case in reverse order. For kind 0, place 0, byte 0 with K0
    // = 20 and K1 = 40: Mix gives (0 ^ 20) + 40 = 60, and Restore gives (60 - 40) ^ 20 = 0.
    switch (AKind) {
    case 0:
        switch (APlace) {
        case 0: return quint8(quint8(AByte - K[1]) ^ K[0]);
        case 1: return quint8(AByte ^ K[1]);
        case 2: return quint8(quint8(AByte ^ K[2]) - K[0]);
        default: return quint8(AByte ^ K[3]);
        }
    // XOR is its own inverse, so kinds 1 and 2 match Mix exactly.
    case 1:
        return quint8(AByte ^ K[APlace]);
    case 2:
        return quint8(AByte ^ K[0]);
    default:
        return AByte;
    }
}

inline quint8 Mix(quint8 AByte, int APlace, const std::array<quint8, 4> &K, int AKind)
{
    switch (AKind) {
    case 0:
        switch (APlace) {
        case 0: return quint8(quint8(AByte ^ K[0]) + K[1]);
        case 1: return quint8(AByte ^ K[1]);
        case 2: return quint8(quint8(AByte + K[0]) ^ K[2]);
        default: return quint8(AByte ^ K[3]);
        }
    case 1:
        return quint8(AByte ^ K[APlace]);
    case 2:
        return quint8(AByte ^ K[0]);
    default:
        return AByte;
    }
}

int ZeroCount(const QByteArray &ABuffer)
{
    return static_cast<int>(std::count(ABuffer.cbegin(), ABuffer.cend(), '\0'));
}

} // namespace

const std::array<quint8, TVxContentScrambler::SeedCount> &TVxContentScrambler::SeedTable()
{
    static const std::array<quint8, SeedCount> table{0x3B, 0x5D, 0x71, 0x8E, 0x97, 0xA6, 0xB3, 0xC9, 0xDA, 0xE5};
    return table;
}

std::array<quint8, 4> TVxContentScrambler::KeysOf(quint8 ASeed)
{
    const int s = ASeed;
    // Each key is (s*m + c) % 253 + 2, in 2 to 254 and never 0, so every XOR changes the byte.
    // Seed 1 gives 22, 42, 56 and 78.
    return {quint8((s * 7 + 13) % 253 + 2), quint8((s * 11 + 29) % 253 + 2), quint8((s * 13 + 41) % 253 + 2),
            quint8((s * 17 + 59) % 253 + 2)};
}

void TVxContentScrambler::Scramble(char *AData, qsizetype ALength, qint64 AOffset, quint8 ASeed, int AKind)
{
    // Seed 0 or a kind outside 0 to 2 leaves the data untouched.
    if (ASeed == 0 || AKind < 0 || AKind > 2)
        return;
    const std::array<quint8, 4> keys = KeysOf(ASeed);
    for (qsizetype i = 0; i < ALength; ++i)
        AData[i] = static_cast<char>(Mix(static_cast<quint8>(AData[i]), int((AOffset + i) & 3), keys, AKind));
}

void TVxContentScrambler::Unscramble(char *AData, qsizetype ALength, qint64 AOffset, quint8 ASeed, int AKind)
{
    if (ASeed == 0 || AKind < 0 || AKind > 2)
        return;
    const std::array<quint8, 4> keys = KeysOf(ASeed);
    for (qsizetype i = 0; i < ALength; ++i)
        AData[i] = static_cast<char>(Restore(static_cast<quint8>(AData[i]), int((AOffset + i) & 3), keys, AKind));
}

quint8 TVxContentScrambler::GuessSeed(const QByteArray &ABuffer, int AKind)
{
    // The baseline is the buffer as it is, so a seed must strictly beat it; on a tie, the earlier
    // seed in table order stays.
    int best = ZeroCount(ABuffer);
    quint8 result = 0;
    for (quint8 seed : SeedTable()) {
        // A fresh copy for each seed, since Unscramble works in place; offset 0 because the buffer
        // starts a chunk.
        QByteArray copy = ABuffer;
        Unscramble(copy.data(), copy.size(), 0, seed, AKind);
        const int count = ZeroCount(copy);
        if (count > best) {
            best = count;
            result = seed;
        }
    }
    return result;
}
