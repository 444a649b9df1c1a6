/*
 * Implements the shared helpers of TkwUtils, mostly small wrappers over Qt. Its core is a value
 * comparison of QVariants. Each side is first sorted into a kind, and null and unnamed kinds are
 * settled first. The pair is then ordered so that the side that is not text leads, and the Boolean
 * or date side leads against a number. CompareKinds converts the second side to the first side's
 * kind and raises EConvertError when it cannot. SameValue adds date and float tolerance on top,
 * and SafeVarSameValue turns any error into false.
 */
#include "foundation/KwUtils.h"

#include "foundation/app/AppInfo.h"
#include "foundation/dates/DateUtils.h"
#include "foundation/strings/KwRSStore.h"
#include "foundation/text/MathUtils.h"
#include "foundation/system/SoundPlayer.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/core/Format.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/NullValues.h"
#include "platform/core/VariantKind.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>
#include <QtNetwork/QNetworkInterface>

#include <algorithm>
#include <cstring>

namespace {

// Kinds of values as the variant comparison sees them: bytes compare like
// any other type the kinds do not name.
using TValueKind = TVariantKind;

// Byte arrays fold into Other, so they go through the same-type and QVariant::compare path of
// VarSameValue.
TValueKind KindOf(const QVariant &AValue)
{
    const TValueKind kind = VariantKindOf(AValue);
    return kind == TValueKind::Bytes ? TValueKind::Other : kind;
}

bool IsNumber(TValueKind AKind)
{
    return AKind == TValueKind::Integer || AKind == TValueKind::Float;
}

[[noreturn]] void RaiseIncompatible(const QVariant &AValue1, const QVariant &AValue2)
{
    // The message names both metatypes, in the order the pair was compared.
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(QString::fromLatin1(AValue1.metaType().name()),
                                 QString::fromLatin1(AValue2.metaType().name())));
}

// A date variant as a TDateTime; false for an invalid (null) date.
bool TryDateOf(const QVariant &AValue, TDateTime &AResult)
{
    return VariantToDateTime(AValue, AResult);
}

// The date as a TDateTime; the null date for an invalid QDateTime, QDate or QTime.
TDateTime DateOrNull(const QVariant &AValue)
{
    TDateTime result = 0;
    // An invalid date of any of the three types becomes the null date, so two invalid dates
    // compare equal.
    return TryDateOf(AValue, result) ? result : NullDateTime;
}

// A number written in the user's locale or with "." as separator.
bool TryTextToNumber(const QString &AText, double &AResult)
{
    // Surrounding blanks are trimmed first. An empty or all-blank text is never a number, so ""
    // against 0 raises rather than matching.
    const QString text = AText.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    AResult = QLocale().toDouble(text, &ok);
    if (!ok)
        AResult = QLocale::c().toDouble(text, &ok);
    return ok;
}

bool TextToNumber(const QVariant &AText, const QVariant &AOther, double &AResult)
{
    // Failure raises, so every path that returns answers true.
    if (!TryTextToNumber(AText.toString(), AResult))
        RaiseIncompatible(AText, AOther);
    return true;
}

bool TextToBoolean(const QVariant &AText, const QVariant &AOther)
{
    const QString text = AText.toString().trimmed();
    // "true" and "false" in any case are tried first, then any number. "0" and "0.0" are false,
    // "2" is true, and any other text raises.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    double number = 0;
    TextToNumber(AText, AOther, number);
    return number != 0;
}

TDateTime TextToDate(const QVariant &AText, const QVariant &AOther)
{
    const QString text = AText.toString().trimmed();
    // A text of a wall-clock time the local zone skips reads as that time.
    QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Formats are tried in turn: ISO with milliseconds, then the locale's short date-time form,
    // then a plain short date. Each later one runs only while HasWallTime rejects the earlier
    // result.
    if (!TDateTimeConv::HasWallTime(value))
        value = QLocale().toDateTime(text, QLocale::ShortFormat);
    if (!TDateTimeConv::HasWallTime(value)) {
        const QDate date = QLocale().toDate(text, QLocale::ShortFormat);
        if (date.isValid())
            return TDateTimeConv::FromQDate(date);
        // No format fitted, so the text cannot stand for a date.
        RaiseIncompatible(AText, AOther);
    }
    return TDateTimeConv::FromQDateTime(value);
}

