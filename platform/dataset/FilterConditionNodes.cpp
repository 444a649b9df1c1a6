/*
 * Evaluates the Boolean nodes of a filter expression against one row with three-valued logic. Each
 * Test answers true, false or unknown, and a NULL operand makes the result unknown, except for IS
 * NULL. Operand values come from ValueOf with a local buffer, and comparisons go through
 * FilterCompareValues, which receives each node's case rule. Negation keeps unknown as unknown.
 */
#include "platform/dataset/FilterConditionNodes.h"

#include "platform/dataset/FilterExpression.h"

#include <algorithm>

namespace {

// NOT of unknown is unknown; only true and false swap.
TFilterLogic Negate(TFilterLogic AValue)
{
    switch (AValue) {
    case TFilterLogic::flTrue: return TFilterLogic::flFalse;
    case TFilterLogic::flFalse: return TFilterLogic::flTrue;
    case TFilterLogic::flUnknown: break;
    }
    return TFilterLogic::flUnknown;
}

TFilterLogic NegateIf(bool ANegate, TFilterLogic AValue)
{
    return ANegate ? Negate(AValue) : AValue;
}

} // namespace

// TFilterJunctionNode

TFilterJunctionNode::TFilterJunctionNode(bool AIsAnd, std::vector<std::unique_ptr<TFilterNode>> AOperands)
    : TFilterNode(TFilterValueKind::fvkBoolean), FIsAnd(AIsAnd), FOperands(std::move(AOperands))
{
}

TFilterLogic TFilterJunctionNode::Test(const IFilterRow &ARow) const
{
    // AND: FALSE wins over UNKNOWN; OR: TRUE wins over UNKNOWN.
    const TFilterLogic decisive = FIsAnd ? TFilterLogic::flFalse : TFilterLogic::flTrue;
    // Examples for AND: TRUE, UNKNOWN, FALSE stops at FALSE; TRUE, UNKNOWN gives UNKNOWN; no
    // operands gives TRUE. OR with no operands gives FALSE.
    bool unknown = false;
    for (const std::unique_ptr<TFilterNode> &operand : FOperands) {
        const TFilterLogic value = operand->Test(ARow);
        if (value == decisive)
            return decisive;
        if (value == TFilterLogic::flUnknown)
            unknown = true;
    }
    return unknown ? TFilterLogic::flUnknown : Negate(decisive);
}

// TFilterNotNode

TFilterNotNode::TFilterNotNode(std::unique_ptr<TFilterNode> AOperand)
    : TFilterNode(TFilterValueKind::fvkBoolean), FOperand(std::move(AOperand))
{
}

TFilterLogic TFilterNotNode::Test(const IFilterRow &ARow) const
{
    return Negate(FOperand->Test(ARow));
}

// TFilterCompareNode

TFilterCompareNode::TFilterCompareNode(std::unique_ptr<TFilterNode> ALeft, TFilterCompareOp AOp,
                                       std::unique_ptr<TFilterNode> ARight, bool ACaseInsensitive)
    : TFilterNode(TFilterValueKind::fvkBoolean), FLeft(std::move(ALeft)), FRight(std::move(ARight)), FOp(AOp),
      FCaseInsensitive(ACaseInsensitive)
{
}

TFilterLogic TFilterCompareNode::Test(const IFilterRow &ARow) const
{
    TFilterValue leftBuffer;
    const TFilterValue &left = ValueOf(*FLeft, ARow, leftBuffer);
    // A NULL left side answers unknown without evaluating the right side.
    if (left.IsNull())
        return TFilterLogic::flUnknown;
    TFilterValue rightBuffer;
    const TFilterValue &right = ValueOf(*FRight, ARow, rightBuffer);
    return FilterCompareValues(left, right, FOp, FCaseInsensitive);
}

// TFilterPrefixNode

TFilterPrefixNode::TFilterPrefixNode(std::unique_ptr<TFilterNode> AOperand, const QString &ALiteral, bool ANegate,
                                     bool ACaseInsensitive)
    : TFilterNode(TFilterValueKind::fvkBoolean), FOperand(std::move(AOperand)),
      FLiteral(TFilterValue::FromText(ALiteral)), FPrefix(TFilterValue::FromText(ALiteral.chopped(1))),
      FNegate(ANegate), FCaseInsensitive(ACaseInsensitive)
{
}

