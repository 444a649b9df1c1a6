/*
 * Holds the filter value type with its conversions and comparisons: factories set the kind and one
 * payload, FilterConvertText reads text as a Boolean, number or date-time, and FilterCompareValues
 * turns two values and an operator into a three-valued result, unknown whenever NULL takes part.
 * Text can carry a pending case fold; FilterCompareTexts and FilterTextStartsWith compare such
 * text through TFilterTextView, which makes a folded copy only when a lookup table says a unit's
 * single mapping is not enough. The table is a function-local static built on first use.
 */
#include "platform/dataset/FilterValue.h"

#include "platform/core/DateTimeText.h"

#include <QtCore/QLocale>

#include <bitset>
#include <cmath>

namespace {

// Date-times are day values held in the Float payload; multiplying by this gives milliseconds.
constexpr double kMSecsPerDay = 86400000.0;
// Day values at or above this size skip millisecond rounding, keeping the product far inside
// qint64: 1e7 days times 86400000 is 8.64e14.
constexpr double kMaxDays = 1.0e7;

// Characters whose whole-text upper or lower case is not their single
// character mapping (sharp s, ligatures, dotted I, surrogates ...).
struct TFoldTable
{
    // One bit per UTF-16 unit, set where folding the unit alone can differ from folding it within
    // a whole text.
    std::bitset<0x10000> UpperUnsafe;
    std::bitset<0x10000> LowerUnsafe;

    // Tests every unit from 0x80 up; ASCII units are never set, and NeedsWholeTextFold skips them.
    TFoldTable()
    {
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            const auto unit = static_cast<char16_t>(c);
            // Surrogate halves fold only as a pair, so both tables mark them.
            if (QChar::isSurrogate(c)) {
                UpperUnsafe.set(c);
                LowerUnsafe.set(c);
                continue;
            }
            const QString one(QChar{unit});
            const QString upper = one.toUpper();
            const QString lower = one.toLower();
            // A unit is marked when folding it as a one-unit text gives several units or a unit
            // other than QChar's per-character mapping.
            if (upper.size() != 1 || upper.at(0).unicode() != QChar::toUpper(unit))
                UpperUnsafe.set(c);
            if (lower.size() != 1 || lower.at(0).unicode() != QChar::toLower(unit))
                LowerUnsafe.set(c);
        }
    }
};

const TFoldTable &FoldTable()
{
    // Initialised once on first use, as C++ guarantees for function-local statics even with
    // concurrent callers.
    static const TFoldTable table;
    return table;
}

bool NeedsWholeTextFold(const QString &AText, TFilterFold AFold)
{
    // The table is built on the first text that is not plain ASCII.
    const std::bitset<0x10000> *unsafe = nullptr;
    // Stops at the first marked unit; an all-ASCII text never touches the table.
    for (const QChar c : AText) {
        if (c.unicode() < 0x80)
            continue;
        if (!unsafe)
            unsafe = AFold == TFilterFold::ffUpper ? &FoldTable().UpperUnsafe : &FoldTable().LowerUnsafe;
        if (unsafe->test(c.unicode()))
            return true;
    }
    return false;
}

// Reads 1..AMaxDigits decimal digits at AIndex.
TFilterLogic LogicOfOrder(int AOrder, TFilterCompareOp AOp)
{
    // Turns a three-way order (negative, zero, positive) into the result of AOp: order -1 with <=
    // gives true, with = false.
    switch (AOp) {
    case TFilterCompareOp::fcoEqual: return FilterLogicOf(AOrder == 0);
    case TFilterCompareOp::fcoNotEqual: return FilterLogicOf(AOrder != 0);
    case TFilterCompareOp::fcoLess: return FilterLogicOf(AOrder < 0);
    case TFilterCompareOp::fcoGreater: return FilterLogicOf(AOrder > 0);
    case TFilterCompareOp::fcoLessEqual: return FilterLogicOf(AOrder <= 0);
    case TFilterCompareOp::fcoGreaterEqual: return FilterLogicOf(AOrder >= 0);
    }
    // Reached only for an operator value outside the enumerators.
    return TFilterLogic::flUnknown;
}

