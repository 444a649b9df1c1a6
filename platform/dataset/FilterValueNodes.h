#pragma once

#include "platform/dataset/FieldType.h"
#include "platform/dataset/FilterNode.h"

#include <memory>

// The value nodes of a filter: literals, fields, UPPER/LOWER and the sign.

// A literal: text, number, date-time, TRUE/FALSE or NULL.
class TFilterConstantNode : public TFilterNode
{
public:
    explicit TFilterConstantNode(TFilterValue AValue);

    const TFilterValue *Constant() const override { return &FValue; }
    void Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const override;

private:
    TFilterValue FValue;
};

// A field of the row, read as the kind of its type.
class TFilterFieldNode : public TFilterNode
{
public:
    TFilterFieldNode(int AIndex, TFieldType AType);

    static TFilterValueKind KindOfFieldType(TFieldType AType);

    bool IsBlob() const override { return FType == TFieldType::ftBlob; }
    bool TextField(int &AIndex, TFilterFold &AFold) const override;
    void Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const override;
    bool IsNullFor(const IFilterRow &ARow) const override;

private:
    int FIndex;
    TFieldType FType;
};

// UPPER(x) or LOWER(x): marks the text with its case mapping, which the
// comparisons apply as they read it.
class TFilterCaseNode : public TFilterNode
{
public:
    TFilterCaseNode(std::unique_ptr<TFilterNode> AOperand, TFilterFold AFold);

    bool TextField(int &AIndex, TFilterFold &AFold) const override;
    void Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
    TFilterFold FFold;
};

// -x of a number (a text is read as a number first).
class TFilterNegateNode : public TFilterNode
{
public:
    explicit TFilterNegateNode(std::unique_ptr<TFilterNode> AOperand);

    // -AValue; NULL for what is no number.
    static TFilterValue Negated(const TFilterValue &AValue);

    void Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const override;

private:
    std::unique_ptr<TFilterNode> FOperand;
};
