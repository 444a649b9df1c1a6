#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// AES in ECB mode over a region of a buffer, in place, with a 128-bit key
// made from a key text's ANSI bytes (cut or zero-padded to 16): the cipher
// of the header regions of encrypted data files. The region is a whole
// number of 16-byte blocks and lies inside the buffer; a region that does
// not is left alone.
class TVxRegionCipher
{
public:
    TVxRegionCipher() = delete;

    static void Encipher(QByteArray &ABuffer, qsizetype AOffset, qsizetype ALength, const QString &AKeyText);
    static void Decipher(QByteArray &ABuffer, qsizetype AOffset, qsizetype ALength, const QString &AKeyText);
};
