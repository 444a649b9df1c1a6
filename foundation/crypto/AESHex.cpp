/*
 * Converts bytes to and from upper-case hexadecimal text with the high four bits first, and wraps
 * that for texts taken through the system ANSI code page. Output digits are always upper case,
 * while input digits may be either case.
 */
#include "foundation/crypto/AESHex.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"

namespace {

// Indexed by a four-bit value: for the byte 0x1F the high bits pick '1' and the low bits pick 'F',
// giving "1F".
constexpr char Digits[] = "0123456789ABCDEF";

// Returns -1 for any character that is not a digit, so the caller can test both halves of a pair
// against zero.
int DigitValue(QChar AChar)
{
    const char16_t c = AChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

QString WithoutTrailingNulls(QString AText)
{
    qsizetype length = AText.size();
    while (length > 0 && AText.at(length - 1).unicode() == 0)
        --length;
    AText.truncate(length);
    return AText;
}

} // namespace

QString AESBytesToHex(const QByteArray &ABytes)
{
    // Each byte becomes exactly two characters, and the loop writes every slot, so the buffer
    // needs no initial value.
    QString result(ABytes.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(ABytes.at(i));
        result[2 * i] = QChar(Digits[byte >> 4]);
        result[2 * i + 1] = QChar(Digits[byte & 0x0F]);
    }
    return result;
}

QByteArray AESHexToBytes(const QString &AHex)
{
    // An odd length gives an empty array rather than an exception, so one dangling digit never
    // gets half a byte.
    if (AHex.size() % 2 != 0)
        return QByteArray();
    QByteArray result(AHex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < result.size(); ++i) {
        const int high = DigitValue(AHex.at(2 * i));
        const int low = DigitValue(AHex.at(2 * i + 1));
        if (high < 0 || low < 0)
            throw EConvertError(QStringLiteral("'%1' is not a valid hexadecimal value").arg(AHex.mid(2 * i, 2)));
        result[i] = static_cast<char>((high << 4) | low);
    }
    return result;
}

QString AnsiStrToHex(const QString &AText)
{
    return AESBytesToHex(TCodePage::ToAnsi(AText));
}

QString HexToAnsiStr(const QString &AHex)
{
    // The trailing code-0 characters removed here are the zero bytes that a decoded buffer may end
    // in.
    return WithoutTrailingNulls(TCodePage::FromAnsi(AESHexToBytes(AHex)));
}
