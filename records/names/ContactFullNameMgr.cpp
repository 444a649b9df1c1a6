/*
 * Keeps a contact's full name, its name parts (first, middle, last), its full-name order and its
 * abbreviation in step. Static rules compose a full name from parts in an order, find the order
 * that reproduces a full name, and split a full name back into parts. Splitting is done at spaces
 * and commas or, for unbroken non-Western text, by matching a known surname. Instance methods
 * apply these rules to FContact using the default orders and the GUID-chosen surname manager and
 * abbreviation method from TContactOptions. The one-call statics wrap a temporary manager so field
 * change handlers can call them.
 */
#include "records/names/ContactFullNameMgr.h"

#include "foundation/text/CharUtils.h"
#include "foundation/text/StrUtils.h"
#include "platform/core/StringList.h"
#include "records/names/AbbrArithmetic.h"
#include "records/names/AbbrArithmeticFactory.h"
#include "records/contacts/Contact.h"
#include "records/contacts/ContactOptions.h"
#include "records/names/SurnameManager.h"
#include "records/names/SurnameManagerFactory.h"

#include <algorithm>
#include <memory>

namespace {

// These are the first and last orders tried, by number, when every composed order is searched or
// listed. Every value between them is taken to be a real order.
const TFullNameOrder FirstComposedOrder = fnoFML;
const TFullNameOrder LastComposedOrder = fnoFLCompact;

// Surrogate halves are excluded, so a character outside the Basic Multilingual Plane on either
// side of a joint never gets a space in a compact order.
bool IsNameLetterOrDigit(QChar AChar)
{
    return (TCharUtils::IsLetter(AChar) || TCharUtils::IsDigit(AChar)) && !AChar.isSurrogate();
}

// Length in code units of the first / last ACount characters of AText (a
// surrogate pair is one character); the whole text when it has fewer.
qsizetype LeadingLength(const QString &AText, int ACount)
{
    // A high surrogate followed by a low one steps two units; any other unit steps one. For
    // example, for "a", then a surrogate pair, then "b", ACount 2 gives 1 + 2 = 3 units.
    qsizetype pos = 0;
    for (int i = 0; i < ACount && pos < AText.size(); ++i)
        pos += (AText.at(pos).isHighSurrogate() && pos + 1 < AText.size() && AText.at(pos + 1).isLowSurrogate())
            ? 2 : 1;
    return pos;
}

qsizetype TrailingLength(const QString &AText, int ACount)
{
    qsizetype pos = AText.size();
    for (int i = 0; i < ACount && pos > 0; ++i)
        pos -= (AText.at(pos - 1).isLowSurrogate() && pos - 2 >= 0 && AText.at(pos - 2).isHighSurrogate()) ? 2 : 1;
    return AText.size() - pos;
}

int CharCount(const QString &AText)
{
    int count = 0;
    for (qsizetype pos = 0; pos < AText.size(); ++count)
        pos += (AText.at(pos).isHighSurrogate() && pos + 1 < AText.size() && AText.at(pos + 1).isLowSurrogate())
            ? 2 : 1;
    return count;
}

}   // namespace

TContactFullNameMgr::TContactFullNameMgr(TContact &AContact) : FContact(AContact) {}

// ------------------------------------------------------------ plain rules

bool TContactFullNameMgr::IsWestern(const QString &AText)
{
    return !TStrUtils::ContainsNonPrintChar(AText);
}

bool TContactFullNameMgr::IsLastFirstOrder(TFullNameOrder AOrder)
{
    switch (AOrder) {
    case fnoLFM:
    case fnoLcommaFM:
    case fnoLF:
    case fnoLFMCompact:
    case fnoLcommaFMCompact:
    case fnoLFCompact:
        return true;
    default:
        return false;
    }
}

bool TContactFullNameMgr::IsFirstLastOrder(TFullNameOrder AOrder)
{
    switch (AOrder) {
    case fnoFML:
    case fnoFL:
    case fnoFMLCompact:
    case fnoFLCompact:
        return true;
    default:
        return false;
    }
}

