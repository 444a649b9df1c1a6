#include "tools/import/CommaTextParser.h"

#include <utility>

namespace {

bool IsCommaTextLineBreak(QChar AChar)
{
    return AChar == QLatin1Char('\r') || AChar == QLatin1Char('\n');
}

// The position after the line break at APos (CR LF counts as one).
qsizetype AfterCommaTextLineBreak(const QString &AText, qsizetype APos)
{
    if (AText.at(APos) == QLatin1Char('\r') && APos + 1 < AText.size() && AText.at(APos + 1) == QLatin1Char('\n'))
        return APos + 2;
    return APos + 1;
}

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
            if (FHasText) {
                while (FRow.size() < FColCount)
                    FRow.append(QString());
                FResult.Values.append(FRow);
            }
            if (FTruncated)
                ++FResult.TruncatedRowCount;
        }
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

enum class TCommaTextState { FieldStart, Unquoted, Quoted, QuoteInQuoted };

} // namespace

QStringList TCommaTextParser::Parse(const QString &ACommaText, int AColCount)
{
    return ParseRows(ACommaText, AColCount).Values;
}

TCommaTextParseResult TCommaTextParser::ParseRows(const QString &ACommaText, int AColCount)
{
    TCommaTextParseResult result;
    TCommaTextRowCollector rows(AColCount, result);
    const QString &text = ACommaText;
    const qsizetype n = text.size();
    const QChar comma = QLatin1Char(',');
    const QChar quote = QLatin1Char('"');
    TCommaTextState state = TCommaTextState::FieldStart;
    QString value;
    qsizetype pos = 0;
    // The value ends at the comma or line break at pos.
    const auto endValue = [&] {
        rows.AddValue(std::exchange(value, QString()));
        if (text.at(pos) == comma) {
            ++pos;
        } else {
            rows.EndRow();
            pos = AfterCommaTextLineBreak(text, pos);
        }
        state = TCommaTextState::FieldStart;
    };
    while (pos < n) {
        const QChar c = text.at(pos);
        switch (state) {
        case TCommaTextState::FieldStart:
            if (c == comma) {
                rows.AddValue(QString());
                ++pos;
            } else if (c == quote) {
                value.clear();
                state = TCommaTextState::Quoted;
                ++pos;
            } else if (IsCommaTextLineBreak(c)) {
                rows.AddValue(QString());
                rows.EndRow();
                pos = AfterCommaTextLineBreak(text, pos);
            } else {
                // The whole unquoted value at once: up to the next comma or
                // line break.
                qsizetype end = pos + 1;
                while (end < n && text.at(end) != comma && !IsCommaTextLineBreak(text.at(end)))
                    ++end;
                value = text.mid(pos, end - pos);
                pos = end;
                state = TCommaTextState::Unquoted;
            }
            break;
        case TCommaTextState::Unquoted:
            // Only a comma or a line break stops an unquoted value.
            endValue();
            break;
        case TCommaTextState::Quoted: {
            const qsizetype end = text.indexOf(quote, pos);
            if (end < 0) {
                value += QStringView(text).mid(pos);
                pos = n;
            } else {
                value += QStringView(text).mid(pos, end - pos);
                pos = end + 1;
                state = TCommaTextState::QuoteInQuoted;
            }
            break;
        }
        case TCommaTextState::QuoteInQuoted:
            if (c == comma || IsCommaTextLineBreak(c)) {
                endValue();
            } else {
                // A doubled quote stands for one; a quote followed by
                // anything else is kept with what follows it.
                value += quote;
                if (c != quote)
                    value += c;
                ++pos;
                state = TCommaTextState::Quoted;
            }
            break;
        }
    }
    result.UnterminatedQuote = state == TCommaTextState::Quoted;
    if (!value.isEmpty())
        rows.AddValue(std::move(value));
    if (rows.RowStarted())
        rows.EndRow();
    return result;
}
