#pragma once

#include "platform/dataset/FilterExpression.h"
#include "platform/dataset/FilterLexer.h"
#include "platform/dataset/FilterNode.h"

#include <memory>
#include <vector>

// Builds the node tree of a filter text (grammar: see TFilterExpression),
// with field names resolved, literals converted to the kinds they are
// compared with, and LIKE patterns compiled. Raises EFilterError.
class TFilterParser
{
public:
    // The deepest nesting of parentheses, NOT and signs that a text may use.
    static constexpr int kMaxDepth = 200;

    TFilterParser(const QString &AText, const IFilterFieldResolver &AResolver, TFilterOptions AOptions);

    // The root condition; none for a text of only blanks.
    std::unique_ptr<TFilterNode> Parse();

private:
    class TDepthGuard;

    const TFilterToken &Peek(size_t AAhead = 0) const;
    const TFilterToken &Next();
    bool IsKeyword(const TFilterToken &AToken, const char16_t *AKeyword) const;
    bool TakeKeyword(const char16_t *AKeyword);
    void Expect(TFilterTokenKind AKind, const QString &AWhat);
    [[noreturn]] void Fail(const QString &AWhat, int APosition) const;
    [[noreturn]] void FailUnexpected(const TFilterToken &AToken, const QString &AExpected) const;
    bool CaseInsensitive() const { return (FOptions & foCaseInsensitive) != 0; }

    std::unique_ptr<TFilterNode> ParseOr();
    std::unique_ptr<TFilterNode> ParseAnd();
    std::unique_ptr<TFilterNode> ParseNot();
    std::unique_ptr<TFilterNode> ParsePredicate();
    std::unique_ptr<TFilterNode> ParseUnary();
    std::unique_ptr<TFilterNode> ParsePrimary();
    std::unique_ptr<TFilterNode> ParseField(const TFilterToken &AToken);
    std::unique_ptr<TFilterNode> ParseCase(const TFilterToken &AToken, TFilterFold AFold);

    std::unique_ptr<TFilterNode> MakeComparison(std::unique_ptr<TFilterNode> ALeft, const TFilterToken &AOperator,
                                                std::unique_ptr<TFilterNode> ARight, int ALeftPosition,
                                                int ARightPosition);
    std::unique_ptr<TFilterNode> ParseLike(std::unique_ptr<TFilterNode> AOperand, bool ANegate);
    std::unique_ptr<TFilterNode> ParseIn(std::unique_ptr<TFilterNode> AOperand, bool ANegate);

    // Raises unless the node can be a condition (Boolean, NULL or decided per row).
    void RequireCondition(const TFilterNode &ANode, int APosition) const;
    // Raises for a blob field, which only IS NULL accepts.
    void RequireComparable(const TFilterNode &ANode, int APosition) const;
    // Reads a text literal as AKind (a number, date or Boolean it is compared with).
    TFilterValue ConvertLiteral(const TFilterValue &AValue, TFilterValueKind AKind, int APosition) const;

    const QString &FText;
    const IFilterFieldResolver &FResolver;
    TFilterOptions FOptions;
    std::vector<TFilterToken> FTokens;
    size_t FIndex = 0;
    int FDepth = 0;
};
