#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <cstring>

// The grammar of comma text, one row at a time, over UTF-16 units (char16_t)
// or UTF-8 bytes (char): the comma, the double quote, CR and LF are the same
// single units in both, and no other character holds them.
//
// Only the comma separates values and only the double quote quotes. A value
// that starts with a double quote runs to the next single double quote that
// a comma, a line break or the end of the text follows (a doubled quote
// stands for one; a quote followed by anything else is kept with what
// follows it) and may hold commas and line breaks. Any other value runs to
// the next comma or line break, blanks and quotes included. CR, LF and CR LF
// end a row.
namespace CommaTextRowScanner {

template <typename TChar>
bool IsLineBreak(TChar AChar)
{
    return AChar == TChar('\r') || AChar == TChar('\n');
}

// The position after the line break at APos (CR LF counts as one).
template <typename TChar>
qsizetype AfterLineBreak(const TChar *AText, qsizetype APos, qsizetype AEnd)
{
    if (AText[APos] == TChar('\r') && APos + 1 < AEnd && AText[APos + 1] == TChar('\n'))
        return APos + 2;
    return APos + 1;
}

// The end of the text of a row that begins at AStart and that ScanRow ended
// at ANext: ANext less the row's line break, when it has one.
template <typename TChar>
qsizetype RowTextEnd(const TChar *AText, qsizetype AStart, qsizetype ANext)
{
    qsizetype end = ANext;
    if (end > AStart && AText[end - 1] == TChar('\n'))
        --end;
    if (end > AStart && AText[end - 1] == TChar('\r'))
        --end;
    return end;
}

// The first double quote at or after APos; AEnd when none.
inline qsizetype FindQuote(const char *AText, qsizetype APos, qsizetype AEnd)
{
    const void *found = std::memchr(AText + APos, '"', size_t(AEnd - APos));
    return found ? static_cast<const char *>(found) - AText : AEnd;
}

inline qsizetype FindQuote(const char16_t *AText, qsizetype APos, qsizetype AEnd)
{
    return std::find(AText + APos, AText + AEnd, u'"') - AText;
}

// Scans the row that begins at APos of AText[0 .. AEnd). For each value,
// in order, AOnValue(AStart, AStop, AQuoted) gets the span of its text: the
// value as it stands when not quoted; when quoted, the text between the
// opening quote and the closing one, whose doubled quotes stand for one
// (UnquotedValue). Returns the position after the row's line break, or AEnd.
//
// A comma, or an empty quoted value, at the very end of the text adds no
// value. AOpenQuote becomes the position of the opening quote of a value
// that the text ends in (its span then runs to AEnd), else stays as it was.
template <typename TChar, typename TOnValue>
qsizetype ScanRow(const TChar *AText, qsizetype APos, qsizetype AEnd, TOnValue &&AOnValue, qsizetype &AOpenQuote)
{
    qsizetype pos = APos;
    while (pos < AEnd) {
        const TChar c = AText[pos];
        if (c == TChar(',')) {
            AOnValue(pos, pos, false);
            ++pos;
            continue;
        }
        if (IsLineBreak(c)) {
            AOnValue(pos, pos, false);
            return AfterLineBreak(AText, pos, AEnd);
        }
        if (c == TChar('"')) {
            const qsizetype start = pos + 1;
            qsizetype quote = FindQuote(AText, start, AEnd);
            // A quote followed by a quote or by any character but a comma
            // or a line break stays inside the value.
            while (quote < AEnd && quote + 1 < AEnd && AText[quote + 1] != TChar(',') &&
                   !IsLineBreak(AText[quote + 1]))
                quote = FindQuote(AText, quote + 2, AEnd);
            if (quote >= AEnd) {
                AOpenQuote = pos;
                if (AEnd > start)
                    AOnValue(start, AEnd, true);
                return AEnd;
            }
            if (quote + 1 >= AEnd) {
                if (quote > start)
                    AOnValue(start, quote, true);
                return AEnd;
            }
            AOnValue(start, quote, true);
            pos = quote + 1;
        } else {
            qsizetype stop = pos + 1;
            while (stop < AEnd && AText[stop] != TChar(',') && !IsLineBreak(AText[stop]))
                ++stop;
            AOnValue(pos, stop, false);
            pos = stop;
            if (pos >= AEnd)
                return AEnd;
        }
        // A comma or a line break ends the value.
        if (AText[pos] == TChar(','))
            ++pos;
        else
            return AfterLineBreak(AText, pos, AEnd);
    }
    return AEnd;
}

// The value of a quoted span: every doubled quote as one, pairs taken from
// the left. One pass over the text, in place.
inline QString UnquotedValue(QString AText)
{
    const qsizetype first = AText.indexOf(QLatin1String("\"\""));
    if (first < 0)
        return AText;
    const qsizetype size = AText.size();
    QChar *data = AText.data();
    qsizetype out = first + 1;
    for (qsizetype in = first + 2; in < size; ++in) {
        data[out++] = data[in];
        if (data[in] == u'"' && in + 1 < size && data[in + 1] == u'"')
            ++in;
    }
    AText.truncate(out);
    return AText;
}

} // namespace CommaTextRowScanner
