#pragma once

#include "platform/core/TObject.h"

class TContact;

// Keeps a contact's names and title consistent while it is edited: wires the
// full-name and title managers to the change events of the contact's
// columns. Owned by its contact, which makes it the first time it registers
// its field change handlers.
class TContactFieldRelations : public TObject
{
public:
    explicit TContactFieldRelations(TContact &AContact);

    // Registers the handlers on the contact, in this order:
    //   C_FirstName, C_MiddleName, C_LastName, C_FullNameOrder -> full name composed;
    //   C_FullName, C_Company, C_Nickname, C_TitleOrder        -> title composed;
    //   C_FullName -> full-name order found, full name split, its abbreviation;
    //   C_Title    -> title order found, its abbreviation;
    // and the pairs that must not set each other off: (split, compose full
    // name), (find full-name order, compose full name), (find title order,
    // compose title).
    void RegisterFieldOnChanges();

private:
    void DoAutoSetFullName();
    void DoAutoSetFullNameOrder();
    void DoExtractFullName();
    void DoAutoSetFullNameAbbr();
    void DoAutoSetTitle();
    void DoAutoSetTitleOrder();
    void DoAutoSetTitleAbbr();

    TContact &FContact;   // not owned
};
