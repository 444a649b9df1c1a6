/*
 * Parses and renders the five-letter order of address parts kept by TEnterAddressOrder.
 * SetAsString maps each letter through PartOfLetter into a local array and copies it to FParts
 * only once all five letters are known and distinct. Any failure hands over to ApplyDefaultOrder,
 * which also raises FIsDefault so that AsString returns the empty text. GetPart and SetPart check
 * the index before they touch FParts.
 */
#include "records/contacts/EnterAddressOrder.h"

#include "foundation/KwUtils.h"
#include "platform/core/Exception.h"

namespace {

// The part of a letter of the stored text; -1 for any other character.
int PartOfLetter(QChar ALetter)
{
    switch (ALetter.unicode()) {
    case u'a': return capStreet;
    case u'c': return capCity;
    case u's': return capState;
    case u'z': return capZipcode;
    case u'r': return capCountry;
    default: return -1;
    }
}

} // namespace

TEnterAddressOrder::TEnterAddressOrder(const QString &AAsString)
{
    SetAsString(AAsString);
}

QString TEnterAddressOrder::AsString() const
{
    return FIsDefault ? QString() : GetFullAsString();
}

void TEnterAddressOrder::SetAsString(const QString &AValue)
{
    // The flag is cleared first, so only a failed parse below leaves it raised.
    FIsDefault = false;
    // The length is checked before any letter is read, so the empty text, or a text of any other
    // length, gives the default order.
    if (AValue.size() != ContactAddressPartCount) {
        ApplyDefaultOrder();
        return;
    }
    std::array<TContactAddressPart, ContactAddressPartCount> parts{};
    bool seen[ContactAddressPartCount] = {};
    for (int i = 0; i < ContactAddressPartCount; ++i) {
        const int part = PartOfLetter(AValue.at(i));
        // Example: "acsza" fails at its second 'a' because seen already holds the street part, and
        // "Acszr" fails at once because an upper-case letter maps to -1.
        if (part < 0 || seen[part]) {
            ApplyDefaultOrder();
            return;
        }
        seen[part] = true;
        parts[i] = static_cast<TContactAddressPart>(part);
    }
    FParts = parts;
}

QString TEnterAddressOrder::GetFullAsString() const
{
    QString text;
    for (TContactAddressPart part : FParts)
        text += TContactTypesUtils::AddressPartLetter(part);
    return text;
}

TContactAddressPart TEnterAddressOrder::GetPart(int AIndex) const
{
    CheckIndex(AIndex, ContactAddressPartCount);
    return FParts[AIndex];
}

void TEnterAddressOrder::SetPart(int AIndex, TContactAddressPart APart)
{
    CheckIndex(AIndex, ContactAddressPartCount);
    FParts[AIndex] = APart;
}

void TEnterAddressOrder::ApplyDefaultOrder()
{
    if (TkwUtils::IsSimplChineseSystem())
        FParts = {capZipcode, capState, capCity, capStreet, capCountry};
    else
        FParts = {capStreet, capCity, capState, capZipcode, capCountry};
    FIsDefault = true;
}