bool SameNumbers(const QVariant &AValue1, const QVariant &AValue2)
{
    // QVariant::compare orders an integer against a double by value. An unordered result falls
    // back to comparing both sides as doubles.
    const QPartialOrdering order = QVariant::compare(AValue1, AValue2);
    if (order == QPartialOrdering::Unordered)
        return AValue1.toDouble() == AValue2.toDouble();
    return order == QPartialOrdering::Equivalent;
}

// Answers the value comparison for the pair in this order, or raises; the
// caller tries both orders of two different kinds.
bool CompareKinds(const QVariant &AValue1, TValueKind AKind1, const QVariant &AValue2, TValueKind AKind2)
{
    double number = 0;
    // Each case either returns or breaks to the raise at the end.
    switch (AKind1) {
    case TValueKind::Boolean:
        if (AKind2 == TValueKind::Boolean)
            return AValue1.toBool() == AValue2.toBool();
        if (IsNumber(AKind2))
            return AValue1.toBool() == (AValue2.toDouble() != 0);
        if (AKind2 == TValueKind::Text)
            return AValue1.toBool() == TextToBoolean(AValue2, AValue1);
        break;
    case TValueKind::Integer:
    case TValueKind::Float:
        if (IsNumber(AKind2))
            return SameNumbers(AValue1, AValue2);
        if (AKind2 == TValueKind::Text) {
            TextToNumber(AValue2, AValue1, number);
            // A whole-number text against an integer compares as a 64-bit integer. "42" or "42.0"
            // against 42 takes this path. "42.5" truncates to 42, which is not 42.5, so it falls
            // to the double comparison and is unequal.
            if (AKind1 == TValueKind::Integer && number == static_cast<double>(static_cast<qint64>(number)))
                return SameNumbers(AValue1, QVariant(static_cast<qint64>(number)));
            return AValue1.toDouble() == number;
        }
        break;
    case TValueKind::Text:
        if (AKind2 == TValueKind::Text)
            return AValue1.toString() == AValue2.toString();
        break;
    case TValueKind::Date:
        if (AKind2 == TValueKind::Date)
            return DateOrNull(AValue1) == DateOrNull(AValue2);
        if (IsNumber(AKind2))
            return DateOrNull(AValue1) == AValue2.toDouble();
        if (AKind2 == TValueKind::Text)
            return DateOrNull(AValue1) == TextToDate(AValue2, AValue1);
        break;
    default:
        break;
    }
    // Reached by every pair not handled above; a Boolean against a date, in either order, ends
    // here.
    RaiseIncompatible(AValue1, AValue2);
}

// The variant value comparison: null equals only null; numbers compare by
// value, texts exactly, a text against a number or a date by its value as one.
bool VarSameValue(const QVariant &AValue1, const QVariant &AValue2)
{
    const TValueKind kind1 = KindOf(AValue1);
    const TValueKind kind2 = KindOf(AValue2);
    // A null equals only another null; a null against 0 or "" is false, not an error.
    if (kind1 == TValueKind::Null || kind2 == TValueKind::Null)
        return kind1 == kind2;
    if (kind1 == TValueKind::Other || kind2 == TValueKind::Other) {
        // Values of the same unnamed type use QVariant equality. Different types must at least be
        // ordered by QVariant::compare, or the comparison raises.
        if (AValue1.metaType() == AValue2.metaType())
            return AValue1 == AValue2;
        const QPartialOrdering order = QVariant::compare(AValue1, AValue2);
        if (order == QPartialOrdering::Unordered)
            RaiseIncompatible(AValue1, AValue2);
        return order == QPartialOrdering::Equivalent;
    }
    // The text side converts to the other kind; a Boolean converts a number.
    if (kind1 == TValueKind::Text && kind2 != TValueKind::Text)
        return CompareKinds(AValue2, kind2, AValue1, kind1);
    if (IsNumber(kind1) && kind2 == TValueKind::Boolean)
        return CompareKinds(AValue2, kind2, AValue1, kind1);
    if (IsNumber(kind1) && kind2 == TValueKind::Date)
        return CompareKinds(AValue2, kind2, AValue1, kind1);
    // The pairs left are same-kind pairs or already have the leading kind first.
    return CompareKinds(AValue1, kind1, AValue2, kind2);
}

