#include "foundation/crypto/AESCipher.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <cstring>

namespace {

// --- Arithmetic in GF(2^8) with the AES polynomial x^8 + x^4 + x^3 + x + 1 ---

constexpr quint8 XTime(quint8 A)
{
    return static_cast<quint8>((A << 1) ^ ((A & 0x80) ? 0x1B : 0x00));
}

constexpr quint8 Multiply(quint8 A, quint8 B)
{
    quint8 result = 0;
    while (B != 0) {
        if (B & 1)
            result ^= A;
        A = XTime(A);
        B >>= 1;
    }
    return result;
}

constexpr quint8 RotateLeft8(quint8 A, int N)
{
    return static_cast<quint8>((A << N) | (A >> (8 - N)));
}

constexpr quint32 RotateRight32(quint32 A, int N)
{
    return (A >> N) | (A << (32 - N));
}

constexpr quint32 Word(quint8 B0, quint8 B1, quint8 B2, quint8 B3)
{
    return (quint32(B0) << 24) | (quint32(B1) << 16) | (quint32(B2) << 8) | quint32(B3);
}

// The S-box, its inverse and the round tables. A word holds one column of the
// state, its row 0 in the high byte. EncryptTable[0][x] is the column that
// SubBytes and MixColumns make of byte x in row 0; the tables of rows 1 to 3
// are the same column rotated down by one row each.
struct TTables
{
    std::array<quint8, 256> SBox{};
    std::array<quint8, 256> InvSBox{};
    std::array<std::array<quint32, 256>, 4> EncryptTable{};
    std::array<std::array<quint32, 256>, 4> DecryptTable{};
};

constexpr TTables MakeTables()
{
    TTables t;

    // Powers of the generator 3 give the multiplicative inverses.
    std::array<quint8, 255> power{};
    std::array<int, 256> logarithm{};
    quint8 x = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = i;
        x = static_cast<quint8>(x ^ XTime(x));
    }

    for (int i = 0; i < 256; ++i) {
        const quint8 inverse = i == 0 ? 0 : power[(255 - logarithm[i]) % 255];
        const quint8 s = static_cast<quint8>(inverse ^ RotateLeft8(inverse, 1) ^ RotateLeft8(inverse, 2)
                                             ^ RotateLeft8(inverse, 3) ^ RotateLeft8(inverse, 4) ^ 0x63);
        t.SBox[i] = s;
        t.InvSBox[s] = static_cast<quint8>(i);
    }

    for (int i = 0; i < 256; ++i) {
        const quint8 s = t.SBox[i];
        const quint8 v = t.InvSBox[i];
        const quint32 e = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        const quint32 d = Word(Multiply(v, 14), Multiply(v, 9), Multiply(v, 13), Multiply(v, 11));
        for (int row = 0; row < 4; ++row) {
            t.EncryptTable[row][i] = row == 0 ? e : RotateRight32(e, 8 * row);
            t.DecryptTable[row][i] = row == 0 ? d : RotateRight32(d, 8 * row);
        }
    }
    return t;
}

constexpr TTables Tables = MakeTables();

// Spot checks against FIPS-197 (Figure 7 and Figure 14).
static_assert(Tables.SBox[0x00] == 0x63 && Tables.SBox[0x53] == 0xED && Tables.SBox[0xFF] == 0x16);
static_assert(Tables.InvSBox[0x63] == 0x00 && Tables.InvSBox[0xED] == 0x53 && Tables.InvSBox[0x00] == 0x52);

constexpr quint8 Byte(quint32 AWord, int ARow)
{
    return static_cast<quint8>(AWord >> (24 - 8 * ARow));
}

quint32 SubWord(quint32 AWord)
{
    return Word(Tables.SBox[Byte(AWord, 0)], Tables.SBox[Byte(AWord, 1)], Tables.SBox[Byte(AWord, 2)],
                Tables.SBox[Byte(AWord, 3)]);
}