// The prefix is the literal without its last character. A text value is tested for starting with
// that prefix; any other kind is compared whole against the full literal, for equal or, when
// negated, not equal.
TFilterLogic TFilterPrefixNode::Test(const IFilterRow &ARow) const
{
    TFilterValue buffer;
    const TFilterValue &value = ValueOf(*FOperand, ARow, buffer);
    if (value.IsNull())
        return TFilterLogic::flUnknown;
    if (value.Kind != TFilterValueKind::fvkText)
        return FilterCompareValues(value, FLiteral,
                                   FNegate ? TFilterCompareOp::fcoNotEqual : TFilterCompareOp::fcoEqual,
                                   FCaseInsensitive);
    return NegateIf(FNegate, FilterLogicOf(FilterTextStartsWith(value, FPrefix, FCaseInsensitive)));
}

// TFilterIsNullNode

TFilterIsNullNode::TFilterIsNullNode(std::unique_ptr<TFilterNode> AOperand, bool ANegate)
    : TFilterNode(TFilterValueKind::fvkBoolean), FOperand(std::move(AOperand)), FNegate(ANegate)
{
}

TFilterLogic TFilterIsNullNode::Test(const IFilterRow &ARow) const
{
    // This is never unknown: the XOR with FNegate answers IS NULL or IS NOT NULL.
    return FilterLogicOf(FOperand->IsNullFor(ARow) != FNegate);
}

// TFilterLikeNode

TFilterLikeNode::TFilterLikeNode(std::unique_ptr<TFilterNode> AOperand, TFilterLikePattern APattern, bool ANegate)
    : TFilterNode(TFilterValueKind::fvkBoolean), FOperand(std::move(AOperand)), FPattern(std::move(APattern)),
      FNegate(ANegate)
{
    // When the operand does not report a text field, FTextField is set to -1, which turns off the
    // byte fast path in Test.
    if (!FOperand->TextField(FTextField, FTextFold))
        FTextField = -1;
}

TFilterLogic TFilterLikeNode::Test(const IFilterRow &ARow) const
{
    QByteArrayView bytes;
    bool isNull = false;
    // Fast path: the row hands over the field's UTF-8 bytes directly. Only all-ASCII bytes use
    // MatchesAscii, with the fold flag from the constructor; other bytes, or a row that gives
    // none, go to the general path below.
    if (FTextField >= 0 && ARow.FilterFieldUtf8(FTextField, bytes, isNull)) {
        if (isNull)
            return TFilterLogic::flUnknown;
        if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return NegateIf(FNegate, FilterLogicOf(FPattern.MatchesAscii(bytes, FTextFold)));
    }
    TFilterValue buffer;
    const TFilterValue &value = ValueOf(*FOperand, ARow, buffer);
    if (value.IsNull())
        return TFilterLogic::flUnknown;
    // Non-text values are matched on their text form.
    if (value.Kind != TFilterValueKind::fvkText)
        return NegateIf(FNegate, FilterLogicOf(FPattern.Matches(TFilterValue::FromText(value.ToText()))));
    return NegateIf(FNegate, FilterLogicOf(FPattern.Matches(value)));
}

// TFilterInNode

TFilterInNode::TFilterInNode(std::unique_ptr<TFilterNode> AOperand, std::vector<TFilterValue> AItems, bool ANegate,
                             bool ACaseInsensitive)
    : TFilterNode(TFilterValueKind::fvkBoolean), FOperand(std::move(AOperand)), FItems(std::move(AItems)),
      FNegate(ANegate), FCaseInsensitive(ACaseInsensitive)
{
}

TFilterLogic TFilterInNode::Test(const IFilterRow &ARow) const
{
    TFilterValue buffer;
    const TFilterValue &value = ValueOf(*FOperand, ARow, buffer);
    if (value.IsNull())
        return TFilterLogic::flUnknown;
    // Example: 3 IN (1, an item that compares unknown) gives unknown. 1 IN (1, ...) gives true at
    // once, or false for NOT IN. No match and no unknown item gives false, or true for NOT IN.
    bool unknown = false;
    for (const TFilterValue &item : FItems) {
        const TFilterLogic equal = FilterCompareValues(value, item, TFilterCompareOp::fcoEqual, FCaseInsensitive);
        if (equal == TFilterLogic::flTrue)
            return NegateIf(FNegate, TFilterLogic::flTrue);
        if (equal == TFilterLogic::flUnknown)
            unknown = true;
    }
    return unknown ? TFilterLogic::flUnknown : NegateIf(FNegate, TFilterLogic::flFalse);
}
