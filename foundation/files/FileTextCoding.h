#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The bytes of whole text files by their byte-order marks: UTF-8 (EF BB BF),
// UTF-16 little-endian (FF FE) and big-endian (FE FF); text without a mark is
// in the system ANSI code page. Works on bytes only: TFileUtils reads and
// writes the files.
class TFileTextCoding
{
public:
    TFileTextCoding() = delete;

    // At least 2 bytes, beginning with FF FE or FE FF.
    static bool HasUnicodeMark(const QByteArray &ABytes);
    // At least 3 bytes, beginning with EF BB BF.
    static bool HasUTF8Mark(const QByteArray &ABytes);

    // The text after a UTF-16 mark in the mark's byte order (code units kept
    // as stored; an odd last byte is dropped); empty without the mark.
    // Trailing characters of code 0 are removed.
    static QString DecodeUnicode(const QByteArray &ABytes);
    // The text after the UTF-8 mark, line breaks as stored; empty without the
    // mark. Trailing characters of code 0 are removed.
    static QString DecodeUTF8(const QByteArray &ABytes);
    // A whole text file as the user meant it: by its mark when it has one;
    // without a mark, bytes that hold non-ASCII characters and are valid
    // UTF-8 as UTF-8 (the usual text file of this desktop, which the ANSI
    // code page would garble), anything else in the system ANSI code page.
    // Line breaks as stored.
    static QString DecodeText(const QByteArray &ABytes);
    // The bytes as a list of lines: decoded by their mark when they have one,
    // else in the system ANSI code page; every line, the last included,
    // ended by CR LF.
    static QString DecodeLines(const QByteArray &ABytes);

    // Splits at CR LF, CR or LF; a text ending in a line break has no empty
    // last line, an empty text has no lines.
    static QStringList SplitLines(const QString &AText);
    // Every line followed by CR LF.
    static QString JoinLines(const QStringList &ALines);

    // The content as lines ended by CR LF: in the system ANSI code page
    // without a mark; UTF-16 little-endian after FF FE; UTF-8 after EF BB BF
    // (an empty content is the mark alone).
    static QByteArray EncodeAnsi(const QString &AContent);
    static QByteArray EncodeUnicode(const QString &AContent);
    static QByteArray EncodeUTF8(const QString &AContent);
};
