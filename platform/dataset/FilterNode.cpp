/*
 * Supplies the default bridges between a node's value and its condition outcome. Evaluate turns
 * Test's three-valued result into a Boolean or NULL, and Test reads the value and classifies it.
 * Each concrete node overrides at least one of them, since the two defaults call each other.
 */
#include "platform/dataset/FilterNode.h"

TFilterNode::~TFilterNode() = default;

void TFilterNode::Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const
{
    switch (Test(ARow)) {
    case TFilterLogic::flTrue: AResult = TFilterValue::FromBool(true); break;
    case TFilterLogic::flFalse: AResult = TFilterValue::FromBool(false); break;
    case TFilterLogic::flUnknown: AResult = TFilterValue::Null(); break;
    }
}

TFilterLogic TFilterNode::Test(const IFilterRow &ARow) const
{
    TFilterValue buffer;
    // ValueOf avoids copying a literal; buffer holds the value only for computed nodes.
    const TFilterValue &value = ValueOf(*this, ARow, buffer);
    switch (value.Kind) {
    case TFilterValueKind::fvkBoolean: return FilterLogicOf(value.Bool);
    case TFilterValueKind::fvkInteger: return FilterLogicOf(value.Int != 0);
    case TFilterValueKind::fvkFloat:
    // Date-times count as numbers here, so a TDateTime of 0 is false.
    case TFilterValueKind::fvkDateTime: return FilterLogicOf(value.Float != 0);
    case TFilterValueKind::fvkText: {
        bool b = false;
        // A text that FilterTextToBool cannot read as a Boolean is UNKNOWN, not FALSE.
        return FilterTextToBool(value.ToText(), b) ? FilterLogicOf(b) : TFilterLogic::flUnknown;
    }
    case TFilterValueKind::fvkNull:
    case TFilterValueKind::fvkDynamic: break;
    }
    return TFilterLogic::flUnknown;
}

bool TFilterNode::IsNullFor(const IFilterRow &ARow) const
{
    TFilterValue buffer;
    return ValueOf(*this, ARow, buffer).IsNull();
}
