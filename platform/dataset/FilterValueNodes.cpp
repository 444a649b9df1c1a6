/*
 * Turns literals and row fields into TFilterValue operands while a filter is evaluated, and
 * applies UPPER/LOWER and unary minus to them. A field node's kind is fixed at construction from
 * its field type, and each Evaluate converts the row's QVariant to that kind, giving NULL when the
 * value does not fit. A case node evaluates its operand and only marks the text with a fold,
 * leaving the mapping to the readers of the value. Each Evaluate writes into the caller's AResult;
 * the field node sets only the members its kind uses and leaves the others as they were.
 */
#include "platform/dataset/FilterValueNodes.h"

#include "platform/core/VariantKind.h"
#include "platform/dataset/FilterExpression.h"

#include <QtCore/QDateTime>

#include <limits>

namespace {

bool ReadDateTime(const QVariant &AValue, TDateTime &AResult)
{
    switch (AValue.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: return VariantToDateTime(AValue, AResult);
    case QMetaType::QString: return FilterTextToDateTime(AValue.toString(), AResult);
    default: {
        bool ok = false;
        AResult = AValue.toDouble(&ok);
        return ok;
    }
    }
}

// A value whose field type does not say its kind: read by its own type.
void ReadDynamic(const QVariant &AValue, TFilterValue &AResult)
{
    // Integer types become fvkInteger; ULongLong and ULong go to Float because their range exceeds
    // qint64; any type not listed is read as text.
    switch (AValue.typeId()) {
    case QMetaType::Bool: AResult = TFilterValue::FromBool(AValue.toBool()); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long: AResult = TFilterValue::FromInt(AValue.toLongLong()); return;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: AResult = TFilterValue::FromFloat(AValue.toDouble()); return;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: {
        // d starts at 0, so a date variant that fails to convert yields date-time 0 rather than
        // NULL.
        TDateTime d = 0;
        ReadDateTime(AValue, d);
        AResult = TFilterValue::FromDateTime(d);
        return;
    }
    default: AResult = TFilterValue::FromText(AValue.toString()); return;
    }
}

} // namespace

// TFilterConstantNode

TFilterConstantNode::TFilterConstantNode(TFilterValue AValue)
    : TFilterNode(AValue.Kind), FValue(std::move(AValue))
{
}

// The row is ignored; every evaluation hands back a copy of the literal, its Fold included.
void TFilterConstantNode::Evaluate(const IFilterRow &, TFilterValue &AResult) const
{
    AResult = FValue;
}

// TFilterFieldNode

TFilterFieldNode::TFilterFieldNode(int AIndex, TFieldType AType)
    : TFilterNode(KindOfFieldType(AType)), FIndex(AIndex), FType(AType)
{
}

// The text and integer type groups are tested first. ftBoolean, ftFloat and the three date and
// time types have fixed kinds, and any other type gives fvkDynamic, so ReadDynamic picks the kind
// from each row's value.
TFilterValueKind TFilterFieldNode::KindOfFieldType(TFieldType AType)
{
    if (IsTextFieldType(AType))
        return TFilterValueKind::fvkText;
    if (IsIntegerFieldType(AType))
        return TFilterValueKind::fvkInteger;
    switch (AType) {
    case TFieldType::ftBoolean: return TFilterValueKind::fvkBoolean;
    case TFieldType::ftFloat: return TFilterValueKind::fvkFloat;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return TFilterValueKind::fvkDateTime;
    default: return TFilterValueKind::fvkDynamic;
    }
}

// Answers the field index only for a text field, and always with no fold. TFilterCaseNode builds
// on this so that comparisons can read the text straight from the row.
bool TFilterFieldNode::TextField(int &AIndex, TFilterFold &AFold) const
{
    if (Kind() != TFilterValueKind::fvkText)
        return false;
    AIndex = FIndex;
    AFold = TFilterFold::ffNone;
    return true;
}