// Truth of a numeric value for Boolean equality: a Boolean as is, an integer when non-zero, and a
// float or date-time when its Float payload is non-zero.
bool Truth(const TFilterValue &AValue)
{
    switch (AValue.Kind) {
    case TFilterValueKind::fvkBoolean: return AValue.Bool;
    case TFilterValueKind::fvkInteger: return AValue.Int != 0;
    default: return AValue.Float != 0;
    }
}

} // namespace

// Each factory sets the kind and one payload field; the other fields keep their defaults.
TFilterValue TFilterValue::FromBool(bool AValue)
{
    TFilterValue v;
    v.Kind = TFilterValueKind::fvkBoolean;
    v.Bool = AValue;
    return v;
}

TFilterValue TFilterValue::FromInt(qint64 AValue)
{
    TFilterValue v;
    v.Kind = TFilterValueKind::fvkInteger;
    v.Int = AValue;
    return v;
}

TFilterValue TFilterValue::FromFloat(double AValue)
{
    TFilterValue v;
    v.Kind = TFilterValueKind::fvkFloat;
    v.Float = AValue;
    return v;
}

TFilterValue TFilterValue::FromDateTime(TDateTime AValue)
{
    TFilterValue v;
    v.Kind = TFilterValueKind::fvkDateTime;
    // Date-times share the Float payload, so AsDouble and the numeric comparisons treat them as
    // numbers.
    v.Float = AValue;
    return v;
}

TFilterValue TFilterValue::FromText(const QString &AValue)
{
    TFilterValue v;
    v.Kind = TFilterValueKind::fvkText;
    v.Text = AValue;
    return v;
}

bool TFilterValue::IsNumeric() const
{
    return Kind == TFilterValueKind::fvkBoolean || Kind == TFilterValueKind::fvkInteger
        || Kind == TFilterValueKind::fvkFloat || Kind == TFilterValueKind::fvkDateTime;
}

double TFilterValue::AsDouble() const
{
    switch (Kind) {
    // Booleans become 1 or 0; a date-time falls to the default and returns its day value.
    case TFilterValueKind::fvkBoolean: return Bool ? 1 : 0;
    case TFilterValueKind::fvkInteger: return static_cast<double>(Int);
    default: return Float;
    }
}

void TFilterValue::ApplyFold()
{
    // Applies a pending fold once and clears it, so a second call changes nothing.
    if (Fold == TFilterFold::ffUpper)
        Text = Text.toUpper();
    else if (Fold == TFilterFold::ffLower)
        Text = Text.toLower();
    Fold = TFilterFold::ffNone;
}

QString TFilterValue::ToText() const
{
    switch (Kind) {
    case TFilterValueKind::fvkNull:
    // NULL and per-row values have no text and give an empty string.
    case TFilterValueKind::fvkDynamic: return QString();
    case TFilterValueKind::fvkBoolean: return Bool ? QStringLiteral("True") : QStringLiteral("False");
    case TFilterValueKind::fvkInteger: return QString::number(Int);
    // Shortest form that reads back to the same double, e.g. "0.1".
    case TFilterValueKind::fvkFloat: return QString::number(Float, 'g', QLocale::FloatingPointShortest);
    case TFilterValueKind::fvkDateTime:
        return TDateTimeConv::ToQDateTime(Float).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case TFilterValueKind::fvkText: {
        // A folded copy keeps ToText const and leaves this value's fold pending.
        TFilterValue copy = *this;
        copy.ApplyFold();
        return copy.Text;
    }
    }
    return QString();
}

bool FilterTextToDateTime(const QString &AText, TDateTime &AResult)
{
    return TryParseDateTimeText(AText, AResult);
}

