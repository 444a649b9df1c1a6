/*
 * Adapts the options store to the contact options interface. Each getter reads TOptions::Sole() on
 * every call, so a change in the store shows at once. Enumerations pass through Ordinal, which
 * range-checks the stored integer; texts, flags and day counts pass through as stored. Register
 * hands the single file-scope instance to TContactOptions.
 */
#include "records/contacts/StoreContactOptions.h"

#include "foundation/app/Local.h"
#include "foundation/options/Options.h"

namespace {

TStoreContactOptions g_Options;

// A stored ordinal outside its type (a file edited by hand) answers the
// default of a new user.
template <typename T>
T Ordinal(int AValue, int ACount, T ADefault)
{
    // Example: with ACount 3, a stored 2 gives ordinal 2, while a stored 3 or -1 gives ADefault.
    return AValue >= 0 && AValue < ACount ? static_cast<T>(AValue) : ADefault;
}

TOptions &Options()
{
    return *TOptions::Sole();
}

} // namespace

TEnterContactNameKind TStoreContactOptions::GetEnterContactNameKind() const
{
    return Ordinal(Options().GetEnterContactNameKind(), EnterContactNameKindCount, ecnkEnterPartialName);
}

TEnterPartialNameOrder TStoreContactOptions::GetEnterPartialNameOrder() const
{
    return Ordinal(Options().GetEnterPartialNameOrder(), EnterPartialNameOrderCount, epnoFirstNameLastName);
}

TFullNameOrder TStoreContactOptions::GetDefaultFullNameOrder() const
{
    return Ordinal(Options().GetDefaultFullNameOrder(), FullNameOrderCount, fnoFML);
}

TFullNameOrder TStoreContactOptions::GetDefaultEngFullNameOrder() const
{
    return Ordinal(Options().GetDefaultEngFullNameOrder(), FullNameOrderCount, fnoFML);
}

TContactTitleOrder TStoreContactOptions::GetDefaultContactTitleOrder() const
{
    return Ordinal(Options().GetDefaultContactTitleOrder(), ContactTitleOrderCount, ctoFullName);
}

QString TStoreContactOptions::GetEnterAddressOrder() const
{
    return Options().GetEnterAddressOrder();
}

QString TStoreContactOptions::GetDefaultCountry() const
{
    return Options().GetDefaultCountry();
}

bool TStoreContactOptions::GetSupportsPHS() const
{
    return Options().GetSupportsPHS();
}

QString TStoreContactOptions::GetAbbrArithmeticGUIDString() const
{
    return Options().GetAbbrArithmeticGUIDString();
}

QString TStoreContactOptions::GetSurnameManagerGUIDString() const
{
    return Options().GetSurnameManagerGUIDString();
}

QString TStoreContactOptions::GetIMTitle(int AIndex) const
{
    return Options().GetIMTitle(AIndex);
}

int TStoreContactOptions::GetDefaultRemindBirthdayBeforeDays() const
{
    return Options().GetDefaultRemindBirthdayBeforeDays();
}

int TStoreContactOptions::GetDefaultRemindAnniversaryBeforeDays() const
{
    return Options().GetDefaultRemindAnniversaryBeforeDays();
}

TMailingAddressType TStoreContactOptions::GetDefaultMailingAddressType() const
{
    // The count is matNone + 1, so every ordinal from 0 up to matNone is accepted, and a larger or
    // negative one gives matBusiness.
    return Ordinal(Options().GetDefaultMailingAddressType(), matNone + 1, matBusiness);
}

bool TStoreContactOptions::GetSupportsMiddleName() const
{
    // This value comes from the chosen language's TLocal, not from the options store.
    return TLocal::Sole()->SupportsMiddleName();
}

void TStoreContactOptions::Register()
{
    // Passes the address of g_Options, which has static storage, so the pointer stays valid until
    // Unregister clears it.
    TContactOptions::Set(&g_Options);
}

void TStoreContactOptions::Unregister()
{
    TContactOptions::Set(nullptr);
}
