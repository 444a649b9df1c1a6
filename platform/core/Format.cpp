/*
 * Implements Format, a printf-like formatter over a list of TVarRec arguments with
 * locale-dependent settings. Run scans the format text and copies the literal runs; for each "%"
 * spec it reads an optional index, alignment, width and precision, takes the next argument or the
 * indexed one, appends its text, and then pads it to the width. Floats pass through Decompose into
 * a TDecimal of at most 18 digits and an exponent, and Round cuts that value before the fixed,
 * general, scientific and money writers read it. The system settings are read once from the system
 * QLocale, and the invariant values stay wherever the locale gives none.
 */
#include "platform/core/Format.h"

#include "platform/core/Exception.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Widths and precisions above this are taken for a broken format text rather
// than a wish for a megabyte of blanks.
constexpr int MaxSpecValue = 100000;
// Significant digits a float is read to before rounding (as with an 80-bit
// extended float); decimals of %f, %n and %m and digits of %e and %g stop here.
constexpr int MaxFloatDigits = 18;
// Significant digits of %e and %g when no precision is given.
constexpr int DefaultFloatPrecision = 15;
// Decimals of %f and %n when no precision is given; %m then uses the currency decimals.
constexpr int DefaultFixedDecimals = 2;
// %f, %n and %m switch to the general form when the value has more integer
// digits than this.
constexpr int MaxFixedIntegerDigits = 18;

// A float as decimal digits: value = 0.D1D2...DCount x 10^Exponent, so
// Exponent is the number of digits left of the decimal point. Zero has no
// digits, exponent 0 and no sign.
struct TDecimal
{
    bool Negative = false;
    int Exponent = 0;
    int Count = 0;
    // Two places more than Decompose fills.
    char Digits[MaxFloatDigits + 2] = {};

    // Positions past the stored digits or before the first read as '0', so the writers can ask for
    // any place: 1.5 (Digits "15", Exponent 1) gives '0' at index 2.
    char DigitAt(int AIndex) const
    {
        return AIndex >= 0 && AIndex < Count ? Digits[AIndex] : '0';
    }

    void SetZero()
    {
        Negative = false;
        Exponent = 0;
        Count = 0;
    }

    // A value made only of zeros becomes the canonical zero and so loses its sign.
    void StripTrailingZeros()
    {
        while (Count > 0 && Digits[Count - 1] == '0')
            --Count;
        if (Count == 0)
            SetZero();
    }

    // Keeps AKeep significant digits, rounding half away from zero on the
    // decimal digits (0.125 -> 0.13 with two decimals).
    void Round(int AKeep)
    {
        if (AKeep >= Count)
            return;
        // A negative count means the value lies below the place being rounded to, e.g. 0.0004
        // (Exponent -3) with two decimals asks for -1 digits and becomes zero.
        if (AKeep < 0) {
            SetZero();
            return;
        }
        // Only the first dropped digit decides. For example, 0.005 (Exponent -2) with two decimals
        // keeps 0 digits; it rounds up with no digit to carry into and becomes '1' with Exponent
        // -1, which is 0.01.
        const bool up = Digits[AKeep] >= '5';
        Count = AKeep;
        if (up) {
            int i = AKeep - 1;
            // Carries through trailing nines: 9.995 with two decimals (keep 3) runs past all three
            // nines and becomes 0.1 x 10^2, which is 10.
            while (i >= 0 && Digits[i] == '9')
                --i;
            if (i < 0) {
                Digits[0] = '1';
                Count = 1;
                ++Exponent;
            } else {
                ++Digits[i];
                Count = i + 1;
            }
        }
        // Without a carry the kept digits may end in zeros, e.g. "1204" kept to three digits.
        StripTrailingZeros();
    }
};