bool FilterTextToNumber(const QString &AText, TFilterValue &AResult)
{
    // Blanks around the text are ignored, and integers are tried first, so "12" becomes integer 12
    // while "12.5" or "1e3" become floats.
    const QString text = AText.trimmed();
    bool ok = false;
    const qint64 asInt = text.toLongLong(&ok);
    if (ok) {
        AResult = TFilterValue::FromInt(asInt);
        return true;
    }
    const double asFloat = text.toDouble(&ok);
    // Non-finite results are refused, so only finite floats come out.
    if (!ok || !std::isfinite(asFloat))
        return false;
    AResult = TFilterValue::FromFloat(asFloat);
    return true;
}

bool FilterTextToBool(const QString &AText, bool &AResult)
{
    // Words match without case; any other text is read as a number, so "0" gives false and "2.5"
    // true.
    const QString text = AText.trimmed().toUpper();
    if (text == u"TRUE" || text == u"T" || text == u"YES" || text == u"Y" || text == u"ON") {
        AResult = true;
        return true;
    }
    if (text == u"FALSE" || text == u"F" || text == u"NO" || text == u"N" || text == u"OFF") {
        AResult = false;
        return true;
    }
    TFilterValue number;
    if (!FilterTextToNumber(text, number))
        return false;
    AResult = number.AsDouble() != 0;
    return true;
}

bool FilterConvertText(TFilterValue &AValue, TFilterValueKind AKind)
{
    // A value that is not text converts only to its own kind and is left unchanged.
    if (AValue.Kind != TFilterValueKind::fvkText)
        return AValue.Kind == AKind;
    // A pending fold is applied first, so UPPER('yes') still reads as true.
    AValue.ApplyFold();
    switch (AKind) {
    case TFilterValueKind::fvkText:
    case TFilterValueKind::fvkDynamic: return true;
    case TFilterValueKind::fvkBoolean: {
        bool b = false;
        if (!FilterTextToBool(AValue.Text, b))
            return false;
        AValue = TFilterValue::FromBool(b);
        return true;
    }
    case TFilterValueKind::fvkInteger:
    // Both number targets accept either number kind, so "1.5" against an integer field becomes the
    // float 1.5.
    case TFilterValueKind::fvkFloat: return FilterTextToNumber(AValue.Text, AValue);
    case TFilterValueKind::fvkDateTime: {
        TDateTime d = 0;
        if (!FilterTextToDateTime(AValue.Text, d))
            return false;
        AValue = TFilterValue::FromDateTime(d);
        return true;
    }
    // A text never converts to NULL.
    case TFilterValueKind::fvkNull: break;
    }
    return false;
}

TFilterTextView::TFilterTextView(const TFilterValue &AValue, bool ACaseInsensitive)
    : FText(&AValue.Text), FFold(AValue.Fold), FCaseInsensitive(ACaseInsensitive)
{
    // The view points into AValue, which must outlive it; a folded copy is made only when some
    // unit needs the whole text, otherwise the fold stays pending.
    if (FFold != TFilterFold::ffNone && NeedsWholeTextFold(AValue.Text, FFold)) {
        FOwned = FFold == TFilterFold::ffUpper ? AValue.Text.toUpper() : AValue.Text.toLower();
        FText = &FOwned;
        FFold = TFilterFold::ffNone;
    }
}

