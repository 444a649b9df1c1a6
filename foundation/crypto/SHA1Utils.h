#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// SHA-1 digests (FIPS 180-4) of texts, used for stored password hashes and
// database passwords derived from texts.
//
// Digest text: the 20 digest bytes as 40 upper-case hexadecimal digits in the
// usual order, the digit of the HIGH four bits first (as the AES helpers write
// it, not the program form of TStrUtils).
//
// Bytes of a text: its bytes in the system ANSI code page
// (TPlatformSettings::AnsiCodePage) when the code page carries every character
// of it; a text the code page cannot carry is digested from its UTF-8 bytes,
// so that two passwords that differ only in such characters never share a
// digest.

// The 20-byte SHA-1 digest of the bytes.
QByteArray GetSHA1Digest(const QByteArray &ABytes);

// The bytes a text is digested from (see above).
QByteArray GetSHA1TextBytes(const QString &AText);

// The 40-digit digest text of the text.
QString GetSHA1HexStr(const QString &AText);

// The short digest text: the 20 characters at the even positions 2, 4, ..., 40
// of the digest text, that is the digit of the low four bits of every digest
// byte. "abc" gives "99E6761AAE51802CC08D".
QString GetSHA1ShortHexStr(const QString &AText);
