#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>

// One argument of a format text: an integer, a float, a text, a character,
// a Boolean or a pointer, as the caller wrote it.
class TVarRec
{
public:
    enum class TKind { Integer, Int64, Extended, String, Char, Boolean, Pointer };

    TVarRec(int AValue) : FKind(TKind::Integer), FInt(AValue) {}
    TVarRec(unsigned AValue) : FKind(TKind::Int64), FInt(AValue) {}
    TVarRec(long AValue) : FKind(TKind::Int64), FInt(AValue) {}
    TVarRec(long long AValue) : FKind(TKind::Int64), FInt(AValue) {}
    TVarRec(unsigned long AValue) : FKind(TKind::Int64), FInt(static_cast<int64_t>(AValue)) {}
    TVarRec(unsigned long long AValue) : FKind(TKind::Int64), FInt(static_cast<int64_t>(AValue)) {}
    TVarRec(double AValue) : FKind(TKind::Extended), FFloat(AValue) {}
    TVarRec(float AValue) : FKind(TKind::Extended), FFloat(AValue) {}
    TVarRec(long double AValue) : FKind(TKind::Extended), FFloat(static_cast<double>(AValue)) {}
    TVarRec(const QString &AValue) : FKind(TKind::String), FString(AValue) {}
    TVarRec(const char *AValue) : FKind(TKind::String), FString(QString::fromUtf8(AValue)) {}
    TVarRec(QChar AValue) : FKind(TKind::Char), FString(AValue) {}
    TVarRec(char AValue) : FKind(TKind::Char), FString(QChar::fromLatin1(AValue)) {}
    TVarRec(bool AValue) : FKind(TKind::Boolean), FInt(AValue ? 1 : 0) {}
    TVarRec(const void *AValue) : FKind(TKind::Pointer), FPointer(AValue) {}

    TKind Kind() const { return FKind; }
    int64_t AsInt64() const { return FInt; }
    double AsFloat() const { return FFloat; }
    const QString &AsString() const { return FString; }
    const void *AsPointer() const { return FPointer; }

private:
    TKind FKind;
    int64_t FInt = 0;
    double FFloat = 0;
    QString FString;
    const void *FPointer = nullptr;
};

// Separators and currency text that the float conversions of Format use.
struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QString CurrencyString = QStringLiteral("$");
    int CurrencyFormat = 0;      // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;       // 0 "($1)", 1 "-$1", ... as the platform numbered them
    int CurrencyDecimals = 2;

    // The user's locale (QLocale::system()).
    static TFormatSettings System();
    // "." and "," and "$": the same on every machine, for stored texts and tests.
    static TFormatSettings Invariant();
};

// Formats a text whose placeholders read
// "%" [index ":"] ["-"] [width] ["." precision] type, with the types
// d u e f g n m p s x, "*" for index, width or precision taken from the
// arguments, and "%%" for one percent sign. A text whose placeholders
// do not fit its arguments raises EConvertError.
QString Format(const QString &AFormat, std::initializer_list<TVarRec> AArgs);
QString Format(const QString &AFormat, std::initializer_list<TVarRec> AArgs,
               const TFormatSettings &ASettings);
QString Format(const QString &AFormat, const TVarRec *AArgs, int ACount,
               const TFormatSettings &ASettings);