QString TwoDigits(int AValue)
{
    // Zero prints as "0"; other values are padded to at least two digits, so 1 gives "01" and 123
    // stays "123".
    if (AValue == 0)
        return QStringLiteral("0");
    return Format(QStringLiteral("%.2d"), {AValue});
}

bool IsHexDigits(const QString &AText)
{
    return std::all_of(AText.cbegin(), AText.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

// The braced GUID form with its dashes at the right places and hex digits between.
bool IsBracedGUID(const QString &AText)
{
    // 38 characters: 32 digits, 4 dashes and 2 braces.
    if (AText.size() != 38 || AText.front() != QLatin1Char('{') || AText.back() != QLatin1Char('}'))
        return false;
    // Positions count the opening brace as 0, which gives digit groups of 8-4-4-4-12.
    for (int dash : {9, 14, 19, 24}) {
        if (AText[dash] != QLatin1Char('-'))
            return false;
    }
    QString digits = AText.mid(1, 36);
    digits.remove(QLatin1Char('-'));
    // After the dashes are removed, exactly 32 hex digits must remain. An extra dash in place of a
    // digit leaves 31 and fails.
    return digits.size() == 32 && IsHexDigits(digits);
}

} // namespace

QVariant TkwUtils::iif(bool ACondition, const QVariant &ATrueResult, const QVariant &AFalseResult)
{
    return ACondition ? ATrueResult : AFalseResult;
}

bool TkwUtils::InDynArray(int AValue, const QList<int> &AArray)
{
    return AArray.contains(AValue);
}

bool TkwUtils::InDynArray(const QList<int> &AValues, const QList<int> &AArray)
{
    // An empty AValues gives false.
    return std::any_of(AValues.cbegin(), AValues.cend(), [&](int value) { return AArray.contains(value); });
}

bool TkwUtils::InDynArray(const QString &AValue, const QStringList &AArray, bool AIgnoreCase)
{
    if (!AIgnoreCase)
        return AArray.contains(AValue);
    // Both sides are lower-cased with the same locale, so the match follows the user's case rules.
    const QLocale locale;
    const QString value = locale.toLower(AValue);
    return std::any_of(AArray.cbegin(), AArray.cend(),
                       [&](const QString &item) { return locale.toLower(item) == value; });
}

QList<int> TkwUtils::ReverseDynArray(const QList<int> &AArray)
{
    QList<int> result(AArray.crbegin(), AArray.crend());
    return result;
}

QStringList TkwUtils::CombineDynArray(const QStringList &AArray1, const QStringList &AArray2)
{
    return AArray1 + AArray2;
}

QStringList TkwUtils::RemoveFromDynArray(const QStringList &AArray1, const QStringList &AArray2)
{
    QStringList result;
    // Each item is searched for in AArray2 in turn, so the work grows with the product of the two
    // sizes.
    for (const QString &item : AArray1) {
        if (!AArray2.contains(item))
            result.append(item);
    }
    return result;
}

bool TkwUtils::SameValue(const TMemoryStream &AStream1, const TMemoryStream &AStream2)
{
    return AStream1.Bytes() == AStream2.Bytes();
}

bool TkwUtils::SameValue(const QVariant &AValue1, const QVariant &AValue2)
{
    const TValueKind kind1 = KindOf(AValue1);
    const TValueKind kind2 = KindOf(AValue2);
    // Only a date against a date gets the tolerance; a date against a number or text goes through
    // the exact comparison.
    if (kind1 == TValueKind::Date && kind2 == TValueKind::Date)
        return TDateUtils::SameDateTime(DateOrNull(AValue1), DateOrNull(AValue2));
    // Only float against float gets the tolerance. A float against an integer compares exactly in
    // SameNumbers.
    if (kind1 == TValueKind::Float && kind2 == TValueKind::Float)
        return TMathUtils::Equals(AValue1.toDouble(), AValue2.toDouble(), 0.0);
    return VarSameValue(AValue1, AValue2);
}

bool TkwUtils::SafeVarSameValue(const QVariant &AValue1, const QVariant &AValue2)
{
    try {
        // Any exception is swallowed here, not just EConvertError.
        return VarSameValue(AValue1, AValue2);
    } catch (...) {
        return false;
    }
}

QUuid TkwUtils::StringToGUID(const QString &AValue)
{
    QString text = AValue;
    // Undashed digits are regrouped 8-4-4-4-12 into the braced form, e.g.
    // "0123456789ABCDEF0123456789ABCDEF" becomes "{01234567-89AB-CDEF-0123-456789ABCDEF}".
    if (text.size() == 32 && IsHexDigits(text)) {
        text = QLatin1Char('{') + text.mid(0, 8) + QLatin1Char('-') + text.mid(8, 4) + QLatin1Char('-') +
               text.mid(12, 4) + QLatin1Char('-') + text.mid(16, 4) + QLatin1Char('-') + text.mid(20, 12) +
               QLatin1Char('}');
    }
    // Any other shape raises, including the dashed form without braces.
    if (!IsBracedGUID(text))
        throw EConvertError(QStringLiteral("'%1' is not a valid GUID value").arg(AValue));
    // The shape has been checked, so fromString only ever gets the braced form.
    return QUuid::fromString(text);
}

bool TkwUtils::TryStringToGUID(const QString &S, QUuid &AValue)
{
    try {
        AValue = StringToGUID(S);
        return true;
    } catch (const EConvertError &) {
        return false;
    }
}

QString TkwUtils::GUIDToString(const QUuid &AValue)
{
    // QUuid prints lower-case digits; upper-casing gives the form this program stores.
    return AValue.toString(QUuid::WithBraces).toUpper();
}

QString TkwUtils::GetNewGUIDAsString()
{
    return GUIDToString(QUuid::createUuid());
}

QString TkwUtils::BoolToLocalYesNoStr(bool ABool)
{
    return ABool ? TkwRSStore::Sole()->Yes() : TkwRSStore::Sole()->No();
}

bool TkwUtils::StrToBool(const QString &AStr)
{
    const QLocale locale;
    const QString text = locale.toLower(AStr);
    const TkwRSStore *store = TkwRSStore::Sole();
    // The catalogue's words are tried before the fixed English ones. Both sides are lower-cased in
    // the user's locale, so "yes", "YES" and "y" all match.
    for (const QString &word : {store->Yes(), store->True(), QStringLiteral("Yes"), QStringLiteral("True"),
                                QStringLiteral("Y"), QStringLiteral("T")}) {
        if (text == locale.toLower(word))
            return true;
    }
    bool ok = false;
    // The untouched text is parsed in base 10: "1" and "-3" are true, while "0" and "abc" are
    // false.
    const qlonglong number = AStr.toLongLong(&ok, 10);
    return ok && number != 0;
}

QString TkwUtils::FormatVersion(int AMajorVer, int AMinorVer, int AReleaseVer, int ABuildVer)
{
    // (5, 0, 0, 510) passes 5, "0" and 510 to VersionFmt. (5, 1, 2, 7) passes 5, "01", "02" and 7
    // to VersionWithReleaseFmt.
    if (AReleaseVer == 0)
        return Format(TkwRSStore::Sole()->VersionFmt(), {AMajorVer, TwoDigits(AMinorVer), ABuildVer});
    return Format(TkwRSStore::Sole()->VersionWithReleaseFmt(),
                  {AMajorVer, TwoDigits(AMinorVer), TwoDigits(AReleaseVer), ABuildVer});
}

bool TkwUtils::AppIsPortableEdition()
{
    return TAppInfo::IsPortableEdition();
}

QString TkwUtils::GetProductNameFromAppTitle()
{
    return ProductNameFromTitle(QCoreApplication::applicationName());
}

QString TkwUtils::ProductNameFromTitle(const QString &ATitle)
{
    static const QString Separator = QStringLiteral(" - ");
    // The last separator wins, so "Suite - Tools - Editor" gives "Editor".
    const qsizetype pos = ATitle.lastIndexOf(Separator);
    return pos < 0 ? ATitle : ATitle.mid(pos + Separator.size());
}

QString TkwUtils::GetHostName()
{
    return QHostInfo::localHostName();
}

QStringList TkwUtils::GetLocalIPs()
{
    QStringList result;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        // Interfaces that are down or loopback are skipped whole; IPv6 addresses are dropped
        // below.
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress address = entry.ip();
            if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback())
                continue;
            const QString text = address.toString();
            // An address found on two interfaces is listed once, where it was first seen.
            if (!result.contains(text))
                result.append(text);
        }
    }
    return result;
}