bool TContactFullNameMgr::HasMiddleName(TFullNameOrder AOrder)
{
    switch (AOrder) {
    case fnoFML:
    case fnoLFM:
    case fnoLcommaFM:
    case fnoFMLCompact:
    case fnoLFMCompact:
    case fnoLcommaFMCompact:
        return true;
    default:
        return false;
    }
}

bool TContactFullNameMgr::IsCompactOrder(TFullNameOrder AOrder)
{
    return AOrder >= fnoFMLCompact && AOrder <= fnoFLCompact;
}

void TContactFullNameMgr::AppendNamePart(QString &AText, const QString &APart, bool ACompact)
{
    if (APart.isEmpty())
        return;
    // Outside compact orders, a space always separates parts. In a compact order, a space goes in
    // only when both sides of the joint are a letter or digit. For example, compact "Li" + "Wei"
    // gives "Li Wei", but "Li." + "Wei" gives "Li.Wei".
    if (!AText.isEmpty() && (!ACompact || (IsNameLetterOrDigit(AText.back()) && IsNameLetterOrDigit(APart.front()))))
        AText += QLatin1Char(' ');
    AText += APart;
}

QString TContactFullNameMgr::ComposeFullName(TFullNameOrder AOrder, const TContactNameParts &AParts)
{
    const bool compact = IsCompactOrder(AOrder);
    QString result;
    switch (AOrder) {
    case fnoFML:
    case fnoFMLCompact:
        AppendNamePart(result, AParts.FirstName, compact);
        AppendNamePart(result, AParts.MiddleName, compact);
        AppendNamePart(result, AParts.LastName, compact);
        break;
    case fnoLFM:
    case fnoLFMCompact:
        AppendNamePart(result, AParts.LastName, compact);
        AppendNamePart(result, AParts.FirstName, compact);
        AppendNamePart(result, AParts.MiddleName, compact);
        break;
    case fnoLcommaFM:
    case fnoLcommaFMCompact:
        AppendNamePart(result, AParts.LastName, compact);
        // The comma goes straight after the last name, and only when both the last and first names
        // are set. The next part then adds its space, so Smith and John give "Smith, John", or
        // "Smith,John" in the compact order.
        if (!AParts.LastName.isEmpty() && !AParts.FirstName.isEmpty())
            result += QLatin1Char(',');
        AppendNamePart(result, AParts.FirstName, compact);
        AppendNamePart(result, AParts.MiddleName, compact);
        break;
    case fnoLF:
    case fnoLFCompact:
        AppendNamePart(result, AParts.LastName, compact);
        AppendNamePart(result, AParts.FirstName, compact);
        break;
    case fnoFL:
    case fnoFLCompact:
        AppendNamePart(result, AParts.FirstName, compact);
        AppendNamePart(result, AParts.LastName, compact);
        break;
    default:
        break;
    }
    return result;
}

TFullNameOrder TContactFullNameMgr::FindFullNameOrder(const QString &AFullName, const TContactNameParts &AParts,
                                                      TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder)
{
    if (AFullName.isEmpty())
        return fnoOther;
    // Orders are tried in a fixed priority: the default English order (Western text only), then
    // the default order, then every composed order by number. The first that recomposes exactly
    // AFullName wins. For example, John / Smith with "Smith, John" fails the FML and LFM orders
    // but matches fnoLcommaFM.
    if (IsWestern(AFullName) && ComposeFullName(ADefaultEngOrder, AParts) == AFullName)
        return ADefaultEngOrder;
    if (ComposeFullName(ADefaultOrder, AParts) == AFullName)
        return ADefaultOrder;
    for (int order = FirstComposedOrder; order <= LastComposedOrder; ++order) {
        if (ComposeFullName(static_cast<TFullNameOrder>(order), AParts) == AFullName)
            return static_cast<TFullNameOrder>(order);
    }
    return fnoOther;
}

