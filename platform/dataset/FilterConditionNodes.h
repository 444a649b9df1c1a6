#pragma once

#include "platform/dataset/FilterLikePattern.h"
#include "platform/dataset/FilterNode.h"

#include <memory>
#include <vector>

// The condition nodes of a filter. Each answers TRUE, FALSE or UNKNOWN.

// AND or OR over two or more conditions, evaluated left to right and stopped
// as soon as the outcome is known.
class TFilterJunctionNode : public TFilterNode
{
public:
    TFilterJunctionNode(bool AIsAnd, std::vector<std::unique_ptr<TFilterNode>> AOperands);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    bool FIsAnd;
    std::vector<std::unique_ptr<TFilterNode>> FOperands;
};

class TFilterNotNode : public TFilterNode
{
public:
    explicit TFilterNotNode(std::unique_ptr<TFilterNode> AOperand);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
};

// left op right.
class TFilterCompareNode : public TFilterNode
{
public:
    TFilterCompareNode(std::unique_ptr<TFilterNode> ALeft, TFilterCompareOp AOp, std::unique_ptr<TFilterNode> ARight,
                       bool ACaseInsensitive);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    std::unique_ptr<TFilterNode> FLeft;
    std::unique_ptr<TFilterNode> FRight;
    TFilterCompareOp FOp;
    bool FCaseInsensitive;
};

// text = 'abc*' (or <>) under partial compare: the text starts with "abc".
// A value that is no text is compared with the literal as written.
class TFilterPrefixNode : public TFilterNode
{
public:
    TFilterPrefixNode(std::unique_ptr<TFilterNode> AOperand, const QString &ALiteral, bool ANegate,
                      bool ACaseInsensitive);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
    TFilterValue FLiteral;
    TFilterValue FPrefix;
    bool FNegate;
    bool FCaseInsensitive;
};

// x IS [NOT] NULL. Never unknown.
class TFilterIsNullNode : public TFilterNode
{
public:
    TFilterIsNullNode(std::unique_ptr<TFilterNode> AOperand, bool ANegate);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
    bool FNegate;
};

// x [NOT] LIKE 'pattern' [ESCAPE 'c'].
class TFilterLikeNode : public TFilterNode
{
public:
    TFilterLikeNode(std::unique_ptr<TFilterNode> AOperand, TFilterLikePattern APattern, bool ANegate);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
    TFilterLikePattern FPattern;
    bool FNegate;
    // The operand is a text field (FTextField >= 0) read with FTextFold: an
    // ASCII text is matched in the row's own bytes.
    int FTextField = -1;
    TFilterFold FTextFold = TFilterFold::ffNone;
};

// x [NOT] IN (literal, ...): true when x equals one of them; unknown when it
// equals none and a literal or x is NULL.
class TFilterInNode : public TFilterNode
{
public:
    TFilterInNode(std::unique_ptr<TFilterNode> AOperand, std::vector<TFilterValue> AItems, bool ANegate,
                  bool ACaseInsensitive);

    TFilterLogic Test(const IFilterRow &ARow) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
    std::vector<TFilterValue> FItems;
    bool FNegate;
    bool FCaseInsensitive;
};