// The digits of a finite double, correctly rounded to MaxFloatDigits.
TDecimal Decompose(double AValue)
{
    TDecimal result;
    result.Negative = std::signbit(AValue);
    char buf[48];
    // The precision counts the digits after the point, so together with the leading digit there
    // are MaxFloatDigits.
    const auto conv = std::to_chars(buf, buf + sizeof buf, std::fabs(AValue),
                                    std::chars_format::scientific, MaxFloatDigits - 1);
    // "d.ddddddddddddddddde+XX"
    const char *p = buf;
    result.Digits[0] = *p++;
    ++p; // '.'
    for (int i = 1; i < MaxFloatDigits; ++i)
        result.Digits[i] = *p++;
    result.Count = MaxFloatDigits;
    ++p; // 'e'
    const bool negExp = *p == '-';
    ++p;
    int exp = 0;
    while (p < conv.ptr)
        exp = exp * 10 + (*p++ - '0');
    // to_chars writes d.ddd x 10^exp while TDecimal counts 0.ddd x 10^Exponent, hence the +1:
    // 1.5e+02 becomes Digits "15" with Exponent 3.
    result.Exponent = (negExp ? -exp : exp) + 1;
    // Only zero starts with '0' in scientific form; it becomes the canonical zero, so -0.0 prints
    // without a sign.
    if (result.Digits[0] == '0')
        result.SetZero();
    else
        result.StripTrailingZeros();
    return result;
}

// Holds the state of one Format call: the format, the arguments, the settings, the index of the
// next argument and the result being built. It refers to the caller's format text and settings, so
// it must not outlive the call.
class TArgsFormatter
{
public:
    // A null argument array counts as no arguments, so any spec then raises Missing.
    TArgsFormatter(const QString &AFormat, const TVarRec *AArgs, int ACount,
               const TFormatSettings &ASettings)
        : FFormat(AFormat), FArgs(AArgs), FCount(AArgs ? ACount : 0), FSettings(ASettings)
    {
    }

    QString Run();

private:
    const QString &FFormat;
    const TVarRec *FArgs;
    int FCount;
    const TFormatSettings &FSettings;
    // Advances with each argument taken, '*' widths and precisions included; an "n:" index moves
    // it.
    int FArgIndex = 0;
    QString FResult;

    [[noreturn]] void Invalid() const
    {
        throw EConvertError(QStringLiteral("Format '") + FFormat
                            + QStringLiteral("' invalid or incompatible with argument"));
    }
    [[noreturn]] void Missing() const
    {
        throw EConvertError(QStringLiteral("No argument for format '") + FFormat
                            + QStringLiteral("'"));
    }

    const TVarRec &NextArg()
    {
        if (FArgIndex < 0 || FArgIndex >= FCount)
            Missing();
        return FArgs[FArgIndex++];
    }

    bool ParseNumber(const char16_t *&P, const char16_t *AEnd, int &AValue);

    void AppendChar(char16_t AChar) { FResult.append(QChar(AChar)); }
    void AppendAscii(const char *AText, qsizetype ALength)
    {
        FResult.append(QLatin1String(AText, ALength));
    }
    void AppendFill(char16_t AChar, qsizetype ACount)
    {
        if (ACount > 0)
            FResult.resize(FResult.size() + ACount, QChar(AChar));
    }

    void AppendInteger(uint64_t AMagnitude, bool ANegative, int AMinDigits, bool AHex);
    void AppendExponent(int AExponent, bool APlusSign);
    void AppendFixed(const TDecimal &ADec, int ADecimals, bool AThousands);
    void AppendGeneral(TDecimal ADec, int APrecision);
    void AppendScientific(TDecimal ADec, int APrecision);
    void AppendFloat(char16_t AType, double AValue, int APrecision);
    void AppendMoney(const TDecimal &ADec, int ADecimals);
};

// Digits or "*" (an integer taken from the arguments). False when neither is
// there; a "*" argument that is no integer raises.
bool TArgsFormatter::ParseNumber(const char16_t *&P, const char16_t *AEnd, int &AValue)
{
    // '*' takes the next argument as the number, so Format("%*d", {5, 42}) uses 5 as the width and
    // 42 as the value.
    if (P < AEnd && *P == u'*') {
        ++P;
        const TVarRec &arg = NextArg();
        if (arg.Kind() != TVarRec::TKind::Integer && arg.Kind() != TVarRec::TKind::Int64)
            Invalid();
        const int64_t value = arg.AsInt64();
        if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
            Invalid();
        AValue = static_cast<int>(value);
        return true;
    }
    if (P >= AEnd || *P < u'0' || *P > u'9')
        return false;
    int value = 0;
    while (P < AEnd && *P >= u'0' && *P <= u'9') {
        // Digits past the limit are still consumed but no longer added, so the value stops just
        // above MaxSpecValue instead of overflowing, and Run then rejects it.
        if (value <= MaxSpecValue)
            value = value * 10 + (*P - u'0');
        ++P;
    }
    AValue = value;
    return true;
}

