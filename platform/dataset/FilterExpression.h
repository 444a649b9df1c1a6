#pragma once

#include "platform/core/Exception.h"
#include "platform/dataset/FieldType.h"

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
};

class TFilterNode;

// A parsed filter text. Parse once, evaluate for every row.
//
// Grammar (keywords ignore case):
//   expr     := or
//   or       := and { OR and }
//   and      := not { AND not }
//   not      := NOT not | compare
//   compare  := sum [ (= | <> | != | < | > | <= | >=) sum
//                   | IS [NOT] NULL
//                   | [NOT] LIKE sum [ESCAPE 'c']
//                   | [NOT] IN ( sum { , sum } )
//                   | [NOT] BETWEEN sum AND sum ]
//   sum      := term { (+ | -) term }
//   term     := unary { (* | /) unary }
//   unary    := - unary | primary
//   primary  := field | 'text' | number | TRUE | FALSE | NULL
//             | UPPER ( expr ) | LOWER ( expr ) | ( expr )
//   field    := identifier | [name] | "name"
//
// NULL follows SQL's three-valued logic: a comparison with a NULL operand is
// UNKNOWN, NOT UNKNOWN is UNKNOWN, FALSE AND UNKNOWN is FALSE, TRUE OR UNKNOWN
// is TRUE; a row whose filter ends UNKNOWN is excluded.
//
// Texts compare by code point (after case folding with foCaseInsensitive). A
// text literal compared with a date, time, number or Boolean field is converted
// to that type once at parse time; dates are written 'yyyy-mm-dd',
// 'yyyy-mm-dd hh:nn[:ss[.zzz]]' or 'hh:nn[:ss]'.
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
