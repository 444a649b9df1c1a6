#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The program's own reversible scrambler (not a standard cipher): it hides
// texts (stored passwords and similar values) and byte buffers (parts of data
// files) under an integer seed that the caller supplies. Scrambled values are
// part of stored formats: every step, its order and its arithmetic must stay.
//
// Text forms work over the byte values 32 to 126; other bytes are reordered
// but not shifted. Encode writes the source in the program hexadecimal form of
// TStrUtils (low four bits first) before scrambling, so its result holds only
// characters from 32 to 126 and is twice as long as the source's bytes.
//
// Texts the system ANSI code page cannot carry are scrambled from their UTF-8
// bytes in a marked form that the decoders recognise, so every text comes back
// unchanged (texts the code page carries keep the plain code-page form):
// - Encode: the hexadecimal text is "U" followed by the program hexadecimal
//   form of the UTF-8 bytes ("U" is no hexadecimal digit, so the marked form
//   never reads as the plain one).
// - EncodePrintStr: the result is the marker character U+FDD0 followed by the
//   scrambled UTF-8 bytes as Latin-1 characters (U+0000 to U+00FF); the plain
//   form is used only when its scrambled bytes also come back unchanged from
//   the code page (a double-byte code page may not take them reordered).
//
// The decoders never raise: any error gives an empty text. A wrong seed is not
// detected and gives other text. Never instantiated.
class TkwEncryption
{
public:
    TkwEncryption() = delete;

    static QString Encode(const QString &ASource, int AEncryptionSeed);
    static QString Decode(const QString &ASource, int AEncryptionSeed);

    static QString EncodePrintStr(const QString &ASource, int AEncryptionSeed);
    static QString DecodePrintStr(const QString &ASource, int AEncryptionSeed);

    // Buffer form, in place, over the first ABufferSize bytes; nothing happens
    // for a size of 0 or less or a null buffer.
    static void Encode(void *ABuffer, int ABufferSize, int AEncryptionSeed);
    static void Decode(void *ABuffer, int ABufferSize, int AEncryptionSeed);
    // The same over the first ABufferSize bytes of ABuffer (at most its size).
    static void Encode(QByteArray &ABuffer, int ABufferSize, int AEncryptionSeed);
    static void Decode(QByteArray &ABuffer, int ABufferSize, int AEncryptionSeed);

    // The buffer key of a seed: the seed itself from 2 to 254, else
    // ((abs(seed) + 251) mod 253) + 2; always from 2 to 254.
    static int BufferKey(int ASeed);
};