void TFilterFieldNode::Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const
{
    const QVariant value = ARow.FilterFieldValue(FIndex);
    // A null variant gives NULL before any conversion, whatever the field's kind.
    if (value.isNull()) {
        AResult.Kind = TFilterValueKind::fvkNull;
        return;
    }
    bool ok = true;
    switch (Kind()) {
    case TFilterValueKind::fvkText:
        AResult.Kind = TFilterValueKind::fvkText;
        AResult.Fold = TFilterFold::ffNone;
        AResult.Text = value.toString();
        return;
    case TFilterValueKind::fvkInteger:
        AResult.Kind = TFilterValueKind::fvkInteger;
        AResult.Int = value.toLongLong(&ok);
        // An integer field whose value does not convert to qint64 is tried again as Float. For
        // example, the text "2.5" becomes Float 2.5, and it is NULL only if that also fails.
        if (!ok) {
            AResult.Kind = TFilterValueKind::fvkFloat;
            AResult.Float = value.toDouble(&ok);
        }
        break;
    case TFilterValueKind::fvkFloat:
        AResult.Kind = TFilterValueKind::fvkFloat;
        AResult.Float = value.toDouble(&ok);
        break;
    case TFilterValueKind::fvkBoolean:
        AResult.Kind = TFilterValueKind::fvkBoolean;
        // A Boolean held as text is parsed with the filter's words, so "NO" or "off" give false.
        // Other types use QVariant::toBool.
        if (value.typeId() == QMetaType::QString)
            ok = FilterTextToBool(value.toString(), AResult.Bool);
        else
            AResult.Bool = value.toBool();
        break;
    case TFilterValueKind::fvkDateTime:
        AResult.Kind = TFilterValueKind::fvkDateTime;
        ok = ReadDateTime(value, AResult.Float);
        break;
    // ReadDynamic fills the whole result and leaves ok true, so a dynamic field is NULL only when
    // its variant is null.
    default: ReadDynamic(value, AResult); break;
    }
    // A value that does not read as its field's type counts as NULL.
    if (!ok)
        AResult.Kind = TFilterValueKind::fvkNull;
}

// Tests the raw variant without converting it, so a value that Evaluate turns into NULL because it
// does not fit the field type is not NULL here.
bool TFilterFieldNode::IsNullFor(const IFilterRow &ARow) const
{
    return ARow.FilterFieldValue(FIndex).isNull();
}

// TFilterCaseNode

TFilterCaseNode::TFilterCaseNode(std::unique_ptr<TFilterNode> AOperand, TFilterFold AFold)
    : TFilterNode(TFilterValueKind::fvkText), FOperand(std::move(AOperand)), FFold(AFold)
{
}

// A fold is reported only over a plain text field with no fold of its own. UPPER(LOWER(x)) answers
// false because the inner fold is ffLower.
bool TFilterCaseNode::TextField(int &AIndex, TFilterFold &AFold) const
{
    TFilterFold inner = TFilterFold::ffNone;
    if (!FOperand->TextField(AIndex, inner) || inner != TFilterFold::ffNone)
        return false;
    AFold = FFold;
    return true;
}

void TFilterCaseNode::Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const
{
    FOperand->Evaluate(ARow, AResult);
    if (AResult.IsNull())
        return;
    // A non-text result is turned into text first. Fold holds only one mapping, so an inner fold
    // is applied at once: LOWER(UPPER(x)) reads as the lowercase of the uppercased text.
    if (AResult.Kind != TFilterValueKind::fvkText)
        AResult = TFilterValue::FromText(AResult.ToText());
    else if (AResult.Fold != TFilterFold::ffNone)
        AResult.ApplyFold();
    AResult.Fold = FFold;
}

// TFilterNegateNode

TFilterNegateNode::TFilterNegateNode(std::unique_ptr<TFilterNode> AOperand)
    : TFilterNode(AOperand->Kind() == TFilterValueKind::fvkInteger || AOperand->Kind() == TFilterValueKind::fvkFloat
                      ? AOperand->Kind()
                      : TFilterValueKind::fvkDynamic),
      FOperand(std::move(AOperand))
{
}

TFilterValue TFilterNegateNode::Negated(const TFilterValue &AValue)
{
    TFilterValue value = AValue;
    // A text is parsed as a number, integer or float, and a text that is no number gives NULL.
    if (value.Kind == TFilterValueKind::fvkText && !FilterTextToNumber(value.ToText(), value))
        return TFilterValue::Null();
    switch (value.Kind) {
    case TFilterValueKind::fvkInteger:
        // -(-9223372036854775808) does not fit in qint64, so it is returned as the Float
        // 9.223372036854775808e18.
        if (value.Int == std::numeric_limits<qint64>::min())
            return TFilterValue::FromFloat(-static_cast<double>(value.Int));
        return TFilterValue::FromInt(-value.Int);
    // Booleans count as 1 and 0, so TRUE negates to the integer -1 and FALSE to 0.
    case TFilterValueKind::fvkBoolean: return TFilterValue::FromInt(value.Bool ? -1 : 0);
    case TFilterValueKind::fvkFloat: return TFilterValue::FromFloat(-value.Float);
    // A date-time keeps its kind, with its serial value negated.
    case TFilterValueKind::fvkDateTime: return TFilterValue::FromDateTime(-value.Float);
    default: return TFilterValue::Null();
    }
}

void TFilterNegateNode::Evaluate(const IFilterRow &ARow, TFilterValue &AResult) const
{
    // The operand is evaluated into a local, and AResult is then replaced with a whole new value.
    TFilterValue operand;
    FOperand->Evaluate(ARow, operand);
    AResult = Negated(operand);
}