void TArgsFormatter::AppendInteger(uint64_t AMagnitude, bool ANegative, int AMinDigits, bool AHex)
{
    char buf[24];
    char *end = buf + sizeof buf;
    char *p = end;
    // Digits are written backwards from the end of the buffer, and the do-while still gives "0"
    // for zero; 24 places hold the 20 decimal digits of the largest uint64.
    do {
        const unsigned digit = AHex ? unsigned(AMagnitude & 15u) : unsigned(AMagnitude % 10u);
        *--p = char(digit < 10 ? '0' + digit : 'A' + digit - 10);
        AMagnitude = AHex ? AMagnitude >> 4 : AMagnitude / 10u;
    } while (AMagnitude != 0);
    if (ANegative)
        AppendChar(u'-');
    // The zero padding goes after the sign: %.5d of -42 gives "-00042".
    AppendFill(u'0', AMinDigits - (end - p));
    AppendAscii(p, end - p);
}

// "E", then the sign ("+" only when asked for), then at least three digits.
void TArgsFormatter::AppendExponent(int AExponent, bool APlusSign)
{
    AppendChar(u'E');
    if (AExponent < 0)
        AppendChar(u'-');
    else if (APlusSign)
        AppendChar(u'+');
    // For example, exponent -7 gives "E-007" and exponent 20 with a plus sign gives "E+020".
    AppendInteger(static_cast<uint64_t>(std::abs(AExponent)), false, 3, false);
}

// The digits of an already rounded value with ADecimals decimals, no sign.
void TArgsFormatter::AppendFixed(const TDecimal &ADec, int ADecimals, bool AThousands)
{
    const QChar thousand = FSettings.ThousandSeparator;
    // A null ThousandSeparator turns grouping off.
    const bool grouping = AThousands && !thousand.isNull();
    // A value below 1 (Exponent <= 0) shows a single '0' as its integer part.
    if (ADec.Exponent <= 0) {
        AppendChar(u'0');
    } else {
        for (int i = 0; i < ADec.Exponent; ++i) {
            // A separator goes before each digit that has a multiple of three digits to its right:
            // for 1234567 (Exponent 7) that is before i = 1 and i = 4, giving "1,234,567".
            if (grouping && i > 0 && (ADec.Exponent - i) % 3 == 0)
                FResult.append(thousand);
            AppendChar(char16_t(ADec.DigitAt(i)));
        }
    }
    if (ADecimals > 0) {
        FResult.append(FSettings.DecimalSeparator);
        for (int j = 0; j < ADecimals; ++j)
            AppendChar(char16_t(ADec.DigitAt(ADec.Exponent + j)));
    }
}

