#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <array>

// The scrambler of a data file's content: a byte-wise mixing under a one-byte
// seed in one of three kinds. A byte's place counts from the start of its
// chunk of ChunkSize bytes, the chunks following one another from the point
// where scrambling starts; since a chunk is a whole number of four-byte
// groups, a byte's place modulo 4 is its distance from that point modulo 4.
// Seed 0 (and any other kind) leaves the bytes alone.
//
// The seeds of the older encrypted files come from SeedTable, which writing
// and reading share; the key bytes a seed gives are fixed for good, or files
// already written could not be read back.
class TVxContentScrambler
{
public:
    TVxContentScrambler() = delete;

    static constexpr int ChunkSize = 32768;
    static constexpr int SeedCount = 10;

    // The ten one-byte seeds of the older schemes, in table order.
    static const std::array<quint8, SeedCount> &SeedTable();
    // The four key bytes of a seed, each from 2 to 254.
    static std::array<quint8, 4> KeysOf(quint8 ASeed);

    // Scrambles (or restores) ALength bytes in place; AOffset is the distance
    // of the first of them from the point where scrambling starts.
    static void Scramble(char *AData, qsizetype ALength, qint64 AOffset, quint8 ASeed, int AKind);
    static void Unscramble(char *AData, qsizetype ALength, qint64 AOffset, quint8 ASeed, int AKind);

    // The table seed that, restoring ABuffer (which starts a chunk) in
    // AKind, gives the most zero bytes, and more than the buffer as it is;
    // 0 when no seed does (the buffer looks plain).
    static quint8 GuessSeed(const QByteArray &ABuffer, int AKind);
};
