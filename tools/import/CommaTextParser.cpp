/*
 * Splits comma text into values: ParseRows lets the row scanner walk the text one row at a time,
 * turns each value span into a string, with doubled quotes of a quoted one made single, and hands
 * it to a collector that shapes the rows by the column count. Parse keeps only the values.
 */
#include "tools/import/CommaTextParser.h"

#include "tools/import/CommaTextRowScanner.h"

#include <utility>

namespace {

// Collects the values of the rows: with a column count, a row is cut or
// padded to it and left out when all its values are empty.
class TCommaTextRowCollector
{
public:
    TCommaTextRowCollector(int AColCount, TCommaTextParseResult &AResult)
        : FColCount(AColCount), FResult(AResult)
    {
    }

    bool RowStarted() const { return FStarted; }

    // With a count of 2, the row a,b,,c keeps a and b, drops the empty third value unnoticed and
    // marks the row truncated for c.
    void AddValue(QString AValue)
    {
        FStarted = true;
        if (FColCount <= 0) {
            FResult.Values.append(std::move(AValue));
            return;
        }
        if (FRow.size() < FColCount) {
            if (!AValue.isEmpty())
                FHasText = true;
            FRow.append(std::move(AValue));
        } else if (!AValue.isEmpty()) {
            FTruncated = true;  // empty surplus values (trailing commas) add nothing
        }
    }

    void EndRow()
    {
        if (FColCount > 0 && FStarted) {
            // A row of only empty values, such as a blank line, is not added.
            if (FHasText) {
                while (FRow.size() < FColCount)
                    FRow.append(QString());
                FResult.Values.append(FRow);
            }
            if (FTruncated)
                ++FResult.TruncatedRowCount;
        }
        // Reset so the next row starts with no values or flags.
        FRow.clear();
        FStarted = false;
        FHasText = false;
        FTruncated = false;
    }

private:
    int FColCount;
    TCommaTextParseResult &FResult;
    QStringList FRow;
    bool FStarted = false;
    bool FHasText = false;
    bool FTruncated = false;
};

} // namespace

QStringList TCommaTextParser::Parse(const QString &ACommaText, int AColCount)
{
    return ParseRows(ACommaText, AColCount).Values;
}

TCommaTextParseResult TCommaTextParser::ParseRows(const QString &ACommaText, int AColCount)
{
    TCommaTextParseResult result;
    TCommaTextRowCollector rows(AColCount, result);
    const char16_t *text = reinterpret_cast<const char16_t *>(ACommaText.utf16());
    const qsizetype n = ACommaText.size();
    // Set by the scanner when the text ends inside a quoted value.
    qsizetype openQuote = -1;
    qsizetype pos = 0;
    while (pos < n) {
        pos = CommaTextRowScanner::ScanRow(
            text, pos, n,
            [&](qsizetype AStart, qsizetype AStop, bool AQuoted) {
                QString value = ACommaText.mid(AStart, AStop - AStart);
                rows.AddValue(AQuoted ? CommaTextRowScanner::UnquotedValue(std::move(value)) : std::move(value));
            },
            openQuote);
        // A row that gave no value, as an empty quoted value at the very end of the text, is not
        // ended.
        if (rows.RowStarted())
            rows.EndRow();
    }
    result.UnterminatedQuote = openQuote >= 0;
    return result;
}