// The shortest of fixed and scientific form with APrecision significant
// digits: no trailing zeros, a decimal separator only when there are decimals.
// Scientific form is used when the value has more integer digits than
// APrecision or is below 0.00001; its exponent is "E", a "-" for negative
// exponents only, and at least three digits ("1E020", "1.5E-007").
void TArgsFormatter::AppendGeneral(TDecimal ADec, int APrecision)
{
    ADec.Round(APrecision);
    // A value rounded away entirely prints as a bare "0" without a sign.
    if (ADec.Count == 0) {
        AppendChar(u'0');
        return;
    }
    if (ADec.Negative)
        AppendChar(u'-');
    // For example, 1e20 at precision 15 has Exponent 21 and prints "1E020", while 0.00001
    // (Exponent -4) stays in fixed form as "0.00001".
    if (ADec.Exponent > APrecision || ADec.Exponent < -4) {
        AppendChar(char16_t(ADec.Digits[0]));
        if (ADec.Count > 1) {
            FResult.append(FSettings.DecimalSeparator);
            for (int i = 1; i < ADec.Count; ++i)
                AppendChar(char16_t(ADec.Digits[i]));
        }
        AppendExponent(ADec.Exponent - 1, false);
        return;
    }
    if (ADec.Exponent <= 0) {
        AppendChar(u'0');
        FResult.append(FSettings.DecimalSeparator);
        AppendFill(u'0', -ADec.Exponent);
        for (int i = 0; i < ADec.Count; ++i)
            AppendChar(char16_t(ADec.Digits[i]));
        return;
    }
    // Integer places past the stored digits come from DigitAt as zeros: 1200 (Digits "12",
    // Exponent 4) gives "1200".
    for (int i = 0; i < ADec.Exponent; ++i)
        AppendChar(char16_t(ADec.DigitAt(i)));
    if (ADec.Count > ADec.Exponent) {
        FResult.append(FSettings.DecimalSeparator);
        for (int i = ADec.Exponent; i < ADec.Count; ++i)
            AppendChar(char16_t(ADec.Digits[i]));
    }
}

// "-d.ddd...E+ddd" with APrecision digits in all (one before the separator).
void TArgsFormatter::AppendScientific(TDecimal ADec, int APrecision)
{
    // Unlike the general form, this one keeps trailing zeros up to APrecision digits through
    // DigitAt: 1.5 at precision 4 gives "1.500E+000".
    ADec.Round(APrecision);
    if (ADec.Negative)
        AppendChar(u'-');
    AppendChar(char16_t(ADec.DigitAt(0)));
    if (APrecision > 1) {
        FResult.append(FSettings.DecimalSeparator);
        for (int i = 1; i < APrecision; ++i)
            AppendChar(char16_t(ADec.DigitAt(i)));
    }
    // Zero has no digits and Exponent 0, so its exponent is written as 0 rather than -1.
    AppendExponent(ADec.Count == 0 ? 0 : ADec.Exponent - 1, true);
}

void TArgsFormatter::AppendMoney(const TDecimal &ADec, int ADecimals)
{
    // C = currency string, N = the digits; the numbering is the platform's.
    static const char *const Positive[] = {"CN", "NC", "C N", "N C"};
    static const char *const Negative[] = {
        "(CN)", "-CN",  "C-N",  "CN-",  "(NC)", "-NC",   "N-C",   "NC-",
        "-N C", "-C N", "N C-", "C N-", "C -N", "N- C", "(C N)", "(N C)"};
    const char *pattern;
    if (ADec.Negative) {
        const int index = FSettings.NegCurrFormat;
        // Format numbers out of range fall back to "-CN" for negatives and "CN" for positives.
        pattern = index >= 0 && index < 16 ? Negative[index] : Negative[1];
    } else {
        const int index = FSettings.CurrencyFormat;
        pattern = index >= 0 && index < 4 ? Positive[index] : Positive[0];
    }
    // AppendFixed writes no sign; the sign, the parentheses and the blanks all come from the
    // pattern, and the digits are grouped.
    for (const char *p = pattern; *p; ++p) {
        if (*p == 'C')
            FResult.append(FSettings.CurrencyString);
        else if (*p == 'N')
            AppendFixed(ADec, ADecimals, true);
        else
            AppendChar(char16_t(*p));
    }
}

