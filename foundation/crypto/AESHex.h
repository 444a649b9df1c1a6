#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Hexadecimal text of the AES helpers and the shared options: two upper-case
// digits per byte, the digit of the HIGH four bits first (the byte 0x1F is
// "1F"). This is the usual order, not the program form of TStrUtils, which
// writes the low four bits first; the two must not be mixed.

QString AESBytesToHex(const QByteArray &ABytes);
// Two characters per byte, either case. An odd number of characters gives no
// bytes; a pair that is not hexadecimal raises EConvertError.
QByteArray AESHexToBytes(const QString &AHex);

// The text's bytes in the system ANSI code page as hexadecimal text.
QString AnsiStrToHex(const QString &AText);
// The reverse: an odd number of characters gives an empty text, a pair that
// is not hexadecimal raises EConvertError; the bytes are decoded in the
// system ANSI code page and trailing characters of code 0 are removed.
QString HexToAnsiStr(const QString &AHex);
