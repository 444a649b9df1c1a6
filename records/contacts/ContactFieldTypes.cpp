/*
 * Builds the choice lists and captions of the contact value types from the string catalogue. Each
 * Fill... operation goes through FillList, which stores every value's ordinal as the item's
 * object. Get... and IndexOf... therefore map between list positions and enum values by those
 * objects, not by caption. Gender text is parsed against the localized captions and fixed English
 * words, and address parts map to captions and to single letters.
 */
#include "records/contacts/ContactFieldTypes.h"

#include "foundation/text/StringsUtils.h"
#include "foundation/strings/VxRSStore.h"
#include "platform/core/StringList.h"

#include <functional>

namespace {

using TCaptionFunc = std::function<QString(int)>;

void FillList(TStringList &AStrings, int ACount, const TCaptionFunc &ACaption)
{
    // The update bracket is closed on both paths: on failure EndUpdate runs before the rethrow, so
    // the list is never left in update mode.
    AStrings.BeginUpdate();
    try {
        AStrings.Clear();
        // Items go in ordinal order: for ContactTitleOrderCount = 6, item 3 holds the caption of
        // ctoFullNameCompany with the object 3.
        for (int i = 0; i < ACount; ++i)
            TStringsUtils::AddObject(AStrings, ACaption(i), i);
    } catch (...) {
        AStrings.EndUpdate();
        throw;
    }
    AStrings.EndUpdate();
}

const TVxRSStore &Store()
{
    // Dereferences the catalogue's single instance on every call.
    return *TVxRSStore::Sole();
}

// Case-insensitive comparison in the user's locale.
bool SameTextLocale(const QString &A, const QString &B)
{
    // Both sides are lowered before the locale comparison, so "MALE" and "male" compare equal;
    // only a result of exactly 0 counts as a match.
    return QString::localeAwareCompare(A.toLower(), B.toLower()) == 0;
}

} // namespace

// ---------------------------------------------------------------- lists

void TContactTypesUtils::FillFullNameOrderList(TStringList &AStrings)
{
    // The lambda turns each index 0..10 into its enum value; the caption comes from the matching
    // ...Name operation.
    FillList(AStrings, FullNameOrderCount,
             [](int i) { return GetFullNameOrderName(static_cast<TFullNameOrder>(i)); });
}

void TContactTypesUtils::FillContactTitleOrderList(TStringList &AStrings)
{
    FillList(AStrings, ContactTitleOrderCount,
             [](int i) { return GetContactTitleOrderName(static_cast<TContactTitleOrder>(i)); });
}

void TContactTypesUtils::FillEnterContactNameKindList(TStringList &AStrings)
{
    FillList(AStrings, EnterContactNameKindCount,
             [](int i) { return GetEnterContactNameKindName(static_cast<TEnterContactNameKind>(i)); });
}

void TContactTypesUtils::FillEnterPartialNameOrderList(TStringList &AStrings)
{
    FillList(AStrings, EnterPartialNameOrderCount,
             [](int i) { return GetEnterPartialNameOrderName(static_cast<TEnterPartialNameOrder>(i)); });
}

TFullNameOrder TContactTypesUtils::GetFullNameOrder(const TStringList &AStrings, int AItemIndex)
{
    // Casts the item's object back to the enum. AItemIndex should address an item of a list filled
    // by FillFullNameOrderList, so that the object is an ordinal of this type.
    return static_cast<TFullNameOrder>(TStringsUtils::GetObject(AStrings, AItemIndex));
}

TContactTitleOrder TContactTypesUtils::GetContactTitleOrder(const TStringList &AStrings, int AItemIndex)
{
    return static_cast<TContactTitleOrder>(TStringsUtils::GetObject(AStrings, AItemIndex));
}

TEnterContactNameKind TContactTypesUtils::GetEnterContactNameKind(const TStringList &AStrings, int AItemIndex)
{
    return static_cast<TEnterContactNameKind>(TStringsUtils::GetObject(AStrings, AItemIndex));
}

TEnterPartialNameOrder TContactTypesUtils::GetEnterPartialNameOrder(const TStringList &AStrings, int AItemIndex)
{
    return static_cast<TEnterPartialNameOrder>(TStringsUtils::GetObject(AStrings, AItemIndex));
}

int TContactTypesUtils::IndexOfFullNameOrder(const TStringList &AStrings, TFullNameOrder AValue)
{
    // Searches by stored ordinal, so the result does not depend on caption text or on the language
    // of the captions.
    return TStringsUtils::IndexOfObject(AStrings, static_cast<int>(AValue));
}

int TContactTypesUtils::IndexOfContactTitleOrder(const TStringList &AStrings, TContactTitleOrder AValue)
{
    return TStringsUtils::IndexOfObject(AStrings, static_cast<int>(AValue));
}

int TContactTypesUtils::IndexOfEnterContactNameKind(const TStringList &AStrings, TEnterContactNameKind AValue)
{
    return TStringsUtils::IndexOfObject(AStrings, static_cast<int>(AValue));
}

int TContactTypesUtils::IndexOfEnterPartialNameOrder(const TStringList &AStrings, TEnterPartialNameOrder AValue)
{
    return TStringsUtils::IndexOfObject(AStrings, static_cast<int>(AValue));
}