// %e %f %g %n %m. APrecision < 0: none given.
void TArgsFormatter::AppendFloat(char16_t AType, double AValue, int APrecision)
{
    // NaN and the infinities are written as text before Decompose, which needs a finite value.
    if (std::isnan(AValue)) {
        AppendAscii("NAN", 3);
        return;
    }
    if (std::isinf(AValue)) {
        if (AValue < 0)
            AppendChar(u'-');
        AppendAscii("INF", 3);
        return;
    }
    const TDecimal dec = Decompose(AValue);
    if (AType == u'e' || AType == u'g') {
        int precision = APrecision < 0 ? DefaultFloatPrecision : APrecision;
        // Precision 0 becomes 1, and anything above 18 becomes 18.
        precision = std::clamp(precision, 1, MaxFloatDigits);
        if (AType == u'e')
            AppendScientific(dec, precision);
        else
            AppendGeneral(dec, precision);
        return;
    }

    int decimals = APrecision;
    if (decimals < 0)
        decimals = AType == u'm' ? FSettings.CurrencyDecimals : DefaultFixedDecimals;
    decimals = std::clamp(decimals, 0, MaxFloatDigits);
    TDecimal rounded = dec;
    // Keeping Exponent + decimals significant digits rounds at the wanted decimal place: 123.456
    // (Exponent 3) with two decimals keeps 5 digits and gives 123.46.
    rounded.Round(rounded.Exponent + decimals);
    // Checked after rounding, because rounding can add an integer digit, as 9.995 becoming 10
    // shows.
    if (rounded.Exponent > MaxFixedIntegerDigits) {
        // Too large for fixed digits: the general form, as %g would write it.
        AppendGeneral(dec, DefaultFloatPrecision);
        return;
    }
    // A value rounded to zero has lost its sign, so it takes the positive currency pattern.
    if (AType == u'm') {
        AppendMoney(rounded, decimals);
        return;
    }
    if (rounded.Negative)
        AppendChar(u'-');
    AppendFixed(rounded, decimals, AType == u'n');
}

QString TArgsFormatter::Run()
{
    // Scans the format as raw UTF-16 units.
    const char16_t *p = reinterpret_cast<const char16_t *>(FFormat.constData());
    const char16_t *const end = p + FFormat.size();
    // The size reserved is only a guess of 16 characters per argument.
    FResult.reserve(FFormat.size() + 16 * FCount);

    while (p < end) {
        const char16_t *literal = p;
        while (p < end && *p != u'%')
            ++p;
        if (p > literal)
            FResult.append(reinterpret_cast<const QChar *>(literal), p - literal);
        if (p == end)
            break;
        ++p; // '%'
        // A lone '%' at the end is invalid, and "%%" writes one percent sign.
        if (p == end)
            Invalid();
        if (*p == u'%') {
            AppendChar(u'%');
            ++p;
            continue;
        }

        // [index ":"] ["-"] [width] ["." precision] type
        bool leftAlign = false;
        int width = 0;
        int precision = -1;
        int number = 0;
        bool haveNumber = ParseNumber(p, end, number);
        // A number followed by ':' is an argument index, not a width: "%1:s" takes argument 1, and
        // the specs after it go on from argument 2.
        if (haveNumber && p < end && *p == u':') {
            ++p;
            if (number < 0 || number >= FCount)
                Missing();
            FArgIndex = number;
            // A '-' and a width may still follow the index, as in "%0:-10s".
            haveNumber = false;
        }
        if (!haveNumber) {
            if (p < end && *p == u'-') {
                leftAlign = true;
                ++p;
            }
            haveNumber = ParseNumber(p, end, number);
        }
        if (haveNumber)
            width = number;
        if (p < end && *p == u'.') {
            ++p;
            // A '.' with no number after it means precision 0.
            precision = ParseNumber(p, end, number) ? number : 0;
        }
        if (width > MaxSpecValue || precision > MaxSpecValue)
            Invalid();
        if (p == end)
            Invalid();
        char16_t type = *p++;
        // Type letters are not case-sensitive.
        if (type >= u'A' && type <= u'Z')
            type = char16_t(type + (u'a' - u'A'));
        switch (type) {
        case u'd': case u'u': case u'e': case u'f': case u'g':
        case u'n': case u'm': case u'p': case u's': case u'x':
            break;
        default:
            Invalid();
        }

        // The value is taken only after the spec has been read, so any '*' width or precision has
        // already used up its own arguments before it.
        const TVarRec &arg = NextArg();
        const TVarRec::TKind kind = arg.Kind();
        const bool isInteger = kind == TVarRec::TKind::Integer || kind == TVarRec::TKind::Int64;
        const qsizetype start = FResult.size();

        switch (type) {
        case u'd': {
            if (!isInteger)
                Invalid();
            const int64_t value = arg.AsInt64();
            // The negation is done in unsigned arithmetic, so the smallest int64, whose magnitude
            // has no int64 form, still comes out right.
            const uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
            // The precision is the minimum number of digits, and -1 (none given) adds no zeros.
            AppendInteger(magnitude, value < 0, precision, false);
            break;
        }
        case u'u':
        case u'x': {
            if (!isInteger)
                Invalid();
            // A negative Integer shows as its 32-bit pattern, a negative Int64
            // as its 64-bit one.
            const uint64_t value = kind == TVarRec::TKind::Integer
                                       ? uint64_t(uint32_t(arg.AsInt64()))
                                       : uint64_t(arg.AsInt64());
            AppendInteger(value, false, precision, type == u'x');
            break;
        }
        case u'p':
            if (kind != TVarRec::TKind::Pointer)
                Invalid();
            // Pointers always show as at least 16 hex digits.
            AppendInteger(uint64_t(reinterpret_cast<uintptr_t>(arg.AsPointer())), false, 16, true);
            break;
        case u's': {
            if (kind != TVarRec::TKind::String && kind != TVarRec::TKind::Char)
                Invalid();
            const QString &text = arg.AsString();
            // For %s the precision cuts the text to that many characters.
            FResult.append(precision >= 0 && precision < text.size() ? text.left(precision) : text);
            break;
        }
        default: // e f g n m
            if (kind != TVarRec::TKind::Extended)
                Invalid();
            AppendFloat(type, arg.AsFloat(), precision);
            break;
        }

        const qsizetype length = FResult.size() - start;
        // Padding is measured on what this spec alone appended, and right alignment inserts the
        // blanks at its start: "%5d" of 42 gives "   42".
        if (width > length) {
            if (leftAlign)
                AppendFill(u' ', width - length);
            else
                FResult.insert(start, QString(width - length, QLatin1Char(' ')));
        }
    }
    return FResult;
}

