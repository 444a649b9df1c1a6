/*
 * Turns a filter text into a flat list of tokens, scanning left to right with one index that each
 * Read helper moves past what it consumed. Quoted texts, bracketed or double-quoted names and date
 * literals share one reader that differs only in the closing character and token kind. Numbers
 * leave with their integer or float value already read, and every other character maps to a one-
 * or two-character operator. Each token keeps a 1-based position, and every failure goes through
 * Fail, which raises EFilterError with the shared message format.
 */
#include "platform/dataset/FilterLexer.h"

#include "platform/dataset/FilterExpression.h"

#include <cmath>

namespace {

bool IsAsciiDigit(QChar AChar)
{
    // Only ASCII '0' to '9' count, so digits of other scripts neither start nor extend a number.
    return AChar.unicode() >= '0' && AChar.unicode() <= '9';
}

bool IsNameStart(QChar AChar)
{
    return AChar.isLetter() || AChar == u'_';
}

bool IsNamePart(QChar AChar)
{
    // Digits and '$' are allowed after the first character, so A1$ is one identifier. ReadNumber
    // also uses this test to refuse a number that runs straight into name characters.
    return AChar.isLetterOrNumber() || AChar == u'_' || AChar == u'$';
}

} // namespace

QString TFilterLexer::ErrorMessage(const QString &AWhat, int APosition, const QString &AText)
{
    // A long filter is cut to 200 characters plus "..." in the message, while the position is
    // still counted in the full text.
    constexpr qsizetype kShownLength = 200;
    const QString shown = AText.size() > kShownLength ? AText.left(kShownLength) + QStringLiteral("...") : AText;
    return QStringLiteral("%1 at position %2 of the filter \"%3\"").arg(AWhat, QString::number(APosition), shown);
}

void TFilterLexer::Fail(const QString &AWhat, qsizetype AIndex) const
{
    // AIndex is 0-based; the message shows it 1-based, the same way TFilterToken::Position counts.
    throw EFilterError(ErrorMessage(AWhat, static_cast<int>(AIndex) + 1, FText));
}

TFilterToken TFilterLexer::ReadQuoted(qsizetype &AIndex, QChar AClose, TFilterTokenKind AKind,
                                      const QString &AWhat) const
{
    TFilterToken token;
    token.Kind = AKind;
    token.Position = static_cast<int>(AIndex) + 1;
    // start keeps the index of the opening character, so an unterminated literal is reported at
    // its opening quote rather than at the end of the text.
    const qsizetype start = AIndex++;
    // A doubled closing character stands for itself, except in [names].
    const bool doubles = AClose != u']';
    while (true) {
        if (AIndex >= FText.size())
            Fail(QStringLiteral("Unterminated %1").arg(AWhat), start);
        const QChar c = FText.at(AIndex++);
        if (c != AClose) {
            token.Text += c;
            continue;
        }
        // For example, 'it''s' gives the text it's. Inside [names] the first ']' always ends the
        // name.
        if (doubles && AIndex < FText.size() && FText.at(AIndex) == AClose) {
            token.Text += c;
            ++AIndex;
            continue;
        }
        // AIndex now points just past the closing character, and the token text holds neither
        // delimiter.
        return token;
    }
}

TFilterToken TFilterLexer::ReadNumber(qsizetype &AIndex) const
{
    const qsizetype start = AIndex;
    bool isFloat = false;
    // The integer part may be empty when Tokenize calls this for a text such as ".5".
    while (AIndex < FText.size() && IsAsciiDigit(FText.at(AIndex)))
        ++AIndex;
    if (AIndex < FText.size() && FText.at(AIndex) == u'.') {
        isFloat = true;
        ++AIndex;
        // A trailing "1." is refused rather than read as 1.
        if (AIndex >= FText.size() || !IsAsciiDigit(FText.at(AIndex)))
            Fail(QStringLiteral("Digits expected after the decimal point"), AIndex);
        while (AIndex < FText.size() && IsAsciiDigit(FText.at(AIndex)))
            ++AIndex;
    }
    if (AIndex < FText.size() && (FText.at(AIndex) == u'e' || FText.at(AIndex) == u'E')) {
        isFloat = true;
        ++AIndex;
        // An optional sign may follow the e, so "1e-3" and "1E+3" both read.
        if (AIndex < FText.size() && (FText.at(AIndex) == u'+' || FText.at(AIndex) == u'-'))
            ++AIndex;
        if (AIndex >= FText.size() || !IsAsciiDigit(FText.at(AIndex)))
            Fail(QStringLiteral("Digits expected in the exponent"), AIndex);
        while (AIndex < FText.size() && IsAsciiDigit(FText.at(AIndex)))
            ++AIndex;
    }
    // A number glued to name characters, such as 12abc or 1e3x, is an error rather than two
    // tokens.
    if (AIndex < FText.size() && IsNamePart(FText.at(AIndex)))
        Fail(QStringLiteral("Invalid number"), start);

    TFilterToken token;
    token.Position = static_cast<int>(start) + 1;
    token.Text = FText.mid(start, AIndex - start);
    bool ok = false;
    // A plain digit run too large for qint64 fails toLongLong and falls through to the float
    // reading, so 99999999999999999999 becomes about 1e20.
    if (!isFloat) {
        token.Int = token.Text.toLongLong(&ok);
        if (ok) {
            token.Kind = TFilterTokenKind::ftkInteger;
            return token;
        }
    }
    token.Float = token.Text.toDouble(&ok);
    if (!ok || !std::isfinite(token.Float))
        Fail(QStringLiteral("Invalid number"), start);
    token.Kind = TFilterTokenKind::ftkFloat;
    return token;
}

