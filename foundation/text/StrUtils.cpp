/*
 * Searches, splits, joins and converts strings. Positions are 1-based, with 0 for none. Case
 * changes follow the user's locale. Bytes are turned into hex text by way of the ANSI code page.
 * Floats are parsed in the locale, with a fallback for a foreign decimal separator. The helpers in
 * the unnamed namespace hold the shared rules: an empty search string is never found, a case
 * change of the first character keeps a surrogate pair whole, and hex text puts each byte's low
 * digit before its high one. Words shown to the user come from TkwRSStore::Sole(), filled in
 * through Format.
 */
#include "foundation/text/StrUtils.h"

#include "foundation/text/CharUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "platform/core/CodePage.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/StringList.h"

#include <QtCore/QLocale>

#include <cmath>
#include <limits>

namespace {
// 0-based index of ASubstr in S from AFrom on; -1 when absent. An empty
// substring is never found, so that loops over matches always advance.
qsizetype Find(const QString &ASubstr, const QString &S, qsizetype AFrom = 0)
{
    // An empty needle would match at every position; returning -1 keeps Split and CountSubStr from
    // looping on the same index.
    if (ASubstr.isEmpty())
        return -1;
    return S.indexOf(ASubstr, AFrom, Qt::CaseSensitive);
}

// The earliest of ASubstrs in S from AFrom on (on a tie the one listed first).
qsizetype FindFirstOf(const QStringList &ASubstrs, const QString &S, qsizetype AFrom, int &AMatch)
{
    // Each substring is searched on its own and the smallest start wins; the strict < keeps the
    // earlier-listed one on a tie, e.g. {"ab", "a"} in "xab" both hit index 1 and AMatch is 0.
    qsizetype best = -1;
    AMatch = -1;
    for (int i = 0; i < ASubstrs.size(); ++i) {
        const qsizetype at = Find(ASubstrs[i], S, AFrom);
        if (at >= 0 && (best < 0 || at < best)) {
            best = at;
            AMatch = i;
        }
    }
    return best;
}

// Length of the character at AIndex: 2 for a surrogate pair, else 1.
qsizetype CharLength(const QString &S, qsizetype AIndex)
{
    // The bounds check lets a lone high surrogate at the end count as one unit instead of reading
    // past the string.
    if (S.at(AIndex).isHighSurrogate() && AIndex + 1 < S.size() && S.at(AIndex + 1).isLowSurrogate())
        return 2;
    return 1;
}

// Case changes follow the user's locale (the default QLocale).
QString Upper(const QString &S)
{
    return QLocale().toUpper(S);
}

QString Lower(const QString &S)
{
    return QLocale().toLower(S);
}

QString UpperFirst(const QString &S)
{
    if (S.isEmpty())
        return S;
    const qsizetype first = CharLength(S, 0);
    return Upper(S.left(first)) + S.mid(first);
}

const char16_t HexDigits[] = u"0123456789ABCDEF";

// Value of an upper-case hexadecimal digit; -1 for any other character.
int HexValue(QChar AChar)
{
    // Lower-case "a" to "f" are rejected, so "3a" does not decode; only the digits BytesToHexStr
    // writes are accepted.
    const char16_t c = AChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Decodes pairs of (low, high) digits; false for an odd length or a bad digit.
bool DecodeHex(const QString &AHexStr, QByteArray &ABytes)
{
    // An odd count would leave half a byte, so the whole input is refused.
    if (AHexStr.size() % 2 != 0)
        return false;
    ABytes.resize(AHexStr.size() / 2);
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const int low = HexValue(AHexStr.at(2 * i));
        const int high = HexValue(AHexStr.at(2 * i + 1));
        if (low < 0 || high < 0)
            return false;
        // Each pair is low digit, then high digit: "A3" gives low 10 and high 3, so the byte is
        // 0x3A.
        ABytes[i] = static_cast<char>((high << 4) | low);
    }
    return true;
}

QLocale ParseLocale()
{
    QLocale locale;
    // Grouping marks are not part of a number here: "3.500" in a comma locale
    // is not three thousand five hundred.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

bool ParseFloat(const QString &S, double &AValue)
{
    const QLocale locale = ParseLocale();
    bool ok = false;
    // The user's locale is tried first as it stands, e.g. "3,5" in a comma locale gives 3.5.
    double value = locale.toDouble(S, &ok);
    if (!ok) {
        // Read the first non-digit as the decimal separator, unless there is a
        // second one.
        QString rewritten;
        rewritten.reserve(S.size());
        bool separatorSeen = false;
        // Trace in a point locale: "3,5" fails at first, the comma becomes "." and "3.5" parses;
        // "1,234,5" meets a second non-digit, so S is parsed again unchanged and fails.
        for (const QChar c : S) {
            if (TCharUtils::IsDigit(c)) {
                rewritten += c;
            } else if (!separatorSeen) {
                rewritten += locale.decimalPoint();
                separatorSeen = true;
            } else {
                rewritten = S;
                break;
            }
        }
        value = locale.toDouble(rewritten, &ok);
    }
    // AValue is left untouched on failure.
    if (ok)
        AValue = value;
    return ok;
}
} // namespace

int TStrUtils::AnsiPos(const QStringList &ASubstrs, const QString &S, int *AMatchSubstrIndex)
{
    int match = -1;
    const qsizetype at = FindFirstOf(ASubstrs, S, 0, match);
    // Not found gives 0, and *AMatchSubstrIndex is then not written; a hit is 1-based, so "b" in
    // "abc" gives 2.
    if (at < 0)
        return 0;
    if (AMatchSubstrIndex)
        *AMatchSubstrIndex = match;
    return static_cast<int>(at + 1);
}

int TStrUtils::AnsiReversePos(const QString &ASubstr, const QString &S)
{
    if (ASubstr.isEmpty())
        return 0;
    // lastIndexOf gives -1 when absent, so the +1 turns that into 0 and a hit into its 1-based
    // start.
    return static_cast<int>(S.lastIndexOf(ASubstr, -1, Qt::CaseSensitive) + 1);
}

int TStrUtils::AnsiReversePos(const QStringList &ASubstrs, const QString &S)
{
    int result = 0;
    // The largest 1-based start wins, so the result belongs to the substring whose last occurrence
    // begins latest; 0 when none occurs.
    for (const QString &substr : ASubstrs)
        result = std::max(result, AnsiReversePos(substr, S));
    return result;
}

bool TStrUtils::ContainsMultiByteChar(const QString &AStr)
{
    // Whether a character takes more than one byte is judged in the ANSI code page the platform
    // settings report.
    return TCodePage::HasMultiByteChar(AStr, TPlatformSettings::Instance().AnsiCodePage());
}

bool TStrUtils::ContainsNonPrintChar(const QString &AStr)
{
    // Tabs, line breaks and every non-ASCII character count as non-printing, since IsPrintChar
    // allows only codes 32 to 126.
    return std::any_of(AStr.cbegin(), AStr.cend(), [](QChar c) { return !TCharUtils::IsPrintChar(c); });
}

QString TStrUtils::DelimitedText(const TStringList &AStrings, const QString &ADelimiter)
{
    return AStrings.ToQStringList().join(ADelimiter);
}

QString TStrUtils::DelimitedText(const QStringList &AStrings, const QString &ADelimiter, int AMaxLenOfResult)
{
    QString result;
    for (int i = 0; i < AStrings.size(); ++i) {
        const qsizetype added = (i > 0 ? ADelimiter.size() : 0) + AStrings[i].size();
        // A negative limit means no limit; otherwise the first string that would overflow ends the
        // join, and shorter ones after it are not tried: {"ab", "cd", "e"} with "," and 4 gives
        // "ab", since "ab,cd" has 5.
        if (AMaxLenOfResult >= 0 && result.size() + added > AMaxLenOfResult)
            break;
        if (i > 0)
            result += ADelimiter;
        result += AStrings[i];
    }
    return result;
}

QString TStrUtils::EndsWithFullStop(const QString &AStr)
{
    // The sentence form is the store's format, with AStr as its only argument.
    return Format(TkwRSStore::Sole()->EndsWithFullStopFmt(), {AStr});
}

QString TStrUtils::GetFirstLine(const QString &ALines)
{
    // Without a line feed the text comes back untouched, blanks included.
    const qsizetype lf = ALines.indexOf(QLatin1Char('\n'));
    if (lf < 0)
        return ALines;
    qsizetype first = 0;
    qsizetype last = lf - 1;
    // Codes below 33 (blanks, tabs, the CR of a CR LF) are trimmed from both ends of the first
    // line: "  ab\r\ncd" gives "ab".
    while (first <= last && ALines.at(first).unicode() < 33)
        ++first;
    while (last >= first && ALines.at(last).unicode() < 33)
        --last;
    return ALines.mid(first, last - first + 1);
}

QString TStrUtils::GetOrdinalNumber(int ANumber)
{
    TkwRSStore *store = TkwRSStore::Sole();
    // 1 to 9 have their own words in the store; every other number, 0 and negatives included, goes
    // through OrdinalNumberFmt with the number.
    switch (ANumber) {
    case 1: return store->OrdinalNumber1();
    case 2: return store->OrdinalNumber2();
    case 3: return store->OrdinalNumber3();
    case 4: return store->OrdinalNumber4();
    case 5: return store->OrdinalNumber5();
    case 6: return store->OrdinalNumber6();
    case 7: return store->OrdinalNumber7();
    case 8: return store->OrdinalNumber8();
    case 9: return store->OrdinalNumber9();
    default: return Format(store->OrdinalNumberFmt(), {ANumber});
    }
}

QString TStrUtils::IntArrayToStr(const QList<int> &AIntArray, const QString &ADelimiter)
{
    // {1, -2, 3} with ";" gives "1;-2;3".
    return IntArrayToStrArray(AIntArray).join(ADelimiter);
}

QStringList TStrUtils::IntArrayToStrArray(const QList<int> &AIntArray)
{
    QStringList result;
    result.reserve(AIntArray.size());
    for (const int value : AIntArray)
        result.append(QString::number(value));
    return result;
}

QStringList TStrUtils::Split(const QString &AStr, const QString &ASeparator, int AMaxParts)
{
    QStringList result;
    // Empty input gives no parts, not one empty part.
    if (AStr.isEmpty())
        return result;
    qsizetype from = 0;
    // With AMaxParts > 0 the loop stops after AMaxParts - 1 cuts, and the rest, separators and
    // all, becomes the last part: "a,b,c" split by "," with 2 gives "a" and "b,c"; 0 or less cuts
    // at every separator.
    while (AMaxParts <= 0 || result.size() < AMaxParts - 1) {
        const qsizetype at = Find(ASeparator, AStr, from);
        if (at < 0)
            break;
        result.append(AStr.mid(from, at - from));
        // Moving past the whole separator keeps matches from overlapping and keeps empty parts
        // between adjacent separators: "a,,b" gives "a", "", "b".
        from = at + ASeparator.size();
    }
    result.append(AStr.mid(from));
    return result;
}

QStringList TStrUtils::Split(const QString &AStr, const QStringList &ASeparators, bool AReserveBlankPart,
                             int AMaxParts)
{
    QStringList result;
    if (AStr.isEmpty())
        return result;
    qsizetype from = 0;
    // Blank parts that are dropped do not count toward AMaxParts, since only kept parts enter
    // result.
    while (AMaxParts <= 0 || result.size() < AMaxParts - 1) {
        int match = -1;
        const qsizetype at = FindFirstOf(ASeparators, AStr, from, match);
        if (at < 0)
            break;
        const QString part = AStr.mid(from, at - from);
        if (AReserveBlankPart || !part.isEmpty())
            result.append(part);
        // The cut skips the length of the separator that matched, so separators of different
        // lengths can be mixed: {",", ";;"} splits "a;;b,c" into "a", "b", "c".
        from = at + ASeparators[match].size();
    }
    const QString rest = AStr.mid(from);
    // Without AReserveBlankPart a trailing separator leaves no empty last part.
    if (AReserveBlankPart || !rest.isEmpty())
        result.append(rest);
    return result;
}

QString TStrUtils::TransformStrByCase(const QString &AStr, TStrCaseKind AKind)
{
    switch (AKind) {
    case TStrCaseKind::sckLowerCase:
        return Lower(AStr);
    case TStrCaseKind::sckUpperCase:
        return Upper(AStr);
    case TStrCaseKind::sckUpperCaseFirstCharOnly: {
        if (AStr.isEmpty())
            return AStr;
        const qsizetype first = CharLength(AStr, 0);
        // Here the rest is lower-cased, unlike sckUpperCaseFirstChar, which leaves it as it is:
        // "hELLO" gives "Hello" here and "HELLO" there.
        return Upper(AStr.left(first)) + Lower(AStr.mid(first));
    }
    case TStrCaseKind::sckUpperCaseFirstChar:
        return UpperFirst(AStr);
    case TStrCaseKind::sckUpperCaseFirstCharOfEachWord: {
        // A blank is written only once the result holds something, so leading
        // blanks vanish while inner and trailing runs stay.
        QString result;
        // Only the space character separates words, so "ab\tcd" stays one word and becomes
        // "Ab\tcd"; "  ab cd" gives "Ab Cd".
        const QStringList words = AStr.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        for (const QString &word : words) {
            if (!result.isEmpty())
                result += QLatin1Char(' ');
            result += UpperFirst(word);
        }
        return result;
    }
    }
    // Reached only for a value outside the listed enumerators.
    return QString();
}

QString TStrUtils::ANSIStrToHexStr(const QString &AStr)
{
    // Each character becomes its bytes in the ANSI code page, which are then written as hex pairs.
    const QByteArray bytes = TCodePage::ToAnsi(AStr);
    return BytesToHexStr(bytes, static_cast<int>(bytes.size()));
}

QString TStrUtils::HexStrToANSIStr(const QString &AHexStr)
{
    QByteArray bytes;
    // A bad hex string or a failed conversion gives an empty string rather than an exception.
    if (!DecodeHex(AHexStr, bytes))
        return QString();
    QString result;
    try {
        result = TCodePage::FromAnsi(bytes);
    } catch (const Exception &) {
        return QString();
    }
    qsizetype length = result.size();
    // Trailing NUL characters are cut off; NULs inside the text stay.
    while (length > 0 && result.at(length - 1).unicode() == 0)
        --length;
    result.truncate(length);
    return result;
}

QString TStrUtils::BytesToHexStr(const QByteArray &ABuffer, int ABufferSize)
{
    // ABufferSize is clamped to 0 up to the size of ABuffer, so a negative or too large count
    // never reads outside it.
    const qsizetype count = std::clamp<qsizetype>(ABufferSize, 0, ABuffer.size());
    QString result(count * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(ABuffer.at(i));
        // The low nibble comes first: byte 0x3A becomes "A3", which DecodeHex reads back as 0x3A.
        result[2 * i] = QChar(HexDigits[byte & 0x0F]);
        result[2 * i + 1] = QChar(HexDigits[byte >> 4]);
    }
    return result;
}

bool TStrUtils::HexStrToBytes(const QString &AHexStr, QByteArray &ABuffer, int &ABufferSize)
{
    if (AHexStr.size() % 2 != 0)
        return false;
    const int needed = static_cast<int>(AHexStr.size() / 2);
    // A too small ABufferSize is answered with the size needed and false, before any decoding, so
    // the caller can call again.
    if (ABufferSize < needed) {
        ABufferSize = needed;
        return false;
    }
    QByteArray bytes;
    if (!DecodeHex(AHexStr, bytes))
        return false;
    // ABuffer only grows; bytes beyond needed keep their old contents.
    if (ABuffer.size() < needed)
        ABuffer.resize(needed);
    std::copy(bytes.cbegin(), bytes.cend(), ABuffer.begin());
    return true;
}

QList<int> TStrUtils::DelimitedStrToIntArray(const QString &ADelimitedStr, const QString &ADelimiter,
                                             int ADefaultInt)
{
    QList<int> result;
    // Each part is read in base 10; an unreadable or empty part becomes ADefaultInt, so there is
    // one entry per part: "1,x,3" with default 0 gives 1, 0, 3.
    for (const QString &part : Split(ADelimitedStr, ADelimiter)) {
        bool ok = false;
        const int value = part.toInt(&ok, 10);
        result.append(ok ? value : ADefaultInt);
    }
    return result;
}

QList<bool> TStrUtils::DelimitedStrToBoolArray(const QString &ADelimitedStr, const QString &ADelimiter,
                                               bool ADefaultBool)
{
    QList<bool> result;
    for (const QString &part : Split(ADelimitedStr, ADelimiter)) {
        // Only the exact texts "0" and "1" count; "true", " 1" and the like give ADefaultBool.
        if (part == QLatin1String("0"))
            result.append(false);
        else if (part == QLatin1String("1"))
            result.append(true);
        else
            result.append(ADefaultBool);
    }
    return result;
}

QString TStrUtils::BoolArrayToStr(const QList<bool> &ABoolArray, const QString &ADelimiter)
{
    QStringList parts;
    parts.reserve(ABoolArray.size());
    // Writes "1" and "0", the only texts DelimitedStrToBoolArray reads back as true and false.
    for (const bool value : ABoolArray)
        parts.append(value ? QStringLiteral("1") : QStringLiteral("0"));
    return parts.join(ADelimiter);
}

QStringList TStrUtils::MakeStringDynArray(const QStringList &AStrings)
{
    return AStrings;
}

QStringList TStrUtils::StringsToDynArray(const TStringList &AStrings)
{
    return AStrings.ToQStringList();
}

QStringList TStrUtils::StringValuesToDynArray(const TStringList &AStrings)
{
    QStringList result;
    result.reserve(AStrings.Count());
    // ValueFromIndex is taken for each index in order.
    for (int i = 0; i < AStrings.Count(); ++i)
        result.append(AStrings.ValueFromIndex(i));
    return result;
}

QString TStrUtils::StringOfCharArray(const QList<QChar> &a)
{
    return QString(a.constData(), a.size());
}

int TStrUtils::CountSubStr(const QString &ASubStr, const QString &S)
{
    int count = 0;
    // Counts matches that do not overlap: "aa" in "aaaa" gives 2, not 3; an empty ASubStr gives 0.
    qsizetype at = Find(ASubStr, S);
    while (at >= 0) {
        ++count;
        at = Find(ASubStr, S, at + ASubStr.size());
    }
    return count;
}

double TStrUtils::StrToFloat(const QString &S)
{
    double value = 0;
    if (!ParseFloat(S, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(S));
    return value;
}

double TStrUtils::StrToFloatDef(const QString &S, double ADefault)
{
    double value = 0;
    return ParseFloat(S, value) ? value : ADefault;
}

bool TStrUtils::TryStrToFloat(const QString &S, double &AValue)
{
    return ParseFloat(S, AValue);
}

bool TStrUtils::TryStrToFloat(const QString &S, float &AValue)
{
    double value = 0;
    if (!ParseFloat(S, value))
        return false;
    // Finite doubles beyond the float range, such as 1E39, are refused; infinities pass and stay
    // infinite.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    AValue = static_cast<float>(value);
    return true;
}

QString TStrUtils::StripHotkey(const QString &Text)
{
    QString result = Text;
    qsizetype i = 0;
    while (i < result.size()) {
        if (result.at(i) != QLatin1Char('&')) {
            ++i;
            continue;
        }
        // The form "(&X)" is removed whole, brackets included: "Save (&S)" gives "Save "; --i then
        // looks again at the character that moved into the freed place.
        if (i > 0 && i + 2 < result.size() && result.at(i - 1) == QLatin1Char('(')
            && result.at(i + 2) == QLatin1Char(')')) {
            result.remove(i - 1, 4);
            --i;
        } else {
            result.remove(i, 1);
            // Any other "&" is dropped and the character after it skipped, so "&&" leaves one
            // literal "&": "A&&B" gives "A&B".
            ++i;  // the character behind the mark stays as it is
        }
    }
    return result;
}