QString FirstChar(const QString &AText, QChar ADefault)
{
    return AText.isEmpty() ? QString(ADefault) : AText.left(1);
}

// Where the currency symbol, the number and the sign stand in a locale's
// currency texts, in the platform's numbering.
void ReadCurrencyFormats(const QLocale &ALocale, TFormatSettings &ASettings)
{
    // A locale with no currency symbol leaves all the currency settings as they were.
    const QString symbol = ALocale.currencySymbol();
    if (symbol.isEmpty())
        return;
    ASettings.CurrencyString = symbol;

    // The locale's text for 1 shows where the symbol and the number stand; the first '1' is taken
    // as the start of the number.
    const QString positive = ALocale.toCurrencyString(1.0);
    const qsizetype symbolAt = positive.indexOf(symbol);
    const qsizetype numberAt = positive.indexOf(QLatin1Char('1'));
    if (symbolAt < 0 || numberAt < 0)
        return;
    // The currency decimals are the zeros after the decimal point, so "$1.00" gives 2; with no
    // decimal point after the number there are none.
    const qsizetype decimalAt = positive.indexOf(ALocale.decimalPoint(), numberAt);
    if (decimalAt > numberAt) {
        qsizetype digits = 0;
        for (qsizetype i = decimalAt + ALocale.decimalPoint().size();
             i < positive.size() && positive.at(i) == QLatin1Char('0'); ++i)
            ++digits;
        ASettings.CurrencyDecimals = int(digits);
    } else {
        ASettings.CurrencyDecimals = 0;
    }
    const auto spaced = [](const QString &AText, qsizetype AFrom, qsizetype ATo) {
        for (qsizetype i = AFrom; i < ATo; ++i)
            if (AText.at(i).isSpace())
                return true;
        return false;
    };
    // A symbol before the number gives 0, or 2 with a blank between them; a symbol after it gives
    // 1, or 3 with a blank.
    if (symbolAt < numberAt)
        ASettings.CurrencyFormat = spaced(positive, symbolAt + symbol.size(), numberAt) ? 2 : 0;
    else
        ASettings.CurrencyFormat = spaced(positive, numberAt + 1, symbolAt) ? 3 : 1;

    // The negative text: the order of sign (S), symbol (C) and number (N) and
    // whether a blank parts symbol and number.
    const QString negative = ALocale.toCurrencyString(-1.0);
    const qsizetype nSymbol = negative.indexOf(symbol);
    const qsizetype nNumber = negative.indexOf(QLatin1Char('1'));
    if (nSymbol < 0 || nNumber < 0)
        return;
    const bool nSpaced = nSymbol < nNumber ? spaced(negative, nSymbol + symbol.size(), nNumber)
                                           : spaced(negative, nNumber + 1, nSymbol);
    // When the text has parentheses, only the side the symbol is on and the blank choose among 0,
    // 4, 14 and 15.
    if (negative.contains(QLatin1Char('('))) {
        ASettings.NegCurrFormat = nSymbol < nNumber ? (nSpaced ? 14 : 0) : (nSpaced ? 15 : 4);
        return;
    }
    // Falls back to an ASCII '-' when the locale's own sign is not found in the text.
    qsizetype nSign = negative.indexOf(ALocale.negativeSign());
    if (nSign < 0)
        nSign = negative.indexOf(QLatin1Char('-'));
    if (nSign < 0)
        return;
    // The fourth place stays '\0', so order compares as a C string.
    char order[4] = {};
    struct TItem { qsizetype At; char Name; } items[3] = {
        {nSign, 'S'}, {nSymbol, 'C'}, {nNumber, 'N'}};
    // Sorting the three positions spells their order, e.g. "-$1.00" gives "SCN", which maps to 1,
    // or to 9 with a blank.
    std::sort(std::begin(items), std::end(items),
              [](const TItem &A, const TItem &B) { return A.At < B.At; });
    for (int i = 0; i < 3; ++i)
        order[i] = items[i].Name;
    static const struct { const char *Order; int Plain; int Spaced; } Map[] = {
        {"SCN", 1, 9}, {"CSN", 2, 12}, {"CNS", 3, 11},
        {"SNC", 5, 8}, {"NSC", 6, 13}, {"NCS", 7, 10}};
    // An order not found in the table leaves NegCurrFormat unchanged.
    for (const auto &entry : Map)
        if (std::strcmp(entry.Order, order) == 0)
            ASettings.NegCurrFormat = nSpaced ? entry.Spaced : entry.Plain;
}

