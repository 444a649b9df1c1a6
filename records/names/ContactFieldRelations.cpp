/*
 * Connects a contact's name and title columns to the rules that keep them consistent.
 * RegisterFieldOnChanges binds member handlers to column changes on FContact. Each handler
 * forwards the same contact to a one-call static of TContactFullNameMgr or TContactTitleMgr. The
 * handlers are built with this, so this object must stay alive while they remain registered.
 */
#include "records/names/ContactFieldRelations.h"

#include "records/contacts/Contact.h"
#include "records/names/ContactFullNameMgr.h"
#include "records/names/ContactTitleMgr.h"

TContactFieldRelations::TContactFieldRelations(TContact &AContact) : FContact(AContact) {}

void TContactFieldRelations::RegisterFieldOnChanges()
{
    using TSelf = TContactFieldRelations;
    // Each handler value is built once and reused for every column and every mutex pair, so a pair
    // names exactly the handlers registered above.
    const TFieldOnChangeProc autoSetFullName(this, &TSelf::DoAutoSetFullName);
    const TFieldOnChangeProc autoSetFullNameOrder(this, &TSelf::DoAutoSetFullNameOrder);
    const TFieldOnChangeProc extractFullName(this, &TSelf::DoExtractFullName);
    const TFieldOnChangeProc autoSetFullNameAbbr(this, &TSelf::DoAutoSetFullNameAbbr);
    const TFieldOnChangeProc autoSetTitle(this, &TSelf::DoAutoSetTitle);
    const TFieldOnChangeProc autoSetTitleOrder(this, &TSelf::DoAutoSetTitleOrder);
    const TFieldOnChangeProc autoSetTitleAbbr(this, &TSelf::DoAutoSetTitleAbbr);

    // A change to any of the three name parts, or to the chosen order, recomposes the full name.
    for (const char *field : {"C_FirstName", "C_MiddleName", "C_LastName", "C_FullNameOrder"})
        FContact.RegisterFieldOnChange(QString::fromLatin1(field), autoSetFullName);
    // The title draws on the full name, company and nickname, so a change to any of them, or to
    // its order, recomposes it.
    for (const char *field : {"C_FullName", "C_Company", "C_Nickname", "C_TitleOrder"})
        FContact.RegisterFieldOnChange(QString::fromLatin1(field), autoSetTitle);
    // C_FullName thus carries four handlers: the title one from the loop above and these three.
    FContact.RegisterFieldOnChange(QStringLiteral("C_FullName"), autoSetFullNameOrder);
    FContact.RegisterFieldOnChange(QStringLiteral("C_FullName"), extractFullName);
    FContact.RegisterFieldOnChange(QStringLiteral("C_FullName"), autoSetFullNameAbbr);
    FContact.RegisterFieldOnChange(QStringLiteral("C_Title"), autoSetTitleOrder);
    FContact.RegisterFieldOnChange(QStringLiteral("C_Title"), autoSetTitleAbbr);

    FContact.RegisterMutexFieldOnChanges(extractFullName, autoSetFullName);
    FContact.RegisterMutexFieldOnChanges(autoSetFullNameOrder, autoSetFullName);
    FContact.RegisterMutexFieldOnChanges(autoSetTitleOrder, autoSetTitle);
}

void TContactFieldRelations::DoAutoSetFullName()
{
    // TContactFullNameMgr's statics each run on a short-lived manager built over the contact.
    TContactFullNameMgr::AutoSetFullName(FContact);
}

void TContactFieldRelations::DoAutoSetFullNameOrder()
{
    TContactFullNameMgr::AutoSetFullNameOrder(FContact);
}

void TContactFieldRelations::DoExtractFullName()
{
    TContactFullNameMgr::ExtractFullName(FContact);
}

void TContactFieldRelations::DoAutoSetFullNameAbbr()
{
    TContactFullNameMgr::AutoSetFullNameAbbr(FContact);
}

void TContactFieldRelations::DoAutoSetTitle()
{
    TContactTitleMgr::AutoSetTitle(FContact);
}

void TContactFieldRelations::DoAutoSetTitleOrder()
{
    TContactTitleMgr::AutoSetTitleOrder(FContact);
}

void TContactFieldRelations::DoAutoSetTitleAbbr()
{
    TContactTitleMgr::AutoSetTitleAbbr(FContact);
}