TContactNameParts TContactFullNameMgr::SplitBySeparators(const QString &AFullName, TFullNameOrder AOrder,
                                                         TFullNameOrder ADefaultOrder,
                                                         TFullNameOrder ADefaultEngOrder,
                                                         const TContactNameParts &AParts)
{
    // An unknown order, or the default non-English one, is replaced by the default English order.
    // If that is fnoOther too, nothing is split.
    TFullNameOrder order = AOrder;
    if (order == fnoOther || order == ADefaultOrder)
        order = ADefaultEngOrder;

    QStringList pieces;
    if (order != fnoOther) {
        // Spaces and commas both separate. Split is asked for 3 pieces when the order carries a
        // middle name, and 2 otherwise.
        pieces = TStrUtils::Split(AFullName, {QStringLiteral(" "), QStringLiteral(",")}, false,
                                  HasMiddleName(order) ? 3 : 2);
    }

    TContactNameParts result = AParts;
    // Three pieces fill all three parts according to the order's kind. An order of neither kind
    // returns AParts unchanged, middle name included.
    if (pieces.size() == 3) {
        if (IsFirstLastOrder(order)) {
            result.FirstName = pieces[0];
            result.MiddleName = pieces[1];
            result.LastName = pieces[2];
        } else if (IsLastFirstOrder(order)) {
            result.LastName = pieces[0];
            result.FirstName = pieces[1];
            result.MiddleName = pieces[2];
        }
        return result;
    }
    // With fewer pieces, only the first and last names are set, from as many pieces as exist. The
    // middle name is always cleared. With no pieces, the other parts keep AParts' values.
    if (IsLastFirstOrder(order)) {
        if (pieces.size() >= 1)
            result.LastName = pieces[0];
        if (pieces.size() >= 2)
            result.FirstName = pieces[1];
    } else if (IsFirstLastOrder(order)) {
        if (pieces.size() >= 1)
            result.FirstName = pieces[0];
        if (pieces.size() >= 2)
            result.LastName = pieces[1];
    }
    result.MiddleName.clear();
    return result;
}

TContactNameParts TContactFullNameMgr::SplitBySurname(const QString &AFullName, TFullNameOrder AOrder,
                                                      TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder,
                                                      const TSurnameManager *ASurnames)
{
    TFullNameOrder order = AOrder;
    if (order == fnoOther || order == ADefaultEngOrder)
        order = ADefaultOrder;

    QString surname;
    QString givenName;
    const bool lastFirst = IsLastFirstOrder(order);
    if (lastFirst || IsFirstLastOrder(order)) {
        const int length = CharCount(AFullName);
        // The longest candidate is tried first, capped by the name's length in characters. With no
        // surname manager, longest is 0, the loop is skipped, and ASurnames is never called.
        const int longest = ASurnames ? std::min(ASurnames->MaxSurnameWideStrLen(), length) : 0;
        qsizetype surnameLength = -1;
        // For example, last-first with a cap of 2: "欧阳修" tries "欧阳", a compound surname, giving
        // surname 欧阳 and given name 修. "王小明" fails on "王小" and then matches "王".
        for (int count = longest; count >= 1 && surnameLength < 0; --count) {
            const qsizetype units = lastFirst ? LeadingLength(AFullName, count) : TrailingLength(AFullName, count);
            const QString candidate = lastFirst ? AFullName.left(units) : AFullName.right(units);
            if (ASurnames->IsSurname(candidate))
                surnameLength = units;
        }
        // When nothing matches, the first character (or the last, in first-last orders) is taken
        // as the surname anyway.
        if (surnameLength < 0)
            surnameLength = lastFirst ? LeadingLength(AFullName, 1) : TrailingLength(AFullName, 1);
        if (lastFirst) {
            surname = AFullName.left(surnameLength);
            givenName = AFullName.mid(surnameLength);
        } else {
            surname = AFullName.right(surnameLength);
            givenName = AFullName.left(AFullName.size() - surnameLength);
        }
    }

    // The result starts empty, not from AParts. The middle name always ends empty, and both parts
    // stay empty for an order of neither kind.
    TContactNameParts result;
    result.FirstName = givenName;
    result.LastName = surname;
    return result;
}

