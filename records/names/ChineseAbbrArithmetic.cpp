#include "records/names/ChineseAbbrArithmetic.h"

#include "platform/core/CodePage.h"
#include "records/names/PinyinTables.h"

#include <QtCore/QByteArray>

// clang-format off
const char *const GBKNumberTextTable[0xFE - 0xA1 + 1] = {
    // 0xA1 - 0xAA: small Roman numerals
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // 0xAB - 0xB0
    "", "", "", "", "", "",
    // 0xB1 - 0xC4: numbers with a full stop
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // 0xC5 - 0xD8: parenthesized numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
    // 0xD9 - 0xE2: circled numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // 0xE3 - 0xE4
    "", "",
    // 0xE5 - 0xEE: parenthesized ideographic numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
    // 0xEF - 0xF0
    "", "",
    // 0xF1 - 0xFC: Roman numerals
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
    // 0xFD - 0xFE
    "", "",
};

const char *const GreekLetterTextTable[24] = {
    "a", "b", "g", "d", "e", "z", "e", "th", "i", "k", "l", "m",
    "n", "x", "o", "p", "r", "s", "t", "u", "ph", "kh", "ps", "o",
};
// clang-format on

static_assert(sizeof(GBKNumberTextTable) / sizeof(GBKNumberTextTable[0]) == 94);

const QUuid TChineseAbbrArithmetic::GUID(QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}"));

namespace {

// The abbreviation reads text through the code page the tables are built for.
const QString AbbrCodePage = QStringLiteral("GBK");

bool IsLetterOrDigit(QChar C)
{
    return C.isLetter() || C.isDigit();
}

// White space or a control character (trimmed at both ends of the result).
bool IsTrimmed(QChar C)
{
    return C.unicode() <= 0x20 || C.isSpace() || C.category() == QChar::Other_Control;
}

} // namespace

QString GetChinesePinyinAbbr(const QString &ASource, int AOptions)
{
    if (AOptions < 0 || ASource.isEmpty())
        return QString();
    // The tables are built for GBK, whatever the system's own code page.
    return GetGBKPinyinAbbr(TCodePage::Encode(ASource, AbbrCodePage), AOptions);
}

QString GetGBKPinyinAbbr(const QByteArray &AGBKBytes, int AOptions)
{
    QString result;
    if (AOptions < 0 || AGBKBytes.isEmpty())
        return result;
    const bool fullSyllable = (AOptions & paoFullSyllable) != 0;
    const bool questionMark = (AOptions & paoQuestionMark) != 0;
    const bool allSingleByte = (AOptions & paoAllSingleByte) != 0;
    const QLatin1Char unknown('?');

    const qsizetype count = AGBKBytes.size();
    const qsizetype limit = 3 * count;
    result.reserve(count);

    qsizetype i = 0;
    while (i < count) {
        const auto b1 = static_cast<unsigned char>(AGBKBytes.at(i));
        const bool hasNext = i + 1 < count;
        const auto b2 = hasNext ? static_cast<unsigned char>(AGBKBytes.at(i + 1)) : 0u;
        if (b1 < 0x81 || !hasNext || b2 < 0x40) {
            // A single-byte character (a lone lead byte at the end included).
            const QChar c(b1);
            if (allSingleByte || IsLetterOrDigit(c))
                result += c;
            ++i;
            continue;
        }

        switch (b1) {
        case 0xA2: // numbered symbols
            if (b2 >= 0xA1 && b2 <= 0xFE)
                result += QLatin1String(GBKNumberTextTable[b2 - 0xA1]);
            else if (questionMark)
                result += unknown;
            break;
        case 0xA3: // full-width forms: their half-width character
            if (b2 >= 0x80) {
                const QChar c(b2 - 0x80);
                if (allSingleByte || IsLetterOrDigit(c))
                    result += c;
            } else if (questionMark) {
                result += unknown;
            }
            break;
        case 0xA6: // Greek letters
            if (b2 >= 0xA1 && b2 <= 0xB8)
                result += QLatin1String(GreekLetterTextTable[b2 - 0xA1]);
            else if (b2 >= 0xC1 && b2 <= 0xD8)
                result += QLatin1String(GreekLetterTextTable[b2 - 0xC1]);
            else if (questionMark)
                result += unknown;
            break;
        default: {
            const int index = GBKPinyinIndex(b1, b2);
            if (index > 0 && index <= PinyinSyllableCount) {
                const QLatin1String syllable(PinyinSyllableTable[index]);
                if (fullSyllable)
                    result += syllable.left(6);
                else if (!syllable.isEmpty())
                    result += syllable.front();
            } else if (questionMark) {
                result += unknown;
            }
            break;
        }
        }
        i += 2;
    }

    if (result.size() > limit)
        result.truncate(limit);
    qsizetype first = 0;
    qsizetype last = result.size();
    while (first < last && IsTrimmed(result.at(first)))
        ++first;
    while (last > first && IsTrimmed(result.at(last - 1)))
        --last;
    return result.mid(first, last - first);
}

QUuid TChineseAbbrArithmetic::GetAbbrArithmeticGUID() const
{
    return GUID;
}

QString TChineseAbbrArithmetic::GetAbbr(const QString &ASource) const
{
    return GetChinesePinyinAbbr(ASource, paoQuestionMark | paoAllSingleByte);
}