QString TkwUtils::GetLocalIP()
{
    return SelectPreferredIP(GetLocalIPs());
}

QString TkwUtils::SelectPreferredIP(const QStringList &AIPs)
{
    auto firstWith = [&](const QString &APrefix) -> QString {
        for (const QString &ip : AIPs) {
            if (ip.startsWith(APrefix))
                return ip;
        }
        return QString();
    };
    QString result = firstWith(QStringLiteral("192.168.1."));
    if (result.isEmpty())
        result = firstWith(QStringLiteral("192.168."));
    for (int n = 16; n <= 31 && result.isEmpty(); ++n)
        result = firstWith(QStringLiteral("172.%1.").arg(n));
    if (result.isEmpty())
        result = firstWith(QStringLiteral("10."));
    if (result.isEmpty() && !AIPs.isEmpty())
        result = AIPs.first();
    return result;
}

bool TkwUtils::IsPublicIPAddress(const QString &AIP)
{
    // A plain text-prefix test with no address check: any text outside these prefixes, even one
    // that is no address, counts as public.
    if (AIP.startsWith(QLatin1String("192.168.")) || AIP.startsWith(QLatin1String("10.")))
        return false;
    for (int n = 16; n <= 31; ++n) {
        if (AIP.startsWith(QStringLiteral("172.%1.").arg(n)))
            return false;
    }
    return true;
}

bool TkwUtils::IsSimplChineseSystem()
{
    return IsSimplChineseLocale(QLocale::system());
}

bool TkwUtils::IsSimplChineseLocale(const QLocale &ALocale)
{
    if (ALocale.language() != QLocale::Chinese)
        return false;
    // An explicit script decides. Without one, only China and Singapore count as simplified, so
    // Chinese in Taiwan or Hong Kong answers false.
    if (ALocale.script() == QLocale::SimplifiedHanScript)
        return true;
    if (ALocale.script() == QLocale::TraditionalHanScript)
        return false;
    return ALocale.territory() == QLocale::China || ALocale.territory() == QLocale::Singapore;
}

void TkwUtils::PlaySound(const QString &AFile, bool Async)
{
    try {
        // Any error from the player is swallowed, so a missing file or device stays silent.
        TSoundPlayer::Current().Play(AFile, Async);
    } catch (...) {
    }
}

void TkwUtils::StopSound()
{
    try {
        TSoundPlayer::Current().Stop();
    } catch (...) {
    }
}