TFilterToken TFilterLexer::ReadIdentifier(qsizetype &AIndex) const
{
    TFilterToken token;
    token.Kind = TFilterTokenKind::ftkIdentifier;
    token.Position = static_cast<int>(AIndex) + 1;
    const qsizetype start = AIndex;
    while (AIndex < FText.size() && IsNamePart(FText.at(AIndex)))
        ++AIndex;
    token.Text = FText.mid(start, AIndex - start);
    return token;
}

std::vector<TFilterToken> TFilterLexer::Tokenize()
{
    std::vector<TFilterToken> tokens;
    qsizetype i = 0;
    while (true) {
        // Any Unicode white space separates tokens and is skipped.
        while (i < FText.size() && FText.at(i).isSpace())
            ++i;
        if (i >= FText.size())
            break;
        const QChar c = FText.at(i);
        if (c == u'\'') {
            tokens.push_back(ReadQuoted(i, u'\'', TFilterTokenKind::ftkText, QStringLiteral("text literal")));
            continue;
        }
        if (c == u'"') {
            tokens.push_back(ReadQuoted(i, u'"', TFilterTokenKind::ftkQuotedName, QStringLiteral("field name")));
            continue;
        }
        if (c == u'[') {
            tokens.push_back(ReadQuoted(i, u']', TFilterTokenKind::ftkQuotedName, QStringLiteral("field name")));
            continue;
        }
        if (c == u'#') {
            // The text between the '#' characters is kept as it is; no date is read here.
            tokens.push_back(ReadQuoted(i, u'#', TFilterTokenKind::ftkDateTime, QStringLiteral("date literal")));
            continue;
        }
        // A '.' starts a number only when a digit follows it, so ".5" reads as 0.5, while a lone
        // '.' falls through to the unexpected-character error.
        if (IsAsciiDigit(c) || (c == u'.' && i + 1 < FText.size() && IsAsciiDigit(FText.at(i + 1)))) {
            tokens.push_back(ReadNumber(i));
            continue;
        }
        // Keywords such as AND or NULL also come out as identifiers; nothing here tells them apart
        // from field names.
        if (IsNameStart(c)) {
            tokens.push_back(ReadIdentifier(i));
            continue;
        }

        TFilterToken token;
        token.Position = static_cast<int>(i) + 1;
        // Past the end, a null QChar matches neither '=' nor '>', so a final '<' becomes a
        // one-character token.
        const QChar next = i + 1 < FText.size() ? FText.at(i + 1) : QChar();
        qsizetype length = 1;
        switch (c.unicode()) {
        case '(': token.Kind = TFilterTokenKind::ftkLeftParen; break;
        case ')': token.Kind = TFilterTokenKind::ftkRightParen; break;
        case ',': token.Kind = TFilterTokenKind::ftkComma; break;
        case '+': token.Kind = TFilterTokenKind::ftkPlus; break;
        case '-': token.Kind = TFilterTokenKind::ftkMinus; break;
        case '=':
            token.Kind = TFilterTokenKind::ftkEqual;
            // "==" is accepted as "=", and the token keeps both characters as its text.
            length = next == u'=' ? 2 : 1;
            break;
        case '!':
            // A lone '!' has no meaning; only "!=" is an operator.
            if (next != u'=')
                Fail(QStringLiteral("Unexpected character '!'"), i);
            token.Kind = TFilterTokenKind::ftkNotEqual;
            length = 2;
            break;
        case '<':
            if (next == u'>') {
                token.Kind = TFilterTokenKind::ftkNotEqual;
                length = 2;
            } else if (next == u'=') {
                token.Kind = TFilterTokenKind::ftkLessEqual;
                length = 2;
            } else
                token.Kind = TFilterTokenKind::ftkLess;
            break;
        case '>':
            if (next == u'=') {
                token.Kind = TFilterTokenKind::ftkGreaterEqual;
                length = 2;
            } else
                token.Kind = TFilterTokenKind::ftkGreater;
            break;
        default: Fail(QStringLiteral("Unexpected character '%1'").arg(c), i);
        }
        // Text keeps the operator as written, so "<>" and "!=" both give ftkNotEqual with their
        // own source text.
        token.Text = FText.mid(i, length);
        i += length;
        tokens.push_back(std::move(token));
    }
    TFilterToken end;
    end.Kind = TFilterTokenKind::ftkEnd;
    // The end token sits one past the last character, so an error about something missing points
    // just after the text.
    end.Position = static_cast<int>(FText.size()) + 1;
    tokens.push_back(std::move(end));
    return tokens;
}
