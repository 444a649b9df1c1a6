#include "foundation/crypto/AESStreamECB.h"

#include "foundation/crypto/AESCipher.h"
#include "foundation/crypto/AESError.h"
#include "platform/core/Stream.h"

#include <QtCore/QByteArray>

#include <algorithm>

namespace {

// Blocks are read and written in chunks of this many bytes (a multiple of 16).
constexpr qint64 ChunkSize = 64 * 1024;
static_assert(ChunkSize % TAESCipher::BlockSize == 0);

// The number of bytes to take from ASource, positioned where they start.
qint64 TakeAmount(TStream &ASource, qint64 ACount)
{
    if (ACount == 0) {
        ASource.SetPosition(0);
        return std::max<qint64>(ASource.Size(), 0);
    }
    const qint64 left = std::max<qint64>(ASource.Size() - ASource.Position(), 0);
    return std::clamp<qint64>(ACount, 0, left);
}

// Runs AOperation over every block of the amount, chunk by chunk; the last
// chunk is zero-padded to whole blocks.
template<typename TBlockOperation>
void ProcessBlocks(TStream &ASource, qint64 AAmount, TStream &ADest, TBlockOperation AOperation)
{
    QByteArray buffer(std::min(ChunkSize, AAmount + TAESCipher::BlockSize), Qt::Uninitialized);
    auto *data = reinterpret_cast<quint8 *>(buffer.data());
    qint64 left = AAmount;
    while (left > 0) {
        const qint64 count = std::min(left, ChunkSize);
        ASource.ReadBuffer(data, count);
        const qint64 padded = (count + TAESCipher::BlockSize - 1) / TAESCipher::BlockSize * TAESCipher::BlockSize;
        std::fill(data + count, data + padded, quint8(0));
        for (qint64 offset = 0; offset < padded; offset += TAESCipher::BlockSize)
            AOperation(data + offset);
        ADest.WriteBuffer(data, padded);
        left -= count;
    }
}

} // namespace

void AESEncryptStreamECB(TStream &ASource, qint64 ACount, const TAESCipher &ACipher, TStream &ADest)
{
    const qint64 amount = TakeAmount(ASource, ACount);
    ProcessBlocks(ASource, amount, ADest, [&ACipher](quint8 *ABlock) { ACipher.EncryptBlock(ABlock, ABlock); });
}

void AESDecryptStreamECB(TStream &ASource, qint64 ACount, const TAESCipher &ACipher, TStream &ADest)
{
    const qint64 amount = TakeAmount(ASource, ACount);
    if (amount % TAESCipher::BlockSize != 0)
        throw EAESError(QStringLiteral("Invalid buffer size for decryption"));
    ProcessBlocks(ASource, amount, ADest, [&ACipher](quint8 *ABlock) { ACipher.DecryptBlock(ABlock, ABlock); });
}
