#pragma once

#include "platform/core/TObject.h"
#include "records/contacts/ContactFieldTypes.h"

#include <QtCore/QString>

#include <array>

// The order in which the five parts of a postal address are entered and
// shown, stored as five letters (see TContactAddressPart), e.g. "acszr".
//
// Any text that is not a permutation of the five letters (lower case only)
// gives the default order of the system language: zip code, state, city,
// street, country on a Simplified Chinese system, else street, city, state,
// zip code, country. A default order reads back as the empty text.
class TEnterAddressOrder : public TObject
{
public:
    explicit TEnterAddressOrder(const QString &AAsString = QString());

    // The empty text while the order is the default; else GetFullAsString.
    QString AsString() const;
    void SetAsString(const QString &AValue);
    // The five letters in position order, also for the default order.
    QString GetFullAsString() const;
    bool IsDefault() const { return FIsDefault; }

    // AIndex 0..4; outside raises EArgumentOutOfRangeException.
    TContactAddressPart GetPart(int AIndex) const;
    void SetPart(int AIndex, TContactAddressPart APart);
    // Positions one to five. Setting changes only that position and leaves
    // the default flag as it was.
    TContactAddressPart GetPart1() const { return GetPart(0); }
    TContactAddressPart GetPart2() const { return GetPart(1); }
    TContactAddressPart GetPart3() const { return GetPart(2); }
    TContactAddressPart GetPart4() const { return GetPart(3); }
    TContactAddressPart GetPart5() const { return GetPart(4); }
    void SetPart1(TContactAddressPart APart) { SetPart(0, APart); }
    void SetPart2(TContactAddressPart APart) { SetPart(1, APart); }
    void SetPart3(TContactAddressPart APart) { SetPart(2, APart); }
    void SetPart4(TContactAddressPart APart) { SetPart(3, APart); }
    void SetPart5(TContactAddressPart APart) { SetPart(4, APart); }

private:
    void ApplyDefaultOrder();

    std::array<TContactAddressPart, ContactAddressPartCount> FParts{};
    bool FIsDefault = true;
};
