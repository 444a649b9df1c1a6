/*
 * Parses the fixed-form date-time text by scanning digits by hand: ReadNumber and Skip advance one
 * shared index through the trimmed text, ReadTime reads a clock time at that index, and
 * TryParseDateTimeText tries a date first and falls back to a time alone. Each reader returns
 * false as soon as the text stops matching, and the caller then requires that the index has
 * reached the end of the text.
 */
#include "platform/core/DateTimeText.h"

namespace {

// Reads up to AMaxDigits ASCII digits from AIndex and leaves AIndex after them; it succeeds when
// at least AMinDigits were read, e.g. "2024x" gives 2024 and stops at 'x'.
bool ReadNumber(const QString &AText, qsizetype &AIndex, int AMinDigits, int AMaxDigits, int &AValue)
{
    int digits = 0;
    AValue = 0;
    while (AIndex < AText.size() && digits < AMaxDigits && AText.at(AIndex).unicode() >= '0'
           && AText.at(AIndex).unicode() <= '9') {
        AValue = AValue * 10 + (AText.at(AIndex).unicode() - '0');
        ++AIndex;
        ++digits;
    }
    return digits >= AMinDigits;
}

bool Skip(const QString &AText, qsizetype &AIndex, QChar AChar)
{
    if (AIndex < AText.size() && AText.at(AIndex) == AChar) {
        ++AIndex;
        return true;
    }
    return false;
}

// "h:nn[:ss[.zzz]]" at AIndex.
bool ReadTime(const QString &AText, qsizetype &AIndex, TDateTime &AResult)
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!ReadNumber(AText, AIndex, 1, 2, hour) || !Skip(AText, AIndex, u':')
        || !ReadNumber(AText, AIndex, 1, 2, minute))
        return false;
    if (Skip(AText, AIndex, u':')) {
        if (!ReadNumber(AText, AIndex, 1, 2, second))
            return false;
        if (Skip(AText, AIndex, u'.') || Skip(AText, AIndex, u',')) {
            const qsizetype start = AIndex;
            if (!ReadNumber(AText, AIndex, 1, 3, msec))
                return false;
            // Scales the fraction to milliseconds by its digit count: ".5" gives 500, ".05" gives
            // 50 and ".123" stays 123.
            for (qsizetype n = AIndex - start; n < 3; ++n)
                msec *= 10;
        }
    }
    return TDateTimeConv::TryEncodeTime(hour, minute, second, msec, AResult);
}

} // namespace

bool TryParseDateTimeText(const QString &AText, TDateTime &AResult)
{
    const QString text = AText.trimmed();
    qsizetype i = 0;
    int year = 0, month = 0, day = 0;
    // A leading number followed by '-' or '/' marks a date; otherwise the whole text is read again
    // as a time from index 0.
    if (ReadNumber(text, i, 1, 4, year) && i < text.size()
        && (text.at(i) == u'-' || text.at(i) == u'/')) {
        // The same separator must part month and day, so "2024-01/05" fails.
        const QChar separator = text.at(i++);
        TDateTime date = 0;
        if (!ReadNumber(text, i, 1, 2, month) || !Skip(text, i, separator) || !ReadNumber(text, i, 1, 2, day)
            || !TDateTimeConv::TryEncodeDate(year, month, day, date))
            return false;
        TDateTime time = 0;
        if (i < text.size()) {
            if (text.at(i) != u'T' && text.at(i) != u' ')
                return false;
            // A whole run of blanks and 'T' is skipped, so "2024-01-05T 10:30" is accepted.
            while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'T'))
                ++i;
            if (!ReadTime(text, i, time) || i != text.size())
                return false;
        }
        // For a negative date the time is subtracted, so the day fraction moves away from zero:
        // date -1 with time 0.5 gives -1.5.
        AResult = date >= 0 ? date + time : date - time;
        return true;
    }
    i = 0;
    TDateTime time = 0;
    if (!ReadTime(text, i, time) || i != text.size())
        return false;
    AResult = time;
    return true;
}