// ---------------------------------------------------------------- captions

QString TContactTypesUtils::GetFullNameOrderName(TFullNameOrder AValue)
{
    // Each listed value maps to its catalogue caption; a value outside the enum falls through to
    // the empty text after the switch.
    switch (AValue) {
    case fnoOther: return Store().GetFullNameOrderName_Other();
    case fnoFML: return Store().GetFullNameOrderName_FML();
    case fnoLFM: return Store().GetFullNameOrderName_LFM();
    case fnoLcommaFM: return Store().GetFullNameOrderName_LcommaFM();
    case fnoLF: return Store().GetFullNameOrderName_LF();
    case fnoFL: return Store().GetFullNameOrderName_FL();
    case fnoFMLCompact: return Store().GetFullNameOrderName_FMLCompact();
    case fnoLFMCompact: return Store().GetFullNameOrderName_LFMCompact();
    case fnoLcommaFMCompact: return Store().GetFullNameOrderName_LcommaFMCompact();
    case fnoLFCompact: return Store().GetFullNameOrderName_LFCompact();
    case fnoFLCompact: return Store().GetFullNameOrderName_FLCompact();
    }
    // Reached only for a value outside the enum, since every listed case returns.
    return QString();
}

QString TContactTypesUtils::GetContactTitleOrderName(TContactTitleOrder AValue)
{
    switch (AValue) {
    case ctoOther: return Store().GetContactTitleOrderName_Other();
    case ctoFullName: return Store().GetContactTitleOrderName_FullName();
    case ctoCompany: return Store().GetContactTitleOrderName_Company();
    case ctoFullNameCompany: return Store().GetContactTitleOrderName_FullNameCompany();
    case ctoCompanyFullName: return Store().GetContactTitleOrderName_CompanyFullName();
    case ctoNickname: return Store().GetContactTitleOrderName_Nickname();
    }
    return QString();
}

QString TContactTypesUtils::GetEnterContactNameKindName(TEnterContactNameKind AValue)
{
    switch (AValue) {
    case ecnkEnterPartialName: return Store().GetEnterContactNameKindName_EnterPartialName();
    case ecnkEnterFullName: return Store().GetEnterContactNameKindName_EnterFullName();
    }
    return QString();
}

QString TContactTypesUtils::GetEnterPartialNameOrderName(TEnterPartialNameOrder AValue)
{
    switch (AValue) {
    case epnoFirstNameLastName: return Store().GetEnterPartialNameOrderName_FirstNameLastName();
    case epnoLastNameFirstName: return Store().GetEnterPartialNameOrderName_LastNameFirstName();
    }
    return QString();
}

// ---------------------------------------------------------------- gender

QString TContactTypesUtils::GenderTypeToStr(TGenderType AGenderType)
{
    // gtUnknown leaves the switch and gets the empty text, just like any value outside the type.
    switch (AGenderType) {
    case gtMale: return Store().GenderTypeName_Male();
    case gtFemale: return Store().GenderTypeName_Female();
    case gtUnknown: break;
    }
    return QString();
}

TGenderType TContactTypesUtils::StrToGenderType(const QString &AText)
{
    // Matches the localized caption, the English word or its single letter, each compared
    // case-insensitively through SameTextLocale.
    const auto matches = [&AText](const QString &ACaption, const char *AEnglish, const char *ALetter) {
        return SameTextLocale(AText, ACaption) || SameTextLocale(AText, QString::fromLatin1(AEnglish)) ||
               SameTextLocale(AText, QString::fromLatin1(ALetter));
    };
    // Male is tried first, so a text that passes both the male and the female test gives gtMale.
    // Examples: "m" gives gtMale, "Female" gives gtFemale, "x" gives gtUnknown.
    if (matches(Store().GenderTypeName_Male(), "Male", "M"))
        return gtMale;
    if (matches(Store().GenderTypeName_Female(), "Female", "F"))
        return gtFemale;
    return gtUnknown;
}

bool TContactTypesUtils::GenderTypeInRange(int AValue)
{
    // Relies on gtMale = 0 and gtUnknown = 2 being the ends of the enum: 0, 1 and 2 pass, while 3
    // or -1 fail.
    return AValue >= gtMale && AValue <= gtUnknown;
}

// ---------------------------------------------------------------- address parts

QString TContactTypesUtils::GetAddressPartName(TContactAddressPart APart)
{
    // The localized caption of a part, for display; AddressPartLetter gives the stored letter
    // instead.
    switch (APart) {
    case capStreet: return Store().GetContactAddressPartName_Street();
    case capCity: return Store().GetContactAddressPartName_City();
    case capState: return Store().GetContactAddressPartName_State();
    case capZipcode: return Store().GetContactAddressPartName_Zipcode();
    case capCountry: return Store().GetContactAddressPartName_Country();
    }
    return QString();
}

QString TContactTypesUtils::AddressPartLetter(TContactAddressPart APart)
{
    switch (APart) {
    case capStreet: return QStringLiteral("a");
    case capCity: return QStringLiteral("c");
    case capState: return QStringLiteral("s");
    case capZipcode: return QStringLiteral("z");
    case capCountry: return QStringLiteral("r");
    }
    return QString();
}