TFormatSettings ReadSystemSettings()
{
    // Anything the locale leaves empty (the "C" locale has no currency)
    // keeps the invariant value.
    TFormatSettings settings = TFormatSettings::Invariant();
    const QLocale locale = QLocale::system();
    // Only the first character of each locale separator is kept, and an empty one keeps the
    // invariant character.
    settings.DecimalSeparator = FirstChar(locale.decimalPoint(), settings.DecimalSeparator).at(0);
    settings.ThousandSeparator =
        FirstChar(locale.groupSeparator(), settings.ThousandSeparator).at(0);
    ReadCurrencyFormats(locale, settings);
    return settings;
}

const TFormatSettings &SystemSettings()
{
    // Read on first use and then kept for the rest of the run, so later changes to the system
    // locale are not seen.
    static const TFormatSettings settings = ReadSystemSettings();
    return settings;
}

} // namespace

TFormatSettings TFormatSettings::System()
{
    return SystemSettings();
}

TFormatSettings TFormatSettings::Invariant()
{
    return TFormatSettings();
}

QString Format(const QString &AFormat, std::initializer_list<TVarRec> AArgs)
{
    // The list forms without settings use the cached system settings.
    return Format(AFormat, AArgs.begin(), int(AArgs.size()), SystemSettings());
}

QString Format(const QString &AFormat, std::initializer_list<TVarRec> AArgs,
               const TFormatSettings &ASettings)
{
    return Format(AFormat, AArgs.begin(), int(AArgs.size()), ASettings);
}

QString Format(const QString &AFormat, const TVarRec *AArgs, int ACount,
               const TFormatSettings &ASettings)
{
    // Each call gets its own formatter, so calls share no state.
    return TArgsFormatter(AFormat, AArgs, ACount, ASettings).Run();
}
