#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TStringList;

enum class TStrCaseKind {
    sckLowerCase,
    sckUpperCase,
    sckUpperCaseFirstCharOnly,        // first character upper case, the rest lower case
    sckUpperCaseFirstChar,            // first character upper case, the rest unchanged
    sckUpperCaseFirstCharOfEachWord   // each blank-separated word capitalised
};

// Text helpers used all over the program: splitting and joining the comma and
// "0"/"1" lists of the settings, searching, case changes, the program's own
// hexadecimal text form, ordinal numbers and a tolerant float parse.
//
// Positions are 1-based character positions; 0 means "not found". Open arrays
// are passed as lists, so a call may write them in braces: AnsiPos({"a", "b"}, S).
//
// The program hexadecimal form writes each byte as two upper-case digits, the
// digit of the LOW four bits first: the byte 0x1F is "F1", 0xA0 is "0A". Do not
// mix it with the usual order that the cipher and hash helpers write.
class TStrUtils
{
public:
    TStrUtils() = delete;

    // Smallest position at which any of ASubstrs occurs in S (case-sensitive);
    // on a tie the substring listed first wins and its 0-based index goes to
    // *AMatchSubstrIndex when given. 0 when none occurs. Empty substrings never match.
    static int AnsiPos(const QStringList &ASubstrs, const QString &S, int *AMatchSubstrIndex = nullptr);
    // Position of the last occurrence of ASubstr in S (overlapping matches count); 0 when absent.
    static int AnsiReversePos(const QString &ASubstr, const QString &S);
    // The greatest of the last positions of ASubstrs; 0 when none occurs.
    static int AnsiReversePos(const QStringList &ASubstrs, const QString &S);

    // True when the text, in the ANSI code page, holds a double-byte character.
    static bool ContainsMultiByteChar(const QString &AStr);
    // True when a character lies outside codes 32 to 126.
    static bool ContainsNonPrintChar(const QString &AStr);

    static QString DelimitedText(const TStringList &AStrings, const QString &ADelimiter);
    // Joins the items; with AMaxLenOfResult >= 0 joining stops before the item
    // (with its delimiter) that would make the result longer than that.
    static QString DelimitedText(const QStringList &AStrings, const QString &ADelimiter,
                                 int AMaxLenOfResult = -1);

    // The text with a full stop behind it, through the catalogue's format.
    static QString EndsWithFullStop(const QString &AStr);
    // The part before the first line feed, trimmed of codes below 33; a text
    // without a line feed comes back unchanged.
    static QString GetFirstLine(const QString &ALines);
    // "1st" .. "9th" from the catalogue; any other number through its "%dth" format.
    static QString GetOrdinalNumber(int ANumber);

    static QString IntArrayToStr(const QList<int> &AIntArray, const QString &ADelimiter);
    static QStringList IntArrayToStrArray(const QList<int> &AIntArray);

    // Splits at every ASeparator; the part before each one is kept even when
    // empty, and the rest of the text is the last part (also when empty). With
    // AMaxParts > 0 splitting stops once AMaxParts - 1 parts are there.
    // An empty text gives no parts.
    static QStringList Split(const QString &AStr, const QString &ASeparator, int AMaxParts = 0);
    // Splits at the earliest of ASeparators (on a tie the one listed first).
    // Without AReserveBlankPart every empty part is left out and does not count
    // toward AMaxParts.
    static QStringList Split(const QString &AStr, const QStringList &ASeparators,
                             bool AReserveBlankPart, int AMaxParts = 0);

    static QString TransformStrByCase(const QString &AStr, TStrCaseKind AKind);

    // The text's bytes in the ANSI code page, in the program hexadecimal form.
    static QString ANSIStrToHexStr(const QString &AStr);
    // The reverse: "" for an odd length or a character other than "0"-"9",
    // "A"-"F"; trailing NUL characters are removed.
    static QString HexStrToANSIStr(const QString &AHexStr);
    // The first ABufferSize bytes of ABuffer in the program hexadecimal form.
    static QString BytesToHexStr(const QByteArray &ABuffer, int ABufferSize);
    // Decodes AHexStr into ABuffer. False for an odd length. When ABufferSize is
    // smaller than the decoded size it is set to that size and the result is
    // False, so the caller can grow its buffer and call again; otherwise the
    // bytes are written (ABuffer grows if it is shorter than ABufferSize says)
    // and the result is True. A character other than "0"-"9", "A"-"F" gives
    // False and leaves the buffer alone.
    static bool HexStrToBytes(const QString &AHexStr, QByteArray &ABuffer, int &ABufferSize);

    // Split with no limit, then each part as a decimal integer (ADefaultInt
    // when it is not one).
    static QList<int> DelimitedStrToIntArray(const QString &ADelimitedStr, const QString &ADelimiter,
                                             int ADefaultInt);
    // Split with no limit; "0" is false, "1" true, anything else ADefaultBool.
    static QList<bool> DelimitedStrToBoolArray(const QString &ADelimitedStr, const QString &ADelimiter,
                                               bool ADefaultBool);
    static QString BoolArrayToStr(const QList<bool> &ABoolArray, const QString &ADelimiter);

    static QStringList MakeStringDynArray(const QStringList &AStrings);
    static QStringList StringsToDynArray(const TStringList &AStrings);
    // The value part of each "Name=Value" item.
    static QStringList StringValuesToDynArray(const TStringList &AStrings);
    static QString StringOfCharArray(const QList<QChar> &a);

    // Number of occurrences that do not overlap.
    static int CountSubStr(const QString &ASubStr, const QString &S);

    // Tolerant float parse in the user's locale (QLocale(), the system locale
    // unless the program set a default): when the text does not parse as it
    // is, its first non-digit becomes the locale's decimal separator (unless
    // a second non-digit follows) and it is parsed once more. So "3.5" reads
    // as 3.5 where the separator is a comma.
    static double StrToFloat(const QString &S);  // EConvertError when both attempts fail
    static double StrToFloatDef(const QString &S, double ADefault);
    static bool TryStrToFloat(const QString &S, double &AValue);
    // False too when the value lies outside the range of a float.
    static bool TryStrToFloat(const QString &S, float &AValue);

    // Removes the accelerator marks of a menu caption: a "(&X)" group goes
    // whole, any other "&" goes alone and the character behind it stays
    // ("&&" leaves one "&").
    static QString StripHotkey(const QString &Text);
};