// InvMixColumns of one column: the decryption table of S-box(b) is the
// InvMixColumns contribution of b itself.
quint32 InvMixColumn(quint32 AWord)
{
    const auto &d = Tables.DecryptTable;
    const auto &s = Tables.SBox;
    return d[0][s[Byte(AWord, 0)]] ^ d[1][s[Byte(AWord, 1)]] ^ d[2][s[Byte(AWord, 2)]] ^ d[3][s[Byte(AWord, 3)]];
}

quint32 Load(const quint8 *AIn)
{
    return Word(AIn[0], AIn[1], AIn[2], AIn[3]);
}

void Store(quint32 AWord, quint8 *AOut)
{
    for (int row = 0; row < 4; ++row)
        AOut[row] = Byte(AWord, row);
}

} // namespace

bool TAESCipher::IsValidKeySize(int AKeySize)
{
    return AKeySize == AESKeySize128 || AKeySize == AESKeySize192 || AKeySize == AESKeySize256;
}

int TAESCipher::KeyLength(int AKeySize)
{
    return IsValidKeySize(AKeySize) ? 16 + 8 * AKeySize : 0;
}

TAESCipher::TAESCipher(int AKeySize, const QByteArray &AKeyBytes)
{
    if (!IsValidKeySize(AKeySize))
        throw EArgumentOutOfRangeException();

    const int keyWords = KeyLength(AKeySize) / 4; // Nk: 4, 6 or 8
    FRounds = keyWords + 6;                         // 10, 12 or 14
    const int totalWords = 4 * (FRounds + 1);       // 44, 52 or 60

    std::array<quint8, 32> key{};
    std::memcpy(key.data(), AKeyBytes.constData(),
                static_cast<size_t>(std::min<qsizetype>(AKeyBytes.size(), 4 * keyWords)));

    // Key expansion.
    quint32 *w = FEncryptKey.data();
    for (int i = 0; i < keyWords; ++i)
        w[i] = Load(key.data() + 4 * i);
    quint8 roundConstant = 0x01;
    for (int i = keyWords; i < totalWords; ++i) {
        quint32 temp = w[i - 1];
        if (i % keyWords == 0) {
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (quint32(roundConstant) << 24);
            roundConstant = XTime(roundConstant);
        } else if (keyWords > 6 && i % keyWords == 4) {
            temp = SubWord(temp);
        }
        w[i] = w[i - keyWords] ^ temp;
    }
    std::fill(key.begin(), key.end(), quint8(0));

    // Round keys of the equivalent inverse cipher: the same keys in reverse
    // round order, with InvMixColumns applied to those of the inner rounds.
    quint32 *dk = FDecryptKey.data();
    for (int round = 0; round <= FRounds; ++round) {
        const quint32 *source = w + 4 * (FRounds - round);
        const bool inner = round > 0 && round < FRounds;
        for (int c = 0; c < 4; ++c)
            dk[4 * round + c] = inner ? InvMixColumn(source[c]) : source[c];
    }
}

TAESCipher::~TAESCipher()
{
    volatile quint32 *e = FEncryptKey.data();
    volatile quint32 *d = FDecryptKey.data();
    for (int i = 0; i < MaxRoundKeyWords; ++i) {
        e[i] = 0;
        d[i] = 0;
    }
}