TContactNameParts TContactFullNameMgr::SplitFullName(const QString &AFullName, TFullNameOrder AOrder,
                                                     TFullNameOrder ADefaultOrder, TFullNameOrder ADefaultEngOrder,
                                                     const TContactNameParts &AParts,
                                                     const TSurnameManager *ASurnames)
{
    if (AFullName.trimmed().isEmpty())
        return AParts;
    // Only non-Western text with no space or comma is split by surname. Everything else is split
    // at separators, Western or not.
    if (!IsWestern(AFullName) && !AFullName.contains(QLatin1Char(' ')) && !AFullName.contains(QLatin1Char(',')))
        return SplitBySurname(AFullName, AOrder, ADefaultOrder, ADefaultEngOrder, ASurnames);
    return SplitBySeparators(AFullName, AOrder, ADefaultOrder, ADefaultEngOrder, AParts);
}

// ------------------------------------------------------------ on the contact

TContactNameParts TContactFullNameMgr::NameParts() const
{
    return {FContact.GetFirstName(), FContact.GetMiddleName(), FContact.GetLastName()};
}

void TContactFullNameMgr::AutoSetFullName()
{
    const TContactNameParts parts = NameParts();
    // With all three parts empty, the full name is cleared and the order is left as it is.
    if (parts.FirstName.isEmpty() && parts.MiddleName.isEmpty() && parts.LastName.isEmpty()) {
        FContact.SetFullName(QString());
        return;
    }
    // An unset order is filled from the options first. It takes the default English order when the
    // joined parts are Western and that default is set, and otherwise the default order when set.
    // If neither applies, composing fnoOther gives an empty full name.
    if (FContact.GetFullNameOrder() == fnoOther) {
        const IContactOptions &options = TContactOptions::Get();
        // Change handling is off while the order is set, because C_FullNameOrder is wired to this
        // same method. The catch turns it back on before rethrowing, so a failure never leaves it
        // off.
        FContact.DisableFieldOnChange();
        try {
            const QString text = parts.FirstName + QLatin1Char(' ') + parts.MiddleName + QLatin1Char(' ')
                + parts.LastName;
            if (IsWestern(text) && options.GetDefaultEngFullNameOrder() != fnoOther)
                FContact.SetFullNameOrder(options.GetDefaultEngFullNameOrder());
            else if (options.GetDefaultFullNameOrder() != fnoOther)
                FContact.SetFullNameOrder(options.GetDefaultFullNameOrder());
        } catch (...) {
            FContact.EnableFieldOnChange();
            throw;
        }
        FContact.EnableFieldOnChange();
    }
    FContact.SetFullName(ComposeFullName(FContact.GetFullNameOrder(), parts));
}

void TContactFullNameMgr::AutoSetFullNameOrder()
{
    const QString fullName = FContact.GetFullName();
    if (fullName.isEmpty())
        return;
    const IContactOptions &options = TContactOptions::Get();
    // fnoOther is stored when no order recomposes the full name from the current parts.
    FContact.SetFullNameOrder(FindFullNameOrder(fullName, NameParts(), options.GetDefaultFullNameOrder(),
                                                options.GetDefaultEngFullNameOrder()));
}

void TContactFullNameMgr::ExtractFullName()
{
    const IContactOptions &options = TContactOptions::Get();
    // Splitting runs only when the options say names are entered as a full name.
    if (options.GetEnterContactNameKind() != ecnkEnterFullName)
        return;
    const QString fullName = FContact.GetFullName();
    if (fullName.trimmed().isEmpty())
        return;
    // The surname manager is nullptr for an unknown GUID; SplitBySurname then takes one character
    // as the surname.
    const std::unique_ptr<TSurnameManager> surnames =
        TSurnameManagerFactory::CreateSurnameManager(options.GetSurnameManagerGUIDString());
    const TContactNameParts old = NameParts();
    const TContactNameParts parts =
        SplitFullName(fullName, FContact.GetFullNameOrder(), options.GetDefaultFullNameOrder(),
                      options.GetDefaultEngFullNameOrder(), old, surnames.get());
    // Only parts that differ are written, so unchanged columns are not set again.
    if (parts.FirstName != old.FirstName)
        FContact.SetFirstName(parts.FirstName);
    if (parts.MiddleName != old.MiddleName)
        FContact.SetMiddleName(parts.MiddleName);
    if (parts.LastName != old.LastName)
        FContact.SetLastName(parts.LastName);
}

