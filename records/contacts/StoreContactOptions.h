#pragma once

#include "records/contacts/ContactOptions.h"

// The contact options as the options store (TOptions, section "Contact")
// keeps them, with the regional defaults of the chosen language (TLocal).
class TStoreContactOptions : public IContactOptions
{
public:
    TEnterContactNameKind GetEnterContactNameKind() const override;
    TEnterPartialNameOrder GetEnterPartialNameOrder() const override;
    TFullNameOrder GetDefaultFullNameOrder() const override;
    TFullNameOrder GetDefaultEngFullNameOrder() const override;
    TContactTitleOrder GetDefaultContactTitleOrder() const override;
    QString GetEnterAddressOrder() const override;
    QString GetDefaultCountry() const override;
    bool GetSupportsPHS() const override;
    QString GetAbbrArithmeticGUIDString() const override;
    QString GetSurnameManagerGUIDString() const override;
    QString GetIMTitle(int AIndex) const override;
    int GetDefaultRemindBirthdayBeforeDays() const override;
    int GetDefaultRemindAnniversaryBeforeDays() const override;
    TMailingAddressType GetDefaultMailingAddressType() const override;
    bool GetSupportsMiddleName() const override;

    // Installs the store's answers for the contacts while the program runs
    // (after TOptions::StartUp); Unregister puts the built-in ones back.
    static void Register();
    static void Unregister();
};
