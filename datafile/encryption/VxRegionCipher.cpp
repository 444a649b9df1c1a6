/*
 * Runs AES-128 in place over a region of a byte buffer, one 16-byte block at a time, in either
 * direction. Both directions first check the region with Fits and build the cipher from the key
 * text's ANSI bytes.
 */
#include "datafile/encryption/VxRegionCipher.h"

#include "foundation/crypto/AESCipher.h"
#include "platform/core/CodePage.h"

namespace {

// True only when the region starts at 0 or later, is not empty, is a whole number of blocks and
// ends inside the buffer. For example, offset 16 and length 32 fit a 48-byte buffer, but length 20
// or offset 32 with length 32 do not.
bool Fits(const QByteArray &ABuffer, qsizetype AOffset, qsizetype ALength)
{
    return AOffset >= 0 && ALength > 0 && ALength % TAESCipher::BlockSize == 0 && AOffset + ALength <= ABuffer.size();
}

} // namespace

void TVxRegionCipher::Encipher(QByteArray &ABuffer, qsizetype AOffset, qsizetype ALength, const QString &AKeyText)
{
    if (!Fits(ABuffer, AOffset, ALength))
        return;
    const TAESCipher cipher(AESKeySize128, TCodePage::ToAnsi(AKeyText));
    auto *data = reinterpret_cast<quint8 *>(ABuffer.data()) + AOffset;
    // Each block is encrypted onto itself, so no second buffer is needed.
    for (qsizetype i = 0; i < ALength; i += TAESCipher::BlockSize)
        cipher.EncryptBlock(data + i, data + i);
}

void TVxRegionCipher::Decipher(QByteArray &ABuffer, qsizetype AOffset, qsizetype ALength, const QString &AKeyText)
{
    if (!Fits(ABuffer, AOffset, ALength))
        return;
    const TAESCipher cipher(AESKeySize128, TCodePage::ToAnsi(AKeyText));
    auto *data = reinterpret_cast<quint8 *>(ABuffer.data()) + AOffset;
    for (qsizetype i = 0; i < ALength; i += TAESCipher::BlockSize)
        cipher.DecryptBlock(data + i, data + i);
}