int FilterCompareTexts(const TFilterValue &A, const TFilterValue &B, bool ACaseInsensitive)
{
    if (A.Fold == TFilterFold::ffNone && B.Fold == TFilterFold::ffNone)
        return A.Text.compare(B.Text, ACaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // With a fold on either side, units are compared one at a time by code, and when one text is a
    // prefix of the other the shorter sorts first: "ab" before "abc".
    const TFilterTextView a(A, ACaseInsensitive);
    const TFilterTextView b(B, ACaseInsensitive);
    const qsizetype n = std::min(a.Size(), b.Size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a.At(i);
        const char16_t cb = b.At(i);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.Size() < b.Size() ? -1 : (a.Size() > b.Size() ? 1 : 0);
}

bool FilterTextStartsWith(const TFilterValue &AText, const TFilterValue &APrefix, bool ACaseInsensitive)
{
    if (AText.Fold == TFilterFold::ffNone && APrefix.Fold == TFilterFold::ffNone)
        return AText.Text.startsWith(APrefix.Text, ACaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const TFilterTextView text(AText, ACaseInsensitive);
    const TFilterTextView prefix(APrefix, ACaseInsensitive);
    // A prefix longer than the text cannot match.
    if (prefix.Size() > text.Size())
        return false;
    for (qsizetype i = 0; i < prefix.Size(); ++i) {
        if (text.At(i) != prefix.At(i))
            return false;
    }
    return true;
}

TFilterLogic FilterCompareValues(const TFilterValue &A, const TFilterValue &B, TFilterCompareOp AOp,
                                 bool ACaseInsensitive)
{
    // NULL on either side makes every comparison unknown, NULL = NULL included.
    if (A.IsNull() || B.IsNull())
        return TFilterLogic::flUnknown;
    if (A.Kind == TFilterValueKind::fvkText && B.Kind == TFilterValueKind::fvkText)
        return LogicOfOrder(FilterCompareTexts(A, B, ACaseInsensitive), AOp);

    // A text against a number, date or Boolean is read as that kind; a text
    // that does not read so makes the comparison unknown.
    const TFilterValue *a = &A;
    const TFilterValue *b = &B;
    TFilterValue converted;
    // At most one side is text here, since two texts returned above.
    if (A.Kind == TFilterValueKind::fvkText) {
        converted = A;
        if (!FilterConvertText(converted, B.Kind))
            return TFilterLogic::flUnknown;
        a = &converted;
    } else if (B.Kind == TFilterValueKind::fvkText) {
        converted = B;
        if (!FilterConvertText(converted, A.Kind))
            return TFilterLogic::flUnknown;
        b = &converted;
    }
    // Anything still not numeric, such as a text against a per-row kind, gives unknown.
    if (!a->IsNumeric() || !b->IsNumeric())
        return TFilterLogic::flUnknown;

    // Equality with a Boolean compares truth values, so TRUE = 5 and FALSE = 0.0 are both true;
    // ordering falls through to the numeric paths with TRUE as 1.
    if ((a->Kind == TFilterValueKind::fvkBoolean || b->Kind == TFilterValueKind::fvkBoolean)
        && (AOp == TFilterCompareOp::fcoEqual || AOp == TFilterCompareOp::fcoNotEqual)) {
        const bool equal = Truth(*a) == Truth(*b);
        return FilterLogicOf(AOp == TFilterCompareOp::fcoEqual ? equal : !equal);
    }
    int order = 0;
    // Two integers compare exactly, without going through doubles.
    if (a->Kind == TFilterValueKind::fvkInteger && b->Kind == TFilterValueKind::fvkInteger)
        order = a->Int < b->Int ? -1 : (a->Int > b->Int ? 1 : 0);
    else if ((a->Kind == TFilterValueKind::fvkDateTime || b->Kind == TFilterValueKind::fvkDateTime)
             && std::fabs(a->AsDouble()) < kMaxDays && std::fabs(b->AsDouble()) < kMaxDays) {
        // Date-times are equal to the millisecond, whatever rounding made them.
        const qint64 x = std::llround(a->AsDouble() * kMSecsPerDay);
        const qint64 y = std::llround(b->AsDouble() * kMSecsPerDay);
        // For example 0.5 and 0.50000000001 days both round to 43200000 ms and compare equal.
        order = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        const double x = a->AsDouble();
        const double y = b->AsDouble();
        // NaN has no order, so it gives unknown rather than false.
        if (std::isnan(x) || std::isnan(y))
            return TFilterLogic::flUnknown;
        order = x < y ? -1 : (x > y ? 1 : 0);
    }
    return LogicOfOrder(order, AOp);
}
