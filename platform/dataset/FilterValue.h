#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QString>

#include <cstdint>

// Truth value of a condition under three-valued logic: a comparison with a
// NULL operand is neither true nor false.
enum class TFilterLogic : std::uint8_t { flFalse, flTrue, flUnknown };

inline TFilterLogic FilterLogicOf(bool AValue)
{
    return AValue ? TFilterLogic::flTrue : TFilterLogic::flFalse;
}

// The kinds of value a filter operand takes while a row is evaluated.
enum class TFilterValueKind : std::uint8_t {
    fvkNull,
    fvkBoolean,
    fvkInteger,   // Int
    fvkFloat,     // Float
    fvkDateTime,  // Float (TDateTime)
    fvkText,      // Text, seen through Fold
    fvkDynamic    // only as a kind known while parsing: decided by each row's value
};

// A case mapping of a text that is applied as its characters are read, so
// that UPPER(field) needs no copy of the field's text.
enum class TFilterFold : std::uint8_t { ffNone, ffUpper, ffLower };

// One operand value. Copying shares the text (no allocation).
struct TFilterValue
{
    TFilterValueKind Kind = TFilterValueKind::fvkNull;
    TFilterFold Fold = TFilterFold::ffNone;
    bool Bool = false;
    qint64 Int = 0;
    double Float = 0;
    QString Text;

    static TFilterValue Null() { return {}; }
    static TFilterValue FromBool(bool AValue);
    static TFilterValue FromInt(qint64 AValue);
    static TFilterValue FromFloat(double AValue);
    static TFilterValue FromDateTime(TDateTime AValue);
    static TFilterValue FromText(const QString &AValue);

    bool IsNull() const { return Kind == TFilterValueKind::fvkNull; }
    bool IsNumeric() const;          // Boolean, integer, float or date-time
    double AsDouble() const;         // of a numeric value; Boolean as 0 or 1

    // Applies Fold to Text (allocates); Fold is ffNone afterwards.
    void ApplyFold();
    // The value as text, Fold applied (dates as "yyyy-mm-dd hh:nn:ss").
    QString ToText() const;
};

// Conversions of a text into the other kinds. Dates are written "yyyy-mm-dd",
// optionally followed by a blank (or "T") and "hh:nn", "hh:nn:ss" or
// "hh:nn:ss.zzz"; a time alone is "hh:nn[:ss[.zzz]]". "/" may stand for "-".
bool FilterTextToDateTime(const QString &AText, TDateTime &AResult);
// A decimal number with "." as separator; integral texts give an integer.
bool FilterTextToNumber(const QString &AText, TFilterValue &AResult);
// TRUE/FALSE, T/F, YES/NO, Y/N, ON/OFF and numbers (non-zero is true).
bool FilterTextToBool(const QString &AText, bool &AResult);
// Converts AValue to AKind in place; false when the text does not fit.
bool FilterConvertText(TFilterValue &AValue, TFilterValueKind AKind);

// Reads a text value character by character with its fold and, when asked,
// folded for a comparison without regard to case. A text whose folding is not
// one character per character (a sharp s, a surrogate pair) is mapped once as
// a whole.
class TFilterTextView
{
public:
    TFilterTextView(const TFilterValue &AValue, bool ACaseInsensitive);
    TFilterTextView(const TFilterTextView &) = delete;
    TFilterTextView &operator=(const TFilterTextView &) = delete;

    qsizetype Size() const { return FText->size(); }
    char16_t At(qsizetype AIndex) const
    {
        char16_t c = FText->at(AIndex).unicode();
        if (FFold == TFilterFold::ffUpper)
            c = QChar::toUpper(c);
        else if (FFold == TFilterFold::ffLower)
            c = QChar::toLower(c);
        return FCaseInsensitive ? static_cast<char16_t>(QChar::toCaseFolded(c)) : c;
    }
    bool IsSurrogatePair(qsizetype AIndex) const
    {
        return AIndex + 1 < FText->size() && FText->at(AIndex).isHighSurrogate()
            && FText->at(AIndex + 1).isLowSurrogate();
    }

private:
    const QString *FText;
    QString FOwned;
    TFilterFold FFold;
    bool FCaseInsensitive;
};

// Compares two texts (folds applied) by character code: <0, 0 or >0.
int FilterCompareTexts(const TFilterValue &A, const TFilterValue &B, bool ACaseInsensitive);
// True when AText starts with APrefix (folds applied).
bool FilterTextStartsWith(const TFilterValue &AText, const TFilterValue &APrefix, bool ACaseInsensitive);

enum class TFilterCompareOp : std::uint8_t { fcoEqual, fcoNotEqual, fcoLess, fcoGreater, fcoLessEqual, fcoGreaterEqual };

// Compares two values of any kinds (see TFilterExpression for the rules).
TFilterLogic FilterCompareValues(const TFilterValue &A, const TFilterValue &B, TFilterCompareOp AOp,
                                 bool ACaseInsensitive);
