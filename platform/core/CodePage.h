#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

// Conversion between text and the bytes of a legacy code page (iconv names:
// "CP1252", "GBK", ...). Characters the code page cannot hold become '?'.
class TCodePage
{
public:
    TCodePage() = delete;

    static QByteArray Encode(const QString &AText, const QString &ACodePage);
    // Bytes the code page cannot decode become U+FFFD. TCodePageDecoder
    // decodes a text a piece at a time.
    static QString Decode(const QByteArray &ABytes, const QString &ACodePage);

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

// Decodes a text that comes a piece at a time exactly as TCodePage::Decode
// decodes it whole, in any code page: what the end of one piece leaves open
// is taken up by the next, be it a character the end cuts off, a letter
// that a combining mark after it may still join (CP1258, CP1255) or a shift
// into another character set (ISO-2022-JP, UTF-7). A decoder of its own
// for each text, used by one thread.
class TCodePageDecoder
{
public:
    explicit TCodePageDecoder(const QString &ACodePage);
    ~TCodePageDecoder();
    TCodePageDecoder(const TCodePageDecoder &) = delete;
    TCodePageDecoder &operator=(const TCodePageDecoder &) = delete;

    // The text of the next piece as far as it is settled; with ALast, all
    // that is left of the text (a piece that may be empty).
    QString Decode(const QByteArray &APiece, bool ALast);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