void TAESCipher::EncryptBlock(const quint8 *AIn, quint8 *AOut) const
{
    const auto &te = Tables.EncryptTable;
    const quint32 *rk = FEncryptKey.data();
    quint32 s0 = Load(AIn) ^ rk[0];
    quint32 s1 = Load(AIn + 4) ^ rk[1];
    quint32 s2 = Load(AIn + 8) ^ rk[2];
    quint32 s3 = Load(AIn + 12) ^ rk[3];

    // SubBytes, ShiftRows (row r of a column comes from the column r places
    // to the right), MixColumns and AddRoundKey in one step per column.
    for (int round = 1; round < FRounds; ++round) {
        rk += 4;
        const quint32 t0 = te[0][Byte(s0, 0)] ^ te[1][Byte(s1, 1)] ^ te[2][Byte(s2, 2)] ^ te[3][Byte(s3, 3)] ^ rk[0];
        const quint32 t1 = te[0][Byte(s1, 0)] ^ te[1][Byte(s2, 1)] ^ te[2][Byte(s3, 2)] ^ te[3][Byte(s0, 3)] ^ rk[1];
        const quint32 t2 = te[0][Byte(s2, 0)] ^ te[1][Byte(s3, 1)] ^ te[2][Byte(s0, 2)] ^ te[3][Byte(s1, 3)] ^ rk[2];
        const quint32 t3 = te[0][Byte(s3, 0)] ^ te[1][Byte(s0, 1)] ^ te[2][Byte(s1, 2)] ^ te[3][Byte(s2, 3)] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }

    // The last round has no MixColumns.
    rk += 4;
    const auto &s = Tables.SBox;
    Store(Word(s[Byte(s0, 0)], s[Byte(s1, 1)], s[Byte(s2, 2)], s[Byte(s3, 3)]) ^ rk[0], AOut);
    Store(Word(s[Byte(s1, 0)], s[Byte(s2, 1)], s[Byte(s3, 2)], s[Byte(s0, 3)]) ^ rk[1], AOut + 4);
    Store(Word(s[Byte(s2, 0)], s[Byte(s3, 1)], s[Byte(s0, 2)], s[Byte(s1, 3)]) ^ rk[2], AOut + 8);
    Store(Word(s[Byte(s3, 0)], s[Byte(s0, 1)], s[Byte(s1, 2)], s[Byte(s2, 3)]) ^ rk[3], AOut + 12);
}

void TAESCipher::DecryptBlock(const quint8 *AIn, quint8 *AOut) const
{
    const auto &td = Tables.DecryptTable;
    const quint32 *rk = FDecryptKey.data();
    quint32 s0 = Load(AIn) ^ rk[0];
    quint32 s1 = Load(AIn + 4) ^ rk[1];
    quint32 s2 = Load(AIn + 8) ^ rk[2];
    quint32 s3 = Load(AIn + 12) ^ rk[3];

    // InvSubBytes, InvShiftRows (row r of a column comes from the column r
    // places to the left), InvMixColumns and AddRoundKey per column.
    for (int round = 1; round < FRounds; ++round) {
        rk += 4;
        const quint32 t0 = td[0][Byte(s0, 0)] ^ td[1][Byte(s3, 1)] ^ td[2][Byte(s2, 2)] ^ td[3][Byte(s1, 3)] ^ rk[0];
        const quint32 t1 = td[0][Byte(s1, 0)] ^ td[1][Byte(s0, 1)] ^ td[2][Byte(s3, 2)] ^ td[3][Byte(s2, 3)] ^ rk[1];
        const quint32 t2 = td[0][Byte(s2, 0)] ^ td[1][Byte(s1, 1)] ^ td[2][Byte(s0, 2)] ^ td[3][Byte(s3, 3)] ^ rk[2];
        const quint32 t3 = td[0][Byte(s3, 0)] ^ td[1][Byte(s2, 1)] ^ td[2][Byte(s1, 2)] ^ td[3][Byte(s0, 3)] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }

    rk += 4;
    const auto &v = Tables.InvSBox;
    Store(Word(v[Byte(s0, 0)], v[Byte(s3, 1)], v[Byte(s2, 2)], v[Byte(s1, 3)]) ^ rk[0], AOut);
    Store(Word(v[Byte(s1, 0)], v[Byte(s0, 1)], v[Byte(s3, 2)], v[Byte(s2, 3)]) ^ rk[1], AOut + 4);
    Store(Word(v[Byte(s2, 0)], v[Byte(s1, 1)], v[Byte(s0, 2)], v[Byte(s3, 3)]) ^ rk[2], AOut + 8);
    Store(Word(v[Byte(s3, 0)], v[Byte(s2, 1)], v[Byte(s1, 2)], v[Byte(s0, 3)]) ^ rk[3], AOut + 12);
}
