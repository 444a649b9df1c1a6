#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Conversion between text and the bytes of a legacy code page (iconv names:
// "CP1252", "GBK", ...). Characters the code page cannot hold become '?'.
class TCodePage
{
public:
    TCodePage() = delete;

    static QByteArray Encode(const QString &AText, const QString &ACodePage);
    // Bytes the code page cannot decode become U+FFFD.
    static QString Decode(const QByteArray &ABytes, const QString &ACodePage);
    // The same for one piece of a longer text: a character that the end of
    // the piece cuts off is left for the next piece, which begins with its
    // AUnfinished bytes (fewer than the piece holds; 0 when the piece ends
    // between characters).
    static QString DecodePiece(const QByteArray &ABytes, const QString &ACodePage, qsizetype &AUnfinished);

    // The same through the process-wide AnsiCodePage setting.
    static QByteArray ToAnsi(const QString &AText);
    static QString FromAnsi(const QByteArray &ABytes);

    // True when the code page takes more than one byte for some character of
    // the text (a double-byte character of GBK, say).
    static bool HasMultiByteChar(const QString &AText, const QString &ACodePage);

    // True when iconv knows the code page.
    static bool IsKnown(const QString &ACodePage);

    // The code page of a font character set as rich text and language files
    // number them: 134 (GB2312) is "GBK", 136 (Big5) "CP950", 128 (Shift
    // JIS) "CP932", 204 (Cyrillic) "CP1251" ...; empty for the Western (0)
    // and the default (1) set and for numbers that name no code page.
    static QString OfCharset(int ACharset);
};
