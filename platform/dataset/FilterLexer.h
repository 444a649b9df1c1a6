#pragma once

#include <QtCore/QString>

#include <vector>

enum class TFilterTokenKind {
    ftkEnd,
    ftkIdentifier,   // a plain name or keyword
    ftkQuotedName,   // [name] or "name": always a field
    ftkText,         // 'text'
    ftkInteger,
    ftkFloat,
    ftkDateTime,     // #yyyy-mm-dd hh:nn:ss#
    ftkLeftParen,
    ftkRightParen,
    ftkComma,
    ftkEqual,
    ftkNotEqual,
    ftkLess,
    ftkGreater,
    ftkLessEqual,
    ftkGreaterEqual,
    ftkPlus,
    ftkMinus
};

struct TFilterToken
{
    TFilterTokenKind Kind = TFilterTokenKind::ftkEnd;
    int Position = 1;   // 1-based character position in the filter text
    QString Text;       // names, texts and date-time texts; the source text of the others
    qint64 Int = 0;
    double Float = 0;
};

// Splits a filter text into tokens. Raises EFilterError for an unterminated
// literal or name, a malformed number or a character that has no meaning.
class TFilterLexer
{
public:
    explicit TFilterLexer(const QString &AText) : FText(AText) {}

    // All tokens, the last one ftkEnd.
    std::vector<TFilterToken> Tokenize();

    // The message of every filter error: what went wrong, where, in which text.
    static QString ErrorMessage(const QString &AWhat, int APosition, const QString &AText);

private:
    [[noreturn]] void Fail(const QString &AWhat, qsizetype AIndex) const;
    TFilterToken ReadQuoted(qsizetype &AIndex, QChar AClose, TFilterTokenKind AKind, const QString &AWhat) const;
    TFilterToken ReadNumber(qsizetype &AIndex) const;
    TFilterToken ReadIdentifier(qsizetype &AIndex) const;

    const QString &FText;
};
