#pragma once

#include "platform/core/Exception.h"
#include "platform/dataset/FieldType.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

// Options of a filter text.
enum TFilterOption {
    foCaseInsensitive = 1,   // texts compare without regard to case
    foNoPartialCompare = 2   // a '*' at the end of a text literal is a plain character, not a prefix match
};
using TFilterOptions = int;

// Raised for a filter text that cannot be parsed or names an unknown field.
class EFilterError : public Exception
{
public:
    using Exception::Exception;
};

// Tells the parser which fields exist and of which type.
class IFilterFieldResolver
{
public:
    virtual ~IFilterFieldResolver() = default;
    // The index of the field, -1 when unknown (names compare case-insensitively).
    virtual int FilterFieldIndex(const QString &AName) const = 0;
    virtual TFieldType FilterFieldType(int AIndex) const = 0;
};

// The row a filter is evaluated on.
class IFilterRow
{
public:
    virtual ~IFilterRow() = default;
    // The value of the field; a null QVariant for NULL.
    virtual QVariant FilterFieldValue(int AIndex) const = 0;
    // The UTF-8 bytes of a text field as the row keeps them, read without
    // making a value (ANull for NULL); false when the row keeps the field
    // otherwise, and FilterFieldValue is read instead.
    virtual bool FilterFieldUtf8(int AIndex, QByteArrayView &ABytes, bool &ANull) const
    {
        (void)AIndex;
        (void)ABytes;
        (void)ANull;
        return false;
    }
};

class TFilterNode;

// A parsed filter text. Parse once, evaluate for every row.
//
// Grammar (keywords ignore case):
//   expr      := and { OR and }
//   and       := not { AND not }
//   not       := NOT not | predicate
//   predicate := operand [ (= | == | <> | != | < | > | <= | >=) operand
//                        | IS [NOT] NULL
//                        | [NOT] LIKE 'pattern' [ESCAPE 'c']
//                        | [NOT] IN ( literal { , literal } ) ]
//   operand   := - operand | + operand | primary
//   primary   := field | 'text' | number | #date-time# | TRUE | FALSE | NULL
//              | UPPER ( expr ) | LOWER ( expr ) | ( expr )
//   field     := name | [name] | "name"
// Texts double an embedded quote (''). Numbers use "." ("2", "2.5", "1e3").
// A text of only blanks accepts every row. Nesting deeper than 200 levels is
// refused.
//
// NULL: SQL's three-valued logic. A comparison, LIKE or IN with a NULL operand
// is UNKNOWN; NOT UNKNOWN is UNKNOWN; FALSE AND UNKNOWN is FALSE; TRUE OR
// UNKNOWN is TRUE; a row passes only when the whole filter is TRUE. IS [NOT]
// NULL is never unknown, and "x = NULL" / "x <> NULL" written with the NULL
// keyword mean "x IS NULL" / "x IS NOT NULL".
//
// Texts compare by character code (UTF-16), with foCaseInsensitive after
// simple case folding; UPPER and LOWER use Unicode's full case mapping. With
// partial compare (foNoPartialCompare not set) "text = 'abc*'" is true for
// every text starting with abc ("<>" for the others). LIKE: "%" any run of
// characters, "_" one character; without ESCAPE a doubled "%%" or "__" is the
// character itself.
//
// Kinds: a text literal compared with a number, date-time or Boolean operand
// is read as that kind while parsing ('yyyy-mm-dd', 'yyyy-mm-dd hh:nn:ss',
// 'hh:nn' ...; TRUE/FALSE/1/0 ...); one that does not read so is an error.
// Integers and floats compare by value; date-times are TDateTime numbers,
// compared to the millisecond. A Boolean equals a number when both are zero or
// both are not (so -1 and 1 are TRUE); ordered against a number it counts 1 or
// 0. A field value that does not read as its field's type counts as NULL; a
// blob field can only be tested with IS [NOT] NULL.
class TFilterExpression
{
public:
    ~TFilterExpression();

    // Parses once; raises EFilterError for a malformed text or an unknown field.
    static std::unique_ptr<TFilterExpression> Parse(const QString &AText, const IFilterFieldResolver &AResolver,
                                                    TFilterOptions AOptions);

    // True when the row passes the filter.
    bool Evaluate(const IFilterRow &ARow) const;

    const QString &Text() const { return FText; }
    TFilterOptions Options() const { return FOptions; }

private:
    TFilterExpression(QString AText, TFilterOptions AOptions, std::unique_ptr<TFilterNode> ARoot);

    QString FText;
    TFilterOptions FOptions;
    std::unique_ptr<TFilterNode> FRoot;
};
