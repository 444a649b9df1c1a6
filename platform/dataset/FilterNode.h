#pragma once

#include "platform/dataset/FilterValue.h"

class IFilterRow;

// One node of a parsed filter. Value nodes (fields, literals, UPPER ...)
// override Evaluate; condition nodes (comparisons, AND, NOT ...) override
// Test. Either answers through the other by default.
class TFilterNode
{
public:
    explicit TFilterNode(TFilterValueKind AKind) : FKind(AKind) {}
    TFilterNode(const TFilterNode &) = delete;
    TFilterNode &operator=(const TFilterNode &) = delete;
    virtual ~TFilterNode();

    // The kind of value the node gives, as far as known while parsing;
    // fvkDynamic when each row decides.
    TFilterValueKind Kind() const { return FKind; }

    // The node's value when it is a literal (the same for every row).
    virtual const TFilterValue *Constant() const { return nullptr; }
    // A blob field: only IS [NOT] NULL applies to it.
    virtual bool IsBlob() const { return false; }
    // A text field read as it is or through UPPER/LOWER: its index and the
    // case mapping. False for any other node.
    virtual bool TextField(int &AIndex, TFilterFold &AFold) const
    {
        (void)AIndex;
        (void)AFold;
        return false;
    }

    // The node's value for the row. The default gives the outcome of Test
    // as a Boolean (unknown as NULL).
    virtual void Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const;
    // The node as a condition. The default reads the value: NULL is unknown,
    // numbers are true when not zero, texts as TRUE/FALSE.
    virtual TFilterLogic Test(const IFilterRow &ARow) const;
    // True when the value is NULL.
    virtual bool IsNullFor(const IFilterRow &ARow) const;

    // The value of ANode for the row without a copy when it is a literal.
    static const TFilterValue &ValueOf(const TFilterNode &ANode, const IFilterRow &ARow, TFilterValue &ABuffer)
    {
        if (const TFilterValue *constant = ANode.Constant())
            return *constant;
        ANode.Evaluate(ARow, ABuffer);
        return ABuffer;
    }

private:
    TFilterValueKind FKind;
};
