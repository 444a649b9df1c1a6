#pragma once

#include <QtCore/QString>

class TStringList;

// Value types of the contact record. The ordinals are what the data file and
// the options store hold; never reorder them.

// How the full name is composed from first, middle and last name.
// fnoOther: typed freely, never recomposed.
enum TFullNameOrder : int {
    fnoOther = 0,
    fnoFML = 1,
    fnoLFM = 2,
    fnoLcommaFM = 3,
    fnoLF = 4,
    fnoFL = 5,
    fnoFMLCompact = 6,
    fnoLFMCompact = 7,
    fnoLcommaFMCompact = 8,
    fnoLFCompact = 9,
    fnoFLCompact = 10
};
constexpr int FullNameOrderCount = 11;

// What the contact's title (the text it is listed and filed under) is made of.
enum TContactTitleOrder : int {
    ctoOther = 0,
    ctoFullName = 1,
    ctoCompany = 2,
    ctoFullNameCompany = 3,
    ctoCompanyFullName = 4,
    ctoNickname = 5
};
constexpr int ContactTitleOrderCount = 6;

enum TGenderType : int { gtMale = 0, gtFemale = 1, gtUnknown = 2 };

// Which of the contact's addresses is the mailing address.
enum TMailingAddressType : int { matBusiness = 0, matHome = 1, matOther = 2, matNone = 3 };

// Whether the user types first and last name separately or the full name in one field.
enum TEnterContactNameKind : int { ecnkEnterPartialName = 0, ecnkEnterFullName = 1 };
constexpr int EnterContactNameKindCount = 2;

// The order of the separate name fields in the editor.
enum TEnterPartialNameOrder : int { epnoFirstNameLastName = 0, epnoLastNameFirstName = 1 };
constexpr int EnterPartialNameOrderCount = 2;

// One part of a postal address; its letter in the stored order text is
// "a" (street), "c" (city), "s" (state), "z" (zip code), "r" (country).
enum TContactAddressPart : int { capStreet = 0, capCity = 1, capState = 2, capZipcode = 3, capCountry = 4 };
constexpr int ContactAddressPartCount = 5;

// Choice lists of the contact value types and their captions (from the
// product catalogue, in the current language). Class operations only.
//
// The Fill... operations clear the list and add one item per value in
// ordinal order, the ordinal kept in the item's object slot (the list must
// not own its objects). Get... answers the value kept at an index;
// IndexOf... the index of the first item holding the value, -1 when none.
// The ...Name operations answer the empty text for a value outside the type.
class TContactTypesUtils
{
public:
    TContactTypesUtils() = delete;

    static void FillFullNameOrderList(TStringList &AStrings);
    static void FillContactTitleOrderList(TStringList &AStrings);
    static void FillEnterContactNameKindList(TStringList &AStrings);
    static void FillEnterPartialNameOrderList(TStringList &AStrings);

    static TFullNameOrder GetFullNameOrder(const TStringList &AStrings, int AItemIndex);
    static TContactTitleOrder GetContactTitleOrder(const TStringList &AStrings, int AItemIndex);
    static TEnterContactNameKind GetEnterContactNameKind(const TStringList &AStrings, int AItemIndex);
    static TEnterPartialNameOrder GetEnterPartialNameOrder(const TStringList &AStrings, int AItemIndex);

    static int IndexOfFullNameOrder(const TStringList &AStrings, TFullNameOrder AValue);
    static int IndexOfContactTitleOrder(const TStringList &AStrings, TContactTitleOrder AValue);
    static int IndexOfEnterContactNameKind(const TStringList &AStrings, TEnterContactNameKind AValue);
    static int IndexOfEnterPartialNameOrder(const TStringList &AStrings, TEnterPartialNameOrder AValue);

    static QString GetFullNameOrderName(TFullNameOrder AValue);
    static QString GetContactTitleOrderName(TContactTitleOrder AValue);
    static QString GetEnterContactNameKindName(TEnterContactNameKind AValue);
    static QString GetEnterPartialNameOrderName(TEnterPartialNameOrder AValue);

    // The male or female caption; the empty text for gtUnknown (and any
    // value outside the type).
    static QString GenderTypeToStr(TGenderType AGenderType);
    // Case-insensitive: the male caption, "Male" or "M" -> gtMale; else the
    // female caption, "Female" or "F" -> gtFemale; else gtUnknown.
    static TGenderType StrToGenderType(const QString &AText);
    static bool GenderTypeInRange(int AValue);

    static QString GetAddressPartName(TContactAddressPart APart);
    // The part's letter in the stored order text; the empty text outside the type.
    static QString AddressPartLetter(TContactAddressPart APart);
};
