/*
 * Converts whole text files between bytes and QString by their byte-order marks. HasUnicodeMark
 * and HasUTF8Mark test the marks, and the Decode methods choose their decoder from them.
 * DecodeLines and the three Encode methods pass the text through SplitLines and JoinLines, so what
 * they produce has CR LF after every line. Bytes without a mark go through TCodePage, except in
 * DecodeText, which first tries strict UTF-8 on bytes that hold values of 0x80 or more.
 */
#include "foundation/files/FileTextCoding.h"

#include "platform/core/CodePage.h"

#include <QtCore/QStringDecoder>

#include <algorithm>
#include <QtCore/QtEndian>

namespace {

// The literal holds the three mark bytes plus its terminating zero. startsWith and the QByteArray
// constructor stop at that zero, so only the three mark bytes are used.
const char Utf8Mark[] = "\xEF\xBB\xBF";

bool IsLittleEndianMark(const QByteArray &ABytes)
{
    // The casts to quint8 are needed because char may be signed; there 0xFF would read as -1 and
    // never compare equal.
    return ABytes.size() >= 2 && quint8(ABytes[0]) == 0xFF && quint8(ABytes[1]) == 0xFE;
}

bool IsBigEndianMark(const QByteArray &ABytes)
{
    return ABytes.size() >= 2 && quint8(ABytes[0]) == 0xFE && quint8(ABytes[1]) == 0xFF;
}

// UTF-16 code units from AFrom on, in the given byte order, unpaired
// surrogates kept as they are.
QString Utf16Units(const QByteArray &ABytes, qsizetype AFrom, bool ALittleEndian)
{
    // Integer division drops an odd last byte: 7 bytes read from offset 2 give 5 / 2 = 2 units.
    const qsizetype count = (ABytes.size() - AFrom) / 2;
    // Leaving the string uninitialized is fine because the loop writes every unit.
    QString result(count, Qt::Uninitialized);
    const uchar *data = reinterpret_cast<const uchar *>(ABytes.constData()) + AFrom;
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    // qFromLittleEndian and qFromBigEndian read from a byte pointer, so the data need not be
    // aligned to 2 bytes.
    for (qsizetype i = 0; i < count; ++i)
        out[i] = ALittleEndian ? qFromLittleEndian<quint16>(data + 2 * i)
                               : qFromBigEndian<quint16>(data + 2 * i);
    return result;
}

QString WithoutTrailingZeros(QString AText)
{
    qsizetype n = AText.size();
    // Stops at the first non-zero unit from the end, so zeros inside the text stay and only the
    // run at its end is removed.
    while (n > 0 && AText.at(n - 1).unicode() == 0)
        --n;
    AText.truncate(n);
    return AText;
}

} // namespace

bool TFileTextCoding::HasUnicodeMark(const QByteArray &ABytes)
{
    return IsLittleEndianMark(ABytes) || IsBigEndianMark(ABytes);
}

bool TFileTextCoding::HasUTF8Mark(const QByteArray &ABytes)
{
    return ABytes.startsWith(Utf8Mark);
}

QString TFileTextCoding::DecodeUnicode(const QByteArray &ABytes)
{
    if (!HasUnicodeMark(ABytes))
        return QString();
    // The 2 mark bytes are skipped, and which of the two marks it is chooses the byte order.
    return WithoutTrailingZeros(Utf16Units(ABytes, 2, IsLittleEndianMark(ABytes)));
}

QString TFileTextCoding::DecodeUTF8(const QByteArray &ABytes)
{
    if (!HasUTF8Mark(ABytes))
        return QString();
    return WithoutTrailingZeros(QString::fromUtf8(ABytes.constData() + 3, ABytes.size() - 3));
}

QString TFileTextCoding::DecodeText(const QByteArray &ABytes)
{
    if (HasUnicodeMark(ABytes))
        return DecodeUnicode(ABytes);
    if (HasUTF8Mark(ABytes))
        return DecodeUTF8(ABytes);
    // Bytes that are all below 0x80 skip the UTF-8 attempt and go straight to the code page.
    const bool asciiOnly = std::all_of(ABytes.cbegin(), ABytes.cend(),
                                       [](char AByte) { return static_cast<unsigned char>(AByte) < 0x80; });
    if (!asciiOnly) {
        // Stateless decodes the buffer in one call with no state kept. Any invalid sequence sets
        // hasError, and the bytes then fall back to the code page.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(ABytes);
        if (!decoder.hasError())
            return text;
    }
    return TCodePage::FromAnsi(ABytes);
}

QString TFileTextCoding::DecodeLines(const QByteArray &ABytes)
{
    // Unlike DecodeUnicode and DecodeUTF8, this does not trim trailing zeros. The text is split
    // and rejoined so that every kind of break becomes CR LF.
    QString text;
    if (HasUnicodeMark(ABytes))
        text = Utf16Units(ABytes, 2, IsLittleEndianMark(ABytes));
    else if (HasUTF8Mark(ABytes))
        text = QString::fromUtf8(ABytes.constData() + 3, ABytes.size() - 3);
    else
        text = TCodePage::FromAnsi(ABytes);
    return JoinLines(SplitLines(text));
}

QStringList TFileTextCoding::SplitLines(const QString &AText)
{
    QStringList lines;
    const qsizetype n = AText.size();
    qsizetype pos = 0;
    // Traces: "a\r\nb\rc\n" gives "a", "b", "c"; "a\n\n" gives "a" and "", because the second LF
    // ends an empty line.
    while (pos < n) {
        const qsizetype start = pos;
        while (pos < n && AText.at(pos) != QLatin1Char('\r') && AText.at(pos) != QLatin1Char('\n'))
            ++pos;
        lines.append(AText.mid(start, pos - start));
        // A CR followed by an LF is one break, and a lone CR or a lone LF also counts as one.
        if (pos < n && AText.at(pos) == QLatin1Char('\r')) {
            ++pos;
            if (pos < n && AText.at(pos) == QLatin1Char('\n'))
                ++pos;
        } else if (pos < n) {
            ++pos; // LF
        }
    }
    return lines;
}

QString TFileTextCoding::JoinLines(const QStringList &ALines)
{
    QString result;
    // Reserves each line's length plus 2 for its CR LF, so the appends below never reallocate.
    qsizetype size = 0;
    for (const QString &line : ALines)
        size += line.size() + 2;
    result.reserve(size);
    for (const QString &line : ALines) {
        result += line;
        result += QLatin1String("\r\n");
    }
    return result;
}

QByteArray TFileTextCoding::EncodeAnsi(const QString &AContent)
{
    return TCodePage::ToAnsi(JoinLines(SplitLines(AContent)));
}

QByteArray TFileTextCoding::EncodeUnicode(const QString &AContent)
{
    const QString text = JoinLines(SplitLines(AContent));
    // The buffer holds 2 bytes for the mark and 2 per UTF-16 unit. A character outside the BMP
    // takes two units, as QString stores it.
    QByteArray result(2 + 2 * text.size(), Qt::Uninitialized);
    result[0] = char(0xFF);
    result[1] = char(0xFE);
    uchar *out = reinterpret_cast<uchar *>(result.data()) + 2;
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), out + 2 * i);
    return result;
}

QByteArray TFileTextCoding::EncodeUTF8(const QString &AContent)
{
    // An empty content has no lines, so the result is the three mark bytes alone.
    return QByteArray(Utf8Mark) + JoinLines(SplitLines(AContent)).toUtf8();
}
