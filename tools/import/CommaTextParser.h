#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// What TCommaTextParser::ParseRows found in a text.
struct TCommaTextParseResult
{
    // The values, row after row; with a column count each row holds exactly
    // that many.
    QStringList Values;
    // Rows that had values beyond the column count (those values dropped).
    int TruncatedRowCount = 0;
    // The text ended inside a quoted value, which then holds the rest of
    // the text.
    bool UnterminatedQuote = false;
};

// Comma-separated text as values. Only the comma separates values and only
// the double quote quotes: a value that starts with a double quote runs to
// the next single double quote (a doubled one stands for one quote) and may
// hold commas and line breaks, kept as they stand; characters after its
// closing quote are added to it with that quote. A value that does not start
// with a quote is taken as it stands, blanks and quotes included. CR, LF and
// CR LF end a row.
class TCommaTextParser
{
public:
    TCommaTextParser() = delete;

    // AColCount above 0 makes every row exactly that long: a short row is
    // padded with empty values, values beyond the count are dropped, and a
    // row whose values are all empty (a blank line among them) is left out.
    // AColCount 0 or below gives the values as they come. A comma or an
    // empty quoted value at the very end of the text adds no value.
    static QStringList Parse(const QString &ACommaText, int AColCount);
    // The same with what was dropped or left open.
    static TCommaTextParseResult ParseRows(const QString &ACommaText, int AColCount);
};