void TContactFullNameMgr::AutoSetFullNameAbbr()
{
    // The abbreviation is cleared first, so every early return leaves it empty.
    FContact.SetFullNameAbbr(QString());
    const QString fullName = FContact.GetFullName();
    if (IsWestern(fullName))
        return;
    const IContactOptions &options = TContactOptions::Get();
    const std::unique_ptr<TAbbrArithmetic> abbr =
        TAbbrArithmeticFactory::CreateAbbrArithmetic(options.GetAbbrArithmeticGUIDString());
    if (!abbr)
        return;
    const std::unique_ptr<TSurnameManager> surnames =
        TSurnameManagerFactory::CreateSurnameManager(options.GetSurnameManagerGUIDString());

    QString result;
    const TFullNameOrder order = FContact.GetFullNameOrder();
    // With a surname manager and a known order, one variant is built per reading of the last name,
    // joined to the given-name initials in the order's direction. Otherwise, the whole full name
    // is abbreviated once.
    if (surnames && order != fnoOther) {
        const TContactNameParts parts = NameParts();
        const QString first = abbr->GetAbbr(parts.FirstName);
        const QString middle = abbr->GetAbbr(parts.MiddleName);
        QStringList readings = surnames->GetSurnameAbbr(parts.LastName);
        // A last name the manager does not know still gives one variant, abbreviated like the
        // other parts.
        if (readings.isEmpty())
            readings.append(abbr->GetAbbr(parts.LastName));
        const bool lastFirst = IsLastFirstOrder(order);
        for (const QString &reading : readings)
            result += QLatin1Char(';') + (lastFirst ? reading + first + middle : first + middle + reading);
    } else {
        result = QLatin1Char(';') + abbr->GetAbbr(fullName);
    }
    if (!result.isEmpty())
        result += QLatin1Char(';');
    FContact.SetFullNameAbbr(result);
}

void TContactFullNameMgr::FillFullNameList(TStringList &AStrings)
{
    // The list is cleared, then filled with the default order's composition followed by each
    // composed order's. Empty texts and texts already listed are skipped, so each distinct full
    // name appears once.
    AStrings.Clear();
    const TContactNameParts parts = NameParts();
    auto add = [&](TFullNameOrder AOrder) {
        const QString text = ComposeFullName(AOrder, parts);
        if (!text.isEmpty() && AStrings.IndexOf(text) < 0)
            AStrings.Add(text);
    };
    add(TContactOptions::Get().GetDefaultFullNameOrder());
    for (int order = FirstComposedOrder; order <= LastComposedOrder; ++order)
        add(static_cast<TFullNameOrder>(order));
}

// ------------------------------------------------------------ one call

void TContactFullNameMgr::AutoSetFullName(TContact &AContact)
{
    // Each one-call method runs on a temporary manager over AContact; this is how the field change
    // handlers reach these rules.
    TContactFullNameMgr(AContact).AutoSetFullName();
}

void TContactFullNameMgr::AutoSetFullNameOrder(TContact &AContact)
{
    TContactFullNameMgr(AContact).AutoSetFullNameOrder();
}

void TContactFullNameMgr::ExtractFullName(TContact &AContact)
{
    TContactFullNameMgr(AContact).ExtractFullName();
}

void TContactFullNameMgr::AutoSetFullNameAbbr(TContact &AContact)
{
    TContactFullNameMgr(AContact).AutoSetFullNameAbbr();
}

void TContactFullNameMgr::FillFullNameList(TContact &AContact, TStringList &AStrings)
{
    TContactFullNameMgr(AContact).FillFullNameList(AStrings);
}
