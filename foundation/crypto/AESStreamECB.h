#pragma once

#include <QtCore/QtGlobal>

class TAESCipher;
class TStream;

// AES in electronic-codebook mode over streams: every 16-byte block on its
// own, no chaining, no initialisation vector.
//
// ACount 0 takes the whole source: it is rewound to position 0 first.
// Otherwise the smaller of ACount and the bytes behind the source's position
// is taken from that position. The blocks are written at ADest's position.
// A short read or write raises EReadError / EWriteError.

// A last block of 1 to 15 bytes is filled up with zero bytes before it is
// encrypted; no data writes nothing.
void AESEncryptStreamECB(TStream &ASource, qint64 ACount, const TAESCipher &ACipher, TStream &ADest);

// The amount must be a whole number of blocks, else EAESError "Invalid buffer
// size for decryption" before anything is read. Padding is not removed.
void AESDecryptStreamECB(TStream &ASource, qint64 ACount, const TAESCipher &ACipher, TStream &ADest);
